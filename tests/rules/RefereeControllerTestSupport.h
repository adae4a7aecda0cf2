#pragma once
// A referee on its own game and update records, with the events a player
// sends, for the referee controller's tests and benchmark.
//
// The test board: one-piece cities 0, 1 and 3 at HexIDs 8, 14 and 24, the
// three-piece city 2 at HexID 18; lands 0 to 4 at HexIDs 11, 13, 16, 19, 21;
// water 3 (HexID 3) borders city 0, water 8 (HexID 9) city 1. City 0 has the
// lands 0 and 1, city 1 the lands 0, 2 and 3, city 2 the lands 1, 2 and 4,
// city 3 the lands 3 and 4.
//
// The test game (initTestBasicGameState): game play, player 0 to move;
// buddha in city 0, rice in city 1, all three kinds in city 2, helmet in
// city 3; player 0's rice3 on land 4 and ship2 on water 8, player 1's buddha4
// on land 0; player 0 holds buddha3, helmet2, rice4, ship1B, tile_exchange,
// player 1 holds helmet2, ronin, ship1B, piece_exchange, tile_exchange.

#include <gtest/gtest.h>

#include <string>

#include "model/GameConfiguration.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelTestUtility.h"
#include "model/TavrelTypes.h"
#include "rules/GameFlowDriver.h"
#include "rules/RefereeController.h"
#include "rules/RefereeMessages.h"
#include "rules/UpdateRecord.h"

namespace RefereeControllerTestSupport {

typedef Tavrel::TileType::TileTypeEnum T;

const Tavrel::PlayerID P0(0);
const Tavrel::PlayerID P1(1);
const Tavrel::HexID NO_HEX(-1);
const Tavrel::HexID C0(8), C1(14), C2(18), C3(24);
const Tavrel::HexID L0(11), L1(13), L2(16), L3(19), L4(21);
const Tavrel::HexID W3(3), W8(9);

const Tavrel::Piece BUDDHA(Tavrel::InfluenceType::buddhaType);
const Tavrel::Piece HELMET(Tavrel::InfluenceType::helmetType);
const Tavrel::Piece RICE(Tavrel::InfluenceType::riceType);

inline Tavrel::GameEvent playerEvent(Tavrel::GameEventType::GameEventTypeEnum type, Tavrel::PlayerID player) {
  if (type < Tavrel::GameEventType::startTurn || type > Tavrel::GameEventType::undoPlay) {
    ADD_FAILURE() << "not a player event";
    return Tavrel::GameEvent();
  }
  return RulesTestSupport::turnEvent(type, player);
}

inline Tavrel::GameEvent startTurnEvent(Tavrel::PlayerID p) {
  return playerEvent(Tavrel::GameEventType::startTurn, p);
}
inline Tavrel::GameEvent skipTurnEvent(Tavrel::PlayerID p) {
  return playerEvent(Tavrel::GameEventType::skipTurn, p);
}
inline Tavrel::GameEvent endTurnEvent(Tavrel::PlayerID p) {
  return playerEvent(Tavrel::GameEventType::endTurn, p);
}
inline Tavrel::GameEvent undoTurnEvent(Tavrel::PlayerID p) {
  return playerEvent(Tavrel::GameEventType::undoTurn, p);
}
inline Tavrel::GameEvent undoPlayEvent(Tavrel::PlayerID p) {
  return playerEvent(Tavrel::GameEventType::undoPlay, p);
}

inline Tavrel::GameEvent selectTileEvent(Tavrel::PlayerID owner, Tavrel::TileType type,
                                         Tavrel::HexID hex = NO_HEX) {
  Tavrel::GameEvent event;
  event.initTileSelection(Tavrel::Tile(owner, type), hex);
  return event;
}
inline Tavrel::GameEvent returnTileEvent() {
  Tavrel::GameEvent event;
  event.initTileSelection(Tavrel::NULL_TILE, NO_HEX);
  return event;
}
inline Tavrel::GameEvent placeTileEvent(Tavrel::PlayerID owner, Tavrel::TileType type, Tavrel::HexID hex) {
  Tavrel::GameEvent event;
  event.initTilePlacement(Tavrel::Tile(owner, type), hex);
  return event;
}
inline Tavrel::GameEvent drawTileEvent(Tavrel::PlayerID owner, Tavrel::TileType type) {
  Tavrel::GameEvent event;
  event.initTileDraw(Tavrel::Tile(owner, type));
  return event;
}
inline Tavrel::GameEvent selectPieceEvent(Tavrel::Piece piece, Tavrel::HexID hex) {
  Tavrel::GameEvent event;
  event.initPieceSelection(piece, hex);
  return event;
}
inline Tavrel::GameEvent placePieceEvent(Tavrel::Piece piece, Tavrel::HexID hex) {
  Tavrel::GameEvent event;
  event.initPiecePlacement(piece, hex);
  return event;
}
inline Tavrel::GameEvent capturePieceEvent(Tavrel::PlayerID capturer, Tavrel::Piece piece,
                                           Tavrel::HexID hex) {
  Tavrel::GameEvent event;
  event.initPieceCapture(capturer, piece, hex);
  return event;
}

// A message as code and text, for readable comparisons.
inline std::string said(const Tavrel::RefereeMessage& message) {
  return std::to_string(int(message.code())) + " " + message.getDescription();
}

// The raised flags by name, in record order, for readable failures.
inline std::string flagsOf(const Tavrel::UpdateRecord& record) {
  std::string names;
  const auto add = [&names](bool raised, const char* name) {
    if (raised) {
      names += names.empty() ? name : std::string(" ") + name;
    }
  };
  add(record.isInPlayDirty(), "inPlay");
  add(record.isHandDirty(), "hand");
  add(record.isScoresDirty(), "scores");
  add(record.isTurnDirty(), "turn");
  add(record.isGameDirty(), "game");
  add(record.isUndoDirty(), "undo");
  add(record.dirtyHexes(), "hexes");
  return names.empty() ? "none" : names;
}
inline std::string flagsOf(unsigned flags) {
  Tavrel::UpdateRecord record;
  record.raise(flags);
  return flagsOf(record);
}

// The message of the exception that fn throws, "(no exception)" when it
// returns.
template <typename Fn> std::string thrownMessage(Fn fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no exception)";
}

