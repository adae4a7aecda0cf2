/*
 * Keeps the state of one game: what lies on the land, water and city hexes, each player's state,
 * the current player and the phase. The writers check identifiers and types, then change the
 * contents together with counters such as mNumEmptyLands and mNumOpenCities. Whether a move is
 * allowed or a hex is free is left to the caller. reset() prepares the first phase;
 * startCityConfigurationPhase() and startGamePlayPhase() lead on to the next ones. The consistency
 * checks recompute the counters from the contents and compare.
 */
#include "model/BasicGameState.h"

#include "foundation/ZException.h"

namespace Tavrel {

namespace {

typedef boost::array<TileFlags, MAX_PLAYERS> PlayerTileFlags;

bool isTileType(TileType type) {
  return type() >= 0 && type() < NUMBER_OF_TILE_TYPES;
}

// Identifiers start at 0, so the highest one plus one is the count: a highest CityID of 35 means
// 36 cities. Lands and waters are counted alike.
int cityCount(const MapConfiguration& map) {
  return map.getMaxCityID()() + 1;
}
int landCount(const MapConfiguration& map) {
  return map.getMaxLandID()() + 1;
}
int waterCount(const MapConfiguration& map) {
  return map.getMaxWaterID()() + 1;
}

// Marks the tile in the owner's row; false for a tile that stands twice or
// that no player of the game can own.
bool markTile(PlayerTileFlags& flags, ZTypes::ZULong players, const Tile& tile) {
  const int owner = tile.player()();
  if (owner < 0 || static_cast<ZTypes::ZULong>(owner) >= players || !isTileType(tile.type())) {
    return false;
  }
  bool& flag = flags[static_cast<std::size_t>(owner)][static_cast<std::size_t>(tile.type()())];
  if (flag) {
    return false;
  }
  flag = true;
  return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction, copying, comparison

BasicGameState::BasicGameState(const GameConfiguration& configuration)
    : mConfiguration(&configuration), mInitialized(false), mCurrentPlayer(),
      mPhase(GameStatePhaseEnum::handSelection), mNumOpenCities(0), mNumEmptyLands(0),
      mNumTwoPieceCitiesNotFull(0), mFullReset(false) {
  mDiscardPile.fill(0);
  mPiecesToPlace.fill(0);
  mPiecesInOnePieceCities.fill(0);
  // The qualified call runs this class's own reset; the derived part of an object does not exist
  // yet while this constructor runs.
  BasicGameState::reset();
}

BasicGameState::~BasicGameState() = default;

// The configuration pointer and mFullReset stay as they are. The copied arrays have the other
// state's sizes, so both states must be built on equal configurations, or this map's identifiers
// would no longer fit them.
BasicGameState& BasicGameState::operator=(const BasicGameState& other) {
  if (this != &other) {
    mInitialized = other.mInitialized;
    mCurrentPlayer = other.mCurrentPlayer;
    mPlayerStates = other.mPlayerStates;
    mPhase = other.mPhase;
    mDiscardPile = other.mDiscardPile;
    mPiecesToPlace = other.mPiecesToPlace;
    mLandHexContents = other.mLandHexContents;
    mWaterHexContents = other.mWaterHexContents;
    mCityHexContents = other.mCityHexContents;
    mNumOpenCities = other.mNumOpenCities;
    mNumEmptyLands = other.mNumEmptyLands;
    mNumTwoPieceCitiesNotFull = other.mNumTwoPieceCitiesNotFull;
    mPiecesInOnePieceCities = other.mPiecesInOnePieceCities;
  }
  return *this;
}

// Configurations are compared by value, so states that point to separate but equal ones can be
// equal. mFullReset is left out: it marks a running resetAll() and is no part of the game.
bool operator==(const BasicGameState& a, const BasicGameState& b) {
  return a.mInitialized == b.mInitialized && *a.mConfiguration == *b.mConfiguration &&
         a.mCurrentPlayer == b.mCurrentPlayer && a.mPlayerStates == b.mPlayerStates && a.mPhase == b.mPhase &&
         a.mPiecesToPlace == b.mPiecesToPlace && a.mDiscardPile == b.mDiscardPile &&
         a.mLandHexContents == b.mLandHexContents && a.mWaterHexContents == b.mWaterHexContents &&
         a.mCityHexContents == b.mCityHexContents && a.mNumOpenCities == b.mNumOpenCities &&
         a.mNumEmptyLands == b.mNumEmptyLands && a.mNumTwoPieceCitiesNotFull == b.mNumTwoPieceCitiesNotFull &&
         a.mPiecesInOnePieceCities == b.mPiecesInOnePieceCities;
}

// ---------------------------------------------------------------------------
// Reset

void BasicGameState::reset() {
  const GameConfiguration& config = *mConfiguration;
  const MapConfiguration& board = map();

  mCurrentPlayer = PlayerID(config.getFirstPlayer());
  mPlayerStates.resize(config.getPlayerCount());
  for (PlayerState& state : mPlayerStates) {
    state.reset();
  }
  mPhase = GameStatePhaseEnum::handSelection;
  mPiecesToPlace.fill(config.numPiecesPerType());
  mDiscardPile.fill(0);

  // An empty array is assigned first because resize() alone would keep the tiles that already lie
  // there.
  mLandHexContents = LandHexContents();
  mLandHexContents.resize(landCount(board));
  mWaterHexContents = WaterHexContents();
  mWaterHexContents.resize(waterCount(board));
  mCityHexContents = CityContentsArray();
  mCityHexContents.resize(cityCount(board));

  mNumOpenCities = static_cast<ZTypes::ZUByte>(cityCount(board));
  mNumEmptyLands = static_cast<ZTypes::ZUByte>(landCount(board));
  mNumTwoPieceCitiesNotFull = board.numTwoPieceCities();
  mPiecesInOnePieceCities.fill(0);
  mInitialized = true;
}

// mFullReset is set only while reset() runs and is cleared even if reset() throws, so a failed
// full reset cannot mark a later plain one.
void BasicGameState::resetAll() {
  mFullReset = true;
  try {
    reset();
  } catch (...) {
    mFullReset = false;
    throw;
  }
  mFullReset = false;
}

// ---------------------------------------------------------------------------
// Argument checks

void BasicGameState::cityIDCheck(CityID city) const {
  // The sign is tested first because the cast below would turn -1 into a huge number and report it
  // as too big. The land, water and player checks keep the same order.
  if (city() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "illegal CityID");
  }
  if (static_cast<ZTypes::ZULong>(city()) >= mCityHexContents.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "CityID too big");
  }
}

void BasicGameState::landIDCheck(LandID land) const {
  if (land() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "illegal land ID");
  }
  if (static_cast<ZTypes::ZULong>(land()) >= mLandHexContents.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "LandID too big");
  }
}

