// The game-state handlers as the movie calls them: the queries on a fresh
// engine, on the default two-player position and during turns, the refusal of
// bad identifiers, the set-up handlers and the translation of identifiers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "handlers/FormTestSupport.h"
#include "handlers/HandlerFixture.h"
#include "handlers/InProcessEngine.h"
#include "handlers/RefereeUtilities.h"
#include "host/TavrelGlobals.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelTestUtility.h"
#include "rules/GameController.h"
#include "rules/GamePlayers.h"

namespace {

using HandlerTesting::ERROR_CODE;
using HandlerTesting::NOT_A_NARROW_INTEGER;
using HandlerTesting::NOT_AN_INTEGER;
using HandlerTesting::OUT_OF_BOUNDS;
using HandlerTesting::OUT_OF_RANGE;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The order of these names is part of the expected text: tileFlags writes one key per entry in
// this order, and whole strings are compared, so a new tile type has to go in at the position
// where the engine writes it.
const char* const TILE_TYPES[] = {"buddha2",  "buddha3",  "buddha4",  "helmet2",        "helmet3",
                                  "helmet4",  "rice2",    "rice3",    "rice4",          "ronin",
                                  "tavrel1A", "tavrel1B", "tavrel2A", "tavrel2B",       "tavrel3",
                                  "ship1A",   "ship1B",   "ship2",    "piece_exchange", "tile_exchange"};

// An unoccupied land hex and an unoccupied water hex are written the same way, with player -1 and
// a placeholder type, so one constant serves both. Cities use a list of symbols instead.
const char* const EMPTY_TILE = "[#player: -1, #type: #nothing]";
// Keys with zero counts are still written, so an empty pile is this full list and not "[:]". It
// stands for scores, the discard pile and the pieces left to place.
const char* const NO_PIECES = "[#buddha: 0, #helmet: 0, #rice: 0]";

// The complete report for one failed call, closing newline included, because it is compared for
// equality with everything that was reported. Only the handler name varies.
std::string errorCodeReport(const std::string& handler) {
  return "[" + handler +
         "]: error #-2147221503, handler returned an error code; this is a bug in the handler\n";
}

// Writes a Lingo list of equal entries: "x" and 3 give "[x, x, x]", and a count of 0 gives "[]".
std::string repeated(const std::string& entry, int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    text += (i == 0 ? "" : ", ") + entry;
  }
  return text + "]";
}

// One key per tile type: 1 for the listed types and 0 for the others, or the
// other way round.
std::string tileFlags(const std::set<std::string>& listed, bool listedValue) {
  // The text starts as the bare bracket, so a size of 1 below means that no key has been written
  // yet and the comma is left out.
  std::string text = "[";
  for (const char* type : TILE_TYPES) {
    // With "ronin" listed and listedValue false, ronin gets 0 and the other 19 types get 1. With
    // nothing listed and listedValue true, every type gets 0.
    const bool value = listed.count(type) != 0 ? listedValue : !listedValue;
    text += std::string(text.size() == 1 ? "" : ", ") + "#" + type + ": " + (value ? "1" : "0");
  }
  return text + "]";
}

// The names come without their number sign: "rice2" and "ronin" become "[#rice2, #ronin]", and no
// names become "[]". The order given is kept, so callers must list tiles as the engine writes
// them.
std::string symbols(const std::vector<std::string>& names) {
  std::string text = "[";
  for (const std::string& name : names) {
    text += (text.size() == 1 ? "#" : ", #") + name;
  }
  return text + "]";
}

// The capacity is 5 whether the hand is empty or full; it does not follow the number of tiles
// held.
std::string handForm(const std::vector<std::string>& tiles) {
  return "[#tiles: " + symbols(tiles) + ", #handCapacity: 5]";
}

// A player who has drawn the tiles and played none.
std::string playerStateForm(const std::vector<std::string>& hand) {
  // The deck is the complement of the hand: five drawn tiles leave five zeros and fifteen ones.
  // The set is only for looking names up, while the hand itself keeps the order of the vector.
  // Scores and played tiles are all zero, so this form does not fit a player who has placed
  // something.
  return "[#scores: " + std::string(NO_PIECES) + ", #hand: " + handForm(hand) +
         ", #deck: " + tileFlags(std::set<std::string>(hand.begin(), hand.end()), false) +
         ", #playedTiles: " + tileFlags({}, true) + "]";
}

// The hands of the default position, in tile type order.
const std::vector<std::string> DEFAULT_HAND_0 = {"buddha3", "rice2", "tavrel1A", "ship1A", "tile_exchange"};
// As with the other hand, these names feed both the #hand list and the zeros in #deck, so a change
// here alters two parts of the expected state at once.
const std::vector<std::string> DEFAULT_HAND_1 = {"helmet4", "ronin", "tavrel1B", "ship2", "piece_exchange"};

