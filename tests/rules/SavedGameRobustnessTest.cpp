// A saved game comes from outside the engine: whatever the text, a load
// answers OK or badParameter, and a refused load leaves the running game as
// it was.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/ZRandom.h"
#include "rules/GameController.h"
#include "rules/RefereeMessages.h"
#include "rules/SavedGameTestSupport.h"
#include "rules/SteppedMovie.h"

namespace Tavrel {
namespace {

using RulesTestSupport::CerrCapture;
using RulesTestSupport::heldEvents;
using RulesTestSupport::SteppedMovie;

constexpr int MUTATIONS = 3000;

class SavedGameRobustnessTest : public ::testing::Test {
protected:
  // A game in play with events queued for a player, events a seat holds,
  // acknowledgements and a trigger outstanding, and a record of turns.
  void SetUp() override {
    ZUtilities::seedRandomGenerator(4357);
    SteppedMovie movie(mController, false);
    while (!richEnough()) {
      ASSERT_TRUE(movie.step()) << "the game never got there";
    }
    mGood = mController.saveGame();
    remember();
  }

  bool richEnough() const {
    const ApplicationState& state = mController.getApplicationState();
    if (mController.getCurrentPhase() != GamePhase(GamePhase::gamePlay) ||
        state.getGameState().numTurns() < 8 || state.getTriggeredEvents().empty()) {
      return false;
    }
    bool queued = false;
    bool held = false;
    for (std::size_t seat = 0; seat < state.getPlayerEventQueues().size(); ++seat) {
      queued = queued || !state.getPlayerEventQueues()[seat].empty();
      held = held || (heldEvents(state, seat) != nullptr && !heldEvents(state, seat)->empty());
    }
    return queued && held;
  }

  void remember() {
    mState = &mController.getApplicationState();
    mText = mController.saveGame();
  }

  // One load of outside text; false once a fault was reported.
  bool tryLoad(const std::string& text, const char* what, std::size_t where) {
    const RefereeMessage answer = mController.loadGame(text);
    if (answer == REFEREE_MESSAGE(badParameter)) {
      ++mRefused;
      EXPECT_EQ(mState, &mController.getApplicationState()) << what << " " << where;
      EXPECT_EQ(mText, mController.saveGame()) << what << " " << where;
      return !::testing::Test::HasFailure();
    }
    EXPECT_EQ(IS_OK_MESSAGE, answer) << what << " " << where;
    ++mAccepted;
    // Whatever was accepted can be written again; then back to the real game.
    mController.saveGame();
    EXPECT_EQ(IS_OK_MESSAGE, mController.loadGame(mGood));
    remember();
    return !::testing::Test::HasFailure();
  }

  GameController mController;
  std::string mGood;
  const ApplicationState* mState = nullptr;
  std::string mText;
  int mRefused = 0;
  int mAccepted = 0;
};

TEST_F(SavedGameRobustnessTest, EveryPrefixIsAnsweredAndARefusalChangesNothing) {
  CerrCapture cerr;
  for (std::size_t length = 0; length < mGood.size(); ++length) {
    ASSERT_TRUE(tryLoad(mGood.substr(0, length), "prefix of length", length));
  }
  EXPECT_GT(mRefused, 0);
}

TEST_F(SavedGameRobustnessTest, OneChangedCharacterIsAnsweredAndARefusalChangesNothing) {
  static const char REPLACEMENTS[] = "0123456789|-~ x+";
  std::mt19937 random(20240607);
  std::uniform_int_distribution<std::size_t> position(0, mGood.size() - 1);
  std::uniform_int_distribution<std::size_t> replacement(0, sizeof REPLACEMENTS - 2);
  CerrCapture cerr;
  for (int mutation = 0; mutation < MUTATIONS; ++mutation) {
    std::string text = mGood;
    const std::size_t at = position(random);
    const char by = REPLACEMENTS[replacement(random)];
    if (text[at] == by) {
      continue;
    }
    text[at] = by;
    ASSERT_TRUE(tryLoad(text, "character changed at", at));
  }
  EXPECT_GT(mRefused, 0);
  EXPECT_GT(mAccepted, 0);
}

} // namespace
} // namespace Tavrel
