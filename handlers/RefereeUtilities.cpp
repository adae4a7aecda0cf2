/*
 * Converts the referee's game objects into Moa property lists and lists, and rebuilds events,
 * plays, turns, city contents and map definitions from such values. On the way out, larger forms
 * nest smaller ones, so a turn holds plays and a play holds events; a finished form or list is
 * handed to the caller, who then has to release it. Nested values built here go through
 * setMadeValue or appendOwnedEntry, which give up the maker's reference on success and on failure.
 * On the way in, translateTurn calls translatePlay, which calls translateGameEvent, and
 * unacceptable counts, types or symbols raise ZBadParameterException. Nothing is kept between
 * calls.
 */
#include "handlers/RefereeUtilities.h"

#include "foundation/ZException.h"
#include "model/TavrelSymbols.h"

namespace ZMOA {

using Tavrel::GameEvent;
using Tavrel::GameEventType;
using ZTypes::Symbol;
using ZTypes::ZBadParameterException;
using ZTypes::ZLong;

namespace {

// Yes/no values cross over as the integers 1 and 0. The plain bool parameter also lets this
// function be handed to playerKeyedForm as its converter.
ZLong flag(bool raised) {
  return raised ? 1 : 0;
}

// Stores a value made here under the key and gives up the maker's reference.
void setMadeValue(PropList& form, Symbol key, const MoaMmValue& value) {
  // The value is released once on either path, so a caller must not use or release it after this
  // call. The release on success stays outside the try: inside it, a throwing release would enter
  // the handler and give up the same reference twice.
  try {
    form.setMoaMmValue(key, value);
  } catch (...) {
    details::releaseQuietly(value);
    throw;
  }
  valueRelease(value);
}

// Fills a form the caller owns instead of making one, so that plain and tracked events share the
// same keys and the tracked one can add its ID afterwards.
void writeGameEvent(PropList& form, const GameEvent& event) {
  const GameEventType type = event.type();
  form.setMoaMmValue(Tavrel::type, type);
  // Only the keys that belong to the event's kind are written, so a reader must look at the type
  // before asking for the rest. There is no default: a new details kind without a case here would
  // produce a form holding nothing but its type.
  switch (type.detailsKind()) {
  case Tavrel::GameEventDetailsKind::flow:
    form.setMoaMmValue(Tavrel::property, event.property());
    form.setMoaMmValue(Tavrel::value, event.value());
    break;
  case Tavrel::GameEventDetailsKind::player:
    form.setMoaMmValue(Tavrel::playerID, event.playerID());
    break;
  case Tavrel::GameEventDetailsKind::tile:
    form.setMoaMmValue(Tavrel::tile, event.tile());
    form.setMoaMmValue(Tavrel::hexID, event.hexID());
    break;
  case Tavrel::GameEventDetailsKind::piece:
    form.setMoaMmValue(Tavrel::piece, event.piece());
    form.setMoaMmValue(Tavrel::hexID, event.hexID());
    break;
  // The first piece and hex use the same keys as a single-piece event; the second pair has its own
  // keys, because a property set twice under one key could not hold both.
  case Tavrel::GameEventDetailsKind::exchange:
    form.setMoaMmValue(Tavrel::piece, event.piece());
    form.setMoaMmValue(Tavrel::hexID, event.hexID());
    form.setMoaMmValue(Tavrel::piece2, event.piece2());
    form.setMoaMmValue(Tavrel::hexID2, event.hexID2());
    break;
  case Tavrel::GameEventDetailsKind::capture:
    form.setMoaMmValue(Tavrel::playerID, event.playerID());
    form.setMoaMmValue(Tavrel::piece, event.piece());
    form.setMoaMmValue(Tavrel::hexID, event.hexID());
    break;
  case Tavrel::GameEventDetailsKind::none: // getSymbol above refuses every other type
    break;
  }
}

Tavrel::Piece translatePiece(const MoaMmValue& value) {
  return Tavrel::Piece(getSymbol(value));
}

// The players' flags or decisions of one score step or category, keyed
// #player0, #player1 ... up to the array's logical size.
template <typename Array, typename Convert>
MoaMmValue playerKeyedForm(const Array& perPlayer, Convert convert) {
  // The caller owns the returned form and passes it on to setMadeValue. Two entries, true and
  // false, converted with flag give #player0: 1 and #player1: 0; an empty array gives an empty
  // form.
  PropList form;
  for (ZTypes::ZULong player = 0; player < perPlayer.size(); ++player) {
    const Symbol key = ZTypes::rangeCast<Tavrel::PlayerID>(player).getSymbol();
    form.setMoaMmValue(key, convert(perPlayer[player]));
  }
  return form.release();
}

} // namespace

// --- Referee messages, events, plays and turns --------------------------------

MoaMmValue getMoaMmValue(Tavrel::RefereeMessage message) {
  return getMoaMmValue(message.getSymbol());
}

MoaMmValue getMoaMmValue(Tavrel::GameEventType type) {
  return getMoaMmValue(type.getSymbol());
}

MoaMmValue getMoaMmValue(const GameEvent& event) {
  PropList form;
  writeGameEvent(form, event);
  return form.release();
}

// The ID sits beside the event's own keys, not in a wrapper around them. translateGameEvent does
// not read it, so the ID is lost when such a form is turned back into an event.
MoaMmValue getMoaMmValue(const Tavrel::TrackedGameEvent& event) {
  PropList form;
  writeGameEvent(form, event.event());
  setMadeValue(form, Tavrel::eventID, getMoaMmValue(ZUtilities::asLong(event.eventID().getZLong())));
  return form.release();
}

// The events are wrapped in a form with a single key, and translatePlay expects that wrapper, not
// the bare list.
MoaMmValue getMoaMmValue(const Tavrel::Play& play) {
  PropList form;
  form.setMoaMmValue(Tavrel::events, play.events());
  return form.release();
}

// translateTurn looks up these same four keys, so a key renamed or dropped here has to change
// there too.
MoaMmValue getMoaMmValue(const Tavrel::Turn& turn) {
  PropList form;
  form.setMoaMmValue(Tavrel::playerID, turn.playerID());
  form.setMoaMmValue(Tavrel::plays, turn.plays());
  form.setMoaMmValue(Tavrel::skipped, flag(turn.isSkipped()));
  form.setMoaMmValue(Tavrel::drawnTiles, turn.drawnTiles());
  return form.release();
}

// Rebuilds an event by looking up its type first and then only the keys which that type needs. One
// init call sets up the event in each accepted case; whatever is not accepted throws, so no
// half-filled event is returned.
GameEvent translateGameEvent(const PropList& form) {
  const Symbol typeSymbol = getSymbol(form.getMoaMmValue(Tavrel::type));
  // The symbol becomes an offset counted from enterPhase, and that number is compared with the
  // GameEventType enumerators below. The event symbols and the enumerators therefore have to stay
  // in the same order.
  const ZLong type =
      Tavrel::stretchOffset(Tavrel::enterPhase, GameEventType::NUMBER_OF_EVENT_TYPES, typeSymbol);
  GameEvent event;
  switch (type) {
  case GameEventType::enterPhase:
    event.initEnterPhase(getSymbol(form.getMoaMmValue(Tavrel::phase)));
    break;
  case GameEventType::startPhase:
    event.initStartPhase(getSymbol(form.getMoaMmValue(Tavrel::phase)));
    break;
  case GameEventType::exitPhase:
    event.initExitPhase(getSymbol(form.getMoaMmValue(Tavrel::phase)));
    break;
  case GameEventType::endPhase:
    event.initEndPhase(getSymbol(form.getMoaMmValue(Tavrel::phase)));
    break;
  // This phase event takes two symbols, a property and its value, where the four before it take a
  // single phase symbol.
  case GameEventType::configurePhase: {
    const Symbol property = getSymbol(form.getMoaMmValue(Tavrel::property));
    const Symbol value = getSymbol(form.getMoaMmValue(Tavrel::value));
    event.initConfigurePhase(property, value);
    break;
  }
  case GameEventType::enterTurn:
    event.initEnterTurn(translatePlayerID(form.getMoaMmValue(Tavrel::playerID)));
    break;
  case GameEventType::updateTurn:
    event.initUpdateTurn(translatePlayerID(form.getMoaMmValue(Tavrel::playerID)));
    break;
  case GameEventType::exitTurn:
    event.initExitTurn(translatePlayerID(form.getMoaMmValue(Tavrel::playerID)));
    break;
  case GameEventType::startTurn:
    event.initStartTurn(translatePlayerID(form.getMoaMmValue(Tavrel::playerID)));
    break;
  case GameEventType::skipTurn:
    event.initSkipTurn(translatePlayerID(form.getMoaMmValue(Tavrel::playerID)));
    break;
  case GameEventType::endTurn:
    event.initEndTurn(translatePlayerID(form.getMoaMmValue(Tavrel::playerID)));
    break;
  case GameEventType::undoTurn:
    event.initUndoTurn(translatePlayerID(form.getMoaMmValue(Tavrel::playerID)));
    break;
  case GameEventType::undoPlay:
    event.initUndoPlay(translatePlayerID(form.getMoaMmValue(Tavrel::playerID)));
    break;
  // Selection and placement carry the same tile and hex, so both are read once and the type then
  // decides which init call receives them. The piece cases below work the same way.
  case GameEventType::tileSelection:
  case GameEventType::tilePlacement: {
    const Tavrel::Tile tile = translateTile(PropList(form.getMoaMmValue(Tavrel::tile)));
    const Tavrel::HexID hex = translateHexID(form.getMoaMmValue(Tavrel::hexID));
    if (type == GameEventType::tileSelection) {
      event.initTileSelection(tile, hex);
    } else {
      event.initTilePlacement(tile, hex);
    }
    break;
  }
  case GameEventType::tileDraw:
    event.initTileDraw(translateTile(PropList(form.getMoaMmValue(Tavrel::tile))));
    break;
  case GameEventType::pieceSelection:
  case GameEventType::piecePlacement: {
    const Tavrel::Piece piece = translatePiece(form.getMoaMmValue(Tavrel::piece));
    const Tavrel::HexID hex = translateHexID(form.getMoaMmValue(Tavrel::hexID));
    if (type == GameEventType::pieceSelection) {
      event.initPieceSelection(piece, hex);
    } else {
      event.initPiecePlacement(piece, hex);
    }
    break;
  }
  // Each piece must stay paired with its own hex: piece goes with hexID and piece2 with hexID2, in
  // the argument order the init call takes.
  case GameEventType::pieceExchange: {
    const Tavrel::Piece piece = translatePiece(form.getMoaMmValue(Tavrel::piece));
    const Tavrel::HexID hex = translateHexID(form.getMoaMmValue(Tavrel::hexID));
    const Tavrel::Piece piece2 = translatePiece(form.getMoaMmValue(Tavrel::piece2));
    const Tavrel::HexID hex2 = translateHexID(form.getMoaMmValue(Tavrel::hexID2));
    event.initPieceExchange(piece, hex, piece2, hex2);
    break;
  }
  case GameEventType::pieceCapture: {
    const Tavrel::PlayerID capturer = translatePlayerID(form.getMoaMmValue(Tavrel::playerID));
    const Tavrel::Piece piece = translatePiece(form.getMoaMmValue(Tavrel::piece));
    const Tavrel::HexID hex = translateHexID(form.getMoaMmValue(Tavrel::hexID));
    event.initPieceCapture(capturer, piece, hex);
    break;
  }
  // A type without a case above is refused here, even if it has a symbol of its own. A new event
  // type needs a case in this switch as well as a details kind that writeGameEvent handles.
  default:
    Z_THROW(ZBadParameterException, "bad GameEventTypes");
  }
  return event;
}

// Reads the events in list order, which becomes their order in the play. An empty list gives a
// play without events.
Tavrel::Play translatePlay(const PropList& form) {
  const MoaMmValue events = form.getMoaMmValue(Tavrel::events);
  const MoaLong count = listSize(events);
  // The size is checked before the first event is translated, so a list that is too long is
  // refused as a whole and never cut short. The sign is tested first because the cast would turn a
  // negative count into a huge unsigned one.
  if (count < 0 || static_cast<ZTypes::ZULong>(count) > Tavrel::Play::MAX_EVENTS) {
    Z_THROW(ZBadParameterException, "a play holds at most 7 events");
  }
  Tavrel::Play play;
  for (MoaLong index = 0; index < count; ++index) {
    // List helpers are called here with indexes that start at 0, so the last entry is count - 1.
    play.addEvent(translateGameEvent(PropList(getValueFromListByIndex(events, static_cast<int>(index)))));
  }
  return play;
}

// Builds the turn in steps: the player goes to the constructor, then come the skipped mark, the
// drawn tiles and the plays. An exception at any step discards the local turn, so the caller never
// receives a partial one.
Tavrel::Turn translateTurn(const PropList& form) {
  const MoaMmValue player = form.getMoaMmValue(Tavrel::playerID);
  const MoaMmValue skipped = form.getMoaMmValue(Tavrel::skipped);
  const MoaMmValue drawnTiles = form.getMoaMmValue(Tavrel::drawnTiles);
  const MoaMmValue plays = form.getMoaMmValue(Tavrel::plays);

  Tavrel::Turn turn(translatePlayerID(player));
  // Any nonzero number counts as skipped, although the form written for a turn holds only 1 or 0.
  turn.setSkipped(getZLong(skipped) != 0);

  const MoaLong tileCount = listSize(drawnTiles);
  for (MoaLong index = 0; index < tileCount; ++index) {
    // Drawn tiles arrive as bare type symbols, not as the property lists that tile events use, so
    // they do not go through translateTile.
    const Symbol tile = getSymbol(getValueFromListByIndex(drawnTiles, static_cast<int>(index)));
    turn.drawnTiles().addTileType(Tavrel::TileType(tile));
  }

  const MoaLong playCount = listSize(plays);
  // As with the events of a play, too many plays refuse the whole turn before any of them is
  // translated.
  if (playCount < 0 || static_cast<ZTypes::ZULong>(playCount) > Tavrel::Turn::MAX_PLAYS) {
    Z_THROW(ZBadParameterException, "a turn holds at most 5 plays");
  }
  for (MoaLong index = 0; index < playCount; ++index) {
    const Tavrel::Play play =
        translatePlay(PropList(getValueFromListByIndex(plays, static_cast<int>(index))));
    // addPlay() returns the newly added slot, which is then overwritten with the translated play.
    // The play is finished first, so a bad one throws before a slot is taken.
    turn.addPlay() = play;
  }
  return turn;
}

// --- Update records and scores --------------------------------------------------

MoaMmValue getMoaMmValue(const Tavrel::UpdateRecord& record) {
  PropList form;
  form.setMoaMmValue(Tavrel::inPlay, flag(record.isInPlayDirty()));
  form.setMoaMmValue(Tavrel::hand, flag(record.isHandDirty()));
  form.setMoaMmValue(Tavrel::scores, flag(record.isScoresDirty()));
  form.setMoaMmValue(Tavrel::turn, flag(record.isTurnDirty()));
  form.setMoaMmValue(Tavrel::game, flag(record.isGameDirty()));
  form.setMoaMmValue(Tavrel::undo, flag(record.isUndoDirty()));
  // flag takes a bool, so this key tells only whether hexes are dirty, not which ones.
  form.setMoaMmValue(Tavrel::hexes, flag(record.dirtyHexes()));
  form.setMoaMmValue(Tavrel::pendingEvents, record.pendingEvents());
  return form.release();
}

MoaMmValue getMoaMmValue(Tavrel::ScoreAssessmentType assessment) {
  return getMoaMmValue(assessment.getSymbol());
}

MoaMmValue getMoaMmValue(Tavrel::ScoreCategoryType category) {
  return getMoaMmValue(category.getSymbol());
}

MoaMmValue getMoaMmValue(const Tavrel::ScoreDecision& decision) {
  PropList form;
  form.setMoaMmValue(Tavrel::assessment, decision.mAssessment);
  form.setMoaMmValue(Tavrel::value, ZLong{decision.mValue});
  return form.release();
}

// The affected players become a nested form of 1 and 0 keyed by player, while the category and the
// decision use their own conversions.
MoaMmValue getMoaMmValue(const Tavrel::ScoreEvaluationStep& step) {
  PropList form;
  form.setMoaMmValue(Tavrel::category, step.mCategory);
  setMadeValue(form, Tavrel::players, playerKeyedForm(step.mAffectedPlayers, flag));
  form.setMoaMmValue(Tavrel::decision, step.mDecision);
  return form.release();
}

// The decisions end up three levels deep: category symbol, then player symbol, then a form with
// assessment and value. A reader finds one player's result by going through the keys in that
// order.
MoaMmValue getMoaMmValue(const Tavrel::GameScore& score) {
  PropList form;
  form.setMoaMmValue(Tavrel::playerCount, ZLong{score.mPlayerCount});
  form.setMoaMmValue(Tavrel::outcome, score.mOutcome);
  form.setMoaMmValue(Tavrel::evaluation, score.mEvaluationSequence);
  PropList decisions;
  for (ZTypes::ZUByte category = 0; category < Tavrel::ScoreCategoryType::NUMBER_OF_CATEGORIES; ++category) {
    // The converter returns the decision unchanged because setting it in the form already turns it
    // into its own property list. The nested form belongs to this loop until setMadeValue takes it
    // over.
    const MoaMmValue perPlayer = playerKeyedForm(
        score.mDecisions[category], [](const Tavrel::ScoreDecision& decision) { return decision; });
    setMadeValue(decisions, Tavrel::ScoreCategoryType(category).getSymbol(), perPlayer);
  }
  setMadeValue(form, Tavrel::decisions, decisions.release());
  return form.release();
}

} // namespace ZMOA

