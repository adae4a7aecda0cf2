/*
 * Drives a referee through game events on a prepared table and checks its answer, the game state,
 * the players' update flags and the undo snapshots. Small setup functions build on one another to
 * reach a situation; two tables of cases pair such a setup with one event and its expected answer,
 * and parameterised tests run them. The remaining tests follow longer sequences: whole turns,
 * undo, phase changes and set-ups by the host. An event sent without commit is only judged
 * (IS_OK_MESSAGE or a refusal), while a committed one changes the state and answers
 * UPDATE_MESSAGE. Seeds are fixed where a turn's end refills a hand.
 */
#include "rules/RefereeController.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/ZRandom.h"
#include "model/TavrelTestUtility.h"
#include "rules/CustomMaps.h"
#include "rules/RefereeControllerTestSupport.h"
#include "rules/RefereeEvaluator.h"

namespace Tavrel {
namespace {

using namespace RefereeControllerTestSupport;

// ---------------------------------------------------------------------------
// Situations the steps start from

void nothing(RefereeTable&) {}

// The base of the setups that need player 0 to act: without an open turn a selection is answered
// with noTurnInProgress. It may run only once per turn, since a second start is refused with
// turnInProgress.
void turnOpen(RefereeTable& t) {
  t.commit(P0, startTurnEvent(P0));
}

// A committed selection also takes the snapshot that undoPlay goes back to. The undoPlay case and
// the undo tests depend on that, not just on the tile being in play.
void buddha3Selected(RefereeTable& t) {
  turnOpen(t);
  t.commit(P0, selectTileEvent(P0, T::buddha3));
}

// On the plain test board helmet2 on land 2 closes no city, so the same placement can serve as the
// quiet case here and as the game-ending one in lastCitiesAlmostSurrounded.
void helmet2Selected(RefereeTable& t) {
  turnOpen(t);
  t.commit(P0, selectTileEvent(P0, T::helmet2));
}

// ship1B is a fast tile and belongs on water: W3 takes it, W8 already holds a ship and land 2 is
// the wrong kind of hex.
void ship1BSelected(RefereeTable& t) {
  turnOpen(t);
  t.commit(P0, selectTileEvent(P0, T::ship1B));
}

// The exchange needs one of player 0's own normal tiles as its target. On this board that is rice3
// on land 4; land 0 holds another player's tile and land 2 is empty.
void tileExchangeSelected(RefereeTable& t) {
  turnOpen(t);
  t.commit(P0, selectTileEvent(P0, T::tile_exchange));
}

// Leaves one finished play in an open turn. The turn can then be ended or undone, but not skipped,
// and undoPlay is refused because no selection is pending.
void shipPlayed(RefereeTable& t) {
  turnOpen(t);
  t.play(P0, T::ship1B, W3);
}

// Works on the state directly and opens no turn, as skipTurn is accepted without a startTurn. The
// hand is copied first because moving a tile out changes the very hand the loop would otherwise be
// walking through.
void handEmptied(RefereeTable& t) {
  const Hand hand = t.playerState(P0).hand();
  for (const TileType type : hand) {
    t.state.playerState(P0).moveTileFromHandToDeck(type);
  }
}

// Cities 0 and 3 closed, every land taken but land 2, which closes cities 1
// and 2, the last two open; player 0 has helmet2 in play.
void lastCitiesAlmostSurrounded(RefereeTable& t) {
  // These tiles go onto the state without an event to the referee, so the captures and closings
  // that would follow a placement are done by hand below. The turn is opened last, by
  // helmet2Selected, which leaves just the placement on land 2 to the test.
  TavrelTestUtility::drawAndPlaceLandTile(t.state, Tile(P1, T::tavrel1A), LandID(1));
  TavrelTestUtility::drawAndPlaceLandTile(t.state, Tile(P1, T::tavrel1B), LandID(3));
  t.state.discardPiece(CityID(0), BUDDHA);
  t.state.closeCity(CityID(0));
  t.state.discardPiece(CityID(3), HELMET);
  t.state.closeCity(CityID(3));
  helmet2Selected(t);
}

// The current player is switched on the state, since a start by player 1 during player 0's turn is
// refused with notPlayersTurn. The tile is played with NO_HEX because it lies on no hex; the play
// then stays open until two pieces have been chosen.
void pieceExchangeOpen(RefereeTable& t) {
  t.state.setCurrentPlayer(P1);
  t.commit(P1, startTurnEvent(P1));
  t.play(P1, T::piece_exchange, NO_HEX);
}

// Puts the buddha of city 0 in play as the first half of the swap. The next selectPieceEvent must
// name a different city, and it completes the exchange by itself, with no placement to follow.
void firstPieceChosen(RefereeTable& t) {
  pieceExchangeOpen(t);
  t.commit(P1, selectPieceEvent(BUDDHA, C0));
}

// Five different types fill the hand, which endTurn and the phase exit require. They must differ:
// drawing a type a second time puts it back into the deck, so a repeated type would leave the hand
// short.
void handChosen(RefereeTable& t) {
  for (const TileType type : {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3}) {
    t.commit(P0, drawTileEvent(P0, type));
  }
}

// For city configuration, where NO_HEX means the piece is taken from those still to be placed. The
// same event with a city hex is the one that picks pieces in a piece exchange.
void buddhaInPlay(RefereeTable& t) {
  turnOpen(t);
  t.commit(P0, selectPieceEvent(BUDDHA, NO_HEX));
}

// Uses up the single placement of a city turn: ending the turn is now allowed, and selecting
// another piece is refused with playsThisTurn.
void buddhaPlaced(RefereeTable& t) {
  buddhaInPlay(t);
  t.commit(P0, placePieceEvent(BUDDHA, C0));
}

// ---------------------------------------------------------------------------
// The flags each committed step raises, on the acting player only

struct FlagCase {
  // Becomes the last part of the test's name, so it must be unique in its table and use only
  // letters, digits and underscores, or the test framework rejects it.
  const char* name;
  Start start;
  // A plain function pointer, so a lambda in the table can't capture anything; whatever it needs
  // must come from the table argument or from constants.
  void (*setup)(RefereeTable&);
  // The player who sends the event, given apart from the player named inside it. The two agree in
  // this table; the refusals also have a case where they differ.
  PlayerID actor;
  // Makes a new event on each call, because the referee fills in fields of the event it is handed.
  GameEvent (*step)();
  bool commit;
  RefereeMessage answer;
  // The update flags joined with |, or 0 if the step raises none. The comparison is exact, so an
  // additional flag fails the case just as an absent one does.
  unsigned flags;
};

// Lets the test framework print a failing case by its name; without it the output would be the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FlagCase& c) {
  return out << c.name;
}

typedef UpdateRecord F;

// Related rows differ by one effect. helmet2 on land 2 raises HEXES, HAND and IN_PLAY; buddha3 on
// land 1 closes a city and adds SCORES; helmet2 closing the last two cities adds GAME as well. A
// piece exchange raises only IN_PLAY until its second piece, which brings HAND and HEXES. An undo
// restores a whole snapshot, so it raises SCORES even when just a selection is taken back.
const FlagCase FLAG_CASES[] = {
    {"startTurn", Start::testPlay, nothing, P0, [] { return startTurnEvent(P0); }, true, UPDATE_MESSAGE,
     F::TURN},
    {"startTurnInHandSelection", Start::testHands, nothing, P0, [] { return startTurnEvent(P0); }, true,
     UPDATE_MESSAGE, 0},
    {"skipTurn", Start::testPlay, handEmptied, P0, [] { return skipTurnEvent(P0); }, true, UPDATE_MESSAGE,
     F::TURN},
    {"endTurn", Start::testPlay, shipPlayed, P0, [] { return endTurnEvent(P0); }, true, UPDATE_MESSAGE,
     F::HAND | F::TURN},
    {"endTurnInHandSelection", Start::testHands, handChosen, P0, [] { return endTurnEvent(P0); }, true,
     UPDATE_MESSAGE, F::HAND | F::TURN},
    {"endTurnInCityConfiguration", Start::testCities, buddhaPlaced, P0, [] { return endTurnEvent(P0); }, true,
     UPDATE_MESSAGE, F::HAND | F::TURN},
    {"undoPlay", Start::testPlay, buddha3Selected, P0, [] { return undoPlayEvent(P0); }, true, UPDATE_MESSAGE,
     F::IN_PLAY | F::HAND | F::SCORES | F::UNDO},
    {"undoTurn", Start::testPlay, shipPlayed, P0, [] { return undoTurnEvent(P0); }, true, UPDATE_MESSAGE,
     F::IN_PLAY | F::HAND | F::SCORES | F::TURN | F::UNDO},
    {"tileSelection", Start::testPlay, turnOpen, P0, [] { return selectTileEvent(P0, T::buddha3); }, true,
     UPDATE_MESSAGE, F::IN_PLAY},
    {"tileReturn", Start::testPlay, buddha3Selected, P0, [] { return returnTileEvent(); }, true,
     UPDATE_MESSAGE, F::IN_PLAY},
    {"landTile", Start::testPlay, helmet2Selected, P0, [] { return placeTileEvent(P0, T::helmet2, L2); },
     true, UPDATE_MESSAGE, F::HEXES | F::HAND | F::IN_PLAY},
    {"landTileClosingACity", Start::testPlay, buddha3Selected, P0,
     [] { return placeTileEvent(P0, T::buddha3, L1); }, true, UPDATE_MESSAGE,
     F::HEXES | F::HAND | F::IN_PLAY | F::SCORES},
    {"landTileClosingTheLastCities", Start::testPlay, lastCitiesAlmostSurrounded, P0,
     [] { return placeTileEvent(P0, T::helmet2, L2); }, true, UPDATE_MESSAGE,
     F::HEXES | F::HAND | F::IN_PLAY | F::SCORES | F::GAME},
    {"ship", Start::testPlay, ship1BSelected, P0, [] { return placeTileEvent(P0, T::ship1B, W3); }, true,
     UPDATE_MESSAGE, F::HEXES | F::HAND | F::IN_PLAY},
    {"tileExchange", Start::testPlay, tileExchangeSelected, P0,
     [] { return placeTileEvent(P0, T::tile_exchange, L4); }, true, UPDATE_MESSAGE,
     F::HEXES | F::HAND | F::IN_PLAY},
    {"pieceExchangeTile", Start::testPlay,
     [](RefereeTable& t) {
       // Stops at the selection, one event earlier than pieceExchangeOpen, because here the
       // placement of the tile is the step being measured.
       t.state.setCurrentPlayer(P1);
       t.commit(P1, startTurnEvent(P1));
       t.commit(P1, selectTileEvent(P1, T::piece_exchange));
     },
     P1, [] { return placeTileEvent(P1, T::piece_exchange, NO_HEX); }, true, UPDATE_MESSAGE, F::IN_PLAY},
    {"firstExchangePiece", Start::testPlay, pieceExchangeOpen, P1,
     [] { return selectPieceEvent(BUDDHA, C0); }, true, UPDATE_MESSAGE, F::IN_PLAY},
    {"secondExchangePiece", Start::testPlay, firstPieceChosen, P1, [] { return selectPieceEvent(RICE, C1); },
     true, UPDATE_MESSAGE, F::IN_PLAY | F::HAND | F::HEXES},
    {"pieceSelection", Start::testCities, turnOpen, P0, [] { return selectPieceEvent(BUDDHA, NO_HEX); }, true,
     UPDATE_MESSAGE, F::IN_PLAY},
    {"pieceDeselection", Start::testCities, buddhaInPlay, P0,
     [] { return selectPieceEvent(ILLEGAL_PIECE, NO_HEX); }, true, UPDATE_MESSAGE, F::IN_PLAY},
    {"piecePlacement", Start::testCities, buddhaInPlay, P0, [] { return placePieceEvent(BUDDHA, C0); }, true,
     UPDATE_MESSAGE, F::HEXES | F::HAND | F::IN_PLAY},
    {"tileDraw", Start::testHands, nothing, P1, [] { return drawTileEvent(P1, T::ship2); }, true,
     UPDATE_MESSAGE, 0},
    {"withoutCommit", Start::testPlay, helmet2Selected, P0, [] { return placeTileEvent(P0, T::helmet2, L2); },
     false, IS_OK_MESSAGE, 0},
    {"refused", Start::testPlay, turnOpen, P0, [] { return selectTileEvent(P0, T::rice2); }, true,
     REFEREE_MESSAGE(tileNotInHand), 0},
};

class RefereeFlagsTest : public ::testing::TestWithParam<FlagCase> {};

// Runs one row: setup, cleared records, a single event, then the flags of both players. The other
// player's record has to stay empty, so a step that raised its flags on everybody would be caught.
TEST_P(RefereeFlagsTest, RaisesTheFlagsOfTheStepOnTheActingPlayerOnly) {
  const FlagCase& c = GetParam();
  // The endTurn rows refill the hand at random; the seed makes them draw the same tiles on each
  // run.
  ZUtilities::seedRandomGenerator(11);
  RefereeTable t(c.start);
  c.setup(t);
  // Clears what the setup raised, so it has to come after it. In the tileSelection row, for
  // example, turnOpen has already raised TURN, which would otherwise show up beside the expected
  // IN_PLAY.
  t.records.setup(2);

  EXPECT_EQ(said(c.answer), said(t.send(c.actor, c.step(), c.commit)));
  EXPECT_EQ(flagsOf(c.flags), flagsOf(t.records[c.actor]));
  // The table has two players, so the one who didn't act is player 1 when the actor is 0 and
  // player 0 otherwise.
  EXPECT_EQ("none", flagsOf(t.records[PlayerID(c.actor() == 0 ? 1 : 0)]));
}

// Names each test after its row, giving for example
// Steps/RefereeFlagsTest.RaisesTheFlagsOfTheStepOnTheActingPlayerOnly/undoPlay, so that a single
// row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Steps, RefereeFlagsTest, ::testing::ValuesIn(FLAG_CASES),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Refusals: the first failing check answers, and nothing changes

struct RefusalCase {
  const char* name;
  Start start;
  void (*setup)(RefereeTable&);
  PlayerID actor;
  // Called twice per case, once for the trial and once for the committed event, so both begin with
  // an event the referee hasn't touched.
  GameEvent (*event)();
  // Expected both without and with commit: a refusal must not depend on whether the event would
  // have been carried out.
  RefereeMessage answer;
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) {
  return out << c.name;
}

// The ronin belongs to player 0, so the tile exchange can't be refused over its owner, only
// because the ronin is a fast tile.
void ronin0OnLand2(RefereeTable& t) {
  TavrelTestUtility::drawAndPlaceLandTile(t.state, Tile(P0, T::ronin), LandID(2));
  tileExchangeSelected(t);
}

// Uses up the turn's normal tile. After this helmet2 is refused with notFastTile, while a fast
// tile such as a ship would still be allowed; buddha3 has left the hand and can't be placed again.
void normalTilePlayed(RefereeTable& t) {
  turnOpen(t);
  t.play(P0, T::buddha3, L1);
}

// Player 0's rice3 lifted from land 4 by the tile exchange, in play.
void tileExchangeLifted(RefereeTable& t) {
  // Leaves the play half done: the lifted tile must be placed before anything else can be
  // selected, and it can't be returned, since its old hex now holds the exchange tile.
  tileExchangeSelected(t);
  t.commit(P0, placeTileEvent(P0, T::tile_exchange, L4));
}

// Player 1 to move with a playable hand, and only city 0 holds a piece that
// two cities could trade.
void player1TurnWithoutExchanges(RefereeTable& t) {
  // With these two pieces gone, city 0 still has its buddha and city 2 all three kinds. City 2 has
  // no room and no kind that city 0 could take in return for a buddha, so no swap remains.
  t.state.discardPiece(CityID(1), RICE);
  t.state.discardPiece(CityID(3), HELMET);
  t.state.setCurrentPlayer(P1);
  t.commit(P1, startTurnEvent(P1));
}

// The hands are chosen before the cities are configured.
void buddha2InHandInCityTurn(RefereeTable& t) {
  // Puts the tile in the hand first, so that the refusal comes from the phase and not from
  // tileNotInHand.
  t.state.playerState(P0).moveTileFromDeckToHand(T::buddha2);
  turnOpen(t);
}

// An event may break several rules, and the answer names the first one checked, so a new row needs
// a setup in which the intended rule is reached. Placing helmet2 while buddha3 is selected gives
// tileNotInPlay, for instance, whereas placing buddha3 again after it was played gives
// tileNotInHand.
const RefusalCase REFUSAL_CASES[] = {
    {"startTurnOfAnotherPlayer", Start::testPlay, nothing, P1, [] { return startTurnEvent(P1); },
     REFEREE_MESSAGE(notPlayersTurn)},
    {"secondStartTurn", Start::testPlay, turnOpen, P0, [] { return startTurnEvent(P0); },
     REFEREE_MESSAGE(turnInProgress)},
    {"selectionWithoutTurn", Start::testPlay, nothing, P0, [] { return selectTileEvent(P0, T::buddha3); },
     REFEREE_MESSAGE(noTurnInProgress)},
    {"selectionNamingAHex", Start::testPlay, turnOpen, P0, [] { return selectTileEvent(P0, T::buddha3, L1); },
     REFEREE_MESSAGE(tileNotInHand)},
    {"selectionOfAnotherPlayersTile", Start::testPlay, turnOpen, P0,
     [] { return selectTileEvent(P1, T::helmet2); }, REFEREE_MESSAGE(notPlayersTile)},
    {"returnOfAnExchangedTile", Start::testPlay, tileExchangeLifted, P0, [] { return returnTileEvent(); },
     REFEREE_MESSAGE(cantReturnTile)},
    {"selectionWhileATileExchangeWaitsForTheLiftedTile", Start::testPlay, tileExchangeLifted, P0,
     [] { return selectTileEvent(P0, T::ship1B); }, REFEREE_MESSAGE(tileExchangeIncomplete)},
    {"selectionWhileAPieceExchangeWaitsForItsPieces", Start::testPlay, pieceExchangeOpen, P1,
     [] { return selectTileEvent(P1, T::ronin); }, REFEREE_MESSAGE(pieceExchangeIncomplete)},
    {"normalTileAfterANormalPlay", Start::testPlay, normalTilePlayed, P0,
     [] { return selectTileEvent(P0, T::helmet2); }, REFEREE_MESSAGE(notFastTile)},
    {"placementOfATileNotInPlay", Start::testPlay, buddha3Selected, P0,
     [] { return placeTileEvent(P0, T::helmet2, L2); }, REFEREE_MESSAGE(tileNotInPlay)},
    {"secondPlacementOfATile", Start::testPlay, normalTilePlayed, P0,
     [] { return placeTileEvent(P0, T::buddha3, L2); }, REFEREE_MESSAGE(tileNotInHand)},
    {"normalTileOnATile", Start::testPlay, buddha3Selected, P0,
     [] { return placeTileEvent(P0, T::buddha3, L4); }, REFEREE_MESSAGE(notInTileExchange)},
    {"shipOnLand", Start::testPlay, ship1BSelected, P0, [] { return placeTileEvent(P0, T::ship1B, L2); },
     REFEREE_MESSAGE(notWaterHex)},
    {"shipOnAShip", Start::testPlay, ship1BSelected, P0, [] { return placeTileEvent(P0, T::ship1B, W8); },
     REFEREE_MESSAGE(hexNotEmpty)},
    {"tileExchangeOnAnEmptyHex", Start::testPlay, tileExchangeSelected, P0,
     [] { return placeTileEvent(P0, T::tile_exchange, L2); }, REFEREE_MESSAGE(tileExchangeTile)},
    {"tileExchangeOnAnotherPlayersTile", Start::testPlay, tileExchangeSelected, P0,
     [] { return placeTileEvent(P0, T::tile_exchange, L0); }, REFEREE_MESSAGE(notPlayersTile)},
    {"tileExchangeOfAFastTile", Start::testPlay, ronin0OnLand2, P0,
     [] { return placeTileEvent(P0, T::tile_exchange, L2); }, REFEREE_MESSAGE(fastTile)},
    {"pieceExchangeOnAHex", Start::testPlay,
     [](RefereeTable& t) {
       // Only selects the tile, so that the placement naming land 2 is the first thing wrong.
       t.state.setCurrentPlayer(P1);
       t.commit(P1, startTurnEvent(P1));
       t.commit(P1, selectTileEvent(P1, T::piece_exchange));
     },
     P1, [] { return placeTileEvent(P1, T::piece_exchange, L2); }, REFEREE_MESSAGE(notPieceExchangeHex)},
    {"pieceExchangeWithNoExchangePossible", Start::testPlay, player1TurnWithoutExchanges, P1,
     [] { return selectTileEvent(P1, T::piece_exchange); }, REFEREE_MESSAGE(noValidPieceExchangePlays)},
    {"placedPieceExchangeWithNoExchangePossible", Start::testPlay,
     [](RefereeTable& t) {
       // Selecting the tile in this position is refused already, as the row above shows. Setting
       // it in play on the state is the way to reach the check made at placement.
       player1TurnWithoutExchanges(t);
       t.state.setTileInPlay(T::piece_exchange, true); // taken up while an exchange was possible
     },
     P1, [] { return placeTileEvent(P1, T::piece_exchange, NO_HEX); },
     REFEREE_MESSAGE(noValidPieceExchangePlays)},
    {"secondPieceNotInTheCity", Start::testPlay, firstPieceChosen, P1,
     [] { return selectPieceEvent(RICE, C0); }, REFEREE_MESSAGE(pieceNotInCity)},
    {"secondPieceInTheThreePieceCity", Start::testPlay,
     [](RefereeTable& t) {
       pieceExchangeOpen(t);
       t.commit(P1, selectPieceEvent(RICE, C1));
     },
     P1, [] { return selectPieceEvent(RICE, C2); }, REFEREE_MESSAGE(cityIsFull)},
    // Events that name no city where one is looked up.
    {"firstExchangePieceWithoutAHex", Start::testPlay, pieceExchangeOpen, P1,
     [] { return selectPieceEvent(BUDDHA, NO_HEX); }, REFEREE_MESSAGE(notCityHex)},
    {"secondExchangePieceWithoutAHex", Start::testPlay, firstPieceChosen, P1,
     [] { return selectPieceEvent(RICE, NO_HEX); }, REFEREE_MESSAGE(notCityHex)},
    {"secondExchangePieceOffTheMap", Start::testPlay, firstPieceChosen, P1,
     [] { return selectPieceEvent(RICE, HexID(999)); }, REFEREE_MESSAGE(notCityHex)},
    {"pieceExchangeWithoutASecondHex", Start::testPlay, pieceExchangeOpen, P1,
     [] {
       // The complete exchange in one event, instead of two selections. The referee records the
       // same kind of event once both pieces are chosen, so its hexes need checking when it
       // arrives directly too.
       GameEvent exchange;
       exchange.initPieceExchange(BUDDHA, C0, RICE, NO_HEX);
       return exchange;
     },
     REFEREE_MESSAGE(notCityHex)},
    {"pieceExchangeFromALand", Start::testPlay, pieceExchangeOpen, P1,
     [] {
       GameEvent exchange;
       exchange.initPieceExchange(BUDDHA, L2, RICE, C1);
       return exchange;
     },
     REFEREE_MESSAGE(notCityHex)},
    {"captureWithoutAHex", Start::testPlay, nothing, P0, [] { return capturePieceEvent(P0, BUDDHA, NO_HEX); },
     REFEREE_MESSAGE(notCityHex)},
    {"captureOnALand", Start::testPlay, nothing, P0, [] { return capturePieceEvent(P0, BUDDHA, L2); },
     REFEREE_MESSAGE(notCityHex)},
    {"endTurnInAPlay", Start::testPlay, pieceExchangeOpen, P1, [] { return endTurnEvent(P1); },
     REFEREE_MESSAGE(playInProgress)},
    {"endTurnWithoutPlays", Start::testPlay, turnOpen, P0, [] { return endTurnEvent(P0); },
     REFEREE_MESSAGE(noPlaysThisTurn)},
    {"skipWithAPlayableTile", Start::testPlay, nothing, P0, [] { return skipTurnEvent(P0); },
     REFEREE_MESSAGE(playableTileInHand)},
    {"skipAfterAPlay", Start::testPlay, shipPlayed, P0, [] { return skipTurnEvent(P0); },
     REFEREE_MESSAGE(playsThisTurn)},
    {"undoPlayWithoutSnapshot", Start::testPlay, shipPlayed, P0, [] { return undoPlayEvent(P0); },
     REFEREE_MESSAGE(cantUndoPlay)},
    {"undoTurnWithoutTurn", Start::testPlay, nothing, P0, [] { return undoTurnEvent(P0); },
     REFEREE_MESSAGE(cantUndoTurn)},
    {"undoOfAnotherPlayer", Start::testPlay, shipPlayed, P1, [] { return undoTurnEvent(P1); },
     REFEREE_MESSAGE(notPlayersTurn)},
    {"pieceOfAKindWithNoneLeft", Start::testCities,
     [](RefereeTable& t) {
       turnOpen(t);
       t.state.placePiece(CityID(0), BUDDHA); // the last buddha, outside the referee
     },
     P0, [] { return selectPieceEvent(BUDDHA, NO_HEX); }, REFEREE_MESSAGE(invalidPiece)},
    {"secondPieceInACityTurn", Start::testCities, buddhaPlaced, P0,
     [] { return selectPieceEvent(HELMET, NO_HEX); }, REFEREE_MESSAGE(playsThisTurn)},
    {"placementOfAnotherPiece", Start::testCities, buddhaInPlay, P0,
     [] { return placePieceEvent(HELMET, C0); }, REFEREE_MESSAGE(pieceNotInPlay)},
    {"placementIntoAFullCity", Start::testCities, buddhaInPlay, P0,
     [] { return placePieceEvent(BUDDHA, C2); }, REFEREE_MESSAGE(cityIsFull)},
    {"placementWithoutAHex", Start::testCities, buddhaInPlay, P0,
     [] { return placePieceEvent(BUDDHA, NO_HEX); }, REFEREE_MESSAGE(notCityHex)},
    {"placementOnALand", Start::testCities, buddhaInPlay, P0, [] { return placePieceEvent(BUDDHA, L2); },
     REFEREE_MESSAGE(notCityHex)},
    {"tileSelectionInCityConfiguration", Start::testCities, buddha2InHandInCityTurn, P0,
     [] { return selectTileEvent(P0, T::buddha2); }, REFEREE_MESSAGE(notInGamePlayPhase)},
    {"tileSelectionInCityConfigurationWithClassicRules", Start::testCities,
     [](RefereeTable& t) {
       // The rule is changed after the table was built and before the turn opens. The answer
       // equals that of the row above: classic rules make no difference to the phase check.
       t.configuration.setClassicRules(true);
       buddha2InHandInCityTurn(t);
     },
     P0, [] { return selectTileEvent(P0, T::buddha2); }, REFEREE_MESSAGE(notInGamePlayPhase)},
    {"tileDrawOfAnotherPlayersTile", Start::testHands, nothing, P0,
     [] { return drawTileEvent(P1, T::ship2); }, REFEREE_MESSAGE(notPlayersTile)},
    {"tileDrawInGamePlay", Start::testPlay, nothing, P0, [] { return drawTileEvent(P0, T::rice2); },
     REFEREE_MESSAGE(notInHandSelectionPhase)},
    {"handNotFull", Start::testHands, [](RefereeTable& t) { t.commit(P0, drawTileEvent(P0, T::ship2)); }, P0,
     [] { return endTurnEvent(P0); }, REFEREE_MESSAGE(handNotSelected)},
};

class RefereeRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Sends the event as a trial and then for real, and expects the same refusal from both. State,
// snapshots and flags are compared after both, so a change made by either one is found.
TEST_P(RefereeRefusalTest, AnswersTheRefusalAndChangesNothing) {
  const RefusalCase& c = GetParam();
  RefereeTable t(c.start);
  c.setup(t);
  t.records.setup(2);
  // A full copy taken after the setup, so the comparison covers only what the refused event did.
  const GameState before(t.state);
  // Compared separately from the state: a refused event that took or dropped a snapshot would
  // leave the board equal and yet change what a later undo does.
  const bool turnSnapshot = t.referee.isTurnSnapshotValid();
  const bool playSnapshot = t.referee.isPlaySnapshotValid();

  EXPECT_EQ(said(c.answer), said(t.send(c.actor, c.event(), false)));
  EXPECT_EQ(said(c.answer), said(t.send(c.actor, c.event(), true)));
  EXPECT_TRUE(sameGame(before, t.state));
  EXPECT_EQ(turnSnapshot, t.referee.isTurnSnapshotValid());
  EXPECT_EQ(playSnapshot, t.referee.isPlaySnapshotValid());
  EXPECT_EQ("none", flagsOf(t.records[P0]));
  EXPECT_EQ("none", flagsOf(t.records[P1]));
}

INSTANTIATE_TEST_SUITE_P(Events, RefereeRefusalTest, ::testing::ValuesIn(REFUSAL_CASES),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Dispatch

TEST(RefereeControllerTest, FlowEventsAndUnknownTypesAreProgrammingErrors) {
  // Such events are thrown back and not answered with a refusal, whether or not they are
  // committed. Turn entry has its own method, enterTurn, and doesn't pass through handleEvent.
  RefereeTable t;
  GameEvent flow;
  flow.initEnterTurn(P0);
  EXPECT_EQ("Unexpected Flow Event received", thrownMessage([&] { t.referee.handleEvent(P0, flow, true); }));
  GameEvent none; // type -1
  EXPECT_EQ("Unhandled Game Event type", thrownMessage([&] { t.referee.handleEvent(P0, none, false); }));
}

// ---------------------------------------------------------------------------
// A turn event by event

TEST(RefereeControllerTest, PlaysATurnOfTwoPlaysAndEndsItWithARecordedRefill) {
  // The refill at the end of the turn draws at random.
  ZUtilities::seedRandomGenerator(5);
  RefereeTable t;
  t.commit(P0, startTurnEvent(P0));
  EXPECT_TRUE(t.state.isTurnInProgress());
  EXPECT_EQ(0u, t.state.currentTurn().numPlays());

  // A normal tile, then a fast one: both plays go into the turn.
  t.commit(P0, selectTileEvent(P0, T::helmet2));
  EXPECT_EQ(TileType(T::helmet2), t.state.tileTypeInPlay());
  // The caller's event comes back complete.
  GameEvent placement = placeTileEvent(P0, T::helmet2, L2);
  // Calls the referee directly so that this same event object can be inspected afterwards: it was
  // sent with a hex and now carries the land as well.
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleEvent(P0, placement, true));
  EXPECT_EQ(LandID(2), placement.landID());
  EXPECT_EQ(Tile(P0, T::helmet2), t.tileOn(L2));
  EXPECT_FALSE(t.state.isPlayInProgress());
  EXPECT_EQ(TileType(T::nothing), t.state.tileTypeInPlay());
  EXPECT_EQ(4u, t.playerState(P0).numTilesInHand());
  // Allowed as a second play because the ship is a fast tile; a second normal tile would be
  // refused.
  t.play(P0, T::ship1B, W3);

  const Turn& turn = t.state.currentTurn();
  ASSERT_EQ(2u, turn.numPlays());
  ASSERT_EQ(1u, turn.play(0).numEvents());
  // The recorded event is in full form: hex and land.
  EXPECT_EQ(L2, turn.play(0).event(0).hexID());
  EXPECT_EQ(LandID(2), turn.play(0).event(0).landID());
  EXPECT_TRUE(turn.play(0).event(0).isTranslated());

  // A copy, because endTurn refills the hand in place. The hand goes from 5 tiles to 3 after two
  // plays, and the refill brings it back to 5 with 2 drawn tiles.
  const Hand before = t.playerState(P0).hand();
  t.commit(P0, endTurnEvent(P0));
  EXPECT_FALSE(t.state.isTurnInProgress());
  const Hand& after = t.playerState(P0).hand();
  EXPECT_EQ(5u, after.size());
  const TileTypeSet& drawn = t.state.lastTurn().drawnTiles();
  EXPECT_EQ(2u, drawn.size());
  // The finished turn keeps the drawn types, so they must match the real change of the hand: each
  // one is there now and wasn't before the refill.
  for (const TileType type : drawn) {
    EXPECT_TRUE(after.hasTileType(type));
    EXPECT_FALSE(before.hasTileType(type));
  }
}

TEST(RefereeControllerTest, ASurroundingPlacementCarriesOutTheCapturesInTheSamePlay) {
  RefereeTable t;
  turnOpen(t);
  // City 0 holds a buddha; player 1's buddha4 outweighs player 0's buddha3.
  t.play(P0, T::buddha3, L1);

  const Play& play = t.state.currentTurn().play(0);
  // Event 0 is the placement and event 1 the capture it caused. The capture names the player who
  // wins the piece, here player 1, though player 0 made the move.
  ASSERT_EQ(2u, play.numEvents());
  EXPECT_EQ(GameEventType(GameEventType::pieceCapture), play.event(1).type());
  EXPECT_EQ(C0, play.event(1).hexID());
  EXPECT_EQ(P1, play.event(1).playerID());
  EXPECT_TRUE(t.city(C0).mClosed);
  EXPECT_EQ(0, t.city(C0).numPieces());
  EXPECT_EQ(1, t.playerState(P1).capturedPieces(BUDDHA));
  // The test board has four cities, and city 0 has just closed.
  EXPECT_EQ(3, t.state.numOpenCities());
}

TEST(RefereeControllerTest, ATileExchangeLiftsTheTileAndItsPlacementCompletesThePlay) {
  RefereeTable t;
  tileExchangeSelected(t);
  // Puts the exchange tile on land 4 and moves rice3 into the hand and straight into play, with no
  // selection of its own. The play stays open until rice3 has been placed.
  t.commit(P0, placeTileEvent(P0, T::tile_exchange, L4));
  EXPECT_EQ(Tile(P0, T::tile_exchange), t.tileOn(L4));
  EXPECT_TRUE(t.playerState(P0).isTileInHand(T::rice3));
  EXPECT_EQ(TileType(T::rice3), t.state.tileTypeInPlay());
  // A returned tile would leave the exchange half done, so rice3 can only be placed or the play
  // undone.
  EXPECT_FALSE(t.state.canReturnTile());
  EXPECT_TRUE(t.state.isPlayInProgress());

  t.commit(P0, placeTileEvent(P0, T::rice3, L2));
  EXPECT_EQ(Tile(P0, T::rice3), t.tileOn(L2));
  EXPECT_FALSE(t.state.isPlayInProgress());
  const Play& play = t.state.currentTurn().play(0);
  ASSERT_EQ(2u, play.numEvents());
  EXPECT_EQ(Tile(P0, T::tile_exchange), play.event(0).tile());
  EXPECT_EQ(Tile(P0, T::rice3), play.event(1).tile());
}

TEST(RefereeControllerTest, APieceExchangeSwapsThePiecesOfTwoCitiesInOnePlay) {
  RefereeTable t;
  pieceExchangeOpen(t);
  EXPECT_TRUE(t.state.isPlayInProgress());
  t.commit(P1, selectPieceEvent(BUDDHA, C0));
  EXPECT_EQ(BUDDHA, t.state.pieceInPlay());
  // The refusal keeps the first choice: the buddha of city 0 is still in play, and the next
  // selection completes the swap with it.
  EXPECT_EQ(said(REFEREE_MESSAGE(sameCity)), said(t.send(P1, selectPieceEvent(BUDDHA, C0))));

  t.commit(P1, selectPieceEvent(RICE, C1));
  EXPECT_TRUE(t.city(C0).hasRice());
  EXPECT_FALSE(t.city(C0).hasBuddha());
  EXPECT_TRUE(t.city(C1).hasBuddha());
  EXPECT_FALSE(t.city(C1).hasRice());
  EXPECT_FALSE(t.state.isPlayInProgress());
  EXPECT_EQ(ILLEGAL_PIECE, t.state.pieceInPlay());
  // Two events for the whole exchange: the tile, then one exchange naming both cities in the order
  // they were chosen. The selections themselves aren't recorded.
  const Play& play = t.state.currentTurn().play(0);
  ASSERT_EQ(2u, play.numEvents());
  EXPECT_EQ(GameEventType(GameEventType::pieceExchange), play.event(1).type());
  EXPECT_EQ(CityID(0), play.event(1).cityID());
  EXPECT_EQ(CityID(1), play.event(1).cityID2());
}

// ---------------------------------------------------------------------------
// Undo

TEST(RefereeControllerTest, UndoOfAPlayTakesBackTheSelectionOrTheOpenPlayOnce) {
  RefereeTable t;
  buddha3Selected(t);
  // Uses the snapshot up, so the second undo below is refused.
  t.commit(P0, undoPlayEvent(P0));
  EXPECT_EQ(TileType(T::nothing), t.state.tileTypeInPlay());
  EXPECT_EQ(said(REFEREE_MESSAGE(cantUndoPlay)), said(t.send(P0, undoPlayEvent(P0))));

  // Halfway through a tile exchange: the lifted tile goes back onto its hex.
  const GameState before(t.state);
  t.commit(P0, selectTileEvent(P0, T::tile_exchange));
  t.commit(P0, placeTileEvent(P0, T::tile_exchange, L4));
  // A trial must not use up the snapshot, or the committed undo on the next line would be refused.
  EXPECT_EQ(IS_OK_MESSAGE, t.send(P0, undoPlayEvent(P0), false));
  t.commit(P0, undoPlayEvent(P0));
  EXPECT_TRUE(sameGame(before, t.state));
  EXPECT_EQ(Tile(P0, T::rice3), t.tileOn(L4));
  EXPECT_EQ(0u, t.state.currentTurn().numPlays());
}

TEST(RefereeControllerTest, UndoOfATurnGoesBackToItsStartAgainAndAgain) {
  RefereeTable t;
  turnOpen(t);
  // Taken after the turn was started, since undoTurn goes back to that point: the turn stays open
  // and only its plays are gone.
  const GameState opened(t.state);
  t.play(P0, T::ship1B, W3);
  t.play(P0, T::buddha3, L1); // closes city 0
  ASSERT_EQ(2u, t.state.currentTurn().numPlays());

  t.commit(P0, undoTurnEvent(P0));
  EXPECT_TRUE(sameGame(opened, t.state));
  EXPECT_TRUE(t.state.isTurnInProgress());
  EXPECT_EQ(0u, t.state.currentTurn().numPlays());
  EXPECT_FALSE(t.city(C0).mClosed);

  // The first undo kept the turn snapshot, unlike undoPlay, whose snapshot serves once. The second
  // round shows that the kept snapshot wasn't altered by the plays that followed it.
  t.play(P0, T::buddha3, L1);
  t.commit(P0, undoTurnEvent(P0));
  EXPECT_TRUE(sameGame(opened, t.state));
}

TEST(RefereeControllerTest, UndoOfATurnAlsoGivesUpTheSelectionsSnapshot) {
  RefereeTable t;
  shipPlayed(t);
  // At this point the two snapshots differ: the turn's lies before the ship, the selection's after
  // it.
  t.commit(P0, selectTileEvent(P0, T::buddha3)); // the play snapshot holds the ship
  t.commit(P0, undoTurnEvent(P0));

  // Undoing the play now would bring back the ship that the turn undo took away.
  EXPECT_EQ(said(REFEREE_MESSAGE(cantUndoPlay)), said(t.send(P0, undoPlayEvent(P0))));
  EXPECT_EQ(0u, t.state.currentTurn().numPlays());
}

TEST(RefereeControllerTest, SetupGameLeavesNothingToUndo) {
  RefereeTable t;
  buddha3Selected(t);
  // With a tile selected both snapshots were valid. They belong to the old game and have to go, or
  // an undo would bring that game back.
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.setupGame());
  EXPECT_EQ(GameStatePhaseEnum::handSelection, t.state.phase());
  EXPECT_EQ(said(REFEREE_MESSAGE(cantUndoTurn)), said(t.send(P0, undoTurnEvent(P0))));
  EXPECT_EQ(said(REFEREE_MESSAGE(cantUndoPlay)), said(t.send(P0, undoPlayEvent(P0))));
}

