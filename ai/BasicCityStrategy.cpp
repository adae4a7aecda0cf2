/*
 * Picks a piece placement by weighted random draw. getPlacement scores the legal placements, falls
 * back to equal weights when none of them scores, draws one, and draws again if that choice would
 * strand a piece. What the final choice counted is then added to the strategy's use counters,
 * which outlive the placer and shrink the allowances of later placements. mCandidates and mWeights
 * are filled together, so one index serves both.
 */
#include "ai/BasicCityStrategy.h"

#include <algorithm>

#include "foundation/ZException.h"
#include "foundation/ZWeightedRandomGenerator.h"

namespace TavrelAI {

using Tavrel::NUMBER_OF_PIECE_TYPES;

BasicCityStrategy::BasicCityStrategy(ZTypes::ZUByte w1, ZTypes::ZUByte w2, ZTypes::ZUByte w3,
                                     ZTypes::ZUByte w4, ZTypes::ZUByte w5, ZTypes::ZUByte w6,
                                     ZTypes::ZUByte w7, ZTypes::ZUByte w8, ZTypes::ZUByte w9)
    : mWeights{{w1, w2, w3, w4, w5, w6, w7, w8, w9}} {
  mSameKindUse.fill(0);
  mOtherKindUse.fill(0);
}

void BasicCityStrategy::recordUse(const PieceCounters& same, const PieceCounters& other) {
  for (int j = 0; j < NUMBER_OF_PIECE_TYPES; ++j) {
    mSameKindUse[j] = static_cast<ZTypes::ZUByte>(mSameKindUse[j] + same[j]);
    mOtherKindUse[j] = static_cast<ZTypes::ZUByte>(mOtherKindUse[j] + other[j]);
  }
}

// A minimum weight of 0 lets score drop the placements that weigh nothing; raising it to 1 keeps
// them in the draw.
PiecePlacer::PiecePlacer(BasicCityStrategy& strategy, const GameStateAnalyzer& analyzer)
    : mStrategy(&strategy), mAnalyzer(analyzer), mGenerator(analyzer), mTotalWeight(0), mMinimumWeight(0) {}

Tavrel::PiecePlacement PiecePlacer::getPlacement() {
  score();
  if (mTotalWeight == 0) {
    // Nothing the opening likes: every legal placement is equally good.
    mMinimumWeight = 1;
    // The first scoring ran the generator to its end, so it has to start over.
    mGenerator.reset();
    score();
    if (mTotalWeight == 0) {
      Z_THROW(ZTypes::ZException, "Can't see how to place a piece!");
    }
  }
  Candidate chosen = choose();
  if (Tavrel::PiecePlacementGenerator::strandsPieces(mAnalyzer, chosen.mPlacement)) {
    chooseAgainKeepingAllPiecesPlaceable(chosen);
  }
  // Recorded after any second draw, so a rejected choice uses up no allowance.
  mStrategy->recordUse(chosen.mSame, chosen.mOther);
  return chosen.mPlacement;
}

void PiecePlacer::chooseAgainKeepingAllPiecesPlaceable(Candidate& chosen) {
  // The referee refuses a placement that strands a piece, so the draw is made
  // again among the placements that keep every piece placeable, first by the
  // strategy's weights, then among all of them alike.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<Candidate> safe;
    std::vector<ZTypes::ZULong> weights;
    for (std::size_t i = 0; i < mCandidates.size(); ++i) {
      if (Tavrel::PiecePlacementGenerator::keepsAllPiecesPlaceable(mAnalyzer, mCandidates[i].mPlacement)) {
        safe.push_back(mCandidates[i]);
        weights.push_back(mWeights[i]);
      }
    }
    if (!safe.empty()) {
      ZUtilities::ZWeightedRandomGenerator draw(weights);
      chosen = safe.at(draw());
      return;
    }
    // Placements with a weight of their own were already ruled out in the first pass, so those
    // that qualify in the second all weigh 1. If that pass finds none either, chosen keeps the
    // first draw.
    mMinimumWeight = 1;
    mGenerator.reset();
    score();
  }
}

void PiecePlacer::score() {
  mCandidates.clear();
  mWeights.clear();
  mTotalWeight = 0;
  while (mGenerator.areThereMorePiecePlacements()) {
    Candidate candidate{mGenerator.getNextPiecePlacement(), {}, {}};
    candidate.mSame.fill(0);
    candidate.mOther.fill(0);
    ZTypes::ZULong weight = weigh(candidate);
    if (weight < mMinimumWeight) {
      weight = mMinimumWeight;
    }
    if (weight == 0) {
      continue;
    }
    mTotalWeight += weight;
    mCandidates.push_back(candidate);
    mWeights.push_back(weight);
  }
}

ZTypes::ZULong PiecePlacer::weigh(Candidate& candidate) const {
  const BasicCityStrategy& strategy = *mStrategy;
  const int piece = candidate.mPlacement.mPiece();
  // While two-piece cities wait for their pieces only the kind counts.
  if (mAnalyzer.numTwoPieceCitiesNotFull() != 0) {
    // The counters stay at zero on this path, so recording such a placement uses nothing.
    return strategy.weight(piece);
  }
  // Every other-kind piece nearby counts for its own kind and for the kind
  // placed.
  int otherKindPieces = 0;
  for (const Tavrel::CityID nearby : mAnalyzer.getNearbyCityIDs(candidate.mPlacement.mCityID)) {
    const Tavrel::CityContents& contents = mAnalyzer.getCityContents(nearby);
    for (int j = 0; j < NUMBER_OF_PIECE_TYPES; ++j) {
      if (!contents.hasPiece(Tavrel::Piece(static_cast<ZTypes::ZSByte>(j)))) {
        continue;
      }
      if (j == piece) {
        ++candidate.mSame[j];
      } else {
        ++candidate.mOther[j];
        ++otherKindPieces;
      }
    }
  }
  // Placing kind 0 near one city that holds kinds 1 and 2 gives mOther the counts 2, 1, 1.
  ZTypes::ZUByte& placedKind = candidate.mOther[static_cast<std::size_t>(piece)];
  placedKind = static_cast<ZTypes::ZUByte>(placedKind + otherKindPieces);
  ZTypes::ZULong weight = 0;
  for (int j = 0; j < NUMBER_OF_PIECE_TYPES; ++j) {
    // Held at 0 once the use exceeds the allowance. The allowance left both multiplies the count
    // and caps it: with a kind weight of 2, 3 left for the same kind and 1 piece nearby, 2 left
    // for other kinds and 3 nearby, the sum grows by 2 * (3 * 1 + 2 * 2) = 14.
    const int sameAllowance = std::max(strategy.weight(3 + j) - strategy.sameKindUse()[j], 0);
    const int otherAllowance = std::max(strategy.weight(6 + j) - strategy.otherKindUse()[j], 0);
    weight += static_cast<ZTypes::ZULong>(
        strategy.weight(j) * (sameAllowance * std::min<int>(candidate.mSame[j], sameAllowance) +
                              otherAllowance * std::min<int>(candidate.mOther[j], otherAllowance)));
  }
  return weight;
}

PiecePlacer::Candidate PiecePlacer::choose() const {
  ZUtilities::ZWeightedRandomGenerator draw(mWeights);
  const unsigned index = draw();
  if (index >= mCandidates.size()) {
    Z_THROW(ZTypes::ZException, "choosen index too big");
  }
  return mCandidates[index];
}

} // namespace TavrelAI