void BasicGameState::waterIDCheck(WaterID water) const {
  if (water() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "illegal water ID");
  }
  if (static_cast<ZTypes::ZULong>(water()) >= mWaterHexContents.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "WaterID too big");
  }
}

void BasicGameState::playerIDCheck(PlayerID player) const {
  if (player() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "bad PlayerID");
  }
  if (static_cast<ZTypes::ZULong>(player()) >= mPlayerStates.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "PlayerID too big");
  }
}

void BasicGameState::pieceCheck(Piece piece) {
  if (!piece.isLegal()) {
    Z_THROW(ZTypes::ZBadParameterException, "illegal piece");
  }
}

void BasicGameState::tileTypeCheck(TileType type) {
  if (!isTileType(type)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad tile");
  }
}

void BasicGameState::landTileTypeCheck(TileType type) {
  tileTypeCheck(type);
  if (!type.isLand()) {
    Z_THROW(ZTypes::ZBadParameterException, "wrong tile type for land");
  }
}

void BasicGameState::waterTileTypeCheck(TileType type) {
  tileTypeCheck(type);
  if (!type.isWater()) {
    Z_THROW(ZTypes::ZBadParameterException, "wrong tile type for water");
  }
}

void BasicGameState::mainPhaseCheck() const {
  if (mPhase != GameStatePhaseEnum::gamePlay) {
    Z_THROW(ZTypes::ZException, "game play phase is required for current operation");
  }
}

