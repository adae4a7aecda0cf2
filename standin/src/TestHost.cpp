#include "TestHost.h"

#include "DeclaredHandlers.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace Standin {

namespace {

// VOID is one fixed handle that carries no reference; the all-zero handle (a value
// nobody has set yet) is taken for VOID by the type query and the reference counts.
constexpr MoaUlong VOID_WORD0 = 0x564F4944; // "VOID"
constexpr MoaMmValue VOID_HANDLE{VOID_WORD0, 0};

bool isVoidHandle(const MoaMmValue& v) {
  return v.word0 == VOID_WORD0 && v.word1 == 0;
}
bool isNullHandle(const MoaMmValue& v) {
  return v.word0 == 0 && v.word1 == 0;
}

std::string lowered(const std::string& text) {
  std::string result = text;
  for (char& c : result)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string hex(MoaUlong word) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(word));
  return text;
}

std::string describe(const MoaMmValue& v) {
  return "{" + hex(v.word0) + ", " + hex(v.word1) + "}";
}

// Each host gets its own stamp so that a handle of another host is bogus here.
std::atomic<MoaUlong> gNextStamp{0x48560001};

struct Record {
  MoaMmValueType type = MOA_MM_TYPE_VOID;
  MoaLong refs = 1;
  MoaLong integer = 0;
  double real = 0;
  MoaMmSymbol symbol = 0;
  std::string text;
  std::vector<MoaMmValue> entries;
  std::vector<std::pair<MoaMmValue, MoaMmValue>> pairs;
  int lends = 0;
};

struct Fault {
  MoaError code;
  int skip;
  int times;
};

struct RegistryEntry {
  MoaClassID classId;
  MoaInterfaceID iid;
  IMoaRegistryDict* dict;
};

// Every block carries its size and a mark in front, so the allocator keeps no table of
// its own: the engine may route every allocation to it, its bookkeeping included.
constexpr std::size_t BLOCK_HEADER = 16;
constexpr std::uint64_t BLOCK_MARK = 0x5448424C4F434B21ull;

// Marks a withheld interface: answered as null with success.
constexpr MoaError REFUSED_SILENTLY = 1;

} // namespace

namespace {

class ServiceBase {
public:
  virtual ~ServiceBase() = default;
  virtual MoaUlong references() const = 0;
  virtual MoaInterfaceID iid() const = 0;
  // Hands out one more reference when the service answers `iid`.
  virtual MoaError grant(MoaInterfaceID iid, void** out) = 0;
};

// The common part of every host interface: reference counts, faults and the check that
// nobody calls an interface after giving back its last reference.
template <class Interface> class Service : public Interface, public ServiceBase {
public:
  Service(TestHost::State& state, const char* name, MoaInterfaceID iid, bool lent = false)
      : mState(state), mName(name), mIid(iid), mLent(lent) {}
  ~Service() override = default;

  MoaError QueryInterface(MoaInterfaceID iid, void** out) override;
  MoaUlong AddRef() override {
    ++mRefs;
    return mRefs;
  }
  MoaUlong Release() override;

  MoaUlong references() const override { return mRefs; }
  MoaInterfaceID iid() const override { return mIid; }
  MoaError grant(MoaInterfaceID iid, void** out) override;

protected:
  MoaError enter(const char* operation);
  void checkLive(const char* operation);
  MoaError badArgument(const char* operation, const char* what);
  virtual void lastReleased() {}

  TestHost::State& mState;

private:
  const char* mName;
  MoaInterfaceID mIid;
  bool mLent;
  MoaUlong mRefs = 0;
  bool mGone = false;
};

} // namespace

class TestHost::State {
public:
  explicit State(TestHost& owner);
  ~State();

  TestHost& mOwner;
  MoaUlong mStamp;

  // values and symbols
  std::unordered_map<MoaUlong, Record> mRecords;
  MoaUlong mNextSerial = 1;
  std::vector<std::string> mSymbolNames{""}; // symbol 0 names nothing
  std::unordered_map<std::string, MoaMmSymbol> mSymbols;

  // player
  std::map<MoaMmSymbol, MoaMmValue> mGlobals;
  std::unordered_map<std::string, Handler> mHandlers;
  std::vector<std::string> mHandlerCalls;

  // library
  DeclaredHandlers mTable;
  std::vector<RegistryEntry> mRegistry;
  IMoaMmXScript* mAttachedScript = nullptr;
  std::vector<std::unique_ptr<IMoaUnknown, void (*)(IMoaUnknown*)>> mObjects;

  // recording and faults
  std::vector<std::string> mViolations;
  std::vector<MoaInterfaceID> mRequests;
  std::map<MoaUlong, MoaError> mFailedInterfaces;
  std::vector<MoaUlong> mWithheld;
  std::map<std::string, Fault> mFaults;
  std::vector<std::string> mMessages;
  std::function<void(const std::string&)> mEcho;
  std::vector<AlertCall> mAlerts;
  MoaLong mAlertAnswer = 1;
  std::optional<std::filesystem::path> mFileDirectory;
  AllocatorCounters mAllocator;
  std::size_t mAllocationsBeforeFailure = std::numeric_limits<std::size_t>::max();
  bool mLendNullStrings = false;
  std::optional<MoaLong> mStringLength;

  // Every service and every instance made by createInstance (and the streams and
  // dictionaries they hand out), kept until the host goes so that a late call on one
  // is recorded rather than undefined.
  std::vector<std::unique_ptr<ServiceBase>> mInstances;
  IMoaCallback* mCallback = nullptr;
  IMoaCalloc* mCalloc = nullptr;
  IMoaHandle* mHandle = nullptr;
  IMoaAppInfo* mAppInfo = nullptr;
  IMoaMmList* mList = nullptr;
  IMoaMmValue* mValue = nullptr;
  IMoaMmUtils2* mUtils = nullptr;
  IMoaDrPlayer* mPlayer = nullptr;
  IMoaRegistryCache* mCache = nullptr;
  IMoaRegistryDict* mRegistryRoot = nullptr;

  template <class Service> Service* keep(std::unique_ptr<Service> service) {
    Service* kept = service.get();
    mInstances.push_back(std::move(service));
    return kept;
  }

  void violation(const std::string& text) { mViolations.push_back(text); }

  MoaError fault(const char* service, const char* operation) {
    if (mFaults.empty())
      return 0;
    auto it = mFaults.find(std::string(service) + "::" + operation);
    if (it == mFaults.end())
      it = mFaults.find(operation);
    if (it == mFaults.end())
      return 0;
    Fault& f = it->second;
    if (f.skip > 0) {
      --f.skip;
      return 0;
    }
    MoaError code = f.code;
    if (f.times > 0 && --f.times == 0)
      mFaults.erase(it);
    return code;
  }

  // --- values ---

