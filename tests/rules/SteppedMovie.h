#pragma once
// Plays a whole game between two host-driven seats against a game controller,
// one smallest step of the movie at a time, so that a test can stop between
// any two steps: with events queued for the players, delivered but not yet
// fetched, acknowledgements and triggers outstanding, or in the middle of a
// turn with a tile in play.
//
// One step is the first of these that has something to do: deliver one event
// of a player queue; fetch and confirm one event a seat holds; handle one
// event of the system queue; or, with everything at rest, one move of the
// movie's own (one option set, one tile drawn, one selection, one placement,
// one start or end of a turn, the end of a phase the movie owns). The moves
// are those of GameFlowDriver, cut into single events.
//
// The movie's memory of the turn in hand lives in this object, as it would in
// the movie; continuing a game on another controller (a loaded game, a
// restored snapshot) takes it along with on().

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelSymbols.h"
#include "model/TavrelTypes.h"
#include "rules/GameController.h"
#include "rules/GameFlowDriver.h"
#include "rules/LingoPlayer.h"
#include "rules/RefereeMessages.h"

namespace RulesTestSupport {

class SteppedMovie {
public:
  SteppedMovie(Tavrel::GameController& controller, bool advanced)
      : mController(&controller), mAdvanced(advanced) {}

  // A movie that takes over a game the controller has already set up (a
  // predetermined game), from its first phase entry on.
  static SteppedMovie joining(Tavrel::GameController& controller, bool advanced) {
    SteppedMovie movie(controller, advanced);
    movie.mStarted = true;
    movie.mOptionsSent = true;
    return movie;
  }

  // The same movie, its memory included, playing on another controller.
  SteppedMovie on(Tavrel::GameController& controller) const {
    SteppedMovie copy(*this);
    copy.mController = &controller;
    return copy;
  }

  // False once the game rests in gameDecision, or when nothing can move.
  bool step() {
    ++mSteps;
    return deliverOne() || fetchOne() || handleSystemEvent() || ownMove();
  }

  // Steps until the game rests in gameDecision; false if it never gets there.
  bool playToTheEnd() {
    for (int steps = 0; steps < MAX_STEPS; ++steps) {
      if (!step()) {
        return finished();
      }
    }
    ADD_FAILURE() << "the game did not end";
    return false;
  }

  bool finished() const { return phase() == Tavrel::GamePhase(Tavrel::GamePhase::gameDecision) && atRest(); }
  // Every answer of the system queue, by name.
  const std::vector<std::string>& systemAnswers() const { return mSystemAnswers; }
  int steps() const { return mSteps; }

private:
  static constexpr int MAX_STEPS = 20000;

  Tavrel::GamePhase phase() const { return mController->getCurrentPhase(); }
  const Tavrel::GameState& game() const { return mController->getGameState(); }
  Tavrel::PlayerID seat(ZTypes::ZSByte p) const { return Tavrel::PlayerID(p); }

  bool atRest() const {
    if (mController->getQueuedEventCount(Tavrel::SYSTEM_PLAYER) > 0) {
      return false;
    }
    for (ZTypes::ZSByte p = 0; p <= mController->getMaxPlayerID()(); ++p) {
      if (mController->getQueuedEventCount(seat(p)) > 0 ||
          mController->checkUpdates(seat(p)).pendingEvents() > 0) {
        return false;
      }
    }
    return true;
  }

  bool deliverOne() {
    for (ZTypes::ZSByte p = 0; p <= mController->getMaxPlayerID()(); ++p) {
      if (mController->getQueuedEventCount(seat(p)) > 0) {
        mController->processPlayerQueue(seat(p));
        return true;
      }
    }
    return false;
  }

  // As the movie does: the pending count says there is something to fetch.
  bool fetchOne() {
    for (ZTypes::ZSByte p = 0; p <= mController->getMaxPlayerID()(); ++p) {
      if (mController->checkUpdates(seat(p)).pendingEvents() > 0) {
        Tavrel::LingoPlayer& player =
            dynamic_cast<Tavrel::LingoPlayer&>(mController->getPlayerObject(seat(p)));
        const Tavrel::TrackedGameEvent held = player.retrieveHeldEvent();
        mController->acknowledgeEvent(held.eventID(), seat(p));
        return true;
      }
    }
    return false;
  }

