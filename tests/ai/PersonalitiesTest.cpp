// The four personalities: how they score, how their trees draw, which node
// kinds weigh each level, their hands, and the levels a hand gives.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ai/AIPersonality.h"
#include "ai/AITestSupport.h"
#include "ai/BasicPieceExchangeNode.h"
#include "ai/BasicRoninNode.h"
#include "ai/BasicScenarioExplorer.h"
#include "ai/BasicShipNode.h"
#include "ai/BasicSlowTileNode.h"
#include "ai/Dexter.h"
#include "ai/DumbPieceExchangeNode.h"
#include "ai/DumbRoninNode.h"
#include "ai/Hyde.h"
#include "ai/Jekyl.h"
#include "ai/SingleScenario.h"
#include "ai/VillageIdiot.h"
#include "foundation/ZRandom.h"
#include "foundation/ZWeightedBiasedSelector.h"
#include "foundation/ZWeightedRandomGenerator.h"
#include "model/TavrelSymbols.h"

namespace TavrelAI {
namespace {

using namespace AITestSupport;
using DecisionTree::Node;
using DecisionTree::NodeFactory;
typedef Tavrel::TileType::TileTypeEnum T;

// How a selector picks an index from a list of weights: in ratio to the weights, the heaviest
// without exception, or mostly the heaviest with lighter ones still coming up. The drawing test
// below gives each its own check.
enum class Draws { proportional, highestOnly, leaningHigh };

// What one personality is expected to be. The type_info members can be references because what
// typeid returns lives until the program ends.
struct PersonalityCase {
  const char* name;
  ZTypes::Symbol type;
  const std::type_info& kind;
  bool searches; // values every candidate, else takes the first
  int handCapacity;
  float handKnowledge;
  Draws draws;
  // Only these two node kinds differ between the rows. The slow-tile and ship levels are expected
  // to be the Basic kinds for all four, so the test names them itself.
  const std::type_info& pieceExchangeNode;
  const std::type_info& roninNode;
};

const PersonalityCase PERSONALITIES[] = {
    {"AI0", Tavrel::AI0, typeid(VillageIdiot), false, 5, 0.0f, Draws::proportional,
     typeid(DecisionTree::DumbPieceExchangeNode), typeid(DecisionTree::DumbRoninNode)},
    {"AI1", Tavrel::AI1, typeid(Dexter), false, 5, 0.0f, Draws::highestOnly,
     typeid(DecisionTree::BasicPieceExchangeNode), typeid(DecisionTree::BasicRoninNode)},
    {"AI2", Tavrel::AI2, typeid(Jekyl), true, 5, 0.0f, Draws::leaningHigh,
     typeid(DecisionTree::BasicPieceExchangeNode), typeid(DecisionTree::BasicRoninNode)},
    {"AI3", Tavrel::AI3, typeid(Hyde), true, 20, 1.0f, Draws::leaningHigh,
     typeid(DecisionTree::BasicPieceExchangeNode), typeid(DecisionTree::BasicRoninNode)},
};

// The two-player board with one tile on the land, player 0 to move.
class PersonalityTest : public ::testing::TestWithParam<PersonalityCase> {
protected:
  // Seeding comes first so that the draws repeat from run to run. The board must exist, with its
  // tile laid, before the personality is made from its state.
  void SetUp() override {
    ZUtilities::seedRandomGenerator(4357);
    mBoard = defaultGame();
    mBoard->placeLand(P1, T::rice2, 29);
    mMind = AIPersonality::getPersonality(GetParam().type, mBoard->state);
  }

