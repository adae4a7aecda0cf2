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

  // Whether the pieces still to place can all end up in cities, the two-piece
  // cities filled before the others as the placements must fill them (the
  // three-piece city is full from the start of the phase): the pieces split
  // into some that fill the two-piece cities exactly (or all go there, when
  // there are no more) and the rest, which the other cities must take.
  static bool canPlaceAllPieces(const BasicGameState& board);
  // Whether every piece is still placeable after the placement.
  static bool keepsAllPiecesPlaceable(const BasicGameState& board, const PiecePlacement& placement);
  // Whether the placement takes a board on which every piece is placeable to
  // one on which some piece is stranded (a two-piece city left with the only
  // kind it already holds). A board whose cities cannot take the pieces
  // anyway refuses nothing here.
  static bool strandsPieces(const BasicGameState& board, const PiecePlacement& placement);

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
