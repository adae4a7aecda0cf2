// The computer player: which player types make one, and as the controller
// drives it, its answer in each phase, the think slices of a game-play turn on
// a fake clock, the diagnostics, the hand-over of the turn, and how a player
// brought back mid-turn resumes.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AIPersonality.h"
#include "ai/AIPlayer.h"
#include "ai/AISettings.h"
#include "ai/AITestSupport.h"
#include "foundation/ZRandom.h"
#include "model/GameConfiguration.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelSymbols.h"
#include "rules/GameFlowDriver.h"
#include "rules/LingoPlayer.h"
#include "rules/RecordingListener.h"

namespace TavrelAI {
namespace {

using namespace AITestSupport;
using Tavrel::Player;
using Tavrel::TileType;
typedef TileType::TileTypeEnum T;

// Builds a turn event under an id chosen by the caller. The id matters because the listener's
// acknowledgements are looked up by it, so events that a test wants to tell apart need different
// ids.
Tavrel::TrackedGameEvent turnEvent(Tavrel::GameEventType type, Tavrel::PlayerID player, short id) {
  return Tavrel::TrackedGameEvent(RulesTestSupport::turnEvent(type, player), ZTypes::ID<short>(id));
}

// A two-player game on the built-in board; the clock moves a millisecond at
// every read, the think time is five seconds.
class AIPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The fixed seed makes the random choices of a game the same on every run, so the slice and
    // tile checks below are repeatable.
    ZUtilities::seedRandomGenerator(4357);
    mClock.install();
    // The settings are bound to the fixture's own members by address. A test can therefore assign
    // mThinkSeconds or mDiagnostics later, even in the middle of a turn, and the player sees the
    // new value.
    AISettings::bind(&mThinkSeconds, &mDiagnostics);
    mConfiguration.setupOriginalMap(2);
    mState.resetAll();
  }
  void TearDown() override {
    // The members the settings point at die with the fixture, so the binding is removed first; the
    // fake clock goes for the same reason of leaving nothing behind for other tests.
    AISettings::bind(nullptr, nullptr);
    mClock.uninstall();
  }

  // Game play with every piece in place, player 0 to move.
  void toGamePlay(std::initializer_list<T> hand = {T::buddha2, T::helmet3, T::rice4, T::ronin, T::ship1A}) {
    // The hand is drawn only after the pieces are in place, and only for player 0. Leaving the
    // argument out gives the five default tiles, while an explicit empty list leaves the hand
    // empty.
    Tavrel::TavrelTestUtility::setupDefaultGame(mState);
    for (const T tile : hand) {
      Tavrel::TavrelTestUtility::drawSpecificTile(mState.playerState(P0), tile);
    }
  }
  // The player works on the fixture's state and listener, so a test brings mState to the wanted
  // phase before it sends the first event.
  std::unique_ptr<AIPlayer> player(ZTypes::Symbol type = Tavrel::AI2, Tavrel::PlayerID seat = P0) {
    return std::unique_ptr<AIPlayer>(new AIPlayer(seat, mState, mListener, type));
  }
  // The seat named in the event is passed separately from the player that receives it. Each call
  // uses up one id, so no two events sent this way in a test share one.
  void send(AIPlayer& player, Tavrel::GameEventType type, Tavrel::PlayerID whose) {
    player.updatePlayer(turnEvent(type, whose, mNextID++), 0, 0);
  }
  // updateTurns until the turn is complete; the number it took.
  int thinkToTheEnd(AIPlayer& player) {
    int slices = 0;
    // The bound keeps a player that never completes from hanging the run. A turn that is already
    // complete gets no event and gives 0.
    while (player.status() != Player::turnComplete && slices < 100000) {
      send(player, Tavrel::GameEventType::updateTurn, player.playerID());
      ++slices;
    }
    return slices;
  }
  // Swaps the buffer of std::cout for a string while the work runs and puts the old one back
  // before returning, so each call yields just the text written during that work.
  std::string capture(const std::function<void()>& work) {
    std::ostringstream captured;
    std::streambuf* const old = std::cout.rdbuf(captured.rdbuf());
    work();
    std::cout.rdbuf(old);
    return captured.str();
  }

  ZTypes::ZULong mThinkSeconds = 5;
  bool mDiagnostics = false;
  FakeClock mClock;
  Tavrel::GameConfiguration mConfiguration;
  // Built on mConfiguration, which is why it is declared after it: members are initialized in the
  // order of declaration. SetUp then fills the configuration before it resets the state.
  Tavrel::GameState mState{mConfiguration};
  RulesTestSupport::RecordingListener mListener;
  short mNextID = 1;
};

