#pragma once
// Plays the host movie's part against a game controller, through the
// controller's own operations only: it sends the movie's flow and player
// events, drains the system queue and the player queues, and fetches and
// confirms the events held for the host-driven seats. Its moves are simple
// but legal: the first tile of the hand that fits on the first free hex, the
// first piece that a city takes, the first tiles of the deck as a hand.
//
// Every answer of the system queue is recorded, as is the order in which the
// phases were entered, so that a test can check that a whole game ran
// without a refusal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/BasicGameState.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelSymbols.h"
#include "model/TavrelTypes.h"
#include "rules/BasicRefereeManipulator.h"
#include "rules/GameController.h"
#include "rules/LingoPlayer.h"
#include "rules/PlayerDouble.h"
#include "rules/RefereeMessages.h"
#include "tests/FittingTile.h"

namespace RulesTestSupport {

inline Tavrel::GameEvent phaseEvent(Tavrel::GameEventType type, ZTypes::Symbol phase) {
  Tavrel::GameEvent event;
  switch (type()) {
  case Tavrel::GameEventType::enterPhase:
    event.initEnterPhase(phase);
    break;
  case Tavrel::GameEventType::startPhase:
    event.initStartPhase(phase);
    break;
  case Tavrel::GameEventType::exitPhase:
    event.initExitPhase(phase);
    break;
  default:
    event.initEndPhase(phase);
    break;
  }
  return event;
}

inline Tavrel::GameEvent configureEvent(ZTypes::Symbol property, ZTypes::Symbol value) {
  Tavrel::GameEvent event;
  event.initConfigurePhase(property, value);
  return event;
}

inline Tavrel::GameEvent turnEvent(Tavrel::GameEventType type, Tavrel::PlayerID player) {
  Tavrel::GameEvent event;
  switch (type()) {
  case Tavrel::GameEventType::enterTurn:
    event.initEnterTurn(player);
    break;
  case Tavrel::GameEventType::updateTurn:
    event.initUpdateTurn(player);
    break;
  case Tavrel::GameEventType::exitTurn:
    event.initExitTurn(player);
    break;
  case Tavrel::GameEventType::startTurn:
    event.initStartTurn(player);
    break;
  case Tavrel::GameEventType::skipTurn:
    event.initSkipTurn(player);
    break;
  case Tavrel::GameEventType::undoTurn:
    event.initUndoTurn(player);
    break;
  case Tavrel::GameEventType::undoPlay:
    event.initUndoPlay(player);
    break;
  default:
    event.initEndTurn(player);
    break;
  }
  return event;
}

inline std::string messageName(Tavrel::RefereeMessage message) {
  return Tavrel::tavrelSymbolName(message.getSymbol().getZLong());
}

// A computer seat's turn in game play, planned as a computer player plans it:
// the first tile of the hand that fits on the first free hex, applied to a
// copy of the board to find the captures it causes, then the refill drawn on
// that copy. Without a fitting tile the turn is skipped.
inline PlayerDouble::Plan planFirstFittingTile(const Tavrel::GameState& live, Tavrel::PlayerID seat,
                                               int thinkSlices) {
  using namespace Tavrel;
  GameState copy(live);
  BasicRefereeManipulator manipulator(copy);
  AITurn chosen(seat);
  const TavrelTestSupport::FittingTile fitting = TavrelTestSupport::firstFittingTile(copy, seat);
  if (fitting.type.isWater()) {
    chosen.addShipTilePlacement(fitting.type, fitting.water);
  } else if (fitting.type.exists()) {
    chosen.addLandTilePlacement(fitting.type, fitting.land);
  }
  std::unique_ptr<Turn> turn = manipulator.processAITurn(chosen, true);
  if (!turn->isSkipped()) {
    for (const TileType drawn : manipulator.drawTiles(seat)) {
      turn->drawnTiles().addTileType(drawn);
    }
  }
  return PlayerDouble::Plan{*turn, thinkSlices};
}

// What serving a seat did: whether anything moved, and how many held events
// were fetched.
struct ServedPlayer {
  bool moved;
  int fetched;
};

// Serves the seat as the movie does: processes its queued events, then fetches
// and acknowledges every event its local seat holds.
inline ServedPlayer serveAsTheMovie(Tavrel::GameController& controller, Tavrel::PlayerID player) {
  ServedPlayer served{false, 0};
  while (controller.getQueuedEventCount(player) > 0) {
    controller.processPlayerQueue(player);
    served.moved = true;
  }
  Tavrel::LingoPlayer* const seat = dynamic_cast<Tavrel::LingoPlayer*>(&controller.getPlayerObject(player));
  while (seat != nullptr && controller.checkUpdates(player).pendingEvents() > 0) {
    const Tavrel::TrackedGameEvent held = seat->retrieveHeldEvent();
    controller.acknowledgeEvent(held.eventID(), player);
    ++served.fetched;
    served.moved = true;
  }
  return served;
}

class GameFlowDriver {
public:
  explicit GameFlowDriver(Tavrel::GameController& controller) : mController(controller) {}

