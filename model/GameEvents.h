#pragma once
// Everything that happens in a game as events: the flow of phases and turns,
// the moves of the players and the captures of closing cities. Located events
// come in three forms, told apart by the translated flag:
//   hex form         hexes set, location identifiers -1, not translated
//                    (from the host and the players, who know hexes);
//   identifier form  hexes -1, location identifiers set, translated
//                    (from the computer opponents, who think in lands,
//                    waters and cities);
//   full form        both set, translated (after the referee has completed
//                    them).
// Flow and player events carry no location and are always translated.
//
// Also the records built from events: tracked events (an event with the
// controller's event ID), plays, turns and computer turns.

#include <cstring>
#include <iosfwd>
#include <type_traits>

#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

// ---------------------------------------------------------------------------
// Event types

// The twenty kinds of event; value v is the vocabulary word enterPhase + v.
// The details record of an event, as its type selects it: the phase events carry flow
// details, the turn steps player details.
enum class GameEventDetailsKind : ZTypes::ZUByte { flow, player, tile, piece, exchange, capture, none };

class GameEventType : public ZTypes::ID<ZTypes::ZSByte> {
public:
  enum GameEventTypeEnum : ZTypes::ZSByte {
    enterPhase = 0,
    configurePhase,
    startPhase,
    exitPhase,
    endPhase,
    enterTurn,
    updateTurn,
    exitTurn,
    startTurn,
    skipTurn,
    endTurn,
    undoTurn,
    undoPlay,
    tileSelection,
    pieceSelection,
    tileDraw,
    tilePlacement,
    piecePlacement,
    pieceExchange,
    pieceCapture
  };
  static constexpr int NUMBER_OF_EVENT_TYPES = 20;

  constexpr GameEventType() = default; // -1, no event
  constexpr GameEventType(GameEventTypeEnum value) : ID(value) {}
  constexpr explicit GameEventType(ZTypes::ZSByte value) : ID(value) {}
  constexpr explicit GameEventType(const ID<ZTypes::ZSByte>& id) : ID(id) {}
  // enterPhase ... pieceCapture; any other symbol throws
  // "Initializing GameEventType with a bad symbol".
  explicit GameEventType(ZTypes::Symbol symbol);

  constexpr ZTypes::ZSByte operator()() const { return mValue; }
  constexpr bool isLegal() const { return mValue >= 0 && mValue < NUMBER_OF_EVENT_TYPES; }
  // The flow events move the game from phase to phase and from turn to turn; only the
  // system sends them. The other legal types are the events of a player's turn.
  constexpr bool isFlowEvent() const { return mValue >= enterPhase && mValue <= exitTurn; }
  // The details the type carries; none for a type outside 0 to 19.
  constexpr GameEventDetailsKind detailsKind() const;

  // Values outside 0 to 19 throw "bad GameEventTypes".
  ZTypes::Symbol getSymbol() const;
  // Writes the type's word ("tilePlacement"); a bad type throws before
  // anything is written.
  void print(std::ostream& out) const;
};

constexpr GameEventDetailsKind GameEventType::detailsKind() const {
  switch (mValue) {
  case enterPhase:
  case configurePhase:
  case startPhase:
  case exitPhase:
  case endPhase:
    return GameEventDetailsKind::flow;
  case enterTurn:
  case updateTurn:
  case exitTurn:
  case startTurn:
  case skipTurn:
  case endTurn:
  case undoTurn:
  case undoPlay:
    return GameEventDetailsKind::player;
  case tileSelection:
  case tileDraw:
  case tilePlacement:
    return GameEventDetailsKind::tile;
  case pieceSelection:
  case piecePlacement:
    return GameEventDetailsKind::piece;
  case pieceExchange:
    return GameEventDetailsKind::exchange;
  case pieceCapture:
    return GameEventDetailsKind::capture;
  default:
    return GameEventDetailsKind::none;
  }
}

// The details kind a reader expects.
enum class GameEventDetailsTypeEnum : ZTypes::ZUByte {
  flow = 0,
  tile = 1,
  piece = 2,
  capture = 3,
  exchange = 4
};

