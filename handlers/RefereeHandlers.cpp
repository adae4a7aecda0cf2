// The handlers through which the movie plays: single events and whole turns,
// the texts of the referee's messages, the players' update records, the
// system and player queues of the game controller; the set-ups that put a game
// into a chosen state; scores, snapshots and saved games.

#include <boost/optional.hpp>
#include <string>
#include <vector>

#include "foundation/ZException.h"
#include "handlers/RefereeUtilities.h"
#include "handlers/TavrelUtilities.h"
#include "host/CMain_IMoaMmXScript.h"
#include "host/PropList.h"
#include "host/TavrelGlobals.h"
#include "host/ZMOAUtilities.h"
#include "host/ZNotAListError.h"
#include "model/GameConfiguration.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelSymbols.h"
#include "model/TavrelTestUtility.h"
#include "model/TavrelTypes.h"
#include "rules/GameController.h"
#include "rules/LingoPlayer.h"
#include "rules/RefereeController.h"
#include "rules/RefereeEvaluator.h"
#include "rules/RefereeMessages.h"
#include "rules/RefereeScorer.h"
#include "rules/UpdateRecord.h"

namespace {

using Tavrel::GameController;
using Tavrel::GameEvent;
using Tavrel::PlayerID;
using Tavrel::RefereeMessage;
using ZTypes::Symbol;
using ZTypes::ZBadParameterException;
using ZTypes::ZLong;

constexpr ZLong HIGHEST_PLAYER = Tavrel::MAX_PLAYERS - 1;

// A player number that must name a player or the system: the whole number is
// checked, so that a number outside the signed byte cannot pass as another
// player once narrowed.
PlayerID checkedPlayer(ZLong number) {
  if (number > HIGHEST_PLAYER) {
    Z_THROW(ZBadParameterException, "PlayerID too large");
  }
  if (number < -1) {
    Z_THROW(ZBadParameterException, "PlayerID too small");
  }
  return ZTypes::rangeCast<PlayerID>(number);
}

bool isSeat(ZLong number) {
  return number >= 0 && number <= HIGHEST_PLAYER;
}

// The record among the application state's four, also for a seat that has no
// player yet. The whole number is judged before it is narrowed.
Tavrel::UpdateRecord& updateRecordOf(GameController& controller, ZLong number) {
  if (!isSeat(number)) {
    Z_THROW(ZBadParameterException, "no update record for that player number");
  }
  return controller.getUpdateRecords()[ZTypes::rangeCast<PlayerID>(number)];
}

// The host-driven player whose held events the movie fetches and confirms.
Tavrel::LingoPlayer& lingoPlayerOf(GameController& controller, ZLong number) {
  if (number < 0 || number > controller.getMaxPlayerID().getZLong() || !controller.isBroadcasting()) {
    Z_THROW(ZTypes::ZException, "Player ID outside of number of players");
  }
  const Tavrel::PlayerPtr player = controller.getPlayer(ZTypes::rangeCast<PlayerID>(number));
  Tavrel::LingoPlayer* const lingoPlayer = dynamic_cast<Tavrel::LingoPlayer*>(player.get());
  if (player->type() != Tavrel::local || lingoPlayer == nullptr) {
    Z_THROW(ZTypes::ZException, "Player is not a local/lingo player");
  }
  return *lingoPlayer;
}

// --- Building the event of xHandleEvent ----------------------------------------

constexpr RefereeMessage BAD_EVENT_INFO = REFEREE_MESSAGE(badEventInfo);
constexpr RefereeMessage BAD_EVENT_TYPE = REFEREE_MESSAGE(badEventType);

// The event parameters of one call (arguments 4 and 5) and what they may hold.
class EventParameters {
public:
  EventParameters(MoaMmCallInfo* callInfo, ZLong playerNumber, ZLong maxHexID)
      : mCallInfo(callInfo), mPlayerNumber(playerNumber), mMaxHexID(maxHexID),
        mCount(static_cast<ZLong>(callInfo->argCount) - 3) {}

  ZLong count() const { return mCount; }

  Symbol symbolAt(int index) const { return ZMOA::getSymbol(mCallInfo, index); }