// --- Board state and players --------------------------------------------------------

namespace ZMOA {

namespace {

// Appends a value made for the list and gives up the maker's reference to it.
void appendOwnedEntry(MoaMmValue& list, const MoaMmValue& entry) {
  // Follows the same rule as setMadeValue, but for lists: the entry is released once whether or
  // not the append succeeds. The list itself stays with the caller, who has to release it if this
  // throws.
  try {
    addEntryToList(list, entry);
  } catch (...) {
    details::releaseQuietly(entry);
    throw;
  }
  valueRelease(entry);
}

// The hexes' contents by land, water or city ID: those identifiers have no
// symbol to key a property list with, so the table is written as a list.
template <typename Id, typename Array>
const Array& asSequence(const ZTypes::IDIndexedContainer<Id, Array>& table) {
  // Array is deduced from the table's type, and the return type makes the caller see the plain
  // array, so the list conversion is chosen. It returns a reference, which is usable only as long
  // as the table lives.
  return table;
}

// One key per tile type, #buddha2 to #tile_exchange, each 1 or 0.
MoaMmValue tileFlagsValue(const Tavrel::TileFlags& flags) {
  // Types whose flag is down are written as 0 and not left out, so a reader can look up every tile
  // type without testing for the key.
  PropList holder;
  for (int type = 0; type < Tavrel::NUMBER_OF_TILE_TYPES; ++type) {
    const Tavrel::TileType tileType(static_cast<ZTypes::ZSByte>(type));
    holder.setMoaMmValue(tileType.getSymbol(), flag(flags[static_cast<std::size_t>(type)]));
  }
  return holder.release();
}

} // namespace

MoaMmValue getMoaMmValue(const Tavrel::GameState& state) {
  PropList holder;
  holder.setMoaMmValue(Tavrel::currentPlayer, state.currentPlayer());
  holder.setMoaMmValue(Tavrel::currentTile, state.tileTypeInPlay());
  setMadeValue(holder, Tavrel::playerStates, getPlayerStatesValue(state.playerStates()));
  holder.setMoaMmValue(Tavrel::turns, state.turns());
  // The form holds either the discard pile or the pieces still to place, never both. Code that
  // reads it has to check which key is present or know the phase.
  if (state.phase() == Tavrel::GameStatePhaseEnum::gamePlay) {
    holder.setMoaMmValue(Tavrel::discardPile, state.getDiscardPile());
  } else {
    holder.setMoaMmValue(Tavrel::piecesToPlace, state.getPiecesToPlace());
  }
  holder.setMoaMmValue(Tavrel::landHexContents, asSequence(state.landHexContents()));
  holder.setMoaMmValue(Tavrel::waterHexContents, asSequence(state.waterHexContents()));
  holder.setMoaMmValue(Tavrel::cityHexContents, asSequence(state.cityHexContents()));
  return holder.release();
}

// Writes one nested form per entry under the player's symbol, with the array index serving as the
// player ID. The caller owns the result, which is why the game state stores it through
// setMadeValue.
MoaMmValue getPlayerStatesValue(const Tavrel::PlayerStateArray& states) {
  PropList holder;
  for (ZTypes::ZULong index = 0; index < states.size(); ++index) {
    const Tavrel::PlayerID player(static_cast<ZTypes::ZUByte>(index));
    holder.setMoaMmValue(player.getSymbol(), states[index]);
  }
  return holder.release();
}

MoaMmValue getMoaMmValue(const Tavrel::PlayerState& state) {
  PropList holder;
  holder.setMoaMmValue(Tavrel::scores, state.scores());
  holder.setMoaMmValue(Tavrel::hand, state.hand());
  setMadeValue(holder, Tavrel::deck, tileFlagsValue(state.deck()));
  setMadeValue(holder, Tavrel::playedTiles, tileFlagsValue(state.tilesPlayed()));
  return holder.release();
}

MoaMmValue getMoaMmValue(const Tavrel::Hand& hand) {
  PropList holder;
  // The cast selects the conversion for the tile set. Passing the hand itself would select the
  // conversion for Hand, which is this very function.
  holder.setMoaMmValue(Tavrel::tiles, static_cast<const Tavrel::TileTypeSet&>(hand));
  holder.setMoaMmValue(Tavrel::handCapacity, static_cast<long>(hand.getHandCapacity().getZLong()));
  return holder.release();
}

// A closed city becomes a list with the single symbol #closed, and its pieces are not looked at.
// An open city lists the pieces it has in piece type order, so an open city without pieces gives
// an empty list.
MoaMmValue getMoaMmValue(const Tavrel::CityContents& contents) {
  MoaMmValue list = createList();
  try {
    if (contents.mClosed) {
      appendOwnedEntry(list, getMoaMmValue(Tavrel::closed));
    } else {
      for (ZTypes::ZSByte piece = 0; piece < Tavrel::NUMBER_OF_PIECE_TYPES; ++piece) {
        if (contents.hasPiece(Tavrel::Piece(piece))) {
          appendOwnedEntry(list, getMoaMmValue(Tavrel::Piece(piece).getSymbol()));
        }
      }
    }
  } catch (...) {
    // The list is a bare value with no PropList to hold it, so it has to be released by hand
    // before the exception goes on.
    details::releaseQuietly(list);
    throw;
  }
  return list;
}

// Reads the symbols back into flags, so order does not matter among pieces and a repeated one
// changes nothing: [#rice, #rice] gives the same city as [#rice]. An empty list gives a city with
// no piece set.
Tavrel::CityContents translateCityContents(MoaMmValue contents) {
  Tavrel::CityContents city;
  const MoaLong count = listSize(contents);
  for (MoaLong index = 0; index < count; ++index) {
    const ZTypes::Symbol symbol = getSymbol(getValueFromListByIndex(contents, static_cast<int>(index)));
    switch (symbol.getZLong()) {
    case Tavrel::SymbolNumbers::buddha:
    case Tavrel::SymbolNumbers::helmet:
    case Tavrel::SymbolNumbers::rice:
      city.mPieces[Tavrel::Piece(symbol)] = true;
      break;
    case Tavrel::SymbolNumbers::closed:
      // A closed mark is accepted only as the first entry, so [#buddha, #closed] is refused at
      // index 1.
      if (index != 0) {
        Z_THROW(ZTypes::ZBadParameterException, "Closed cities can not have any other pieces");
      }
      city.mClosed = true;
      return city;
    default:
      Z_THROW(ZTypes::ZBadParameterException, "Unknown city contents symbol");
    }
  }
  return city;
}

MoaMmValue getMoaMmValue(const Tavrel::GamePlayers& players) {
  PropList holder;
  for (ZTypes::ZULong index = 0; index < players.size(); ++index) {
    const Tavrel::PlayerID player(static_cast<ZTypes::ZUByte>(index));
    // A set-up that stopped half way can leave a seat empty.
    if (const Tavrel::PlayerPtr& seat = players[player]) {
      // An empty seat gets no key at all, so the form can have fewer entries than there are seats
      // and a reader must allow for a missing player.
      holder.setMoaMmValue(player.getSymbol(), seat->type());
    }
  }
  return holder.release();
}

} // namespace ZMOA