TEST(RefereeControllerTest, TakenSnapshotsLetUndoReachBackToTheirStateOnly) {
  RefereeTable t;
  // Makes both snapshots valid at once, with no turn open and no tile selected.
  t.referee.takeSnapshots();
  EXPECT_TRUE(t.referee.isTurnSnapshotValid());
  EXPECT_TRUE(t.referee.isPlaySnapshotValid());
  const GameState loaded(t.state);
  turnOpen(t);
  t.commit(P0, selectTileEvent(P0, T::buddha3));
  t.commit(P0, undoTurnEvent(P0));
  EXPECT_TRUE(sameGame(loaded, t.state));
}

// ---------------------------------------------------------------------------
// Skipping

TEST(RefereeControllerTest, ATurnWithNothingToPlayIsSkippedAndRecorded) {
  RefereeTable t(Start::defaultEmptyHands);
  // A skip needs no startTurn before it, and the trial leaves the turn still to be skipped.
  EXPECT_EQ(IS_OK_MESSAGE, t.send(P0, skipTurnEvent(P0), false));
  t.commit(P0, skipTurnEvent(P0));
  ASSERT_EQ(1u, t.state.numTurns());
  EXPECT_TRUE(t.state.lastTurn().isSkipped());
  EXPECT_FALSE(t.state.isTurnInProgress());
  // Skipping records the turn but doesn't pass it on. That is left to exitTurn, so player 0 is
  // still the current player here.
  EXPECT_EQ(said(REFEREE_MESSAGE(notPlayersTurn)), said(t.send(P1, skipTurnEvent(P1))));
}