  bool handleSystemEvent() {
    if (mController->getQueuedEventCount(Tavrel::SYSTEM_PLAYER) == 0) {
      return false;
    }
    mSystemAnswers.push_back(messageName(mController->processSystemQueue()));
    return true;
  }

  Tavrel::RefereeMessage system(const Tavrel::GameEvent& event) {
    Tavrel::GameEvent sent = event;
    return mController->handleEvent(Tavrel::SYSTEM_PLAYER, sent, true);
  }
  Tavrel::RefereeMessage player(Tavrel::PlayerID player, const Tavrel::GameEvent& event, bool commit = true) {
    Tavrel::GameEvent sent = event;
    return mController->handleEvent(player, sent, commit);
  }
  void expectUpdate(Tavrel::RefereeMessage message, const char* what) {
    EXPECT_EQ("update", messageName(message)) << what << " at step " << mSteps;
  }

  bool ownMove() {
    using Tavrel::GamePhase;
    if (!mStarted) {
      mStarted = true;
      expectUpdate(system(phaseEvent(Tavrel::GameEventType::enterPhase, Tavrel::beforeGame)),
                   "enter beforeGame");
      return true;
    }
    switch (phase()()) {
    case GamePhase::beforeGame:
      expectUpdate(system(phaseEvent(Tavrel::GameEventType::endPhase, Tavrel::beforeGame)), "end beforeGame");
      return true;
    case GamePhase::gameOptions:
      return chooseOptions();
    case GamePhase::initGame:
      expectUpdate(system(phaseEvent(Tavrel::GameEventType::endPhase, Tavrel::initGame)), "end initGame");
      return true;
    case GamePhase::handSelection:
      return mAdvanced && chooseHandTile();
    case GamePhase::cityConfiguration:
      return mAdvanced && placePieceStep();
    case GamePhase::gamePlay:
      return playTileStep();
    default: // gameDecision: the end; invalidPhase at rest: stuck
      return false;
    }
  }

  bool chooseOptions() {
    using namespace Tavrel;
    if (mOptionsSent) {
      expectUpdate(system(phaseEvent(GameEventType::endPhase, gameOptions)), "end gameOptions");
      return true;
    }
    mOptionsSent = true;
    const ZTypes::Symbol options[][2] = {{host, player0},
                                         {playerID, player0},
                                         {playerCount, value2},
                                         {firstPlayer, value1},
                                         {advancedGame, mAdvanced ? value1 : value0},
                                         {classicRules, value0},
                                         {player0, local},
                                         {player1, local}};
    for (const auto& option : options) {
      expectUpdate(system(configureEvent(option[0], option[1])), "configurePhase");
    }
    return true;
  }

  // Everybody chooses at once: the first seat still choosing draws the first
  // tile of its deck, and ends its turn once its hand is full.
  bool chooseHandTile() {
    using namespace Tavrel;
    for (ZTypes::ZSByte p = 0; p <= mController->getMaxPlayerID()(); ++p) {
      if (mHandsChosen.count(p) != 0) {
        continue;
      }
      const PlayerState& state = game().getPlayerState(seat(p));
      if (state.numTilesInHand() < static_cast<ZTypes::ZULong>(state.handCapacity().getZLong())) {
        for (ZTypes::ZSByte t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
          if (state.isTileInDeck(TileType(t))) {
            GameEvent draw;
            draw.initTileDraw(Tile(seat(p), TileType(t)));
            expectUpdate(player(seat(p), draw), "tileDraw");
            return true;
          }
        }
      }
      mHandsChosen.insert(p);
      expectUpdate(player(seat(p), turnEvent(GameEventType::endTurn, seat(p))), "endTurn in hand selection");
      return true;
    }
    return false;
  }

