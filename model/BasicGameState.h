#pragma once
// The board position of one game without its history: whose turn it is, the
// players' material, the board's phase, the pieces still to place and the
// discarded ones, the tile on every land and water hex, the pieces in every
// city, and the counters the rules read all the time. Every table has fixed
// capacity inside the record, so copies (undo snapshots, the computer
// opponents' working boards) are plain member-wise copies.
//
// The writers test no rules: the referee has checked every move before it
// calls them. Each writer makes its own checks before it changes anything, so
// a refused call leaves the board as it was.

#include <boost/array.hpp>
#include <iosfwd>

#include "foundation/ZTypes.h"
#include "model/CityInfluenceState.h"
#include "model/GameConfiguration.h"
#include "model/PlayerState.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

// Per piece kind, whether a piece of that kind stands in a city.
typedef ZTypes::IDIndexedContainer<Piece, boost::array<bool, NUMBER_OF_PIECE_TYPES>> PiecePresence;

// A city's four flags: closed, and which piece kinds stand in it.
struct CityContents {
  CityContents() : mClosed(false) { mPieces.fill(false); }

  bool mClosed;
  PiecePresence mPieces;

  int numPieces() const { return (mPieces[0] ? 1 : 0) + (mPieces[1] ? 1 : 0) + (mPieces[2] ? 1 : 0); }
  bool hasPiece(Piece piece) const { return mPieces[piece]; }
  bool hasBuddha() const { return mPieces[0]; }
  bool hasHelmet() const { return mPieces[1]; }
  bool hasRice() const { return mPieces[2]; }

  friend bool operator==(const CityContents& a, const CityContents& b) {
    return a.mClosed == b.mClosed && a.mPieces == b.mPieces;
  }
  friend bool operator!=(const CityContents& a, const CityContents& b) { return !(a == b); }
};

typedef ZTypes::IDIndexedContainer<CityID, ZTypes::ZArray<CityContents, MAX_CITIES>> CityContentsArray;
typedef ZTypes::IDIndexedContainer<LandID, ZTypes::ZArray<Tile, MAX_LAND_HEXES>> LandHexContents;
typedef ZTypes::IDIndexedContainer<WaterID, ZTypes::ZArray<Tile, MAX_WATER_HEXES>> WaterHexContents;
typedef ZTypes::ZArray<PlayerState, MAX_PLAYERS> PlayerStateArray;

// The board's own phase.
enum class GameStatePhaseEnum : ZTypes::ZUByte { handSelection = 0, cityConfiguration = 1, gamePlay = 2 };

class BasicGameState;

namespace SerializationUtility {
void readSerialObjectData(std::istream& in, BasicGameState& state);
} // namespace SerializationUtility

class BasicGameState {
public:
  // Never owns the configuration, which must outlive the board.
  explicit BasicGameState(const GameConfiguration& configuration);
  BasicGameState(const BasicGameState& other) = default;
  // Copies everything but the configuration and the full-reset flag.
  BasicGameState& operator=(const BasicGameState& other);
  virtual ~BasicGameState();

  // Equal configurations by value; the full-reset flag does not count.
  friend bool operator==(const BasicGameState& a, const BasicGameState& b);
  friend bool operator!=(const BasicGameState& a, const BasicGameState& b) { return !(a == b); }

  virtual bool internallyConsistent() const;
  // Rebuilds the board facts from the hexes and compares.
  virtual bool rigorouslyConsistent() const;
  // Back to the start of a game for the configuration.
  virtual void reset();
  // A reset that includes the base part also in a derived state.
  void resetAll();