struct HandCase {
  const char* name;
  ZTypes::Symbol type;
  std::size_t tiles;
};

// The expected count is the hand capacity of the type: five tiles for AI0 and AI2, twenty for AI3.
const HandCase HANDS[] = {{"AI0", Tavrel::AI0, 5}, {"AI2", Tavrel::AI2, 5}, {"AI3", Tavrel::AI3, 20}};

class HandSelection : public AIPlayerTest, public ::testing::WithParamInterface<HandCase> {};

// SetUp leaves the state just reset, with no pieces placed and no game play begun. In that phase a
// single enterTurn completes the turn, with no updateTurn in between.
TEST_P(HandSelection, TheHandTravelsInTheDrawnTilesOfATurnWithoutPlays) {
  const std::unique_ptr<AIPlayer> seat = player(GetParam().type);
  send(*seat, Tavrel::GameEventType::enterTurn, P0);
  EXPECT_EQ(Player::turnComplete, seat->status());
  const Tavrel::TurnPtr turn = seat->getLastTurn();
  EXPECT_EQ(P0, turn->playerID());
  EXPECT_EQ(0u, turn->numPlays());
  EXPECT_FALSE(turn->isSkipped());
  // tilesOf keeps each tile type once, so a matching size also means that no tile occurs twice in
  // the hand.
  EXPECT_EQ(GetParam().tiles, tilesOf(turn->drawnTiles()).size());
  EXPECT_EQ(tilesOf(seat->personality().openingStrategy()->handStrategy().hand()),
            tilesOf(turn->drawnTiles()));
}

INSTANTIATE_TEST_SUITE_P(Types, HandSelection, ::testing::ValuesIn(HANDS),
                         [](const ::testing::TestParamInfo<HandCase>& info) { return info.param.name; });

TEST_F(AIPlayerTest, CityConfigurationAnswersWithOnePiecePlacement) {
  mState.startCityConfigurationPhase();
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI0, P1);
  send(*seat, Tavrel::GameEventType::enterTurn, P1);
  ASSERT_EQ(Player::turnComplete, seat->status());
  const Tavrel::TurnPtr turn = seat->getLastTurn();
  ASSERT_EQ(1u, turn->numPlays());
  ASSERT_EQ(1u, turn->play(0).numEvents());
  const Tavrel::GameEvent& event = turn->play(0).event(0);
  EXPECT_EQ(Tavrel::GameEventType(Tavrel::GameEventType::piecePlacement), event.type());
  EXPECT_TRUE(event.isTranslated());
  // The first call fetches the ID and the second its number; -1 here means that the placement
  // names no hex, only a city.
  EXPECT_EQ(-1, event.hexID()());
  // While two-piece cities wait, only they take pieces: 2 and 12.
  EXPECT_TRUE(event.cityID()() == 2 || event.cityID()() == 12) << int(event.cityID()());
  EXPECT_TRUE(event.piece().isLegal());
}

TEST_F(AIPlayerTest, AGamePlayTurnIsThoughtOverSlicesAndThenHandedOver) {
  toGamePlay();
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI2);
  send(*seat, Tavrel::GameEventType::enterTurn, P0);
  EXPECT_EQ(Player::thinking, seat->status());
  EXPECT_TRUE(seat->isTurnActive());
  const int slices = thinkToTheEnd(*seat);
  EXPECT_GT(slices, 1);
  // The counts agree although enterTurn already thinks a slice, because the last updateTurn only
  // ends the turn: n updates go with 1 + (n - 1) slices.
  EXPECT_EQ(static_cast<ZTypes::ZULong>(slices), seat->sliceCount());
  EXPECT_FALSE(seat->isTurnActive());
  EXPECT_FALSE(seat->personality().isSearchOpen());

  const Tavrel::TurnPtr turn = seat->getLastTurn();
  EXPECT_EQ(P0, turn->playerID());
  EXPECT_FALSE(turn->isSkipped());
  EXPECT_GT(turn->numPlays(), 0u);
  // The refill comes from the deck.
  for (const TileType drawn : turn->drawnTiles()) {
    // Fetching the turn does not apply it to mState, so the tiles it wants to draw must still be
    // found in the deck there.
    EXPECT_TRUE(mState.getPlayerState(P0).isTileInDeck(drawn)) << int(drawn());
  }
  // A turn can be fetched once. The second request throws, even though no exitTurn has arrived
  // yet.
  EXPECT_EQ("Request to get turn from AI player and Turn is not ready",
            thrownMessage<ZTypes::ZException>([&] { seat->getLastTurn(); }));
  send(*seat, Tavrel::GameEventType::exitTurn, P0);
  EXPECT_EQ(Player::idle, seat->status());
}

