/*
 * Drives a test host through the interfaces it offers to a library and checks its bookkeeping:
 * value references, lent strings, interface counts, allocations and recorded violations. The
 * fixture's teardown demands a host with no violations and no values left over, so a test that
 * provokes a violation on purpose must take it out first. A small script library shows the calls
 * running both ways, with the host creating an object that calls back into the host before its
 * creation ends. Further tests make chosen calls fail, and the file tests work below a temporary
 * directory of their own.
 */
#include "TestHost.h"
#include "LingoLiteral.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>

namespace {

using Standin::TestHost;

class TestHostTest : public ::testing::Test {
protected:
  // Every test leaves the host clean unless it says otherwise.
  void TearDown() override {
    // Typed reads, list calls and the like may return an error code without recording anything;
    // this check also proves that such plain refusals stay out of the violations.
    EXPECT_EQ(host.violations(), std::vector<std::string>{});
    EXPECT_EQ(host.liveValues(), expectedLive);
    EXPECT_EQ(host.lentStrings(), 0u);
  }

  MoaMmValue lingo(const std::string& text) { return Standin::parseLingo(host, text); }
  std::string render(const MoaMmValue& value) { return Standin::renderLingo(host, value); }

  // Takes the violations recorded so far, so that TearDown sees only later ones.
  std::vector<std::string> takeViolations() {
    // The copy has to come before the clearing, which empties the host's own list.
    std::vector<std::string> taken = host.violations();
    host.clearViolations();
    return taken;
  }

