// The script object's lifecycle: the first object brings the engine up, the
// last one takes it down, and the call gate keeps handlers out until then.

#include "XtraFixture.h"

namespace XtraTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public XtraTest {
protected:
  void SetUp() override { registerLibrary(); }

  // A report of an unknown selector, which every running engine makes.
  void reportUnknown() { call(PAST_LAST_HANDLER); }
};

TEST_F(LifecycleTest, StartUpObtainsTheInterfacesThenCallsInitVoid) {
  createScript();
  EXPECT_THAT(host.interfaceRequests(),
              ElementsAre(IID_MOA_MM_VALUE, IID_MOA_HANDLE, IID_MOA_APP_INFO, IID_MOA_MM_LIST,
                          IID_MOA_MM_VALUE, IID_MOA_MM_UTILS2, IID_MOA_DR_PLAYER, IID_MOA_FILE2,
                          IID_MOA_PATH_NAME, IID_MOA_MUI_ALERT));
  EXPECT_THAT(host.handlerCalls(), ElementsAre("initVoid"));
  EXPECT_THAT(host.messages(), IsEmpty());
  EXPECT_GT(host.allocatorCounters().allocations, 1u) << "the engine allocates from the host";
}

// The host allocator is registered before the start-up's first allocation: with
// no memory left after the object itself, the start-up fails for want of it
// instead of living on the start-up arena. The engine then stays closed.
TEST_F(LifecycleTest, StartUpAllocatesFromTheHostFromItsFirstBlock) {
  host.failAllocations(1); // the object itself
  MoaError result = 0;
  createScript(&result);
  EXPECT_EQ(result, OUT_OF_MEMORY);
  host.clearFaults();
  reportUnknown();
  EXPECT_THAT(host.messages(), IsEmpty());
}

struct MissingInterface {
  const char* name;
  MoaInterfaceID iid;
};

class RequiredInterfaceTest : public LifecycleTest, public ::testing::WithParamInterface<MissingInterface> {};

TEST_P(RequiredInterfaceTest, StopsTheStartUpAndKeepsTheGateClosed) {
  host.withholdInterface(GetParam().iid);
  MoaError result = 0;
  void* object = createScript(&result);
  EXPECT_EQ(result, NO_INTERFACE);
  EXPECT_THAT(host.handlerCalls(), IsEmpty()) << "initVoid is not called";
  for (MoaLong selector : {PAST_LAST_HANDLER, FIRST_EXAMPLE_HANDLER, MoaLong{0}}) {
    EXPECT_EQ(call(selector), "<Void>");
  }
  EXPECT_THAT(host.messages(), IsEmpty());
  EXPECT_GT(host.interfaceReferences(), 0u);
  destroyScript(object);
  EXPECT_EQ(host.interfaceReferences(), 0u) << "what was obtained is released";
}

