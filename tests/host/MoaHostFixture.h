#pragma once
// A stand-in host with the engine's host interfaces obtained from it, a VOID value
// and a small symbol translator. After each test the host must have seen no protocol
// violation, and no value may be left alive beyond those the test still owns.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LingoLiteral.h"
#include "TestHost.h"
#include "host/SymbolTranslator.h"
#include "host/ZMOAError.h"
#include "host/ZMOAGlobals.h"

namespace MoaTesting {

// The words of the small vocabulary the fixture registers.
enum : ZTypes::ZLong { ERROR_WORD = 0, ALPHA = 1, BETA = 2, GAMMA = 3, LAST_WORD = 3 };

inline void clearEngineGlobals() {
  using namespace ZMOA::Globals;
  gPCallback = nullptr;
  gPCalloc = nullptr;
  gPHandle = nullptr;
  gPAppInfo = nullptr;
  gPMmList = nullptr;
  gPMmValue = nullptr;
  gPMmUtils2 = nullptr;
  gPDrPlayer = nullptr;
  gPFile2 = nullptr;
  gPPathName = nullptr;
  gPMuiAlert = nullptr;
  gPSymTrans = nullptr;
  gVoidValue = MoaMmValue{0, 0};
}

// The host alone, with the engine's globals cleared before and after.
class BareHostTest : public ::testing::Test {
protected:
  BareHostTest() { clearEngineGlobals(); }
  ~BareHostTest() override { clearEngineGlobals(); }

  void TearDown() override {
    EXPECT_THAT(host.violations(), ::testing::IsEmpty());
    for (const MoaMmValue& value : mOwned) {
      host.release(value);
    }
    EXPECT_EQ(host.liveValues(), 0u) << "values left alive beyond the test's own";
  }

  // A value the test keeps to the end; the check after the test allows for it.
  MoaMmValue own(const MoaMmValue& value) {
    mOwned.push_back(value);
    return value;
  }
  MoaMmValue lingo(const std::string& text) { return own(Standin::parseLingo(host, text)); }
  std::string render(const MoaMmValue& value) const { return Standin::renderLingo(host, value); }

  Standin::TestHost host;

private:
  std::vector<MoaMmValue> mOwned;
};

// The host with the engine's interfaces obtained, VOID known and a translator holding
// the words "error", "alpha", "beta" and "gamma" as 0 to 3.
class MoaHostTest : public BareHostTest {
protected:
  void SetUp() override {
    ASSERT_EQ(ZMOA::initGlobals(host.callback(), host.calloc()), ZMOA::kMoaErr_NoErr);
    ZMOA::Globals::gVoidValue = host.voidValue();
    translator = std::make_unique<ZMOA::SymbolTranslator>(ZMOA::Globals::gPMmValue, LAST_WORD);
    const char* const words[] = {"error", "alpha", "beta", "gamma"};
    for (ZTypes::ZLong word = 0; word <= LAST_WORD; ++word) {
      translator->insertSymbol(ZTypes::Symbol(word), words[word]);
    }
    ZMOA::Globals::gPSymTrans = translator.get();
  }

  void TearDown() override {
    host.clearFaults();
    ZMOA::Globals::gPSymTrans = nullptr;
    translator.reset();
    EXPECT_EQ(ZMOA::disposeGlobals(), ZMOA::kMoaErr_NoErr);
    EXPECT_EQ(host.interfaceReferences(), 0u);
    BareHostTest::TearDown();
  }

  // A call record over the given arguments (which stay the test's).
  MoaMmCallInfo callWith(std::vector<MoaMmValue>& args) {
    MoaMmCallInfo call{};
    call.result = host.voidValue();
    call.argCount = static_cast<MoaLong>(args.size());
    call.args = args.data();
    return call;
  }

  std::unique_ptr<ZMOA::SymbolTranslator> translator;
};

// Runs `action` and answers the message of the ZMOAError it throws, or "" when it
// throws none; `code` receives the error's code.
template <typename Action> std::string moaErrorOf(Action action, MoaError* code = nullptr) {
  try {
    action();
  } catch (const ZMOA::ZMOAError& error) {
    if (code) {
      *code = error.getCode();
    }
    return error.what();
  }
  return "";
}

} // namespace MoaTesting
