// The game-state handlers: the movie reads the current game (the board, the
// players' material, the record of turns, the configuration, the map and the
// players) without changing it, sets up a game on the built-in board or the
// fixed two-player test position, and translates between hex IDs and the
// per-kind identifiers of the map.

#include <cstddef>
#include <limits>

#include "foundation/ZException.h"
#include "handlers/RefereeUtilities.h"
#include "handlers/TavrelUtilities.h"
#include "host/CMain_IMoaMmXScript.h"
#include "host/TavrelGlobals.h"
#include "host/ZMOAError.h"
#include "host/ZMOAUtilities.h"
#include "model/GameState.h"
#include "model/TavrelSymbols.h"
#include "model/TavrelTestUtility.h"
#include "rules/GameController.h"

namespace {

using ZMOA::ERR_NULL_ARGUMENT;
using ZMOA::kMoaErr_NoErr;
using ZTypes::ZLong;

Tavrel::GameController& controller() {
  return *Tavrel::gGlobals->gameController;
}

const Tavrel::GameState& gameState() {
  return controller().getGameState();
}

const Tavrel::MapConfiguration& gameMap() {
  return gameState().configuration().getMapConfiguration();
}

// The four player-state slots are indexed directly: 0 to 3, judged on the
// whole integer so that 256 does not pass for player 0.
bool isPlayerSlot(ZLong player) {
  return player >= 0 && player < Tavrel::MAX_PLAYERS;
}

const Tavrel::PlayerState& playerSlot(ZLong player) {
  return gameState().playerStates()[static_cast<std::size_t>(player)];
}

// An identifier read from the movie, or -1 (none) when its type cannot hold
// the number: kept to its low bits it would name another hex or city.
template <typename Id> Id fittingID(ZLong value) {
  typedef typename Id::value_type Narrow;
  if (value < std::numeric_limits<Narrow>::min() || value > std::numeric_limits<Narrow>::max()) {
    return Id();
  }
  return Id(static_cast<Narrow>(value));
}

void answer(MoaMmCallInfo* callInfo, const MoaMmValue& value) {
  callInfo->result = value;
}

// The computers play on the board their game has set up: a board set up under
// them would leave them a game they cannot go on with. Refused with
// gameInProgress, changing nothing.
bool refusedWhileComputersPlay(MoaMmCallInfo* callInfo) {
  if (!controller().isComputerGameUnderWay()) {
    return false;
  }
  answer(callInfo, ZMOA::getMoaMmValue(REFEREE_MESSAGE(gameInProgress)));
  return true;
}

void answerInteger(MoaMmCallInfo* callInfo, long number) {
  answer(callInfo, ZMOA::getMoaMmValue(number));
}

} // namespace

// --- Queries -------------------------------------------------------------------------