// ---------------------------------------------------------------------------
// City configuration and hand selection

TEST(RefereeControllerTest, ACityConfigurationTurnPlacesOnePiece) {
  RefereeTable t(Start::testCities);
  // Read before the placement, so the check below holds however many buddhas the board starts
  // with.
  const int buddhasToPlace = t.state.getPiecesToPlace()[BUDDHA];
  buddhaInPlay(t);
  EXPECT_EQ(BUDDHA, t.state.pieceInPlay());
  GameEvent placement = placePieceEvent(BUDDHA, C3);
  // Called directly to see the city filled into the caller's event, which was built from a hex
  // alone.
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleEvent(P0, placement, true));
  EXPECT_TRUE(t.city(C3).hasBuddha());
  EXPECT_EQ(buddhasToPlace - 1, t.state.getPiecesToPlace()[BUDDHA]);
  EXPECT_EQ(CityID(3), placement.cityID());
  EXPECT_EQ(ILLEGAL_PIECE, t.state.pieceInPlay());
  t.commit(P0, endTurnEvent(P0));
  ASSERT_EQ(1u, t.state.numTurns());
  EXPECT_EQ(1u, t.state.lastTurn().numPlays());
}

TEST(RefereeControllerTest, ATileDrawTogglesTheTileBetweenDeckAndHand) {
  RefereeTable t(Start::testHands);
  t.commit(P0, drawTileEvent(P0, T::ship2));
  EXPECT_TRUE(t.playerState(P0).isTileInHand(T::ship2));
  t.commit(P0, drawTileEvent(P0, T::ship2));
  EXPECT_FALSE(t.playerState(P0).isTileInHand(T::ship2));
  EXPECT_TRUE(t.playerState(P0).isTileInDeck(T::ship2));
  // Selections in hand selection only point at a tile.
  EXPECT_EQ(IS_OK_MESSAGE, t.send(P0, selectTileEvent(P0, T::ship2)));
}