// The pieces of the default position, city by city.
const std::vector<std::string> DEFAULT_CITIES = {
    "[#buddha]", "[#helmet]", "[#buddha, #helmet]",        "[#rice]",   "[#buddha]",
    "[#helmet]", "[#buddha]", "[#buddha, #helmet, #rice]", "[#rice]",   "[#rice]",
    "[#buddha]", "[#helmet]", "[#helmet, #rice]",          "[#buddha]", "[#rice]",
    "[#helmet]", "[#rice]"};

// The whole answer of xGetGameState after xSetupDefaultGame. The 30 land, 44 water and 17 city
// entries add up to the 91 hexes numbered 0 to 90. In this phase the list carries #discardPile in
// the place where the state before the game carries #piecesToPlace.
std::string defaultGameState() {
  std::string cities = "[";
  for (const std::string& city : DEFAULT_CITIES) {
    cities += (cities.size() == 1 ? "" : ", ") + city;
  }
  cities += "]";
  return "[#currentPlayer: 0, #currentTile: #nothing, #playerStates: [#player0: " +
         playerStateForm(DEFAULT_HAND_0) + ", #player1: " + playerStateForm(DEFAULT_HAND_1) +
         "], #turns: [], #discardPile: " + NO_PIECES + ", #landHexContents: " + repeated(EMPTY_TILE, 30) +
         ", #waterHexContents: " + repeated(EMPTY_TILE, 44) + ", #cityHexContents: " + cities + "]";
}

using HandlerTesting::Call;
using HandlerTesting::callName;

// Common ground for the tests that reach the engine only through Lingo calls. A test starts on a
// fresh engine and calls setupDefaultGame itself when it needs a game in play.
class GameStateHandlersTest : public HandlerTesting::HandlerTest {
protected:
  // Returns void because the fatal googletest assertions require it. Checking here that the set-up
  // reported nothing means that a report seen later belongs to the call under test.
  void setupDefaultGame() {
    ASSERT_EQ(lingo("xSetupDefaultGame"), "<Void>");
    ASSERT_EQ(takeReports(), "");
  }
};

// --- A fresh engine -----------------------------------------------------------------------

TEST_F(GameStateHandlersTest, FreshEngineHasTheBuiltInTwoPlayerBoardBeforeTheGame) {
  // The rows share one engine and run in turn. Before the game there are no players, yet the hand
  // of slot 1 can be read and is empty, and 7 pieces of each kind wait to be placed. The same 7 of
  // each turn up on the cities of the default position.
  const Call calls[] = {
      {"configuration", "xGetGameConfiguration", "",
       "[#playerCount: 2, #firstPlayer: 0, #advancedGame: 0, #classicRules: 0, #gameMap: #original, "
       "#mapSignature: 0]",
       ""},
      {"phase", "xGetCurrentPhase", "", "#beforeGame", ""},
      {"noPlayers", "xGetGamePlayers", "", "[:]", ""},
      {"noTurns", "xGetTurns", "", "[]", ""},
      {"turnCount", "xGetTurnCount", "", "0", ""},
      {"noTurnActive", "xIsTurnActive", "", "0", ""},
      {"piecesToPlace", "xGetPiecesToPlace", "", "[#buddha: 7, #helmet: 7, #rice: 7]", ""},
      {"remainingOutsideGamePlay", "xGetRemainingPieces", "", "<Void>", ""},
      {"emptyHand", "xGetPlayerHand", "1", handForm({}), ""},
  };
  for (const Call& call : calls) {
    expectCall(call);
  }
}

// Only the beginning of the state is pinned down, up to the key of the land hexes. The rest is
// searched for #discardPile alone, since the state holds either that key or #piecesToPlace,
// depending on the phase.
TEST_F(GameStateHandlersTest, FreshGameStateHasPiecesToPlaceAndNoDiscardPile) {
  const std::string state = lingo("xGetGameState");
  EXPECT_THAT(state, StartsWith("[#currentPlayer: 0, #currentTile: #nothing, #playerStates: [#player0: " +
                                playerStateForm({}) + ", #player1: " + playerStateForm({}) +
                                "], #turns: [], "
                                "#piecesToPlace: [#buddha: 7, #helmet: 7, #rice: 7], #landHexContents: "));
  EXPECT_THAT(state, Not(HasSubstr("#discardPile")));
  EXPECT_EQ(takeReports(), "");
}

// --- The default position -------------------------------------------------------------------

TEST_F(GameStateHandlersTest, DefaultGameIsInGamePlayWithItsHandsAndPieces) {
  setupDefaultGame();
  EXPECT_EQ(lingo("xGetGameState"), defaultGameState());
  EXPECT_EQ(takeReports(), "");
}

