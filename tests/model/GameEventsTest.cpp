/*
 * Checks the records that describe what happened in a game: single events, the plays and turns
 * that group them, and the bounded list of events that a computer player builds. A helper turns an
 * event into one line of text, so a test compares type, form and details in a single step.
 * Placements, exchanges and captures come in a hex form, which names board hexes, and a translated
 * form, which names city, land or water ids. Initialisers must overwrite the whole event, and
 * refused additions must leave a turn as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "ModelTestSupport.h"
#include "model/GameEvents.h"

namespace {

using namespace ModelTestSupport;
using ZTypes::Symbol;
using namespace Tavrel;

// The fields an event's type carries, as one line.
std::string describe(const GameEvent& event) {
  // Picks the fields by the number of the type: 0 to 4 carry a property and a value, 5 to 12 a
  // player, and 13 to 19 a tile or piece with its place. The tests rely on this order, so a type
  // inserted in the middle would send later ones to the wrong branch. An empty event has type -1
  // and would be read as a phase event, so tests look at its type directly.
  std::ostringstream out;
  const int type = event.type()();
  out << "type " << type << (event.isTranslated() ? " translated" : " hex form") << ":";
  if (type <= GameEventType::endPhase) {
    out << " property " << event.property().getZLong() << " value " << event.value().getZLong();
  } else if (type <= GameEventType::undoPlay) {
    // Converted to int so that an id stored in a byte is written as a number and not as a
    // character.
    out << " player " << int(event.playerID()());
  } else {
    // The three tile types are not next to each other: 14, a piece selection, lies between 13 and
    // 15. They are therefore named one by one.
    if (type == GameEventType::tileSelection || type == GameEventType::tileDraw ||
        type == GameEventType::tilePlacement) {
      out << " tile " << int(event.tile().player()()) << "/" << int(event.tile().type()());
    } else {
      out << " piece " << int(event.piece()());
    }
    // One location field serves all kinds of id. A tile placed on LandID(5) or WaterID(3) is read
    // back through the city accessor as 5 or 3, and the tile's type tells which is meant. An unset
    // hex or location prints as -1.
    out << " hex " << event.hexID()() << " location " << int(event.cityID()());
    if (type == GameEventType::pieceExchange) {
      out << " piece2 " << int(event.piece2()()) << " hex2 " << event.hexID2()() << " location2 "
          << int(event.cityID2()());
    }
    // A capture is the one type that names both a piece and a player.
    if (type == GameEventType::pieceCapture) {
      out << " capturer " << int(event.playerID()());
    }
  }
  return out.str();
}

// Lets the table name symbols instead of fixing their numbers, which then may change without
// breaking the expected lines.
std::string symbolNumber(Symbol symbol) {
  return std::to_string(symbol.getZLong());
}

// The text in the last field must match the output of describe() exactly, including the order of
// the fields.
struct InitialiserCase {
  const char* name;
  std::function<void(GameEvent&)> init;
  std::string expected;
};

// Fills the hex and the location together, giving an event that can be read in both ways and
// counts as translated. The values differ from one another, so two fields swapped by an
// initialiser would show in the text.
TileEventDetails fullTile() {
  TileEventDetails details;
  details.mTileType = TileType::helmet3;
  details.mOwner = seat(1);
  details.mHex = HexID(57);
  details.mLocation = 12;
  return details;
}

PieceEventDetails fullPiece() {
  PieceEventDetails details;
  details.mPiece = RICE;
  details.mHex = HexID(13);
  details.mLocation = 2;
  return details;
}

// The first three fields are one side of the exchange and the last three the other. No value is
// repeated across the sides, so mixing them up changes the line.
ExchangeEventDetails fullExchange() {
  ExchangeEventDetails details;
  details.mPiece = BUDDHA;
  details.mHex = HexID(13);
  details.mLocation = 2;
  details.mPiece2 = HELMET;
  details.mHex2 = HexID(40);
  details.mLocation2 = 7;
  return details;
}

CaptureEventDetails fullCapture() {
  CaptureEventDetails details;
  details.mPiece = HELMET;
  details.mHex = HexID(40);
  details.mLocation = 7;
  details.mPlayer = seat(3);
  return details;
}

// Rows run in the order of the type numbers, with one row for each form an initialiser accepts.
// Hex arguments leave the location at -1 and the event untranslated; id arguments leave the hex at
// -1 and mark it translated; the full details fill both. A drawn tile has no place, so both stay
// at -1. Enter, start, exit and end of a phase take just the phase and supply the property
// themselves, while configuring takes both.
const InitialiserCase INITIALISERS[] = {
    {"enterPhase", [](GameEvent& e) { e.initEnterPhase(gamePlay); },
     "type 0 translated: property " + symbolNumber(phase) + " value " + symbolNumber(gamePlay)},
    {"configurePhase", [](GameEvent& e) { e.initConfigurePhase(advancedGame, value1); },
     "type 1 translated: property " + symbolNumber(advancedGame) + " value " + symbolNumber(value1)},
    {"startPhase", [](GameEvent& e) { e.initStartPhase(handSelection); },
     "type 2 translated: property " + symbolNumber(phase) + " value " + symbolNumber(handSelection)},
    {"exitPhase", [](GameEvent& e) { e.initExitPhase(cityConfiguration); },
     "type 3 translated: property " + symbolNumber(phase) + " value " + symbolNumber(cityConfiguration)},
    {"endPhase", [](GameEvent& e) { e.initEndPhase(afterGame); },
     "type 4 translated: property " + symbolNumber(phase) + " value " + symbolNumber(afterGame)},
    {"enterTurn", [](GameEvent& e) { e.initEnterTurn(seat(1)); }, "type 5 translated: player 1"},
    {"updateTurn", [](GameEvent& e) { e.initUpdateTurn(seat(2)); }, "type 6 translated: player 2"},
    {"exitTurn", [](GameEvent& e) { e.initExitTurn(seat(3)); }, "type 7 translated: player 3"},
    {"startTurn", [](GameEvent& e) { e.initStartTurn(seat(0)); }, "type 8 translated: player 0"},
    {"skipTurn", [](GameEvent& e) { e.initSkipTurn(seat(1)); }, "type 9 translated: player 1"},
    {"endTurn", [](GameEvent& e) { e.initEndTurn(seat(2)); }, "type 10 translated: player 2"},
    {"undoTurn", [](GameEvent& e) { e.initUndoTurn(seat(3)); }, "type 11 translated: player 3"},
    {"undoPlay", [](GameEvent& e) { e.initUndoPlay(seat(0)); }, "type 12 translated: player 0"},
    {"tileSelection", [](GameEvent& e) { e.initTileSelection(Tile(seat(1), TileType::rice2), HexID(33)); },
     "type 13 hex form: tile 1/6 hex 33 location -1"},
    {"pieceSelection", [](GameEvent& e) { e.initPieceSelection(HELMET, HexID(8)); },
     "type 14 hex form: piece 1 hex 8 location -1"},
    {"tileDraw", [](GameEvent& e) { e.initTileDraw(Tile(seat(0), TileType::ship2)); },
     "type 15 hex form: tile 0/17 hex -1 location -1"},
    {"tilePlacement hex",
     [](GameEvent& e) { e.initTilePlacement(Tile(seat(0), TileType::buddha4), HexID(21)); },
     "type 16 hex form: tile 0/2 hex 21 location -1"},
    {"tilePlacement land",
     [](GameEvent& e) { e.initTilePlacement(Tile(seat(2), TileType::ronin), LandID(5)); },
     "type 16 translated: tile 2/9 hex -1 location 5"},
    {"tilePlacement water",
     [](GameEvent& e) { e.initTilePlacement(Tile(seat(2), TileType::ship1A), WaterID(3)); },
     "type 16 translated: tile 2/15 hex -1 location 3"},
    {"tilePlacement full", [](GameEvent& e) { e.initTilePlacement(fullTile()); },
     "type 16 translated: tile 1/4 hex 57 location 12"},
    {"piecePlacement hex", [](GameEvent& e) { e.initPiecePlacement(RICE, HexID(13)); },
     "type 17 hex form: piece 2 hex 13 location -1"},
    {"piecePlacement city", [](GameEvent& e) { e.initPiecePlacement(RICE, CityID(2)); },
     "type 17 translated: piece 2 hex -1 location 2"},
    {"piecePlacement full", [](GameEvent& e) { e.initPiecePlacement(fullPiece()); },
     "type 17 translated: piece 2 hex 13 location 2"},
    {"pieceExchange hex", [](GameEvent& e) { e.initPieceExchange(BUDDHA, HexID(13), HELMET, HexID(40)); },
     "type 18 hex form: piece 0 hex 13 location -1 piece2 1 hex2 40 location2 -1"},
    {"pieceExchange city", [](GameEvent& e) { e.initPieceExchange(HELMET, CityID(1), RICE, CityID(7)); },
     "type 18 translated: piece 1 hex -1 location 1 piece2 2 hex2 -1 location2 7"},
    {"pieceExchange full", [](GameEvent& e) { e.initPieceExchange(fullExchange()); },
     "type 18 translated: piece 0 hex 13 location 2 piece2 1 hex2 40 location2 7"},
    {"pieceCapture hex", [](GameEvent& e) { e.initPieceCapture(seat(1), BUDDHA, HexID(15)); },
     "type 19 hex form: piece 0 hex 15 location -1 capturer 1"},
    {"pieceCapture city", [](GameEvent& e) { e.initPieceCapture(SYSTEM_PLAYER, RICE, CityID(4)); },
     "type 19 translated: piece 2 hex -1 location 4 capturer -1"},
    {"pieceCapture full", [](GameEvent& e) { e.initPieceCapture(fullCapture()); },
     "type 19 translated: piece 1 hex 40 location 7 capturer 3"},
};

class GameEventInitialiserTest : public testing::TestWithParam<InitialiserCase> {};

TEST_P(GameEventInitialiserTest, SetsTypeFlagAndDetails) {
  GameEvent event;
  GetParam().init(event);
  EXPECT_EQ(describe(event), GetParam().expected);
}

// An initialiser replaces whatever the event held before.
TEST_P(GameEventInitialiserTest, ReinitialisingAUsedEventGivesTheSameEvent) {
  GameEvent event;
  // An exchange fills both sides and sets the translated flag, so there is much to clear. For the
  // tile draw row, hex 13 and location 2 must go back to -1 and the flag must be dropped.
  event.initPieceExchange(fullExchange());
  GetParam().init(event);
  EXPECT_EQ(describe(event), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AllForms, GameEventInitialiserTest, testing::ValuesIn(INITIALISERS),
                         [](const testing::TestParamInfo<InitialiserCase>& info) {
                           // Test names may hold letters, digits and underscores, so
                           // "tilePlacement hex" becomes tilePlacement_hex. The copy is needed
                           // because the table's own text is constant.
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == ' ') {
                               c = '_';
                             }
                           }
                           return name;
                         });

TEST(GameEventTest, DefaultEventIsEmptyAndNotTranslated) {
  const GameEvent event;
  // Lies outside the range 0 to 19, so an event that was never initialised cannot be taken for a
  // real one.
  EXPECT_EQ(event.type()(), -1);
  EXPECT_FALSE(event.isTranslated());
}

TEST(GameEventTypeTest, SymbolsAndNamesFollowTheVocabulary) {
  for (int t = 0; t < GameEventType::NUMBER_OF_EVENT_TYPES; ++t) {
    const GameEventType type(static_cast<ZTypes::ZSByte>(t));
    // The symbols of the event types are consecutive, starting at enterPhase. Type 13, for
    // example, has the symbol numbered 13 above it. A symbol added between them would break the
    // conversion both ways.
    EXPECT_EQ(type.getSymbol().getZLong(), enterPhase.getZLong() + t);
    EXPECT_EQ(GameEventType(type.getSymbol()), type);
    std::ostringstream out;
    type.print(out);
    EXPECT_EQ(out.str(), tavrelSymbolName(type.getSymbol().getZLong()));
  }
  std::ostringstream out;
  GameEventType(GameEventType::tileSelection).print(out);
  EXPECT_EQ(out.str(), "tileSelection");
}

TEST(GameEventTypeTest, ValuesOutsideTheTwentyTypesAreRefused) {
  // The number below the range, the first one above it and one further out.
  for (const int value : {-1, 20, 25}) {
    // Constructing from a number does not check it, since -1 must be possible for an empty event.
    // The refusal comes when the symbol or the name is asked for.
    const GameEventType type(static_cast<ZTypes::ZSByte>(value));
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { type.getSymbol(); }), "bad GameEventTypes");
    std::ostringstream out;
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { type.print(out); }), "bad GameEventTypes");
    // The value is checked before anything is written, so the stream does not receive part of a
    // name.
    EXPECT_EQ(out.str(), "");
  }
  // From a symbol the constructor itself refuses. The samples include real symbols with another
  // meaning, such as a phase, as well as zero.
  for (const Symbol symbol : {Symbol(0), invalidEvent, illegalTile, phase}) {
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { GameEventType{symbol}; }),
              "Initializing GameEventType with a bad symbol");
  }
}

TEST(PlayTest, FreeFunctionsAppendHexFormEvents) {
  Play play;
  addTilePlacementEvent(play, Tile(seat(1), TileType::tavrel3), HexID(21));
  addPieceExchangeEvent(play, RICE, HexID(8), BUDDHA, HexID(14));
  // The player comes last here, whereas the event's own initialiser takes the player first.
  addPieceCaptureEvent(play, HELMET, HexID(18), seat(0));
  ASSERT_EQ(play.numEvents(), 3u);
  EXPECT_EQ(describe(play.event(0)), "type 16 hex form: tile 1/14 hex 21 location -1");
  EXPECT_EQ(describe(play.event(1)),
            "type 18 hex form: piece 2 hex 8 location -1 piece2 0 hex2 14 location2 -1");
  EXPECT_EQ(describe(play.lastEvent()), "type 19 hex form: piece 1 hex 18 location -1 capturer 0");
}

TEST(TurnTest, NewTurnAndItsCopy) {
  Turn turn(seat(1));
  EXPECT_EQ(turn.numPlays(), 0u);
  EXPECT_EQ(turn.playerID(), seat(1));
  EXPECT_TRUE(turn.drawnTiles().empty());
  EXPECT_FALSE(turn.isSkipped());

  // The play is returned by reference, so the event goes into the play stored in the turn.
  addTilePlacementEvent(turn.addPlay(), Tile(seat(1), TileType::rice3), HexID(4));
  turn.drawnTiles().addTileType(TileType::ship2);
  // Skipped and with a play at once, which sets each field to something other than its starting
  // value. A copy that left one out would then differ.
  turn.setSkipped(true);
  const Turn copy(turn);
  ASSERT_EQ(copy.numPlays(), 1u);
  EXPECT_EQ(describe(copy.play(0).event(0)), describe(turn.play(0).event(0)));
  EXPECT_EQ(copy.playerID(), seat(1));
  EXPECT_EQ(copy.drawnTiles(), turn.drawnTiles());
  EXPECT_TRUE(copy.isSkipped());
}

TEST(TurnTest, HoldsFivePlays) {
  Turn turn(seat(0));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(turn.addPlay().numEvents(), 0u);
  }
  // The sixth play is refused, and the five already held remain.
  EXPECT_THROW(turn.addPlay(), ZTypes::ZBadParameterException);
  EXPECT_EQ(turn.numPlays(), 5u);
}

TEST(AITurnTest, AddsIdentifierFormPlacementsOfItsOwnPlayer) {
  // The player is given once, at construction, and each placement below takes it as the owner of
  // its tile.
  AITurn turn(seat(2));
  EXPECT_TRUE(turn.empty());
  turn.addShipTilePlacement(TileType::ship2, WaterID(3));
  turn.addRoninTilePlacement(LandID(5));
  turn.addLandTilePlacement(TileType::rice4, LandID(7));
  // The events keep the order of the calls and are in translated form, with an id and no hex,
  // since the computer player works with ids.
  ASSERT_EQ(turn.size(), 3u);
  EXPECT_EQ(describe(turn[0]), "type 16 translated: tile 2/17 hex -1 location 3");
  EXPECT_EQ(describe(turn[1]), "type 16 translated: tile 2/9 hex -1 location 5");
  EXPECT_EQ(describe(turn[2]), "type 16 translated: tile 2/8 hex -1 location 7");
}

TEST(AITurnTest, PieceExchangeAndTileExchange) {
  AITurn turn(seat(1));
  turn.addPieceExchange(HELMET, CityID(1), RICE, CityID(7));
  // Takes two events, a tile of type 19 on the first land and then the helmet2, type 3, on the
  // second. With the piece exchange before it, the turn holds three.
  turn.addTileExchange(TileType::helmet2, LandID(9), LandID(4));
  ASSERT_EQ(turn.size(), 3u);
  EXPECT_EQ(describe(turn[0]), "type 18 translated: piece 1 hex -1 location 1 piece2 2 hex2 -1 location2 7");
  EXPECT_EQ(describe(turn[1]), "type 16 translated: tile 1/19 hex -1 location 9");
  EXPECT_EQ(describe(turn[2]), "type 16 translated: tile 1/3 hex -1 location 4");

  turn.clear();
  EXPECT_TRUE(turn.empty());
  EXPECT_EQ(turn.playerID(), seat(1));
  // Clearing also resets the stored events, not just their count. The whole storage can be read
  // through events(), where old entries would otherwise remain visible.
  EXPECT_EQ(turn.events()[0].type()(), -1);
}

TEST(AITurnTest, RefusesTilesOfTheWrongKindWithoutAdding) {
  struct Refusal {
    std::function<void(AITurn&)> add;
    const char* message;
  };
  // The marker for a tile exchange has its own message, because it needs a second event and must
  // go through addTileExchange. The ronin is refused on water here, while a land placement of it
  // has its own method.
  const Refusal refusals[] = {
      {[](AITurn& t) { t.addLandTilePlacement(TileType::ship1A, LandID(2)); },
       "attempt to place non-land tile on land"},
      {[](AITurn& t) { t.addLandTilePlacement(TileType::piece_exchange, LandID(2)); },
       "attempt to place non-land tile on land"},
      {[](AITurn& t) { t.addLandTilePlacement(TileType::tile_exchange, LandID(2)); },
       "attempt to place tile exchange via addLandTilePlacement"},
      {[](AITurn& t) { t.addShipTilePlacement(TileType::buddha2, WaterID(1)); },
       "attempt to place non-water tile on water"},
      {[](AITurn& t) { t.addShipTilePlacement(TileType::ronin, WaterID(1)); },
       "attempt to place non-water tile on water"},
  };
  for (const Refusal& refusal : refusals) {
    AITurn turn(seat(0));
    // One good event goes in first, so the size of one afterwards shows that the refusal neither
    // added nor removed anything.
    turn.addRoninTilePlacement(LandID(0));
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { refusal.add(turn); }), refusal.message);
    EXPECT_EQ(turn.size(), 1u);
  }
}

TEST(AITurnTest, RoomForEveryCaptureButNoMore) {
  AITurn turn(seat(0));
  // Stops one short, leaving exactly one free slot for the checks below.
  for (ZTypes::ZULong i = 0; i + 1 < AITurn::MAX_EVENTS; ++i) {
    GameEvent capture;
    capture.initPieceCapture(seat(0), BUDDHA, CityID(3));
    turn.addEvent(capture);
  }
  ASSERT_EQ(turn.size(), AITurn::MAX_EVENTS - 1);
  EXPECT_GE(AITurn::MAX_EVENTS, 32u);

  // The two events of a tile exchange do not both fit: neither is written.
  EXPECT_EQ(
      thrownMessage<ZTypes::ZException>([&] { turn.addTileExchange(TileType::rice2, LandID(1), LandID(2)); }),
      "no room for more events in AITurn");
  EXPECT_EQ(turn.size(), AITurn::MAX_EVENTS - 1);
  // The last slot is still empty, so room for both events is checked before the first is stored.
  // Otherwise the turn would end with half an exchange.
  EXPECT_EQ(turn.events()[AITurn::MAX_EVENTS - 1].type()(), -1);

  // A single event still fits, which shows that the refusal above did not use up the slot.
  turn.addRoninTilePlacement(LandID(1));
  EXPECT_EQ(turn.size(), AITurn::MAX_EVENTS);
  // Now full, the turn refuses additions that need just one event as well, and its size stays at
  // the limit.
  EXPECT_THROW(turn.addShipTilePlacement(TileType::ship1B, WaterID(0)), ZTypes::ZException);
  EXPECT_THROW(turn.addPieceExchange(BUDDHA, CityID(0), RICE, CityID(1)), ZTypes::ZException);
  EXPECT_EQ(turn.size(), AITurn::MAX_EVENTS);
}

TEST(TrackedGameEventTest, KeepsEventAndID) {
  GameEvent event;
  event.initUpdateTurn(seat(3));
  // Pairs an event with a number for finding it again. The event's details must come through
  // unchanged, and without arguments the id is the default one.
  TrackedGameEvent tracked(event, ZTypes::ID<short>(700));
  EXPECT_EQ(tracked.eventID(), ZTypes::ID<short>(700));
  EXPECT_EQ(describe(tracked.event()), "type 6 translated: player 3");
  EXPECT_EQ(TrackedGameEvent().eventID(), ZTypes::ID<short>());
}

} // namespace
