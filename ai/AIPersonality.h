#pragma once
// The mind of one computer player: its opening (the starting hand and the
// piece placements of the set-up), its Opinion, its analysed copy of the
// board, and the resumable search of a game-play turn. A search is a sequence
// of scenarios: the turn generator draws one candidate turn at a time, the
// personality's evaluation scores it and the best is kept, until the
// evaluation asks to stop, the generator has no candidate left or the
// scenario budget is spent. The player calls the search once per think slice;
// everything it needs between calls lives here.
//
// The four personalities differ in how they score candidates, which selector
// draws the tree's branches, which node kinds weigh the moves, their hand
// capacity and how much of the other hands they may know.

#include <memory>

#include "ai/BasicHandAndCityStrategy.h"
#include "ai/CompressedTurnAnalyzer.h"
#include "ai/DecisionTree.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/Opinion.h"
#include "ai/TurnGenerator.h"
#include "foundation/ZTypes.h"
#include "model/BasicGameState.h"
#include "model/TavrelTypes.h"
#include "rules/PiecePlacementGenerator.h"

namespace TavrelAI {

class AIPersonality {
public:
  // The score of a candidate and whether the search should stop after it.
  struct Evaluation {
    float mScore;
    bool mStop;
  };

  // The budget of one game-play turn.
  static constexpr unsigned short MAX_SCENARIOS = 10000;

  // The personality of a computer player type (AI0 to AI3) playing on the
  // state; any other type throws "bad Player type Symbol".
  static std::unique_ptr<AIPersonality> getPersonality(ZTypes::Symbol playerType,
                                                       const Tavrel::BasicGameState& state);

  // Takes the Opinion over (the argument is left empty). The state is the
  // live board; it is never changed here.
  AIPersonality(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion,
                float handKnowledgeWeight);
  AIPersonality(const AIPersonality&) = delete;
  AIPersonality& operator=(const AIPersonality&) = delete;
  virtual ~AIPersonality();

  virtual Tavrel::HandCapacity handCapacity() const;
  // An opening drawn from the table, its hand filled to the hand capacity.
  virtual std::unique_ptr<BasicHandAndCityStrategy> chooseOpenningStrategy() const;
  // The level chain for a hand holding the flagged kinds of tile; empty when
  // every flag is clear.
  virtual void buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile,
                                     bool ronin, bool ship1A, bool ship1B, bool ship2,
                                     bool pieceExchange) = 0;
  virtual Evaluation evaluate(CompressedTurnAnalyzer& candidate) = 0;

  // Hand selection: a new opening each time, and a copy of its hand.
  Tavrel::Hand chooseInitialHand();
  // City configuration: one placement by the opening held (one is chosen
  // when none is).
  Tavrel::PiecePlacement choosePiecePlacement();
  // At the start of every game-play turn.
  void dropOpeningStrategy();

  // The generator of a search on the board as it is now.
  std::unique_ptr<TurnGenerator> makeTurnGenerator();
  void startScenarioSearch(unsigned short maxScenarios);
  bool hasMoreScenarios() const;
  // Searches until the tick clock reaches the deadline; a search still open
  // evaluates at least one candidate however late it is called.
  void exploreScenarios(ZTypes::ZULong deadline);
  // Searches on until the tick clock reaches the deadline while the best
  // candidate is an empty turn that the referee would refuse (past the
  // budget too); at least one candidate is evaluated when one is needed.
  // Answers whether bestTurn has its turn: one the referee takes, or the best
  // there is once nothing is left to search.
  bool findAcceptableTurn(ZTypes::ZULong deadline);
  // The best candidate; one is evaluated first when none has been. It is an
  // empty turn the referee refuses only while findAcceptableTurn answers
  // false.
  CompressedTurnAnalyzer& bestTurn();
  void endScenarioSearch();
  // The current search's generator had no candidate at all.
  bool isSearchEmpty() const { return mSearchEmpty; }

  float bestScore() const { return mBestScore; }
  unsigned short scenariosLeft() const { return mScenariosLeft; }
  bool isSearchOpen() const { return static_cast<bool>(mTurnGenerator); }
  const BasicHandAndCityStrategy* openingStrategy() const { return mOpeningStrategy.get(); }
  const Opinion& opinion() const { return *mOpinion; }
  const GameStateAnalyzer& analyzer() const { return mAnalyzer; }

  // Classifies the current player's hand into the six level flags and lets
  // buildNodeFactoryChain make the chain.
  void makeNodeFactory(std::unique_ptr<DecisionTree::NodeFactory>& chain);

private:
  void scenarioStep();
  // Opens the search if none is open, and evaluates its first candidate.
  void evaluateFirstCandidate();
  // The current search has a candidate that the referee takes: any, when
  // the hand holds nothing to play, else one that plays a tile.
  bool hasAcceptableTurn() const { return mMayPass || mMoveFound; }
  // When the tree offers no move but the hand holds a playable tile, the
  // search goes on in a tree of the first level that can play one, which
  // never lets the turn pass empty.
  void searchForAMove();

  std::unique_ptr<BasicHandAndCityStrategy> mOpeningStrategy;
  std::unique_ptr<Opinion> mOpinion;
  const Tavrel::BasicGameState& mGameState;
  GameStateAnalyzer mAnalyzer;
  CompressedTurnAnalyzer mBestTurn;
  float mBestScore;
  std::unique_ptr<TurnGenerator> mTurnGenerator;
  unsigned short mScenariosLeft;
  bool mSearchEmpty;
  bool mEvaluated;
  bool mFirst;
  bool mDone;
  // No tile of the hand can be played, so an empty turn is a legal skip.
  bool mMayPass;
  // The best candidate that plays a tile, kept apart from the best turn
  // while the referee would refuse a skip.
  CompressedTurnAnalyzer mBestMove;
  float mBestMoveScore;
  bool mMoveFound;
  bool mSearchingForAMove;
};

} // namespace TavrelAI
