/*
 * Forms the test's side of the host: the methods here turn plain C++ calls into work on State,
 * which holds the value store, the call log, the allocator and the registry. Values are made as a
 * ValueRecord and handed to the store, and are read back through checks that throw on a bad
 * handle. For the library, registerLibrary fills the registry and the handler table, createObject
 * builds an object with its header, and callScript turns a handler name into a selector before
 * invoking the script.
 */
#include "TestHost.h"

#include "HostHandles.h"
#include "HostObject.h"
#include "HostState.h"
#include "RegistryServices.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace Standin {

TestHost::TestHost() : mState(std::make_unique<State>(*this)) {}

// Defined here because the header only declares State, and unique_ptr needs the complete type to
// delete it.
TestHost::~TestHost() = default;

IMoaCallback* TestHost::callback() {
  return mState->mCallback;
}
IMoaCalloc* TestHost::calloc() {
  return mState->mCalloc;
}
IMoaMmValue* TestHost::valueInterface() {
  return mState->mValue;
}
IMoaMmList* TestHost::listInterface() {
  return mState->mList;
}
IMoaDrPlayer* TestHost::playerInterface() {
  return mState->mPlayer;
}
IMoaMmUtils2* TestHost::messageInterface() {
  return mState->mUtils;
}

MoaUlong TestHost::interfaceReferences() const {
  // The flag asks for a total over all interfaces, so the identifier passed with it does not
  // select anything.
  return mState->serviceReferences(true, IID_MOA_UNKNOWN);
}
MoaUlong TestHost::interfaceReferences(MoaInterfaceID iid) const {
  return mState->serviceReferences(false, iid);
}
const std::vector<MoaInterfaceID>& TestHost::interfaceRequests() const {
  return mState->mCalls.requests();
}

void TestHost::withholdInterface(MoaInterfaceID iid) {
  mState->mCalls.withholdInterface(iid);
}
void TestHost::failInterface(MoaInterfaceID iid, MoaError code) {
  mState->mCalls.failInterface(iid, code);
}
void TestHost::failCall(const std::string& operation, MoaError code, int skip, int times) {
  mState->mCalls.failCall(operation, code, skip, times);
}
void TestHost::failAllocations(std::size_t after) {
  mState->mAllocator.failAfter(after);
}
void TestHost::failOneAllocation(std::size_t after) {
  // The true limits the fault to one request: with `after` 2, two blocks are handed out, the third
  // request gets null and the fourth succeeds again.
  mState->mAllocator.failAfter(after, true);
}
void TestHost::clearFaults() {
  // Call faults and allocation faults are kept in separate places, so both have to be cleared.
  mState->mCalls.clearFaults();
  mState->mAllocator.clearFault();
}
void TestHost::lendNullStrings(bool on) {
  mState->mCalls.lendNullStrings(on);
}
void TestHost::reportStringLength(std::optional<MoaLong> length) {
  mState->mCalls.reportStringLength(length);
}

MoaMmValue TestHost::voidValue() const {
  return VOID_HANDLE;
}

MoaMmValue TestHost::makeInteger(MoaLong number) {
  ValueRecord record;
  record.type = MOA_MM_TYPE_INTEGER;
  record.integer = number;
  return mState->mValues.make(std::move(record));
}

MoaMmValue TestHost::makeFloat(double number) {
  ValueRecord record;
  record.type = MOA_MM_TYPE_FLOAT;
  record.real = number;
  return mState->mValues.make(std::move(record));
}

MoaMmValue TestHost::makeSymbol(const std::string& name) {
  ValueRecord record;
  record.type = MOA_MM_TYPE_SYMBOL;
  // The record holds the interned symbol, so values made from "Name" and "name" carry the same
  // symbol though they are separate values.
  record.symbol = mState->mValues.intern(name);
  return mState->mValues.make(std::move(record));
}