  MoaMmValue make(Record record) {
    const MoaUlong serial = mNextSerial++;
    mRecords.emplace(serial, std::move(record));
    return MoaMmValue{mStamp, serial};
  }

  enum class Kind { Void, Live, Released, Bogus };

  Kind classify(const MoaMmValue& v, Record** record) {
    *record = nullptr;
    if (isVoidHandle(v) || isNullHandle(v))
      return Kind::Void;
    if (v.word0 != mStamp || v.word1 == 0 || v.word1 >= mNextSerial)
      return Kind::Bogus;
    auto it = mRecords.find(v.word1);
    if (it == mRecords.end())
      return Kind::Released;
    *record = &it->second;
    return Kind::Live;
  }

  // The interfaces' way in: a bad handle is the caller's violation and a host error.
  MoaError resolve(const char* operation, const MoaMmValue& v, Record** record) {
    switch (classify(v, record)) {
    case Kind::Void:
    case Kind::Live:
      return 0;
    case Kind::Released:
      violation(std::string(operation) + ": released value " + describe(v));
      return HOST_ERR_RELEASED_VALUE;
    case Kind::Bogus:
      break;
    }
    violation(std::string(operation) + ": bogus value " + describe(v));
    return HOST_ERR_BAD_VALUE;
  }

  // The C++ interface's way in: a bad handle is a mistake of the test itself.
  Record* require(const MoaMmValue& v, const char* what) {
    Record* record;
    if (classify(v, &record) == Kind::Live)
      return record;
    if (isVoidHandle(v) || isNullHandle(v))
      return nullptr;
    throw std::invalid_argument(std::string(what) + ": no live value " + describe(v));
  }

  const Record& requireType(const MoaMmValue& v, MoaMmValueType type, const char* what) {
    Record* record = require(v, what);
    if (!record || record->type != type)
      throw std::invalid_argument(std::string(what) + ": value of another type " + describe(v));
    return *record;
  }

  void retain(const MoaMmValue& v) {
    Record* record;
    if (classify(v, &record) == Kind::Live)
      ++record->refs;
  }

  void drop(const MoaMmValue& v) {
    Record* record;
    if (classify(v, &record) != Kind::Live)
      return;
    if (--record->refs > 0)
      return;
    if (record->lends > 0)
      violation("ValueRelease: last reference of " + describe(v) + " given back while its text is lent");
    std::vector<MoaMmValue> inside = std::move(record->entries);
    for (auto& pair : record->pairs) {
      inside.push_back(pair.first);
      inside.push_back(pair.second);
    }
    mRecords.erase(v.word1);
    for (const MoaMmValue& entry : inside)
      drop(entry);
  }

  MoaMmValueType typeOf(const Record* record) const { return record ? record->type : MOA_MM_TYPE_VOID; }

  // Lingo compares property names by value: symbols by symbol, numbers by number.
  bool sameKey(const MoaMmValue& a, const MoaMmValue& b) {
    Record* ra;
    Record* rb;
    classify(a, &ra);
    classify(b, &rb);
    if (!ra || !rb)
      return !ra && !rb;
    if (ra->type != rb->type)
      return false;
    switch (ra->type) {
    case MOA_MM_TYPE_INTEGER:
      return ra->integer == rb->integer;
    case MOA_MM_TYPE_FLOAT:
      return ra->real == rb->real;
    case MOA_MM_TYPE_SYMBOL:
      return ra->symbol == rb->symbol;
    case MOA_MM_TYPE_STRING:
      return ra->text == rb->text;
    default:
      return a.word0 == b.word0 && a.word1 == b.word1;
    }
  }

  // --- symbols ---

  MoaMmSymbol intern(const std::string& name) {
    const std::string key = lowered(name);
    auto it = mSymbols.find(key);
    if (it != mSymbols.end())
      return it->second;
    const auto symbol = static_cast<MoaMmSymbol>(mSymbolNames.size());
    mSymbolNames.push_back(name);
    mSymbols.emplace(key, symbol);
    return symbol;
  }

  bool knownSymbol(MoaMmSymbol symbol) const {
    return symbol > 0 && static_cast<std::size_t>(symbol) < mSymbolNames.size();
  }

  // --- interface acquisition ---

  // What the test made of a request for this interface: 0 when it is answered as usual.
  MoaError refusal(MoaInterfaceID iid) const {
    auto failed = mFailedInterfaces.find(iid.value);
    if (failed != mFailedInterfaces.end())
      return failed->second;
    if (std::find(mWithheld.begin(), mWithheld.end(), iid.value) != mWithheld.end())
      return REFUSED_SILENTLY;
    return 0;
  }

  ServiceBase* sharedService(MoaInterfaceID iid);
  MoaError newInstance(MoaClassID classId, MoaInterfaceID iid, void** out);

  // --- routing into the library ---

  MoaError invokeScript(MoaLong selector, MoaLong argCount, MoaMmValue* args, MoaMmValue* result);
  MoaError callHandler(MoaMmSymbol name, MoaLong argCount, MoaMmValue* args, MoaMmValue* result);
  MoaUlong serviceReferences(bool all, MoaInterfaceID iid) const;

  // --- allocator ---

  void* allocate(std::size_t size) {
    if (mAllocator.allocations >= mAllocationsBeforeFailure) {
      ++mAllocator.failures;
      return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + BLOCK_HEADER));
    if (!block) {
      ++mAllocator.failures;
      return nullptr;
    }
    std::uint64_t head[2] = {BLOCK_MARK, size};
    std::memcpy(block, head, sizeof head);
    ++mAllocator.allocations;
    ++mAllocator.liveBlocks;
    mAllocator.liveBytes += size;
    return block + BLOCK_HEADER;
  }

  void release(void* pointer) {
    if (!pointer)
      return;
    auto* block = static_cast<unsigned char*>(pointer) - BLOCK_HEADER;
    std::uint64_t head[2];
    std::memcpy(head, block, sizeof head);
    if (head[0] != BLOCK_MARK) {
      violation("free: a block this allocator did not hand out, or freed twice");
      return;
    }
    head[0] = 0;
    std::memcpy(block, head, sizeof head);
    ++mAllocator.frees;
    --mAllocator.liveBlocks;
    mAllocator.liveBytes -= static_cast<std::size_t>(head[1]);
    std::free(block);
  }
};

