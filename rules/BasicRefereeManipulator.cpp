/*
 * Carries out single events on a board and plays whole computer turns by chaining those steps. A
 * land tile goes onto the board first, then the cities it surrounds are closed and their captures
 * appended to the same event list, and the turn loop reaches those captures later and takes the
 * pieces out. Everything works through one board pointer, and played tiles are charged to whoever
 * is the current player there.
 */
#include "rules/BasicRefereeManipulator.h"

#include "model/MapConfiguration.h"
#include "model/PlayerState.h"

namespace Tavrel {

void BasicRefereeManipulator::placePiece(PieceEventDetails details) {
  mBoard->placePiece(details.cityID(), details.mPiece);
}

void BasicRefereeManipulator::capturePiece(CaptureEventDetails details) {
  if (details.mPlayer() == -1) {
    mBoard->discardPiece(details.cityID(), details.mPiece);
  } else {
    mBoard->removePiece(details.cityID(), details.mPiece);
    mBoard->addCapturedPiece(details.mPlayer, details.mPiece);
  }
}

void BasicRefereeManipulator::exchangePieces(ExchangeEventDetails details) {
  // Both pieces are lifted before either is put down, so neither city has to hold its old and its
  // new piece at once.
  mBoard->removePiece(details.cityID(), details.mPiece);
  mBoard->removePiece(details.cityID2(), details.mPiece2);
  mBoard->placePiece(details.cityID2(), details.mPiece);
  mBoard->placePiece(details.cityID(), details.mPiece2);
}

void BasicRefereeManipulator::placeLandTile(TileEventDetails details) {
  mBoard->placeLandTile(details.landID(), details.tile());
  mBoard->playTile(mBoard->currentPlayer(), details.mTileType);
}

void BasicRefereeManipulator::placeWaterTile(TileEventDetails details) {
  mBoard->placeShipTile(details.waterID(), details.tile());
  mBoard->playTile(mBoard->currentPlayer(), details.mTileType);
}

TileType BasicRefereeManipulator::exchangeTile(TileEventDetails details) {
  // The old tile must leave the hex before placeLandTile covers it again. That call also plays the
  // exchange tile from the current player's hand, and the same player receives the lifted tile
  // whoever owned it.
  const Tile lifted = mBoard->removeLandTile(details.landID());
  placeLandTile(details);
  mBoard->playerState(mBoard->currentPlayer()).addTileToHand(lifted.type());
  return lifted.type();
}

void BasicRefereeManipulator::playPieceExchangeTile() {
  mBoard->playTile(mBoard->currentPlayer(), TileType::piece_exchange);
}

void BasicRefereeManipulator::setHand(PlayerID player, const TileTypeSet& tiles) {
  // All or nothing: a tile missing from the deck leaves the hand as it was.
  PlayerState& state = mBoard->playerState(player);
  // The moves run on a copy that is assigned back only after the last one, so an exception in the
  // loop skips the assignment.
  PlayerState changed(state);
  for (TileType type : tiles) {
    changed.moveTileFromDeckToHand(type);
  }
  state = changed;
}

TileTypeSet BasicRefereeManipulator::drawTiles(PlayerID player) {
  PlayerState& state = mBoard->playerState(player);
  const ZTypes::ZULong capacity = static_cast<ZTypes::ZULong>(state.handCapacity().getZLong());
  TileTypeSet drawn;
  // With capacity 5, three tiles in hand and four in the deck this draws two; with one in the deck
  // it draws one. A full hand gives an empty set.
  while (state.numTilesInHand() < capacity && !state.isDeckEmpty()) {
    drawn.addTileType(state.drawOneTile());
  }
  return drawn;
}

void BasicRefereeManipulator::closeCity(CityID city) {
  mBoard->closeCity(city);
}

template <class EventList> void BasicRefereeManipulator::closeCitiesAround(EventList& events, LandID land) {
  const MapConfiguration& map = mBoard->configuration().getMapConfiguration();
  for (CityID city : map.getLandNeighborCities(land)) {
    // Skipping closed cities keeps their pieces from being captured a second time when another
    // tile lands beside them.
    if (mBoard->isCityClosed(city) || !mBoard->isCitySurrounded(city)) {
      continue;
    }
    // Influence comes from the tiles alone, so closing one city never changes
    // the captures in the next.
    const ScoreMatrix influence = mBoard->computeCityInfluence(city);
    const CityContents& contents = mBoard->getCityContents(city);
    for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
      const Piece piece(kind);
      if (contents.hasPiece(piece)) {
        GameEvent capture;
        // Influence of 4, 3 and 1 gives the piece to the first player; 4, 4 and 1 has no single
        // leader, so the capture names nobody and capturePiece discards the piece.
        capture.initPieceCapture(influence.topPlayer(piece), piece, city);
        events.addEvent(capture);
      }
    }
    mBoard->closeCity(city);
  }
}

void BasicRefereeManipulator::closeSurroundedCities(Play& events, LandID land) {
  closeCitiesAround(events, land);
}

