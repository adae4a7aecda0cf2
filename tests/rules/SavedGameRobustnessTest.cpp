// A saved game comes from outside the engine: whatever the text, a load
// answers OK or badParameter, and a refused load leaves the running game as
// it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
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

  // The texts of every game, each game's under its own name.
  std::vector<Saved> collectAll(const std::vector<Game>& games) {
    std::vector<Saved> texts;
    for (const Game& game : games) {
      collect(game, texts);
    }
    return texts;
  }

  // One text from outside, loaded over the game of a real one: refused with
  // that game unchanged, or played on by the computers to the decision
  // within a bounded number of rounds, with no critical failure and nothing
  // thrown, and saved again to a text that loads. A fault is reported with
  // the change; false once one was.
  bool loadsOrIsRefused(const Saved& over, const std::string& text, const std::string& change) {
    GameController controller;
    if (controller.loadGame(over.text) != IS_OK_MESSAGE) {
      ADD_FAILURE() << over.name << ": the engine's own text does not load";
      return false;
    }
    const std::string before = controller.saveGame();
    const ApplicationState* const state = &controller.getApplicationState();
    const RefereeMessage answer = controller.loadGame(text);
    if (answer == REFEREE_MESSAGE(badParameter)) {
      ++mRefused;
      if (state != &controller.getApplicationState() || before != controller.saveGame()) {
        ADD_FAILURE() << change << ": the refused text changed the game";
        return false;
      }
      return true;
    }
    if (answer != IS_OK_MESSAGE) {
      ADD_FAILURE() << change << ": answered " << RulesTestSupport::messageName(answer);
      return false;
    }
    ++mAccepted;
    std::string fault;
    try {
      GameController again;
      if (again.loadGame(controller.saveGame()) != IS_OK_MESSAGE) {
        fault = "the accepted game saves a text that does not load";
      }
      AITestSupport::GamePump pump(controller);
      // Before the game and in its options the movie sets the game up.
      if (fault.empty() && (controller.getGamePlayers().size() == 0 ||
                            controller.getCurrentPhase()() <= GamePhase::gameOptions)) {
        pump.chooseOptions(over.game->seats, over.game->advanced);
      }
      int rounds = 0;
      pump.runUntil([&] { return pump.in(GamePhase::gameDecision) || ++rounds > PLAY_ON_ROUNDS; });
      for (const std::string& refusal : pump.refusals()) {
        if (fault.empty() && refusal.find("criticalFailure") != std::string::npos) {
          fault = refusal;
        }
      }
      if (fault.empty() && !pump.in(GamePhase::gameDecision)) {
        fault = "stopped in " + pump.phaseName() + " after " + std::to_string(rounds) + " rounds";
      }
      if (fault.empty() && again.loadGame(controller.saveGame()) != IS_OK_MESSAGE) {
        fault = "the decided game saves a text that does not load";
      }
    } catch (const std::exception& exception) {
      fault = std::string("threw ") + exception.what();
    }
    if (!fault.empty()) {
      ADD_FAILURE() << change << ": " << fault;
      return false;
    }
    return true;
  }

  static constexpr int GAME_PLAY_ROUNDS = 60;
  // Far beyond what a whole game takes from its first round.
  static constexpr int PLAY_ON_ROUNDS = 20000;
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

// Where the field behind a label starts in a text: the label's end.
std::size_t afterLabel(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  return at == std::string::npos ? at : at + label.size();
}

// The text with the number field at the offset set to the value.
std::string withNumberAt(const std::string& text, std::size_t at, long value) {
  std::string changed = text;
  changed.replace(at, text.find('|', at) - at, std::to_string(value));
  return changed;
}

// Where the board's phase stands: behind its version, current player and
// player states.
std::size_t boardPhaseAt(const std::string& text, const GameState& state) {
  return afterLabel(text, "14|BasicGameState|") + RulesTestSupport::recordText(ZTypes::ZUByte(3)).size() +
         RulesTestSupport::recordText(state.currentPlayer()).size() +
         RulesTestSupport::recordText(state.playerStates()).size();
}

