/*
 * Judges whether a step of the game is allowed, by reading the state and answering either OK or a
 * refusal that names the broken rule. Small tests of one rule each are chained so that the first
 * refusal ends the chain; the order therefore decides which message a player gets, and puts the
 * test for a kind of hex ahead of the lookups that rely on it. The check functions at the end
 * build one such chain per event type or phase exit, and choose different rules by phase. The game
 * state is taken by const reference throughout, and the one result besides the message is the
 * placement kind filled in by checkTilePlacement.
 */
#include "rules/RefereeEvaluator.h"

#include "model/MapConfiguration.h"
#include "rules/PiecePlacementGenerator.h"
#include "rules/RefereeReturns.h"

namespace Tavrel {
namespace RefereeEvaluator {

namespace {

const MapConfiguration& mapOf(const BasicGameState& state) {
  return state.configuration().getMapConfiguration();
}

// The event's hex must be on the map. The land and water tests check legality before they come
// here, and the emptiness tests rely on one of them having passed.
const HexRecord& hexOf(const GameEvent& event, const GameState& state) {
  return mapOf(state).getHex(event.hexID());
}

// Meaningful for a city hex only; canPlacePieceInCity and canSelectExchangePiece establish that
// with isCityHex before they ask for the city.
CityID cityOf(HexID hex, const GameState& state) {
  return mapOf(state).getHex(hex).getCityID();
}

const Hand& currentHand(const GameState& state) {
  return state.getPlayerState(state.currentPlayer()).hand();
}

// A piece outside the three kinds stands in no city.
bool cityHolds(const CityContents& city, Piece piece) {
  // The legality test must stay on the left: pieces straight from an event reach this point, and
  // an illegal one must not get as far as hasPiece.
  return piece.isLegal() && city.hasPiece(piece);
}

bool isPieceExchangeTile(TileType type) {
  return type == TileType(TileType::piece_exchange);
}

// Counts kinds, not pieces: with 3, 0 and 1 pieces left of the three kinds the answer is 2. The
// three tests on remaining pieces below are thresholds on this number.
int numKindsToPlace(const GameState& state) {
  int kinds = 0;
  for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
    if (state.getPiecesToPlace()[Piece(kind)] > 0) {
      ++kinds;
    }
  }
  return kinds;
}

// A turn records at most five plays. Hands of up to five tiles run out before
// that; a larger hand is stopped here before a sixth play could be opened.
RefereeMessage hasRoomForAnotherPlay(const GameState& state) {
  // The turn is tested first because currentTurn is read only when there is one. An open play
  // passes even when the turn is at its limit, since going on with it opens no new play.
  if (state.isTurnInProgress() && !state.isPlayInProgress() &&
      state.currentTurn().numPlays() >= Turn::MAX_PLAYS) {
    return REFEREE_MESSAGE(cantSelectTile);
  }
  return IS_OK_MESSAGE;
}

// The hand walk shared by handHasPlayableTile and handHasPlayableFastTile.
RefereeMessage walkHand(const GameState& state, bool fastOnly, RefereeMessage answer) {
  // Stops at the first tile that can be played. The answer passed in is what an empty hand gets,
  // and any hand in which nothing more specific is found.
  for (TileType type : currentHand(state)) {
    if (fastOnly && !type.isFast()) {
      continue;
    }
    if (canPlayTile(type, state.currentPlayer(), state)) {
      return IS_OK_MESSAGE;
    }
    // Reached only when the tile cannot be played. A piece exchange tile then replaces the general
    // refusal with the more telling one, whatever its place in the hand.
    if (isPieceExchangeTile(type)) {
      answer = REFEREE_MESSAGE(noValidPieceExchangePlays);
    }
  }
  return answer;
}

bool hasEmptyWaterHex(const BasicGameState& board) {
  for (WaterID water = 0; water <= mapOf(board).getMaxWaterID(); water = water() + 1) {
    if (board.getWaterHexContents(water) == NULL_TILE) {
      return true;
    }
  }
  return false;
}

// A tile of the player's that the tile exchange may lift.
bool hasTileToLift(PlayerID player, const BasicGameState& board) {
  // The same three conditions that isExchangeableTile applies to the hex a player chose: own tile,
  // land, not fast. The two must agree, or a tile exchange could be called playable with no hex
  // that accepts it.
  for (LandID land = 0; land <= mapOf(board).getMaxLandID(); land = land() + 1) {
    const Tile& lying = board.getLandHexContents(land);
    if (lying.player() == player && lying.type().isLand() && !lying.type().isFast()) {
      return true;
    }
  }
  return false;
}

// Open and of capacity below 3: the cities a piece exchange may use.
bool isExchangeCandidate(CityID city, const BasicGameState& state) {
  // A city takes each kind at most once, so a full city of capacity 3 holds all three kinds and
  // lacks nothing that it could receive.
  return !state.isCityClosed(city) && mapOf(state).getCityCapacity(city) < 3;
}

// Some other city can take the piece of the city in exchange for one of its
// own that the city lacks.
bool hasExchangePartner(CityID city, Piece piece, const BasicGameState& state) {
  // The caller has made sure that the first city holds the piece. If it holds only kind 0, a city
  // with only kind 1 is a partner, but one with kinds 0 and 1 is not, because it would receive a
  // second piece of kind 0.
  const CityContents& first = state.getCityContents(city);
  for (CityID other = 0; other <= mapOf(state).getMaxCityID(); other = other() + 1) {
    if (other == city || !isExchangeCandidate(other, state)) {
      continue;
    }
    const CityContents& second = state.getCityContents(other);
    if (second.hasPiece(piece)) {
      continue;
    }
    for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
      // Cannot match the offered piece itself, as cities that already hold it were passed over
      // above.
      if (second.hasPiece(Piece(kind)) && !first.hasPiece(Piece(kind))) {
        return true;
      }
    }
  }
  return false;
}

} // namespace