// ---------------------------------------------------------------------------
// Phase steps

TEST(RefereeControllerTest, ThePhaseExitsCheckTheirConditionBeforeTheyCommit) {
  // This table is used again further down: once it has left hand selection it serves as a game
  // that is not in the playing phase.
  RefereeTable hands(Start::testHands);
  EXPECT_EQ(said(REFEREE_MESSAGE(handNotSelected)), said(hands.referee.exitHandSelection(true)));
  EXPECT_EQ(GameStatePhaseEnum::handSelection, hands.state.phase());
  handChosen(hands);
  // Both players need a full hand before the phase may end. They can take the same types, as each
  // draws from a deck of their own.
  for (const TileType type : {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3}) {
    hands.commit(P1, drawTileEvent(P1, type));
  }
  EXPECT_EQ(IS_OK_MESSAGE, hands.referee.exitHandSelection(false));
  EXPECT_EQ(UPDATE_MESSAGE, hands.referee.exitHandSelection(true));
  EXPECT_EQ(GameStatePhaseEnum::cityConfiguration, hands.state.phase());

  // One buddha, one helmet and one rice are still to be placed. The phase goes on while the
  // remaining pieces are of different kinds; after the two turns below only the rice is left, and
  // the exit is accepted.
  RefereeTable cities(Start::testCities);
  EXPECT_EQ(said(REFEREE_MESSAGE(remainingPiecesDifferent)),
            said(cities.referee.exitCityConfiguration(true)));
  buddhaPlaced(cities);
  cities.commit(P0, endTurnEvent(P0));
  // Passes the move to player 1. endTurn alone doesn't, and the startTurn that follows would be
  // refused.
  cities.referee.exitTurn();
  cities.commit(P1, startTurnEvent(P1));
  cities.commit(P1, selectPieceEvent(HELMET, NO_HEX));
  cities.commit(P1, placePieceEvent(HELMET, C1));
  cities.commit(P1, endTurnEvent(P1));
  EXPECT_EQ(UPDATE_MESSAGE, cities.referee.exitCityConfiguration(true));
  EXPECT_EQ(GameStatePhaseEnum::gamePlay, cities.state.phase());

  RefereeTable play;
  EXPECT_EQ(said(REFEREE_MESSAGE(gameInProgress)), said(play.referee.exitGamePlay(false)));
  EXPECT_EQ(said(REFEREE_MESSAGE(notInGamePlayPhase)), said(hands.referee.exitGamePlay(false)));
  // With the last two cities closed by this placement, the exit that was refused above as
  // gameInProgress goes through.
  lastCitiesAlmostSurrounded(play);
  play.commit(P0, placeTileEvent(P0, T::helmet2, L2));
  EXPECT_EQ(IS_OK_MESSAGE, play.referee.exitGamePlay(false));
  EXPECT_EQ(UPDATE_MESSAGE, play.referee.exitGamePlay(true));
}

