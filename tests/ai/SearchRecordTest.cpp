// The searching computers' choices, held fixed: on seeded mid-game positions
// every candidate the search draws and the score it gets, in search order,
// and the turn it chooses; and the turn records of whole seeded games on a
// stopped clock. Each is a hash over what the search produced; a failure
// prints the figures found, so a deliberate change in how the computers play
// can take them over.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ai/AIGamePump.h"
#include "ai/AIPersonality.h"
#include "ai/AISettings.h"
#include "ai/AITestSupport.h"
#include "ai/CompressedTurnAnalyzer.h"
#include "ai/Hyde.h"
#include "ai/Jekyl.h"
#include "ai/Opinion.h"
#include "foundation/ZRandom.h"
#include "foundation/ZTickClock.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelSymbols.h"
#include "rules/GameController.h"

namespace TavrelAI {
namespace {

using namespace Tavrel;
using AITestSupport::GamePump;

// FNV-1a over a sequence of small integers and float bits.
class Hash {
public:
  void add(std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      mValue ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xff;
      mValue *= 0x100000001b3ull;
    }
  }
  void addBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    add(static_cast<std::int64_t>(bits));
  }
  void addTurn(const CompressedTurn& turn) {
    add(turn.stage());
    add(turn.pieceExchange());
    add(turn.pExPiece1()());
    add(turn.pExPiece2()());
    add(turn.pExCity1()());
    add(turn.pExCity2()());
    add(turn.slowTileType()());
    add(turn.slowTileLocation()());
    add(turn.tileExchangeDestination()());
    add(turn.roninLocation()());
    for (ZTypes::ZUByte slot = 1; slot <= CompressedTurn::MAX_SHIPS; ++slot) {
      add(turn.shipID(slot)());
    }
    add(turn.ship1TileLocation()());
    add(turn.ship2TileLocation()());
    add(turn.ship3TileLocation()());
  }
  std::uint64_t value() const { return mValue; }

private:
  std::uint64_t mValue = 0xcbf29ce484222325ull;
};

// A searching personality that hashes every candidate and its score as the
// search values them.
template <typename Personality> class RecordingSearch : public Personality {
public:
  RecordingSearch(const BasicGameState& state, std::unique_ptr<Opinion> opinion)
      : Personality(state, opinion) {}

  AIPersonality::Evaluation evaluate(CompressedTurnAnalyzer& candidate) override {
    const AIPersonality::Evaluation evaluation = Personality::evaluate(candidate);
    mCandidates.addTurn(candidate);
    mCandidates.addBits(evaluation.mScore);
    ++mCount;
    return evaluation;
  }

  Hash mCandidates;
  int mCount = 0;
};

struct SearchFigures {
  int candidates;
  std::uint64_t candidateHash;
  std::uint64_t chosenHash;
};

template <typename Personality> SearchFigures search(const BasicGameState& state) {
  RecordingSearch<Personality> mind(state, std::unique_ptr<Opinion>(new Opinion(state.configuration())));
  ZUtilities::seedRandomGenerator(1234);
  mind.startScenarioSearch(AIPersonality::MAX_SCENARIOS);
  while (mind.hasMoreScenarios()) {
    mind.exploreScenarios(ZUtilities::getTickCount() + 1000000);
  }
  Hash chosen;
  chosen.addTurn(mind.bestTurn());
  chosen.addBits(mind.bestScore());
  mind.endScenarioSearch();
  return SearchFigures{mind.mCount, mind.mCandidates.value(), chosen.value()};
}

// A think time of 0 and no diagnostics while the test runs, and the fake
// clock taken away afterwards.
class SearchRecordTest : public ::testing::Test {
protected:
  struct Settings {
    Settings() { AISettings::bind(&mThinkSeconds, &mDiagnostics); }
    ~Settings() { AISettings::bind(nullptr, nullptr); }
    ZTypes::ZULong mThinkSeconds = 0;
    bool mDiagnostics = false;
  };

  ~SearchRecordTest() override { mClock.uninstall(); }

  Settings mSettings;
  AITestSupport::FakeClock mClock;
};

// ---------------------------------------------------------------------------
// Mid-game positions

struct PositionCase {
  const char* name;
  ZTypes::Symbol kind;
  int players;
  bool advanced;
  int turns; // game-play turns played before the position is taken
  SearchFigures expected;
};

const PositionCase POSITIONS[] = {
    {"ai2TwoBasic", AI2, 2, false, 12, {199, 0x62cc41e80023816full, 0x18e01f300b34251aull}},
    {"ai2TwoAdvanced", AI2, 2, true, 14, {44, 0xe4ca27be6212859dull, 0x9c40528bed923a69ull}},
    {"ai2FourBasic", AI2, 4, false, 24, {1187, 0x6641c9f4a9f2b55ull, 0x294881c9ab34d2c3ull}},
    {"ai2FourAdvanced", AI2, 4, true, 28, {10000, 0x10e884d44b5617f0ull, 0x8b1228dee0fdd00dull}},
    {"ai3TwoBasic", AI3, 2, false, 12, {10000, 0x1dbcf132034ffddcull, 0xbe1291bc3e10e7cbull}},
    {"ai3TwoAdvanced", AI3, 2, true, 14, {6398, 0xde3eca877462f1a6ull, 0xdf548c3329b0726aull}},
    {"ai3FourBasic", AI3, 4, false, 24, {10000, 0x887c73c6fb958267ull, 0x43c734df15645f0dull}},
    {"ai3FourAdvanced", AI3, 4, true, 20, {562, 0xe7f4dabfbacc7369ull, 0x96b5a7767e7486ffull}},
    {"ai2FourLate", AI2, 4, true, 40, {41, 0x22b2aaa0617f4019ull, 0xe7dd108d27829214ull}},
    {"ai3TwoLate", AI3, 2, true, 20, {260, 0x83b6462507ca83a2ull, 0xf9a0807f8bba0426ull}},
};