// ---------------------------------------------------------------------------
// The turn and the play

RefereeMessage isCurrentPlayer(const GameEvent&, PlayerID player, const GameState& state) {
  return player == state.currentPlayer() ? IS_OK_MESSAGE : REFEREE_MESSAGE(notPlayersTurn);
}

RefereeMessage hasCurrentTurn(const GameState& state) {
  return state.isTurnInProgress() ? IS_OK_MESSAGE : REFEREE_MESSAGE(noTurnInProgress);
}

RefereeMessage noCurrentTurn(const GameState& state) {
  return state.isTurnInProgress() ? REFEREE_MESSAGE(turnInProgress) : IS_OK_MESSAGE;
}

RefereeMessage hasCurrentPlay(const GameState& state) {
  return state.isPlayInProgress() ? IS_OK_MESSAGE : REFEREE_MESSAGE(noPlayInProgress);
}

RefereeMessage noCurrentPlay(const GameState& state) {
  return state.isPlayInProgress() ? REFEREE_MESSAGE(playInProgress) : IS_OK_MESSAGE;
}

// Needs a turn in progress. checkEndTurn makes sure of that with hasCurrentTurn before it asks.
RefereeMessage hasPlaysThisTurn(const GameState& state) {
  state.validateTurnActive();
  return state.currentTurn().numPlays() > 0 ? IS_OK_MESSAGE : REFEREE_MESSAGE(noPlaysThisTurn);
}

// Needs a turn in progress as well, which is why canSkipTurn asks only after testing for one.
RefereeMessage hasNoPlaysThisTurn(const GameState& state) {
  state.validateTurnActive();
  return state.currentTurn().numPlays() == 0 ? IS_OK_MESSAGE : REFEREE_MESSAGE(playsThisTurn);
}

RefereeMessage tilesPlayed(const Play& play, const GameState&) {
  return play.numEvents() > 0 ? IS_OK_MESSAGE : REFEREE_MESSAGE(emptyPlay);
}

// The first event alone classifies a play, so the later steps of an exchange do not change the
// result. A play that opens with anything but a tile placement counts as normal.
RefereeMessage isFastTilePlay(const Play& play, const GameState& state) {
  RETURN_ON_REFUSAL(tilesPlayed(play, state));
  const GameEvent& first = play.event(0);
  if (first.type() == GameEventType::tilePlacement && first.tile().type().isFast()) {
    return IS_OK_MESSAGE;
  }
  return REFEREE_MESSAGE(normalTilePlay);
}

namespace {

// The play opens with a placement of the given tile type.
bool opensWith(const Play& play, TileType type) {
  // The play must have at least one event; both callers answer emptyPlay before they come here.
  const GameEvent& first = play.event(0);
  return first.type() == GameEventType::tilePlacement && first.tile().type() == type;
}

} // namespace

RefereeMessage isTileExchangePlay(const Play& play, const GameState&) {
  if (play.numEvents() == 0) {
    return REFEREE_MESSAGE(emptyPlay);
  }
  return opensWith(play, TileType::tile_exchange) ? IS_OK_MESSAGE : REFEREE_MESSAGE(notTileExchangePlay);
}

RefereeMessage isPieceExchangePlay(const Play& play, const GameState&) {
  if (play.numEvents() == 0) {
    return REFEREE_MESSAGE(emptyPlay);
  }
  return opensWith(play, TileType::piece_exchange) ? IS_OK_MESSAGE : REFEREE_MESSAGE(notPieceExchangePlay);
}

// ---------------------------------------------------------------------------
// Phases and set-up

RefereeMessage isHandSelectionPhase(const GameState& state) {
  return state.phase() == GameStatePhaseEnum::handSelection ? IS_OK_MESSAGE
                                                            : REFEREE_MESSAGE(notInHandSelectionPhase);
}

RefereeMessage isCityConfigurationPhase(const GameState& state) {
  return state.phase() == GameStatePhaseEnum::cityConfiguration
             ? IS_OK_MESSAGE
             : REFEREE_MESSAGE(notInCityConfigurationPhase);
}

RefereeMessage isGamePlayPhase(const GameState& state) {
  return state.phase() == GameStatePhaseEnum::gamePlay ? IS_OK_MESSAGE : REFEREE_MESSAGE(notInGamePlayPhase);
}