TEST_F(AIPlayerTest, EveryEventIsAcknowledgedOnceAndOnlyItsOwnTurnMovesIt) {
  toGamePlay();
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI1, P1);
  Tavrel::GameEvent phase;
  phase.initEnterPhase(Tavrel::gamePlay);
  // Sent directly instead of through send, so that the four events carry the known ids 40 to 43
  // which the loop at the end looks up.
  seat->updatePlayer(Tavrel::TrackedGameEvent(phase, ZTypes::ID<short>(40)), 0, 0);
  seat->updatePlayer(turnEvent(Tavrel::GameEventType::enterTurn, P0, 41), 0, 0);
  seat->updatePlayer(turnEvent(Tavrel::GameEventType::updateTurn, P0, 42), 0, 0);
  seat->updatePlayer(turnEvent(Tavrel::GameEventType::exitTurn, P0, 43), 0, 0);
  EXPECT_EQ(Player::idle, seat->status());
  EXPECT_EQ(0u, seat->sliceCount());
  EXPECT_FALSE(seat->isTurnActive());
  // Another player's turn still clears this player's updates.
  EXPECT_EQ(1, mListener.updateAcknowledgements(P1));
  EXPECT_EQ(0, mListener.updateAcknowledgements(P0));
  ASSERT_EQ(4u, mListener.acknowledgements().size());
  for (short id = 40; id <= 43; ++id) {
    EXPECT_EQ(1, mListener.acknowledgementsOf(id));
    // The index follows the id, 40 at 0 up to 43 at 3, so this checks the order of the
    // acknowledgements as well as their sender.
    EXPECT_EQ(P1, mListener.acknowledgements()[static_cast<std::size_t>(id - 40)].second);
  }
}

TEST_F(AIPlayerTest, AnUnfetchedTurnIsDroppedAtItsExit) {
  toGamePlay();
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI0);
  send(*seat, Tavrel::GameEventType::enterTurn, P0);
  thinkToTheEnd(*seat);
  // The exit comes while the finished turn still waits. It has to discard that turn, or a later
  // request would be answered with moves meant for an earlier position.
  send(*seat, Tavrel::GameEventType::exitTurn, P0);
  EXPECT_EQ(Player::idle, seat->status());
  EXPECT_EQ("Request to get turn from AI player and Turn is not ready",
            thrownMessage<ZTypes::ZException>([&] { seat->getLastTurn(); }));
}

struct DiagnosticCase {
  const char* name;
  ZTypes::Symbol type;
  ZTypes::ZULong thinkSeconds;
  const char* ending;
};

// With no think time AI2 stops on the clock, but only after enterTurn has evaluated a candidate.
// The AI0 case also has no time left and still reports the scenarios, so running out of them takes
// precedence over running out of time.
const DiagnosticCase DIAGNOSTICS[] = {
    {"thinkTimeZero", Tavrel::AI2, 0, "ran out of time for turn"},
    {"oneCandidateIsEnough", Tavrel::AI1, 5, "ran out of scenarios"},
    {"oneCandidateIsEnoughEvenWithoutTime", Tavrel::AI0, 0, "ran out of scenarios"},
};

class Diagnostics : public AIPlayerTest, public ::testing::WithParamInterface<DiagnosticCase> {};