// An event of the type on the system queue or waiting there for the players.
bool isComing(const ApplicationState& state, GameEventType::GameEventTypeEnum type) {
  for (const TrackedGameEvent& tracked : state.getSystemEventQueue()) {
    if (tracked.event().type() == GameEventType(type)) {
      return true;
    }
  }
  for (const TriggeredEvents::value_type& entry : state.getTriggeredEvents()) {
    if (entry.second.type() == GameEventType(type)) {
      return true;
    }
  }
  return false;
}

// Texts whose fields each lie in their range and disagree with one another,
// made from real ones: each is refused and the game loaded before stays.
TEST_F(DamagedSavedGameTest, FieldsThatDisagreeAreRefusedWithTheGameUnchanged) {
  struct Case {
    const char* name;
    std::size_t players;
    // The real text to change, by what its game holds.
    std::function<bool(const ApplicationState&)> fits;
    std::function<std::string(const std::string&, const ApplicationState&)> change;
  };
  const auto inPhase = [](const ApplicationState& state, GamePhase::GamePhaseEnum phase) {
    return state.getCurrentPhase() == GamePhase(phase);
  };
  const auto turnComing = [&](const ApplicationState& state) {
    return inPhase(state, GamePhase::gamePlay) &&
           (isComing(state, GameEventType::enterTurn) || isComing(state, GameEventType::updateTurn));
  };
  const auto phaseSetTo = [](long phase) {
    return [phase](const std::string& text, const ApplicationState&) {
      return withNumberAt(text, afterLabel(text, "12|CurrentPhase|"), phase);
    };
  };
  const auto betweenTurns = [&](const ApplicationState& state) {
    return inPhase(state, GamePhase::gamePlay) && !state.getGameState().isTurnInProgress() &&
           state.getGameState().numTurns() > 2;
  };
  const auto fieldSetTo = [](const char* label, long value) {
    return [label, value](const std::string& text, const ApplicationState&) {
      return withNumberAt(text, afterLabel(text, label), value);
    };
  };
  // Behind the configuration's first byte and its map type.
  const auto firstPlayerSetTo = [](long first) {
    return [first](const std::string& text, const ApplicationState&) {
      const std::size_t at = afterLabel(text, "17|GameConfiguration|");
      return withNumberAt(text, text.find('|', text.find('|', at) + 1) + 1, first);
    };
  };
  const auto startingIn = [&](GamePhase::GamePhaseEnum phase) {
    return [&, phase](const ApplicationState& state) {
      return inPhase(state, phase) && isComing(state, GameEventType::startPhase);
    };
  };
  const Case cases[] = {
      {"the phase before game play", 2, turnComing, phaseSetTo(GamePhase::cityConfiguration)},
      {"the phase after game play", 2, turnComing, phaseSetTo(GamePhase::gameDecision)},
      {"another player in turn", 2, turnComing,
       [](const std::string& text, const ApplicationState& state) {
         const std::size_t at = afterLabel(text, "14|BasicGameState|") + 2;
         return withNumberAt(text, at, 1 - state.getGameState().currentPlayer()());
       }},
      {"a play without a turn", 2, betweenTurns, fieldSetTo("17|CurrentPlayNumber|", 0)},
      {"a second play without a turn", 2, betweenTurns, fieldSetTo("17|CurrentPlayNumber|", 1)},
      {"the board a phase behind", 2, turnComing,
       [](const std::string& text, const ApplicationState& state) {
         return withNumberAt(text, boardPhaseAt(text, state.getGameState()), 1);
       }},
      {"another first player at the start of game play", 4, startingIn(GamePhase::gamePlay),
       firstPlayerSetTo(3)},
      {"another first player at the start of city configuration", 4, startingIn(GamePhase::cityConfiguration),
       firstPlayerSetTo(0)},
      {"a piece in play with no exchange", 2, betweenTurns, fieldSetTo("12|PiecceInPlay|", 0)},
      {"a tile in play outside a turn", 2, betweenTurns, fieldSetTo("10|TileInPlay|", 3)},
      {"a hex in play outside a turn", 2, betweenTurns, fieldSetTo("9|HexInPlay|", 5)},
  };
  // Each case's text, saved at the first moment of a game that fits it.
  std::vector<std::string> texts(sizeof cases / sizeof cases[0]);
  const Game games[] = {{{AI0, AI1}, false}, {{AI0, AI1, AI0, AI1}, true}};
  for (const Game& game : games) {
    GameController controller;
    AITestSupport::GamePump pump(controller);
    pump.chooseOptions(game.seats, game.advanced);
    pump.runUntil([&] {
      for (std::size_t c = 0; c < texts.size(); ++c) {
        if (texts[c].empty() && cases[c].players == game.seats.size() &&
            cases[c].fits(controller.getApplicationState())) {
          texts[c] = controller.saveGame();
        }
      }
      return pump.in(GamePhase::gameDecision);
    });
  }

  CerrCapture cerr;
  for (std::size_t c = 0; c < texts.size(); ++c) {
    SCOPED_TRACE(cases[c].name);
    ASSERT_FALSE(texts[c].empty()) << "no game came there";
    GameController controller;
    ASSERT_EQ(IS_OK_MESSAGE, controller.loadGame(texts[c]));
    const std::string changed = cases[c].change(texts[c], controller.getApplicationState());
    ASSERT_NE(texts[c], changed);
    const ApplicationState* const state = &controller.getApplicationState();
    EXPECT_EQ(REFEREE_MESSAGE(badParameter), controller.loadGame(changed));
    EXPECT_EQ(state, &controller.getApplicationState());
    EXPECT_EQ(texts[c], controller.saveGame());
  }
}