  // Start the turn; select the first piece kind not tried yet; place it in
  // the first city that takes it, or put it back; end the turn.
  bool placePieceStep() {
    using namespace Tavrel;
    const PlayerID current = game().currentPlayer();
    if (startOrEndTurn(current)) {
      return true;
    }
    if (mSelected < 0) {
      for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
        if (mTried.count(kind) == 0) {
          mTried.insert(kind);
          GameEvent select;
          select.initPieceSelection(Piece(kind), HexID());
          if (player(current, select) == UPDATE_MESSAGE) {
            mSelected = kind;
          }
          return true;
        }
      }
      ADD_FAILURE() << "no piece could be placed by player " << int(current());
      return false;
    }
    const MapConfiguration& map = game().configuration().getMapConfiguration();
    for (int city = 0; city <= map.getMaxCityID()(); ++city) {
      GameEvent place;
      place.initPiecePlacement(Piece(mSelected), map.getCityHexID(CityID(city)));
      if (player(current, place, false) == IS_OK_MESSAGE) {
        expectUpdate(player(current, place), "piecePlacement");
        mPlaced = true;
        return true;
      }
    }
    GameEvent deselect;
    deselect.initPieceSelection(Piece(), HexID());
    expectUpdate(player(current, deselect), "piece deselection");
    mSelected = -1;
    return true;
  }

  // A skip when nothing can be played; else start the turn, select the first
  // hand tile not tried yet, place it on the first free hex that takes it or
  // give it back, and end the turn.
  bool playTileStep() {
    using namespace Tavrel;
    const PlayerID current = game().currentPlayer();
    if (!mInTurn && player(current, turnEvent(GameEventType::skipTurn, current), false) == IS_OK_MESSAGE) {
      expectUpdate(player(current, turnEvent(GameEventType::skipTurn, current)), "skipTurn");
      return true;
    }
    if (startOrEndTurn(current)) {
      return true;
    }
    if (mSelected < 0) {
      const Hand hand = game().getPlayerState(current).hand();
      for (const TileType type : hand) {
        if ((!type.isWater() && (!type.isLand() || type.isTileExchange())) || mTried.count(type()) != 0) {
          continue;
        }
        mTried.insert(type());
        GameEvent select;
        select.initTileSelection(Tile(current, type), HexID());
        if (player(current, select) == UPDATE_MESSAGE) {
          mSelected = type();
        }
        return true;
      }
      ADD_FAILURE() << "player " << int(current()) << " found no move";
      return false;
    }
    const TileType type(mSelected);
    const MapConfiguration& map = game().configuration().getMapConfiguration();
    const int last = type.isWater() ? map.getMaxWaterID()() : map.getMaxLandID()();
    for (int location = 0; location <= last; ++location) {
      GameEvent place;
      place.initTilePlacement(Tile(current, type), type.isWater() ? map.getWaterHexID(WaterID(location))
                                                                  : map.getLandHexID(LandID(location)));
      if (player(current, place, false) == IS_OK_MESSAGE) {
        expectUpdate(player(current, place), "tilePlacement");
        mPlaced = true;
        return true;
      }
    }
    GameEvent giveBack;
    giveBack.initTileSelection(NULL_TILE, HexID());
    expectUpdate(player(current, giveBack), "tile returned");
    mSelected = -1;
    return true;
  }

  // Starts the turn, or ends it once its play is placed; false for the steps
  // in between.
  bool startOrEndTurn(Tavrel::PlayerID current) {
    if (!mInTurn) {
      startTurn(current);
      return true;
    }
    if (mPlaced) {
      endTurn(current);
      return true;
    }
    return false;
  }

  void startTurn(Tavrel::PlayerID current) {
    expectUpdate(player(current, turnEvent(Tavrel::GameEventType::startTurn, current)), "startTurn");
    mInTurn = true;
    mPlaced = false;
    mSelected = -1;
    mTried.clear();
  }

  void endTurn(Tavrel::PlayerID current) {
    expectUpdate(player(current, turnEvent(Tavrel::GameEventType::endTurn, current)), "endTurn");
    mInTurn = false;
  }

  Tavrel::GameController* mController;
  bool mAdvanced;
  bool mStarted = false;
  bool mOptionsSent = false;
  std::set<ZTypes::ZSByte> mHandsChosen;
  // The turn in hand.
  bool mInTurn = false;
  bool mPlaced = false;
  ZTypes::ZSByte mSelected = -1; // the tile type or piece selected
  std::set<ZTypes::ZSByte> mTried;
  std::vector<std::string> mSystemAnswers;
  int mSteps = 0;
};

} // namespace RulesTestSupport