INSTANTIATE_TEST_SUITE_P(Interfaces, RequiredInterfaceTest,
                         ::testing::Values(MissingInterface{"list", IID_MOA_MM_LIST},
                                           MissingInterface{"value", IID_MOA_MM_VALUE},
                                           MissingInterface{"messageWindow", IID_MOA_MM_UTILS2},
                                           MissingInterface{"player", IID_MOA_DR_PLAYER},
                                           MissingInterface{"file", IID_MOA_FILE2},
                                           MissingInterface{"alert", IID_MOA_MUI_ALERT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, AHostRefusalIsTheCreationResult) {
  const MoaError refusal = static_cast<MoaError>(0x80040208u);
  host.failInterface(IID_MOA_APP_INFO, refusal);
  MoaError result = 0;
  createScript(&result);
  EXPECT_EQ(result, refusal);
  reportUnknown();
  EXPECT_THAT(host.messages(), IsEmpty());
}

TEST_F(LifecycleTest, AMissingPathNameServiceDoesNotStopTheStartUp) {
  host.withholdInterface(IID_MOA_PATH_NAME);
  createScript();
  reportUnknown();
  EXPECT_THAT(host.messages(), ElementsAre(UNKNOWN_HANDLER_LINE));
}

// Without its own value interface the object can neither keep VOID nor build the
// vocabulary: creation says so, but the engine runs, and reports still reach the
// message window though the error list cannot be reached without symbols.
TEST_F(LifecycleTest, WithoutItsOwnValueInterfaceTheEngineRunsWithoutSymbols) {
  host.failCall("IMoaCallback::QueryInterface", static_cast<MoaError>(0x80040208u), 0, 1);
  MoaError result = 0;
  createScript(&result);
  EXPECT_EQ(result, NULL_ARGUMENT);
  EXPECT_THAT(host.handlerCalls(), ElementsAre("initVoid"));
  reportUnknown();
  EXPECT_THAT(host.messages(), ElementsAre(UNKNOWN_HANDLER_LINE));
  EXPECT_EQ(global("gErrorList"), "<Void>");
}

// Before any start-up the gate is closed to everything but initVoid, which also
// copes with an object that never obtained its value interface.
TEST_F(LifecycleTest, BeforeAnyStartUpOnlyInitVoidRuns) {
  // An object of the script class that was never created: the host's header and
  // no value interface.
  Standin::LibraryClass uncreated = scriptClass().libraryClass;
  uncreated.create = nullptr;
  uncreated.destroy = nullptr;
  void* object = nullptr;
  ASSERT_EQ(host.createObject(uncreated, &object), 0);
  void* face = nullptr;
  ASSERT_EQ(host.queryObject(object, IID_MOA_MM_XSCRIPT, &face), 0);
  auto* script = static_cast<IMoaMmXScript*>(face);
  for (MoaLong selector : {PAST_LAST_HANDLER, FIRST_EXAMPLE_HANDLER, MoaLong{0}, MoaLong{-1}, INIT_VOID}) {
    MoaMmCallInfo info{host.voidValue(), 0, nullptr, selector};
    EXPECT_EQ(script->Call(&info), 0);
    EXPECT_TRUE(host.isVoid(info.result));
  }
  EXPECT_THAT(host.messages(), IsEmpty());
  script->Release();
  host.releaseObject(object);
}

class TwoObjectsTest : public LifecycleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoObjectsTest, BringTheEngineUpOnceAndDownOnce) {
  void* first = createScript();
  void* second = createScript();
  EXPECT_THAT(host.handlerCalls(), ElementsAre("initVoid"));
  const bool firstGoesFirst = GetParam();
  destroyScript(firstGoesFirst ? first : second);
  reportUnknown();
  EXPECT_THAT(host.messages(), ElementsAre(UNKNOWN_HANDLER_LINE)) << "the engine still runs";
  EXPECT_GT(host.interfaceReferences(), 0u);
  destroyScript(firstGoesFirst ? second : first);
  EXPECT_EQ(host.interfaceReferences(), 0u) << "the shut-down released the host interfaces";
  createScript();
  EXPECT_THAT(host.handlerCalls(), ElementsAre("initVoid", "initVoid")) << "a new start-up";
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoObjectsTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? "FirstCreatedFirst" : "LastCreatedFirst";
});

// The error list's symbols are looked up again after a restart, whose translator
// numbers the host's symbols afresh.
TEST_F(LifecycleTest, ErrorsAreStillListedAfterTheEngineRestarts) {
  void* first = createScript();
  reportUnknown();
  destroyScript(first);

  createScript();
  reportUnknown();
  EXPECT_EQ(global("gErrorList"),
            std::string("[") + UNKNOWN_HANDLER_ENTRY + ", " + UNKNOWN_HANDLER_ENTRY + "]");
  EXPECT_EQ(errorFile(), std::string(UNKNOWN_HANDLER_LINE) + UNKNOWN_HANDLER_LINE);
}

TEST_F(LifecycleTest, ShutDownFlushesTheSinksAndCreatesNoLogFile) {
  void* object = createScript();
  reportUnknown();
  destroyScript(object);
  EXPECT_EQ(errorFile(), UNKNOWN_HANDLER_LINE);
  EXPECT_FALSE(std::filesystem::exists(directory / "log.txt"));
}

TEST_F(LifecycleTest, ShutDownGivesEveryBlockBackToTheHost) {
  const std::size_t before = host.allocatorCounters().liveBlocks;
  void* object = createScript();
  reportUnknown();
  EXPECT_GT(host.allocatorCounters().liveBlocks, before);
  destroyScript(object);
  EXPECT_EQ(host.allocatorCounters().liveBlocks, before);
}

// The boards a game set up were built once and kept for the engine's
// lifetime; they go back to the host with everything else.
TEST_F(LifecycleTest, ShutDownGivesTheBuiltBoardsBackToTheHost) {
  const std::size_t before = host.allocatorCounters().liveBlocks;
  void* object = createScript();
  for (const MoaLong players : {4, 3, 4}) {
    const MoaMmValue count = host.makeInteger(players);
    call(host.selectorOf("xSetupGame"), {count});
    host.release(count);
  }
  EXPECT_EQ(errorFile(), "");
  destroyScript(object);
  EXPECT_EQ(host.allocatorCounters().liveBlocks, before);
}

} // namespace
} // namespace XtraTesting
