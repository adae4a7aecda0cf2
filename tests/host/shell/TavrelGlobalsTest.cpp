/*
 * Checks the life of the single global record: its initial values, what the rules and the computer
 * players read from it while it exists, and what they fall back on once it is gone. Creation and
 * disposal must alternate, since a second record and a disposal without one both throw.
 */
#include "host/TavrelGlobals.h"

#include <gtest/gtest.h>

#include "ai/AISettings.h"
#include "model/TavrelGeometry.h"
#include "rules/ApplicationState.h"
#include "rules/GameController.h"

namespace {

class TavrelGlobalsTest : public ::testing::Test {
protected:
  ~TavrelGlobalsTest() override {
    // Disposal without a record throws, and an exception leaving a destructor ends the program, so
    // the pointer is tested first. Tests that dispose of the record themselves leave nothing to do
    // here.
    if (Tavrel::gGlobals != nullptr) {
      Tavrel::disposeGlobals();
    }
  }
};

TEST_F(TavrelGlobalsTest, ANewRecordHoldsTheInitialState) {
  Tavrel::initGlobals();
  ASSERT_NE(Tavrel::gGlobals, nullptr);
  const Tavrel::Globals& globals = *Tavrel::gGlobals;
  EXPECT_EQ(*globals.aiSeconds, 5u);
  EXPECT_FALSE(*globals.aiDiagnostics);
  EXPECT_TRUE(globals.customMaps->empty());
  for (const auto& snapshot : *globals.snapshots) {
    EXPECT_FALSE(snapshot);
  }
  EXPECT_EQ(globals.geometry->getHexHeight(), 66);
  EXPECT_EQ(globals.geometry->getHexWidth(), 76);
  EXPECT_EQ(globals.geometry->getColumnWidth(), 57);
  EXPECT_TRUE(globals.gameController->isBroadcasting());
  Tavrel::disposeGlobals();
  EXPECT_EQ(Tavrel::gGlobals, nullptr);
}

// The rules find the custom maps of the record, and none once it is gone.
TEST_F(TavrelGlobalsTest, TheRulesSeeTheRecordsCustomMaps) {
  Tavrel::initGlobals();
  EXPECT_EQ(Tavrel::getCustomMapStore(), Tavrel::gGlobals->customMaps);
  // An empty definition is enough, as the lookup only has to find the entry under its key.
  Tavrel::gGlobals->customMaps->emplace(ZTypes::Symbol(-1), Tavrel::GameMapDefinitions());
  EXPECT_NE(Tavrel::findCustomMap(ZTypes::Symbol(-1)), nullptr);
  Tavrel::disposeGlobals();
  EXPECT_EQ(Tavrel::getCustomMapStore(), nullptr);
}

TEST_F(TavrelGlobalsTest, TheComputerPlayersReadTheRecordsSettings) {
  Tavrel::initGlobals();
  *Tavrel::gGlobals->aiSeconds = 12;
  *Tavrel::gGlobals->aiDiagnostics = true;
  // Twelve differs from the initial 5, so the answer has to come from the live record and not from
  // its starting value.
  EXPECT_EQ(TavrelAI::AISettings::thinkSeconds(), 12u);
  EXPECT_TRUE(TavrelAI::AISettings::diagnostics());
  Tavrel::disposeGlobals();
  EXPECT_EQ(TavrelAI::AISettings::thinkSeconds(), TavrelAI::AISettings::DEFAULT_THINK_SECONDS);
  EXPECT_FALSE(TavrelAI::AISettings::diagnostics());
}

TEST_F(TavrelGlobalsTest, ASecondRecordIsRefusedAndTheFirstKept) {
  Tavrel::initGlobals();
  Tavrel::Globals* const first = Tavrel::gGlobals;
  *first->aiSeconds = 9;
  try {
    Tavrel::initGlobals();
    FAIL() << "no exception";
  } catch (const ZTypes::ZException& exception) {
    EXPECT_STREQ(exception.what(), "attempt to initialize Tavrel globals twice");
  }
  EXPECT_EQ(Tavrel::gGlobals, first);
  // The 9 set above, instead of the initial 5, shows that the refused call did not reset the
  // record either.
  EXPECT_EQ(*Tavrel::gGlobals->aiSeconds, 9u);
}

TEST_F(TavrelGlobalsTest, DisposingWithoutARecordIsRefused) {
  try {
    Tavrel::disposeGlobals();
    FAIL() << "no exception";
  } catch (const ZTypes::ZException& exception) {
    EXPECT_STREQ(exception.what(), "attempt to dispose null Tavrel globals pointer");
  }
}

} // namespace