// ---------------------------------------------------------------------------
// Readers

const Tile& BasicGameState::getLandHexContents(LandID land) const {
  landIDCheck(land);
  return mLandHexContents[land];
}

const Tile& BasicGameState::getWaterHexContents(WaterID water) const {
  waterIDCheck(water);
  return mWaterHexContents[water];
}

bool BasicGameState::hasPiecesToPlace() const {
  return mPiecesToPlace[0] != 0 || mPiecesToPlace[1] != 0 || mPiecesToPlace[2] != 0;
}

// Only land neighbours count; an empty water hex beside the city does not matter.
// rigorouslyConsistent() expects as many closed cities as there are surrounded ones.
bool BasicGameState::isCitySurrounded(CityID city) const {
  cityIDCheck(city);
  for (const LandID land : map().getCityNeighborLands(city)) {
    if (mLandHexContents[land] == NULL_TILE) {
      return false;
    }
  }
  return true;
}

// Initializes the state itself, then adds each tile next to the city and counts the empty hexes,
// land and water apart. computeCityInfluence() turns the result into scores.
void BasicGameState::computeCityInfluenceState(CityID city, CityInfluenceState& state) const {
  cityIDCheck(city);
  const MapConfiguration& board = map();
  state.initialize(mConfiguration->getPlayerCount());
  for (const LandID land : board.getCityNeighborLands(city)) {
    const Tile& tile = mLandHexContents[land];
    if (tile.exists()) {
      state.addOccupiedHex(tile);
    } else {
      ++state.mNumEmptyLands;
    }
  }
  for (const WaterID water : board.getCityNeighborWaters(city)) {
    const Tile& tile = mWaterHexContents[water];
    if (tile.exists()) {
      state.addOccupiedHex(tile);
    } else {
      ++state.mNumEmptyWater;
    }
  }
}

ScoreMatrix BasicGameState::computeCityInfluence(CityID city) const {
  CityInfluenceState state;
  computeCityInfluenceState(city, state);
  return state.influence();
}

ScoreMatrix BasicGameState::getScoreMatrix() const {
  ScoreMatrix scores;
  scores.initialize(mConfiguration->getPlayerCount());
  for (ZTypes::ZSByte p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
    const Piece piece(p);
    for (ZTypes::ZULong player = 0; player < mPlayerStates.size() && player < MAX_PLAYERS; ++player) {
      scores[piece][player] = mPlayerStates[player].capturedPieces(piece);
    }
  }
  return scores;
}

// Works back from the total: with 6 pieces per type, 1 discarded and two players holding 2 and 1,
// 2 are left. This holds only in game play, when each piece is in a city, discarded or captured.
ZTypes::ZUByte BasicGameState::numPiecesLeft(Piece piece) const {
  mainPhaseCheck();
  pieceCheck(piece);
  int left = mConfiguration->numPiecesPerType() - mDiscardPile[piece];
  for (const PlayerState& state : mPlayerStates) {
    left -= state.capturedPieces(piece);
  }
  return static_cast<ZTypes::ZUByte>(left);
}

// Counts the pieces lying in open cities and works in any phase, whereas numPiecesLeft() subtracts
// captures and discards. In a consistent state of the game play phase the two agree.
PieceCounts BasicGameState::getRemainingPieces() const {
  PieceCounts remaining;
  remaining.fill(0);
  for (const CityContents& contents : mCityHexContents) {
    if (contents.mClosed) {
      continue;
    }
    for (std::size_t p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
      if (contents.mPieces[p]) {
        ++remaining[p];
      }
    }
  }
  return remaining;
}

// ---------------------------------------------------------------------------
// Writers