TEST(RefereeControllerTest, EnteringGamePlayEmptiesTheRecordAndTheSnapshots) {
  ZUtilities::seedRandomGenerator(3);
  RefereeTable t;
  shipPlayed(t);
  t.commit(P0, endTurnEvent(P0));
  // Makes both snapshots valid, and the next line clears the flags, so the checks below can only
  // be met by what enterGamePlay and the turn steps do.
  t.referee.takeSnapshots();
  t.records.setup(2);
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.enterGamePlay());
  EXPECT_EQ(0u, t.state.numTurns());
  EXPECT_FALSE(t.referee.isTurnSnapshotValid());
  EXPECT_FALSE(t.referee.isPlaySnapshotValid());
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.exitTurn());
  EXPECT_EQ(P1, t.state.currentPlayer());
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.enterTurn());
  EXPECT_EQ("none", flagsOf(t.records[P0]));
  EXPECT_EQ("none", flagsOf(t.records[P1]));
}

// ---------------------------------------------------------------------------
// City configuration on a map of many two-piece cities

class ManyTwoPieceCitiesTest : public ::testing::Test {
protected:
  // The state is built before the custom map is set up, so it has to be reset to match the new map
  // before the phase begins. The mode passed last fills the capital, which leaves the two-piece
  // cities to the tests.
  ManyTwoPieceCitiesTest() : state(configuration), referee(state, records) {
    configuration.setupCustomMap(map2, RulesTestSupport::straitDefinition());
    state.resetAll();
    records.setup(2);
    state.startCityConfigurationPhase();
    referee.enterCityConfiguration(CityConfigurationMode::capitalFilled);
  }

