/*
 * Estimates which tile a player may play next and what the hand may hold, blending a copy of the
 * real hand with what the played tiles alone reveal. The knowledge weight sets the mix: 0 uses
 * only the played tiles, 1 only the hand. initialize copies the player's state and playTile
 * advances that copy; both end in recalculate, which rebuilds the derived tables from the hand,
 * the played flags and the weight. Queries then read those tables, so they reflect the state as of
 * the last of these calls.
 */
#include "model/PlayerStatusReport.h"

#include "foundation/ZException.h"

namespace Tavrel {

namespace {

bool isTileType(TileType type) {
  return type() >= 0 && type() < NUMBER_OF_TILE_TYPES;
}

} // namespace

// The likelihoods start at zero, so before initialize no tile counts as a possible next one.
PlayerStatusReport::PlayerStatusReport()
    : mHandKnowledgeWeight(0.0f), mTileExchangeInHand(false), mHandFraction(0.0f), mTileExchangeShare(0.0f),
      mUnplayedShare(0.0f), mRoninInHandProbability(0.0f), mNumPlayedBasicLand(0), mTileExchangeUsable(false),
      mInitialised(false) {
  mTilesPlayed.fill(false);
  mBestSlowTile.fill(TileType());
  mBasicLandTileMasks.fill(0);
  mLikelihoods.fill(0.0f);
}

void PlayerStatusReport::initialize(const PlayerState& state, float handKnowledgeWeight) {
  mHandKnowledgeWeight = handKnowledgeWeight;
  mHand = state.hand();
  mTilesPlayed = state.tilesPlayed();
  recalculate();
  // Set last, so a first call that throws midway leaves the report refusing playTile.
  mInitialised = true;
}

void PlayerStatusReport::playTile(TileType type) {
  if (!mInitialised) {
    Z_THROW(ZTypes::ZException, "attempt to manipulate uninitialized PlayerStatusReport");
  }
  // Checked before the type serves as an index into the played flags.
  if (!isTileType(type)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad TileType");
  }
  if (isPlayed(type)) {
    return;
  }
  mHand.erase(type); // a tile the copy did not hold is only marked played
  mTilesPlayed[static_cast<std::size_t>(type())] = true;
  recalculate();
}

// With weight 0.5 and a hand fraction of 0.4, an unplayed tile in the copied hand gets 0.5 * 0.4 +
// 0.5 = 0.7, and an unplayed one outside it 0.2.
float PlayerStatusReport::probabilityTileInHand(TileType type) const {
  const double weight = mHandKnowledgeWeight;
  const double open = mUnplayedTiles.hasTileType(type) ? mHandFraction : 0.0;
  const double known = mHand.hasTileType(type) ? 1.0 : 0.0;
  return static_cast<float>((1.0 - weight) * open + known * weight);
}

float PlayerStatusReport::likelihoodNextTileIs(TileType type) const {
  return isTileType(type) ? mLikelihoods[static_cast<std::size_t>(type())] : 0.0f;
}

// Blends an even share over the unplayed tiles with an even share over the hand. With weight 0.25,
// ten unplayed tiles and a hand of five holding this one, the result is 0.75 * 0.1 + 0.25 * 0.2 =
// 0.125. A played basic land can still score, because a tile exchange may lift it and play it
// again.
float PlayerStatusReport::computeLikelihood(TileType type) const {
  const double weight = mHandKnowledgeWeight;
  const bool played = isPlayed(type);
  const bool basicLand = type.isBasicLand();

  double open = 0.0;
  if (!played) {
    open = mUnplayedShare;
  } else if (basicLand) {
    open = mTileExchangeShare;
  }

  // The known part divides by the hand size only when the hand holds a tile.
  double known = 0.0;
  const double handSize = static_cast<double>(mHand.size());
  if (mHand.hasTileType(type)) {
    known = 1.0 / handSize;
  } else if (mTileExchangeInHand && mNumPlayedBasicLand != 0 && basicLand && played) {
    // The tile exchange's own share of the hand, split evenly over the basic lands it could lift.
    // The hand is not empty here, since it holds the exchange.
    known = (1.0 / handSize) / mNumPlayedBasicLand;
  }
  return static_cast<float>((1.0 - weight) * open + known * weight);
}

// The order matters: the unplayed set and the played land count feed the shares, the shares feed
// the likelihoods, and the likelihoods decide the possible tiles and the tables per piece.
void PlayerStatusReport::recalculate() {
  mPowerDistribution.clear();
  mNumPlayedBasicLand = 0;

  mUnplayedTiles.clear();
  for (ZTypes::ZSByte t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
    const TileType type(t);
    if (!isPlayed(type)) {
      mUnplayedTiles.addTileType(type);
    } else if (type.isBasicLand()) {
      ++mNumPlayedBasicLand;
    }
  }
  const ZTypes::ZULong unplayed = mUnplayedTiles.size();
  const ZTypes::ZULong capacity = static_cast<ZTypes::ZULong>(mHand.getHandCapacity().getZLong());

  // The chance that a given unplayed tile is in a full hand: capacity 6 with 15 unplayed tiles
  // gives 0.4. Once the unplayed tiles fit into the hand, all of them must be there, hence 1.
  mHandFraction = unplayed > capacity ? static_cast<float>(static_cast<double>(capacity) / unplayed) : 1.0f;
  mUnplayedShare = unplayed != 0 ? static_cast<float>(1.0 / unplayed) : 0.0f;
  mRoninInHandProbability = probabilityTileInHand(TileType::ronin);
  mTileExchangeInHand = mHand.hasTileType(TileType::tile_exchange);

  // With the hand known exactly the tile exchange must be in it; otherwise it
  // may be anywhere it has not been played from.
  const bool tileExchangeAvailable =
      mHandKnowledgeWeight == 1.0f ? mTileExchangeInHand : !isPlayed(TileType::tile_exchange);
  mTileExchangeUsable = mNumPlayedBasicLand != 0 && tileExchangeAvailable;
  // With ten unplayed tiles and four played basic lands, each of those lands gets 0.1 / 4 = 0.025.
  mTileExchangeShare = mTileExchangeUsable
                           ? static_cast<float>(static_cast<double>(mUnplayedShare) / mNumPlayedBasicLand)
                           : 0.0f;

  // The searches read these over and over between two recalculations.
  for (ZTypes::ZSByte t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
    mLikelihoods[static_cast<std::size_t>(t)] = computeLikelihood(TileType(t));
  }

  mPossibleNextTiles.clear();
  for (ZTypes::ZSByte t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
    const TileType type(t);
    // At weight 1 this leaves the tiles in the hand, plus the played basic lands when the hand
    // holds the tile exchange.
    if (likelihoodNextTileIs(type) > 0.0f) {
      mPossibleNextTiles.addTileType(type);
    }
  }

  for (ZTypes::ZSByte p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
    const Piece piece(p);
    TileTypeSet& forPiece = mTilesForPiece[piece];
    TileTypeSet& basicLandForPiece = mBasicLandTilesForPiece[piece];
    TileTypeMask& basicLandMask = mBasicLandTileMasks[piece];
    PowerDistribution& landDistribution = mLandDistributions[piece];
    forPiece.clear();
    basicLandForPiece.clear();
    basicLandMask = 0;
    landDistribution.clear();
    // Stays a default TileType when no slow tile has influence over the piece.
    TileType best;
    InfluenceLevel bestInfluence = 0;
    for (const TileType type : mPossibleNextTiles) {
      const InfluenceLevel influence = type.influenceOverPiece(piece);
      if (influence == 0) {
        continue;
      }
      forPiece.addTileType(type);
      if (type.isBasicLand()) {
        basicLandForPiece.addTileType(type);
        // One bit per tile type, at the position of its number: type 3 adds the value 8.
        basicLandMask |= TileTypeMask(1) << type();
        landDistribution.addTile(type, likelihoodNextTileIs(type));
      }
      // The strict comparison keeps the first tile met when two have equal influence.
      if (!type.isFast() && influence > bestInfluence) {
        best = type;
        bestInfluence = influence;
      }
    }
    mBestSlowTile[piece] = best;
  }

  buildPowerDistribution();
}

// Collects only water tiles, which have one distribution shared by all pieces; basic lands went
// into the distributions per piece. Needs the likelihoods to be current.
void PlayerStatusReport::buildPowerDistribution() {
  mPowerDistribution.clear();
  for (ZTypes::ZSByte t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
    const TileType type(t);
    const float likelihood = likelihoodNextTileIs(type);
    if (likelihood > 0.0f && type.isWater()) {
      mPowerDistribution.addTile(type, likelihood);
    }
  }
}

} // namespace Tavrel