MoaError CMain_IMoaMmXScript::XxGetGameState(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answer(callInfo, ZMOA::getMoaMmValue(gameState()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetCurrentPlayer(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answer(callInfo, ZMOA::getMoaMmValue(gameState().currentPlayer()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetGamePlayers(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answer(callInfo, ZMOA::getMoaMmValue(controller().getGamePlayers()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetGameConfiguration(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answer(callInfo, ZMOA::getMoaMmValue(controller().getGameConfiguration()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetMapConfiguration(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answer(callInfo, ZMOA::getMoaMmValue(controller().getGameConfiguration().getMapConfiguration()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetHexContents(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::HexID hex = fittingID<Tavrel::HexID>(ZMOA::getZLong(callInfo, 1));
  if (!hex.isLegal()) {
    return ERR_NULL_ARGUMENT;
  }
  const Tavrel::GameState& state = gameState();
  const Tavrel::HexRecord& record = state.configuration().getMapConfiguration().getHex(hex);
  switch (record.getHexIDType()()) {
  case Tavrel::HexIDType::city:
    answer(callInfo, ZMOA::getMoaMmValue(state.getCityContents(record.getCityID())));
    return kMoaErr_NoErr;
  case Tavrel::HexIDType::land:
    answer(callInfo, ZMOA::getMoaMmValue(state.getPlacedTile(record.getLandID())));
    return kMoaErr_NoErr;
  case Tavrel::HexIDType::water:
    answer(callInfo, ZMOA::getMoaMmValue(state.getPlacedShip(record.getWaterID())));
    return kMoaErr_NoErr;
  default:
    return ERR_NULL_ARGUMENT;
  }
}

MoaError CMain_IMoaMmXScript::XxGetCityHexContents(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong city = ZMOA::getZLong(callInfo, 1);
  if (city < 0 || city > gameMap().getMaxCityID().getZLong()) {
    return ERR_NULL_ARGUMENT;
  }
  answer(callInfo, ZMOA::getMoaMmValue(gameState().getCityContents(Tavrel::CityID(city))));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetPlayerStates(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answer(callInfo, ZMOA::getPlayerStatesValue(gameState().playerStates()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetPlayerState(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong player = ZMOA::getZLong(callInfo, 1);
  if (!isPlayerSlot(player)) {
    return ERR_NULL_ARGUMENT;
  }
  answer(callInfo, ZMOA::getMoaMmValue(playerSlot(player)));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetPlayerHand(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong player = ZMOA::getZLong(callInfo, 1);
  if (!isPlayerSlot(player)) {
    return ERR_NULL_ARGUMENT;
  }
  answer(callInfo, ZMOA::getMoaMmValue(playerSlot(player).hand()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetPlayerScores(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong player = ZMOA::getZLong(callInfo, 1);
  if (!isPlayerSlot(player)) {
    return ERR_NULL_ARGUMENT;
  }
  answer(callInfo, ZMOA::getMoaMmValue(playerSlot(player).scores()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetPlayerHasPlayedTile(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong player = ZMOA::getZLong(callInfo, 1);
  if (!isPlayerSlot(player)) {
    return ERR_NULL_ARGUMENT;
  }
  Tavrel::TileType tile;
  try {
    tile = Tavrel::TileType(ZMOA::getSymbol(callInfo, 2));
  } catch (const ZTypes::ZBadParameterException&) {
    return ERR_NULL_ARGUMENT;
  }
  // #nothing names no played flag and answers 0.
  answerInteger(callInfo, playerSlot(player).hasPlayedTile(tile) ? 1 : 0);
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetDiscardPile(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answer(callInfo, ZMOA::getMoaMmValue(gameState().getDiscardPile()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetPiecesToPlace(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answer(callInfo, ZMOA::getMoaMmValue(gameState().getPiecesToPlace()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetRemainingPieces(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::GameState& state = gameState();
  if (state.phase() == Tavrel::GameStatePhaseEnum::gamePlay) {
    answer(callInfo, ZMOA::getMoaMmValue(state.getRemainingPieces()));
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetTileInPlay(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::GameState& state = gameState();
  if (!state.tileTypeInPlay().isNull()) {
    answer(callInfo, ZMOA::getMoaMmValue(Tavrel::Tile(state.currentPlayer(), state.tileTypeInPlay())));
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetPieceInPlay(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::Piece piece = gameState().pieceInPlay();
  if (piece != Tavrel::ILLEGAL_PIECE) {
    answer(callInfo, ZMOA::getMoaMmValue(piece));
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetTurns(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answer(callInfo, ZMOA::getMoaMmValue(gameState().turns()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetCurrentTurn(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::GameState& state = gameState();
  if (state.currentTurnNumber() >= 0) {
    answer(callInfo, ZMOA::getMoaMmValue(state.turn(static_cast<std::size_t>(state.currentTurnNumber()))));
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetCurrentPlay(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::GameState& state = gameState();
  if (state.currentTurnNumber() >= 0 && state.currentPlayNumber() >= 0) {
    answer(callInfo, ZMOA::getMoaMmValue(state.currentPlay()));
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetHexInPlay(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::HexID hex = gameState().hexInPlay();
  if (hex != Tavrel::HexID()) {
    answer(callInfo, ZMOA::getMoaMmValue(hex));
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetLastTurn(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::GameState& state = gameState();
  // The turn before the one in progress, else the last one recorded.
  const long last = state.currentTurnNumber() >= 0 ? state.currentTurnNumber() - 1
                                                   : static_cast<long>(state.numTurns()) - 1;
  if (last >= 0) {
    answer(callInfo, ZMOA::getMoaMmValue(state.turn(static_cast<std::size_t>(last))));
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetTurn(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  // Unsigned: a negative number is past every turn.
  const ZTypes::ZULong index = static_cast<ZTypes::ZULong>(ZMOA::getZLong(callInfo, 1));
  const Tavrel::GameState& state = gameState();
  if (index < state.numTurns()) {
    answer(callInfo, ZMOA::getMoaMmValue(state.turn(index)));
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetTurnCount(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answerInteger(callInfo, static_cast<long>(gameState().numTurns()));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxIsTurnActive(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answerInteger(callInfo, gameState().currentTurnNumber() >= 0 ? 1 : 0);
  return kMoaErr_NoErr;
}

// --- Set-up and identifiers ----------------------------------------------------------

MoaError CMain_IMoaMmXScript::XxSetupGame(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  if (refusedWhileComputersPlay(callInfo)) {
    return kMoaErr_NoErr;
  }
  Tavrel::ApplicationState& application = controller().getApplicationState();
  // Refused as the byte getter refuses what is no integer, but judged whole:
  // kept to its low byte, 258 would set up two players (and -2 is 4294967294).
  const ZTypes::ZULong playerCount = ZMOA::getZULong(callInfo, 1);
  if (playerCount > std::numeric_limits<ZTypes::ZUByte>::max()) {
    Z_THROW(ZTypes::ZBadParameterException, "bad value for playerCount");
  }
  // A game whose options set up its players keeps their number: a board for
  // another count would save a game that its own loader refuses.
  const Tavrel::GamePlayers& players = application.getGamePlayers();
  if (players.size() != 0 && players.size() != playerCount && playerCount >= 2 &&
      playerCount <= Tavrel::MAX_PLAYERS) {
    Z_THROW(ZTypes::ZBadParameterException, "playerCount does not match the players of the game");
  }
  controller().allOrNothing([&] {
    Tavrel::TavrelTestUtility::setupGame(application.getGameConfiguration(),
                                         static_cast<unsigned char>(playerCount));
    application.getRefereeController().setupGame();
  });
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxSetupDefaultGame(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  if (refusedWhileComputersPlay(callInfo)) {
    return kMoaErr_NoErr;
  }
  Tavrel::GameState& state = controller().getGameState();
  // Built on a copy: a board other than the built-in two-player one is refused
  // with the game as it was.
  Tavrel::GameState position(state);
  position.resetAll();
  Tavrel::TavrelTestUtility::setupDefaultGame(position);
  Tavrel::TavrelTestUtility::drawSpecificTiles(position, Tavrel::PlayerID(0), Tavrel::TileType::tavrel1A,
                                               Tavrel::TileType::ship1A, Tavrel::TileType::buddha3,
                                               Tavrel::TileType::rice2, Tavrel::TileType::tile_exchange);
  Tavrel::TavrelTestUtility::drawSpecificTiles(position, Tavrel::PlayerID(1), Tavrel::TileType::tavrel1B,
                                               Tavrel::TileType::ship2, Tavrel::TileType::helmet4,
                                               Tavrel::TileType::ronin, Tavrel::TileType::piece_exchange);
  controller().allOrNothing([&] { state = position; });
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxTranslateID(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZTypes::Symbol idType = ZMOA::getSymbol(callInfo, 1);
  const ZLong idValue = ZMOA::getZLong(callInfo, 2);
  ZMOA::PropList translated;
  const Tavrel::MapConfiguration& map = gameMap();
  // A number no identifier of the kind can hold is taken as none: a hex ID
  // names nothing then, and the tables of the other kinds refuse it like any
  // identifier outside them.
  switch (idType.getZLong()) {
  case Tavrel::SymbolNumbers::hexID: {
    const Tavrel::HexID hex = fittingID<Tavrel::HexID>(idValue);
    if (!hex.isLegal()) {
      translated.setMoaMmValue(Tavrel::type, Tavrel::illegal);
      translated.setMoaMmValue(Tavrel::index, -1L);
      break;
    }
    const Tavrel::HexRecord& record = map.getHex(hex);
    switch (record.getHexIDType()()) {
    case Tavrel::HexIDType::city:
      translated.setMoaMmValue(Tavrel::type, Tavrel::cityID);
      translated.setMoaMmValue(Tavrel::index, ZUtilities::asLong(record.getCityID().getZLong()));
      break;
    case Tavrel::HexIDType::land:
      translated.setMoaMmValue(Tavrel::type, Tavrel::landID);
      translated.setMoaMmValue(Tavrel::index, ZUtilities::asLong(record.getLandID().getZLong()));
      break;
    case Tavrel::HexIDType::water:
      translated.setMoaMmValue(Tavrel::type, Tavrel::waterID);
      translated.setMoaMmValue(Tavrel::index, ZUtilities::asLong(record.getWaterID().getZLong()));
      break;
    default:
      translated.setMoaMmValue(Tavrel::type, Tavrel::illegal);
      translated.setMoaMmValue(Tavrel::index, -1L);
      break;
    }
    break;
  }
  case Tavrel::SymbolNumbers::cityID:
    translated.setMoaMmValue(Tavrel::type, Tavrel::hexID);
    translated.setMoaMmValue(Tavrel::index, map.getCityHexID(fittingID<Tavrel::CityID>(idValue)));
    break;
  case Tavrel::SymbolNumbers::landID:
    translated.setMoaMmValue(Tavrel::type, Tavrel::hexID);
    translated.setMoaMmValue(Tavrel::index, map.getLandHexID(fittingID<Tavrel::LandID>(idValue)));
    break;
  case Tavrel::SymbolNumbers::waterID:
    translated.setMoaMmValue(Tavrel::type, Tavrel::hexID);
    translated.setMoaMmValue(Tavrel::index, map.getWaterHexID(fittingID<Tavrel::WaterID>(idValue)));
    break;
  default:
    break; // an identifier type this handler does not know: the empty list
  }
  answer(callInfo, translated.release());
  return kMoaErr_NoErr;
}