  HexID cityHex(int city) const { return configuration.getMapConfiguration().getCityHexID(CityID(city)); }
  // Acts for whoever is to move, so callers needn't track the seat. The event is a copy, and what
  // the referee fills in doesn't reach the caller.
  RefereeMessage send(GameEvent event, bool commit = true) {
    return referee.handleEvent(state.currentPlayer(), event, commit);
  }
  // The piece taken up in the current player's turn, opened if need be.
  void takeUp(Piece piece) {
    // After a refused placement the turn is still open, and starting another would be refused as
    // well.
    if (!state.isTurnInProgress()) {
      EXPECT_EQ(UPDATE_MESSAGE, send(startTurnEvent(state.currentPlayer())));
    }
    EXPECT_EQ(UPDATE_MESSAGE, send(selectPieceEvent(piece, NO_HEX)));
  }
  // The piece placed and the turn ended, or the refusal.
  RefereeMessage place(Piece piece, int city) {
    takeUp(piece);
    const RefereeMessage answer = send(placePieceEvent(piece, cityHex(city)));
    // Only a placement that was carried out ends the turn and passes the move on. After a refusal
    // the turn stays open with the piece in play.
    if (answer == UPDATE_MESSAGE) {
      EXPECT_EQ(UPDATE_MESSAGE, send(endTurnEvent(state.currentPlayer())));
      referee.exitTurn();
    }
    return answer;
  }