// ---------------------------------------------------------------------------
// Details records

struct FlowEventDetails {
  ZTypes::Symbol mProperty;
  ZTypes::Symbol mValue;
};

struct PlayerEventDetails {
  PlayerID mPlayer;
};

// The location of a tile or piece: its hex, and the LandID or WaterID of a
// tile's hex or the CityID of a piece's city.
struct PlayEventDetails {
  HexID mHex;
  ZTypes::ZSByte mLocation = -1;

  LandID landID() const { return LandID(mLocation); }
  WaterID waterID() const { return WaterID(mLocation); }
  CityID cityID() const { return CityID(mLocation); }
};

// The tile type comes before the owner, the reverse of a Tile.
struct TileEventDetails : PlayEventDetails {
  TileType mTileType;
  PlayerID mOwner;

  Tile tile() const { return Tile(mOwner, mTileType); }
};

struct PieceEventDetails : PlayEventDetails {
  Piece mPiece;
};

struct CaptureEventDetails : PieceEventDetails {
  PlayerID mPlayer; // the capturer; -1 nobody, the piece is discarded
};

struct ExchangeEventDetails : PieceEventDetails {
  Piece mPiece2;
  HexID mHex2;
  ZTypes::ZSByte mLocation2 = -1;

  CityID cityID2() const { return CityID(mLocation2); }
};

// ---------------------------------------------------------------------------
// Events

class GameEvent;

namespace SerializationUtility {
void readSerialObjectData(std::istream& in, GameEvent& event);
} // namespace SerializationUtility

class GameEvent {
public:
  // Type -1, not translated, every detail none. Inline: a new turn holds
  // thirty-five of them.
  GameEvent() : mType(), mTranslated(false) {}

  GameEventType type() const { return mType; }
  bool isTranslated() const { return mTranslated; }
  // Readers of details may state the kind they expect; nothing is checked.
  void verifyDetailsType(GameEventDetailsTypeEnum) const {}

  // Flow events.
  ZTypes::Symbol property() const { return mDetails.mFlow.mProperty; }
  ZTypes::Symbol value() const { return mDetails.mFlow.mValue; }
  // Player events; for a capture, the capturing player.
  PlayerID playerID() const;
  // Located events.
  HexID hexID() const { return mDetails.mTile.mHex; }
  LandID landID() const { return mDetails.mTile.landID(); }
  WaterID waterID() const { return mDetails.mTile.waterID(); }
  CityID cityID() const { return mDetails.mTile.cityID(); }
  Tile tile() const { return mDetails.mTile.tile(); }
  Piece piece() const { return mDetails.mPiece.mPiece; }
  // Exchange events.
  Piece piece2() const { return mDetails.mExchange.mPiece2; }
  HexID hexID2() const { return mDetails.mExchange.mHex2; }
  CityID cityID2() const { return mDetails.mExchange.cityID2(); }

  // The whole details record of each kind, to complete an event and pass it
  // back through a full-form initialiser.
  const FlowEventDetails& flowDetails() const { return mDetails.mFlow; }
  const PlayerEventDetails& playerDetails() const { return mDetails.mPlayer; }
  const TileEventDetails& tileDetails() const { return mDetails.mTile; }
  const PieceEventDetails& pieceDetails() const { return mDetails.mPiece; }
  const CaptureEventDetails& captureDetails() const { return mDetails.mCapture; }
  const ExchangeEventDetails& exchangeDetails() const { return mDetails.mExchange; }

  // Each initialiser sets the type, its fields and the flag, nothing else.
  // Phase events hold the property `phase` and the phase as value.
  void initEnterPhase(ZTypes::Symbol phase);
  void initConfigurePhase(ZTypes::Symbol property, ZTypes::Symbol value);
  void initStartPhase(ZTypes::Symbol phase);
  void initExitPhase(ZTypes::Symbol phase);
  void initEndPhase(ZTypes::Symbol phase);