namespace {

template <class Interface> void Service<Interface>::checkLive(const char* operation) {
  if (mGone && mRefs == 0 && !mLent)
    mState.violation(std::string(mName) + "::" + operation + " after the interface's last Release");
}

template <class Interface> MoaError Service<Interface>::enter(const char* operation) {
  checkLive(operation);
  return mState.fault(mName, operation);
}

template <class Interface> MoaError Service<Interface>::grant(MoaInterfaceID iid, void** out) {
  if (MoaError code = mState.fault(mName, "QueryInterface"))
    return code;
  if (!(iid == mIid) && !(iid == IID_MOA_UNKNOWN))
    return HOST_ERR_NO_INTERFACE;
  AddRef();
  *out = static_cast<Interface*>(this);
  return 0;
}

template <class Interface> MoaError Service<Interface>::badArgument(const char* operation, const char* what) {
  mState.violation(std::string(mName) + "::" + operation + ": " + what);
  return HOST_ERR_BAD_ARGUMENT;
}

template <class Interface> MoaError Service<Interface>::QueryInterface(MoaInterfaceID iid, void** out) {
  if (!out)
    return badArgument("QueryInterface", "null out pointer");
  *out = nullptr;
  checkLive("QueryInterface");
  return grant(iid, out);
}

template <class Interface> MoaUlong Service<Interface>::Release() {
  const MoaError code = mState.fault(mName, "Release");
  if (mRefs == 0) {
    mState.violation(std::string(mName) + "::Release without a reference");
  } else if (--mRefs == 0) {
    mGone = true;
    lastReleased();
  }
  return code ? static_cast<MoaUlong>(code) : mRefs;
}

// --- the services -----------------------------------------------------------

class Callback final : public Service<IMoaCallback> {
public:
  explicit Callback(TestHost::State& state) : Service(state, "IMoaCallback", IID_MOA_CALLBACK, true) {}

  MoaError QueryInterface(MoaInterfaceID iid, void** out) override {
    if (!out)
      return badArgument("QueryInterface", "null out pointer");
    *out = nullptr;
    mState.mRequests.push_back(iid);
    if (MoaError code = enter("QueryInterface"))
      return code;
    if (iid == IID_MOA_CALLBACK || iid == IID_MOA_UNKNOWN) {
      AddRef();
      *out = static_cast<IMoaCallback*>(this);
      return 0;
    }
    if (MoaError code = mState.refusal(iid))
      return code == REFUSED_SILENTLY ? 0 : code;
    ServiceBase* service = mState.sharedService(iid);
    return service ? service->grant(iid, out) : HOST_ERR_NO_INTERFACE;
  }

  MoaError createInstance(MoaClassID classId, MoaInterfaceID iid, void** out) override {
    if (!out)
      return badArgument("createInstance", "null out pointer");
    *out = nullptr;
    mState.mRequests.push_back(iid);
    if (MoaError code = enter("createInstance"))
      return code;
    if (MoaError code = mState.refusal(iid))
      return code == REFUSED_SILENTLY ? 0 : code;
    return mState.newInstance(classId, iid, out);
  }
};

class Calloc final : public Service<IMoaCalloc> {
public:
  explicit Calloc(TestHost::State& state) : Service(state, "IMoaCalloc", IID_MOA_CALLOC, true) {}
  // No fault look-up here: it would allocate, and the engine may route every
  // allocation of the process to this allocator.
  void* allocate(std::size_t size) override { return mState.allocate(size); }
  void free(void* block) override { mState.release(block); }
};

class Handle final : public Service<IMoaHandle> {
public:
  explicit Handle(TestHost::State& state) : Service(state, "IMoaHandle", IID_MOA_HANDLE) {}
};

class AppInfo final : public Service<IMoaAppInfo> {
public:
  explicit AppInfo(TestHost::State& state) : Service(state, "IMoaAppInfo", IID_MOA_APP_INFO) {}
};

class PathName final : public Service<IMoaPathName> {
public:
  explicit PathName(TestHost::State& state) : Service(state, "IMoaPathName", IID_MOA_PATH_NAME) {}
};

class Value final : public Service<IMoaMmValue> {
public:
  explicit Value(TestHost::State& state) : Service(state, "IMoaMmValue", IID_MOA_MM_VALUE) {}

  MoaError StringToSymbol(const char* name, MoaMmSymbol* out) override {
    if (MoaError code = enter("StringToSymbol"))
      return code;
    if (!name || !out)
      return badArgument("StringToSymbol", "null pointer");
    *out = mState.intern(name);
    return 0;
  }

  MoaError getValueType(const MoaMmValue& value, MoaMmValueType* out) override {
    Record* record;
    if (MoaError code = begin("getValueType", value, &record, out))
      return code;
    *out = mState.typeOf(record);
    return 0;
  }

  MoaError valueAddRef(const MoaMmValue& value) override {
    Record* record;
    if (MoaError code = begin("valueAddRef", value, &record, this))
      return code;
    if (record)
      ++record->refs;
    return 0;
  }

  MoaError ValueRelease(const MoaMmValue& value) override {
    Record* record;
    if (MoaError code = begin("ValueRelease", value, &record, this))
      return code;
    mState.drop(value);
    return 0;
  }

  MoaError ValueToInteger(const MoaMmValue& value, MoaLong* out) override {
    Record* record;
    if (MoaError code = begin("ValueToInteger", value, &record, out))
      return code;
    if (!record || record->type != MOA_MM_TYPE_INTEGER)
      return HOST_ERR_WRONG_TYPE;
    *out = record->integer;
    return 0;
  }

  MoaError valueToSymbol(const MoaMmValue& value, MoaMmSymbol* out) override {
    Record* record;
    if (MoaError code = begin("valueToSymbol", value, &record, out))
      return code;
    if (!record || record->type != MOA_MM_TYPE_SYMBOL)
      return HOST_ERR_WRONG_TYPE;
    *out = record->symbol;
    return 0;
  }

  MoaError ValueStringLength(const MoaMmValue& value, MoaLong* out) override {
    Record* record;
    if (MoaError code = begin("ValueStringLength", value, &record, out))
      return code;
    if (!record || record->type != MOA_MM_TYPE_STRING)
      return HOST_ERR_WRONG_TYPE;
    // The whole text, embedded NULs included, unless the test scripts another answer.
    *out = mState.mStringLength ? *mState.mStringLength : static_cast<MoaLong>(record->text.size());
    return 0;
  }

  MoaError ValueToStringPtr(const MoaMmValue& value, const char** out) override {
    Record* record;
    if (MoaError code = begin("ValueToStringPtr", value, &record, out))
      return code;
    if (!record || record->type != MOA_MM_TYPE_STRING)
      return HOST_ERR_WRONG_TYPE;
    ++record->lends;
    *out = mState.mLendNullStrings ? nullptr : record->text.c_str();
    return 0;
  }

  MoaError ValueReleaseStringPtr(const MoaMmValue& value) override {
    Record* record;
    if (MoaError code = begin("ValueReleaseStringPtr", value, &record, this))
      return code;
    if (!record || record->type != MOA_MM_TYPE_STRING)
      return HOST_ERR_WRONG_TYPE;
    if (record->lends == 0) {
      mState.violation("ValueReleaseStringPtr: text of " + describe(value) + " was not lent");
      return HOST_ERR_NOT_LENT;
    }
    --record->lends;
    return 0;
  }

