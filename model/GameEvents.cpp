/*
 * Builds events and collects them into plays, turns and computer turns. The public initialisers
 * pass through a few private helpers or copy a finished details record, and each sets the type,
 * the fields of one union member and the translated flag together, so the type tells which member
 * may be read. The hex overloads leave the event untranslated, while those taking a land, water or
 * city identifier mark it translated. The free functions append hex-form events to a Play, and
 * AITurn appends identifier-form events for its own player, testing type and room before it
 * changes its list.
 */
#include "model/GameEvents.h"

#include <cstring>
#include <ostream>

#include "foundation/ZException.h"
#include "model/TavrelSymbols.h"

namespace Tavrel {

namespace {

// Both constants equal the -1 that the 0xFF fill of a new event leaves, so a field set to none
// here reads the same as one never written.
constexpr ZTypes::ZSByte NO_LOCATION = -1;
const HexID NO_HEX(ZTypes::rangeCast<ZTypes::ZShort>(-1));

} // namespace

// ---------------------------------------------------------------------------
// GameEventType

GameEventType::GameEventType(ZTypes::Symbol symbol) {
  // The offset from enterPhase is the type's value: the word 16 places after it gives 16,
  // tilePlacement. A negative offset marks a word outside the twenty.
  const ZTypes::ZLong offset = stretchOffset(Tavrel::enterPhase, NUMBER_OF_EVENT_TYPES, symbol);
  if (offset < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "Initializing GameEventType with a bad symbol");
  }
  mValue = static_cast<ZTypes::ZSByte>(offset);
}

ZTypes::Symbol GameEventType::getSymbol() const {
  // A default type is -1, so asking an uninitialised event's type for its symbol throws here.
  if (!isLegal()) {
    Z_THROW(ZTypes::ZBadParameterException, "bad GameEventTypes");
  }
  return stretchSymbol(Tavrel::enterPhase, mValue);
}

void GameEventType::print(std::ostream& out) const {
  if (!isLegal()) {
    Z_THROW(ZTypes::ZBadParameterException, "bad GameEventTypes");
  }
  out << tavrelSymbolName(stretchSymbol(Tavrel::enterPhase, mValue).getZLong());
}

// ---------------------------------------------------------------------------
// GameEvent

// Every byte of the details reads as -1 (none) until an initialiser sets it,
// so an event's unused fields are the same in every copy and every saved text.
static_assert(sizeof(GameEvent) == 16, "an event is 16 bytes");

PlayerID GameEvent::playerID() const {
  // A capture keeps its player behind the piece record. The start of the union, where mPlayer
  // lies, holds the hex in that case, so reading it would return part of a hex as a player.
  if (mType == GameEventType::pieceCapture) {
    return mDetails.mCapture.mPlayer;
  }
  return mDetails.mPlayer.mPlayer;
}

void GameEvent::initPhaseEvent(GameEventType type, ZTypes::Symbol phase) {
  mType = type;
  mDetails.mFlow.mProperty = Tavrel::phase;
  mDetails.mFlow.mValue = phase;
  mTranslated = true;
}

// Writes the player alone; on a new event the rest of the details stay -1.
void GameEvent::initPlayerEvent(GameEventType type, PlayerID player) {
  mType = type;
  mDetails.mPlayer.mPlayer = player;
  mTranslated = true;
}

void GameEvent::initTileEvent(GameEventType type, Tile tile, HexID hex, ZTypes::ZSByte location,
                              bool translated) {
  // Fields outside the tile record are left alone, so an event that is used again keeps old bytes
  // there. Start from a new GameEvent when unused fields must read as none.
  mType = type;
  mDetails.mTile.mTileType = tile.type();
  mDetails.mTile.mOwner = tile.player();
  mDetails.mTile.mHex = hex;
  mDetails.mTile.mLocation = location;
  mTranslated = translated;
}

void GameEvent::initPieceEvent(GameEventType type, Piece piece, HexID hex, ZTypes::ZSByte location,
                               bool translated) {
  // Also serves exchanges and captures: their records begin with the same piece record, so writing
  // through mPiece fills their common part. The callers then add the remaining fields.
  mType = type;
  mDetails.mPiece.mPiece = piece;
  mDetails.mPiece.mHex = hex;
  mDetails.mPiece.mLocation = location;
  mTranslated = translated;
}

void GameEvent::initEnterPhase(ZTypes::Symbol phase) {
  initPhaseEvent(GameEventType::enterPhase, phase);
}

void GameEvent::initConfigurePhase(ZTypes::Symbol property, ZTypes::Symbol value) {
  // The caller names the property here, whereas the other four phase events fix it to the word
  // phase.
  mType = GameEventType::configurePhase;
  mDetails.mFlow.mProperty = property;
  mDetails.mFlow.mValue = value;
  mTranslated = true;
}