  void initEnterTurn(PlayerID player);
  void initUpdateTurn(PlayerID player);
  void initExitTurn(PlayerID player);
  void initStartTurn(PlayerID player);
  void initSkipTurn(PlayerID player);
  void initEndTurn(PlayerID player);
  void initUndoTurn(PlayerID player);
  void initUndoPlay(PlayerID player);

  // Hex form.
  void initTileSelection(Tile tile, HexID hex);
  void initPieceSelection(Piece piece, HexID hex);
  void initTileDraw(Tile tile); // no hex, no location
  void initTilePlacement(Tile tile, HexID hex);
  void initPiecePlacement(Piece piece, HexID hex);
  void initPieceExchange(Piece piece, HexID hex, Piece piece2, HexID hex2);
  void initPieceCapture(PlayerID capturer, Piece piece, HexID hex);

  // Identifier form.
  void initTilePlacement(Tile tile, LandID land);
  void initTilePlacement(Tile tile, WaterID water);
  void initPiecePlacement(Piece piece, CityID city);
  void initPieceExchange(Piece piece, CityID city, Piece piece2, CityID city2);
  void initPieceCapture(PlayerID capturer, Piece piece, CityID city);

  // Full form: the whole record as given.
  void initTilePlacement(const TileEventDetails& details);
  void initPiecePlacement(const PieceEventDetails& details);
  void initPieceExchange(const ExchangeEventDetails& details);
  void initPieceCapture(const CaptureEventDetails& details);

private:
  // The saved-game reader restores the fields as they were written.
  friend void SerializationUtility::readSerialObjectData(std::istream& in, GameEvent& event);

  void initPhaseEvent(GameEventType type, ZTypes::Symbol phase);
  void initPlayerEvent(GameEventType type, PlayerID player);
  void initTileEvent(GameEventType type, Tile tile, HexID hex, ZTypes::ZSByte location, bool translated);
  void initPieceEvent(GameEventType type, Piece piece, HexID hex, ZTypes::ZSByte location, bool translated);

  // The located records share their PlayEventDetails base at the start, and
  // the capture and exchange records their PieceEventDetails base.
  union Details {
    // Every field -1.
    Details() { std::memset(static_cast<void*>(this), 0xFF, sizeof(*this)); }

    FlowEventDetails mFlow;
    PlayerEventDetails mPlayer;
    TileEventDetails mTile;
    PieceEventDetails mPiece;
    CaptureEventDetails mCapture;
    ExchangeEventDetails mExchange;
  };

  GameEventType mType;
  bool mTranslated;
  Details mDetails;
};

// A queued event with the controller's event ID (-1 none).
class TrackedGameEvent {
public:
  TrackedGameEvent() = default;
  TrackedGameEvent(const GameEvent& event, ZTypes::ID<short> eventID) : mEvent(event), mEventID(eventID) {}

  const GameEvent& event() const { return mEvent; }
  GameEvent& event() { return mEvent; }
  ZTypes::ID<short> eventID() const { return mEventID; }
  void setEventID(ZTypes::ID<short> eventID) { mEventID = eventID; }

private:
  GameEvent mEvent;
  ZTypes::ID<short> mEventID;
};

// ---------------------------------------------------------------------------
// Plays, turns and computer turns

// The events the referee committed for one play, in order. Seven events fit:
// a tile exchange, the placement of the lifted tile and the captures of the
// two cities that placement can close.
class Play {
public:
  static constexpr ZTypes::ZULong MAX_EVENTS = 7;
  typedef ZTypes::ZArray<GameEvent, MAX_EVENTS> EventArray;

  ZTypes::ZULong numEvents() const { return mEvents.size(); }
  const GameEvent& event(ZTypes::ZULong index) const { return mEvents[index]; }
  GameEvent& event(ZTypes::ZULong index) { return mEvents[index]; }
  const GameEvent& lastEvent() const { return mEvents[mEvents.size() - 1]; }
  GameEvent& lastEvent() { return mEvents[mEvents.size() - 1]; }
  // A full play refuses the event and stays as it was.
  void addEvent(const GameEvent& event) { mEvents.push_back(event); }