// The comparison is for equality, so a hand holding more tiles than its capacity would not count
// as full either.
bool isHandFull(const Hand& hand) {
  return static_cast<ZTypes::ZLong>(hand.size()) == hand.getHandCapacity().getZLong();
}

// Looks at the hand of the player who sent the event, not of the current player, because in hand
// selection all players act at the same time.
RefereeMessage isHandSelected(const GameEvent&, PlayerID player, const GameState& state) {
  return isHandFull(state.getPlayerState(player).hand()) ? IS_OK_MESSAGE : REFEREE_MESSAGE(handNotSelected);
}

RefereeMessage areAllHandsSelected(const GameState& state) {
  for (const PlayerState& player : state.playerStates()) {
    if (!isHandFull(player.hand())) {
      return REFEREE_MESSAGE(handNotSelected);
    }
  }
  return IS_OK_MESSAGE;
}

RefereeMessage arePiecesLeftToPlace(const GameState& state) {
  return numKindsToPlace(state) > 0 ? IS_OK_MESSAGE : REFEREE_MESSAGE(allPiecesPlaced);
}

// Also refuses when nothing is left, and then with remainingPiecesIdentical. canStartTurn
// therefore asks arePiecesLeftToPlace first, so that an empty supply gets its own message.
RefereeMessage areRemainingPiecesDifferent(const GameState& state) {
  return numKindsToPlace(state) >= 2 ? IS_OK_MESSAGE : REFEREE_MESSAGE(remainingPiecesIdentical);
}

// Zero kinds pass as well as one, so city configuration can also end when every piece has been
// placed.
RefereeMessage areRemainingPiecesIdentical(const GameState& state) {
  return numKindsToPlace(state) <= 1 ? IS_OK_MESSAGE : REFEREE_MESSAGE(remainingPiecesDifferent);
}

RefereeMessage isPieceToPlace(const GameEvent& event, const GameState& state) {
  const Piece piece = event.piece();
  // Legality comes first because the piece is the index into the counts.
  if (!piece.isLegal() || state.getPiecesToPlace()[piece] == 0) {
    return REFEREE_MESSAGE(invalidPiece);
  }
  return IS_OK_MESSAGE;
}

RefereeMessage canPlacePieceInCity(const GameEvent& event, const GameState& state) {
  // Must come first: everything below reads the city of this hex.
  RETURN_ON_REFUSAL(isCityHex(event.hexID(), state));
  const MapConfiguration& map = mapOf(state);
  const CityID city = cityOf(event.hexID(), state);
  const CityContents& contents = state.getCityContents(city);
  const int capacity = map.getCityCapacity(city);
  if (contents.numPieces() >= capacity) {
    return REFEREE_MESSAGE(cityIsFull);
  }
  // Cities are filled from the largest down. This finds the largest capacity among the cities that
  // still have room, the chosen city included.
  int largestWithRoom = 0;
  for (CityID other = 0; other <= map.getMaxCityID(); other = other() + 1) {
    const int otherCapacity = map.getCityCapacity(other);
    if (state.getCityContents(other).numPieces() < otherCapacity && otherCapacity > largestWithRoom) {
      largestWithRoom = otherCapacity;
    }
  }
  // The chosen city has room and took part in the search, so a difference can only mean that a
  // larger one is waiting. With capacities 3, 2 and 1 and the first city full, the result is 2,
  // and the city of capacity 1 is refused.
  if (largestWithRoom != capacity) {
    return REFEREE_MESSAGE(largerCitiesRemain);
  }
  if (cityHolds(contents, event.piece())) {
    return REFEREE_MESSAGE(pieceInCity);
  }
  // The same rule as the random placement: a placement after which the
  // remaining pieces no longer fit the cities would leave the phase with no end.
  PiecePlacement placement;
  placement.mCityID = city;
  placement.mPiece = event.piece();
  placement.mExists = true;
  // Only a piece that is legal and still to be placed is tried out. Others pass here and are
  // turned down by isPieceToPlace, which checkPiecePlacement runs before this function.
  if (event.piece().isLegal() && state.getPiecesToPlace()[event.piece()] > 0 &&
      PiecePlacementGenerator::strandsPieces(state, placement)) {
    return REFEREE_MESSAGE(invalidPiece);
  }
  return IS_OK_MESSAGE;
}

// ---------------------------------------------------------------------------
// Tiles

RefereeMessage isPlayersTile(const GameEvent& event, PlayerID player, const GameState&) {
  return event.tile().player() == player ? IS_OK_MESSAGE : REFEREE_MESSAGE(notPlayersTile);
}

RefereeMessage isTileInHand(const GameEvent& event, PlayerID player, const GameState& state) {
  return state.getPlayerState(player).isTileInHand(event.tile().type()) ? IS_OK_MESSAGE
                                                                        : REFEREE_MESSAGE(tileNotInHand);
}

RefereeMessage isTileInPlay(const GameEvent& event, const GameState& state) {
  return event.tile().type() == state.tileTypeInPlay() ? IS_OK_MESSAGE : REFEREE_MESSAGE(tileNotInPlay);
}

RefereeMessage isTileReturnable(const GameEvent&, PlayerID, const GameState& state) {
  return state.canReturnTile() ? IS_OK_MESSAGE : REFEREE_MESSAGE(cantReturnTile);
}