  MoaError integerToValue(MoaLong number, MoaMmValue* out) override {
    if (MoaError code = enter("integerToValue"))
      return code;
    if (!out)
      return badArgument("integerToValue", "null out pointer");
    Record record;
    record.type = MOA_MM_TYPE_INTEGER;
    record.integer = number;
    *out = mState.make(std::move(record));
    return 0;
  }

  MoaError SymbolToValue(MoaMmSymbol symbol, MoaMmValue* out) override {
    if (MoaError code = enter("SymbolToValue"))
      return code;
    if (!out)
      return badArgument("SymbolToValue", "null out pointer");
    if (!mState.knownSymbol(symbol))
      return HOST_ERR_BAD_ARGUMENT;
    Record record;
    record.type = MOA_MM_TYPE_SYMBOL;
    record.symbol = symbol;
    *out = mState.make(std::move(record));
    return 0;
  }

  MoaError stringToValue(const char* text, MoaMmValue* out) override {
    if (MoaError code = enter("stringToValue"))
      return code;
    if (!text || !out)
      return badArgument("stringToValue", "null pointer");
    Record record;
    record.type = MOA_MM_TYPE_STRING;
    record.text = text;
    *out = mState.make(std::move(record));
    return 0;
  }

private:
  // Faults first, then the out pointer, then the handle.
  template <class Out>
  MoaError begin(const char* operation, const MoaMmValue& value, Record** record, Out* out) {
    *record = nullptr;
    if (MoaError code = enter(operation))
      return code;
    if (!out)
      return badArgument(operation, "null out pointer");
    return mState.resolve(operation, value, record);
  }
};

class List final : public Service<IMoaMmList> {
public:
  explicit List(TestHost::State& state) : Service(state, "IMoaMmList", IID_MOA_MM_LIST) {}

  MoaError newList(MoaMmValue* out) override { return make("newList", MOA_MM_TYPE_LIST, out); }
  MoaError newPropList(MoaMmValue* out) override { return make("newPropList", MOA_MM_TYPE_PROPLIST, out); }

  MoaError AppendValueToList(const MoaMmValue& list, const MoaMmValue& value) override {
    Record* container;
    if (MoaError code = containerOf("AppendValueToList", list, MOA_MM_TYPE_LIST, &container))
      return code;
    Record* entry;
    if (MoaError code = mState.resolve("AppendValueToList", value, &entry))
      return code;
    mState.retain(value);
    container->entries.push_back(value);
    return 0;
  }

  MoaLong listCount(const MoaMmValue& list) override {
    if (enter("listCount"))
      return 0;
    Record* record;
    if (mState.resolve("listCount", list, &record) || !record)
      return 0;
    if (record->type == MOA_MM_TYPE_LIST)
      return static_cast<MoaLong>(record->entries.size());
    if (record->type == MOA_MM_TYPE_PROPLIST)
      return static_cast<MoaLong>(record->pairs.size());
    return 0;
  }

  MoaError getValueByIndex(const MoaMmValue& list, MoaLong index, MoaMmValue* out) override {
    if (MoaError code = enter("getValueByIndex"))
      return code;
    if (!out)
      return badArgument("getValueByIndex", "null out pointer");
    Record* record;
    if (MoaError code = mState.resolve("getValueByIndex", list, &record))
      return code;
    if (record && record->type == MOA_MM_TYPE_LIST) {
      if (index < 1 || static_cast<std::size_t>(index) > record->entries.size())
        return HOST_ERR_INDEX_RANGE;
      *out = record->entries[index - 1];
      return 0;
    }
    if (record && record->type == MOA_MM_TYPE_PROPLIST) {
      if (index < 1 || static_cast<std::size_t>(index) > record->pairs.size())
        return HOST_ERR_INDEX_RANGE;
      *out = record->pairs[index - 1].second;
      return 0;
    }
    return HOST_ERR_WRONG_TYPE;
  }

  MoaError AppendValueToPropList(const MoaMmValue& propList, const MoaMmValue& property,
                                 const MoaMmValue& value) override {
    Record* container;
    if (MoaError code = containerOf("AppendValueToPropList", propList, MOA_MM_TYPE_PROPLIST, &container))
      return code;
    if (MoaError code = checkPair("AppendValueToPropList", property, value))
      return code;
    mState.retain(property);
    mState.retain(value);
    container->pairs.emplace_back(property, value);
    return 0;
  }

  MoaError GetValueByProperty(const MoaMmValue& propList, const MoaMmValue& property,
                              MoaMmValue* out) override {
    if (!out)
      return badArgument("GetValueByProperty", "null out pointer");
    Record* container;
    if (MoaError code = containerOf("GetValueByProperty", propList, MOA_MM_TYPE_PROPLIST, &container))
      return code;
    Record* key;
    if (MoaError code = mState.resolve("GetValueByProperty", property, &key))
      return code;
    for (const auto& pair : container->pairs)
      if (mState.sameKey(pair.first, property)) {
        *out = pair.second;
        return 0;
      }
    return HOST_ERR_NO_PROPERTY;
  }

  MoaError setValueByProperty(const MoaMmValue& propList, const MoaMmValue& property,
                              const MoaMmValue& value) override {
    Record* container;
    if (MoaError code = containerOf("setValueByProperty", propList, MOA_MM_TYPE_PROPLIST, &container))
      return code;
    if (MoaError code = checkPair("setValueByProperty", property, value))
      return code;
    for (std::size_t i = 0; i < container->pairs.size(); ++i)
      if (mState.sameKey(container->pairs[i].first, property)) {
        const MoaMmValue old = container->pairs[i].second;
        mState.retain(value);
        container->pairs[i].second = value;
        mState.drop(old); // may free records, so `container` is not used after this
        return 0;
      }
    return HOST_ERR_NO_PROPERTY;
  }

private:
  MoaError make(const char* operation, MoaMmValueType type, MoaMmValue* out) {
    if (MoaError code = enter(operation))
      return code;
    if (!out)
      return badArgument(operation, "null out pointer");
    Record record;
    record.type = type;
    *out = mState.make(std::move(record));
    return 0;
  }

  MoaError containerOf(const char* operation, const MoaMmValue& list, MoaMmValueType type, Record** record) {
    if (MoaError code = enter(operation))
      return code;
    if (MoaError code = mState.resolve(operation, list, record))
      return code;
    return *record && (*record)->type == type ? 0 : HOST_ERR_WRONG_TYPE;
  }