MoaMmValue TestHost::makeString(const std::string& text) {
  ValueRecord record;
  record.type = MOA_MM_TYPE_STRING;
  record.text = text;
  return mState->mValues.make(std::move(record));
}

MoaMmValue TestHost::makeList(const std::vector<MoaMmValue>& entries) {
  ValueRecord record;
  record.type = MOA_MM_TYPE_LIST;
  // Handles are all checked before the first retain, because require throws on a bad one. If the
  // third of three were bad, retaining along the way would leave two references that nobody gives
  // back.
  for (const MoaMmValue& entry : entries) {
    mState->mValues.require(entry, "makeList");
    record.entries.push_back(entry);
  }
  // An entry that occurs twice is retained twice, one reference for each place in the list.
  for (const MoaMmValue& entry : entries)
    mState->mValues.retain(entry);
  return mState->mValues.make(std::move(record));
}

MoaMmValue TestHost::makePropList(const std::vector<std::pair<MoaMmValue, MoaMmValue>>& pairs) {
  ValueRecord record;
  record.type = MOA_MM_TYPE_PROPLIST;
  // As in makeList, keys and values are checked in a first pass, so a throw leaves the counts
  // unchanged.
  for (const auto& pair : pairs) {
    mState->mValues.require(pair.first, "makePropList");
    mState->mValues.require(pair.second, "makePropList");
    record.pairs.push_back(pair);
  }
  for (const auto& pair : pairs) {
    mState->mValues.retain(pair.first);
    mState->mValues.retain(pair.second);
  }
  return mState->mValues.make(std::move(record));
}

void TestHost::addRef(const MoaMmValue& value) {
  // The lookup can answer null without throwing, and then there is nothing to count.
  if (ValueRecord* record = mState->mValues.require(value, "addRef"))
    ++record->refs;
}

void TestHost::release(const MoaMmValue& value) {
  if (mState->mValues.require(value, "release"))
    mState->mValues.drop(value);
}

bool TestHost::isVoid(const MoaMmValue& value) const {
  return isVoidHandle(value);
}

bool TestHost::isLive(const MoaMmValue& value) const {
  ValueRecord* record;
  // Uses classify, which reports the state of a handle, so a stale one gives false here where the
  // inspectors below throw.
  return mState->mValues.classify(value, &record) == ValueStore::Kind::Live;
}

MoaLong TestHost::refCount(const MoaMmValue& value) const {
  ValueRecord* record;
  return mState->mValues.classify(value, &record) == ValueStore::Kind::Live ? record->refs : 0;
}

MoaMmValueType TestHost::typeOf(const MoaMmValue& value) const {
  return mState->mValues.typeOf(mState->mValues.require(value, "typeOf"));
}

MoaLong TestHost::integerOf(const MoaMmValue& value) const {
  return mState->mValues.requireType(value, MOA_MM_TYPE_INTEGER, "integerOf").integer;
}

double TestHost::floatOf(const MoaMmValue& value) const {
  return mState->mValues.requireType(value, MOA_MM_TYPE_FLOAT, "floatOf").real;
}

MoaMmSymbol TestHost::symbolOf(const MoaMmValue& value) const {
  return mState->mValues.requireType(value, MOA_MM_TYPE_SYMBOL, "symbolOf").symbol;
}

std::string TestHost::stringOf(const MoaMmValue& value) const {
  return mState->mValues.requireType(value, MOA_MM_TYPE_STRING, "stringOf").text;
}

std::vector<MoaMmValue> TestHost::entriesOf(const MoaMmValue& list) const {
  // The vector is a copy but its handles are lent: no reference is added, so they stay good only
  // while something else holds them.
  return mState->mValues.requireType(list, MOA_MM_TYPE_LIST, "entriesOf").entries;
}

std::vector<std::pair<MoaMmValue, MoaMmValue>> TestHost::propertiesOf(const MoaMmValue& propList) const {
  return mState->mValues.requireType(propList, MOA_MM_TYPE_PROPLIST, "propertiesOf").pairs;
}