  // The movie's own events.
  Tavrel::RefereeMessage system(Tavrel::GameEvent event, bool commit = true) {
    const Tavrel::RefereeMessage message = mController.handleEvent(Tavrel::SYSTEM_PLAYER, event, commit);
    noteEntered(event, message);
    return message;
  }
  Tavrel::RefereeMessage player(Tavrel::PlayerID player, Tavrel::GameEvent event, bool commit = true) {
    return mController.handleEvent(player, event, commit);
  }
  Tavrel::RefereeMessage enterPhase(ZTypes::Symbol phase) {
    return system(phaseEvent(Tavrel::GameEventType::enterPhase, phase));
  }
  Tavrel::RefereeMessage startPhase(ZTypes::Symbol phase) {
    return system(phaseEvent(Tavrel::GameEventType::startPhase, phase));
  }
  Tavrel::RefereeMessage endPhase(ZTypes::Symbol phase, bool commit = true) {
    return system(phaseEvent(Tavrel::GameEventType::endPhase, phase), commit);
  }
  Tavrel::RefereeMessage configure(ZTypes::Symbol property, ZTypes::Symbol value) {
    return system(configureEvent(property, value));
  }
  Tavrel::RefereeMessage enterTurn(Tavrel::PlayerID player) {
    return system(turnEvent(Tavrel::GameEventType::enterTurn, player));
  }

  // Works the queues until nothing moves, as the movie does from frame to
  // frame: one event of the system queue, then everything waiting for the
  // players, whose host-driven seats fetch and confirm their held events.
  void settle() {
    for (int round = 0; round < 100000; ++round) {
      bool moved = false;
      if (mController.getQueuedEventCount(Tavrel::SYSTEM_PLAYER) > 0) {
        const Tavrel::GameEvent next = mController.getQueuedSystemEvent().event();
        const Tavrel::RefereeMessage message = mController.processSystemQueue();
        mSystemAnswers.push_back(messageName(message));
        noteEntered(next, message);
        moved = true;
      }
      for (ZTypes::ZSByte p = 0; p <= mController.getMaxPlayerID()(); ++p) {
        moved = servePlayer(Tavrel::PlayerID(p)) || moved;
      }
      if (!moved) {
        return;
      }
    }
    ADD_FAILURE() << "the queues never came to rest";
  }

  // Hand selection: the first tiles of the deck up to the hand's capacity,
  // then the end of the turn.
  void chooseHand(Tavrel::PlayerID seat) {
    using namespace Tavrel;
    const PlayerState& state = mController.getGameState().getPlayerState(seat);
    for (ZTypes::ZSByte t = 0;
         t < NUMBER_OF_TILE_TYPES &&
         state.numTilesInHand() < static_cast<ZTypes::ZULong>(state.handCapacity().getZLong());
         ++t) {
      if (state.isTileInDeck(TileType(t))) {
        GameEvent draw;
        draw.initTileDraw(Tile(seat, TileType(t)));
        expectUpdate(player(seat, draw), "tileDraw");
      }
    }
    expectUpdate(player(seat, turnEvent(GameEventType::endTurn, seat)), "endTurn in hand selection");
  }

