/*
 * Checks how the engine obtains its host interfaces into global pointers and gives them back.
 * initGlobals makes nine requests in a fixed order, goes on after a failure and answers the first
 * error that counts, keeping whatever it did obtain. disposeGlobals therefore has to work on a
 * partly filled set, and it clears the pointers even when a release fails. Since the pointers are
 * global, the fixture resets them before and after each test.
 */
#include "MoaHostFixture.h"

#include <functional>

namespace {

using namespace MoaTesting;
using namespace ZMOA::Globals;
using ::testing::ElementsAreArray;

constexpr MoaError CODE_X = ZMOA::moaCode(0x80040301u);
constexpr MoaError CODE_Y = ZMOA::moaCode(0x80040302u);

// The nine requests in the order they are made.
const MoaInterfaceID REQUESTS[] = {IID_MOA_HANDLE,   IID_MOA_APP_INFO,  IID_MOA_MM_LIST,
                                   IID_MOA_MM_VALUE, IID_MOA_MM_UTILS2, IID_MOA_DR_PLAYER,
                                   IID_MOA_FILE2,    IID_MOA_PATH_NAME, IID_MOA_MUI_ALERT};

// Listed in the order of REQUESTS, so position i tells whether request i left a pointer behind.
std::vector<bool> presentPointers() {
  return {gPHandle != nullptr,  gPAppInfo != nullptr,  gPMmList != nullptr,
          gPMmValue != nullptr, gPMmUtils2 != nullptr, gPDrPlayer != nullptr,
          gPFile2 != nullptr,   gPPathName != nullptr, gPMuiAlert != nullptr};
}

struct InitCase {
  const char* name;
  // Sets up the host's failures before the engine asks for anything.
  std::function<void(Standin::TestHost&)> prepare;
  MoaError result;
  std::vector<bool> present; // the nine pointers afterwards, in request order
};

class InitGlobalsTest : public BareHostTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitGlobalsTest, AnswersTheFirstFailureAndKeepsWhatItObtained) {
  const InitCase& c = GetParam();
  c.prepare(host);

  EXPECT_EQ(ZMOA::initGlobals(host.callback(), host.calloc()), c.result);
  EXPECT_THAT(host.interfaceRequests(), ElementsAreArray(REQUESTS)) << "every request is made";
  EXPECT_EQ(presentPointers(), c.present);
  EXPECT_EQ(gPCallback, host.callback());
  EXPECT_EQ(gPCalloc, host.calloc());

  // Also run after a failed start, because the interfaces that were obtained still hold
  // references.
  ZMOA::disposeGlobals();
  EXPECT_EQ(host.interfaceReferences(), 0u);
}

const std::vector<bool> ALL(9, true);

// An absent path name interface is tolerated and leaves only its pointer null, while an absent
// alert or value interface is an error. When the callback refuses everything, the last three
// pointers are still set, so those interfaces are obtained by another route.
INSTANTIATE_TEST_SUITE_P(
    Hosts, InitGlobalsTest,
    ::testing::Values(InitCase{"complete", [](Standin::TestHost&) {}, ZMOA::kMoaErr_NoErr, ALL},
                      InitCase{"noPathName",
                               [](Standin::TestHost& h) { h.withholdInterface(IID_MOA_PATH_NAME); },
                               ZMOA::kMoaErr_NoErr,
                               {true, true, true, true, true, true, true, false, true}},
                      InitCase{"noAlert",
                               [](Standin::TestHost& h) { h.withholdInterface(IID_MOA_MUI_ALERT); },
                               ZMOA::ERR_NO_INTERFACE,
                               {true, true, true, true, true, true, true, true, false}},
                      InitCase{"noValueInterface",
                               [](Standin::TestHost& h) { h.withholdInterface(IID_MOA_MM_VALUE); },
                               ZMOA::ERR_NO_INTERFACE,
                               {true, true, true, false, true, true, true, true, true}},
                      InitCase{"secondAndFifthFail",
                               [](Standin::TestHost& h) {
                                 // These are the second and the fifth request. The earlier one
                                 // decides the result, and the requests between and after them
                                 // still succeed.
                                 h.failInterface(IID_MOA_APP_INFO, CODE_X);
                                 h.failInterface(IID_MOA_MM_UTILS2, CODE_Y);
                               },
                               CODE_X,
                               {true, false, true, true, false, true, true, true, true}},
                      InitCase{"failedFileBeforeMissingAlert",
                               [](Standin::TestHost& h) {
                                 // The file interface is requested seventh and the alert ninth, so
                                 // the file's code wins although the alert is withheld first here.
                                 h.withholdInterface(IID_MOA_MUI_ALERT);
                                 h.failInterface(IID_MOA_FILE2, CODE_Y);
                               },
                               CODE_Y,
                               {true, true, true, true, true, true, false, true, false}},
                      InitCase{
                          "callbackRefusesEverything",
                          [](Standin::TestHost& h) { h.failCall("IMoaCallback::QueryInterface", CODE_X); },
                          CODE_X,
                          {false, false, false, false, false, false, true, true, true}}),
    [](const ::testing::TestParamInfo<InitCase>& info) { return std::string(info.param.name); });