  PlayerID playerAt(int index) const { return checkedPlayer(ZMOA::getZLong(mCallInfo, index)); }

  // One of the twenty tile types, owned by the caller.
  bool tileAt(int index, Tavrel::Tile& tile) const {
    const ZLong type = Tavrel::stretchOffset(Tavrel::buddha2, Tavrel::NUMBER_OF_TILE_TYPES, symbolAt(index));
    if (type < 0) {
      return false;
    }
    tile = Tavrel::Tile(checkedPlayer(mPlayerNumber), Tavrel::TileType(static_cast<ZTypes::ZSByte>(type)));
    return true;
  }

  bool pieceAt(int index, Tavrel::Piece& piece) const {
    const ZLong kind = Tavrel::stretchOffset(Tavrel::buddha, Tavrel::NUMBER_OF_PIECE_TYPES, symbolAt(index));
    if (kind < 0) {
      return false;
    }
    piece = Tavrel::Piece(static_cast<ZTypes::ZSByte>(kind));
    return true;
  }

  // -1 (no hex) up to the map's highest hex ID, compared before narrowing.
  bool hexAt(int index, Tavrel::HexID& hex) const {
    const ZLong number = ZMOA::getZLong(mCallInfo, index);
    if (number < -1 || number > mMaxHexID) {
      return false;
    }
    hex = Tavrel::HexID(number);
    return true;
  }

private:
  MoaMmCallInfo* mCallInfo;
  ZLong mPlayerNumber;
  ZLong mMaxHexID;
  ZLong mCount;
};

// Up to two parameters, a tile or a piece then a hex, each defaulting to none.
template <typename Thing, typename ReadThing>
bool readThingAndHex(const EventParameters& parameters, Thing& thing, Tavrel::HexID& hex,
                     ReadThing readThing) {
  if (parameters.count() < 0 || parameters.count() > 2) {
    return false;
  }
  if (parameters.count() >= 1 && !readThing(4, thing)) {
    return false;
  }
  return parameters.count() < 2 || parameters.hexAt(5, hex);
}

// Builds the event of a call; OK when it is built, else the refusal.
RefereeMessage buildEvent(const EventParameters& parameters, Symbol typeSymbol, PlayerID player,
                          GameEvent& event) {
  typedef Tavrel::GameEventType Type;
  Tavrel::Tile tile; // {-1, nothing}
  Tavrel::Piece piece;
  Tavrel::HexID hex;
  const auto readTile = [&](int index, Tavrel::Tile& into) { return parameters.tileAt(index, into); };
  const auto readPiece = [&](int index, Tavrel::Piece& into) { return parameters.pieceAt(index, into); };

  const ZLong type = Tavrel::stretchOffset(Tavrel::enterPhase, Type::NUMBER_OF_EVENT_TYPES, typeSymbol);
  switch (type) {
  case Type::enterPhase:
  case Type::startPhase:
  case Type::exitPhase:
  case Type::endPhase: {
    if (parameters.count() != 1) {
      return BAD_EVENT_INFO;
    }
    const Symbol phase = parameters.symbolAt(4);
    if (type == Type::enterPhase) {
      event.initEnterPhase(phase);
    } else if (type == Type::startPhase) {
      event.initStartPhase(phase);
    } else if (type == Type::exitPhase) {
      event.initExitPhase(phase);
    } else {
      event.initEndPhase(phase);
    }
    return Tavrel::IS_OK_MESSAGE;
  }
  case Type::configurePhase: {
    if (parameters.count() != 2) {
      return BAD_EVENT_INFO;
    }
    const Symbol property = parameters.symbolAt(4);
    const Symbol value = parameters.symbolAt(5);
    event.initConfigurePhase(property, value);
    return Tavrel::IS_OK_MESSAGE;
  }
  case Type::enterTurn:
  case Type::exitTurn: {
    if (parameters.count() != 1) {
      return BAD_EVENT_INFO;
    }
    const PlayerID turnPlayer = parameters.playerAt(4);
    if (type == Type::enterTurn) {
      event.initEnterTurn(turnPlayer);
    } else {
      event.initExitTurn(turnPlayer);
    }
    return Tavrel::IS_OK_MESSAGE;
  }
  case Type::startTurn:
  case Type::skipTurn:
  case Type::endTurn:
  case Type::undoTurn:
  case Type::undoPlay:
    if (parameters.count() != 0) {
      return BAD_EVENT_INFO;
    }
    switch (type) {
    case Type::startTurn:
      event.initStartTurn(player);
      break;
    case Type::skipTurn:
      event.initSkipTurn(player);
      break;
    case Type::endTurn:
      event.initEndTurn(player);
      break;
    case Type::undoTurn:
      event.initUndoTurn(player);
      break;
    default:
      event.initUndoPlay(player);
      break;
    }
    return Tavrel::IS_OK_MESSAGE;
  case Type::tileSelection:
  case Type::tilePlacement:
    if (!readThingAndHex(parameters, tile, hex, readTile)) {
      return BAD_EVENT_INFO;
    }
    if (type == Type::tileSelection) {
      event.initTileSelection(tile, hex);
    } else {
      event.initTilePlacement(tile, hex);
    }
    return Tavrel::IS_OK_MESSAGE;
  case Type::pieceSelection:
  case Type::piecePlacement:
    if (!readThingAndHex(parameters, piece, hex, readPiece)) {
      return BAD_EVENT_INFO;
    }
    if (type == Type::pieceSelection) {
      event.initPieceSelection(piece, hex);
    } else {
      event.initPiecePlacement(piece, hex);
    }
    return Tavrel::IS_OK_MESSAGE;
  case Type::tileDraw:
    if (parameters.count() != 1 || !parameters.tileAt(4, tile)) {
      return BAD_EVENT_INFO;
    }
    event.initTileDraw(tile);
    return Tavrel::IS_OK_MESSAGE;
  default: // updateTurn, pieceExchange, pieceCapture and every other symbol
    return BAD_EVENT_TYPE;
  }
}

// The call's answer, made from work done all or nothing: the answer is made
// within, so a change carried out whose answer cannot be made is undone too.
template <class Work>
MoaError answerAllOrNothing(GameController& controller, MoaMmCallInfo* callInfo, Work&& work) {
  return controller.allOrNothing([&] {
    callInfo->result = ZMOA::getMoaMmValue(work());
    return ZMOA::kMoaErr_NoErr;
  });
}

} // namespace