  // Declaration order matters: the state is built from the configuration, and the referee from the
  // state and the records, so each must be constructed before the one that uses it.
  GameConfiguration configuration;
  GameState state;
  UpdateRecords records;
  RefereeController referee;
};

TEST_F(ManyTwoPieceCitiesTest, APlacementThatWouldStrandAPieceIsRefusedAndThePhaseCanStillEnd) {
  // Three cities of buddha and helmet, and a buddha in a fourth, still leave
  // six cities for the six rice.
  for (int city = 1; city <= 3; ++city) {
    // A city turn takes one piece, so each call here is a full turn and the two players alternate.
    // Of cities 1 to 9 the first three are then full, which leaves 9 - 3 = 6 with room.
    ASSERT_EQ(UPDATE_MESSAGE, place(BUDDHA, city));
    ASSERT_EQ(UPDATE_MESSAGE, place(HELMET, city));
  }
  ASSERT_EQ(UPDATE_MESSAGE, place(BUDDHA, 4));

  // A helmet beside it would leave five cities for six rice.
  takeUp(HELMET);
  // Copied with the helmet already in play, because the refusal must leave that selection as it
  // is.
  const GameState before(state);
  for (const bool commit : {false, true}) {
    EXPECT_EQ(said(REFEREE_MESSAGE(invalidPiece)), said(send(placePieceEvent(HELMET, cityHex(4)), commit)));
  }
  EXPECT_TRUE(sameGame(before, state));

  // The first placement each city takes, turn after turn, ends the phase.
  for (int turn = 0; RefereeEvaluator::areRemainingPiecesDifferent(state) == IS_OK_MESSAGE && turn < 30;
       ++turn) {
    bool placed = false;
    for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES && !placed; ++kind) {
      for (int city = 1; city <= 9 && !placed; ++city) {
        GameEvent trial = placePieceEvent(Piece(kind), cityHex(city));
        // The count is checked first: place would try to take up a piece of a kind with none left
        // and fail on the refused selection.
        if (state.getPiecesToPlace()[Piece(kind)] > 0 &&
            RefereeEvaluator::canPlacePieceInCity(trial, state) == IS_OK_MESSAGE) {
          placed = place(Piece(kind), city) == UPDATE_MESSAGE;
        }
      }
    }
    // A turn with no legal placement would mean that an earlier one had been allowed to block the
    // rest, which the referee is expected to prevent.
    ASSERT_TRUE(placed) << "no placement left in turn " << turn;
  }
  // The loop stops with pieces of one kind still unplaced. Nothing is left afterwards, so the exit
  // itself must distribute them.
  EXPECT_EQ(UPDATE_MESSAGE, referee.exitCityConfiguration(true));
  EXPECT_FALSE(state.hasPiecesToPlace());
}