// The parts are built with the same helpers as the full state, so an answer for one part has to
// agree in form with what xGetGameState nests. Hex 40 is city 7, hence the three pieces of
// DEFAULT_CITIES[7]; hex 6 is the first land hex and hex 90 the last water hex.
TEST_F(GameStateHandlersTest, DefaultGameAnswersItsPartsOneByOne) {
  setupDefaultGame();
  const std::string player0 = playerStateForm(DEFAULT_HAND_0);
  const std::string player1 = playerStateForm(DEFAULT_HAND_1);
  const std::string bothPlayers = "[#player0: " + player0 + ", #player1: " + player1 + "]";
  const std::string hand0 = handForm(DEFAULT_HAND_0);
  const std::string hand1 = handForm(DEFAULT_HAND_1);
  const Call calls[] = {
      {"currentPlayer", "xGetCurrentPlayer", "", "0", ""},
      {"playerStates", "xGetPlayerStates", "", bothPlayers, ""},
      {"playerState0", "xGetPlayerState", "0", player0, ""},
      {"hand0", "xGetPlayerHand", "0", hand0, ""},
      {"hand1", "xGetPlayerHand", "1", hand1, ""},
      {"scores", "xGetPlayerScores", "1", NO_PIECES, ""},
      {"discardPile", "xGetDiscardPile", "", NO_PIECES, ""},
      {"nothingToPlace", "xGetPiecesToPlace", "", NO_PIECES, ""},
      // Every city is open, and seven of them hold a piece of each kind.
      {"remaining", "xGetRemainingPieces", "", "[#buddha: 7, #helmet: 7, #rice: 7]", ""},
      {"noTileInPlay", "xGetTileInPlay", "", "<Void>", ""},
      {"noPieceInPlay", "xGetPieceInPlay", "", "<Void>", ""},
      {"noHexInPlay", "xGetHexInPlay", "", "<Void>", ""},
      {"notPlayed", "xGetPlayerHasPlayedTile", "0, #ronin", "0", ""},
      {"nothingIsNeverPlayed", "xGetPlayerHasPlayedTile", "0, #nothing", "0", ""},
      // A slot beyond the players of the game holds a state that belongs to nobody.
      {"slotOfNoPlayer", "xGetPlayerHand", "3", handForm({}), ""},
      {"threePieceCity", "xGetHexContents", "40", "[#buddha, #helmet, #rice]", ""},
      {"emptyLand", "xGetHexContents", "6", EMPTY_TILE, ""},
      {"emptyWater", "xGetHexContents", "90", EMPTY_TILE, ""},
  };
  for (const Call& call : calls) {
    expectCall(call);
  }
}

// The loop index is both the city number passed to the handler and the position in DEFAULT_CITIES,
// so that array must stay in city order. It covers 0 to 16; city 17 is among the refused
// identifiers.
TEST_F(GameStateHandlersTest, CityHexContentsFollowTheDefaultPosition) {
  setupDefaultGame();
  for (std::size_t city = 0; city < DEFAULT_CITIES.size(); ++city) {
    EXPECT_EQ(lingo("xGetCityHexContents", std::to_string(city)), DEFAULT_CITIES[city]) << "city " << city;
  }
  EXPECT_EQ(takeReports(), "");
}

// The set-up for two players in between empties the hands, and that is checked. Without this step
// the last comparison would also hold if the second xSetupDefaultGame did nothing.
TEST_F(GameStateHandlersTest, DefaultGameReplacesARunningPosition) {
  setupDefaultGame();
  ASSERT_EQ(lingo("xSetupGame", "2"), "<Void>");
  EXPECT_EQ(lingo("xGetPlayerHand", "0"), handForm({}));
  setupDefaultGame();
  EXPECT_EQ(lingo("xGetGameState"), defaultGameState());
}

// --- Identifiers the queries refuse ------------------------------------------------------------

class GameStateRefusedIdentifierTest : public GameStateHandlersTest,
                                       public ::testing::WithParamInterface<Call> {};

// A default game is running when the bad identifier arrives, so a refusal is due to the identifier
// and not to a missing game.
TEST_P(GameStateRefusedIdentifierTest, IsReported) {
  setupDefaultGame();
  expectCall(GetParam());
}