void GameEvent::initStartPhase(ZTypes::Symbol phase) {
  initPhaseEvent(GameEventType::startPhase, phase);
}
void GameEvent::initExitPhase(ZTypes::Symbol phase) {
  initPhaseEvent(GameEventType::exitPhase, phase);
}
void GameEvent::initEndPhase(ZTypes::Symbol phase) {
  initPhaseEvent(GameEventType::endPhase, phase);
}

void GameEvent::initEnterTurn(PlayerID player) {
  initPlayerEvent(GameEventType::enterTurn, player);
}
void GameEvent::initUpdateTurn(PlayerID player) {
  initPlayerEvent(GameEventType::updateTurn, player);
}
void GameEvent::initExitTurn(PlayerID player) {
  initPlayerEvent(GameEventType::exitTurn, player);
}
void GameEvent::initStartTurn(PlayerID player) {
  initPlayerEvent(GameEventType::startTurn, player);
}
void GameEvent::initSkipTurn(PlayerID player) {
  initPlayerEvent(GameEventType::skipTurn, player);
}
void GameEvent::initEndTurn(PlayerID player) {
  initPlayerEvent(GameEventType::endTurn, player);
}
void GameEvent::initUndoTurn(PlayerID player) {
  initPlayerEvent(GameEventType::undoTurn, player);
}
void GameEvent::initUndoPlay(PlayerID player) {
  initPlayerEvent(GameEventType::undoPlay, player);
}

void GameEvent::initTileSelection(Tile tile, HexID hex) {
  initTileEvent(GameEventType::tileSelection, tile, hex, NO_LOCATION, false);
}

void GameEvent::initPieceSelection(Piece piece, HexID hex) {
  initPieceEvent(GameEventType::pieceSelection, piece, hex, NO_LOCATION, false);
}

void GameEvent::initTileDraw(Tile tile) {
  initTileEvent(GameEventType::tileDraw, tile, NO_HEX, NO_LOCATION, false);
}

void GameEvent::initTilePlacement(Tile tile, HexID hex) {
  initTileEvent(GameEventType::tilePlacement, tile, hex, NO_LOCATION, false);
}

void GameEvent::initTilePlacement(Tile tile, LandID land) {
  // Land and water identifiers share mLocation: land 5 and water 5 are both stored as 5, and only
  // the tile type tells a reader whether to call landID or waterID.
  initTileEvent(GameEventType::tilePlacement, tile, NO_HEX, land(), true);
}

void GameEvent::initTilePlacement(Tile tile, WaterID water) {
  initTileEvent(GameEventType::tilePlacement, tile, NO_HEX, water(), true);
}

void GameEvent::initTilePlacement(const TileEventDetails& details) {
  mType = GameEventType::tilePlacement;
  mDetails.mTile = details;
  // The flag is set whatever the record holds, so the caller must have filled in both hex and
  // location first.
  mTranslated = true;
}

void GameEvent::initPiecePlacement(Piece piece, HexID hex) {
  initPieceEvent(GameEventType::piecePlacement, piece, hex, NO_LOCATION, false);
}

void GameEvent::initPiecePlacement(Piece piece, CityID city) {
  initPieceEvent(GameEventType::piecePlacement, piece, NO_HEX, city(), true);
}

void GameEvent::initPiecePlacement(const PieceEventDetails& details) {
  mType = GameEventType::piecePlacement;
  mDetails.mPiece = details;
  mTranslated = true;
}

void GameEvent::initPieceExchange(Piece piece, HexID hex, Piece piece2, HexID hex2) {
  initPieceEvent(GameEventType::pieceExchange, piece, hex, NO_LOCATION, false);
  mDetails.mExchange.mPiece2 = piece2;
  mDetails.mExchange.mHex2 = hex2;
  // Written out although a new event already has -1 here, so that a reused event cannot keep an
  // old second city.
  mDetails.mExchange.mLocation2 = NO_LOCATION;
}

void GameEvent::initPieceExchange(Piece piece, CityID city, Piece piece2, CityID city2) {
  initPieceEvent(GameEventType::pieceExchange, piece, NO_HEX, city(), true);
  mDetails.mExchange.mPiece2 = piece2;
  mDetails.mExchange.mHex2 = NO_HEX;
  mDetails.mExchange.mLocation2 = city2();
}

void GameEvent::initPieceExchange(const ExchangeEventDetails& details) {
  mType = GameEventType::pieceExchange;
  mDetails.mExchange = details;
  mTranslated = true;
}