RefereeMessage isLandTile(const GameEvent& event, const GameState&) {
  return event.tile().type().isLand() ? IS_OK_MESSAGE : REFEREE_MESSAGE(notLandTile);
}

RefereeMessage isWaterTile(const GameEvent& event, const GameState&) {
  return event.tile().type().isWater() ? IS_OK_MESSAGE : REFEREE_MESSAGE(notWaterTile);
}

RefereeMessage isNotFastTile(const GameEvent& event, const GameState&) {
  return event.tile().type().isFast() ? REFEREE_MESSAGE(fastTile) : IS_OK_MESSAGE;
}

RefereeMessage isNotTileExchangeTile(const GameEvent& event, const GameState&) {
  return event.tile().type().isTileExchange() ? REFEREE_MESSAGE(tileExchangeTile) : IS_OK_MESSAGE;
}

// For fast tiles other than the piece exchange no board test is made: whether a hex accepts the
// tile is decided when it is placed.
RefereeMessage isPlayableFastTile(const GameEvent& event, const GameState& state) {
  const TileType type = event.tile().type();
  if (!type.isFast()) {
    return REFEREE_MESSAGE(notFastTile);
  }
  if (isPieceExchangeTile(type)) {
    return hasValidPieceExchange(state);
  }
  return IS_OK_MESSAGE;
}

// ---------------------------------------------------------------------------
// Hexes and cities

RefereeMessage isLandHex(const GameEvent& event, const GameState& state) {
  // The legality test guards the map lookup. An illegal hex is a real case, since it is how a
  // piece exchange tile is placed.
  if (!event.hexID().isLegal() || hexOf(event, state).getHexIDType() != HexIDType(HexIDType::land)) {
    return REFEREE_MESSAGE(notLandHex);
  }
  return IS_OK_MESSAGE;
}

RefereeMessage isWaterHex(const GameEvent& event, const GameState& state) {
  if (!event.hexID().isLegal() || hexOf(event, state).getHexIDType() != HexIDType(HexIDType::water)) {
    return REFEREE_MESSAGE(notWaterHex);
  }
  return IS_OK_MESSAGE;
}

// For land hexes only: isLandHex has to pass first, as the land ID is read from the hex without
// another test.
RefereeMessage isLandHexEmpty(const GameEvent& event, const GameState& state) {
  return state.getLandHexContents(hexOf(event, state).getLandID()) == NULL_TILE
             ? IS_OK_MESSAGE
             : REFEREE_MESSAGE(hexNotEmpty);
}

// The water counterpart, to be asked only after isWaterHex has passed.
RefereeMessage isWaterHexEmpty(const GameEvent& event, const GameState& state) {
  return state.getWaterHexContents(hexOf(event, state).getWaterID()) == NULL_TILE
             ? IS_OK_MESSAGE
             : REFEREE_MESSAGE(hexNotEmpty);
}

// The piece exchange tile lies on no hex, so naming a legal one is the error here.
RefereeMessage isPieceExchangeHex(const GameEvent& event, const GameState&) {
  return event.hexID().isLegal() ? REFEREE_MESSAGE(notPieceExchangeHex) : IS_OK_MESSAGE;
}

RefereeMessage isCityHex(HexID hex, const GameState& state) {
  const MapConfiguration& map = mapOf(state);
  // Both bounds are tested before the lookup on the right, so a hex outside the map is refused as
  // not being a city. The highest hex ID itself is valid.
  if (hex() < 0 || hex() > map.getMaxHexID()() ||
      map.getHex(hex).getHexIDType() != HexIDType(HexIDType::city)) {
    return REFEREE_MESSAGE(notCityHex);
  }
  return IS_OK_MESSAGE;
}

RefereeMessage isCityOfHexClosed(const GameEvent& event, const GameState& state) {
  return state.isCityClosed(cityOf(event.hexID(), state)) ? IS_OK_MESSAGE : REFEREE_MESSAGE(cityIsOpen);
}

RefereeMessage isCityOfHexOpen(const GameEvent& event, const GameState& state) {
  return state.isCityClosed(cityOf(event.hexID(), state)) ? REFEREE_MESSAGE(cityIsClosed) : IS_OK_MESSAGE;
}

RefereeMessage isPieceInCity(const GameEvent& event, const GameState& state) {
  return cityHolds(state.getCityContents(cityOf(event.hexID(), state)), event.piece())
             ? IS_OK_MESSAGE
             : REFEREE_MESSAGE(pieceNotInCity);
}

RefereeMessage isPieceInPlay(const GameEvent& event, const GameState& state) {
  return event.piece() == state.pieceInPlay() ? IS_OK_MESSAGE : REFEREE_MESSAGE(pieceNotInPlay);
}

// A legal piece in play means that the first half of an exchange has been chosen and the next
// selection is the second.
RefereeMessage isFirstExchangePiece(const GameState& state) {
  return state.pieceInPlay().isLegal() ? REFEREE_MESSAGE(firstExchangePieceSelected) : IS_OK_MESSAGE;
}