  MoaError checkPair(const char* operation, const MoaMmValue& property, const MoaMmValue& value) {
    Record* record;
    if (MoaError code = mState.resolve(operation, property, &record))
      return code;
    return mState.resolve(operation, value, &record);
  }
};

class Player final : public Service<IMoaDrPlayer> {
public:
  explicit Player(TestHost::State& state) : Service(state, "IMoaDrPlayer", IID_MOA_DR_PLAYER) {}

  MoaError CallHandler(MoaMmSymbol name, MoaLong argCount, MoaMmValue* args, MoaMmValue* result) override {
    if (MoaError code = enter("CallHandler"))
      return code;
    if (!result)
      return badArgument("CallHandler", "null result pointer");
    *result = VOID_HANDLE;
    if (argCount < 0 || (argCount > 0 && !args))
      return badArgument("CallHandler", "bad argument count or array");
    if (!mState.knownSymbol(name))
      return HOST_ERR_BAD_ARGUMENT;
    return mState.callHandler(name, argCount, args, result);
  }

  MoaError getGlobalVariable(MoaMmSymbol name, MoaMmValue* out) override {
    if (MoaError code = enter("getGlobalVariable"))
      return code;
    if (!out)
      return badArgument("getGlobalVariable", "null out pointer");
    if (!mState.knownSymbol(name))
      return HOST_ERR_BAD_ARGUMENT;
    auto it = mState.mGlobals.find(name);
    *out = it == mState.mGlobals.end() ? VOID_HANDLE : it->second;
    mState.retain(*out);
    return 0;
  }

  MoaError setGlobalVariable(MoaMmSymbol name, const MoaMmValue& value) override {
    if (MoaError code = enter("setGlobalVariable"))
      return code;
    if (!mState.knownSymbol(name))
      return HOST_ERR_BAD_ARGUMENT;
    Record* record;
    if (MoaError code = mState.resolve("setGlobalVariable", value, &record))
      return code;
    mState.retain(value);
    auto it = mState.mGlobals.find(name);
    if (it == mState.mGlobals.end()) {
      mState.mGlobals.emplace(name, value);
    } else {
      const MoaMmValue old = it->second;
      it->second = value;
      mState.drop(old);
    }
    return 0;
  }
};

class Utils final : public Service<IMoaMmUtils2> {
public:
  explicit Utils(TestHost::State& state) : Service(state, "IMoaMmUtils2", IID_MOA_MM_UTILS2) {}

  MoaError printMessage(const char* text) override {
    if (MoaError code = enter("printMessage"))
      return code;
    if (!text)
      return badArgument("printMessage", "null text");
    mState.mMessages.emplace_back(text);
    if (mState.mEcho)
      mState.mEcho(mState.mMessages.back());
    return 0;
  }
};

class Alert final : public Service<IMoaMuiAlert> {
public:
  explicit Alert(TestHost::State& state) : Service(state, "IMoaMuiAlert", IID_MOA_MUI_ALERT) {}

  MoaError MovableAlert(const char* text, const char* title, MoaLong buttonSet, MoaLong icon,
                        MoaLong reserved, MoaLong* answer) override {
    if (MoaError code = enter("MovableAlert"))
      return code;
    if (!text || !title || !answer)
      return badArgument("MovableAlert", "null pointer");
    mState.mAlerts.push_back(AlertCall{text, title, buttonSet, icon, reserved});
    *answer = mState.mAlertAnswer;
    return 0;
  }
};

class Stream final : public Service<IMoaStream> {
public:
  Stream(TestHost::State& state, std::filesystem::path path)
      : Service(state, "IMoaStream", IID_MOA_STREAM), mPath(std::move(path)) {}
  ~Stream() override { shut(); }

  MoaError open(MoaLong access, MoaLong settings) override {
    if (MoaError code = enter("open"))
      return code;
    if (access != MOA_STREAM_ACCESS_WRITE || settings != MOA_STREAM_SETTINGS || mFile)
      return badArgument("open", "unknown access or settings, or already open");
    mFile = std::fopen(mPath.c_str(), "r+b");
    return mFile ? 0 : HOST_ERR_FILE_IO;
  }

  MoaError getEnd(MoaLong* position) override {
    if (MoaError code = ready("getEnd", position))
      return code;
    if (std::fseek(mFile, 0, SEEK_END) != 0)
      return HOST_ERR_FILE_IO;
    const long end = std::ftell(mFile);
    if (end < 0)
      return HOST_ERR_FILE_IO;
    *position = static_cast<MoaLong>(end);
    return 0;
  }

  MoaError setPosition(MoaLong position) override {
    if (MoaError code = ready("setPosition", this))
      return code;
    if (position < 0 || std::fseek(mFile, position, SEEK_SET) != 0)
      return HOST_ERR_FILE_IO;
    return 0;
  }

  MoaError write(const void* data, MoaLong length, MoaLong* written) override {
    if (MoaError code = ready("write", written))
      return code;
    if (length < 0 || (length > 0 && !data))
      return badArgument("write", "bad data or length");
    *written = static_cast<MoaLong>(std::fwrite(data, 1, static_cast<std::size_t>(length), mFile));
    return *written == length ? 0 : HOST_ERR_FILE_IO;
  }

  MoaError close() override {
    if (MoaError code = ready("close", this))
      return code;
    return shut() ? 0 : HOST_ERR_FILE_IO;
  }

private:
  template <class Out> MoaError ready(const char* operation, Out* out) {
    if (MoaError code = enter(operation))
      return code;
    if (!out)
      return badArgument(operation, "null out pointer");
    if (!mFile)
      return badArgument(operation, "stream not open");
    return 0;
  }

  bool shut() {
    if (!mFile)
      return true;
    const bool closed = std::fclose(mFile) == 0;
    mFile = nullptr;
    return closed;
  }

  void lastReleased() override { shut(); }

  std::filesystem::path mPath;
  std::FILE* mFile = nullptr;
};

class File final : public Service<IMoaFile2> {
public:
  explicit File(TestHost::State& state) : Service(state, "IMoaFile2", IID_MOA_FILE2) {}

  MoaError setFileName(const char* name) override {
    if (MoaError code = enter("setFileName"))
      return code;
    if (!name)
      return badArgument("setFileName", "null name");
    mPath.reset();
    const std::string text = name;
    // Only plain names inside the host's own directory: nothing the caller passes can
    // lead the host to another place.
    if (!mState.mFileDirectory || text.empty() || text.find_first_of("/\\") != std::string::npos ||
        text.find("..") != std::string::npos)
      return HOST_ERR_FILE_NAME;
    mPath = *mState.mFileDirectory / text;
    return 0;
  }

  MoaError fileExists(bool* exists) override {
    if (MoaError code = named("fileExists", exists))
      return code;
    std::error_code error;
    *exists = std::filesystem::is_regular_file(*mPath, error);
    return 0;
  }

