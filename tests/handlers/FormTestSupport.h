#pragma once
// The value forms in-process: the stand-in host with the engine's host
// interfaces, VOID and the whole game vocabulary, as the library has them
// after start-up. Forms are written with the engine's writers and compared as
// Lingo writes them; readers are given values parsed from Lingo literals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host/MoaHostFixture.h"
#include "host/PropList.h"
#include "host/ZMOAError.h"
#include "host/ZMOAGlobals.h"
#include "model/TavrelSymbols.h"

namespace FormTesting {

class FormTest : public MoaTesting::BareHostTest {
protected:
  void SetUp() override {
    ASSERT_EQ(ZMOA::initGlobals(host.callback(), host.calloc()), ZMOA::kMoaErr_NoErr);
    ZMOA::Globals::gVoidValue = host.voidValue();
    Tavrel::initTavrelSymbolsTranslator(ZMOA::Globals::gPMmValue);
  }

  void TearDown() override {
    host.clearFaults();
    delete ZMOA::Globals::gPSymTrans;
    ZMOA::Globals::gPSymTrans = nullptr;
    EXPECT_EQ(ZMOA::disposeGlobals(), ZMOA::kMoaErr_NoErr);
    EXPECT_EQ(host.interfaceReferences(), 0u);
    BareHostTest::TearDown();
  }

  // A value a writer made, rendered and given back.
  std::string written(const MoaMmValue& value) {
    const std::string text = render(value);
    host.release(value);
    return text;
  }

  // A property list parsed from Lingo, held for a reader.
  ZMOA::PropList propList(const std::string& text) { return ZMOA::PropList(lingo(text)); }
};

// The message of the engine exception that `action` throws, "" when it throws none.
template <typename Action> std::string failureOf(Action action) {
  try {
    action();
  } catch (const std::exception& exception) {
    return exception.what();
  }
  return "";
}

} // namespace FormTesting