// Everything a player can see of a game state: the board, the record of
// turns down to the events, and what is in play.
inline bool sameGame(const Tavrel::GameState& a, const Tavrel::GameState& b) {
  if (!(static_cast<const Tavrel::BasicGameState&>(a) == b) || a.numTurns() != b.numTurns() ||
      a.currentTurnNumber() != b.currentTurnNumber() || a.currentPlayNumber() != b.currentPlayNumber() ||
      a.tileTypeInPlay() != b.tileTypeInPlay() || a.canReturnTile() != b.canReturnTile() ||
      a.pieceInPlay() != b.pieceInPlay() || a.hexInPlay() != b.hexInPlay()) {
    return false;
  }
  for (std::size_t t = 0; t < a.numTurns(); ++t) {
    const Tavrel::Turn& ta = a.turn(t);
    const Tavrel::Turn& tb = b.turn(t);
    if (ta.numPlays() != tb.numPlays() || ta.isSkipped() != tb.isSkipped() ||
        ta.playerID() != tb.playerID() || !(ta.drawnTiles() == tb.drawnTiles())) {
      return false;
    }
    for (ZTypes::ZULong p = 0; p < ta.numPlays(); ++p) {
      if (ta.play(p).numEvents() != tb.play(p).numEvents()) {
        return false;
      }
    }
  }
  return true;
}

// Where a game starts.
enum class Start {
  testPlay,         // the test game, player 0 to move
  testHands,        // the test board fresh from a reset: hand selection, empty hands
  testCities,       // the test board in city configuration, the three-piece city filled
  defaultEmptyHands // the built-in two-player board in game play, every city full, empty hands
};

// A referee working on a game of its own.
class RefereeTable {
public:
  explicit RefereeTable(Start start = Start::testPlay) : state(configuration), referee(state, records) {
    if (start != Start::defaultEmptyHands) {
      Tavrel::TavrelTestUtility::setupTestConfiguration(configuration);
    }
    state.resetAll();
    switch (start) {
    case Start::testPlay:
      Tavrel::TavrelTestUtility::initTestBasicGameState(state);
      break;
    case Start::testHands:
      break;
    case Start::testCities:
      state.startCityConfigurationPhase();
      referee.enterCityConfiguration(Tavrel::CityConfigurationMode::capitalFilled);
      break;
    case Start::defaultEmptyHands:
      Tavrel::TavrelTestUtility::setupDefaultGame(state);
      break;
    }
    records.setup(2);
  }

  Tavrel::RefereeMessage send(Tavrel::PlayerID player, Tavrel::GameEvent event, bool commit = true) {
    return referee.handleEvent(player, event, commit);
  }
  // A step the test relies on: it must be carried out.
  void commit(Tavrel::PlayerID player, Tavrel::GameEvent event) {
    ASSERT_EQ(Tavrel::UPDATE_MESSAGE, referee.handleEvent(player, event, true))
        << "event type " << int(event.type()());
  }
  // A tile taken up and placed.
  void play(Tavrel::PlayerID player, Tavrel::TileType type, Tavrel::HexID hex) {
    commit(player, selectTileEvent(player, type));
    commit(player, placeTileEvent(player, type, hex));
  }
  const Tavrel::PlayerState& playerState(Tavrel::PlayerID player) const {
    return state.getPlayerState(player);
  }
  const Tavrel::Tile& tileOn(Tavrel::HexID hex) const {
    return state.getLandHexContents(configuration.getMapConfiguration().getHex(hex).getLandID());
  }
  const Tavrel::CityContents& city(Tavrel::HexID hex) const {
    return state.getCityContents(configuration.getMapConfiguration().getHex(hex).getCityID());
  }

  Tavrel::GameConfiguration configuration;
  Tavrel::GameState state;
  Tavrel::UpdateRecords records;
  Tavrel::RefereeController referee;
};

} // namespace RefereeControllerTestSupport