TEST_P(Diagnostics, TellTheStartEachSliceAndTheEnd) {
  const DiagnosticCase& c = GetParam();
  mThinkSeconds = c.thinkSeconds;
  mDiagnostics = true;
  toGamePlay();
  const std::unique_ptr<AIPlayer> seat = player(c.type);
  // now() looks at the clock without moving it, unlike read(), so this is exactly the value the
  // player's first read will return.
  const ZTypes::ZULong start = FakeClock::now();
  const std::string entered = capture([&] { send(*seat, Tavrel::GameEventType::enterTurn, P0); });
  // The line names the start and the deadline in milliseconds: a start of 1000 with five seconds
  // gives "starting turn: 1000, 6000".
  const std::string expectedStart =
      "starting turn: " + std::to_string(start) + ", " + std::to_string(start + 1000 * c.thinkSeconds) + "\n";
  EXPECT_EQ(expectedStart, entered.substr(0, expectedStart.size()));
  // Only the fixed 15 characters of the slice line are compared; what follows them depends on the
  // search.
  EXPECT_EQ("calculating:   ", entered.substr(expectedStart.size(), 15));
  EXPECT_EQ(Player::thinking, seat->status());

  // The first slice evaluated a candidate, so the first updateTurn ends it.
  const std::string updated = capture([&] { send(*seat, Tavrel::GameEventType::updateTurn, P0); });
  // The whole text is compared, so the closing update must not write another "calculating" line.
  EXPECT_EQ(std::string(c.ending) + "\n", updated);
  EXPECT_EQ(Player::turnComplete, seat->status());
  EXPECT_FALSE(seat->getLastTurn()->isSkipped());
}

INSTANTIATE_TEST_SUITE_P(Lines, Diagnostics, ::testing::ValuesIn(DIAGNOSTICS),
                         [](const ::testing::TestParamInfo<DiagnosticCase>& info) {
                           return info.param.name;
                         });

TEST_F(AIPlayerTest, WithoutDiagnosticsNothingIsWritten) {
  toGamePlay();
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI2);
  EXPECT_EQ("", capture([&] {
              send(*seat, Tavrel::GameEventType::enterTurn, P0);
              thinkToTheEnd(*seat);
            }));
}

TEST_F(AIPlayerTest, AnEmptyHandGivesASkippedTurnWithTheRefillAtOnce) {
  // The empty list is a real argument and replaces the default hand, so player 0 is to move
  // without a tile to play.
  toGamePlay({});
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI2);
  send(*seat, Tavrel::GameEventType::enterTurn, P0);
  // With nothing to search the turn is complete on enterTurn itself, and the refill brings the
  // hand up to the five tiles of an AI2.
  EXPECT_EQ(Player::turnComplete, seat->status());
  EXPECT_FALSE(seat->isTurnActive());
  const Tavrel::TurnPtr turn = seat->getLastTurn();
  EXPECT_TRUE(turn->isSkipped());
  EXPECT_EQ(0u, turn->numPlays());
  EXPECT_EQ(5u, tilesOf(turn->drawnTiles()).size());
}

TEST_F(AIPlayerTest, AGamePlayTurnOfAPlayerNotToMoveIsRefused) {
  toGamePlay();
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI2, P1);
  // Seat 1 is told to enter while the state has player 0 to move. The exception reaches the
  // caller, and the checks below require that the player is left as it was before the event.
  EXPECT_EQ("mismatching player IDs",
            thrownMessage<ZTypes::ZException>([&] { send(*seat, Tavrel::GameEventType::enterTurn, P1); }));
  // No search was left behind that nobody would finish.
  EXPECT_EQ(Player::idle, seat->status());
  EXPECT_FALSE(seat->isTurnActive());
  EXPECT_FALSE(seat->personality().isSearchOpen());
}

TEST_F(AIPlayerTest, TheTurnOutlastsTheClockPassingItsSignedLimit) {
  mThinkSeconds = 1;
  // Replaces the clock of SetUp by one that passes the largest signed 32-bit value after 300 ms.
  // The deadline lies 1000 ms ahead, about 700 beyond that limit, where a signed comparison would
  // take it for a time long past.
  mClock.install(0x7FFFFFFFu - 300);
  toGamePlay({T::buddha2, T::buddha3, T::helmet3, T::ship1A, T::ship2});
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI2);
  const ZTypes::ZULong start = FakeClock::now();
  send(*seat, Tavrel::GameEventType::enterTurn, P0);
  // Switched on only after enterTurn, so the start line is not written. Each round overwrites the
  // ending, which leaves the text of the last update.
  mDiagnostics = true;
  std::string ending;
  while (seat->status() != Player::turnComplete) {
    ending = capture([&] { send(*seat, Tavrel::GameEventType::updateTurn, P0); });
  }
  EXPECT_EQ("ran out of time for turn\n", ending);
  EXPECT_GE(FakeClock::now() - start, 1000u);
  // At one millisecond a read, this allows the player fewer than a hundred clock reads beyond its
  // deadline before it stops.
  EXPECT_LT(FakeClock::now() - start, 1100u);
}