  MoaError createFile() override {
    if (MoaError code = named("createFile", this))
      return code;
    std::FILE* file = std::fopen(mPath->c_str(), "ab");
    if (!file)
      return HOST_ERR_FILE_IO;
    return std::fclose(file) == 0 ? 0 : HOST_ERR_FILE_IO;
  }

  MoaError getStream(MoaLong mode, IMoaStream** out) override {
    if (MoaError code = named("getStream", out))
      return code;
    *out = nullptr;
    if (mode != MOA_FILE_STREAM_MODE)
      return badArgument("getStream", "unknown mode");
    auto stream = std::make_unique<Stream>(mState, *mPath);
    stream->AddRef();
    *out = stream.get();
    mState.mInstances.push_back(std::move(stream));
    return 0;
  }

private:
  template <class Out> MoaError named(const char* operation, Out* out) {
    if (MoaError code = enter(operation))
      return code;
    if (!out)
      return badArgument(operation, "null out pointer");
    if (!mPath)
      return badArgument(operation, "no file designated");
    return 0;
  }

  std::optional<std::filesystem::path> mPath;
};

class RegistryDict final : public Service<IMoaRegistryDict> {
public:
  explicit RegistryDict(TestHost::State& state) : Service(state, "IMoaRegistryDict", IID_MOA_REGISTRY_DICT) {}

  MoaError put(MoaLong type, const void* data, MoaLong size, const char* key) override {
    if (MoaError code = enter("put"))
      return code;
    if (!data || !key || size < 0)
      return badArgument("put", "null data or key, or negative size");
    const char* bytes = static_cast<const char*>(data);
    if (type == MOA_DICT_TYPE_TEXT && size == 0)
      mEntries[key] = std::string(bytes);
    else
      mEntries[key] = std::string(bytes, static_cast<std::size_t>(size));
    return 0;
  }

  std::optional<std::string> text(const std::string& key) const {
    auto it = mEntries.find(key);
    if (it == mEntries.end())
      return std::nullopt;
    return it->second;
  }

private:
  std::map<std::string, std::string> mEntries;
};

class RegistryCache final : public Service<IMoaRegistryCache> {
public:
  explicit RegistryCache(TestHost::State& state)
      : Service(state, "IMoaRegistryCache", IID_MOA_REGISTRY_CACHE, true) {}

  MoaError addRegistryEntry(IMoaRegistryDict* registry, MoaClassID classId, MoaInterfaceID iid,
                            IMoaRegistryDict** entry) override {
    if (MoaError code = enter("addRegistryEntry"))
      return code;
    if (!registry || !entry)
      return badArgument("addRegistryEntry", "null pointer");
    auto dict = std::make_unique<RegistryDict>(mState);
    *entry = dict.get();
    mState.mRegistry.push_back(RegistryEntry{classId, iid, dict.get()});
    mState.mInstances.push_back(std::move(dict));
    return 0;
  }
};

// The host's own unknown of an object of a library class.
class HostObject final : public IMoaUnknown {
public:
  HostObject(TestHost::State& state, LibraryClass libraryClass)
      : mState(state), mClass(std::move(libraryClass)) {}

  MoaError QueryInterface(MoaInterfaceID iid, void** out) override {
    if (!out)
      return HOST_ERR_BAD_ARGUMENT;
    *out = nullptr;
    if (!mMemory) {
      mState.violation("QueryInterface on a destroyed object of a library class");
      return HOST_ERR_BAD_VALUE;
    }
    return mClass.getInterface ? mClass.getInterface(mMemory, iid, out) : HOST_ERR_NO_INTERFACE;
  }

  MoaUlong AddRef() override {
    if (!mMemory)
      mState.violation("AddRef on a destroyed object of a library class");
    return ++mRefs;
  }

  MoaUlong Release() override {
    if (mRefs == 0) {
      mState.violation("Release on an object of a library class without a reference");
      return 0;
    }
    if (--mRefs == 0 && mMemory) {
      if (mClass.destroy)
        mClass.destroy(mMemory);
      mState.release(mMemory);
      mMemory = nullptr;
    }
    return mRefs;
  }

  void* mMemory = nullptr;
  MoaUlong mRefs = 1;

  static void dispose(IMoaUnknown* object) { delete static_cast<HostObject*>(object); }

private:
  TestHost::State& mState;
  LibraryClass mClass;
};

} // namespace

// --- State ------------------------------------------------------------------

TestHost::State::State(TestHost& owner) : mOwner(owner), mStamp(gNextStamp++) {
  mCallback = keep(std::make_unique<Callback>(*this));
  mCalloc = keep(std::make_unique<Calloc>(*this));
  mHandle = keep(std::make_unique<Handle>(*this));
  mAppInfo = keep(std::make_unique<AppInfo>(*this));
  mList = keep(std::make_unique<List>(*this));
  mValue = keep(std::make_unique<Value>(*this));
  mUtils = keep(std::make_unique<Utils>(*this));
  mPlayer = keep(std::make_unique<Player>(*this));
  mCache = keep(std::make_unique<RegistryCache>(*this));
  mRegistryRoot = keep(std::make_unique<RegistryDict>(*this));
}

TestHost::State::~State() {
  // Objects of library classes still alive are the test's leak; their memory goes back
  // with the host, but their destroy functions are not run behind the test's back.
  for (auto& object : mObjects) {
    auto* host = static_cast<HostObject*>(object.get());
    if (host->mMemory)
      release(host->mMemory);
    host->mMemory = nullptr;
  }
}

ServiceBase* TestHost::State::sharedService(MoaInterfaceID iid) {
  ServiceBase* services[] = {dynamic_cast<ServiceBase*>(mHandle), dynamic_cast<ServiceBase*>(mAppInfo),
                             dynamic_cast<ServiceBase*>(mList),   dynamic_cast<ServiceBase*>(mValue),
                             dynamic_cast<ServiceBase*>(mUtils),  dynamic_cast<ServiceBase*>(mPlayer),
                             dynamic_cast<ServiceBase*>(mCalloc)};
  const MoaInterfaceID ids[] = {IID_MOA_HANDLE,    IID_MOA_APP_INFO,  IID_MOA_MM_LIST, IID_MOA_MM_VALUE,
                                IID_MOA_MM_UTILS2, IID_MOA_DR_PLAYER, IID_MOA_CALLOC};
  for (std::size_t i = 0; i < std::size(ids); ++i)
    if (ids[i] == iid)
      return services[i];
  return nullptr;
}

