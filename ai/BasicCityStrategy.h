#pragma once
// The piece placement of an opening: nine weights steer it (by piece kind,
// buddha, helmet, rice: the base liking of the kind, the allowance for
// placing next to cities holding the same kind, and the allowance for
// placing next to cities holding other kinds), and what the placements made
// so far have used of the two allowances. A PiecePlacer makes one placement
// decision with them.

#include <boost/array.hpp>
#include <vector>

#include "ai/GameStateAnalyzer.h"
#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"
#include "rules/PiecePlacementGenerator.h"

namespace TavrelAI {

class BasicCityStrategy {
public:
  typedef boost::array<ZTypes::ZUByte, Tavrel::NUMBER_OF_PIECE_TYPES> PieceCounters;

  BasicCityStrategy(ZTypes::ZUByte w1, ZTypes::ZUByte w2, ZTypes::ZUByte w3, ZTypes::ZUByte w4,
                    ZTypes::ZUByte w5, ZTypes::ZUByte w6, ZTypes::ZUByte w7, ZTypes::ZUByte w8,
                    ZTypes::ZUByte w9);

  // w1 to w9 as index 0 to 8.
  ZTypes::ZUByte weight(int index) const { return mWeights.at(static_cast<std::size_t>(index)); }
  const PieceCounters& sameKindUse() const { return mSameKindUse; }
  const PieceCounters& otherKindUse() const { return mOtherKindUse; }
  // Counts what a chosen placement used of the allowances.
  void recordUse(const PieceCounters& same, const PieceCounters& other);

private:
  boost::array<ZTypes::ZUByte, 9> mWeights;
  PieceCounters mSameKindUse;
  PieceCounters mOtherKindUse;
};

class PiecePlacer {
public:
  // A legal placement with what it counts in its neighbourhood.
  struct Candidate {
    Tavrel::PiecePlacement mPlacement;
    BasicCityStrategy::PieceCounters mSame;
    BasicCityStrategy::PieceCounters mOther;
  };

  // The analyser must have been brought up to date with the game state.
  PiecePlacer(BasicCityStrategy& strategy, const GameStateAnalyzer& analyzer);

  // One placement, drawn by the weights of the strategy; the strategy's use
  // counters take in what it used. With no legal placement at all it throws
  // "Can't see how to place a piece!" and changes nothing.
  Tavrel::PiecePlacement getPlacement();
  // The weighted draw among the scored candidates.
  Candidate choose() const;

  // The scored candidates and their weights, in the generator's order.
  const std::vector<Candidate>& candidates() const { return mCandidates; }
  const std::vector<ZTypes::ZULong>& weights() const { return mWeights; }
  // Scores every legal placement.
  void score();

private:
  ZTypes::ZULong weigh(Candidate& candidate) const;
  void chooseAgainKeepingAllPiecesPlaceable(Candidate& chosen);

  BasicCityStrategy* mStrategy;
  const GameStateAnalyzer& mAnalyzer;
  Tavrel::PiecePlacementGenerator mGenerator;
  std::vector<Candidate> mCandidates;
  std::vector<ZTypes::ZULong> mWeights;
  ZTypes::ZULong mTotalWeight;
  ZTypes::ZULong mMinimumWeight;
};

} // namespace TavrelAI