// ---------------------------------------------------------------------------
// Brought back mid-turn

TEST_F(AIPlayerTest, AThinkingPlayerWithoutASearchStartsAfreshAtItsUpdate) {
  toGamePlay();
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI2);
  // Sets only the status, as for a player brought back while thinking: the status says a search is
  // under way, but none exists.
  seat->setStatus(Player::thinking);
  send(*seat, Tavrel::GameEventType::updateTurn, P0);
  EXPECT_TRUE(seat->isTurnActive());
  EXPECT_EQ(Player::thinking, seat->status());
  thinkToTheEnd(*seat);
  EXPECT_FALSE(seat->getLastTurn()->isSkipped());
}

TEST_F(AIPlayerTest, AnUpdateBeforeTheEnterStartsTheTurnAndTheEnterDoesNotRestartIt) {
  toGamePlay();
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI2);
  send(*seat, Tavrel::GameEventType::updateTurn, P0);
  ASSERT_TRUE(seat->isTurnActive());
  send(*seat, Tavrel::GameEventType::updateTurn, P0);
  const unsigned short left = seat->personality().scenariosLeft();
  // Some scenarios must be spent by now, otherwise the equality after enterTurn could not tell a
  // continued search from a restarted one.
  ASSERT_LT(left, AIPersonality::MAX_SCENARIOS);
  send(*seat, Tavrel::GameEventType::enterTurn, P0);
  EXPECT_EQ(left, seat->personality().scenariosLeft());
  EXPECT_TRUE(seat->isTurnActive());
  thinkToTheEnd(*seat);
  // A finished turn that waits is not replaced by another enter either.
  send(*seat, Tavrel::GameEventType::enterTurn, P0);
  EXPECT_EQ(Player::turnComplete, seat->status());
  EXPECT_FALSE(seat->isTurnActive());
  // Fetching without an exception shows that the finished turn survived the second enterTurn.
  seat->getLastTurn();
}

TEST_F(AIPlayerTest, AnUpdateForASeatNotToMoveStartsNothing) {
  toGamePlay();
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI2, P1);
  seat->setStatus(Player::thinking);
  // Unlike enterTurn for a seat not to move, which throws, this update passes quietly; an
  // exception here would fail the test.
  send(*seat, Tavrel::GameEventType::updateTurn, P1);
  EXPECT_FALSE(seat->isTurnActive());
}

struct CompleteCase {
  const char* name;
  bool gamePlay;
};

const CompleteCase COMPLETES[] = {{"handSelection", false}, {"gamePlay", true}};

class BroughtBackComplete : public AIPlayerTest, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(BroughtBackComplete, PlaysTheTurnAfreshWhenAskedForIt) {
  // Without this step the state stays as SetUp reset it, which is the hand selection case.
  if (GetParam().gamePlay) {
    toGamePlay();
  }
  const std::unique_ptr<AIPlayer> seat = player(Tavrel::AI2);
  seat->setStatus(Player::turnComplete);
  // The status promises a turn that was never computed, so getLastTurn has to work it out within
  // this one call, with no updateTurn to drive it.
  const Tavrel::TurnPtr turn = seat->getLastTurn();
  ASSERT_TRUE(turn);
  EXPECT_EQ(P0, turn->playerID());
  if (GetParam().gamePlay) {
    EXPECT_GT(turn->numPlays(), 0u);
  } else {
    EXPECT_EQ(5u, tilesOf(turn->drawnTiles()).size());
  }
  EXPECT_FALSE(seat->isTurnActive());
  // Handed over: until its exit the player has nothing more to give.
  EXPECT_EQ("Request to get turn from AI player and Turn is not ready",
            thrownMessage<ZTypes::ZException>([&] { seat->getLastTurn(); }));
  send(*seat, Tavrel::GameEventType::exitTurn, P0);
  EXPECT_EQ(Player::idle, seat->status());
}