// Several values guard against narrowing: 256 has a low byte of 0 and 65536 has low 16 bits of 0,
// so a plain cast would answer for player 0, city 0 or hex 0. The expected report depends on where
// a value fails: -1, 65535 and 65536 as a hex give the error code, while 91, the first number past
// the board, gives the range report.
INSTANTIATE_TEST_SUITE_P(
    Calls, GameStateRefusedIdentifierTest,
    ::testing::Values(
        // Players outside the four player-state slots answer the bad-argument code.
        Call{"stateOfPlayer4", "xGetPlayerState", "4", "<Void>", ERROR_CODE},
        Call{"stateOfSystem", "xGetPlayerState", "-1", "<Void>", ERROR_CODE},
        Call{"stateOfPlayer256", "xGetPlayerState", "256", "<Void>", ERROR_CODE},
        Call{"handOfSystem", "xGetPlayerHand", "-1", "<Void>", ERROR_CODE},
        Call{"handOfPlayer260", "xGetPlayerHand", "260", "<Void>", ERROR_CODE},
        Call{"scoresOfPlayer4", "xGetPlayerScores", "4", "<Void>", ERROR_CODE},
        Call{"playedByPlayer4", "xGetPlayerHasPlayedTile", "4, #ronin", "<Void>", ERROR_CODE},
        Call{"playedNoTileType", "xGetPlayerHasPlayedTile", "0, #buddha", "<Void>", ERROR_CODE},
        Call{"playedNoSymbol", "xGetPlayerHasPlayedTile", "0, 9", "<Void>", ERROR_CODE},
        Call{"playedNoTile", "xGetPlayerHasPlayedTile", "0", "<Void>", ERROR_CODE},
        Call{"playedNoArguments", "xGetPlayerHasPlayedTile", "", "<Void>", OUT_OF_BOUNDS},
        Call{"stateNoInteger", "xGetPlayerState", "#player0", "<Void>", NOT_AN_INTEGER},
        // Cities and hexes.
        Call{"cityNone", "xGetCityHexContents", "-1", "<Void>", ERROR_CODE},
        Call{"cityPastTheLast", "xGetCityHexContents", "17", "<Void>", ERROR_CODE},
        Call{"city256", "xGetCityHexContents", "256", "<Void>", ERROR_CODE},
        Call{"hexNone", "xGetHexContents", "-1", "<Void>", ERROR_CODE},
        Call{"hex65535", "xGetHexContents", "65535", "<Void>", ERROR_CODE},
        Call{"hex65536", "xGetHexContents", "65536", "<Void>", ERROR_CODE},
        Call{"hexPastTheLast", "xGetHexContents", "91", "<Void>", OUT_OF_RANGE},
        Call{"hexNoArgument", "xGetHexContents", "", "<Void>", OUT_OF_BOUNDS}),
    callName);

// The full text is compared, so a second copy of the report or a different code would fail here.
TEST_F(GameStateHandlersTest, ErrorCodeIsReportedOnceWithTheCode) {
  setupDefaultGame();
  EXPECT_EQ(lingo("xGetHexContents", "-1"), "<Void>");
  EXPECT_EQ(takeReports(), errorCodeReport("xGetHexContents"));
}

// --- Set-up ---------------------------------------------------------------------------------------

TEST_F(GameStateHandlersTest, SetupGameBuildsTheBoardForThreeAndResetsTheState) {
  // Starting from the default game gives the reset something to clear: hands, cities and the phase
  // all have to return to their state before a game.
  setupDefaultGame();
  EXPECT_EQ(lingo("xSetupGame", "3"), "<Void>");
  EXPECT_EQ(takeReports(), "");
  EXPECT_EQ(lingo("xGetGameConfiguration"), "[#playerCount: 3, #firstPlayer: 0, #advancedGame: 0, "
                                            "#classicRules: 0, #gameMap: #original, #mapSignature: 0]");
  // With three players there are three player states and 10 pieces of each kind to place, against
  // 7 for two players.
  const std::string state = lingo("xGetGameState");
  EXPECT_THAT(state, HasSubstr("#playerStates: [#player0: " + playerStateForm({}) +
                               ", #player1: " + playerStateForm({}) + ", #player2: " + playerStateForm({}) +
                               "], #turns: [], "
                               "#piecesToPlace: [#buddha: 10, #helmet: 10, #rice: 10], "));
  // A city list that ends in a buddha, such as "[#buddha]", would contain this text. The counts in
  // the same state are written "#buddha: 10" and do not match, so the check looks at cities only.
  EXPECT_THAT(state, Not(HasSubstr("#buddha]")));
  // A tile owned by player 0 would be written this way. Empty hexes have "#player: -1", and the
  // keys "#player0:" lack the colon at that place, so neither triggers the check.
  EXPECT_THAT(state, Not(HasSubstr("#player: 0")));
  EXPECT_EQ(lingo("xGetCurrentPhase"), "#beforeGame");
}

class GameStateRefusedSetupTest : public GameStateHandlersTest, public ::testing::WithParamInterface<Call> {};

// The state does not include the configuration, so both are compared. A refused set-up that had
// already changed the player count would show up only in the second one.
TEST_P(GameStateRefusedSetupTest, ChangesNothing) {
  setupDefaultGame();
  const std::string before = lingo("xGetGameState");
  expectCall(GetParam());
  EXPECT_EQ(lingo("xGetGameState"), before);
  EXPECT_EQ(lingo("xGetGameConfiguration"), "[#playerCount: 2, #firstPlayer: 0, #advancedGame: 0, "
                                            "#classicRules: 0, #gameMap: #original, #mapSignature: 0]");
}

// One message covers counts that are too small, too large, negative or beyond a byte; values of
// the wrong type are refused with a different one.
const char* const BAD_PLAYER_COUNT = "bad value for playerCount";