// ---------------------------------------------------------------------------
// Set-ups by the host

CityContentsArray contentsOfTestBoard() {
  // Lists only the pieces to be added. City 2 stays empty here because it is already full on this
  // board.
  CityContentsArray contents;
  contents.resize(4);
  contents[CityID(0)].mPieces[0] = true; // buddha
  contents[CityID(1)].mPieces[2] = true; // rice
  contents[CityID(3)].mPieces[1] = true; // helmet
  return contents;
}

TEST(RefereeControllerTest, SetCityContentsPlacesThePiecesOrThrowsLeavingNothing) {
  RefereeTable t(Start::testCities); // the three-piece city is full already
  const GameState before(t.state);

  CityContentsArray partial = contentsOfTestBoard();
  // Three entries for four cities: a list of the wrong length is thrown back as a whole.
  partial.resize(3);
  EXPECT_EQ("Can not partially populate a list of cities.",
            thrownMessage([&] { t.referee.setCityContents(partial); }));

  CityContentsArray shortOfRice = contentsOfTestBoard();
  // The length is right, but one rice stays unplaced. The comparison below shows that the buddha
  // and the helmet from the same list weren't left behind.
  shortOfRice[CityID(1)].mPieces[2] = false;
  EXPECT_EQ("Have not placed all of the pieces.",
            thrownMessage([&] { t.referee.setCityContents(shortOfRice); }));
  EXPECT_TRUE(sameGame(before, t.state));

  EXPECT_EQ(UPDATE_MESSAGE, t.referee.setCityContents(contentsOfTestBoard()));
  EXPECT_TRUE(t.city(C0).hasBuddha());
  EXPECT_TRUE(t.city(C1).hasRice());
  EXPECT_TRUE(t.city(C3).hasHelmet());
  EXPECT_FALSE(t.state.hasPiecesToPlace());

  RefereeTable play;
  EXPECT_EQ("Can not set city contents unless in city configuration phase.",
            thrownMessage([&] { play.referee.setCityContents(contentsOfTestBoard()); }));
}

TEST(RefereeControllerTest, SetCityContentsRefusesWhatTheCitiesCannotTakeLeavingNothing) {
  const struct {
    const char* name;
    void (*change)(CityContentsArray&);
    RefereeMessage answer;
  } cases[] = {
      // The capital's buddha given again, city 0 left empty: the buddhas
      // would count as placed.
      {"pieceAlreadyInTheCity",
       [](CityContentsArray& c) {
         // Moves the buddha from city 0 to city 2, so the list still has three pieces and a check
         // of totals alone would accept it.
         c[CityID(0)].mPieces[0] = false;
         c[CityID(2)].mPieces[0] = true;
       },
       REFEREE_MESSAGE(pieceInCity)},
      {"moreKindsThanTheCityHolds",
       [](CityContentsArray& c) {
         // Gives city 0 both a buddha and a rice while it has room for one piece; the total is
         // again three.
         c[CityID(1)].mPieces[2] = false;
         c[CityID(0)].mPieces[2] = true;
       },
       REFEREE_MESSAGE(cityIsFull)},
  };
  for (const auto& c : cases) {
    RefereeTable t(Start::testCities); // the three-piece city is full already
    const GameState before(t.state);
    CityContentsArray contents = contentsOfTestBoard();
    c.change(contents);
    // What the cities can't take is answered with a refusal message, unlike a list that is
    // incomplete, which throws.
    EXPECT_EQ(said(c.answer), said(t.referee.setCityContents(contents))) << c.name;
    EXPECT_TRUE(sameGame(before, t.state)) << c.name;
  }

  // A city closed twice would count twice among the open cities.
  RefereeTable t(Start::testCities);
  // The helmet is placed and the city closed beforehand, so the list below leaves the helmet out
  // and its pieces still add up. The second closing is then the only thing wrong with it.
  t.state.placePiece(CityID(3), HELMET);
  t.state.closeCity(CityID(3));
  const GameState before(t.state);
  CityContentsArray closedTwice = contentsOfTestBoard();
  closedTwice[CityID(3)].mPieces[1] = false;
  closedTwice[CityID(3)].mClosed = true;
  EXPECT_EQ(said(REFEREE_MESSAGE(cityIsClosed)), said(t.referee.setCityContents(closedTwice)));
  EXPECT_TRUE(sameGame(before, t.state));
}

TEST(RefereeControllerTest, SetPlayerHandFillsAnEmptyHandOrThrowsLeavingNothing) {
  RefereeTable t(Start::testHands);
  Hand hand;
  hand.addTileType(T::buddha2);
  hand.addTileType(T::ship2);
  // A hand with fewer tiles than its capacity is accepted, and its tiles leave the deck.
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.setPlayerHand(P0, hand));
  EXPECT_EQ(2u, t.playerState(P0).numTilesInHand());
  EXPECT_FALSE(t.playerState(P0).isTileInDeck(T::ship2));
  EXPECT_EQ("Can not set a player's hand that is not empty.",
            thrownMessage([&] { t.referee.setPlayerHand(P0, hand); }));

  Hand larger = hand;
  // Only the capacity differs, and player 1's hand is still empty, so no other check can explain
  // the exception.
  larger.setHandCapacity(HandCapacity(7));
  EXPECT_EQ("hand capacities don't match", thrownMessage([&] { t.referee.setPlayerHand(P1, larger); }));

  // ship2 of player 1 is played already: nothing of the hand may stay.
  TavrelTestUtility::drawSpecificTile(t.state.playerState(P1), T::ship2);
  // The moves to the deck and back end with ship2 in the hand, and playing it takes it out of both
  // hand and deck. Of the hand given below, buddha2 can then be dealt but ship2 can't.
  t.state.playerState(P1).moveTileFromHandToDeck(T::ship2);
  t.state.playerState(P1).moveTileFromDeckToHand(T::ship2);
  t.state.playerState(P1).playTile(T::ship2);
  EXPECT_NE("(no exception)", thrownMessage([&] { t.referee.setPlayerHand(P1, hand); }));
  EXPECT_TRUE(t.playerState(P1).isHandEmpty());
  // buddha2 has to be back in the deck, not just out of the hand, or the failed call would have
  // lost a tile.
  EXPECT_TRUE(t.playerState(P1).isTileInDeck(T::buddha2));

  // The table seats players 0 and 1, so this seat doesn't exist.
  EXPECT_NE("(no exception)", thrownMessage([&] { t.referee.setPlayerHand(PlayerID(2), Hand()); }));
}

} // namespace
} // namespace Tavrel