void BasicGameState::placePiece(CityID city, Piece piece) {
  cityIDCheck(city);
  pieceCheck(piece);
  // Both phases before game play draw on mPiecesToPlace; during game play the supply is neither
  // tested nor reduced. The piece must not be in the city already, since the counters change even
  // if its flag was set.
  const bool setUp = mPhase != GameStatePhaseEnum::gamePlay;
  if (setUp && mPiecesToPlace[piece] == 0) {
    Z_THROW(ZTypes::ZException, "ran out of the requested type of piece to place");
  }
  const int capacity = map().getCityCapacity(city);

  CityContents& contents = mCityHexContents[city];
  contents.mPieces[piece] = true;
  if (setUp) {
    --mPiecesToPlace[piece];
    // Tested after the flag is set, so the count drops when the second piece goes in: with 1 piece
    // the city still counts as not full, with 2 it does not.
    if (capacity == 2 && contents.numPieces() == 2) {
      --mNumTwoPieceCitiesNotFull;
    }
  }
  if (capacity == 1) {
    ++mPiecesInOnePieceCities[piece];
  }
}

// Does not record where the piece went. During game play the caller must follow with
// addCapturedPiece(), or use discardPiece() instead, or the piece sum in gamePlayPhaseConsistent()
// fails. The piece must be in the city, as the count for one-piece cities drops regardless.
void BasicGameState::removePiece(CityID city, Piece piece) {
  cityIDCheck(city);
  pieceCheck(piece);
  const int capacity = map().getCityCapacity(city);
  mCityHexContents[city].mPieces[piece] = false;
  if (capacity == 1) {
    --mPiecesInOnePieceCities[piece];
  }
}

void BasicGameState::discardPiece(CityID city, Piece piece) {
  removePiece(city, piece);
  ++mDiscardPile[piece];
}

void BasicGameState::addCapturedPiece(PlayerID player, Piece piece) {
  playerIDCheck(player);
  pieceCheck(piece);
  mPlayerStates[static_cast<std::size_t>(player())].addCapturedPiece(piece);
}

// To be called once per city, after its pieces are taken out: the open count drops on each call,
// and a closed city that still holds pieces is inconsistent.
void BasicGameState::closeCity(CityID city) {
  cityIDCheck(city);
  mCityHexContents[city].mClosed = true;
  --mNumOpenCities;
}

// The hex must be empty, because the empty count drops even when a tile is replaced. The owner's
// record of played tiles is left to playTile().
void BasicGameState::placeLandTile(LandID land, Tile tile) {
  landIDCheck(land);
  landTileTypeCheck(tile.type());
  playerIDCheck(tile.player());
  mLandHexContents[land] = tile;
  --mNumEmptyLands;
}

// The hex must hold a tile, since the empty count rises in any case. The owner's played flag stays
// set.
Tile BasicGameState::removeLandTile(LandID land) {
  landIDCheck(land);
  const Tile lifted = mLandHexContents[land];
  mLandHexContents[land] = NULL_TILE;
  ++mNumEmptyLands;
  return lifted;
}

void BasicGameState::placeShipTile(WaterID water, Tile tile) {
  waterIDCheck(water);
  waterTileTypeCheck(tile.type());
  playerIDCheck(tile.player());
  mWaterHexContents[water] = tile;
}

// Marks the tile as used by the player but puts nothing on the board. Placing a tile from the hand
// needs this as well as placeLandTile() or placeShipTile(), or rigorouslyConsistent() finds the
// two records apart.
void BasicGameState::playTile(PlayerID player, TileType type) {
  playerIDCheck(player);
  tileTypeCheck(type);
  mPlayerStates[static_cast<std::size_t>(player())].playTile(type);
}

void BasicGameState::setCurrentPlayer(PlayerID player) {
  playerIDCheck(player);
  mCurrentPlayer = player;
}

// Wraps after the last player: with 3 players, 2 + 1 = 3 is past the highest number 2 and gives 0.
void BasicGameState::advanceCurrentPlayer() {
  const int next = mCurrentPlayer() + 1;
  mCurrentPlayer =
      PlayerID(static_cast<ZTypes::ZSByte>(next > mConfiguration->getPlayerCount() - 1 ? 0 : next));
}

void BasicGameState::startCityConfigurationPhase() {
  mPhase = GameStatePhaseEnum::cityConfiguration;
  mCurrentPlayer = PlayerID(mConfiguration->getFirstPlayer());
}