MoaError TestHost::State::newInstance(MoaClassID classId, MoaInterfaceID iid, void** out) {
  std::unique_ptr<ServiceBase> instance;
  void* face = nullptr;
  if (classId == CLSID_MOA_FILE2) {
    auto file = std::make_unique<File>(*this);
    if (!(iid == IID_MOA_FILE2))
      return HOST_ERR_NO_INTERFACE;
    file->AddRef();
    face = static_cast<IMoaFile2*>(file.get());
    instance = std::move(file);
  } else if (classId == CLSID_MOA_PATH_NAME) {
    auto path = std::make_unique<PathName>(*this);
    if (!(iid == IID_MOA_PATH_NAME))
      return HOST_ERR_NO_INTERFACE;
    path->AddRef();
    face = static_cast<IMoaPathName*>(path.get());
    instance = std::move(path);
  } else if (classId == CLSID_MOA_MUI_ALERT) {
    auto alert = std::make_unique<Alert>(*this);
    if (!(iid == IID_MOA_MUI_ALERT))
      return HOST_ERR_NO_INTERFACE;
    alert->AddRef();
    face = static_cast<IMoaMuiAlert*>(alert.get());
    instance = std::move(alert);
  } else {
    return HOST_ERR_NO_CLASS;
  }
  mInstances.push_back(std::move(instance));
  *out = face;
  return 0;
}

MoaError TestHost::State::invokeScript(MoaLong selector, MoaLong argCount, MoaMmValue* args,
                                       MoaMmValue* result) {
  *result = VOID_HANDLE;
  IMoaMmXScript* script = mAttachedScript;
  bool owned = false;
  // Newest object first: during creation that is the object being created, which is
  // how the library's start-up reaches its own handlers.
  for (auto it = mObjects.rbegin(); !script && it != mObjects.rend(); ++it) {
    void* face = nullptr;
    if (static_cast<HostObject*>(it->get())->mMemory &&
        (*it)->QueryInterface(IID_MOA_MM_XSCRIPT, &face) == 0 && face) {
      script = static_cast<IMoaMmXScript*>(face);
      owned = true;
    }
  }
  if (!script)
    return HOST_ERR_NO_HANDLER;
  MoaMmCallInfo call{VOID_HANDLE, argCount, args, selector};
  const MoaError code = script->Call(&call);
  if (owned)
    script->Release();
  *result = call.result;
  return code;
}

MoaError TestHost::State::callHandler(MoaMmSymbol name, MoaLong argCount, MoaMmValue* args,
                                      MoaMmValue* result) {
  const std::string& spelling = mSymbolNames[static_cast<std::size_t>(name)];
  mHandlerCalls.push_back(spelling);
  auto handler = mHandlers.find(lowered(spelling));
  if (handler != mHandlers.end()) {
    const std::vector<MoaMmValue> arguments(args, args + argCount);
    Handler call = handler->second; // the handler may define others while it runs
    *result = call(mOwner, arguments);
    return 0;
  }
  const MoaLong selector = mTable.selectorOf(spelling);
  if (selector < 0)
    return HOST_ERR_NO_HANDLER;
  return invokeScript(selector, argCount, args, result);
}

MoaUlong TestHost::State::serviceReferences(bool all, MoaInterfaceID iid) const {
  MoaUlong total = 0;
  for (const auto& service : mInstances)
    if (all || service->iid() == iid)
      total += service->references();
  return total;
}

// --- TestHost ---------------------------------------------------------------

TestHost::TestHost() : mState(std::make_unique<State>(*this)) {}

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
  return mState->serviceReferences(true, IID_MOA_UNKNOWN);
}
MoaUlong TestHost::interfaceReferences(MoaInterfaceID iid) const {
  return mState->serviceReferences(false, iid);
}
const std::vector<MoaInterfaceID>& TestHost::interfaceRequests() const {
  return mState->mRequests;
}

void TestHost::withholdInterface(MoaInterfaceID iid) {
  mState->mWithheld.push_back(iid.value);
}
void TestHost::failInterface(MoaInterfaceID iid, MoaError code) {
  mState->mFailedInterfaces[iid.value] = code;
}
void TestHost::failCall(const std::string& operation, MoaError code, int skip, int times) {
  mState->mFaults[operation] = Fault{code, skip, times};
}
void TestHost::failAllocations(std::size_t after) {
  mState->mAllocationsBeforeFailure = mState->mAllocator.allocations + after;
}
void TestHost::clearFaults() {
  mState->mWithheld.clear();
  mState->mFailedInterfaces.clear();
  mState->mFaults.clear();
  mState->mAllocationsBeforeFailure = std::numeric_limits<std::size_t>::max();
  mState->mLendNullStrings = false;
  mState->mStringLength.reset();
}
void TestHost::lendNullStrings(bool on) {
  mState->mLendNullStrings = on;
}
void TestHost::reportStringLength(std::optional<MoaLong> length) {
  mState->mStringLength = length;
}

MoaMmValue TestHost::voidValue() const {
  return VOID_HANDLE;
}

MoaMmValue TestHost::makeInteger(MoaLong number) {
  Record record;
  record.type = MOA_MM_TYPE_INTEGER;
  record.integer = number;
  return mState->make(std::move(record));
}

MoaMmValue TestHost::makeFloat(double number) {
  Record record;
  record.type = MOA_MM_TYPE_FLOAT;
  record.real = number;
  return mState->make(std::move(record));
}

MoaMmValue TestHost::makeSymbol(const std::string& name) {
  Record record;
  record.type = MOA_MM_TYPE_SYMBOL;
  record.symbol = mState->intern(name);
  return mState->make(std::move(record));
}

MoaMmValue TestHost::makeString(const std::string& text) {
  Record record;
  record.type = MOA_MM_TYPE_STRING;
  record.text = text;
  return mState->make(std::move(record));
}

MoaMmValue TestHost::makeList(const std::vector<MoaMmValue>& entries) {
  Record record;
  record.type = MOA_MM_TYPE_LIST;
  for (const MoaMmValue& entry : entries) {
    mState->require(entry, "makeList");
    record.entries.push_back(entry);
  }
  for (const MoaMmValue& entry : entries)
    mState->retain(entry);
  return mState->make(std::move(record));
}

MoaMmValue TestHost::makePropList(const std::vector<std::pair<MoaMmValue, MoaMmValue>>& pairs) {
  Record record;
  record.type = MOA_MM_TYPE_PROPLIST;
  for (const auto& pair : pairs) {
    mState->require(pair.first, "makePropList");
    mState->require(pair.second, "makePropList");
    record.pairs.push_back(pair);
  }
  for (const auto& pair : pairs) {
    mState->retain(pair.first);
    mState->retain(pair.second);
  }
  return mState->make(std::move(record));
}

void TestHost::addRef(const MoaMmValue& value) {
  if (Record* record = mState->require(value, "addRef"))
    ++record->refs;
}

void TestHost::release(const MoaMmValue& value) {
  if (mState->require(value, "release"))
    mState->drop(value);
}

bool TestHost::isVoid(const MoaMmValue& value) const {
  return isVoidHandle(value);
}