// The escaped quotes make the argument a Lingo string, and 2.0 is a Lingo float. Neither is
// converted to the integer 2, although both look like a valid player count.
INSTANTIATE_TEST_SUITE_P(
    Calls, GameStateRefusedSetupTest,
    ::testing::Values(Call{"onePlayer", "xSetupGame", "1", "<Void>", BAD_PLAYER_COUNT},
                      Call{"fivePlayers", "xSetupGame", "5", "<Void>", BAD_PLAYER_COUNT},
                      Call{"noPlayers", "xSetupGame", "0", "<Void>", BAD_PLAYER_COUNT},
                      // Its low byte is 2, but 258 is no player count.
                      Call{"byteWraps", "xSetupGame", "258", "<Void>", BAD_PLAYER_COUNT},
                      Call{"negative", "xSetupGame", "-2", "<Void>", BAD_PLAYER_COUNT},
                      Call{"noArgument", "xSetupGame", "", "<Void>", OUT_OF_BOUNDS},
                      // Refused as the byte getter refuses it.
                      Call{"noInteger", "xSetupGame", "\"2\"", "<Void>", NOT_A_NARROW_INTEGER},
                      Call{"float", "xSetupGame", "2.0", "<Void>", NOT_A_NARROW_INTEGER}),
    callName);

// The default position is laid out for the two-player board, so after a set-up for three it must
// be refused, and the three-player state must stay as it was.
TEST_F(GameStateHandlersTest, DefaultGameIsRefusedOnAnotherBoard) {
  ASSERT_EQ(lingo("xSetupGame", "3"), "<Void>");
  const std::string before = lingo("xGetGameState");
  expectCall({"threePlayers", "xSetupDefaultGame", "", "<Void>",
              "the default game needs the built-in board for two players"});
  EXPECT_EQ(lingo("xGetGameState"), before);
}

// --- Identifiers translated -------------------------------------------------------------------------

class GameStateTranslateIDTest : public GameStateHandlersTest, public ::testing::WithParamInterface<Call> {};

// No game is set up first: translation needs only the board, which a fresh engine already has.
TEST_P(GameStateTranslateIDTest, AnswersTheOtherIdentifier) {
  expectCall(GetParam());
}

// A hex becomes a kind with an index counted within that kind, and the other kinds become a hex:
// hex 40 is city 7, and city 7 is hex 40. An unknown kind answers an empty property list without a
// report, whereas an index past the end of a known kind is refused with one.
INSTANTIATE_TEST_SUITE_P(
    Calls, GameStateTranslateIDTest,
    ::testing::Values(Call{"hexOfNone", "xTranslateID", "#hexID, -1", "[#type: #illegal, #index: -1]", ""},
                      Call{"hexOfCity", "xTranslateID", "#hexID, 40", "[#type: #cityID, #index: 7]", ""},
                      Call{"hexOfLand", "xTranslateID", "#hexID, 6", "[#type: #landID, #index: 0]", ""},
                      Call{"hexOfWater", "xTranslateID", "#hexID, 90", "[#type: #waterID, #index: 43]", ""},
                      Call{"city", "xTranslateID", "#cityID, 7", "[#type: #hexID, #index: 40]", ""},
                      Call{"land", "xTranslateID", "#landID, 29", "[#type: #hexID, #index: 79]", ""},
                      Call{"water", "xTranslateID", "#waterID, 0", "[#type: #hexID, #index: 0]", ""},
                      Call{"unknownKind", "xTranslateID", "#playerID, 1", "[:]", ""},
                      Call{"hostSymbol", "xTranslateID", "#somethingElse, 1", "[:]", ""},
                      Call{"hexPastTheLast", "xTranslateID", "#hexID, 91", "<Void>", OUT_OF_RANGE},
                      // Kept to 16 bits, 65576 would be hex 40; like 65535, it names no hex.
                      Call{"hexBeyond16Bits", "xTranslateID", "#hexID, 65576",
                           "[#type: #illegal, #index: -1]", ""},
                      Call{"hex65535", "xTranslateID", "#hexID, 65535", "[#type: #illegal, #index: -1]", ""},
                      Call{"landNone", "xTranslateID", "#landID, -1", "<Void>", OUT_OF_RANGE},
                      Call{"cityPastTheLast", "xTranslateID", "#cityID, 17", "<Void>", OUT_OF_RANGE},
                      // Kept to a byte, 263 would be city 7.
                      Call{"cityBeyondAByte", "xTranslateID", "#cityID, 263", "<Void>", OUT_OF_RANGE},
                      Call{"waterPastTheLast", "xTranslateID", "#waterID, 44", "<Void>", OUT_OF_RANGE},
                      Call{"noValue", "xTranslateID", "#hexID", "<Void>", OUT_OF_BOUNDS},
                      Call{"noSymbol", "xTranslateID", "1, 1", "<Void>", NOT_AN_INTEGER}),
    callName);