  // Declared before mMind, so it is destroyed after it: the personality was made from this board's
  // state and must not outlive it.
  std::unique_ptr<Board> mBoard;
  std::unique_ptr<AIPersonality> mMind;
};

TEST_P(PersonalityTest, ScoresHoldsAndKnowsAsItsTypeSays) {
  const PersonalityCase& c = GetParam();
  // typeid of the dereferenced pointer gives the exact dynamic type, so a class derived from the
  // expected one would fail here. The casts below accept derived classes, and together they demand
  // exactly one of the two strategies.
  EXPECT_EQ(c.kind, typeid(*mMind));
  EXPECT_EQ(c.searches, dynamic_cast<BasicScenarioExplorer*>(mMind.get()) != nullptr);
  EXPECT_EQ(!c.searches, dynamic_cast<SingleScenario*>(mMind.get()) != nullptr);
  EXPECT_EQ(c.handCapacity, mMind->handCapacity().getZLong());
  EXPECT_EQ(c.handKnowledge, mMind->analyzer().handKnowledgeWeight());
}

TEST_P(PersonalityTest, BuildsTheLevelsInTurnOrderWithItsNodeKinds) {
  const PersonalityCase& c = GetParam();
  std::unique_ptr<NodeFactory> chain;
  // Five of the six flags are set and five levels are expected below, so the unset one must add no
  // level.
  mMind->buildNodeFactoryChain(chain, true, true, true, false, true, true);
  mBoard->draw(P0, {T::piece_exchange, T::buddha2, T::ronin, T::ship1A, T::ship2});
  const GameStateAnalyzer analyzer(mBoard->state, 0.0f);
  const CompressedTurnAnalyzer turn(analyzer);

  // Names are collected because a type_info can't be copied into a vector. Comparing whole lists
  // checks the kinds, their order and their number at once.
  std::vector<std::string> kinds;
  const NodeFactory::SelectorFactoryPtr& selectors = chain->selectorFactory();
  // Walks the chain from the first level of the tree to the last; the last level's next() is null.
  for (const NodeFactory* level = chain.get(); level != nullptr; level = level->next()) {
    kinds.push_back(typeid(*level->newNode(turn)).name());
    // One selector factory for the whole tree.
    EXPECT_EQ(selectors.get(), level->selectorFactory().get());
  }
  const std::vector<std::string> expected = {
      c.pieceExchangeNode.name(), typeid(DecisionTree::BasicSlowTileNode).name(), c.roninNode.name(),
      typeid(DecisionTree::BasicShipNode).name(), typeid(DecisionTree::BasicShipNode).name()};
  EXPECT_EQ(expected, kinds);
}

TEST_P(PersonalityTest, ItsTreeDrawsAsItsSelectorsDo) {
  const PersonalityCase& c = GetParam();
  std::unique_ptr<NodeFactory> chain;
  // A single level is enough here, since only the chain's selector factory is used.
  mMind->buildNodeFactoryChain(chain, false, true, false, false, false, false);
  const std::unique_ptr<ZUtilities::ZWeightedSelector> selector = chain->selectorFactory()->create();
  // The weights add up to 7, so 700 proportional draws should give about 100, 200 and 400.
  selector->setWeights({1, 2, 4});
  std::map<unsigned, int> drawn;
  for (int draw = 0; draw < 700; ++draw) {
    ++drawn[(*selector)()];
  }
  switch (c.draws) {
  case Draws::proportional:
    EXPECT_NE(nullptr, dynamic_cast<ZUtilities::ZWeightedRandomGenerator*>(selector.get()));
    // Each tolerance is nearly four standard deviations: for index 0 that deviation is about 9.3,
    // the root of 700 * 1/7 * 6/7, against a margin of 35.
    EXPECT_NEAR(100, drawn[0], 35);
    EXPECT_NEAR(200, drawn[1], 45);
    EXPECT_NEAR(400, drawn[2], 50);
    break;
  case Draws::highestOnly:
    EXPECT_NE(nullptr, dynamic_cast<ZUtilities::ZWeightedBiasedSelector*>(selector.get()));
    EXPECT_EQ(700, drawn[2]);
    break;
  case Draws::leaningHigh:
    EXPECT_NE(nullptr, dynamic_cast<ZUtilities::ZWeightedBiasedSelector*>(selector.get()));
    // More than half the draws must go to the heaviest index, yet the middle one must turn up at
    // least once. Nothing is asked of index 0.
    EXPECT_GT(drawn[2], 350);
    EXPECT_GT(drawn[1], 0);
    EXPECT_LT(drawn[2], 700);
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(Types, PersonalityTest, ::testing::ValuesIn(PERSONALITIES),
                         [](const ::testing::TestParamInfo<PersonalityCase>& info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and hold only letters, digits and underscores.
                           return info.param.name;
                         });

// A hand and the levels it should give, from the first level of the tree to the last, in the words
// of levelName().
struct HandCase {
  const char* name;
  std::vector<T> hand;
  std::vector<std::string> levels;
};

// The order of the levels doesn't follow the order of the hand: ronin, ship, piece exchange still
// gives the piece exchange first. Each ship tile adds a level of its own, so three ships give
// three.
const HandCase HANDS[] = {
    {"emptyHand", {}, {}},
    {"roninAlone", {T::ronin}, {"ronin"}},
    {"everyKind",
     {T::piece_exchange, T::buddha2, T::ronin, T::ship1A, T::ship2},
     {"pieceExchange", "slowTile", "ronin", "ship", "ship"}},
    {"fastTilesOnly", {T::ronin, T::ship1B, T::piece_exchange}, {"pieceExchange", "ronin", "ship"}},
    {"tileExchangeIsASlowTile", {T::tile_exchange, T::ship2}, {"slowTile", "ship"}},
    {"threeShips", {T::ship2, T::ship1B, T::ship1A}, {"ship", "ship", "ship"}},
};

// Casts to the common base of each level's kinds, so the Dumb and Basic variants get the same name
// and one expected list serves every personality. An unknown node gives "?", which matches no
// expected level and so fails the comparison.
std::string levelName(const Node& node) {
  if (dynamic_cast<const DecisionTree::PieceExchangeNode*>(&node) != nullptr) {
    return "pieceExchange";
  }
  if (dynamic_cast<const DecisionTree::SlowTileNode*>(&node) != nullptr) {
    return "slowTile";
  }
  if (dynamic_cast<const DecisionTree::RoninNode*>(&node) != nullptr) {
    return "ronin";
  }
  return dynamic_cast<const DecisionTree::ShipNode*>(&node) != nullptr ? "ship" : "?";
}

class HandLevels : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandLevels, TheHandDecidesWhichLevelsTheTreeHas) {
  const HandCase& c = GetParam();
  const std::unique_ptr<Board> board = defaultGame();
  board->placeLand(P1, T::rice2, 29);
  for (const T tile : c.hand) {
    board->draw(P0, {tile});
  }
  // These two differ in strategy, hand capacity and node kinds, but the same hand must give both
  // the same levels.
  for (const ZTypes::Symbol type : {Tavrel::AI0, Tavrel::AI3}) {
    const std::unique_ptr<AIPersonality> mind = AIPersonality::getPersonality(type, board->state);
    std::unique_ptr<NodeFactory> chain;
    // Unlike buildNodeFactoryChain() above, this call gets no flags, so the levels have to come
    // from the hand on the board. For the empty hand the chain must stay null, which leaves the
    // loop below without a step.
    mind->makeNodeFactory(chain);
    const GameStateAnalyzer analyzer(board->state, 0.0f);
    const CompressedTurnAnalyzer turn(analyzer);
    std::vector<std::string> levels;
    for (const NodeFactory* level = chain.get(); level != nullptr; level = level->next()) {
      levels.push_back(levelName(*level->newNode(turn)));
    }
    EXPECT_EQ(c.levels, levels);
  }
}

INSTANTIATE_TEST_SUITE_P(Hands, HandLevels, ::testing::ValuesIn(HANDS),
                         [](const ::testing::TestParamInfo<HandCase>& info) { return info.param.name; });

} // namespace
} // namespace TavrelAI