INSTANTIATE_TEST_SUITE_P(Phases, BroughtBackComplete, ::testing::ValuesIn(COMPLETES),
                         [](const ::testing::TestParamInfo<CompleteCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Assignment

TEST_F(AIPlayerTest, AssignmentTakesSeatStatusAndTypeAndStartsIdleWithAFreshMind) {
  toGamePlay();
  const std::unique_ptr<AIPlayer> target = player(Tavrel::AI0, P0);
  send(*target, Tavrel::GameEventType::enterTurn, P0);
  // The target must be in the middle of a search, so that the assignment has something to drop.
  ASSERT_TRUE(target->isTurnActive());
  const std::unique_ptr<AIPlayer> source = player(Tavrel::AI3, P1);
  source->setStatus(Player::thinking);
  *target = static_cast<const Player&>(*source);
  EXPECT_EQ(P1, target->playerID());
  EXPECT_EQ(ZTypes::Symbol(Tavrel::AI3), target->type());
  // The source was thinking, but its search is not taken over, so the target must not claim to
  // think.
  EXPECT_EQ(Player::idle, target->status());
  EXPECT_FALSE(target->isTurnActive());
  EXPECT_EQ(20, target->getHandCapacity().getZLong());
  EXPECT_NE(&source->personality(), &target->personality());
}

TEST_F(AIPlayerTest, AssignmentRefusesAnotherKindOfPlayer) {
  const std::unique_ptr<AIPlayer> target = player(Tavrel::AI0, P0);
  const std::unique_ptr<Player> host =
      Tavrel::LingoPlayer::newLingoPlayer(P1, mState, mListener, Tavrel::local);
  EXPECT_EQ("incompatible type of player",
            thrownMessage<ZTypes::ZBadParameterException>([&] { *target = *host; }));
  // The refused source sits at seat 1, so an unchanged seat 0 shows that the seat was not copied
  // before the refusal.
  EXPECT_EQ(P0, target->playerID());
}

// Which player types make a computer player, with which hand capacity; the
// others are refused by the type test, the capacity and the factory alike.
struct TypeCase {
  const char* name;
  ZTypes::Symbol type;
  int handCapacity; // 0: not a computer player type
};

// The refused rows cover the near misses: remote types with AI in their names, and the symbol
// number directly below AI0.
const TypeCase TYPES[] = {
    {"AI0", Tavrel::AI0, 5},
    {"AI1", Tavrel::AI1, 5},
    {"AI2", Tavrel::AI2, 5},
    {"AI3", Tavrel::AI3, 20},
    {"local", Tavrel::local, 0},
    {"remote_AI0", Tavrel::remote_AI0, 0},
    {"remote_AI3", Tavrel::remote_AI3, 0},
    {"host", Tavrel::host, 0},
    {"wordBeforeAI0", ZTypes::Symbol(Tavrel::SymbolNumbers::AI0 - 1), 0},
    {"error", ZTypes::nullSymbol, 0},
    {"hostSymbol", ZTypes::Symbol(-1), 0},
};

// Needs neither a board nor the fake clock, since the players are created and questioned but never
// sent an event.
class AIPlayerTypes : public ::testing::TestWithParam<TypeCase> {
protected:
  Tavrel::GameConfiguration mConfiguration;
  Tavrel::GameState mState{mConfiguration};
  RulesTestSupport::RecordingListener mListener;
};

TEST_P(AIPlayerTypes, TypeTestCapacityAndFactory) {
  const TypeCase& c = GetParam();
  const bool computer = c.handCapacity != 0;
  EXPECT_EQ(AIPlayer::isAIPlayerType(c.type), computer);
  if (computer) {
    EXPECT_EQ(AIPlayer::getHandCapacityForPlayerType(c.type).getZLong(), c.handCapacity);
    const std::unique_ptr<Tavrel::Player> made =
        AIPlayer::newAIPlayer(Tavrel::PlayerID(1), mState, mListener, c.type);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isAI());
    EXPECT_EQ(made->playerID(), Tavrel::PlayerID(1));
    EXPECT_EQ(made->type(), c.type);
    EXPECT_EQ(made->status(), Tavrel::Player::idle);
    EXPECT_EQ(made->getHandCapacity().getZLong(), c.handCapacity);
    EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { made->getLastTurn(); }),
              "Request to get turn from AI player and Turn is not ready");
  } else {
    // The capacity and the factory refuse the same types with different messages, so each is
    // checked on its own.
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>(
                  [&] { AIPlayer::getHandCapacityForPlayerType(c.type); }),
              "bad value");
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>(
                  [&] { AIPlayer::newAIPlayer(Tavrel::PlayerID(1), mState, mListener, c.type); }),
              "invalid type Symbol for creating an AIPlayer");
  }
}

INSTANTIATE_TEST_SUITE_P(PlayerTypes, AIPlayerTypes, ::testing::ValuesIn(TYPES),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

} // namespace
} // namespace TavrelAI
