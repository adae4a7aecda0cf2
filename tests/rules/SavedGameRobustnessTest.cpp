// A saved game comes from outside the engine: whatever the text, a load
// answers OK or badParameter, and a refused load leaves the running game as
// it was.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ai/AIGamePump.h"
#include "ai/AISettings.h"
#include "ai/AITestSupport.h"
#include "foundation/ZRandom.h"
#include "model/TavrelSymbols.h"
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

// Texts the engine saved from games of computer players for two, three and
// four seats, in every phase and at several points of game play; each is
// changed in ways a text from outside may be: a number beyond what its field
// holds, a city's closed flag flipped, a seat written with another seat's
// player. A changed text is refused and changes nothing, or it plays on to
// the game's decision.
class DamagedSavedGameTest : public ::testing::Test {
protected:
  struct Game {
    std::vector<ZTypes::Symbol> seats;
    bool advanced;
  };
  struct Saved {
    std::string name;
    std::string text;
    const Game* game;
  };

  void SetUp() override {
    ZUtilities::seedRandomGenerator(4357);
    mClock.install();
    TavrelAI::AISettings::bind(&mThinkSeconds, &mDiagnostics);
  }
  void TearDown() override {
    TavrelAI::AISettings::bind(nullptr, nullptr);
    mClock.uninstall();
  }

  // The texts of one game: before it, with its options, at each phase and
  // every few rounds of game play.
  void collect(const Game& game, std::vector<Saved>& texts) {
    GameController controller;
    AITestSupport::GamePump pump(controller);
    const std::string prefix = std::to_string(game.seats.size()) + " players, ";
    texts.push_back({prefix + "before the game", controller.saveGame(), &game});
    pump.chooseOptions(game.seats, game.advanced);
    texts.push_back({prefix + "options chosen", controller.saveGame(), &game});
    std::string lastPhase;
    int round = 0;
    pump.runUntil([&] {
      const std::string phase = pump.phaseName();
      if (phase != lastPhase || (phase == "gamePlay" && ++round % GAME_PLAY_ROUNDS == 0)) {
        texts.push_back(
            {prefix + phase + " at round " + std::to_string(round), controller.saveGame(), &game});
        lastPhase = phase;
      }
      return pump.in(GamePhase::gameDecision);
    });
    ASSERT_TRUE(pump.in(GamePhase::gameDecision)) << prefix << pump.phaseName();
  }

  // The game a loaded text holds, played on by the computers to its decision.
  void playOn(GameController& controller, const Game& game) {
    AITestSupport::GamePump pump(controller);
    if (controller.getGamePlayers().size() == 0) {
      pump.chooseOptions(game.seats, game.advanced);
    }
    pump.playUntil(GamePhase::gameDecision);
    EXPECT_TRUE(pump.in(GamePhase::gameDecision)) << "stopped in " << pump.phaseName();
  }

  // One changed text, loaded over the game of the text it was made from.
  void tryChanged(const Saved& saved, const std::string& text, const std::string& change) {
    SCOPED_TRACE(saved.name + ": " + change);
    GameController controller;
    ASSERT_EQ(IS_OK_MESSAGE, controller.loadGame(saved.text)) << "the engine's own text loads";
    const std::string before = controller.saveGame();
    const ApplicationState* const state = &controller.getApplicationState();
    const RefereeMessage answer = controller.loadGame(text);
    if (answer == REFEREE_MESSAGE(badParameter)) {
      ++mRefused;
      EXPECT_EQ(state, &controller.getApplicationState());
      EXPECT_EQ(before, controller.saveGame());
      return;
    }
    ASSERT_EQ(IS_OK_MESSAGE, answer);
    ++mAccepted;
    try {
      playOn(controller, *saved.game);
    } catch (const std::exception& exception) {
      ADD_FAILURE() << "the accepted game failed: " << exception.what();
    }
  }

  // The numbers of the text, as offsets of their fields: every field that is
  // an integer, string lengths included.
  static std::vector<std::pair<std::size_t, std::size_t>> numberFields(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> fields;
    std::size_t start = 0;
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', start)) {
      const std::string field = text.substr(start, at - start);
      if (!field.empty() && field.find_first_not_of("-0123456789") == std::string::npos) {
        fields.emplace_back(start, at - start);
      }
      start = at + 1;
    }
    return fields;
  }

  static constexpr int GAME_PLAY_ROUNDS = 60;
  static constexpr int NUMBERS_PER_TEXT = 12;

  ZTypes::ZULong mThinkSeconds = 0;
  bool mDiagnostics = false;
  AITestSupport::FakeClock mClock;
  int mRefused = 0;
  int mAccepted = 0;
};

TEST_F(DamagedSavedGameTest, IsRefusedWithTheGameUnchangedOrPlaysOnToTheDecision) {
  const Game games[] = {{{AI0, AI1}, false}, {{AI1, AI0, AI0}, true}, {{AI0, AI1, AI0, AI1}, true}};
  std::vector<Saved> texts;
  for (const Game& game : games) {
    collect(game, texts);
  }
  ASSERT_FALSE(::testing::Test::HasFailure());

  const unsigned seed = 20261227;
  std::mt19937 random(seed);
  CerrCapture cerr;
  for (const Saved& saved : texts) {
    // Numbers beyond their field's range.
    const std::vector<std::pair<std::size_t, std::size_t>> fields = numberFields(saved.text);
    std::uniform_int_distribution<std::size_t> pick(0, fields.size() - 1);
    for (int n = 0; n < NUMBERS_PER_TEXT; ++n) {
      const std::pair<std::size_t, std::size_t> field = fields[pick(random)];
      for (const char* value : {"65536", "32767", "255", "-1"}) {
        std::string text = saved.text;
        text.replace(field.first, field.second, value);
        tryChanged(saved, text,
                   "seed " + std::to_string(seed) + ", field at " + std::to_string(field.first) + " set to " +
                       value);
      }
    }

    // A city's closed flag flipped.
    GameController loaded;
    ASSERT_EQ(IS_OK_MESSAGE, loaded.loadGame(saved.text)) << saved.name;
    const CityContentsArray& cities = loaded.getGameState().cityHexContents();
    std::size_t at = saved.text.find(RulesTestSupport::recordText(cities));
    ASSERT_NE(at, std::string::npos) << saved.name;
    at += std::to_string(cities.size()).size() + 1;
    for (std::size_t city = 0; city < cities.size(); ++city) {
      std::string text = saved.text;
      text[at] = text[at] == '0' ? '1' : '0';
      tryChanged(saved, text, "closed flag of city " + std::to_string(city) + " flipped");
      at += RulesTestSupport::recordText(cities[city]).size();
    }

    // A seat written with another seat's player ID.
    const std::size_t players = loaded.getGamePlayers().size();
    const std::string label = "11|GamePlayers|" + std::to_string(players) + "|";
    std::size_t seatAt = saved.text.find(label);
    ASSERT_NE(seatAt, std::string::npos) << saved.name;
    seatAt += label.size();
    for (std::size_t seat = 0; seat < players; ++seat) {
      std::string text = saved.text;
      text.replace(seatAt, std::to_string(seat).size(), std::to_string((seat + 1) % players));
      tryChanged(saved, text, "seat " + std::to_string(seat) + " with the next seat's player ID");
      seatAt = saved.text.find('|', saved.text.find('|', saved.text.find('|', seatAt) + 1) + 1) + 1;
    }
    if (::testing::Test::HasFailure()) {
      return;
    }
  }
  EXPECT_GT(mRefused, 0);
  EXPECT_GT(mAccepted, 0);
}

} // namespace
} // namespace Tavrel