void GameEvent::initPieceCapture(PlayerID capturer, Piece piece, HexID hex) {
  initPieceEvent(GameEventType::pieceCapture, piece, hex, NO_LOCATION, false);
  // The capturer is separate from the piece's owner, and -1 means the piece is discarded.
  mDetails.mCapture.mPlayer = capturer;
}

void GameEvent::initPieceCapture(PlayerID capturer, Piece piece, CityID city) {
  initPieceEvent(GameEventType::pieceCapture, piece, NO_HEX, city(), true);
  mDetails.mCapture.mPlayer = capturer;
}

void GameEvent::initPieceCapture(const CaptureEventDetails& details) {
  mType = GameEventType::pieceCapture;
  mDetails.mCapture = details;
  mTranslated = true;
}

// ---------------------------------------------------------------------------
// Plays

void addTilePlacementEvent(Play& play, Tile tile, HexID hex) {
  GameEvent event;
  event.initTilePlacement(tile, hex);
  play.addEvent(event);
}

void addPieceExchangeEvent(Play& play, Piece piece, HexID hex, Piece piece2, HexID hex2) {
  GameEvent event;
  event.initPieceExchange(piece, hex, piece2, hex2);
  play.addEvent(event);
}

void addPieceCaptureEvent(Play& play, Piece piece, HexID hex, PlayerID capturer) {
  GameEvent event;
  // The capturer comes first in the initialiser but last in this function's parameters.
  event.initPieceCapture(capturer, piece, hex);
  play.addEvent(event);
}

// ---------------------------------------------------------------------------
// Turns

Play& Turn::addPlay() {
  // The old size is the new play's index: with two plays it is 2 and the size becomes 3. With five
  // plays the resize to 6 throws before any slot is touched.
  const ZTypes::ZULong index = mPlays.size();
  mPlays.resize(static_cast<std::int64_t>(index) + 1);
  // Assigning a new Play ensures that the slot holds no events, whatever it held before.
  mPlays[index] = Play();
  return mPlays[index];
}

// ---------------------------------------------------------------------------
// Computer turns

void AITurn::clear() {
  // Replacing the whole array, not just its size, also resets the unused slots. The player stays.
  mEvents = EventArray();
}

void AITurn::checkRoomFor(ZTypes::ZULong events) const {
  // Exactly full is allowed: 30 events plus 2 makes 32 and passes, 31 plus 2 makes 33 and throws.
  if (mEvents.size() + events > MAX_EVENTS) {
    Z_THROW(ZTypes::ZException, "no room for more events in AITurn");
  }
}

void AITurn::addEvent(const GameEvent& event) {
  checkRoomFor(1);
  mEvents.push_back(event);
}

void AITurn::addPieceExchange(Piece piece, CityID city, Piece piece2, CityID city2) {
  checkRoomFor(1);
  GameEvent event;
  event.initPieceExchange(piece, city, piece2, city2);
  mEvents.push_back(event);
}

void AITurn::addShipTilePlacement(TileType type, WaterID water) {
  // Tested before the room, so a wrong tile gives the parameter error even when the turn is full.
  if (!type.isWater()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to place non-water tile on water");
  }
  checkRoomFor(1);
  GameEvent event;
  event.initTilePlacement(Tile(mPlayer, type), water);
  mEvents.push_back(event);
}

void AITurn::addRoninTilePlacement(LandID land) {
  checkRoomFor(1);
  GameEvent event;
  // The type is fixed here, so this add needs no tile test.
  event.initTilePlacement(Tile(mPlayer, TileType::ronin), land);
  mEvents.push_back(event);
}

void AITurn::addLandTilePlacement(TileType type, LandID land) {
  if (!type.isLand()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to place non-land tile on land");
  }
  // Placed alone, a tile exchange would lack the second event that puts the lifted tile down, so
  // it is refused here.
  if (type.isTileExchange()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to place tile exchange via addLandTilePlacement");
  }
  checkRoomFor(1);
  GameEvent event;
  event.initTilePlacement(Tile(mPlayer, type), land);
  mEvents.push_back(event);
}

void AITurn::addTileExchange(TileType moved, LandID first, LandID second) {
  // Room for both events is claimed at once. With 31 events in the list, testing one at a time
  // would append the exchange and then fail, leaving half a move.
  checkRoomFor(2);
  GameEvent exchange;
  exchange.initTilePlacement(Tile(mPlayer, TileType::tile_exchange), first);
  GameEvent placement;
  placement.initTilePlacement(Tile(mPlayer, moved), second);
  // The exchange must come first, because the referee applies the list in order and the tile has
  // to be lifted before it is placed on the second land.
  mEvents.push_back(exchange);
  mEvents.push_back(placement);
}

} // namespace Tavrel