void BasicGameState::startGamePlayPhase() {
  mPhase = GameStatePhaseEnum::gamePlay;
  // numPiecesLeft() and gamePlayPhaseConsistent() count the discards from here on, so the pile
  // must start at zero.
  mDiscardPile.fill(0);
  mCurrentPlayer = PlayerID(mConfiguration->getFirstPlayer());
}

// ---------------------------------------------------------------------------
// Consistency

bool BasicGameState::internallyConsistent() const {
  const GameConfiguration& config = *mConfiguration;
  const MapConfiguration& board = map();
  if (!board.internallyConsistent()) {
    return false;
  }
  if (!mInitialized || mCurrentPlayer() < 0 || mCurrentPlayer() > config.getPlayerCount() - 1) {
    return false;
  }
  if (mPlayerStates.size() != config.getPlayerCount()) {
    return false;
  }
  // The owner of a tile lifted by an exchange is checked with that tile's type, the other players
  // with a default TileType.
  const Tile lifted = tileLiftedByExchange();
  for (ZTypes::ZULong player = 0; player < mPlayerStates.size(); ++player) {
    const bool owner = lifted.player()() == static_cast<ZTypes::ZSByte>(player);
    if (!mPlayerStates[player].internallyConsistent(owner ? lifted.type() : TileType())) {
      return false;
    }
  }
  if (mCityHexContents.size() != static_cast<ZTypes::ZULong>(cityCount(board))) {
    return false;
  }
  PieceCounts inOnePieceCities;
  inOnePieceCities.fill(0);
  for (CityID city(0); city() < cityCount(board); ++city) {
    const CityContents& contents = mCityHexContents[city];
    switch (board.getCityCapacity(city)) {
    case 1:
      if (contents.numPieces() > 1) {
        return false;
      }
      for (std::size_t p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
        if (contents.mPieces[p]) {
          ++inOnePieceCities[p];
          // Leaves only the loop over the types; the test above has made sure that there is no
          // second piece to count.
          break;
        }
      }
      break;
    case 2:
      if (contents.numPieces() > 2) {
        return false;
      }
      break;
    case 3:
      break;
    default:
      return false;
    }
  }
  if (inOnePieceCities != mPiecesInOnePieceCities) {
    return false;
  }
  return mPhase == GameStatePhaseEnum::gamePlay ? gamePlayPhaseConsistent() : setupPhasesConsistent();
}

// Before play there may be no tiles on the board, no played tiles, no closed cities and no
// captures. A type's pieces are either in cities or still to place: with 6 per type, 4 in cities
// require 2 in mPiecesToPlace.
bool BasicGameState::setupPhasesConsistent() const {
  const GameConfiguration& config = *mConfiguration;
  const MapConfiguration& board = map();
  for (const Tile& tile : mLandHexContents) {
    if (tile != NULL_TILE) {
      return false;
    }
  }
  for (const Tile& tile : mWaterHexContents) {
    if (tile != NULL_TILE) {
      return false;
    }
  }
  for (const PlayerState& state : mPlayerStates) {
    for (const bool played : state.tilesPlayed()) {
      if (played) {
        return false;
      }
    }
  }
  if (mNumEmptyLands != config.numLands() || mNumOpenCities != cityCount(board)) {
    return false;
  }
  PieceCounts inCities;
  inCities.fill(0);
  int twoPieceCitiesNotFull = 0;
  for (CityID city(0); city() < cityCount(board); ++city) {
    const CityContents& contents = mCityHexContents[city];
    if (contents.mClosed) {
      return false;
    }
    for (std::size_t p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
      if (contents.mPieces[p]) {
        ++inCities[p];
      }
    }
    if (board.getCityCapacity(city) == 2 && contents.numPieces() < 2) {
      ++twoPieceCitiesNotFull;
    }
  }
  for (std::size_t p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
    if (inCities[p] + mPiecesToPlace[p] != config.numPiecesPerType()) {
      return false;
    }
  }
  const ScoreMatrix scores = getScoreMatrix();
  for (const ScoreRow& row : scores) {
    for (const ZTypes::ZUByte count : row) {
      if (count != 0) {
        return false;
      }
    }
  }
  for (const PlayerState& state : mPlayerStates) {
    for (const ZTypes::ZUByte captured : state.scores()) {
      if (captured != 0) {
        return false;
      }
    }
  }
  return twoPieceCitiesNotFull == mNumTwoPieceCitiesNotFull;
}

