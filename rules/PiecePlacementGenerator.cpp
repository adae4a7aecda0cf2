/*
 * Lists the legal piece placements on a board, checks whether the remaining pieces can still all
 * be placed, and draws a placement at random. The generator works one step ahead: reset and
 * getNextPiecePlacement call advance, which finds the following candidate and sets mMore, so the
 * end is known before a caller asks. The static checks do not use that enumeration; they count
 * pieces against room in the cities, trying the possible splits between two-piece cities and the
 * others. RandomPiecePlacer runs a generator to its end and picks from the collected list.
 */
#include "rules/PiecePlacementGenerator.h"

#include <boost/array.hpp>

#include "foundation/ZRandom.h"
#include "model/MapConfiguration.h"

namespace Tavrel {

namespace {

typedef boost::array<int, NUMBER_OF_PIECE_TYPES> KindCounts;

// Whether the pieces counted can all go into the two-piece cities (or into
// all the others), each city taking no more than its room and only kinds it
// lacks. A flow from kinds to cities: by the max-flow min-cut theorem every
// set of kinds must find as many fitting slots as it has pieces, where a city
// offers a set at most its room and at most the kinds of the set it lacks.
bool citiesCanTake(const BasicGameState& board, const KindCounts& pieces, bool twoPieceCities) {
  const MapConfiguration& map = board.configuration().getMapConfiguration();
  // kinds is a bit set with one bit per kind, so 5 means kinds 0 and 2. It starts at 1 because the
  // empty set wants nothing.
  for (int kinds = 1; kinds < (1 << NUMBER_OF_PIECE_TYPES); ++kinds) {
    int wanted = 0;
    for (int kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
      if (kinds & (1 << kind)) {
        wanted += pieces[kind];
      }
    }
    int slots = 0;
    for (CityID city(0); city() <= map.getMaxCityID()(); city = CityID(city() + 1)) {
      const int capacity = map.getCityCapacity(city);
      if ((capacity == 2) != twoPieceCities) {
        continue;
      }
      const CityContents& contents = board.getCityContents(city);
      const int room = capacity - contents.numPieces();
      int lacking = 0;
      for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
        if ((kinds & (1 << kind)) && !contents.hasPiece(Piece(kind))) {
          ++lacking;
        }
      }
      // A two-piece city holding only kind 0 has room 1 but lacks nothing of the set {0}, so it
      // offers that set 0 slots; the set {0, 1} gets 1 from it.
      slots += room < lacking ? room : lacking;
    }
    if (wanted > slots) {
      return false;
    }
  }
  return true;
}

} // namespace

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
  // City -1 means no city has been tried yet, so there is no city in which to look for a next
  // kind.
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
  // The kind is raised before it is tested, so a start at -1 tries kind 0 first and a later call
  // resumes after the last one found.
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

bool PiecePlacementGenerator::canPlaceAllPieces(const BasicGameState& board) {
  const MapConfiguration& map = board.configuration().getMapConfiguration();
  KindCounts left;
  int total = 0;
  for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
    left[kind] = board.getPiecesToPlace()[Piece(kind)];
    total += left[kind];
  }
  int twoPieceRoom = 0;
  for (CityID city(0); city() <= map.getMaxCityID()(); city = CityID(city() + 1)) {
    if (map.getCityCapacity(city) == 2) {
      twoPieceRoom += 2 - board.getCityContents(city).numPieces();
    }
  }
  // With 5 places free in two-piece cities, 12 pieces send 5 there and 3 pieces send all 3.
  const int intoTwoPieceCities = twoPieceRoom < total ? twoPieceRoom : total;
  KindCounts first, rest;
  for (first[0] = 0; first[0] <= left[0] && first[0] <= intoTwoPieceCities; ++first[0]) {
    for (first[1] = 0; first[1] <= left[1] && first[0] + first[1] <= intoTwoPieceCities; ++first[1]) {
      // The third kind makes up the rest: with 4 to send and 1 and 2 chosen, it is 1. The loop
      // conditions keep it from going below 0.
      first[2] = intoTwoPieceCities - first[0] - first[1];
      if (first[2] > left[2]) {
        continue;
      }
      for (int kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
        rest[kind] = left[kind] - first[kind];
      }
      // No city belongs to both groups, so once the split is fixed each group can be tested on its
      // own.
      if (citiesCanTake(board, first, true) && citiesCanTake(board, rest, false)) {
        return true;
      }
    }
  }
  return false;
}

bool PiecePlacementGenerator::keepsAllPiecesPlaceable(const BasicGameState& board,
                                                      const PiecePlacement& placement) {
  // The placement is tried on a copy, so the caller's board stays as it is.
  BasicGameState trial(board);
  trial.placePiece(placement.mCityID, placement.mPiece);
  return canPlaceAllPieces(trial);
}

bool PiecePlacementGenerator::strandsPieces(const BasicGameState& board, const PiecePlacement& placement) {
  // The current board is tested first, so one that already fails is not copied.
  return canPlaceAllPieces(board) && !keepsAllPiecesPlaceable(board, placement);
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
  // The empty list has returned by now, so size() - 1 is not taken from 0.
  const ZTypes::ZULong index = ZUtilities::getNextValue<ZTypes::ZULong>(placements.size() - 1);
  if (index >= placements.size()) {
    Z_THROW(ZTypes::ZException, "choosen index too big");
  }
  return placements[index];
}

} // namespace Tavrel