// Walks the whole board, so two hexes that shared a kind and index would be caught, because the
// way back could give only one of them.
TEST_F(GameStateHandlersTest, EveryHexTranslatesThereAndBack) {
  for (int hex = 0; hex <= 90; ++hex) {
    const std::string translated = lingo("xTranslateID", "#hexID, " + std::to_string(hex));
    // The prefix "[#type: " is 8 characters long, so the kind starts at position 8 and runs to the
    // first comma. From "[#type: #cityID, #index: 7]" this takes "#cityID", with its number sign,
    // ready to be passed back.
    const std::string kind = translated.substr(8, translated.find(',') - 8);
    // What follows the last space is the index with the closing bracket still attached, "7]" in
    // the same example.
    const std::string index = translated.substr(translated.rfind(' ') + 1);
    // Dropping the bracket gives the arguments "#cityID, 7", which must lead back to hex 40.
    EXPECT_EQ(lingo("xTranslateID", kind + ", " + index.substr(0, index.size() - 1)),
              "[#type: #hexID, #index: " + std::to_string(hex) + "]")
        << translated;
  }
  EXPECT_EQ(takeReports(), "");
}

// --- Turns and things in play (the engine in-process, its record written directly) ------------------

class GameStateTurnQueriesTest : public HandlerTesting::InProcessEngineTest {
protected:
  // The base class has to bring up the engine before any Lingo call can reach it. A fatal failure
  // here keeps the test body from running.
  void SetUp() override {
    InProcessEngineTest::SetUp();
    ASSERT_EQ(lingo("xSetupDefaultGame"), "<Void>");
  }

  // The game state of the running engine itself, not a copy, so what a test writes through it is
  // what the next handler call answers from. It is fetched through the globals on each use.
  Tavrel::GameState& state() { return Tavrel::gGlobals->gameController->getGameState(); }

  // A turn of one play that places a tile of the current player.
  void recordTurn(Tavrel::TileType type, Tavrel::HexID hex) {
    // The steps nest: the turn is opened before the play, the event goes into the play that
    // startPlay returns, and the play is closed before its turn. Afterwards no turn is active and
    // the finished one counts as the last turn.
    Tavrel::TavrelTestUtility::startTurn(state());
    Tavrel::addTilePlacementEvent(Tavrel::TavrelTestUtility::startPlay(state()),
                                  Tavrel::Tile(state().currentPlayer(), type), hex);
    Tavrel::TavrelTestUtility::endPlay(state());
    Tavrel::TavrelTestUtility::endTurn(state());
  }

  // Each pair is a handler name, called without arguments, and its answer. The reports are checked
  // once at the end, so a query with nothing to answer must give its empty value silently.
  void expectAnswers(const std::vector<std::pair<std::string, std::string>>& calls) {
    for (const auto& call : calls) {
      EXPECT_EQ(lingo(call.first), call.second) << call.first;
    }
    EXPECT_EQ(takeReports(), "");
  }
};

// The form of recordTurn with tavrel1A on hex 6. The tests that compare with it have to record
// exactly that tile and hex.
const char* const TURN_0 =
    "[#playerID: 0, #plays: [[#events: [[#type: #tilePlacement, #tile: [#player: 0, #type: #tavrel1A], "
    "#hexID: 6]]]], #skipped: 0, #drawnTiles: []]";
// A turn just opened, with no play yet. The player is still 0 even when it follows a finished
// turn, since the test helpers do not pass play to the next player. It therefore also fits the
// very first turn.
const char* const TURN_1_STARTED = "[#playerID: 0, #plays: [], #skipped: 0, #drawnTiles: []]";

// Queries for a single turn or play answer VOID when there is none, while the count answers 0 and
// the list of turns is empty.
TEST_F(GameStateTurnQueriesTest, BeforeTheFirstTurnNothingIsInProgress) {
  expectAnswers({{"xIsTurnActive", "0"},
                 {"xGetCurrentTurn", "<Void>"},
                 {"xGetCurrentPlay", "<Void>"},
                 {"xGetLastTurn", "<Void>"},
                 {"xGetTurnCount", "0"},
                 {"xGetTurns", "[]"}});
}

// A turn is counted as soon as it starts, so the count is 1 although no play exists and no turn
// has been finished.
TEST_F(GameStateTurnQueriesTest, FirstTurnBeforeAnyPlayHasNoPlayAndNoLastTurn) {
  Tavrel::TavrelTestUtility::startTurn(state());
  expectAnswers({{"xIsTurnActive", "1"},
                 {"xGetCurrentTurn", TURN_1_STARTED},
                 {"xGetCurrentPlay", "<Void>"},
                 {"xGetLastTurn", "<Void>"},
                 {"xGetTurnCount", "1"}});
}