TEST_F(BareHostTest, InitGlobalsWithANullArgumentStoresNothing) {
  EXPECT_EQ(ZMOA::initGlobals(nullptr, host.calloc()), ZMOA::ERR_NULL_ARGUMENT);
  EXPECT_EQ(ZMOA::initGlobals(host.callback(), nullptr), ZMOA::ERR_NULL_ARGUMENT);
  // Pins the constant's signed value, which is 0x80040001 read as a 32-bit number.
  EXPECT_EQ(ZMOA::ERR_NULL_ARGUMENT, -2147221503);

  EXPECT_EQ(gPCallback, nullptr);
  EXPECT_EQ(gPCalloc, nullptr);
  EXPECT_EQ(presentPointers(), std::vector<bool>(9, false));
  // Both arguments are checked before the first request, so a null one leaves nothing to undo.
  EXPECT_THAT(host.interfaceRequests(), ::testing::IsEmpty());
}

TEST_F(BareHostTest, DisposingTwiceReleasesOnlyOnce) {
  ASSERT_EQ(ZMOA::initGlobals(host.callback(), host.calloc()), ZMOA::kMoaErr_NoErr);
  ASSERT_GT(host.interfaceReferences(), 0u);

  EXPECT_EQ(ZMOA::disposeGlobals(), ZMOA::kMoaErr_NoErr);
  EXPECT_EQ(host.interfaceReferences(), 0u);
  // The cleared pointers are what makes the second disposal harmless: it finds nothing left to
  // release.
  EXPECT_EQ(presentPointers(), std::vector<bool>(9, false));
  // The callback and the allocator are lent by the script object, not owned.
  EXPECT_EQ(gPCallback, host.callback());
  EXPECT_EQ(gPCalloc, host.calloc());

  EXPECT_EQ(ZMOA::disposeGlobals(), ZMOA::kMoaErr_NoErr);
}

TEST_F(BareHostTest, DisposeAnswersTheFirstFailedReleaseAndClearsEverything) {
  ASSERT_EQ(ZMOA::initGlobals(host.callback(), host.calloc()), ZMOA::kMoaErr_NoErr);
  // The list interface is released before the player, so its code is the one answered, and the
  // later failure does not replace it.
  host.failCall("IMoaMmList::Release", CODE_X);
  host.failCall("IMoaDrPlayer::Release", CODE_Y);

  EXPECT_EQ(ZMOA::disposeGlobals(), CODE_X);
  EXPECT_EQ(presentPointers(), std::vector<bool>(9, false));
  // The host counts a release even when it answers an error, so dropping the pointer without
  // another try leaves no reference behind.
  EXPECT_EQ(host.interfaceReferences(), 0u);
}

} // namespace