// The refusal cityIsFull speaks of the capacity here: a city of capacity 3 gets it however many
// pieces it holds at the moment.
RefereeMessage isExchangeCity(const GameEvent& event, const GameState& state) {
  RETURN_ON_REFUSAL(isCityOfHexOpen(event, state));
  return mapOf(state).getCityCapacity(cityOf(event.hexID(), state)) < 3 ? IS_OK_MESSAGE
                                                                        : REFEREE_MESSAGE(cityIsFull);
}

// ---------------------------------------------------------------------------
// The hand, the turn and the whole game

bool canPlayTile(TileType type, PlayerID player, const BasicGameState& board) {
  // Tiles are sorted by what they need. Water tiles need a free water hex and the piece exchange
  // needs no hex at all, so both are settled before the count of empty land hexes can rule the
  // tile out.
  if (type.isWater()) {
    return hasEmptyWaterHex(board);
  }
  if (isPieceExchangeTile(type)) {
    return hasValidPieceExchange(board) == IS_OK_MESSAGE;
  }
  // The tile exchange also needs an empty hex, for the tile it lifts.
  if (board.numEmptyLands() == 0) {
    return false;
  }
  return !type.isTileExchange() || hasTileToLift(player, board);
}

// Takes the player and the board as arguments, so unlike walkHand it is not tied to the current
// player. An empty hand gives false.
bool canPlayAnyTile(PlayerID player, const BasicGameState& board) {
  for (TileType type : board.getPlayerState(player).hand()) {
    if (canPlayTile(type, player, board)) {
      return true;
    }
  }
  return false;
}

