#pragma once
// The piece placements that are legal on a board during city configuration,
// one after another: cities in ascending CityID order, within a city the kinds
// buddha, helmet, rice. A city takes a piece while it has room and, as long as
// some two-piece city is not full, only when it is a two-piece city; a kind
// qualifies while pieces of it are left to place and the city lacks it.
// Both classes only read the board, which must not change while a generator
// runs.

#include "foundation/ZTypes.h"
#include "model/BasicGameState.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

struct PiecePlacement {
  CityID mCityID;
  Piece mPiece;
  bool mExists = false; // {-1, -1, false} is the empty placement
};

class PiecePlacementGenerator {
public:
  // The board is not owned. The first placement is ready at once.
  explicit PiecePlacementGenerator(const BasicGameState& board);

  // Starts again from the first city, on the board as it is now.
  void reset();
  bool areThereMorePiecePlacements() const { return mMore; }
  // The next placement in order; once the enumeration is over, the empty
  // placement.
  PiecePlacement getNextPiecePlacement();

private:
  void advance();
  bool advanceCity();
  bool advancePiece();
  bool cityQualifies(CityID city) const;
  bool pieceQualifies(CityID city, Piece piece) const;

  const BasicGameState* mBoard;
  PiecePlacement mCurrent;
  CityID mCandidateCity;
  ZTypes::ZSByte mCandidatePiece;
  bool mCandidateExists;
  bool mMore;
};

class RandomPiecePlacer {
public:
  explicit RandomPiecePlacer(const BasicGameState& board) : mBoard(&board) {}

  // One of the legal placements, each equally likely (one draw from the random
  // source when there are two or more), or the empty placement when there is
  // none.
  PiecePlacement placeAtRandom() const;

private:
  const BasicGameState* mBoard;
};

} // namespace Tavrel
