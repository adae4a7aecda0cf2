/*
 * Checks the compressed record of one turn: how its stage number grows as parts are added, which
 * parts it refuses and with what message, and how it converts to a list of events. Small step
 * functions act on the record, so that test tables can name a sequence of steps, play it on a
 * fresh record and compare the outcome. The stage carries the order: a piece exchange gives 1, a
 * land tile or tile exchange 2, the ronin 3, ships 4 to 6, and ending the ships adds 10. A
 * snapshot of the fields as plain integers serves to compare two records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AITestSupport.h"
#include "ai/CompressedTurn.h"
#include "model/GameEvents.h"

namespace {

using namespace AITestSupport;
using TavrelAI::CompressedTurn;

typedef std::function<void(CompressedTurn&)> Step;

// Every field of the record, to tell whether a refused part changed any.
std::vector<int> fieldsOf(const CompressedTurn& turn) {
  // The second pair of parentheses takes the raw number out of an identifier or tile type. A field
  // added to the record must be added here as well, or the tests that compare snapshots would not
  // notice it change.
  return {turn.stage(),
          turn.pieceExchange(),
          turn.pExPiece1()(),
          turn.pExPiece2()(),
          turn.pExCity1()(),
          turn.pExCity2()(),
          turn.slowTileType()(),
          turn.slowTileLocation()(),
          turn.tileExchangeDestination()(),
          turn.roninLocation()(),
          turn.ship1TileType()(),
          turn.ship1TileLocation()(),
          turn.ship2TileType()(),
          turn.ship2TileLocation()(),
          turn.ship3TileType()(),
          turn.ship3TileLocation()()};
}

const Step exchangePieces = [](CompressedTurn& t) { t.addPieceExchange(RICE, CityID(1), HELMET, CityID(2)); };
const Step landTile = [](CompressedTurn& t) { t.addLandTilePlacement(TileType::rice2, LandID(3)); };
// Lifts the tile on land 3 and puts it on land 1. It fills the same stage as a land tile, 2, so a
// turn can hold one or the other but not both.
const Step exchangeTile = [](CompressedTurn& t) { t.addTileExchange(LandID(3), LandID(1)); };
const Step ronin = [](CompressedTurn& t) { t.addRoninTilePlacement(LandID(4)); };
const Step ship1A = [](CompressedTurn& t) { t.addShipTilePlacement(TileType::ship1A, WaterID(7)); };
const Step ship1B = [](CompressedTurn& t) { t.addShipTilePlacement(TileType::ship1B, WaterID(8)); };
const Step ship2 = [](CompressedTurn& t) { t.addShipTilePlacement(TileType::ship2, WaterID(11)); };
// Ends the ships without adding one: the stage rises by 10, from 4 to 14 after one ship, and a
// second call leaves it at 14.
const Step endShips = [](CompressedTurn& t) { t.endShipPlacement(); };
const Step finish = [](CompressedTurn& t) { t.finish(); };

TEST(CompressedTurnTest, ANewTurnHoldsNothing) {
  CompressedTurn turn;
  EXPECT_EQ(fieldsOf(turn), fieldsOf(CompressedTurn()));
  EXPECT_EQ(turn.stage(), 0);
  EXPECT_TRUE(turn.isSkippedTurn());
  EXPECT_FALSE(turn.isShipPlacementEnded());
  EXPECT_EQ(turn.shipLevelCompleted(), 0);
  EXPECT_EQ(turn.shipID(1), TileType(TileType::nothing));
  // Slots count from 1 to 3. An empty slot answers nothing, a number outside the range answers
  // illegalTile, and the two must stay distinct.
  EXPECT_EQ(turn.shipID(0), TileType(TileType::illegalTile));
  EXPECT_EQ(turn.shipID(4), TileType(TileType::illegalTile));
  EXPECT_EQ(turn.slowTileType(), TileType(TileType::nothing));
  EXPECT_EQ(turn.pExPiece1(), Tavrel::ILLEGAL_PIECE);
  EXPECT_EQ(turn.roninLocation(), LandID());
  EXPECT_EQ(turn.ship3TileLocation(), WaterID());

  // Finishing an empty turn moves the stage from 0 to 10 and still counts as a skip, so a skipped
  // turn can't be recognised by stage 0 alone.
  turn.finish();
  EXPECT_EQ(turn.stage(), 10);
  EXPECT_TRUE(turn.isSkippedTurn());
  EXPECT_TRUE(turn.isShipPlacementEnded());
  EXPECT_TRUE(turn.internallyConsistent());
}

// The stages the parts lead to, and what the record tells at each.
TEST(CompressedTurnTest, StagesFollowTheParts) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int stage;
    int shipsAdded;
    // Compared with shipID() of the last filled slot. With no ship that is shipID(0), hence
    // illegalTile in those rows.
    TileType lastShip;
  };
  // The stage follows the latest part, not the number of parts: the ronin alone gives 3, as does a
  // land tile followed by the ronin. Two ships after a land tile give 5, and finishing makes that
  // 15.
  const Case cases[] = {
      {"piece exchange", {exchangePieces}, 1, 0, TileType::illegalTile},
      {"land tile", {landTile}, 2, 0, TileType::illegalTile},
      {"exchange then tile exchange", {exchangePieces, exchangeTile}, 2, 0, TileType::illegalTile},
      {"ronin alone", {ronin}, 3, 0, TileType::illegalTile},
      {"land tile and ronin", {landTile, ronin}, 3, 0, TileType::illegalTile},
      {"one ship", {ship2}, 4, 1, TileType::ship2},
      {"ronin and three ships", {ronin, ship1A, ship1B, ship2}, 6, 3, TileType::ship2},
      {"one ship, ships ended", {ship1A, endShips}, 14, 1, TileType::ship1A},
      {"ended twice", {ship1A, endShips, endShips}, 14, 1, TileType::ship1A},
      {"finished after two ships", {landTile, ship1A, ship1B, finish}, 15, 2, TileType::ship1B},
      {"everything",
       {exchangePieces, exchangeTile, ronin, ship1A, ship1B, ship2, finish},
       16,
       3,
       TileType::ship2},
  };
  for (const Case& c : cases) {
    CompressedTurn turn;
    for (const Step& step : c.steps) {
      step(turn);
    }
    EXPECT_EQ(turn.stage(), c.stage) << c.name;
    EXPECT_EQ(turn.shipLevelCompleted(), c.shipsAdded) << c.name;
    EXPECT_EQ(turn.shipID(turn.shipLevelCompleted()), c.lastShip) << c.name;
    EXPECT_FALSE(turn.isSkippedTurn()) << c.name;
    EXPECT_TRUE(turn.internallyConsistent()) << c.name;
  }
}

TEST(CompressedTurnTest, ShipsFillTheSlotsInTheOrderAdded) {
  CompressedTurn turn;
  // A ship2 tile added first lands in slot 1: the slot number is the order of adding and says
  // nothing about the tile type.
  ship2(turn);
  EXPECT_EQ(turn.ship1TileType(), TileType(TileType::ship2));
  EXPECT_EQ(turn.ship1TileLocation(), WaterID(11));
  EXPECT_EQ(turn.shipID(1), TileType(TileType::ship2));
  EXPECT_EQ(turn.shipID(2), TileType(TileType::nothing));
  EXPECT_TRUE(turn.isWaterOccupied(WaterID(11)));
  EXPECT_FALSE(turn.isWaterOccupied(WaterID(7)));
  // Slots 2 and 3 are empty and hold the default WaterID, so a plain comparison with the slots
  // would report this one as occupied.
  EXPECT_FALSE(turn.isWaterOccupied(WaterID()));

  ship1A(turn);
  EXPECT_EQ(turn.ship2TileType(), TileType(TileType::ship1A));
  EXPECT_TRUE(turn.isWaterOccupied(WaterID(7)));

  // The stage has to be cleared along with the parts, or the record would refuse the early parts
  // of the next turn.
  turn.reset();
  EXPECT_EQ(fieldsOf(turn), fieldsOf(CompressedTurn()));
}

// Every precondition of the add operations, in the order they are tested.
TEST(CompressedTurnTest, RefusedPartsLeaveTheRecordUnchanged) {
  struct Case {
    const char* name;
    std::vector<Step> before;
    Step part;
    // Selects the exception type: ZException for a part added at the wrong stage,
    // ZBadParameterException for a bad argument.
    bool wrongStage;
    const char* message;
  };
  // A value that the record rejects as a piece. The lambdas that use it capture it by reference,
  // so it has to live as long as the table.
  const Piece piece3(static_cast<ZTypes::ZSByte>(3));
  // A row must pass the checks ahead of the one it aims at. The exchange of RICE for RICE uses
  // cities 1 and 2, both valid and different, so that the same-piece check is what stops it.
  const Case cases[] = {
      {"exchange after a land tile",
       {landTile},
       exchangePieces,
       true,
       "adding piece exchange at wrong stage"},
      {"exchange after ending ships",
       {endShips},
       exchangePieces,
       true,
       "adding piece exchange at wrong stage"},
      {"exchange of no piece",
       {},
       [&](CompressedTurn& t) { t.addPieceExchange(piece3, CityID(1), HELMET, CityID(2)); },
       false,
       "attempt to exchange illegal piece"},
      {"exchange for no piece",
       {},
       [](CompressedTurn& t) { t.addPieceExchange(RICE, CityID(1), Tavrel::ILLEGAL_PIECE, CityID(2)); },
       false,
       "attempt to exchange illegal piece"},
      {"exchange with no city",
       {},
       [](CompressedTurn& t) { t.addPieceExchange(RICE, CityID(1), HELMET, CityID()); },
       false,
       "attempt to exchange involving illegal city"},
      {"exchange of the same piece",
       {},
       [](CompressedTurn& t) { t.addPieceExchange(RICE, CityID(1), RICE, CityID(2)); },
       false,
       "attempt to exchange same piece"},
      {"exchange within one city",
       {},
       [](CompressedTurn& t) { t.addPieceExchange(RICE, CityID(1), HELMET, CityID(1)); },
       false,
       "attempt to exchange within same city"},
      {"land tile after the ronin", {ronin}, landTile, true, "adding land tile at wrong stage"},
      {"a ship on land",
       {},
       [](CompressedTurn& t) { t.addLandTilePlacement(TileType::ship1A, LandID(3)); },
       false,
       "attempt to place non-land tile on land"},
      {"the ronin as a land tile",
       {},
       [](CompressedTurn& t) { t.addLandTilePlacement(TileType::ronin, LandID(3)); },
       false,
       "attempt to place ronin via simple addLandTilePlacement"},
      {"the tile exchange as a land tile",
       {},
       [](CompressedTurn& t) { t.addLandTilePlacement(TileType::tile_exchange, LandID(3)); },
       false,
       "attempt to place tile exchange via simple addLandTilePlacement"},
      {"land tile on no hex",
       {},
       [](CompressedTurn& t) { t.addLandTilePlacement(TileType::rice2, LandID()); },
       false,
       "attempt to place land tile on illegal land hex"},
      {"tile exchange after a land tile",
       {landTile},
       exchangeTile,
       true,
       "adding tile exchange at wrong stage"},
      {"tile exchange from no hex",
       {},
       [](CompressedTurn& t) { t.addTileExchange(LandID(), LandID(1)); },
       false,
       "attempt to exchange tile involving illegal land hex"},
      {"tile exchange onto the same hex",
       {},
       [](CompressedTurn& t) { t.addTileExchange(LandID(3), LandID(3)); },
       false,
       "attempt to exchange tile with itself"},
      {"ronin after a ship", {ship1A}, ronin, true, "adding ronin at wrong stage"},
      {"ronin on no hex",
       {},
       [](CompressedTurn& t) { t.addRoninTilePlacement(LandID()); },
       false,
       "attempt to place ronin on illegal land hex"},
      {"a fourth ship",
       {ship1A, ship1B, ship2},
       [](CompressedTurn& t) { t.addShipTilePlacement(TileType::ship1A, WaterID(3)); },
       true,
       "adding ship at wrong stage (too many ships?)"},
      {"a ship after ending ships",
       {ship1A, endShips},
       ship2,
       true,
       "adding ship at wrong stage (too many ships?)"},
      {"a land tile on water",
       {},
       [](CompressedTurn& t) { t.addShipTilePlacement(TileType::rice2, WaterID(3)); },
       false,
       "attempt to place non-ship on water hex"},
      {"a ship on no hex",
       {},
       [](CompressedTurn& t) { t.addShipTilePlacement(TileType::ship2, WaterID()); },
       false,
       "attempt to place ship on illegal water hex"},
      // With several faults the first test in order decides.
      {"exchange late and of no piece",
       {ronin},
       [&](CompressedTurn& t) { t.addPieceExchange(piece3, CityID(), piece3, CityID()); },
       true,
       "adding piece exchange at wrong stage"},
      {"no piece and no city",
       {},
       [&](CompressedTurn& t) { t.addPieceExchange(piece3, CityID(), HELMET, CityID()); },
       false,
       "attempt to exchange illegal piece"},
      {"no city and the same piece",
       {},
       [](CompressedTurn& t) { t.addPieceExchange(RICE, CityID(), RICE, CityID()); },
       false,
       "attempt to exchange involving illegal city"},
      {"same piece within one city",
       {},
       [](CompressedTurn& t) { t.addPieceExchange(RICE, CityID(1), RICE, CityID(1)); },
       false,
       "attempt to exchange same piece"},
      {"nothing as a land tile on no hex",
       {},
       [](CompressedTurn& t) { t.addLandTilePlacement(TileType::nothing, LandID()); },
       false,
       "attempt to place non-land tile on land"},
      {"tile exchange from and to no hex",
       {},
       [](CompressedTurn& t) { t.addTileExchange(LandID(), LandID()); },
       false,
       "attempt to exchange tile involving illegal land hex"},
      {"nothing as a ship on no hex",
       {},
       [](CompressedTurn& t) { t.addShipTilePlacement(TileType::nothing, WaterID()); },
       false,
       "attempt to place non-ship on water hex"},
  };
  for (const Case& c : cases) {
    CompressedTurn turn;
    for (const Step& step : c.before) {
      step(turn);
    }
    const std::vector<int> fields = fieldsOf(turn);
    const std::string message = c.wrongStage
                                    ? thrownMessage<ZTypes::ZException>([&] { c.part(turn); })
                                    : thrownMessage<ZTypes::ZBadParameterException>([&] { c.part(turn); });
    EXPECT_EQ(message, c.message) << c.name;
    // For a stage error the call is made a second time, which works because the first refusal left
    // the stage as it was. The field comparison at the end covers both attempts.
    if (c.wrongStage) {
      // A stage error is no argument error.
      EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { c.part(turn); }), "(other exception)")
          << c.name;
    }
    EXPECT_EQ(fieldsOf(turn), fields) << c.name;
  }
}

// Identifier-form tile placements and exchanges of one AITurn, as text.
std::vector<std::string> eventsOf(const Tavrel::AITurn& turn) {
  std::vector<std::string> events;
  for (ZTypes::ZULong i = 0; i < turn.size(); ++i) {
    const GameEvent& event = turn[i];
    std::string text;
    if (event.type() == GameEventType(GameEventType::pieceExchange)) {
      text = "exchange " + std::to_string(event.piece()()) + "@" + std::to_string(event.cityID()()) + " " +
             std::to_string(event.piece2()()) + "@" + std::to_string(event.cityID2()());
    } else if (event.type() == GameEventType(GameEventType::tilePlacement)) {
      // Ships come through here too. Their water number is read with landID(), so water hex 8
      // prints as "on 8" just as a land hex would, and the test checks waterID() separately.
      const Tile tile = event.tile();
      text = "tile " + std::to_string(tile.player()()) + ":" + std::to_string(tile.type()()) + " on " +
             std::to_string(event.landID()());
    } else {
      text = "other";
    }
    events.push_back(text);
  }
  return events;
}

TEST(CompressedTurnTest, ConvertsToEventsInPlayingOrder) {
  std::unique_ptr<Board> board = testGame();
  // The tile exchange below lifts from land 3. The record holds the two hexes but not the lifted
  // tile, so that tile has to be on the board.
  board->placeLand(P1, TileType::helmet3, 3);

  // Piece exchange, ships from the last added to the first, the tile exchange
  // (the lifted tile taken from the board), the ronin.
  CompressedTurn turn;
  exchangePieces(turn);
  exchangeTile(turn);
  ronin(turn);
  ship1A(turn);
  ship1B(turn);
  turn.finish();

  Tavrel::AITurn events(P1);
  events.addRoninTilePlacement(LandID(2)); // emptied first
  turn.toAITurn(events, board->state);
  // The tile exchange becomes two placements: the exchange tile (19) on land 3, where the helmet3
  // was, then that helmet3 (4) on land 1. The ships come out as 16 on water 8 before 15 on water
  // 7, though ship1A was added first.
  const std::vector<std::string> expected = {
      "exchange 2@1 1@2", "tile 1:16 on 8", "tile 1:15 on 7",
      "tile 1:19 on 3",   "tile 1:4 on 1",  "tile 1:9 on 4",
  };
  EXPECT_EQ(eventsOf(events), expected);
  EXPECT_EQ(events[1].waterID(), WaterID(8));
  EXPECT_EQ(events[5].landID(), LandID(4));
  for (ZTypes::ZULong i = 0; i < events.size(); ++i) {
    EXPECT_TRUE(events[i].isTranslated()) << i;
  }

  CompressedTurn landAndRonin;
  landTile(landAndRonin);
  ronin(landAndRonin);
  // The list still holds six events from the first conversion, so this also shows a used list
  // being replaced. Land 3 holds the helmet3 on the board, yet the rice2 is placed there: the
  // conversion does not check whether the hex is free.
  landAndRonin.toAITurn(events, board->state);
  EXPECT_EQ(eventsOf(events), (std::vector<std::string>{"tile 1:6 on 3", "tile 1:9 on 4"}));

  CompressedTurn skipped;
  skipped.finish();
  // Emptying the list must not lose the player it was built for; a skipped turn has no event to
  // carry that.
  skipped.toAITurn(events, board->state);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(events.playerID(), P1);
}

TEST(CompressedTurnTest, CopiesAreIndependent) {
  CompressedTurn turn;
  landTile(turn);
  CompressedTurn copy(turn);
  // Only the copy gets the ship, so the original must stay at stage 2 while the copy goes to 4.
  ship1A(copy);
  EXPECT_EQ(turn.stage(), 2);
  EXPECT_EQ(copy.stage(), 4);
  turn = copy;
  EXPECT_EQ(fieldsOf(turn), fieldsOf(copy));
}

} // namespace