  // City configuration: the first piece kind that a city takes, into the
  // first city that takes it.
  void placeOnePiece(Tavrel::PlayerID seat) {
    using namespace Tavrel;
    const GameState& state = mController.getGameState();
    const MapConfiguration& map = state.configuration().getMapConfiguration();
    expectUpdate(player(seat, turnEvent(GameEventType::startTurn, seat)), "startTurn in city configuration");
    for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
      GameEvent select;
      select.initPieceSelection(Piece(kind), HexID());
      if (player(seat, select) != UPDATE_MESSAGE) {
        continue;
      }
      for (int city = 0; city <= map.getMaxCityID()(); ++city) {
        GameEvent place;
        place.initPiecePlacement(Piece(kind), map.getCityHexID(CityID(city)));
        if (player(seat, place, false) == IS_OK_MESSAGE) {
          expectUpdate(player(seat, place), "piecePlacement");
          expectUpdate(player(seat, turnEvent(GameEventType::endTurn, seat)),
                       "endTurn in city configuration");
          return;
        }
      }
      GameEvent deselect;
      deselect.initPieceSelection(Piece(), HexID());
      expectUpdate(player(seat, deselect), "piece deselection");
    }
    ADD_FAILURE() << "no piece could be placed by player " << int(seat());
  }

  // Game play: a skip when nothing can be played, else the first tile of the
  // hand on the first free hex that takes it.
  void playGameTurn(Tavrel::PlayerID seat) {
    using namespace Tavrel;
    if (player(seat, turnEvent(GameEventType::skipTurn, seat), false) == IS_OK_MESSAGE) {
      expectUpdate(player(seat, turnEvent(GameEventType::skipTurn, seat)), "skipTurn");
      return;
    }
    expectUpdate(player(seat, turnEvent(GameEventType::startTurn, seat)), "startTurn");
    const GameState& state = mController.getGameState();
    const MapConfiguration& map = state.configuration().getMapConfiguration();
    const Hand hand = state.getPlayerState(seat).hand();
    for (const TileType type : hand) {
      if (!type.isWater() && (!type.isLand() || type.isTileExchange())) {
        continue;
      }
      GameEvent select;
      select.initTileSelection(Tile(seat, type), HexID());
      if (player(seat, select) != UPDATE_MESSAGE) {
        continue;
      }
      const int last = type.isWater() ? map.getMaxWaterID()() : map.getMaxLandID()();
      for (int location = 0; location <= last; ++location) {
        GameEvent place;
        place.initTilePlacement(Tile(seat, type), type.isWater() ? map.getWaterHexID(WaterID(location))
                                                                 : map.getLandHexID(LandID(location)));
        if (player(seat, place, false) == IS_OK_MESSAGE) {
          expectUpdate(player(seat, place), "tilePlacement");
          expectUpdate(player(seat, turnEvent(GameEventType::endTurn, seat)), "endTurn");
          return;
        }
      }
      GameEvent giveBack;
      giveBack.initTileSelection(NULL_TILE, HexID());
      expectUpdate(player(seat, giveBack), "tile returned");
    }
    ADD_FAILURE() << "player " << int(seat()) << " found no move";
  }

  // Every answer of processSystemQueue, by name.
  const std::vector<std::string>& systemAnswers() const { return mSystemAnswers; }
  // The phases in the order they were entered.
  const std::vector<std::string>& phasesEntered() const { return mPhasesEntered; }
  int fetchedEvents() const { return mFetched; }

private:
  bool servePlayer(Tavrel::PlayerID player) {
    const ServedPlayer served = serveAsTheMovie(mController, player);
    mFetched += served.fetched;
    return served.moved;
  }
  void noteEntered(const Tavrel::GameEvent& event, Tavrel::RefereeMessage message) {
    if (event.type() == Tavrel::GameEventType(Tavrel::GameEventType::enterPhase) &&
        message == Tavrel::UPDATE_MESSAGE) {
      mPhasesEntered.push_back(Tavrel::tavrelSymbolName(event.value().getZLong()));
    }
  }
  static void expectUpdate(Tavrel::RefereeMessage message, const char* what) {
    EXPECT_EQ("update", messageName(message)) << what;
  }

  Tavrel::GameController& mController;
  std::vector<std::string> mSystemAnswers;
  std::vector<std::string> mPhasesEntered;
  int mFetched = 0;
};

} // namespace RulesTestSupport