// Where the twelve sections and the game state's fields begin: texts can be
// cut and joined there.
const char* const SECTION_LABELS[] = {"17|GameConfiguration|",
                                      "9|GameState|",
                                      "7|Updates|",
                                      "12|CurrentPhase|",
                                      "19|PhaseConfigurations|",
                                      "11|GamePlayers|",
                                      "11|MaxPlayerID|",
                                      "17|PlayerEventQueues|",
                                      "16|SystemEventQueue|",
                                      "21|EventAcknowledgements|",
                                      "15|TriggeredEvents|",
                                      "11|NextEventID|"};
const char* const FIELD_LABELS[] = {
    "17|PlayerStateSymbol|", "12|PiecceInPlay|", "10|TileInPlay|", "9|HexInPlay|",
    "13|CanReturnTile|",     "10|LiftedTile|",   "5|Turns|",       "17|CurrentTurnNumber|",
    "17|CurrentPlayNumber|"};
constexpr std::size_t SECTIONS = sizeof SECTION_LABELS / sizeof SECTION_LABELS[0];

// The section's text, its label included.
std::string sectionOf(const std::string& text, std::size_t section) {
  const std::size_t from = text.find(SECTION_LABELS[section]);
  const std::size_t to = section + 1 < SECTIONS ? text.find(SECTION_LABELS[section + 1], from) : text.size();
  return text.substr(from, to - from);
}

// A list of the game reordered or an entry of it doubled, written out again
// by the engine's own writer.
const char* const LIST_CHANGE_NAMES[] = {"the system queue reversed", "the system queue's front doubled",
                                         "the first seat's queue reversed", "the first seat's front doubled"};
constexpr std::size_t LIST_CHANGES = sizeof LIST_CHANGE_NAMES / sizeof LIST_CHANGE_NAMES[0];

std::string withListChanged(const std::string& text, int change) {
  GameController controller;
  if (controller.loadGame(text) != IS_OK_MESSAGE) {
    return text;
  }
  ApplicationState& state = controller.getApplicationState();
  EventQueue* queue = &state.getSystemEventQueue();
  if (change >= 2) {
    if (state.getPlayerEventQueues().size() == 0) {
      return text;
    }
    queue = &state.getPlayerEventQueues()[PlayerID(ZTypes::ZUByte(0))];
  }
  if (queue->empty()) {
    return text;
  }
  if (change % 2 == 0) {
    std::reverse(queue->begin(), queue->end());
  } else {
    queue->push_front(queue->front());
  }
  return controller.saveGame();
}

#ifdef TAVREL_SANITIZED_TESTS
constexpr int MIXES_PER_TEXT = 2;
#else
constexpr int MIXES_PER_TEXT = 12;
#endif