bool TestHost::isLive(const MoaMmValue& value) const {
  Record* record;
  return mState->classify(value, &record) == State::Kind::Live;
}

MoaLong TestHost::refCount(const MoaMmValue& value) const {
  Record* record;
  return mState->classify(value, &record) == State::Kind::Live ? record->refs : 0;
}

MoaMmValueType TestHost::typeOf(const MoaMmValue& value) const {
  return mState->typeOf(mState->require(value, "typeOf"));
}

MoaLong TestHost::integerOf(const MoaMmValue& value) const {
  return mState->requireType(value, MOA_MM_TYPE_INTEGER, "integerOf").integer;
}

double TestHost::floatOf(const MoaMmValue& value) const {
  return mState->requireType(value, MOA_MM_TYPE_FLOAT, "floatOf").real;
}

MoaMmSymbol TestHost::symbolOf(const MoaMmValue& value) const {
  return mState->requireType(value, MOA_MM_TYPE_SYMBOL, "symbolOf").symbol;
}

std::string TestHost::stringOf(const MoaMmValue& value) const {
  return mState->requireType(value, MOA_MM_TYPE_STRING, "stringOf").text;
}

std::vector<MoaMmValue> TestHost::entriesOf(const MoaMmValue& list) const {
  return mState->requireType(list, MOA_MM_TYPE_LIST, "entriesOf").entries;
}

std::vector<std::pair<MoaMmValue, MoaMmValue>> TestHost::propertiesOf(const MoaMmValue& propList) const {
  return mState->requireType(propList, MOA_MM_TYPE_PROPLIST, "propertiesOf").pairs;
}

std::size_t TestHost::liveValues() const {
  return mState->mRecords.size();
}

std::size_t TestHost::lentStrings() const {
  std::size_t lent = 0;
  for (const auto& entry : mState->mRecords)
    lent += static_cast<std::size_t>(entry.second.lends);
  return lent;
}

MoaMmSymbol TestHost::symbol(const std::string& name) {
  return mState->intern(name);
}

std::string TestHost::symbolName(MoaMmSymbol symbol) const {
  if (!mState->knownSymbol(symbol))
    throw std::invalid_argument("symbolName: unknown symbol " + std::to_string(symbol));
  return mState->mSymbolNames[static_cast<std::size_t>(symbol)];
}

void TestHost::setGlobal(const std::string& name, const MoaMmValue& value) {
  mState->require(value, "setGlobal");
  const MoaMmSymbol symbol = mState->intern(name);
  mState->retain(value);
  auto it = mState->mGlobals.find(symbol);
  if (it == mState->mGlobals.end()) {
    mState->mGlobals.emplace(symbol, value);
    return;
  }
  const MoaMmValue old = it->second;
  it->second = value;
  mState->drop(old);
}

MoaMmValue TestHost::global(const std::string& name) {
  auto it = mState->mGlobals.find(mState->intern(name));
  return it == mState->mGlobals.end() ? VOID_HANDLE : it->second;
}

void TestHost::clearGlobals() {
  std::map<MoaMmSymbol, MoaMmValue> globals;
  globals.swap(mState->mGlobals);
  for (const auto& entry : globals)
    mState->drop(entry.second);
}

void TestHost::defineHandler(const std::string& name, Handler handler) {
  mState->intern(name);
  mState->mHandlers[lowered(name)] = std::move(handler);
}

const std::vector<std::string>& TestHost::handlerCalls() const {
  return mState->mHandlerCalls;
}

MoaError TestHost::registerLibrary(IMoaRegister* registration) {
  if (!registration)
    return HOST_ERR_BAD_ARGUMENT;
  const MoaError code = registration->Register(mState->mCache, mState->mRegistryRoot);
  if (auto table = registryText(IID_MOA_MM_XSCRIPT, "msgTable"))
    mState->mTable = DeclaredHandlers(*table);
  return code;
}

std::optional<std::string> TestHost::registryText(MoaInterfaceID iid, const std::string& key) const {
  for (auto it = mState->mRegistry.rbegin(); it != mState->mRegistry.rend(); ++it)
    if (it->iid == iid)
      return static_cast<RegistryDict*>(it->dict)->text(key);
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
  if (libraryClass.objectSize < sizeof(MoaObjectHeader))
    return HOST_ERR_BAD_ARGUMENT;
  void* memory = mState->allocate(libraryClass.objectSize);
  if (!memory)
    return HOST_ERR_NO_MEMORY;
  std::memset(memory, 0, libraryClass.objectSize);
  auto* host = new HostObject(*mState, libraryClass);
  host->mMemory = memory;
  mState->mObjects.emplace_back(host, &HostObject::dispose);
  auto* header = static_cast<MoaObjectHeader*>(memory);
  header->self = host;
  header->callback = mState->mCallback;
  header->calloc = mState->mCalloc;
  *object = memory;
  return libraryClass.create ? libraryClass.create(memory) : 0;
}

namespace {
HostObject* hostOf(TestHost::State& state, void* object) {
  for (auto& candidate : state.mObjects) {
    auto* host = static_cast<HostObject*>(candidate.get());
    if (host->mMemory && host->mMemory == object)
      return host;
  }
  state.violation("not a live object of a library class");
  return nullptr;
}
} // namespace

MoaError TestHost::queryObject(void* object, MoaInterfaceID iid, void** out) {
  HostObject* host = hostOf(*mState, object);
  return host ? host->QueryInterface(iid, out) : HOST_ERR_BAD_ARGUMENT;
}

MoaUlong TestHost::releaseObject(void* object) {
  HostObject* host = hostOf(*mState, object);
  return host ? host->Release() : 0;
}

std::size_t TestHost::liveObjects() const {
  std::size_t live = 0;
  for (const auto& object : mState->mObjects)
    live += static_cast<const HostObject*>(object.get())->mMemory ? 1 : 0;
  return live;
}

void TestHost::attachScript(IMoaMmXScript* script) {
  mState->mAttachedScript = script;
}

MoaError TestHost::callScript(const std::string& handler, const std::vector<MoaMmValue>& args,
                              MoaMmValue* result) {
  const MoaLong selector = mState->mTable.selectorOf(handler);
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
  mState->mEcho = std::move(echo);
}

const std::vector<AlertCall>& TestHost::alerts() const {
  return mState->mAlerts;
}
void TestHost::setAlertAnswer(MoaLong answer) {
  mState->mAlertAnswer = answer;
}

void TestHost::setFileDirectory(const std::filesystem::path& directory) {
  mState->mFileDirectory = directory;
}

AllocatorCounters TestHost::allocatorCounters() const {
  return mState->mAllocator;
}

const std::vector<std::string>& TestHost::violations() const {
  return mState->mViolations;
}
void TestHost::clearViolations() {
  mState->mViolations.clear();
}

} // namespace Standin