std::size_t TestHost::liveValues() const {
  return mState->mValues.liveValues();
}

std::size_t TestHost::lentStrings() const {
  return mState->mValues.lentStrings();
}

MoaMmSymbol TestHost::symbol(const std::string& name) {
  return mState->mValues.intern(name);
}

std::string TestHost::symbolName(MoaMmSymbol symbol) const {
  // An unknown number is refused before the store is asked for its name.
  if (!mState->mValues.knownSymbol(symbol))
    throw std::invalid_argument("symbolName: unknown symbol " + std::to_string(symbol));
  return mState->mValues.symbolName(symbol);
}

void TestHost::setGlobal(const std::string& name, const MoaMmValue& value) {
  // Checked first, so a bad handle throws before the name is interned or the old global replaced.
  mState->mValues.require(value, "setGlobal");
  mState->storeGlobal(mState->mValues.intern(name), value);
}

MoaMmValue TestHost::global(const std::string& name) {
  // Looking up a name interns it, so even a global never set has a known symbol afterwards.
  auto it = mState->mGlobals.find(mState->mValues.intern(name));
  return it == mState->mGlobals.end() ? VOID_HANDLE : it->second;
}

void TestHost::clearGlobals() {
  // The map is emptied before the first drop, so mGlobals never names a value whose reference has
  // already been given back.
  std::map<MoaMmSymbol, MoaMmValue> globals;
  globals.swap(mState->mGlobals);
  for (const auto& entry : globals)
    mState->mValues.drop(entry.second);
}

void TestHost::defineHandler(const std::string& name, Handler handler) {
  // Interning makes the name a known symbol, which the player's CallHandler demands. The handler
  // itself is stored under the lowercase name, so defining "Start" and then "START" leaves only
  // the second.
  mState->mValues.intern(name);
  mState->mHandlers[lowered(name)] = std::move(handler);
}

const std::vector<std::string>& TestHost::handlerCalls() const {
  return mState->mHandlerCalls;
}

MoaError TestHost::registerLibrary(IMoaRegister* registration) {
  if (!registration)
    return HOST_ERR_BAD_ARGUMENT;
  const MoaError code = registration->Register(mState->mCache, mState->mRegistryRoot);
  // The table is read even when Register answered an error, and that error is still returned.
  // Without a msgTable text the earlier table stays in force.
  if (auto table = registryText(IID_MOA_MM_XSCRIPT, "msgTable"))
    mState->mTable = DeclaredHandlers(*table);
  return code;
}

std::optional<std::string> TestHost::registryText(MoaInterfaceID iid, const std::string& key) const {
  // The search runs from the newest entry back, so a later registration of the same interface
  // wins. That entry alone decides: if it lacks the key, older ones are not tried.
  for (auto it = mState->mRegistry.rbegin(); it != mState->mRegistry.rend(); ++it)
    if (it->iid == iid)
      return Standin::registryText(it->dict, key);
  return std::nullopt;
}

std::optional<MoaClassID> TestHost::registeredClass(MoaInterfaceID iid) const {
  for (auto it = mState->mRegistry.rbegin(); it != mState->mRegistry.rend(); ++it)
    if (it->iid == iid)
      return it->classId;
  return std::nullopt;
}

void TestHost::setMethodTable(const std::string& text) {
  mState->mTable = DeclaredHandlers(text);
}

MoaLong TestHost::selectorOf(const std::string& handler) const {
  return mState->mTable.selectorOf(handler);
}

