/*
 * Keeps the drawn opening and the state of the turn search for one computer player. The opening
 * chosen with the hand is reused by the piece placements until it is dropped. A turn search
 * refreshes the analysed board, builds a generator from the hand and passes one candidate per step
 * to the subclass's evaluate. The flags set by startScenarioSearch and updated by scenarioStep let
 * the search pause after a step and go on in a later call. When the hand holds a playable tile,
 * the best turn that plays one is tracked beside the overall best, and a second generator may be
 * opened to find it.
 */
#include "ai/AIPersonality.h"

#include <iostream>
#include <vector>

#include "ai/AISettings.h"
#include "ai/AIUtilities.h"
#include "ai/Dexter.h"
#include "ai/Hyde.h"
#include "ai/Jekyl.h"
#include "ai/VillageIdiot.h"
#include "foundation/ZException.h"
#include "foundation/ZTickClock.h"
#include "foundation/ZWeightedRandomGenerator.h"
#include "model/TavrelSymbols.h"
#include "rules/RefereeEvaluator.h"

namespace TavrelAI {

namespace {

using Tavrel::TileType;

// The openings: the draw weight, the five preferred tiles of the hand (none:
// five at random) and the nine placement weights.
struct Opening {
  ZTypes::ZULong mWeight;
  // When set, mHand is not read, so its entries are only filler.
  bool mRandomHand;
  TileType::TileTypeEnum mHand[5];
  ZTypes::ZUByte mCityWeights[9];
};

constexpr TileType::TileTypeEnum B2 = TileType::buddha2, B3 = TileType::buddha3, B4 = TileType::buddha4;
constexpr TileType::TileTypeEnum H2 = TileType::helmet2, H3 = TileType::helmet3, H4 = TileType::helmet4;
constexpr TileType::TileTypeEnum R2 = TileType::rice2, R3 = TileType::rice3, R4 = TileType::rice4;
constexpr TileType::TileTypeEnum T1A = TileType::tavrel1A, T2A = TileType::tavrel2A, T2B = TileType::tavrel2B,
                                 T3 = TileType::tavrel3;
constexpr TileType::TileTypeEnum S1A = TileType::ship1A, S1B = TileType::ship1B, S2 = TileType::ship2;
constexpr TileType::TileTypeEnum RON = TileType::ronin, NONE = TileType::nothing;

// The weights add up to 22: the first opening comes up 2 times in 22 on average, each other one
// once.
const Opening OPENINGS[] = {
    {2, true, {NONE, NONE, NONE, NONE, NONE}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {1, false, {B2, B3, B4, S1A, S2}, {1, 0, 0, 3, 1, 1, 1, 1, 1}},
    {1, false, {H2, H3, H4, S1A, S2}, {0, 1, 0, 1, 3, 1, 1, 1, 1}},
    {1, false, {R2, R3, R4, S1A, S2}, {0, 0, 1, 1, 1, 3, 1, 1, 1}},
    {1, false, {B3, H3, R3, T1A, S1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {1, false, {B3, H3, R4, T1A, S1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {1, false, {B3, H4, R3, T1A, S1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {1, false, {B3, H4, R4, T1A, S1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {1, false, {B4, H3, R3, T1A, S1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {1, false, {B4, H3, R4, T1A, S1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {1, false, {B4, H4, R3, T1A, S1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {1, false, {B4, H4, R4, T1A, S1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {1, false, {T3, RON, S1A, S1B, S2}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {1, false, {T3, RON, S1A, S1B, S2}, {1, 1, 1, 200, 200, 200, 0, 0, 0}},
    {1, false, {T3, RON, S1A, S1B, S2}, {1, 1, 1, 0, 0, 0, 200, 200, 200}},
    {1, false, {B3, RON, S1A, S1B, S2}, {5, 1, 1, 200, 1, 1, 10, 100, 100}},
    {1, false, {H3, RON, S1A, S1B, S2}, {1, 5, 1, 1, 200, 1, 100, 10, 100}},
    {1, false, {R3, RON, S1A, S1B, S2}, {1, 1, 5, 1, 1, 200, 100, 100, 10}},
    {1, false, {T2A, T2B, T3, B3, H3}, {5, 5, 1, 100, 100, 1, 1, 1, 200}},
    {1, false, {T2A, T2B, T3, B3, R3}, {5, 1, 5, 1, 100, 100, 1, 200, 1}},
    {1, false, {T2A, T2B, T3, H3, R3}, {1, 5, 5, 1, 100, 100, 200, 1, 1}},
};

} // namespace

std::unique_ptr<AIPersonality> AIPersonality::getPersonality(ZTypes::Symbol playerType,
                                                             const Tavrel::BasicGameState& state) {
  const ZTypes::ZLong type = playerType.getZLong();
  // Checked before anything is built; it also means that the default case below can only be AI3.
  if (type != Tavrel::SymbolNumbers::AI0 && type != Tavrel::SymbolNumbers::AI1 &&
      type != Tavrel::SymbolNumbers::AI2 && type != Tavrel::SymbolNumbers::AI3) {
    Z_THROW(ZTypes::ZBadParameterException, "bad Player type Symbol");
  }
  // Passed on by reference, so this local owns the Opinion until a constructor moves it out.
  std::unique_ptr<Opinion> opinion(new Opinion(state.configuration()));
  switch (type) {
  case Tavrel::SymbolNumbers::AI0:
    return std::unique_ptr<AIPersonality>(new VillageIdiot(state, opinion));
  case Tavrel::SymbolNumbers::AI1:
    return std::unique_ptr<AIPersonality>(new Dexter(state, opinion));
  case Tavrel::SymbolNumbers::AI2:
    return std::unique_ptr<AIPersonality>(new Jekyl(state, opinion));
  default:
    return std::unique_ptr<AIPersonality>(new Hyde(state, opinion));
  }
}

// The two kept turns are built from mAnalyzer, so it must stay declared before them: members are
// initialised in declaration order. The state is held by reference and has to outlive the
// personality.
AIPersonality::AIPersonality(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion,
                             float handKnowledgeWeight)
    : mOpinion(std::move(opinion)), mGameState(state), mAnalyzer(state, handKnowledgeWeight),
      mBestTurn(mAnalyzer), mBestScore(0.0f), mScenariosLeft(0), mSearchEmpty(false), mEvaluated(false),
      mFirst(true), mDone(false), mMayPass(true), mBestMove(mAnalyzer), mBestMoveScore(0.0f),
      mMoveFound(false), mSearchingForAMove(false) {}

AIPersonality::~AIPersonality() = default;

Tavrel::HandCapacity AIPersonality::handCapacity() const {
  return Tavrel::HandCapacity(Tavrel::STANDARD_HAND_CAPACITY);
}

std::unique_ptr<BasicHandAndCityStrategy> AIPersonality::chooseOpenningStrategy() const {
  std::vector<ZTypes::ZULong> weights;
  // Pushed in table order, so that the number drawn below is also the index into OPENINGS.
  for (const Opening& opening : OPENINGS) {
    weights.push_back(opening.mWeight);
  }
  ZUtilities::ZWeightedRandomGenerator draw(weights);
  const Opening& opening = OPENINGS[draw()];
  const Tavrel::HandCapacity capacity = handCapacity();

  std::unique_ptr<BasicHandStrategy> hand;
  if (opening.mRandomHand) {
    hand.reset(new BasicHandStrategy());
  } else {
    hand.reset(new BasicHandStrategy(opening.mHand[0], opening.mHand[1], opening.mHand[2], opening.mHand[3],
                                     opening.mHand[4]));
  }
  const ZTypes::ZUByte* const w = opening.mCityWeights;
  std::unique_ptr<BasicCityStrategy> city(
      new BasicCityStrategy(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]));
  std::unique_ptr<BasicHandAndCityStrategy> strategy(
      new BasicHandAndCityStrategy(std::move(hand), std::move(city)));
  // Set before the strategy is returned, because chooseInitialHand asks it for the hand straight
  // away.
  strategy->handStrategy().setHandCapacity(capacity);
  return strategy;
}

Tavrel::Hand AIPersonality::chooseInitialHand() {
  mOpeningStrategy = chooseOpenningStrategy();
  return mOpeningStrategy->handStrategy().hand();
}

Tavrel::PiecePlacement AIPersonality::choosePiecePlacement() {
  // A personality made after the hand was chosen holds no opening yet. The one drawn here need not
  // match the tiles in that hand.
  if (!mOpeningStrategy) {
    mOpeningStrategy = chooseOpenningStrategy();
  }
  // The board may have changed since the last placement, so the analysis is renewed before the
  // placer reads it.
  mAnalyzer.update(mGameState);
  PiecePlacer placer(mOpeningStrategy->cityStrategy(), mAnalyzer);
  return placer.getPlacement();
}

void AIPersonality::dropOpeningStrategy() {
  mOpeningStrategy.reset();
}

void AIPersonality::makeNodeFactory(std::unique_ptr<DecisionTree::NodeFactory>& chain) {
  bool slowTile = false;
  bool ronin = false;
  bool ship1A = false;
  bool ship1B = false;
  bool ship2 = false;
  bool pieceExchange = false;
  // Reads the hand of whoever is the current player, and does not ask whether a tile can be
  // played; searchForAMove does.
  for (const TileType tile : mGameState.getPlayerState(mGameState.currentPlayer()).hand()) {
    switch (tile()) {
    case TileType::ronin:
      ronin = true;
      break;
    case TileType::ship1A:
      ship1A = true;
      break;
    case TileType::ship1B:
      ship1B = true;
      break;
    case TileType::ship2:
      ship2 = true;
      break;
    case TileType::piece_exchange:
      pieceExchange = true;
      break;
    // Any tile not named above counts as slow. A hand of helmet3, ship1A and ship2 sets slowTile,
    // ship1A and ship2 and leaves the other three flags clear.
    default:
      slowTile = true;
      break;
    }
  }
  buildNodeFactoryChain(chain, slowTile, ronin, ship1A, ship1B, ship2, pieceExchange);
}

std::unique_ptr<TurnGenerator> AIPersonality::makeTurnGenerator() {
  mAnalyzer.update(mGameState);
  std::unique_ptr<DecisionTree::NodeFactory> chain;
  makeNodeFactory(chain);
  return std::unique_ptr<TurnGenerator>(new TurnGenerator(chain, mAnalyzer));
}

// Raises at most one flag, for the first kind in the order piece exchange, slow land tile, ronin,
// ship that has a tile the referee accepts now. With a playable ronin and a playable ship, only
// the ronin flag is set.
void AIPersonality::searchForAMove() {
  const Tavrel::PlayerID player = mGameState.currentPlayer();
  const auto playable = [&](bool (*kind)(TileType)) {
    for (const TileType tile : mGameState.getPlayerState(player).hand()) {
      if (kind(tile) && Tavrel::RefereeEvaluator::canPlayTile(tile, player, mGameState)) {
        return true;
      }
    }
    return false;
  };
  const bool pieceExchange = playable([](TileType t) { return t == TileType(TileType::piece_exchange); });
  const bool slowTile = !pieceExchange && playable([](TileType t) { return t.isLand() && !t.isFast(); });
  const bool ronin =
      !pieceExchange && !slowTile && playable([](TileType t) { return t == TileType(TileType::ronin); });
  const bool ship = !pieceExchange && !slowTile && !ronin && playable([](TileType t) { return t.isWater(); });
  mAnalyzer.update(mGameState);
  std::unique_ptr<DecisionTree::NodeFactory> chain;
  // Any playable water tile is passed as the ship1A flag, whichever ship it is.
  buildNodeFactoryChain(chain, slowTile, ronin, ship, false, false, pieceExchange);
  mTurnGenerator.reset(new TurnGenerator(chain, mAnalyzer));
  mSearchingForAMove = true;
}

void AIPersonality::startScenarioSearch(unsigned short maxScenarios) {
  mTurnGenerator.reset();
  // An empty turn is a skip, which the referee takes only while no tile of
  // the hand can be played.
  mMayPass = !Tavrel::RefereeEvaluator::canPlayAnyTile(mGameState.currentPlayer(), mGameState);
  // Both flags are cleared before searchForAMove can run below, since it sets mSearchingForAMove
  // again.
  mMoveFound = false;
  mSearchingForAMove = false;
  mTurnGenerator = makeTurnGenerator();
  if (!mMayPass && !mTurnGenerator->hasMoreTurns()) {
    searchForAMove();
  }
  mSearchEmpty = !mTurnGenerator->hasMoreTurns();
  // With no candidate there is nothing to step through, so the search is closed at once. The kept
  // turns are not cleared and may stem from an earlier search, which is why finishAITurn asks
  // isSearchEmpty before it uses bestTurn.
  if (mSearchEmpty) {
    mEvaluated = true;
    mFirst = false;
    mDone = true;
    mScenariosLeft = 0;
  } else {
    mEvaluated = false;
    // Makes the first candidate replace the previous search's best turn, whatever the two scores
    // are.
    mFirst = true;
    mDone = false;
    mScenariosLeft = maxScenarios;
  }
}

bool AIPersonality::hasMoreScenarios() const {
  // A spent budget does not end the search while no acceptable turn is known; only a generator
  // that has run dry does.
  return !mDone && (mScenariosLeft != 0 || !hasAcceptableTurn()) && mTurnGenerator &&
         mTurnGenerator->hasMoreTurns();
}

void AIPersonality::scenarioStep() {
  CompressedTurnAnalyzer& candidate = mTurnGenerator->newTurn();
  const Evaluation evaluation = evaluate(candidate);
  mDone = evaluation.mStop;
  // An equal score keeps the earlier candidate; a score that does not compare
  // never replaces one.
  if (mFirst) {
    mBestTurn = candidate;
    mBestScore = evaluation.mScore;
    mFirst = false;
  } else if (evaluation.mScore > mBestScore) {
    mBestTurn = candidate;
    mBestScore = evaluation.mScore;
  }
  // Example with a playable tile in hand: a skip scoring 5, then moves scoring 2 and 3. mBestTurn
  // stays the skip, mBestMove ends as the move scoring 3, and bestTurn returns that move.
  if (!mMayPass && !candidate.isSkippedTurn() && (!mMoveFound || evaluation.mScore > mBestMoveScore)) {
    mBestMove = candidate;
    mBestMoveScore = evaluation.mScore;
    mMoveFound = true;
  }
  // Steps can go on past the budget; without this test the unsigned count would wrap from 0 to its
  // largest value and open the budget again.
  if (mScenariosLeft != 0) {
    --mScenariosLeft;
  }
  if (mScenariosLeft == 0) {
    mDone = true;
  }
  // Neither the evaluation nor the budget ends a search that has only an
  // empty turn the referee would refuse.
  if (!hasAcceptableTurn()) {
    mDone = false;
    // The flag limits the switch to one per search. It comes last in the step, once the candidate
    // has been copied wherever it is kept, because it destroys the generator that supplied it.
    if (!mTurnGenerator->hasMoreTurns() && !mSearchingForAMove) {
      searchForAMove();
    }
  }
  mEvaluated = true;
}

void AIPersonality::exploreScenarios(ZTypes::ZULong deadline) {
  if (!mTurnGenerator) {
    startScenarioSearch(MAX_SCENARIOS);
  }
  const ZTypes::ZULong sliceStart = ZUtilities::getTickCount();
  ZTypes::ZULong steps = 0;
  while (!mDone) {
    ++steps;
    // scenarioStep does not mark the search done when the generator runs dry, so that is found
    // here. This last pass is counted in steps too.
    if (!hasMoreScenarios()) {
      mDone = true;
    }
    if (!mDone) {
      scenarioStep();
    }
    // Tested after the step, so a call on an open search always evaluates
    // one candidate.
    if (timeExpired(sliceStart, deadline)) {
      break;
    }
  }
  if (AISettings::diagnostics()) {
    std::cout << "calculating:   " << sliceStart << ", " << deadline << ", " << steps << std::endl;
  }
}

void AIPersonality::evaluateFirstCandidate() {
  if (!mTurnGenerator) {
    startScenarioSearch(MAX_SCENARIOS);
  }
  // mEvaluated keeps repeated calls from advancing a search that already has a candidate.
  if (!mEvaluated) {
    if (!hasMoreScenarios()) {
      mDone = true;
    }
    if (!mDone) {
      scenarioStep();
    }
  }
}

bool AIPersonality::findAcceptableTurn(ZTypes::ZULong deadline) {
  const ZTypes::ZULong sliceStart = ZUtilities::getTickCount();
  evaluateFirstCandidate();
  // The evaluation's wish to stop cannot end this loop early: scenarioStep clears mDone as long as
  // no acceptable turn is found.
  while (!hasAcceptableTurn() && hasMoreScenarios()) {
    scenarioStep();
    // Tested after the step, as a slice of the search is: every call gets on.
    if (timeExpired(sliceStart, deadline)) {
      break;
    }
  }
  // False only when time ran out with candidates left, so the caller can simply call again, as
  // getLastTurn does in its loop.
  return hasAcceptableTurn() || !hasMoreScenarios();
}

CompressedTurnAnalyzer& AIPersonality::bestTurn() {
  evaluateFirstCandidate();
  // The best turn stands unless it is an empty one that the referee refuses.
  return mMayPass || !mBestTurn.isSkippedTurn() ? mBestTurn : mBestMove;
}

void AIPersonality::endScenarioSearch() {
  // Fetch bestTurn before this call: with no generator held, bestTurn would start a whole new
  // search.
  mTurnGenerator.reset();
}

} // namespace TavrelAI