// Tries each pair of candidate cities once, with a before b, and looks for kinds p and q that
// could change places without giving either city a duplicate. With cities {0} and {1} the pair {0,
// 1} fits; with {0, 1} and {1} none does. A map with a single city is refused at once, because the
// outer loop does not run.
RefereeMessage hasValidPieceExchange(const BasicGameState& state) {
  // Both orders of two kinds are listed because the cities are visited in one order only: {1}
  // followed by {0} is found by the pair {1, 0}.
  static const Piece PAIRS[][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
  const CityID last = mapOf(state).getMaxCityID();
  for (CityID a = 0; a < last; a = a() + 1) {
    if (!isExchangeCandidate(a, state)) {
      continue;
    }
    const CityContents& first = state.getCityContents(a);
    for (CityID b = a() + 1; b <= last; b = b() + 1) {
      if (!isExchangeCandidate(b, state)) {
        continue;
      }
      const CityContents& second = state.getCityContents(b);
      for (const auto& pair : PAIRS) {
        const Piece p = pair[0];
        const Piece q = pair[1];
        if (first.hasPiece(p) && !second.hasPiece(p) && !first.hasPiece(q) && second.hasPiece(q)) {
          return IS_OK_MESSAGE;
        }
      }
    }
  }
  return REFEREE_MESSAGE(noValidPieceExchangePlays);
}

RefereeMessage handHasPlayableTile(const GameState& state) {
  return walkHand(state, false, REFEREE_MESSAGE(noPlayableTileInHand));
}

RefereeMessage handHasPlayableFastTile(const GameState& state) {
  return walkHand(state, true, REFEREE_MESSAGE(noPlayableFastTileInHand));
}

// OK for a turn without plays. Callers compare only with OK, so any refusal, an empty play
// included, limits the rest of the turn to fast tiles.
RefereeMessage hasntPlayedNormalTile(const Turn& turn, const GameState& state) {
  for (const Play& play : turn.plays()) {
    RETURN_ON_REFUSAL(isFastTilePlay(play, state));
  }
  return IS_OK_MESSAGE;
}

// Once a normal tile has been played, only fast tiles in the hand count as playable. The test for
// a turn in progress lets canStartTurn and canSkipTurn ask between turns too, when there is no
// current turn to look through.
RefereeMessage hasPlayableTile(const GameState& state) {
  RETURN_ON_REFUSAL(checkGameEndCondition(state));
  if (state.isTurnInProgress() && hasntPlayedNormalTile(state.currentTurn(), state) != IS_OK_MESSAGE) {
    return handHasPlayableFastTile(state);
  }
  return handHasPlayableTile(state);
}

// hasPlayableTile repeats the end condition, but testing it here first makes the end of the game
// win over playInProgress as the answer.
RefereeMessage canStartPlay(const GameState& state) {
  RETURN_ON_REFUSAL(checkGameEndCondition(state));
  RETURN_ON_REFUSAL(noCurrentPlay(state));
  RETURN_ON_REFUSAL(hasPlayableTile(state));
  return hasRoomForAnotherPlay(state);
}

RefereeMessage canSelectTile(const GameEvent& event, PlayerID, const GameState& state) {
  // Speaks for the hand as a whole; the chosen tile is judged by the steps after it.
  RETURN_ON_REFUSAL(hasPlayableTile(state));
  // Once placed, the piece exchange keeps its play open until two pieces
  // change places, so it is taken up only while some exchange is possible.
  if (isPieceExchangeTile(event.tile().type())) {
    RETURN_ON_REFUSAL(hasValidPieceExchange(state));
  }
  state.validateTurnActive();
  // After a normal tile the chosen tile must itself be fast. That some other tile in the hand is
  // fast is not enough.
  if (hasntPlayedNormalTile(state.currentTurn(), state) != IS_OK_MESSAGE) {
    RETURN_ON_REFUSAL(isPlayableFastTile(event, state));
  }
  return hasRoomForAnotherPlay(state);
}

RefereeMessage isExchangeableTile(const GameEvent& event, PlayerID player, const GameState& state) {
  // Reached for an occupied hex. A player who puts an ordinary tile on one is told that no tile
  // exchange is under way.
  if (!state.tileTypeInPlay().isTileExchange()) {
    return REFEREE_MESSAGE(notInTileExchange);
  }
  // The tile on the hex is wrapped in an event of its own so that the ordinary tile checks can be
  // applied to it instead of to the tile being placed.
  GameEvent lying;
  lying.initTileSelection(state.getLandHexContents(hexOf(event, state).getLandID()), event.hexID());
  RETURN_ON_REFUSAL(isPlayersTile(lying, player, state));
  RETURN_ON_REFUSAL(isLandTile(lying, state));
  return isNotFastTile(lying, state);
}

// An exchange is in progress when the open play began with its tile. The play must exist before
// currentPlay is read, hence the order.
RefereeMessage isTileExchangeInProgress(const GameState& state) {
  RETURN_ON_REFUSAL(hasCurrentPlay(state));
  return isTileExchangePlay(state.currentPlay(), state);
}

RefereeMessage isPieceExchangeInProgress(const GameState& state) {
  RETURN_ON_REFUSAL(hasCurrentPlay(state));
  return isPieceExchangePlay(state.currentPlay(), state);
}

RefereeMessage canSelectExchangePiece(const GameEvent& event, const GameState& state) {
  // City hex, usable city and piece present are required of both selections. The hex test has to
  // lead, since the other two look up the city.
  RETURN_ON_REFUSAL(isCityHex(event.hexID(), state));
  RETURN_ON_REFUSAL(isExchangeCity(event, state));
  RETURN_ON_REFUSAL(isPieceInCity(event, state));
  if (isFirstExchangePiece(state) == IS_OK_MESSAGE) {
    // The play stays open until a second piece completes the exchange, so the
    // first is taken only where a second can follow.
    return hasExchangePartner(cityOf(event.hexID(), state), event.piece(), state)
               ? IS_OK_MESSAGE
               : REFEREE_MESSAGE(noValidPieceExchangePlays);
  }
  // The first piece and its hex are held in play, and the second selection is compared with them.
  // If 0 was taken from {0}, then 1 from {1, 2} is accepted, leaving {1} and {0, 2}.
  if (event.hexID() == state.hexInPlay()) {
    return REFEREE_MESSAGE(sameCity);
  }
  if (event.piece() == state.pieceInPlay()) {
    return REFEREE_MESSAGE(samePiece);
  }
  // The first city must lack the piece that would come to it.
  if (cityHolds(state.getCityContents(cityOf(state.hexInPlay(), state)), event.piece())) {
    return REFEREE_MESSAGE(pieceInCity);
  }
  // The second city must lack the piece it would receive: after taking 0 from {0}, choosing 1 from
  // {0, 1} is refused here.
  if (cityHolds(state.getCityContents(cityOf(event.hexID(), state)), state.pieceInPlay())) {
    return REFEREE_MESSAGE(pieceInCity);
  }
  return IS_OK_MESSAGE;
}

RefereeMessage canStartTurn(const GameState& state) {
  switch (state.phase()) {
  case GameStatePhaseEnum::handSelection:
    return IS_OK_MESSAGE;
  case GameStatePhaseEnum::cityConfiguration:
    // Turns stop once a single kind is left; ending the phase places the rest.
    RETURN_ON_REFUSAL(arePiecesLeftToPlace(state));
    return areRemainingPiecesDifferent(state);
  // Covers game play and any phase not named above.
  default:
    RETURN_ON_REFUSAL(checkGameEndCondition(state));
    return hasPlayableTile(state);
  }
}

RefereeMessage canSkipTurn(const GameState& state) {
  RETURN_ON_REFUSAL(isGamePlayPhase(state));
  // Must come before the last line. After the end of the game hasPlayableTile refuses too, and
  // that refusal would be read as leave to skip.
  RETURN_ON_REFUSAL(checkGameEndCondition(state));
  if (state.isTurnInProgress()) {
    RETURN_ON_REFUSAL(hasNoPlaysThisTurn(state));
  }
  // The answer is reversed: skipping is allowed just when the current player has nothing to play.
  return hasPlayableTile(state) == IS_OK_MESSAGE ? REFEREE_MESSAGE(playableTileInHand) : IS_OK_MESSAGE;
}

// OK means that the game goes on; a refusal names the reason it ended. Without classic rules the
// only end is that no city is open.
RefereeMessage checkGameEndCondition(const GameState& state) {
  if (state.configuration().getClassicRules()) {
    static const RefereeMessage ALL_CAPTURED[NUMBER_OF_PIECE_TYPES] = {REFEREE_MESSAGE(allBuddhasCaptured),
                                                                       REFEREE_MESSAGE(allHelmetsCaptured),
                                                                       REFEREE_MESSAGE(allRiceCaptured)};
    // The messages are indexed by kind and must stay in the order of the piece numbers. If several
    // kinds have run out, the lowest number gives the reason.
    for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
      if (state.numPiecesLeft(Piece(kind)) == 0) {
        return ALL_CAPTURED[kind];
      }
    }
    const PieceCounts& discarded = state.getDiscardPile();
    // The kinds are added together, so discards of 2, 1 and 1 end the game just as 4 of one kind
    // would.
    if (discarded[Piece(0)] + discarded[Piece(1)] + discarded[Piece(2)] >= 4) {
      return REFEREE_MESSAGE(fourPiecesTied);
    }
  }
  if (state.numOpenCities() == 0) {
    return REFEREE_MESSAGE(noOpenCities);
  }
  return IS_OK_MESSAGE;
}