  // Readers
  const GameConfiguration& configuration() const { return *mConfiguration; }
  bool isInitialized() const { return mInitialized; }
  PlayerID currentPlayer() const { return mCurrentPlayer; }
  // The readers the referee calls most take the checks' way only for an
  // identifier outside the tables.
  const PlayerState& getPlayerState(PlayerID player) const {
    if (static_cast<ZTypes::ZULong>(player()) >= mPlayerStates.size()) {
      playerIDCheck(player);
    }
    return mPlayerStates[static_cast<std::size_t>(player())];
  }
  const PlayerStateArray& playerStates() const { return mPlayerStates; }
  GameStatePhaseEnum phase() const { return mPhase; }
  const PieceCounts& getDiscardPile() const { return mDiscardPile; }
  const PieceCounts& getPiecesToPlace() const { return mPiecesToPlace; }
  bool hasPiecesToPlace() const;
  ZTypes::ZUByte numOpenCities() const { return mNumOpenCities; }
  ZTypes::ZUByte numEmptyLands() const { return mNumEmptyLands; }
  ZTypes::ZUByte numTwoPieceCitiesNotFull() const { return mNumTwoPieceCitiesNotFull; }
  const PieceCounts& piecesInOnePieceCities() const { return mPiecesInOnePieceCities; }
  const CityContents& getCityContents(CityID city) const {
    if (static_cast<ZTypes::ZULong>(city()) >= mCityHexContents.size()) {
      cityIDCheck(city);
    }
    return mCityHexContents[city];
  }
  bool isCityClosed(CityID city) const { return getCityContents(city).mClosed; }
  const Tile& getLandHexContents(LandID land) const;
  const Tile& getPlacedTile(LandID land) const { return getLandHexContents(land); }
  const Tile& getWaterHexContents(WaterID water) const;
  const Tile& getPlacedShip(WaterID water) const { return getWaterHexContents(water); }
  const LandHexContents& landHexContents() const { return mLandHexContents; }
  const WaterHexContents& waterHexContents() const { return mWaterHexContents; }
  const CityContentsArray& cityHexContents() const { return mCityHexContents; }
  // True while resetAll runs: a derived reset resets the base part too.
  bool isFullReset() const { return mFullReset; }

  // Every land hex next to the city holds a tile; water does not count.
  bool isCitySurrounded(CityID city) const;
  void computeCityInfluenceState(CityID city, CityInfluenceState& state) const;
  ScoreMatrix computeCityInfluence(CityID city) const;
  // The captured pieces, per kind one count per player.
  ScoreMatrix getScoreMatrix() const;
  // In game play: the pieces of the kind neither discarded nor captured.
  ZTypes::ZUByte numPiecesLeft(Piece piece) const;
  // Per kind, the pieces standing in cities that are still open.
  PieceCounts getRemainingPieces() const;
  // "game play phase is required for current operation" outside game play.
  void mainPhaseCheck() const;

  // Writers
  void placePiece(CityID city, Piece piece);
  void removePiece(CityID city, Piece piece);
  void discardPiece(CityID city, Piece piece);
  void addCapturedPiece(PlayerID player, Piece piece);
  void closeCity(CityID city);
  void placeLandTile(LandID land, Tile tile);
  Tile removeLandTile(LandID land);
  void placeShipTile(WaterID water, Tile tile);
  void playTile(PlayerID player, TileType type);
  // The player's state, for the referee's hand and deck operations.
  PlayerState& playerState(PlayerID player) {
    if (static_cast<ZTypes::ZULong>(player()) >= mPlayerStates.size()) {
      playerIDCheck(player);
    }
    return mPlayerStates[static_cast<std::size_t>(player())];
  }
  void setCurrentPlayer(PlayerID player);
  void advanceCurrentPlayer();
  void startCityConfigurationPhase();
  void startGamePlayPhase();

protected:
  // For a copy made for the owner of another configuration, one equal to the
  // copied board's: the copy then reads the new owner's.
  void rebindConfiguration(const GameConfiguration& configuration) { mConfiguration = &configuration; }

  // The tile a tile exchange waiting for its second step has lifted back into
  // its owner's hand, still marked played; NULL_TILE when none. The checks
  // count it as lying on the board.
  virtual Tile tileLiftedByExchange() const { return NULL_TILE; }

private:
  friend void SerializationUtility::readSerialObjectData(std::istream& in, BasicGameState& state);

  const MapConfiguration& map() const { return mConfiguration->getMapConfiguration(); }
  bool setupPhasesConsistent() const;
  bool gamePlayPhaseConsistent() const;

  // The argument checks; an identifier outside the current tables never
  // reaches them.
  void setupPhasesCheck() const;
  void cityIDCheck(CityID city) const;
  void landIDCheck(LandID land) const;
  void waterIDCheck(WaterID water) const;
  void playerIDCheck(PlayerID player) const;
  static void pieceCheck(Piece piece);
  static void tileTypeCheck(TileType type);
  static void landTileTypeCheck(TileType type);
  static void waterTileTypeCheck(TileType type);

  const GameConfiguration* mConfiguration;
  bool mInitialized;
  PlayerID mCurrentPlayer;
  PlayerStateArray mPlayerStates;
  GameStatePhaseEnum mPhase;
  PieceCounts mDiscardPile;
  PieceCounts mPiecesToPlace;
  LandHexContents mLandHexContents;
  WaterHexContents mWaterHexContents;
  CityContentsArray mCityHexContents;
  ZTypes::ZUByte mNumOpenCities;
  ZTypes::ZUByte mNumEmptyLands;
  ZTypes::ZUByte mNumTwoPieceCitiesNotFull;
  PieceCounts mPiecesInOnePieceCities;
  bool mFullReset;
};

} // namespace Tavrel