// TAVREL_MIXED_TEXTS sets the number of each kind of mix per text.
int mixesPerText() {
  const char* const mixes = std::getenv("TAVREL_MIXED_TEXTS");
  return mixes != nullptr ? std::atoi(mixes) : MIXES_PER_TEXT;
}

// Texts put together from real ones of computer games, each part in range
// and the whole perhaps not: a section of another game of as many players,
// the head of one text joined to another's tail at a field label, a number
// set to its neighbour or to 0 to 3, a queue reordered or its front doubled. Each is refused with the game
// unchanged, or it is played on to the decision.
TEST_F(DamagedSavedGameTest, MixedTextsAreRefusedOrPlayedOnToTheDecision) {
  const std::vector<Game> games = {{{AI0, AI3}, false},          {{AI2, AI1}, true},
                                   {{AI1, AI0, AI3}, true},      {{AI3, AI2, AI0}, false},
                                   {{AI0, AI1, AI2, AI3}, true}, {{AI3, AI0, AI1, AI2}, false}};
  const std::vector<Saved> texts = collectAll(games);
  ASSERT_FALSE(::testing::Test::HasFailure());

  const unsigned seed = 20261228;
  std::mt19937 random(seed);
  const auto draw = [&random](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  CerrCapture cerr;
  int mixes = 0;
  for (const Saved& saved : texts) {
    std::vector<const Saved*> partners;
    for (const Saved& other : texts) {
      if (&other != &saved && other.game->seats.size() == saved.game->seats.size()) {
        partners.push_back(&other);
      }
    }
    const std::vector<std::pair<std::size_t, std::size_t>> fields = numberFields(saved.text);
    for (int n = 0; n < mixesPerText(); ++n) {
      const std::string where = "seed " + std::to_string(seed) + ", mix " + std::to_string(mixes++) + ": ";
      const Saved& other = *partners[draw(partners.size())];

      const std::size_t section = draw(SECTIONS);
      std::string text = saved.text;
      const std::size_t at = text.find(SECTION_LABELS[section]);
      text.replace(at, sectionOf(text, section).size(), sectionOf(other.text, section));
      ASSERT_TRUE(loadsOrIsRefused(saved, text,
                                   where + saved.name + " with section " + SECTION_LABELS[section] + " of " +
                                       other.name));

      const std::size_t label = draw(SECTIONS + sizeof FIELD_LABELS / sizeof FIELD_LABELS[0]);
      const char* const cut = label < SECTIONS ? SECTION_LABELS[label] : FIELD_LABELS[label - SECTIONS];
      text = saved.text.substr(0, saved.text.find(cut)) + other.text.substr(other.text.find(cut));
      ASSERT_TRUE(loadsOrIsRefused(
          saved, text, where + "head of " + saved.name + " to " + cut + ", tail of " + other.name));

      // A number of a field, not a label's length.
      std::pair<std::size_t, std::size_t> field = fields[draw(fields.size())];
      while (!std::isdigit(static_cast<unsigned char>(saved.text[field.first + field.second + 1])) &&
             saved.text[field.first + field.second + 1] != '-') {
        field = fields[draw(fields.size())];
      }
      const long value = std::stol(saved.text.substr(field.first, field.second));
      const long choices[] = {value - 1, value + 1, 0, 1, 2, 3};
      long changed = choices[draw(6)];
      if (changed == value) {
        changed = value + 1;
      }
      text = saved.text;
      text.replace(field.first, field.second, std::to_string(changed));
      ASSERT_TRUE(loadsOrIsRefused(saved, text,
                                   where + saved.name + " with the number at " + std::to_string(field.first) +
                                       " set from " + std::to_string(value) + " to " +
                                       std::to_string(changed)));

      const int list = static_cast<int>(draw(LIST_CHANGES));
      text = withListChanged(saved.text, list);
      if (text != saved.text) {
        ASSERT_TRUE(loadsOrIsRefused(saved, text, where + saved.name + " with " + LIST_CHANGE_NAMES[list]));
      }
    }
  }
  EXPECT_GT(mRefused, 0);
  EXPECT_GT(mAccepted, 0);
}

} // namespace
} // namespace Tavrel