// The play is left open on purpose, because only then is there a current play. Its form is the
// same as an entry of #plays within a turn.
TEST_F(GameStateTurnQueriesTest, PlayInProgressIsTheCurrentPlay) {
  Tavrel::TavrelTestUtility::startTurn(state());
  Tavrel::addTilePlacementEvent(Tavrel::TavrelTestUtility::startPlay(state()),
                                Tavrel::Tile(Tavrel::PlayerID(0), Tavrel::TileType::ronin), Tavrel::HexID(8));
  expectAnswers({{"xGetCurrentPlay",
                  "[#events: [[#type: #tilePlacement, #tile: [#player: 0, #type: #ronin], #hexID: 8]]]"}});
}

TEST_F(GameStateTurnQueriesTest, LastTurnIsTheOneBeforeTheTurnInProgress) {
  recordTurn(Tavrel::TileType::tavrel1A, Tavrel::HexID(6));
  // Between turns the one just finished is the last turn, and there is no current turn.
  expectAnswers({{"xIsTurnActive", "0"}, {"xGetLastTurn", TURN_0}, {"xGetCurrentTurn", "<Void>"}});
  Tavrel::TavrelTestUtility::startTurn(state());
  // Starting another turn must not move the last turn on to it: the last turn stays the finished
  // one, while the count and the list include both.
  expectAnswers({{"xIsTurnActive", "1"},
                 {"xGetLastTurn", TURN_0},
                 {"xGetCurrentTurn", TURN_1_STARTED},
                 {"xGetTurnCount", "2"},
                 {"xGetTurns", std::string("[") + TURN_0 + ", " + TURN_1_STARTED + "]"}});
}

// One turn is recorded, so 0 is the only valid number and 1 is the first past the end. A number
// past the end is answered with VOID and no report, unlike the identifiers that are refused.
TEST_F(GameStateTurnQueriesTest, TurnByNumberCountsFromZero) {
  recordTurn(Tavrel::TileType::tavrel1A, Tavrel::HexID(6));
  EXPECT_EQ(lingo("xGetTurn", "0"), TURN_0);
  // Taken unsigned, -1 lies past every turn.
  for (const char* past : {"1", "-1", "2147483647"}) {
    EXPECT_EQ(lingo("xGetTurn", past), "<Void>") << past;
  }
  EXPECT_EQ(takeReports(), "");
}

// Only the tile type is stored as being in play; the player in the answer is the current one, here
// 0. Piece 1 is the helmet, between buddha at 0 and rice at 2.
TEST_F(GameStateTurnQueriesTest, TileInPlayBelongsToTheCurrentPlayer) {
  state().setTileInPlay(Tavrel::TileType::ship2, true);
  state().setPieceInPlay(Tavrel::Piece(1));
  state().setHexInPlay(Tavrel::HexID(13));
  expectAnswers({{"xGetTileInPlay", "[#player: 0, #type: #ship2]"},
                 {"xGetPieceInPlay", "#helmet"},
                 {"xGetHexInPlay", "13"}});
  // Within the full state the tile in play appears as its type alone, because the current player
  // stands right before it.
  EXPECT_THAT(lingo("xGetGameState"), StartsWith("[#currentPlayer: 0, #currentTile: #ship2, "));
}

// The tile belongs to player 1 although player 0 is the current player, which shows that the owner
// comes from the tile. Land 0 is hex 6.
TEST_F(GameStateTurnQueriesTest, PlacedTileShowsOnItsHexAndAsPlayed) {
  Tavrel::TavrelTestUtility::drawAndPlaceLandTile(
      state(), Tavrel::Tile(Tavrel::PlayerID(1), Tavrel::TileType::rice4), Tavrel::LandID(0));
  EXPECT_EQ(lingo("xGetHexContents", "6"), "[#player: 1, #type: #rice4]");
  EXPECT_EQ(lingo("xGetPlayerHasPlayedTile", "1, #rice4"), "1");
  // Played tiles are recorded per player, so the same tile type remains unplayed for player 0.
  EXPECT_EQ(lingo("xGetPlayerHasPlayedTile", "0, #rice4"), "0");
  EXPECT_EQ(takeReports(), "");
}

// --- Without the globals record --------------------------------------------------------------------

class GameStateWithoutGlobalsTest : public HandlerTesting::HandlerWithoutGlobalsTest {};

// The handlers that need arguments, such as xSetupGame and xTranslateID, are held to the same
// refusal as those that take none.
TEST_P(GameStateWithoutGlobalsTest, IsReportedBeforeAnyArgumentIsRead) {
  expectRefusedWithoutGlobals(GetParam(), "GameStateHandlers");
}