MoaError TestHost::createObject(const LibraryClass& libraryClass, void** object) {
  if (!object)
    return HOST_ERR_BAD_ARGUMENT;
  *object = nullptr;
  // The header is written at the start of the block, so a smaller object would be overrun.
  if (libraryClass.objectSize < sizeof(MoaObjectHeader))
    return HOST_ERR_BAD_ARGUMENT;
  void* memory = mState->mAllocator.allocate(libraryClass.objectSize);
  if (!memory)
    return HOST_ERR_NO_MEMORY;
  // Cleared before the header is filled, so the class's own fields start as zero bytes when create
  // runs.
  std::memset(memory, 0, libraryClass.objectSize);
  // The host's record lives on the heap, so this pointer stays valid when mObjects grows.
  auto* host = mState->mObjects.emplace_back(std::make_unique<HostObject>(*mState, libraryClass)).get();
  host->mMemory = memory;
  auto* header = static_cast<MoaObjectHeader*>(memory);
  header->self = host;
  header->callback = mState->mCallback;
  header->calloc = mState->mCalloc;
  *object = memory;
  // Create runs last because it may already use the header. The object has been handed out by
  // then, so after a failure the caller still has to release it. A class without a create function
  // counts as success.
  return libraryClass.create ? libraryClass.create(memory) : 0;
}

MoaError TestHost::queryObject(void* object, MoaInterfaceID iid, void** out) {
  HostObject* host = hostObjectOf(*mState, object);
  return host ? host->QueryInterface(iid, out) : HOST_ERR_BAD_ARGUMENT;
}

MoaUlong TestHost::releaseObject(void* object) {
  HostObject* host = hostObjectOf(*mState, object);
  // An object the host does not know also gives 0, so 0 alone does not prove that a last reference
  // went.
  return host ? host->Release() : 0;
}

std::size_t TestHost::liveObjects() const {
  std::size_t live = 0;
  // Objects are counted by the memory they still hold, not by the length of the list.
  for (const auto& object : mState->mObjects)
    live += object->mMemory ? 1 : 0;
  return live;
}

void TestHost::attachScript(IMoaMmXScript* script) {
  mState->mAttachedScript = script;
}

MoaError TestHost::callScript(const std::string& handler, const std::vector<MoaMmValue>& args,
                              MoaMmValue* result) {
  const MoaLong selector = mState->mTable.selectorOf(handler);
  // A null result pointer is tolerated only for an undeclared handler; for a declared one the
  // overload below refuses it.
  if (selector < 0) {
    if (result)
      *result = VOID_HANDLE;
    return HOST_ERR_NO_HANDLER;
  }
  return callScript(selector, args, result);
}

MoaError TestHost::callScript(MoaLong selector, const std::vector<MoaMmValue>& args, MoaMmValue* result) {
  if (!result)
    return HOST_ERR_BAD_ARGUMENT;
  // invokeScript takes a writable array, so it gets a copy and the caller's vector keeps its
  // handles whatever the script writes there. An empty list is passed as null with a count of 0.
  std::vector<MoaMmValue> arguments = args;
  return mState->invokeScript(selector, static_cast<MoaLong>(arguments.size()),
                              arguments.empty() ? nullptr : arguments.data(), result);
}

const std::vector<std::string>& TestHost::messages() const {
  return mState->mMessages;
}
void TestHost::clearMessages() {
  mState->mMessages.clear();
}
void TestHost::setMessageEcho(std::function<void(const std::string&)> echo) {
  // An empty function turns the echo off, since printMessage tests it before calling.
  mState->mEcho = std::move(echo);
}

const std::vector<AlertCall>& TestHost::alerts() const {
  return mState->mAlerts;
}
void TestHost::setAlertAnswer(MoaLong answer) {
  // Stays in force for later alerts until it is set again.
  mState->mAlertAnswer = answer;
}

void TestHost::setFileDirectory(const std::filesystem::path& directory) {
  mState->mFileDirectory = directory;
}

AllocatorCounters TestHost::allocatorCounters() const {
  return mState->mAllocator.counters();
}

const std::vector<std::string>& TestHost::violations() const {
  return mState->mCalls.violations();
}
void TestHost::clearViolations() {
  mState->mCalls.clearViolations();
}

} // namespace Standin