// --- Events, turns, messages and update records -----------------------------------

MoaError CMain_IMoaMmXScript::XxMessageDescription(MoaMmCallInfo* callInfo) {
  const Symbol message = ZMOA::getSymbol(callInfo, 1);
  callInfo->result = ZMOA::getMoaMmValue(Tavrel::describeRefereeMessage(message));
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxHandleEvent(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  GameController& controller = *Tavrel::gGlobals->gameController;
  const ZLong playerNumber = ZMOA::getZLong(callInfo, 2);
  const Symbol typeSymbol = ZMOA::getSymbol(callInfo, 3);
  const ZLong commit = ZMOA::getZLong(callInfo, 1);

  RefereeMessage answer = BAD_EVENT_INFO;
  if (commit == 0 || commit == 1) {
    const ZLong maxHexID =
        controller.getGameState().configuration().getMapConfiguration().getMaxHexID().getZLong();
    const EventParameters parameters(callInfo, playerNumber, maxHexID);
    GameEvent event;
    answer = buildEvent(parameters, typeSymbol, ZTypes::rangeCast<PlayerID>(playerNumber), event);
    if (answer == Tavrel::IS_OK_MESSAGE) {
      const PlayerID sender = checkedPlayer(playerNumber);
      if (commit == 1) {
        return answerAllOrNothing(controller, callInfo,
                                  [&] { return controller.handleEvent(sender, event, true); });
      }
      answer = controller.handleEvent(sender, event, false);
    }
  }
  callInfo->result = ZMOA::getMoaMmValue(answer);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxCheckUpdates(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong player = ZMOA::getZLong(callInfo, 1);
  callInfo->result = ZMOA::getMoaMmValue(updateRecordOf(*Tavrel::gGlobals->gameController, player));
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxAcknowledgeUpdates(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong player = ZMOA::getZLong(callInfo, 1);
  // The flags go down; the count of pending events stays.
  updateRecordOf(*Tavrel::gGlobals->gameController, player).reset();
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxHandleTurn(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const MoaMmValue record = ZMOA::getMoaMmValue(callInfo, 1);
  if (!ZMOA::isValuePropList(record)) {
    Z_THROW(ZBadParameterException, "xHandleTurn accepts a complete Turn record only.");
  }
  boost::optional<Tavrel::Turn> turn;
  try {
    turn = ZMOA::translateTurn(ZMOA::PropList(record));
  } catch (const ZMOA::ZNotAListError&) {
    // Answered below: a record whose lists are not lists is a bad parameter.
  }
  GameController& controller = *Tavrel::gGlobals->gameController;
  // Refused as the player's own events would be: a computer seat's turns come
  // from the computer, and a turn before its phase or turn is set up, or a
  // second one before play has moved on, would be played over or twice.
  const RefereeMessage refusal = turn ? controller.checkPlayerTurn(turn->playerID()) : Tavrel::IS_OK_MESSAGE;
  if (refusal != Tavrel::IS_OK_MESSAGE) {
    callInfo->result = ZMOA::getMoaMmValue(refusal);
    return ZMOA::kMoaErr_NoErr;
  }
  return answerAllOrNothing(controller, callInfo, [&] {
    return turn ? controller.getRefereeController().handleTurn(*turn) : REFEREE_MESSAGE(badParameter);
  });
}

// --- The system and player queues -----------------------------------------------

MoaError CMain_IMoaMmXScript::XxGetQueuedSystemEvent(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  // An empty queue gives an event without a type, which has no form.
  callInfo->result = ZMOA::getMoaMmValue(Tavrel::gGlobals->gameController->getQueuedSystemEvent());
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxProcessSystemQueue(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  GameController& controller = *Tavrel::gGlobals->gameController;
  return answerAllOrNothing(controller, callInfo, [&] { return controller.processSystemQueue(); });
}

MoaError CMain_IMoaMmXScript::XxProcessPlayerQueue(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong player = ZMOA::getZLong(callInfo, 1);
  // -1, the system, is refused by the controller in its own words.
  if (player != -1 && !isSeat(player)) {
    Z_THROW(ZBadParameterException, "no event queue for that player number");
  }
  GameController& controller = *Tavrel::gGlobals->gameController;
  controller.allOrNothing([&] { controller.processPlayerQueue(ZTypes::rangeCast<PlayerID>(player)); });
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetCurrentPhase(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  callInfo->result = ZMOA::getMoaMmValue(Tavrel::gGlobals->gameController->getCurrentPhase().getSymbol());
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetQueuedEventCount(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong player = ZMOA::getZLong(callInfo, 1);
  // A number beyond the signed byte has no queue; narrowed it could name one.
  long count = -1;
  if (player >= -128 && player <= 127) {
    count = Tavrel::gGlobals->gameController->getQueuedEventCount(ZTypes::rangeCast<PlayerID>(player));
  }
  callInfo->result = ZMOA::getMoaMmValue(count);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetPendingPlayerEvent(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong player = ZMOA::getZLong(callInfo, 1);
  GameController& controller = *Tavrel::gGlobals->gameController;
  lingoPlayerOf(controller, player);
  // Fetching takes the event off the seat: an answer that cannot be made
  // must leave it there.
  return answerAllOrNothing(controller, callInfo,
                            [&] { return lingoPlayerOf(controller, player).retrieveHeldEvent(); });
}

MoaError CMain_IMoaMmXScript::XxAcknowledgePlayerEvent(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong player = ZMOA::getZLong(callInfo, 1);
  const ZTypes::ID<short> eventID(static_cast<short>(ZMOA::getZLong(callInfo, 2)));
  GameController& controller = *Tavrel::gGlobals->gameController;
  lingoPlayerOf(controller, player);
  controller.allOrNothing([&] { controller.acknowledgeEvent(eventID, ZTypes::rangeCast<PlayerID>(player)); });
  return ZMOA::kMoaErr_NoErr;
}

// --- Set-ups ------------------------------------------------------------------------

namespace {

constexpr RefereeMessage BAD_PARAMETER = REFEREE_MESSAGE(badParameter);

// The hand that xSetPlayerHand reads, checked against the player's deck so
// that a refused hand changes nothing. Bad parameters throw.
RefereeMessage setHandFromMovie(MoaMmCallInfo* callInfo, GameController& controller) {
  const ZLong number = ZMOA::getZLong(callInfo, 1);
  if (number < 0 || number > ZLong{controller.getGameConfiguration().getPlayerCount()} - 1) {
    return REFEREE_MESSAGE(badPlayer);
  }
  const PlayerID player = checkedPlayer(number);
  const MoaMmValue contents = ZMOA::getMoaMmValue(callInfo, 2);
  if (!ZMOA::isValuePropList(contents)) {
    return BAD_PARAMETER;
  }
  const ZMOA::PropList form(contents);
  const MoaMmValue tiles = form.getMoaMmValue(Tavrel::tiles);
  const ZLong capacity = ZMOA::getZLong(form.getMoaMmValue(Tavrel::handCapacity));
  // Narrowed, a capacity beyond a byte could pass for another.
  if (capacity < 0 || capacity > 255) {
    return BAD_PARAMETER;
  }

  Tavrel::Hand hand;
  hand.setHandCapacity(Tavrel::HandCapacity(static_cast<ZTypes::ZUByte>(capacity)));
  const MoaLong count = ZMOA::listSize(tiles);
  for (MoaLong index = 0; index < count; ++index) {
    const Tavrel::TileType type(
        ZMOA::getSymbol(ZMOA::getValueFromListByIndex(tiles, static_cast<int>(index))));
    if (!type.exists()) {
      return BAD_PARAMETER; // #nothing is no tile to hold
    }
    hand.addTileType(type);
  }
  if (hand.size() > static_cast<ZTypes::ZULong>(capacity)) {
    return BAD_PARAMETER;
  }
  const Tavrel::PlayerState& state = controller.getGameState().getPlayerState(player);
  for (const Tavrel::TileType type : hand) {
    if (!state.isTileInDeck(type)) {
      return BAD_PARAMETER;
    }
  }
  return controller.getRefereeController().setPlayerHand(player, hand);
}

// The snapshot slot of a Lingo snapshot number 1 to 5, worked out wide enough
// not to overflow; every other number gives an index the controller refuses.
unsigned snapshotSlot(ZLong number) {
  return static_cast<unsigned>(static_cast<long long>(number) - 1);
}

} // namespace

MoaError CMain_IMoaMmXScript::XxGetTestGameState(MoaMmCallInfo* callInfo) {
  // A board of its own, made for the call: the running game is not touched.
  Tavrel::GameConfiguration configuration;
  Tavrel::TavrelTestUtility::setupTestConfiguration(configuration);
  Tavrel::GameState state(configuration);
  Tavrel::TavrelTestUtility::initTestGameState(state);

  using Tavrel::HexID;
  using Tavrel::Piece;
  using Tavrel::Tile;
  using Tavrel::TileType;
  const PlayerID current = state.currentPlayer();
  const Piece buddha(0), helmet(1), rice(2);
  Tavrel::TavrelTestUtility::startTurn(state);

  Tavrel::Play* play = &Tavrel::TavrelTestUtility::startPlay(state);
  Tavrel::addPieceExchangeEvent(*play, buddha, HexID(0), helmet, HexID(10));
  Tavrel::TavrelTestUtility::endPlay(state);

  play = &Tavrel::TavrelTestUtility::startPlay(state);
  Tavrel::addTilePlacementEvent(*play, Tile(current, TileType::ship1B), HexID(2));
  Tavrel::TavrelTestUtility::endPlay(state);

  play = &Tavrel::TavrelTestUtility::startPlay(state);
  Tavrel::addTilePlacementEvent(*play, Tile(current, TileType::ship2), HexID(3));
  Tavrel::TavrelTestUtility::endPlay(state);

  const PlayerID first(static_cast<ZTypes::ZSByte>(0)), second(static_cast<ZTypes::ZSByte>(1));
  play = &Tavrel::TavrelTestUtility::startPlay(state);
  Tavrel::addTilePlacementEvent(*play, Tile(current, TileType::ronin), HexID(4));
  Tavrel::addPieceCaptureEvent(*play, buddha, HexID(0), first);
  Tavrel::addPieceCaptureEvent(*play, buddha, HexID(5), first);
  Tavrel::addPieceCaptureEvent(*play, helmet, HexID(0), first);
  Tavrel::TavrelTestUtility::endPlay(state);

  play = &Tavrel::TavrelTestUtility::startPlay(state);
  Tavrel::addTilePlacementEvent(*play, Tile(current, TileType::tile_exchange), HexID(4));
  Tavrel::addTilePlacementEvent(*play, Tile(current, TileType::ronin), HexID(9));
  Tavrel::addPieceCaptureEvent(*play, buddha, HexID(10), first);
  Tavrel::addPieceCaptureEvent(*play, helmet, HexID(10), first);
  Tavrel::addPieceCaptureEvent(*play, rice, HexID(10), first);
  Tavrel::addPieceCaptureEvent(*play, buddha, HexID(15), second);
  Tavrel::TavrelTestUtility::endPlay(state);

  Tavrel::TavrelTestUtility::endTurn(state);
  callInfo->result = ZMOA::getMoaMmValue(state);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxSetPlayerHand(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  // The refusal is set in the handler below, not before the try: GCC 12 at -O1
  // and above can lose a small value set before a try whose call throws.
  RefereeMessage answer;
  try {
    GameController& controller = *Tavrel::gGlobals->gameController;
    answer = controller.allOrNothing([&] { return setHandFromMovie(callInfo, controller); });
  } catch (const ZBadParameterException&) {
    // Every bad parameter, the referee's refusals of the hand included.
    answer = BAD_PARAMETER;
  }
  callInfo->result = ZMOA::getMoaMmValue(answer);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxSetCityContents(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  GameController& controller = *Tavrel::gGlobals->gameController;
  const MoaMmValue list = ZMOA::getMoaMmValue(callInfo, 1);
  if (!ZMOA::isValueList(list)) {
    Z_THROW(ZBadParameterException, "xSetCityHexContents accepts a list of city contents.");
  }
  const MoaLong count = ZMOA::listSize(list);
  const Tavrel::MapConfiguration& map = controller.getGameState().configuration().getMapConfiguration();
  // Refused before anything is written: the table has room for the map's cities only.
  if (count < 0 || count > ZLong{map.getMaxCityID()()} + 1) {
    Z_THROW(ZBadParameterException, "Can not partially populate a list of cities.");
  }
  Tavrel::CityContentsArray contents;
  bool entriesAreLists = true;
  try {
    for (MoaLong index = 0; index < count; ++index) {
      contents.push_back(
          ZMOA::translateCityContents(ZMOA::getValueFromListByIndex(list, static_cast<int>(index))));
    }
  } catch (const ZMOA::ZNotAListError&) {
    entriesAreLists = false; // answered below, before anything is set
  }
  return answerAllOrNothing(controller, callInfo, [&] {
    return entriesAreLists ? controller.getRefereeController().setCityContents(contents)
                           : REFEREE_MESSAGE(badParameter);
  });
}

MoaError CMain_IMoaMmXScript::XxStartGamePlay(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  GameController& controller = *Tavrel::gGlobals->gameController;
  return answerAllOrNothing(controller, callInfo,
                            [&] { return controller.getRefereeController().enterGamePlay(); });
}

MoaError CMain_IMoaMmXScript::XxStartMainPhase(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong drawTiles = ZMOA::getZLong(callInfo, 1);
  if (drawTiles != 0 && drawTiles != 1) {
    callInfo->result = ZMOA::getMoaMmValue(BAD_EVENT_INFO);
    return ZMOA::kMoaErr_NoErr;
  }
  GameController& controller = *Tavrel::gGlobals->gameController;
  return answerAllOrNothing(controller, callInfo, [&] {
    Tavrel::RefereeController& referee = controller.getRefereeController();
    const RefereeMessage answer =
        referee.enterHandSelection(Tavrel::HandSelectionMode(static_cast<ZTypes::ZUByte>(drawTiles)));
    return answer == Tavrel::UPDATE_MESSAGE ? referee.enterGamePlay() : answer;
  });
}

MoaError CMain_IMoaMmXScript::XxRestoreGameConfiguration(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  Symbol map = Tavrel::original;
  if (callInfo->argCount > 1) {
    map = ZMOA::getSymbol(callInfo, 2);
  }
  const ZTypes::ZUByte code = ZTypes::rangeCast<ZTypes::ZUByte>(ZMOA::getZLong(callInfo, 1));
  GameController& controller = *Tavrel::gGlobals->gameController;
  return answerAllOrNothing(controller, callInfo,
                            [&] { return controller.restoreGameConfiguration(code, map); });
}

// --- Scores, snapshots and saved games ---------------------------------------------

MoaError CMain_IMoaMmXScript::XxGetGameScore(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::GameState& state = Tavrel::gGlobals->gameController->getGameState();
  Tavrel::GameScore score(state.configuration().getPlayerCount());
  Tavrel::RefereeScorer::calculateGameScore(state.getScoreMatrix(), score);
  callInfo->result = ZMOA::getMoaMmValue(score);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetTestGameScore(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const MoaMmValue players = ZMOA::getMoaMmValue(callInfo, 1);
  if (!ZMOA::isValueList(players)) {
    Z_THROW(ZBadParameterException, "xGetTestGameScore accepts a list of players score lists.");
  }
  const MoaLong count = ZMOA::listSize(players);
  if (count < 2 || count > Tavrel::MAX_PLAYERS) {
    Z_THROW(ZBadParameterException, "Test score list must be for 2-4 players.");
  }
  const ZTypes::ZUByte playerCount = static_cast<ZTypes::ZUByte>(count);
  Tavrel::ScoreMatrix matrix;
  matrix.initialize(playerCount);
  for (ZTypes::ZUByte player = 0; player < playerCount; ++player) {
    const MoaMmValue scores = ZMOA::getValueFromListByIndex(players, player);
    if (!ZMOA::isValueList(scores) || ZMOA::listSize(scores) != Tavrel::NUMBER_OF_PIECE_TYPES) {
      Z_THROW(ZBadParameterException, "Each player score list must contain 3 scores.");
    }
    for (ZTypes::ZSByte piece = 0; piece < Tavrel::NUMBER_OF_PIECE_TYPES; ++piece) {
      const ZTypes::ZByte captured = ZMOA::getByte(ZMOA::getValueFromListByIndex(scores, piece));
      matrix[Tavrel::Piece(piece)][PlayerID(player)] += captured;
    }
  }
  Tavrel::GameScore score(playerCount);
  Tavrel::RefereeScorer::calculateGameScore(matrix, score);
  callInfo->result = ZMOA::getMoaMmValue(score);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetGameEndCondition(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::GameState& state = Tavrel::gGlobals->gameController->getGameState();
  callInfo->result = ZMOA::getMoaMmValue(Tavrel::RefereeEvaluator::checkGameEndCondition(state));
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxSaveGameSnapshot(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const unsigned slot = snapshotSlot(ZMOA::getZLong(callInfo, 1));
  const RefereeMessage answer =
      Tavrel::gGlobals->gameController->saveGameSnapshot(slot, *Tavrel::gGlobals->snapshots);
  callInfo->result = ZMOA::getMoaMmValue(answer);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxRestoreGameSnapshot(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const unsigned slot = snapshotSlot(ZMOA::getZLong(callInfo, 1));
  GameController& controller = *Tavrel::gGlobals->gameController;
  return answerAllOrNothing(controller, callInfo, [&] {
    return controller.restoreGameSnapshot(slot, *Tavrel::gGlobals->snapshots);
  });
}

MoaError CMain_IMoaMmXScript::XxSaveGame(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  std::string text;
  Tavrel::gGlobals->gameController->saveGame(text);
  std::vector<std::string> pieces;
  Tavrel::splitString(text, pieces);
  callInfo->result = ZMOA::getMoaMmValue(pieces);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxLoadGame(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  std::vector<std::string> pieces;
  ZMOA::getStringVector(ZMOA::getMoaMmValue(callInfo, 1), pieces);
  const std::string text = Tavrel::joinStrings(pieces);
  GameController& controller = *Tavrel::gGlobals->gameController;
  return answerAllOrNothing(controller, callInfo, [&] { return controller.loadGame(text); });
}