// Turns the end condition round: the reason for the end becomes OK, and an OK there becomes
// gameInProgress.
RefereeMessage isGameOver(const GameState& state) {
  return checkGameEndCondition(state) != IS_OK_MESSAGE ? IS_OK_MESSAGE : REFEREE_MESSAGE(gameInProgress);
}

// ---------------------------------------------------------------------------
// Handler checks

RefereeMessage checkStartTurn(const GameEvent& event, PlayerID player, const GameState& state) {
  // In hand selection every player chooses at once.
  if (state.phase() == GameStatePhaseEnum::handSelection) {
    return IS_OK_MESSAGE;
  }
  RETURN_ON_REFUSAL(isCurrentPlayer(event, player, state));
  RETURN_ON_REFUSAL(noCurrentTurn(state));
  return canStartTurn(state);
}

// A started turn is not required. canSkipTurn accepts a skip before the turn begins, or within it
// as long as nothing has been played.
RefereeMessage checkSkipTurn(const GameEvent& event, PlayerID player, const GameState& state) {
  RETURN_ON_REFUSAL(isCurrentPlayer(event, player, state));
  return canSkipTurn(state);
}

// In hand selection a full hand is enough, whoever is current. In the other phases a turn needs at
// least one finished play, so a player who cannot play has to skip rather than end the turn.
RefereeMessage checkEndTurn(const GameEvent& event, PlayerID player, const GameState& state) {
  if (state.phase() == GameStatePhaseEnum::handSelection) {
    return isHandSelected(event, player, state);
  }
  RETURN_ON_REFUSAL(isCurrentPlayer(event, player, state));
  RETURN_ON_REFUSAL(hasCurrentTurn(state));
  RETURN_ON_REFUSAL(noCurrentPlay(state));
  return hasPlaysThisTurn(state);
}

// Tests only whose turn it is; whether there is a snapshot to go back to is not asked here.
RefereeMessage checkUndo(const GameEvent& event, PlayerID player, const GameState& state) {
  return isCurrentPlayer(event, player, state);
}

RefereeMessage checkTileSelection(const GameEvent& event, PlayerID player, const GameState& state) {
  if (state.phase() == GameStatePhaseEnum::handSelection) {
    return IS_OK_MESSAGE;
  }
  RETURN_ON_REFUSAL(isCurrentPlayer(event, player, state));
  RETURN_ON_REFUSAL(hasCurrentTurn(state));
  // Tiles are played in game play only; a tile taken up in city
  // configuration could never be placed.
  RETURN_ON_REFUSAL(isGamePlayPhase(state));
  // A tile is taken up from the hand, never from a hex.
  if (event.hexID().isLegal()) {
    return REFEREE_MESSAGE(tileNotInHand);
  }
  // The null tile asks to put the tile in play back. It is answered before the exchange tests, so
  // canReturnTile alone decides, even during an exchange.
  if (event.tile() == NULL_TILE) {
    return isTileReturnable(event, player, state);
  }
  // An open exchange keeps its tile in play until its second step: taking up
  // another tile would leave the exchange with nothing to finish it.
  if (isTileExchangeInProgress(state) == IS_OK_MESSAGE) {
    return REFEREE_MESSAGE(tileExchangeIncomplete);
  }
  if (isPieceExchangeInProgress(state) == IS_OK_MESSAGE) {
    return REFEREE_MESSAGE(pieceExchangeIncomplete);
  }
  RETURN_ON_REFUSAL(isPlayersTile(event, player, state));
  RETURN_ON_REFUSAL(isTileInHand(event, player, state));
  return canSelectTile(event, player, state);
}

RefereeMessage checkPieceSelection(const GameEvent& event, PlayerID player, const GameState& state) {
  RETURN_ON_REFUSAL(isCurrentPlayer(event, player, state));
  RETURN_ON_REFUSAL(hasCurrentTurn(state));
  // The same event has two meanings: in game play it picks one of the two pieces of an open
  // exchange, in city configuration it takes up the piece to be placed.
  if (state.phase() == GameStatePhaseEnum::gamePlay) {
    RETURN_ON_REFUSAL(isPieceExchangeInProgress(state));
    return canSelectExchangePiece(event, state);
  }
  RETURN_ON_REFUSAL(isCityConfigurationPhase(state));
  // One piece per turn in city configuration.
  RETURN_ON_REFUSAL(hasNoPlaysThisTurn(state));
  if (event.piece() == ILLEGAL_PIECE) {
    return IS_OK_MESSAGE; // puts the piece in play back
  }
  return isPieceToPlace(event, state);
}