// Starts from the discards and adds the pieces in cities and those captured; for each type the sum
// must be the number of pieces per type, such as 1 + 3 + 2 = 6. Open cities must be full and
// closed ones empty, so the check fails in the middle of a capture, between removePiece() and
// closeCity().
bool BasicGameState::gamePlayPhaseConsistent() const {
  const GameConfiguration& config = *mConfiguration;
  const MapConfiguration& board = map();
  PieceCounts pieces = mDiscardPile;
  int closedCities = 0;
  for (CityID city(0); city() < cityCount(board); ++city) {
    const CityContents& contents = mCityHexContents[city];
    if (contents.mClosed) {
      ++closedCities;
      if (contents.numPieces() != 0) {
        return false;
      }
    } else if (contents.numPieces() != board.getCityCapacity(city)) {
      return false;
    }
    for (std::size_t p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
      if (contents.mPieces[p]) {
        ++pieces[p];
      }
    }
  }
  const ScoreMatrix scores = getScoreMatrix();
  for (ZTypes::ZULong player = 0; player < mPlayerStates.size(); ++player) {
    for (ZTypes::ZSByte p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
      const Piece piece(p);
      const ZTypes::ZUByte captured = mPlayerStates[player].capturedPieces(piece);
      if (captured != scores[piece][player]) {
        return false;
      }
      pieces[piece] = static_cast<ZTypes::ZUByte>(pieces[piece] + captured);
    }
  }
  for (std::size_t p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
    if (pieces[p] != config.numPiecesPerType()) {
      return false;
    }
  }
  return mNumOpenCities == cityCount(board) - closedCities;
}

// Compares two records of the tiles: the flags the players keep and flags rebuilt from the hexes.
// It also requires the open cities to equal those not surrounded, so it fails between placing the
// last land tile around a city and closing that city.
bool BasicGameState::rigorouslyConsistent() const {
  if (!internallyConsistent()) {
    return false;
  }
  const ZTypes::ZULong players = mPlayerStates.size();
  PlayerTileFlags played;
  PlayerTileFlags onBoard;
  for (std::size_t player = 0; player < MAX_PLAYERS; ++player) {
    played[player].fill(false);
    onBoard[player].fill(false);
  }
  for (ZTypes::ZULong player = 0; player < players; ++player) {
    played[player] = mPlayerStates[player].tilesPlayed();
    played[player][TileType::piece_exchange] = false; // it never lies on a hex
  }

  int tilesOnLand = 0;
  for (const Tile& tile : mLandHexContents) {
    if (tile == NULL_TILE) {
      continue;
    }
    if (!markTile(onBoard, players, tile)) {
      return false;
    }
    ++tilesOnLand;
  }
  // With 40 lands and 12 tiles on them, mNumEmptyLands must be 28.
  if (mNumEmptyLands + tilesOnLand != landCount(map())) {
    return false;
  }
  for (const Tile& tile : mWaterHexContents) {
    if (tile != NULL_TILE && !markTile(onBoard, players, tile)) {
      return false;
    }
  }
  const Tile lifted = tileLiftedByExchange();
  // The lifted tile lies on no hex while its owner's played flag is still set, so it is marked as
  // if it were on the board. If it lay on a hex as well, markTile() would reject it as a
  // duplicate.
  if (lifted != NULL_TILE && !markTile(onBoard, players, lifted)) {
    return false;
  }
  for (ZTypes::ZULong player = 0; player < players; ++player) {
    if (!equalTileFlags(played[player], onBoard[player])) {
      return false;
    }
  }
  int surrounded = 0;
  for (CityID city(0); city() < cityCount(map()); ++city) {
    if (isCitySurrounded(city)) {
      ++surrounded;
    }
  }
  return mNumOpenCities == cityCount(map()) - surrounded;
}

} // namespace Tavrel