  // Must stay the first member: the references below are initialized from it, in order of
  // declaration. Getting an interface this way adds no interface reference, so the tests owe no
  // Release for these three.
  TestHost host;
  IMoaMmValue& value = *host.valueInterface();
  IMoaMmList& list = *host.listInterface();
  IMoaDrPlayer& player = *host.playerInterface();
  std::size_t expectedLive = 0;
};

// --- values ------------------------------------------------------------------

TEST_F(TestHostTest, ValuesLiveUntilTheirLastReferenceGoes) {
  // The count goes 1 on creation, 2 after the extra reference, then 1 and 0. The handle stays live
  // until the second release.
  MoaMmValue number{};
  ASSERT_EQ(value.integerToValue(7, &number), 0);
  EXPECT_EQ(host.liveValues(), 1u);
  ASSERT_EQ(value.valueAddRef(number), 0);
  ASSERT_EQ(value.ValueRelease(number), 0);
  EXPECT_TRUE(host.isLive(number));
  ASSERT_EQ(value.ValueRelease(number), 0);
  EXPECT_FALSE(host.isLive(number));
  EXPECT_EQ(host.liveValues(), 0u);
}

TEST_F(TestHostTest, VoidIsOneFixedHandleWithoutReferences) {
  const MoaMmValue voidValue = host.voidValue();
  // Starts at -1 so that a query that writes nothing cannot pass for an answer.
  MoaMmValueType type = -1;
  ASSERT_EQ(value.getValueType(voidValue, &type), 0);
  EXPECT_EQ(type, MOA_MM_TYPE_VOID);
  EXPECT_EQ(value.valueAddRef(voidValue), 0);
  EXPECT_EQ(value.ValueRelease(voidValue), 0);
  // One more release than references were added. VOID is not counted, so this neither fails nor
  // records a violation.
  EXPECT_EQ(value.ValueRelease(voidValue), 0);
  MoaMmValue result{};
  ASSERT_EQ(player.getGlobalVariable(host.symbol("gNeverSet"), &result), 0);
  EXPECT_EQ(result.word0, voidValue.word0);
  EXPECT_EQ(result.word1, voidValue.word1);
  // A handle nobody has set yet passes the type query as VOID but is not VOID itself.
  ASSERT_EQ(value.getValueType(MoaMmValue{0, 0}, &type), 0);
  EXPECT_EQ(type, MOA_MM_TYPE_VOID);
  EXPECT_FALSE(host.isVoid(MoaMmValue{0, 0}));
  EXPECT_EQ(host.liveValues(), 0u);
}

TEST_F(TestHostTest, ReleasedAndBogusHandlesAreRefusedAndRecorded) {
  MoaMmValue released{};
  ASSERT_EQ(value.stringToValue("gone", &released), 0);
  ASSERT_EQ(value.ValueRelease(released), 0);
  TestHost other;
  const MoaMmValue foreign = other.makeInteger(1);
  // Keeps the first word of a handle this host did issue and moves the second to a serial it has
  // not reached, so it must be told apart from a value that once lived.
  const MoaMmValue bogus{released.word0, released.word1 + 100};

  struct Case {
    const char* name;
    MoaMmValue handle;
    MoaError expected;
  };
  const Case cases[] = {
      {"released", released, Standin::HOST_ERR_RELEASED_VALUE},
      {"unknown serial", bogus, Standin::HOST_ERR_BAD_VALUE},
      {"other host", foreign, Standin::HOST_ERR_BAD_VALUE},
  };
  using Use = std::function<MoaError(const MoaMmValue&)>;
  // Five ways to hand a value to the host, alone or beside valid arguments. With three bad handles
  // that makes fifteen combinations, each expected to return the code of its handle.
  const Use uses[] = {
      [&](const MoaMmValue& v) { return value.ValueRelease(v); },
      [&](const MoaMmValue& v) { return value.valueAddRef(v); },
      [&](const MoaMmValue& v) {
        MoaMmValueType type;
        return value.getValueType(v, &type);
      },
      [&](const MoaMmValue& v) {
        MoaLong number;
        return value.ValueToInteger(v, &number);
      },
      [&](const MoaMmValue& v) { return list.AppendValueToList(v, host.voidValue()); },
      [&](const MoaMmValue& v) { return player.setGlobalVariable(host.symbol("gAny"), v); },
  };
  for (const Case& c : cases) {
    for (std::size_t use = 0; use < std::size(uses); ++use) {
      SCOPED_TRACE(std::string(c.name) + ", use " + std::to_string(use));
      EXPECT_EQ(uses[use](c.handle), c.expected);
      // Emptying the record on each round makes the count of one belong to this use alone.
      const auto violations = takeViolations();
      ASSERT_EQ(violations.size(), 1u);
    }
  }
  // The value belongs to the other host, so it has to be released there.
  other.release(foreign);
}

TEST_F(TestHostTest, ContainersHoldTheirOwnReferences) {
  const MoaMmValue inner = lingo("[#a: \"text\"]");
  MoaMmValue outer{};
  ASSERT_EQ(list.newList(&outer), 0);
  ASSERT_EQ(list.AppendValueToList(outer, inner), 0);
  // Appending gave the list a reference of its own, so the value falls from 2 to 1 here and lives
  // on until the outer list goes.
  host.release(inner);
  EXPECT_TRUE(host.isLive(inner));
  EXPECT_EQ(render(outer), "[[#a: \"text\"]]");
  host.release(outer);
  EXPECT_EQ(host.liveValues(), 0u);
}

TEST_F(TestHostTest, StringTextsAreLentAndGivenBackOnce) {
  const MoaMmValue text = host.makeString("hello");
  const char* lent = nullptr;
  MoaLong length = -1;
  ASSERT_EQ(value.ValueStringLength(text, &length), 0);
  EXPECT_EQ(length, 5);
  ASSERT_EQ(value.ValueToStringPtr(text, &lent), 0);
  EXPECT_STREQ(lent, "hello");
  EXPECT_EQ(host.lentStrings(), 1u);
  // Each lent text is owed exactly one return. The second return finds nothing lent and is refused
  // and recorded.
  EXPECT_EQ(value.ValueReleaseStringPtr(text), 0);
  EXPECT_EQ(value.ValueReleaseStringPtr(text), Standin::HOST_ERR_NOT_LENT);
  EXPECT_EQ(takeViolations().size(), 1u);
  host.release(text);
}

TEST_F(TestHostTest, StringAnswersCanBeScripted) {
  // The length is given because a string built from the bare literal would end at the embedded
  // NUL, with 2 characters instead of 5.
  const MoaMmValue text = host.makeString(std::string("ab\0cd", 5));
  MoaLong length = 0;
  ASSERT_EQ(value.ValueStringLength(text, &length), 0);
  EXPECT_EQ(length, 5) << "the length covers the text past an embedded NUL";
  host.reportStringLength(-1);
  ASSERT_EQ(value.ValueStringLength(text, &length), 0);
  EXPECT_EQ(length, -1);
  // The next call still reports success but lends a null pointer, a case that a caller checking
  // just the error code would miss. The loan counts all the same and has to be given back.
  host.lendNullStrings(true);
  const char* lent = "not null";
  ASSERT_EQ(value.ValueToStringPtr(text, &lent), 0);
  EXPECT_EQ(lent, nullptr);
  EXPECT_EQ(value.ValueReleaseStringPtr(text), 0);
  // Also ends the scripted length, so the real 5 is reported again.
  host.clearFaults();
  ASSERT_EQ(value.ValueStringLength(text, &length), 0);
  EXPECT_EQ(length, 5);
  host.release(text);
}

TEST_F(TestHostTest, TypedReadsRefuseOtherTypes) {
  const MoaMmValue sym = lingo("#name");
  MoaLong number;
  const char* text;
  MoaMmSymbol symbol;
  EXPECT_EQ(value.ValueToInteger(sym, &number), Standin::HOST_ERR_WRONG_TYPE);
  EXPECT_EQ(value.ValueToStringPtr(sym, &text), Standin::HOST_ERR_WRONG_TYPE);
  ASSERT_EQ(value.valueToSymbol(sym, &symbol), 0);
  EXPECT_EQ(host.symbolName(symbol), "name");
  const MoaMmValue real = lingo("1.5");
  EXPECT_EQ(value.ValueToInteger(real, &number), Standin::HOST_ERR_WRONG_TYPE);
  EXPECT_EQ(value.valueToSymbol(real, &symbol), Standin::HOST_ERR_WRONG_TYPE);
  host.release(sym);
  host.release(real);
}

// --- symbols -------------------------------------------------------------------

TEST_F(TestHostTest, SymbolsIgnoreCaseAndKeepTheFirstSpelling) {
  struct Case {
    const char* first;
    const char* second;
    bool same;
  };
  const Case cases[] = {
      {"Alpha", "ALPHA", true}, {"gErrorList", "gerrorlist", true},
      {"a_1", "A_1", true},     {"alpha", "alphas", false},
      {"x", "y", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    MoaMmSymbol first = 0, second = 0;
    ASSERT_EQ(value.StringToSymbol(c.first, &first), 0);
    ASSERT_EQ(value.StringToSymbol(c.second, &second), 0);
    // Zero is no valid symbol; SymbolToValue below refuses it.
    EXPECT_NE(first, 0);
    EXPECT_EQ(first == second, c.same);
    // A second spelling that names a known symbol yields the first one: after "Alpha", "ALPHA"
    // reads back as "Alpha". A new name reads back as written.
    EXPECT_EQ(host.symbolName(second), c.same ? c.first : c.second);
  }
  MoaMmValue made{};
  EXPECT_EQ(value.SymbolToValue(0, &made), Standin::HOST_ERR_BAD_ARGUMENT);
  // The symbol table outlives the loop, so the spelling from the first case still decides how this
  // one is written.
  ASSERT_EQ(value.SymbolToValue(host.symbol("ALPHA"), &made), 0);
  EXPECT_EQ(render(made), "#Alpha");
  host.release(made);
}

// --- lists and property lists ------------------------------------------------

TEST_F(TestHostTest, ListsCountFromOne) {
  const MoaMmValue numbers = lingo("[10, 20, 30]");
  EXPECT_EQ(list.listCount(numbers), 3);
  struct Case {
    MoaLong index;
    MoaError code;
    MoaLong entry;
  };
  // Both ends of a list of three, then the nearest indexes outside it on either side. Index 0 is
  // an error, not the first entry.
  const Case cases[] = {{1, 0, 10},
                        {3, 0, 30},
                        {0, Standin::HOST_ERR_INDEX_RANGE, 0},
                        {4, Standin::HOST_ERR_INDEX_RANGE, 0},
                        {-1, Standin::HOST_ERR_INDEX_RANGE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    MoaMmValue entry = host.voidValue();
    EXPECT_EQ(list.getValueByIndex(numbers, c.index, &entry), c.code);
    if (c.code == 0) {
      EXPECT_EQ(host.integerOf(entry), c.entry);
      // The list's own reference is the only one. A caller must not release an entry read this
      // way, and has to add a reference to keep it beyond the list.
      EXPECT_EQ(host.refCount(entry), 1) << "entries are lent, not given";
    }
  }
  const MoaMmValue empty = lingo("[]");
  EXPECT_EQ(list.listCount(empty), 0);
  const MoaMmValue props = lingo("[:]");
  // Plain and property lists do not take each other's append call, even when the list is empty.
  EXPECT_EQ(list.AppendValueToList(props, numbers), Standin::HOST_ERR_WRONG_TYPE);
  EXPECT_EQ(list.AppendValueToPropList(numbers, numbers, numbers), Standin::HOST_ERR_WRONG_TYPE);
  for (const MoaMmValue& v : {numbers, empty, props})
    host.release(v);
}

TEST_F(TestHostTest, PropertyListsKeepTheOrderKeysWereFirstSet) {
  MoaMmValue props{};
  ASSERT_EQ(list.newPropList(&props), 0);
  // Set in place if present, else append: the way the engine builds its property lists.
  auto set = [&](const char* key, const char* literal) {
    const MoaMmValue k = host.makeSymbol(key);
    const MoaMmValue v = lingo(literal);
    // A nonzero code means the key is not there yet, so the pair is appended instead.
    if (list.setValueByProperty(props, k, v) != 0) {
      ASSERT_EQ(list.AppendValueToPropList(props, k, v), 0);
    }
    // The property list holds its own references to key and value, so both local ones are given
    // back whichever way was taken.
    host.release(k);
    host.release(v);
  };
  set("b", "1");
  set("a", "\"first\"");
  set("B", "[2]");
  set("c", "<Void>");
  // "B" is the same symbol as "b": its value replaces the 1 in place, and the entry keeps both its
  // first position and its first spelling.
  EXPECT_EQ(render(props), "[#b: [2], #a: \"first\", #c: <Void>]");

  const MoaMmValue present = host.makeSymbol("A");
  const MoaMmValue absent = host.makeSymbol("z");
  MoaMmValue found = host.voidValue();
  ASSERT_EQ(list.GetValueByProperty(props, present, &found), 0);
  EXPECT_EQ(render(found), "\"first\"");
  EXPECT_EQ(list.GetValueByProperty(props, absent, &found), Standin::HOST_ERR_NO_PROPERTY);
  EXPECT_EQ(list.setValueByProperty(props, absent, present), Standin::HOST_ERR_NO_PROPERTY);
  MoaMmValue second = host.voidValue();
  // An index into a property list gives the value of that entry, not its key.
  ASSERT_EQ(list.getValueByIndex(props, 2, &second), 0);
  EXPECT_EQ(render(second), "\"first\"");
  for (const MoaMmValue& v : {props, present, absent})
    host.release(v);
}

// --- Lingo globals and handlers ----------------------------------------------

TEST_F(TestHostTest, GlobalsKeepTheirOwnReference) {
  const MoaMmSymbol name = host.symbol("gErrorList");
  const MoaMmValue first = lingo("[1]");
  ASSERT_EQ(player.setGlobalVariable(name, first), 0);
  // From here the global holds the only reference, which lets the test see it dropped when the
  // global is set again.
  host.release(first);
  MoaMmValue read{};
  ASSERT_EQ(player.getGlobalVariable(name, &read), 0);
  EXPECT_EQ(render(read), "[1]");
  // Unlike a list entry, a global is handed out with a reference of its own, so the reader must
  // release it.
  EXPECT_EQ(host.refCount(read), 2) << "one for the global, one for the reader";
  host.release(read);
  const MoaMmValue second = lingo("7");
  ASSERT_EQ(player.setGlobalVariable(name, second), 0);
  EXPECT_FALSE(host.isLive(first)) << "the replaced value is released";
  // The name is found whatever its case. This read is lent, as nothing releases it.
  EXPECT_EQ(render(host.global("GERRORLIST")), "7");
  host.release(second);
  // The global still holds the 7. Without this the teardown would find one live value.
  host.clearGlobals();
}

TEST_F(TestHostTest, HandlersOfTheHostReceiveArgumentsAndAnswer) {
  host.defineHandler("sumOf", [](TestHost& h, const std::vector<MoaMmValue>& args) {
    MoaLong sum = 0;
    for (const MoaMmValue& arg : args)
      sum += h.integerOf(arg);
    // The new value passes to the caller of the handler, which releases it once it has read the
    // 42.
    return h.makeInteger(sum);
  });
  std::vector<MoaMmValue> args = Standin::parseLingoArguments(host, "1, 2, 39");
  MoaMmValue result{};
  ASSERT_EQ(player.CallHandler(host.symbol("SUMOF"), 3, args.data(), &result), 0);
  EXPECT_EQ(render(result), "42");
  host.release(result);
  for (const MoaMmValue& arg : args)
    host.release(arg);
  EXPECT_EQ(player.CallHandler(host.symbol("noSuchHandler"), 0, nullptr, &result),
            Standin::HOST_ERR_NO_HANDLER);
  // The variable still held the handle released above; a failed call overwrites it with VOID, so
  // no stale handle is left to the caller.
  EXPECT_TRUE(host.isVoid(result));
  // Calls are logged in order even when no handler answers, and under the spelling the symbol got
  // first: "SUMOF" appears as "sumOf".
  EXPECT_EQ(host.handlerCalls(), (std::vector<std::string>{"sumOf", "noSuchHandler"}));
}

// A small library of one script class: it registers a method table and, while its
// object is being created, calls the Lingo handler "initVoid", which the host routes
// back into the object's own Call.
namespace FakeLibrary {
constexpr MoaClassID SCRIPT_CLASS{0x7E570001};
// Handler lines are numbered from 0 in the order they stand: "new" is 0, "echo" 1 and "initVoid"
// 2. Blank lines and lines starting with "--" take no number. Script::Call tests for these
// numbers, so adding or moving a handler line means changing it too.
constexpr const char* METHOD_TABLE = "xtra Fake\n"
                                     "new object me\n"
                                     "\n"
                                     "-- handlers --\n"
                                     "* echo any value\n"
                                     "--  answers its argument\n"
                                     "* initVoid\n";

// Laid over the memory that the host passes to create. The header's callback is used there at
// once, so it has to be filled in before create runs.
struct Object {
  MoaObjectHeader header;
  MoaMmValue keptVoid;
  MoaError startResult;
};

// The script face of an Object. Its count covers the interface alone; as long as that is above
// zero it holds one reference to the owner, taken in getInterface.
struct Script final : IMoaMmXScript {
  Object* owner = nullptr;
  MoaUlong refs = 1;
  std::vector<MoaLong> selectors;
  MoaError QueryInterface(MoaInterfaceID, void** out) override {
    *out = nullptr;
    return Standin::HOST_ERR_NO_INTERFACE;
  }
  MoaUlong AddRef() override { return ++refs; }
  MoaUlong Release() override {
    // The last release gives back the owner's reference. Without it releaseObject would not reach
    // 0 and the object would stay alive.
    if (--refs == 0)
      owner->header.self->Release();
    return refs;
  }
  MoaError Call(MoaMmCallInfo* call) override {
    selectors.push_back(call->selector);
    // Keeps the result as the host passed it in, which the test expects to be VOID. VOID carries
    // no count, so no reference is added.
    if (call->selector == 2) // initVoid
      owner->keptVoid = call->result;
    if (call->selector == 1 && call->argCount == 1) { // echo
      IMoaMmValue* value = nullptr;
      owner->header.callback->QueryInterface(IID_MOA_MM_VALUE, reinterpret_cast<void**>(&value));
      // The argument is the caller's, but the result will be released separately. This extra
      // reference is what lets the test release both.
      value->valueAddRef(call->args[0]);
      // Pairs with the QueryInterface above, which counted a reference on the value interface.
      value->Release();
      call->result = call->args[0];
    }
    return 0;
  }
};

// Lives on the test's stack, so its count is a constant 1 and a Release destroys nothing.
struct Registration final : IMoaRegister {
  MoaError QueryInterface(MoaInterfaceID, void**) override { return Standin::HOST_ERR_NO_INTERFACE; }
  MoaUlong AddRef() override { return 1; }
  MoaUlong Release() override { return 1; }
  MoaError Register(IMoaRegistryCache* cache, IMoaRegistryDict* registry) override {
    IMoaRegistryDict* entry = nullptr;
    // The entry is used only when the cache reports success; otherwise its code ends the
    // registration.
    if (MoaError code = cache->addRegistryEntry(registry, SCRIPT_CLASS, IID_MOA_MM_XSCRIPT, &entry))
      return code;
    return entry->put(MOA_DICT_TYPE_TEXT, METHOD_TABLE, 0, "msgTable");
  }
};

// The one script face that getInterface hands out, so it serves one object at a time. Its list of
// selectors outlives an object and has to be cleared by the test.
Script script;

// Runs while the host is still creating the object. It asks for the two interfaces it needs, calls
// "initVoid" by name and gives back whatever it took, so that creation leaves no references
// behind.
MoaError create(void* memory) {
  auto* object = static_cast<Object*>(memory);
  IMoaDrPlayer* player = nullptr;
  object->header.callback->QueryInterface(IID_MOA_DR_PLAYER, reinterpret_cast<void**>(&player));
  IMoaMmValue* value = nullptr;
  object->header.callback->QueryInterface(IID_MOA_MM_VALUE, reinterpret_cast<void**>(&value));
  MoaMmSymbol name = 0;
  value->StringToSymbol("initVoid", &name);
  MoaMmValue result{};
  // Control goes out to the host and comes back into Script::Call with selector 2 before this line
  // returns, so the object must already be usable at this point.
  object->startResult = player->CallHandler(name, 0, nullptr, &result);
  value->ValueRelease(result);
  value->Release();
  player->Release();
  // The handler's code doubles as the result of the creation.
  return object->startResult;
}

MoaError getInterface(void* memory, MoaInterfaceID iid, void** out) {
  if (!(iid == IID_MOA_MM_XSCRIPT))
    return Standin::HOST_ERR_NO_INTERFACE;
  script.owner = static_cast<Object*>(memory);
  // The object must outlive the interface handed out. Script::Release undoes this when its count,
  // restarted at 1 below, reaches zero.
  script.owner->header.self->AddRef();
  script.refs = 1;
  *out = static_cast<IMoaMmXScript*>(&script);
  return 0;
}

Standin::LibraryClass scriptClass() {
  return Standin::LibraryClass{SCRIPT_CLASS, sizeof(Object), &create, nullptr, &getInterface};
}
} // namespace FakeLibrary

TEST_F(TestHostTest, CallsOfDeclaredHandlersReachTheLibraryDuringCreation) {
  FakeLibrary::Registration registration;
  ASSERT_EQ(host.registerLibrary(&registration), 0);
  EXPECT_EQ(host.registryText(IID_MOA_MM_XSCRIPT, "msgTable"), std::string(FakeLibrary::METHOD_TABLE));
  // The selectors follow from the registered table, and names are matched without regard to case.
  EXPECT_EQ(host.selectorOf("new"), 0);
  EXPECT_EQ(host.selectorOf("ECHO"), 1);
  EXPECT_EQ(host.selectorOf("initVoid"), 2);

  FakeLibrary::script.selectors.clear();
  void* memory = nullptr;
  ASSERT_EQ(host.createObject(FakeLibrary::scriptClass(), &memory), 0);
  auto* object = static_cast<FakeLibrary::Object*>(memory);
  // Exactly one call arrived during creation, and it was "initVoid".
  EXPECT_EQ(FakeLibrary::script.selectors, std::vector<MoaLong>{2});
  EXPECT_TRUE(host.isVoid(object->keptVoid));

  const MoaMmValue arg = lingo("[#k: 1]");
  MoaMmValue result{};
  ASSERT_EQ(host.callScript("echo", {arg}, &result), 0);
  EXPECT_EQ(render(result), "[#k: 1]");
  host.release(result);
  host.release(arg);
  EXPECT_EQ(host.callScript("unknown", {}, &result), Standin::HOST_ERR_NO_HANDLER);

  // A remaining count of 0 shows that each script interface taken for a call was also released;
  // one forgotten Release would leave 1.
  EXPECT_EQ(host.releaseObject(memory), 0u);
  EXPECT_EQ(host.liveObjects(), 0u);
  EXPECT_EQ(host.callScript("echo", {}, &result), Standin::HOST_ERR_NO_HANDLER) << "no live script object";
  EXPECT_EQ(host.interfaceReferences(), 0u);
  // The object's memory came from the host's allocator, so it has to be back there as well.
  EXPECT_EQ(host.allocatorCounters().liveBlocks, 0u);
}

// --- interfaces and fault injection -------------------------------------------

TEST_F(TestHostTest, InterfacesCountTheirReferences) {
  IMoaCallback& callback = *host.callback();
  void* face = nullptr;
  ASSERT_EQ(callback.QueryInterface(IID_MOA_MM_LIST, &face), 0);
  // Overwrites the pointer to the list interface, whose reference is still open. It is given back
  // further down through listInterface(), which reaches the same interface without adding one.
  ASSERT_EQ(callback.createInstance(CLSID_MOA_MUI_ALERT, IID_MOA_MUI_ALERT, &face), 0);
  EXPECT_EQ(host.interfaceReferences(), 2u);
  EXPECT_EQ(host.interfaceReferences(IID_MOA_MUI_ALERT), 1u);
  auto* alert = static_cast<IMoaMuiAlert*>(face);
  EXPECT_EQ(alert->Release(), 0u);
  EXPECT_EQ(host.listInterface()->Release(), 0u);
  EXPECT_EQ(host.interfaceReferences(), 0u);

  MoaLong answer = 0;
  // Both calls come after the last reference went. The host still answers and records one
  // violation each, in the order of the calls.
  alert->MovableAlert("late", "Alert", 1, 1, 2, &answer);
  alert->Release();
  const auto violations = takeViolations();
  ASSERT_EQ(violations.size(), 2u);
  EXPECT_NE(violations[0].find("after the interface's last Release"), std::string::npos);
  EXPECT_NE(violations[1].find("Release without a reference"), std::string::npos);
  // A known class asked for an interface it lacks and an unknown class are different errors.
  EXPECT_EQ(callback.createInstance(CLSID_MOA_FILE2, IID_MOA_MUI_ALERT, &face),
            Standin::HOST_ERR_NO_INTERFACE);
  EXPECT_EQ(callback.createInstance(MoaClassID{0x1}, IID_MOA_FILE2, &face), Standin::HOST_ERR_NO_CLASS);
}

TEST_F(TestHostTest, MissingAndFailingInterfaces) {
  const MoaError X = Standin::hostCode(0x80040777u);
  // Two ways of going without an interface: a withheld one reports success with a null pointer, a
  // failed one returns the given code. A caller has to check both.
  host.withholdInterface(IID_MOA_APP_INFO);
  host.failInterface(IID_MOA_MUI_ALERT, X);
  IMoaCallback& callback = *host.callback();
  // Starts out as some address that is not null, so the null found below must have been written by
  // the host.
  void* face = &face;
  EXPECT_EQ(callback.QueryInterface(IID_MOA_APP_INFO, &face), 0);
  EXPECT_EQ(face, nullptr);
  EXPECT_EQ(callback.createInstance(CLSID_MOA_MUI_ALERT, IID_MOA_MUI_ALERT, &face), X);
  EXPECT_EQ(face, nullptr);
  EXPECT_EQ(callback.QueryInterface(IID_MOA_STREAM, &face), Standin::HOST_ERR_NO_INTERFACE);
  // Requests are logged in order whether or not they were met, while none of the three counts as a
  // reference.
  EXPECT_EQ(host.interfaceRequests(),
            (std::vector<MoaInterfaceID>{IID_MOA_APP_INFO, IID_MOA_MUI_ALERT, IID_MOA_STREAM}));
  EXPECT_EQ(host.interfaceReferences(), 0u);
  host.clearFaults();
  ASSERT_EQ(callback.QueryInterface(IID_MOA_APP_INFO, &face), 0);
  EXPECT_NE(face, nullptr);
  static_cast<IMoaAppInfo*>(face)->Release();
}

TEST_F(TestHostTest, CallsFailWithTheGivenCode) {
  const MoaError X = Standin::hostCode(0x80040777u);
  // The first skip calls pass, the next times calls fail, and -1 fails without end. With skip 1
  // and times 2 the four calls give 0, X, X, 0.
  struct Case {
    const char* operation;
    int skip;
    int times;
    std::vector<MoaError> answers; // of four calls of integerToValue
  };
  // An operation may be named alone or with its interface. With the wrong interface in front, as
  // in the last case, it matches nothing and all four calls pass.
  const Case cases[] = {
      {"integerToValue", 0, -1, {X, X, X, X}},
      {"IMoaMmValue::integerToValue", 1, 2, {0, X, X, 0}},
      {"integerToValue", 3, 1, {0, 0, 0, X}},
      {"IMoaMmList::integerToValue", 0, -1, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " skip " + std::to_string(c.skip));
    host.clearFaults();
    host.failCall(c.operation, X, c.skip, c.times);
    std::vector<MoaError> answers;
    for (int i = 0; i < 4; ++i) {
      MoaMmValue made = host.voidValue();
      answers.push_back(value.integerToValue(i, &made));
      // A failed call makes no value, so there is something to release only after a 0.
      if (answers.back() == 0)
        host.release(made);
    }
    EXPECT_EQ(answers, c.answers);
  }
  // A failing Release still gives the reference back.
  host.clearFaults();
  void* face = nullptr;
  ASSERT_EQ(host.callback()->QueryInterface(IID_MOA_DR_PLAYER, &face), 0);
  host.failCall("Release", X, 0, 1);
  // Release returns a count, so the failure code shows up in its place, converted to the unsigned
  // type.
  EXPECT_EQ(static_cast<IMoaDrPlayer*>(face)->Release(), static_cast<MoaUlong>(X));
  EXPECT_EQ(host.interfaceReferences(), 0u);
}

TEST_F(TestHostTest, AllocatorCountsAndFailsOnRequest) {
  IMoaCalloc& calloc = *host.calloc();
  void* a = calloc.allocate(10);
  // A request for zero bytes still gets a block of its own, which has to be freed: two live
  // blocks, but only 10 live bytes.
  void* b = calloc.allocate(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(host.allocatorCounters().liveBlocks, 2u);
  EXPECT_EQ(host.allocatorCounters().liveBytes, 10u);
  // Lets one more allocation through before failing, so the first 4 bytes are granted and the next
  // request gets null.
  host.failAllocations(1);
  void* c = calloc.allocate(4);
  EXPECT_EQ(calloc.allocate(4), nullptr);
  host.clearFaults();
  for (void* block : {a, b, c})
    calloc.free(block);
  // Freeing null is accepted and not counted, which is why frees stays at 3. The refused request
  // likewise appears under failures, not under allocations.
  calloc.free(nullptr);
  const auto counters = host.allocatorCounters();
  EXPECT_EQ(counters.allocations, 3u);
  EXPECT_EQ(counters.frees, 3u);
  EXPECT_EQ(counters.failures, 1u);
  EXPECT_EQ(counters.liveBytes, 0u);
  int local[8] = {};
  // An address the allocator never gave out is recorded as a violation.
  calloc.free(local + 4);
  EXPECT_EQ(takeViolations().size(), 1u);
}

TEST_F(TestHostTest, AllocatorCanFailOneAllocationOnly) {
  IMoaCalloc& calloc = *host.calloc();
  // Passes one allocation, fails the second and then lets the third through; a caller's recovery
  // after a single failure can be tested this way.
  host.failOneAllocation(1);
  void* a = calloc.allocate(4);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(calloc.allocate(4), nullptr);
  void* b = calloc.allocate(4);
  EXPECT_NE(b, nullptr);
  calloc.free(a);
  calloc.free(b);
  EXPECT_EQ(host.allocatorCounters().failures, 1u);
  EXPECT_EQ(host.allocatorCounters().liveBlocks, 0u);
}

// --- message window, alert and files ----------------------------------------

TEST_F(TestHostTest, MessageWindowAndAlertRecordWhatTheyShow) {
  std::vector<std::string> echoed;
  host.setMessageEcho([&](const std::string& text) { echoed.push_back(text); });
  IMoaMmUtils2& window = *host.messageInterface();
  ASSERT_EQ(window.printMessage("first "), 0);
  ASSERT_EQ(window.printMessage("second\n"), 0);
  // Each call is one entry, with its text unchanged: nothing is joined into lines or split at the
  // newline.
  EXPECT_EQ(host.messages(), (std::vector<std::string>{"first ", "second\n"}));
  EXPECT_EQ(echoed, host.messages());

  void* face = nullptr;
  ASSERT_EQ(host.callback()->createInstance(CLSID_MOA_MUI_ALERT, IID_MOA_MUI_ALERT, &face), 0);
  auto* alert = static_cast<IMoaMuiAlert*>(face);
  host.setAlertAnswer(5);
  MoaLong answer = 0;
  ASSERT_EQ(alert->MovableAlert("Careful", "Alert", 1, 1, 2, &answer), 0);
  EXPECT_EQ(answer, 5);
  ASSERT_EQ(host.alerts().size(), 1u);
  EXPECT_EQ(host.alerts()[0].text, "Careful");
  // The last number passed to the alert is recorded along with its text.
  EXPECT_EQ(host.alerts()[0].reserved, 2);
  alert->Release();
}

// Gives each test a file service confined to an "inside" directory. The root above it belongs to
// the test as well, so a file that got out by one level can be noticed.
class FileServiceTest : public TestHostTest {
protected:
  void SetUp() override {
    // The random number and the test's name keep runs at the same time from sharing a directory.
    root = std::filesystem::temp_directory_path() /
           ("standin-files-" + std::to_string(std::random_device()()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "inside");
    host.setFileDirectory(root / "inside");
    void* face = nullptr;
    ASSERT_EQ(host.callback()->createInstance(CLSID_MOA_FILE2, IID_MOA_FILE2, &face), 0);
    file = static_cast<IMoaFile2*>(face);
  }
  void TearDown() override {
    // The file interface has to go before the interface count is checked, and the base teardown
    // comes last to check the host itself.
    file->Release();
    std::filesystem::remove_all(root);
    EXPECT_EQ(host.interfaceReferences(), 0u);
    TestHostTest::TearDown();
  }

  // The road the engine's file sink takes for one chunk.
  MoaError append(const std::string& text) {
    // Creates the file only when it is missing, so that a second chunk finds the first one still
    // there.
    bool exists = false;
    if (MoaError code = file->fileExists(&exists))
      return code;
    if (!exists)
      if (MoaError code = file->createFile())
        return code;
    IMoaStream* stream = nullptr;
    if (MoaError code = file->getStream(MOA_FILE_STREAM_MODE, &stream))
      return code;
    MoaLong end = 0, written = 0;
    MoaError code = stream->open(MOA_STREAM_ACCESS_WRITE, MOA_STREAM_SETTINGS);
    // From here each step runs only while the code is 0, so the first failure is the one returned
    // and the later steps are skipped.
    if (!code)
      code = stream->getEnd(&end);
    // Moving to the end is what makes this an append: the second chunk starts at 4, just behind
    // "one\n".
    if (!code)
      code = stream->setPosition(end);
    if (!code)
      code = stream->write(text.data(), static_cast<MoaLong>(text.size()), &written);
    if (!code)
      code = stream->close();
    // Reached after success and failure alike, as the stream was counted when it was handed out.
    stream->Release();
    return code;
  }

  std::string contents(const std::filesystem::path& path) {
    // Binary mode keeps the system from translating line ends, so the bytes are compared as they
    // were written.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root;
  IMoaFile2* file = nullptr;
};

TEST_F(FileServiceTest, AppendsToFilesInItsDirectory) {
  ASSERT_EQ(file->setFileName("err.txt"), 0);
  ASSERT_EQ(append("one\n"), 0);
  ASSERT_EQ(append("two\n"), 0);
  EXPECT_EQ(contents(root / "inside" / "err.txt"), "one\ntwo\n");
  IMoaStream* stream = nullptr;
  // A mode other than the one used in append is refused and also recorded as a violation.
  EXPECT_EQ(file->getStream(0x10, &stream), Standin::HOST_ERR_BAD_ARGUMENT);
  EXPECT_EQ(takeViolations().size(), 1u);
}

TEST_F(FileServiceTest, RefusesNamesThatLeaveItsDirectory) {
  // Steps to the parent, subdirectories with either separator, an absolute path and an empty name:
  // only a plain file name is to be accepted.
  const char* names[] = {"../outside.txt", "..", "sub/err.txt", "sub\\err.txt", "/tmp/err.txt", ""};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(file->setFileName(name), Standin::HOST_ERR_FILE_NAME);
    bool exists = false;
    // A refused name must not leave a file chosen, so the next question about the file fails too.
    EXPECT_EQ(file->fileExists(&exists), Standin::HOST_ERR_BAD_ARGUMENT) << "nothing is designated";
    takeViolations();
  }
  // Without a directory set there is no place to confine files to, so even a plain name is
  // refused.
  TestHost noDirectory;
  void* face = nullptr;
  ASSERT_EQ(noDirectory.callback()->createInstance(CLSID_MOA_FILE2, IID_MOA_FILE2, &face), 0);
  EXPECT_EQ(static_cast<IMoaFile2*>(face)->setFileName("err.txt"), Standin::HOST_ERR_FILE_NAME);
  static_cast<IMoaFile2*>(face)->Release();
  // Counts the entries directly below the root. "inside" is the one expected; a file created
  // through "../outside.txt" would make it two.
  const auto left = std::distance(std::filesystem::directory_iterator(root), {});
  EXPECT_EQ(left, 1) << "only the host's own directory";
  EXPECT_TRUE(std::filesystem::is_empty(root / "inside"));
}

} // namespace