void BasicRefereeManipulator::closeSurroundedCities(AITurn& events, LandID land) {
  closeCitiesAround(events, land);
}

namespace {

// The plays a computer turn is recorded in: a tile exchange shares its play
// with the next tile, every other tile or piece event opens one, captures
// open none.
ZTypes::ZULong playsNeeded(const AITurn& turn) {
  ZTypes::ZULong plays = 0;
  bool afterTileExchange = false;
  for (ZTypes::ZULong i = 0; i < turn.size(); ++i) {
    const GameEvent& event = turn[i];
    if (event.type() == GameEventType::tilePlacement) {
      if (!afterTileExchange) {
        ++plays;
      }
      // Piece events leave this flag alone, here and in processAITurn, so the count matches the
      // plays opened there. Tile exchange, land tile, piece placement counts 1 + 0 + 1 = 2.
      afterTileExchange = event.tile().type().isTileExchange();
    } else if (event.type() == GameEventType::piecePlacement ||
               event.type() == GameEventType::pieceExchange) {
      ++plays;
    }
  }
  return plays;
}

} // namespace

std::unique_ptr<Turn> BasicRefereeManipulator::processAITurn(AITurn& aiTurn, bool makeTurn) {
  const PlayerID player = aiTurn.playerID();
  // The tile steps charge the board's current player, so another player's turn would use up the
  // wrong hand.
  if (player != mBoard->currentPlayer()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to process AITurn for wrong player");
  }
  // Counted up front because the loop below changes the board as it goes and undoes nothing.
  if (makeTurn && playsNeeded(aiTurn) > Turn::MAX_PLAYS) {
    Z_THROW(ZTypes::ZBadParameterException, "AITurn needs more plays than a turn holds");
  }

  std::unique_ptr<Turn> turn;
  if (makeTurn) {
    turn.reset(new Turn(player));
  }
  if (aiTurn.empty()) {
    if (turn) {
      turn->setSkipped(true);
    }
    return turn;
  }

  bool afterTileExchange = false;
  // The captures appended on the way are walked too: the end is read anew at
  // every step.
  for (ZTypes::ZULong i = 0; i < aiTurn.size(); ++i) {
    // Taken by value: closing cities appends to aiTurn while this event is still in use, and a
    // reference into the list might not survive its growth.
    const GameEvent event = aiTurn[i];
    if (event.type() == GameEventType::tilePlacement) {
      // Marks where new captures begin. If a turn of two events captures two pieces with its first
      // tile, the size grows from 2 to 4; entries 2 and 3 are recorded with that tile now but
      // carried out after event 1.
      const ZTypes::ZULong eventsBefore = aiTurn.size();
      const TileEventDetails details = event.tileDetails();
      const TileType type = details.mTileType;
      if (type.isWater()) {
        placeWaterTile(details);
      } else if (type == TileType::piece_exchange) {
        playPieceExchangeTile();
      } else if (type.isTileExchange()) {
        // The hex was covered before and stays covered, so no closing step follows here.
        exchangeTile(details);
      } else {
        placeLandTile(details);
        closeSurroundedCities(aiTurn, details.landID());
      }
      if (turn) {
        if (!afterTileExchange) {
          turn->addPlay();
        }
        GameEvent placement;
        placement.initTilePlacement(details);
        turn->lastPlay().addEvent(placement);
      }
      // Updated only after the test above has used the previous tile's value; otherwise an
      // exchange would join the play before it.
      afterTileExchange = type.isTileExchange();
      if (turn && !afterTileExchange) {
        for (ZTypes::ZULong c = eventsBefore; c < aiTurn.size(); ++c) {
          GameEvent capture;
          capture.initPieceCapture(aiTurn[c].captureDetails());
          turn->lastPlay().addEvent(capture);
        }
      }
    } else if (event.type() == GameEventType::piecePlacement) {
      placePiece(event.pieceDetails());
      if (turn) {
        GameEvent placement;
        placement.initPiecePlacement(event.pieceDetails());
        turn->addPlay().addEvent(placement);
      }
    } else if (event.type() == GameEventType::pieceExchange) {
      exchangePieces(event.exchangeDetails());
      playPieceExchangeTile();
      if (turn) {
        Play& play = turn->addPlay();
        GameEvent tile;
        // The exchange tile lies on no hex, hence the hex ID -1; it is recorded ahead of the
        // exchange it pays for.
        tile.initTilePlacement(Tile(player, TileType::piece_exchange), HexID(-1));
        play.addEvent(tile);
        GameEvent exchange;
        exchange.initPieceExchange(event.exchangeDetails());
        play.addEvent(exchange);
      }
    } else if (event.type() == GameEventType::pieceCapture) {
      // Recorded with the placement that caused it.
      capturePiece(event.captureDetails());
    } else {
      // Events before this one have already changed the board and stay applied.
      Z_THROW(ZTypes::ZBadParameterException, "Illegal game event type in processEvents");
    }
  }
  return turn;
}

} // namespace Tavrel
