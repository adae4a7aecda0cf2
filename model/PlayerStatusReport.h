#pragma once
// A computer opponent's guess at what one player can still play. The hand
// knowledge weight mixes the copied hand, taken as known (weight 1), with an
// estimate from the open information alone, the played tiles and the hand
// capacity (weight 0). Probabilities are single precision; each formula is
// evaluated in double precision and rounded where it is stored or returned.

#include <boost/array.hpp>
#include <cstdint>

#include "foundation/ZTypes.h"
#include "model/PlayerState.h"
#include "model/PowerDistribution.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

class PlayerStatusReport {
public:
  typedef ZTypes::IDIndexedContainer<Piece, boost::array<TileTypeSet, NUMBER_OF_PIECE_TYPES>>
      TileSetsPerPiece;
  typedef ZTypes::IDIndexedContainer<Piece, boost::array<TileType, NUMBER_OF_PIECE_TYPES>> TilePerPiece;
  // One bit per tile type.
  typedef std::uint32_t TileTypeMask;

  // Empty sets, no best slow tiles, every number 0, not initialised.
  PlayerStatusReport();

  // Copies the player's hand and played tiles and derives everything else.
  void initialize(const PlayerState& state, float handKnowledgeWeight);
  // The player plays a tile (off the hand copy, marked played); a tile
  // already played changes nothing. Before initialize it throws.
  void playTile(TileType type);

  float probabilityTileInHand(TileType type) const;
  float likelihoodNextTileIs(TileType type) const;

  // Rebuilds every derived field from the hand copy and the played tiles.
  void recalculate();
  // The ships with a likelihood above 0.
  void buildPowerDistribution();

  bool isInitialised() const { return mInitialised; }
  float handKnowledgeWeight() const { return mHandKnowledgeWeight; }
  const Hand& hand() const { return mHand; }
  const TileFlags& tilesPlayed() const { return mTilesPlayed; }
  const TileTypeSet& unplayedTiles() const { return mUnplayedTiles; }
  const TileTypeSet& possibleNextTiles() const { return mPossibleNextTiles; }
  const TileTypeSet& tilesForPiece(Piece piece) const { return mTilesForPiece[piece]; }
  const TileTypeSet& basicLandTilesForPiece(Piece piece) const { return mBasicLandTilesForPiece[piece]; }
  TileTypeMask basicLandTileMask(Piece piece) const { return mBasicLandTileMasks[piece]; }
  // The basic land tiles for the kind with their likelihoods: what the player
  // may still bring to a city that holds none of them yet.
  const PowerDistribution& landDistribution(Piece piece) const { return mLandDistributions[piece]; }
  // The strongest possible next tile that is not fast; nothing when none has
  // influence over the kind.
  TileType bestSlowTile(Piece piece) const { return mBestSlowTile[piece]; }
  const PowerDistribution& powerDistribution() const { return mPowerDistribution; }
  bool tileExchangeInHand() const { return mTileExchangeInHand; }
  float handFraction() const { return mHandFraction; }
  float tileExchangeShare() const { return mTileExchangeShare; }
  float unplayedShare() const { return mUnplayedShare; }
  float roninInHandProbability() const { return mRoninInHandProbability; }
  ZTypes::ZUByte numPlayedBasicLand() const { return mNumPlayedBasicLand; }
  bool tileExchangeUsable() const { return mTileExchangeUsable; }

private:
  // Only the tiles of a deck can have been played.
  bool isPlayed(TileType type) const {
    const std::size_t index = static_cast<std::size_t>(type());
    return index < mTilesPlayed.size() && mTilesPlayed[index];
  }
  // The likelihood from the fields it rests on; recalculate keeps the table.
  float computeLikelihood(TileType type) const;

  float mHandKnowledgeWeight;
  Hand mHand;
  TileFlags mTilesPlayed;
  TileTypeSet mUnplayedTiles;
  TileTypeSet mPossibleNextTiles;
  TileSetsPerPiece mTilesForPiece;
  TileSetsPerPiece mBasicLandTilesForPiece;
  ZTypes::IDIndexedContainer<Piece, boost::array<TileTypeMask, NUMBER_OF_PIECE_TYPES>> mBasicLandTileMasks;
  ZTypes::IDIndexedContainer<Piece, boost::array<PowerDistribution, NUMBER_OF_PIECE_TYPES>>
      mLandDistributions;
  TilePerPiece mBestSlowTile;
  PowerDistribution mPowerDistribution;
  boost::array<float, NUMBER_OF_TILE_TYPES> mLikelihoods;
  bool mTileExchangeInHand;
  float mHandFraction;
  float mTileExchangeShare;
  float mUnplayedShare;
  float mRoninInHandProbability;
  ZTypes::ZUByte mNumPlayedBasicLand;
  bool mTileExchangeUsable;
  bool mInitialised;
};

} // namespace Tavrel