// --- Maps and configurations --------------------------------------------------------

namespace ZMOA {

namespace {

// A count of the map definition, refused when a byte cannot hold it: narrowed,
// 258 would pass for 2.
ZTypes::ZUByte mapCount(const MoaMmValue& value) {
  // The value is compared at full width and narrowed only afterwards: 255 passes and 256 throws.
  // Zero passes too, which leaves it to the map's own validity check.
  const ZTypes::ZLong count = getZLong(value);
  if (count < 0 || count > 255) {
    Z_THROW(ZTypes::ZBadParameterException, "Map count outside 0 to 255");
  }
  return static_cast<ZTypes::ZUByte>(count);
}

} // namespace

MoaMmValue getMoaMmValue(const Tavrel::MapConfiguration& map) {
  MoaMmValue list = createList();
  try {
    // The upper bound is an ID and not a count, hence <=. A highest ID of 9 gives ten entries, and
    // the entry for hex n stands at position n counted from 0.
    for (ZTypes::ZLong hex = 0; hex <= map.getMaxHexID().getZLong(); ++hex) {
      appendOwnedEntry(list, getMoaMmValue(map.getHex(Tavrel::HexID(hex))));
    }
  } catch (...) {
    details::releaseQuietly(list);
    throw;
  }
  return list;
}

MoaMmValue getMoaMmValue(const Tavrel::GameMapDefinition& definition) {
  PropList holder;
  holder.setMoaMmValue(Tavrel::mapID, definition.getMapID());
  holder.setMoaMmValue(Tavrel::playerCount, static_cast<long>(definition.getPlayerCount()));
  holder.setMoaMmValue(Tavrel::piecesPerType, static_cast<long>(definition.getPiecesPerType()));
  // Counts and lists are two separate forms keyed by the same hex type symbols; translateGameMap
  // reads them back by those keys.
  PropList counts;
  PropList lists;
  for (ZTypes::ZUByte kind = 0; kind < Tavrel::MapHexType::NUMBER_OF_MAP_HEX_TYPES; ++kind) {
    const Tavrel::MapHexType type(kind);
    counts.setMoaMmValue(type.getSymbol(), static_cast<long>(definition.getHexCount(type)));
    lists.setMoaMmValue(type.getSymbol(), definition.getHexList(type));
  }
  setMadeValue(holder, Tavrel::mapHexCounts, counts.release());
  setMadeValue(holder, Tavrel::mapHexLists, lists.release());
  holder.setMoaMmValue(Tavrel::mapSignature, static_cast<long>(definition.getMapSignature()));
  return holder.release();
}

// Reads all values into locals before it touches the map, then sets, signs and checks it. A bad
// count therefore throws before a map object exists.
Tavrel::GameMapDefinition translateGameMap(const PropList& definition) {
  const std::string mapID = getString(definition.getMoaMmValue(Tavrel::mapID));
  const ZTypes::ZUByte players = mapCount(definition.getMoaMmValue(Tavrel::playerCount));
  const ZTypes::ZUByte piecesPerType = mapCount(definition.getMoaMmValue(Tavrel::piecesPerType));

  Tavrel::GameMapDefinition::HexCounts counts;
  const PropList countList(definition.getMoaMmValue(Tavrel::mapHexCounts));
  for (ZTypes::ZUByte kind = 0; kind < Tavrel::MapHexType::NUMBER_OF_MAP_HEX_TYPES; ++kind) {
    counts[kind] = mapCount(countList.getMoaMmValue(Tavrel::MapHexType(kind).getSymbol()));
  }
  Tavrel::GameMapDefinition::HexLists lists;
  const PropList hexLists(definition.getMoaMmValue(Tavrel::mapHexLists));
  for (ZTypes::ZUByte kind = 0; kind < Tavrel::MapHexType::NUMBER_OF_MAP_HEX_TYPES; ++kind) {
    lists[kind] = getString(hexLists.getMoaMmValue(Tavrel::MapHexType(kind).getSymbol()));
  }

  Tavrel::GameMapDefinition map;
  map.setMapID(mapID);
  map.setPlayerCount(players);
  map.setPiecesPerType(piecesPerType);
  for (ZTypes::ZUByte kind = 0; kind < Tavrel::MapHexType::NUMBER_OF_MAP_HEX_TYPES; ++kind) {
    map.setHexCount(Tavrel::MapHexType(kind), counts[kind]);
    map.setHexList(Tavrel::MapHexType(kind), lists[kind]);
  }
  // The signature is worked out after all the setters have run, so that it is taken from the
  // finished contents. A signature that came with the form is not read, and the validity check
  // follows so that it sees the completed map.
  map.calculateSignature();
  if (!map.isValid()) {
    Z_THROW(ZTypes::ZBadParameterException, "Map is not valid");
  }
  return map;
}

// The number in each key is the index plus 2: entry 0 goes under map2, entry 2 under map4. The
// array must hold at least three definitions.
MoaMmValue getCustomMapValue(const Tavrel::GameMapDefinitions& definitions) {
  PropList holder;
  holder.setMoaMmValue(Tavrel::map2, definitions[0]);
  holder.setMoaMmValue(Tavrel::map3, definitions[1]);
  holder.setMoaMmValue(Tavrel::map4, definitions[2]);
  return holder.release();
}

MoaMmValue getMoaMmValue(const Tavrel::GameConfiguration& configuration) {
  PropList holder;
  holder.setMoaMmValue(Tavrel::playerCount, static_cast<long>(configuration.getPlayerCount()));
  holder.setMoaMmValue(Tavrel::firstPlayer, static_cast<long>(configuration.getFirstPlayer()));
  holder.setMoaMmValue(Tavrel::advancedGame, flag(configuration.getAdvancedGame()));
  holder.setMoaMmValue(Tavrel::classicRules, flag(configuration.getClassicRules()));
  holder.setMoaMmValue(Tavrel::gameMap, configuration.getGameMap());
  // This is the signature of the custom map definition and is written whatever gameMap names, so
  // the key's presence does not show that a custom map is in use.
  holder.setMoaMmValue(Tavrel::mapSignature,
                       static_cast<long>(configuration.getCustomMapDefinition().getMapSignature()));
  return holder.release();
}

} // namespace ZMOA