RefereeMessage checkTileDraw(const GameEvent& event, PlayerID player, const GameState& state) {
  RETURN_ON_REFUSAL(isHandSelectionPhase(state));
  return isPlayersTile(event, player, state);
}

RefereeMessage checkTilePlacement(const GameEvent& event, PlayerID player, const GameState& state,
                                  TilePlacementKind& kind) {
  // Set before the first test, so a refusal leaves the caller with none and not with a kind from
  // an earlier call.
  kind = TilePlacementKind::none;
  RETURN_ON_REFUSAL(isCurrentPlayer(event, player, state));
  RETURN_ON_REFUSAL(hasCurrentTurn(state));
  RETURN_ON_REFUSAL(isGamePlayPhase(state));
  RETURN_ON_REFUSAL(isPlayersTile(event, player, state));
  // This applies to the second step of a tile exchange as well, so a lifted tile has to be in the
  // hand by the time it lands.
  RETURN_ON_REFUSAL(isTileInHand(event, player, state));
  RETURN_ON_REFUSAL(isTileInPlay(event, state));

  const bool landingExchange = isTileExchangeInProgress(state) == IS_OK_MESSAGE;
  const TileType type = event.tile().type();
  // A landing continues the open play, and canStartPlay would refuse it with playInProgress. It
  // also skips the water and piece exchange branches and goes straight to the land rules.
  if (!landingExchange) {
    RETURN_ON_REFUSAL(canStartPlay(state));
    if (type.isWater()) {
      RETURN_ON_REFUSAL(isWaterHex(event, state));
      RETURN_ON_REFUSAL(isWaterHexEmpty(event, state));
      kind = TilePlacementKind::shipTile;
      return IS_OK_MESSAGE;
    }
    // A tile that is neither water nor land is taken as the piece exchange. It needs an exchange
    // to be possible now, because its play ends only when two pieces have changed places.
    if (!type.isLand()) {
      RETURN_ON_REFUSAL(isPieceExchangeHex(event, state));
      RETURN_ON_REFUSAL(hasValidPieceExchange(state));
      kind = TilePlacementKind::pieceExchangeTile;
      return IS_OK_MESSAGE;
    }
  }

  RETURN_ON_REFUSAL(isLandHex(event, state));
  // The state of the hex separates the two steps of a tile exchange: an occupied hex starts it by
  // lifting, an empty one receives the tile.
  if (isLandHexEmpty(event, state) == IS_OK_MESSAGE) {
    // A tile exchange tile on an empty hex would have nothing to lift.
    RETURN_ON_REFUSAL(isNotTileExchangeTile(event, state));
    kind = landingExchange ? TilePlacementKind::tileExchangeLanding : TilePlacementKind::landTile;
    return IS_OK_MESSAGE;
  }
  RETURN_ON_REFUSAL(isExchangeableTile(event, player, state));
  kind = TilePlacementKind::tileExchangeStart;
  return IS_OK_MESSAGE;
}

RefereeMessage checkPiecePlacement(const GameEvent& event, PlayerID player, const GameState& state) {
  RETURN_ON_REFUSAL(isCityConfigurationPhase(state));
  RETURN_ON_REFUSAL(isCurrentPlayer(event, player, state));
  RETURN_ON_REFUSAL(hasCurrentTurn(state));
  RETURN_ON_REFUSAL(isPieceInPlay(event, state));
  // Needed besides isPieceInPlay, which compares the two pieces and does not ask whether they are
  // legal or still in supply.
  RETURN_ON_REFUSAL(isPieceToPlace(event, state));
  return canPlacePieceInCity(event, state);
}

// The event itself is not examined, only that an exchange is open; the rules for its two pieces
// are applied by canSelectExchangePiece when each is selected.
RefereeMessage checkPieceExchange(const GameEvent&, const GameState& state) {
  return isPieceExchangeInProgress(state);
}

// The opposite of an exchange, which needs an open city: pieces are captured only from a closed
// one, and only while they are still in it.
RefereeMessage checkPieceCapture(const GameEvent& event, const GameState& state) {
  RETURN_ON_REFUSAL(isCityOfHexClosed(event, state));
  return isPieceInCity(event, state);
}

RefereeMessage checkEndHandSelection(const GameState& state) {
  RETURN_ON_REFUSAL(isHandSelectionPhase(state));
  return areAllHandsSelected(state);
}

// The phase may end with one kind left over, the same point at which canStartTurn stops giving out
// turns, so one of the two is possible at any moment of the phase between turns.
RefereeMessage checkEndCityConfiguration(const GameState& state) {
  RETURN_ON_REFUSAL(isCityConfigurationPhase(state));
  return areRemainingPiecesIdentical(state);
}

RefereeMessage checkEndGamePlay(const GameState& state) {
  RETURN_ON_REFUSAL(isGamePlayPhase(state));
  return isGameOver(state);
}

} // namespace RefereeEvaluator
} // namespace Tavrel
