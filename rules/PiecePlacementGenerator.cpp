#include "rules/PiecePlacementGenerator.h"

#include "foundation/ZRandom.h"

namespace Tavrel {

PiecePlacementGenerator::PiecePlacementGenerator(const BasicGameState& board) : mBoard(&board) {
  reset();
}

void PiecePlacementGenerator::reset() {
  mCurrent = PiecePlacement();
  mCandidateCity = CityID();
  mCandidatePiece = -1;
  mCandidateExists = false;
  mMore = false;
  advance();
}

PiecePlacement PiecePlacementGenerator::getNextPiecePlacement() {
  if (!mMore) {
    // Advancing past the end would start the enumeration over.
    mCurrent = PiecePlacement();
    return mCurrent;
  }
  mCurrent.mCityID = mCandidateCity;
  mCurrent.mPiece = Piece(mCandidatePiece);
  mCurrent.mExists = mCandidateExists;
  advance();
  return mCurrent;
}

void PiecePlacementGenerator::advance() {
  if (mCandidateCity() == -1) {
    mMore = advanceCity();
  } else {
    mMore = advancePiece() || advanceCity();
  }
  if (mMore) {
    mCandidateExists = true;
  } else {
    mCandidateCity = CityID();
    mCandidatePiece = -1;
    mCandidateExists = false;
  }
}

bool PiecePlacementGenerator::advanceCity() {
  mCandidatePiece = -1;
  const CityID last = mBoard->configuration().getMapConfiguration().getMaxCityID();
  while (mCandidateCity() < last()) {
    mCandidateCity = CityID(mCandidateCity() + 1);
    if (!cityQualifies(mCandidateCity)) {
      continue;
    }
    mCandidatePiece = -1;
    if (advancePiece()) {
      return true;
    }
  }
  return false;
}

bool PiecePlacementGenerator::advancePiece() {
  while (mCandidatePiece < NUMBER_OF_PIECE_TYPES - 1) {
    ++mCandidatePiece;
    if (pieceQualifies(mCandidateCity, Piece(mCandidatePiece))) {
      return true;
    }
  }
  return false;
}

bool PiecePlacementGenerator::cityQualifies(CityID city) const {
  const int capacity = mBoard->configuration().getMapConfiguration().getCityCapacity(city);
  if (mBoard->getCityContents(city).numPieces() >= capacity) {
    return false;
  }
  // The two-piece cities are filled before any other.
  return mBoard->numTwoPieceCitiesNotFull() == 0 || capacity == 2;
}

bool PiecePlacementGenerator::pieceQualifies(CityID city, Piece piece) const {
  return mBoard->getPiecesToPlace()[piece] > 0 && !mBoard->getCityContents(city).hasPiece(piece);
}

PiecePlacement RandomPiecePlacer::placeAtRandom() const {
  // At most three kinds in each of the map's cities.
  ZTypes::ZArray<PiecePlacement, MAX_CITIES * NUMBER_OF_PIECE_TYPES> placements;
  PiecePlacementGenerator generator(*mBoard);
  while (generator.areThereMorePiecePlacements()) {
    placements.push_back(generator.getNextPiecePlacement());
  }
  if (placements.empty()) {
    return PiecePlacement();
  }
  const ZTypes::ZULong index = ZUtilities::getNextValue<ZTypes::ZULong>(placements.size() - 1);
  if (index >= placements.size()) {
    Z_THROW(ZTypes::ZException, "choosen index too big");
  }
  return placements[index];
}

} // namespace Tavrel