  const EventArray& events() const { return mEvents; }
  EventArray& events() { return mEvents; }

private:
  EventArray mEvents;
};

// Append one hex-form event to a play.
void addTilePlacementEvent(Play& play, Tile tile, HexID hex);
void addPieceExchangeEvent(Play& play, Piece piece, HexID hex, Piece piece2, HexID hex2);
void addPieceCaptureEvent(Play& play, Piece piece, HexID hex, PlayerID capturer);

// One player's turn: its plays, the tiles drawn at its end, and whether it was
// skipped.
class Turn {
public:
  static constexpr ZTypes::ZULong MAX_PLAYS = 5;
  typedef ZTypes::ZArray<Play, MAX_PLAYS> PlayArray;

  Turn() = default; // no player; for records read back
  explicit Turn(PlayerID player) : mPlayer(player), mSkipped(false) {}

  ZTypes::ZULong numPlays() const { return mPlays.size(); }
  const Play& play(ZTypes::ZULong index) const { return mPlays[index]; }
  Play& play(ZTypes::ZULong index) { return mPlays[index]; }
  const Play& lastPlay() const { return mPlays[mPlays.size() - 1]; }
  Play& lastPlay() { return mPlays[mPlays.size() - 1]; }
  // Grows the turn by one empty play; a full turn throws and stays as it was.
  Play& addPlay();
  const PlayArray& plays() const { return mPlays; }
  PlayArray& plays() { return mPlays; }

  PlayerID playerID() const { return mPlayer; }
  void setPlayerID(PlayerID player) { mPlayer = player; }
  const TileTypeSet& drawnTiles() const { return mDrawnTiles; }
  TileTypeSet& drawnTiles() { return mDrawnTiles; }
  bool isSkipped() const { return mSkipped; }
  void setSkipped(bool skipped) { mSkipped = skipped; }

private:
  PlayArray mPlays;
  PlayerID mPlayer;
  TileTypeSet mDrawnTiles;
  bool mSkipped = false;
};

// Every copy of a game state copies its record of turns.
static_assert(std::is_trivially_copyable<Turn>::value, "a turn must copy as a block of bytes");

// A computer player's chosen turn as a flat list of identifier-form events, in
// the order the referee applies them. The referee appends the captures of the
// cities the placements close to the same list, so it has room for the
// player's own events (at most seven) and every capture they can cause.
class AITurn {
public:
  static constexpr ZTypes::ZULong MAX_EVENTS = 32;
  typedef ZTypes::ZArray<GameEvent, MAX_EVENTS> EventArray;

  explicit AITurn(PlayerID player) : mPlayer(player) {}

  PlayerID playerID() const { return mPlayer; }
  ZTypes::ZULong size() const { return mEvents.size(); }
  bool empty() const { return mEvents.empty(); }
  const GameEvent& operator[](ZTypes::ZULong index) const { return mEvents[index]; }
  GameEvent& operator[](ZTypes::ZULong index) { return mEvents[index]; }
  const EventArray& events() const { return mEvents; }

  // The shape the referee shares with Play.
  ZTypes::ZULong numEvents() const { return mEvents.size(); }
  const GameEvent& event(ZTypes::ZULong index) const { return mEvents[index]; }

  // No events, every slot back to the empty event.
  void clear();

  // Every add refuses, and leaves the turn as it was, when its events do not
  // all fit.
  void addEvent(const GameEvent& event);
  void addPieceExchange(Piece piece, CityID city, Piece piece2, CityID city2);
  // A ship; any other tile throws "attempt to place non-water tile on water".
  void addShipTilePlacement(TileType type, WaterID water);
  void addRoninTilePlacement(LandID land);
  // A land tile other than the tile exchange, which goes through
  // addTileExchange.
  void addLandTilePlacement(TileType type, LandID land);
  // The tile exchange on the first land, then the lifted tile on the second.
  void addTileExchange(TileType moved, LandID first, LandID second);

private:
  void checkRoomFor(ZTypes::ZULong events) const;

  EventArray mEvents;
  PlayerID mPlayer;
};

} // namespace Tavrel