// The handler name doubles as the name of the test case, so the entries must be unique and made of
// characters that googletest accepts in a name. A new game-state handler needs its own entry here
// to be covered.
INSTANTIATE_TEST_SUITE_P(Handlers, GameStateWithoutGlobalsTest,
                         ::testing::Values("xGetGameState", "xGetCurrentPlayer", "xGetGamePlayers",
                                           "xGetGameConfiguration", "xGetMapConfiguration", "xGetHexContents",
                                           "xGetCityHexContents", "xGetPlayerStates", "xGetPlayerState",
                                           "xGetPlayerHand", "xGetPlayerScores", "xGetPlayerHasPlayedTile",
                                           "xGetDiscardPile", "xGetPiecesToPlace", "xGetRemainingPieces",
                                           "xGetTileInPlay", "xGetPieceInPlay", "xGetTurns",
                                           "xGetCurrentTurn", "xGetCurrentPlay", "xGetHexInPlay",
                                           "xGetLastTurn", "xGetTurn", "xGetTurnCount", "xIsTurnActive",
                                           "xSetupGame", "xSetupDefaultGame", "xTranslateID"),
                         [](const auto& info) { return std::string(info.param); });

// --- The forms of city contents and of the players (in-process) ------------------------------------

class BoardStateFormTest : public FormTesting::FormTest {};

// The pieces are set as rice and then buddha but written in piece order, buddha first. An open
// city without pieces is an empty list, which differs from a closed one.
TEST_F(BoardStateFormTest, CityIsWrittenClosedOrWithItsPiecesInOrder) {
  Tavrel::CityContents city;
  EXPECT_EQ(written(ZMOA::getMoaMmValue(city)), "[]");
  city.mPieces[Tavrel::Piece(2)] = true;
  city.mPieces[Tavrel::Piece(0)] = true;
  EXPECT_EQ(written(ZMOA::getMoaMmValue(city)), "[#buddha, #rice]");
  // Whatever pieces a closed city still records.
  city.mClosed = true;
  // Buddha and rice are still set at this point; closing the city hides them in the written form
  // without clearing them.
  EXPECT_EQ(written(ZMOA::getMoaMmValue(city)), "[#closed]");
}

// One list for the reader with the city it should give. When failure is not empty, the four flags
// are not compared.
struct CityReading {
  const char* list;
  bool closed;
  bool buddha;
  bool helmet;
  bool rice;
  const char* failure; // empty when the list is read
};

// Reading is looser than writing: the order of the pieces is free and a repeated piece counts
// once. Closed is accepted only as the first symbol; after a piece it is an error.
TEST_F(BoardStateFormTest, CityIsReadFromItsSymbols) {
  const CityReading readings[] = {
      {"[]", false, false, false, false, ""},
      {"[#closed]", true, false, false, false, ""},
      {"[#closed, #buddha]", true, false, false, false, ""},
      // The rest of a closed city's list is not looked at.
      {"[#closed, 7]", true, false, false, false, ""},
      {"[#rice, #buddha, #rice]", false, true, false, true, ""},
      {"[#helmet]", false, false, true, false, ""},
      {"[#buddha, #closed]", false, false, false, false, "Closed cities can not have any other pieces"},
      {"[#ronin]", false, false, false, false, "Unknown city contents symbol"},
      {"[#buddhaType]", false, false, false, false, "Unknown city contents symbol"},
      {"[#unknownWord]", false, false, false, false, "Unknown city contents symbol"},
      {"[#buddha, 1]", false, false, false, false, NOT_AN_INTEGER},
  };
  for (const CityReading& reading : readings) {
    SCOPED_TRACE(reading.list);
    const MoaMmValue list = lingo(reading.list);
    // Failing rows must be sorted out first, since the plain call further down would let the
    // exception escape from the test. failureOf gives an empty string when nothing is thrown, so a
    // bad list that is accepted fails the comparison.
    if (*reading.failure != '\0') {
      EXPECT_EQ(FormTesting::failureOf([&] { ZMOA::translateCityContents(list); }), reading.failure);
      continue;
    }
    const Tavrel::CityContents city = ZMOA::translateCityContents(list);
    EXPECT_EQ(city.mClosed, reading.closed);
    EXPECT_EQ(city.hasBuddha(), reading.buddha);
    EXPECT_EQ(city.hasHelmet(), reading.helmet);
    EXPECT_EQ(city.hasRice(), reading.rice);
  }
}

// An empty seat is left out but the others keep their numbers: with seats 0 and 2 taken out of
// three, the second key is #player2 and not #player1.
TEST_F(BoardStateFormTest, PlayersAreWrittenSeatBySeatWithoutEmptySeats) {
  Tavrel::GameConfiguration configuration;
  Tavrel::GameState state(configuration);
  Tavrel::GamePlayers players(state);
  EXPECT_EQ(written(ZMOA::getMoaMmValue(players)), "[:]");
  // The seats are made before they are filled, and seat 1 is left without a player.
  players.resize(3);
  players.setPlayer(Tavrel::PlayerID(0), Tavrel::local);
  players.setPlayer(Tavrel::PlayerID(2), Tavrel::remote);
  EXPECT_EQ(written(ZMOA::getMoaMmValue(players)), "[#player0: #local, #player2: #remote]");
}

} // namespace