class SearchPositionTest : public SearchRecordTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(SearchPositionTest, DrawsValuesAndChoosesAsBefore) {
  const PositionCase& c = GetParam();
  // The position comes from a game between seats of the kind, each thinking
  // a few dozen candidates a turn on a clock that moves at every read.
  ZUtilities::seedRandomGenerator(4357);
  mClock.install();
  GameController controller;
  GamePump pump(controller);
  pump.chooseOptions(std::vector<ZTypes::Symbol>(static_cast<std::size_t>(c.players), c.kind), c.advanced);
  pump.runUntil([&] { return pump.gamePlayTurns() >= c.turns; });
  ASSERT_TRUE(pump.in(GamePhase::gamePlay)) << pump.phaseName();
  const BasicGameState position(controller.getGameState());

  // The search itself on a stopped clock: only the budget or the end of the
  // tree stops it.
  mClock.install(1000, 0);
  const SearchFigures found = c.kind == AI2 ? search<Jekyl>(position) : search<Hyde>(position);
  EXPECT_EQ(c.expected.candidates, found.candidates);
  EXPECT_EQ(c.expected.candidateHash, found.candidateHash);
  EXPECT_EQ(c.expected.chosenHash, found.chosenHash);
  if (::testing::Test::HasFailure()) {
    std::printf("    {\"%s\", ..., {%d, 0x%llxull, 0x%llxull}},\n", c.name, found.candidates,
                static_cast<unsigned long long>(found.candidateHash),
                static_cast<unsigned long long>(found.chosenHash));
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, SearchPositionTest, ::testing::ValuesIn(POSITIONS),
                         [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Whole games

struct GameCase {
  const char* name;
  std::vector<ZTypes::Symbol> seats;
  bool advanced;
  int turns;
  std::uint64_t expected;
};

const GameCase GAMES[] = {
    {"ai2AgainstAi3Advanced", {AI2, AI3}, true, 28, 0x8a1de41bb7dbd6b8ull},
    {"threeBasic", {AI3, AI2, AI1}, false, 42, 0x67d766850e4e1eafull},
    {"fourAdvanced", {AI2, AI3, AI3, AI2}, true, 54, 0x2ca32d8f24ac78e8ull},
};

void addEvent(Hash& hash, const GameEvent& event) {
  hash.add(event.type()());
  switch (event.type()()) {
  case GameEventType::tileDraw:
  case GameEventType::tileSelection:
  case GameEventType::tilePlacement:
    hash.add(event.tile().player()());
    hash.add(event.tile().type()());
    hash.add(event.hexID()());
    hash.add(event.tileDetails().mLocation);
    break;
  case GameEventType::pieceSelection:
  case GameEventType::piecePlacement:
    hash.add(event.piece()());
    hash.add(event.hexID()());
    hash.add(event.pieceDetails().mLocation);
    break;
  case GameEventType::pieceCapture:
    hash.add(event.playerID()());
    hash.add(event.piece()());
    hash.add(event.hexID()());
    break;
  case GameEventType::pieceExchange:
    hash.add(event.piece()());
    hash.add(event.hexID()());
    hash.add(event.piece2()());
    hash.add(event.hexID2()());
    break;
  default:
    break;
  }
}

class SearchGameTest : public SearchRecordTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(SearchGameTest, PlaysTheSameTurns) {
  const GameCase& c = GetParam();
  ZUtilities::seedRandomGenerator(4357);
  // A stopped clock: every search runs to its budget or the end of its tree.
  mClock.install(1000, 0);
  GameController controller;
  GamePump pump(controller);
  pump.chooseOptions(c.seats, c.advanced);
  pump.playUntil(GamePhase::gameDecision);
  ASSERT_TRUE(pump.in(GamePhase::gameDecision)) << pump.phaseName();

  Hash hash;
  const GameState& state = controller.getGameState();
  for (const Turn& turn : state.turns()) {
    hash.add(turn.playerID()());
    hash.add(turn.isSkipped());
    for (const TileType type : turn.drawnTiles()) {
      hash.add(type());
    }
    for (const Play& play : turn.plays()) {
      hash.add(static_cast<std::int64_t>(play.numEvents()));
      for (const GameEvent& event : play.events()) {
        addEvent(hash, event);
      }
    }
  }
  EXPECT_EQ(c.turns, pump.gamePlayTurns());
  EXPECT_EQ(c.expected, hash.value());
  if (::testing::Test::HasFailure()) {
    std::printf("    {\"%s\", ..., %d, 0x%llxull},\n", c.name, pump.gamePlayTurns(),
                static_cast<unsigned long long>(hash.value()));
  }
}

INSTANTIATE_TEST_SUITE_P(Games, SearchGameTest, ::testing::ValuesIn(GAMES),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return info.param.name; });

} // namespace
} // namespace TavrelAI
