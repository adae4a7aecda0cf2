// The set-up, score, snapshot and saved-game handlers through the built
// library.

#include "MovieFlow.h"

#include "handlers/CustomMapForms.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "handlers/InProcessEngine.h"
#include "host/TavrelGlobals.h"
#include "model/GameMapDefinition.h"
#include "model/MapConfiguration.h"
#include "model/TavrelTypes.h"
#include "rules/CustomMaps.h"
#include "rules/GameController.h"

namespace HandlerTesting {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Two local players from the options, so that the referee keeps their update
// records; the board is fresh from the reset, in hand selection with empty hands.
class RefereeGameTest : public MovieFlowTest {
protected:
  void SetUp() override {
    MovieFlowTest::SetUp();
    // chooseOptions ends by sending #endPhase for #gameOptions and does not settle afterwards, so
    // whatever that event queued is still waiting when a test begins. Tests that need the queued
    // phase changes to happen call settle themselves, as CityContentsTest does through
    // enterHandSelection.
    chooseOptions(false);
    ASSERT_THAT(takeReports(), IsEmpty());
  }

  // Both handlers answer nothing on success, and a reported failure renders as "<Void>" too. The
  // comparison alone cannot tell the two apart: a report stays in the message window until the
  // next takeReports, which usually comes with the following quiet call. The count must be 2, the
  // number of players the options set up.
  void setUpDefaultGame() {
    EXPECT_EQ(lingo("xSetupGame", "2"), "<Void>");
    EXPECT_EQ(lingo("xSetupDefaultGame"), "<Void>");
  }

  // One checked call: its answer, with no report.
  std::string quiet(const std::string& handler, const std::string& arguments = "") {
    // The window is emptied after the call, so a report left by an earlier unchecked call also
    // fails here, under this handler's name.
    const std::string answer = lingo(handler, arguments);
    EXPECT_THAT(takeReports(), IsEmpty()) << handler << "(" << arguments << ")";
    return answer;
  }

  // The call is reported with `message` and answers nothing.
  void expectReported(const std::string& handler, const std::string& arguments, const std::string& message) {
    EXPECT_EQ(lingo(handler, arguments), "<Void>") << handler << "(" << arguments << ")";
    // Taking the reports clears the window, so the text is kept once and searched twice; a second
    // takeReports would come back empty.
    const std::string reports = takeReports();
    EXPECT_THAT(reports, HasSubstr("[" + handler + "]: error #")) << arguments;
    EXPECT_THAT(reports, HasSubstr(message)) << arguments;
  }

  // A handler's answer as the host value itself, owned by the caller.
  MoaMmValue raw(const std::string& handler, std::vector<MoaMmValue> arguments = {}) {
    // Starting from void means a handler that sets no result yields a void value rather than an
    // undefined one. The arguments are not released here: they stay with the caller, as does the
    // result.
    MoaMmValue result = host.voidValue();
    EXPECT_EQ(host.callScript(handler, arguments, &result), 0);
    return result;
  }
};

// --- The default game ------------------------------------------------------------------

TEST_F(RefereeGameTest, TheBoardKeepsTheNumberOfPlayersTheOptionsSetUp) {
  // The state and the saved text are both read before the refused call, because a count half
  // written by xSetupGame could show in one and not in the other.
  const std::string before = quiet("xGetGameState");
  const std::string saved = quiet("xSaveGame");
  expectReported("xSetupGame", "3", "playerCount does not match the players of the game");
  EXPECT_EQ(quiet("xGetGameState"), before);
  EXPECT_EQ(quiet("xSaveGame"), saved);
  // Loading the text just saved shows that the refused count did not leave a game whose own save
  // is rejected.
  EXPECT_EQ(quiet("xLoadGame", saved), "#OK");
  setUpDefaultGame();
  EXPECT_EQ(quiet("xGetPlayerHand", "1"),
            "[#tiles: [#helmet4, #ronin, #tavrel1B, #ship2, #piece_exchange], #handCapacity: 5]");
  EXPECT_EQ(quiet("xGetDiscardPile"), "[#buddha: 0, #helmet: 0, #rice: 0]");
  EXPECT_EQ(quiet("xGetCityHexContents", "7"), "[#buddha, #helmet, #rice]");
}

// --- xGetTestGameState --------------------------------------------------------------

std::string tilePlacement(int player, const std::string& tile, int hex) {
  // The text must match the rendered answer character for character, key order and spacing
  // included, since it is searched for as a substring.
  return "[#type: #tilePlacement, #tile: [#player: " + std::to_string(player) + ", #type: " + tile +
         "], #hexID: " + std::to_string(hex) + "]";
}

// The player named is the one who takes the piece, who need not be the one whose turn it is: the
// last capture expected below goes to player 1 in a turn of player 0.
std::string capture(int player, const std::string& piece, int hex) {
  return "[#type: #pieceCapture, #playerID: " + std::to_string(player) + ", #piece: " + piece +
         ", #hexID: " + std::to_string(hex) + "]";
}

TEST_F(RefereeGameTest, TheTestGameStateIsMadeApartFromTheRunningGame) {
  setUpDefaultGame();
  // The running game is read before and after the test state is built, and must be the same both
  // times. The test state is then asked for twice, which shows that building it does not depend on
  // what an earlier call left behind.
  const std::string game = quiet("xGetGameState");
  const std::string test = quiet("xGetTestGameState");
  EXPECT_EQ(quiet("xGetGameState"), game);
  EXPECT_NE(test, game);
  EXPECT_EQ(quiet("xGetTestGameState"), test);

  // The third turn holds the five plays recorded for it, of the current player.
  EXPECT_THAT(test, HasSubstr("[#currentPlayer: 0, "));
  // The five plays in order: a piece exchange between hexes 0 and 10, two ships each in a play of
  // its own, a ronin with three captures, and a tile exchange followed by a ronin with four
  // captures. Ending the text with "]]], #skipped: 0, " pins the end of the list, so a sixth play
  // would not match.
  const std::string plays =
      "#plays: [[#events: [[#type: #pieceExchange, #piece: #buddha, #hexID: 0, #piece2: #helmet, #hexID2: "
      "10]]], "
      "[#events: [" +
      tilePlacement(0, "#ship1B", 2) + "]], [#events: [" + tilePlacement(0, "#ship2", 3) + "]], [#events: [" +
      tilePlacement(0, "#ronin", 4) + ", " + capture(0, "#buddha", 0) + ", " + capture(0, "#buddha", 5) +
      ", " + capture(0, "#helmet", 0) + "]], [#events: [" + tilePlacement(0, "#tile_exchange", 4) + ", " +
      tilePlacement(0, "#ronin", 9) + ", " + capture(0, "#buddha", 10) + ", " + capture(0, "#helmet", 10) +
      ", " + capture(0, "#rice", 10) + ", " + capture(1, "#buddha", 15) + "]]], #skipped: 0, ";
  EXPECT_THAT(test, HasSubstr(plays));
  const std::string::size_type turns = test.find("#turns: [");
  ASSERT_NE(turns, std::string::npos);
  // Three turns, the last one the five plays above.
  EXPECT_EQ(test.find("[#playerID: ", test.find(plays) + plays.size()), std::string::npos);
}

// --- xSetPlayerHand -------------------------------------------------------------------

struct HandCall {
  // Becomes the suffix of the test's name through the generator given to INSTANTIATE_TEST_SUITE_P,
  // so it must be unique within the table and made of letters, digits or underscores.
  const char* name;
  const char* arguments;
  // The symbol the handler returns. These refusals are answers and not reports, which is why the
  // test reads them through quiet.
  const char* answer;
};

class SetPlayerHandTest : public RefereeGameTest, public ::testing::WithParamInterface<HandCall> {};

// Player 1's hand stays empty and its deck full whatever is refused.
TEST_P(SetPlayerHandTest, RefusesAndChangesNothing) {
  // The whole state is compared as well as the hand, so a tile taken out of the deck before the
  // refusal would be noticed even if the hand still read empty.
  const std::string before = quiet("xGetGameState");
  EXPECT_EQ(quiet("xSetPlayerHand", GetParam().arguments), GetParam().answer);
  EXPECT_EQ(quiet("xGetGameState"), before);
  EXPECT_EQ(quiet("xGetPlayerHand", "1"), "[#tiles: [], #handCapacity: 5]");
}

// Several rows sit at the edge of a conversion. Player 257 cut to a byte would be 1, a real
// player, and capacity 261 would be 5, the capacity the player really has, so both must be checked
// before any narrowing. Missing arguments are answered with #badParameter here, whereas other
// handlers in these tests report them as out of bounds.
const HandCall REFUSED_HANDS[] = {
    {"playerMinusOne", "-1, [#tiles: [#buddha2], #handCapacity: 5]", "#badPlayer"},
    {"playerAsManyAsPlayers", "2, [#tiles: [#buddha2], #handCapacity: 5]", "#badPlayer"},
    {"playerBeyondAByte", "257, [#tiles: [#buddha2], #handCapacity: 5]", "#badPlayer"},
    {"playerAsString", "\"1\", [#tiles: [#buddha2], #handCapacity: 5]", "#badParameter"},
    {"noHand", "1", "#badParameter"},
    {"noArguments", "", "#badParameter"},
    {"handAsList", "1, [#buddha2]", "#badParameter"},
    {"capacityOtherThanThePlayers", "1, [#tiles: [#buddha2, #ronin], #handCapacity: 6]", "#badParameter"},
    {"capacityWrappingOntoThePlayers", "1, [#tiles: [#buddha2], #handCapacity: 261]", "#badParameter"},
    {"capacityAsSymbol", "1, [#tiles: [#buddha2], #handCapacity: #five]", "#badParameter"},
    {"pieceSymbol", "1, [#tiles: [#buddha2, #helmet], #handCapacity: 5]", "#badParameter"},
    {"tileAsInteger", "1, [#tiles: [#buddha2, 3], #handCapacity: 5]", "#badParameter"},
    {"tilesAsSymbol", "1, [#tiles: #buddha2, #handCapacity: 5]", "#badParameter"},
    {"tilesAsInteger", "1, [#tiles: 5, #handCapacity: 5]", "#badParameter"},
    {"nothing", "1, [#tiles: [#nothing], #handCapacity: 5]", "#badParameter"},
    {"moreThanTheCapacity",
     "1, [#tiles: [#buddha2, #buddha3, #buddha4, #helmet2, #helmet3, #helmet4], #handCapacity: 5]",
     "#badParameter"},
};

INSTANTIATE_TEST_SUITE_P(Hands, SetPlayerHandTest, ::testing::ValuesIn(REFUSED_HANDS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefereeGameTest, SetsAnEmptyHandOnce) {
  // The ronin is listed twice and ahead of the buddha2. The hand read back holds it once and after
  // the buddha2, so duplicates collapse and the order given is not kept.
  const std::string hand = "[#tiles: [#ronin, #buddha2, #ronin], #handCapacity: 5]";
  EXPECT_EQ(quiet("xSetPlayerHand", "1, " + hand), "#update");
  EXPECT_EQ(quiet("xGetPlayerHand", "1"), "[#tiles: [#buddha2, #ronin], #handCapacity: 5]");
  EXPECT_EQ(quiet("xGetPlayerHand", "0"), "[#tiles: [], #handCapacity: 5]");
  // The tiles left the deck.
  EXPECT_THAT(quiet("xGetPlayerState", "1"), HasSubstr("#deck: [#buddha2: 0, #buddha3: 1, "));
  const std::string before = quiet("xGetGameState");
  // The buddha3 is still in the deck and the hand holds two tiles of five, so neither the tile nor
  // the room explains the refusal: a hand that already has tiles cannot be set again.
  EXPECT_EQ(quiet("xSetPlayerHand", "1, [#tiles: [#buddha3], #handCapacity: 5]"), "#badParameter");
  EXPECT_EQ(quiet("xGetGameState"), before);
}

TEST_F(RefereeGameTest, AHandWithoutItsKeysIsAHostFailure) {
  // A missing key is the host's refusal, which is reported rather than answered.
  expectReported("xSetPlayerHand", "1, [#tiles: [#buddha2]]", "error calling GetValueByProperty");
  // Each of the two keys is left out in turn, since the handler asks the host for both and either
  // request can fail.
  expectReported("xSetPlayerHand", "1, [#handCapacity: 5]", "error calling GetValueByProperty");
  EXPECT_EQ(quiet("xGetPlayerHand", "1"), "[#tiles: [], #handCapacity: 5]");
}

// A tile that left the deck cannot be set, and the tiles before it stay in
// the deck: the board is changed in-process, where the test can reach it.
class SetPlayerHandInProcessTest : public InProcessEngineTest {};

TEST_F(SetPlayerHandInProcessTest, ATileThatLeftTheDeckIsRefused) {
  // This is a reference into the engine's live game, so the changes below are what the handlers
  // see. It is usable only while the globals record exists.
  Tavrel::PlayerState& state =
      Tavrel::gGlobals->gameController->getGameState().playerState(Tavrel::PlayerID(1));
  // The ronin goes through the hand and is then played, which leaves it in neither deck nor hand.
  // Stopping after the first step would leave the hand occupied, and the call below would then be
  // refused for that reason instead of for the missing tile.
  state.moveTileFromDeckToHand(Tavrel::TileType::ronin);
  state.playTile(Tavrel::TileType::ronin);
  const std::string before = lingo("xGetGameState");
  // The buddha2 stands first and is available, the ronin second and gone. A handler that moved
  // tiles while still checking them would have taken the buddha2 out of the deck before refusing,
  // and the state comparison would show it.
  EXPECT_EQ(lingo("xSetPlayerHand", "1, [#tiles: [#buddha2, #ronin], #handCapacity: 5]"), "#badParameter");
  EXPECT_EQ(lingo("xGetGameState"), before);
  // The same buddha2 with an available second tile is accepted, which confirms that the ronin
  // alone caused the refusal.
  EXPECT_EQ(lingo("xSetPlayerHand", "1, [#tiles: [#buddha2, #tavrel3], #handCapacity: 5]"), "#update");
  EXPECT_THAT(takeReports(), IsEmpty());
}

// --- xSetCityContents ----------------------------------------------------------------

// The default game's pieces, by city: the capital, city 7, holds one of each.
const char* const DEFAULT_CITIES[] = {
    "[#buddha]", "[#helmet]", "[#buddha, #helmet]",        "[#rice]",   "[#buddha]",
    "[#helmet]", "[#buddha]", "[#buddha, #helmet, #rice]", "[#rice]",   "[#rice]",
    "[#buddha]", "[#helmet]", "[#helmet, #rice]",          "[#buddha]", "[#rice]",
    "[#helmet]", "[#rice]"};

// Writes a list of `cities` entries with `capital` as the entry of city 7. The index wraps at 17,
// so longer lists than the board needs can be made: with 18 cities the last entry is
// DEFAULT_CITIES[0], "[#buddha]". Entry 0 starts at character 1, right after the bracket, which
// the replacements in the tests below rely on.
std::string cityList(int cities, const std::string& capital) {
  std::string list = "[";
  for (int city = 0; city < cities; ++city) {
    list += (city > 0 ? ", " : "") + (city == 7 ? capital : std::string(DEFAULT_CITIES[city % 17]));
  }
  return list + "]";
}

// City configuration of an advanced game: the hands set by the movie, the
// capital filled by the referee, the other cities still open and empty.
class CityContentsTest : public RefereeGameTest {
protected:
  void SetUp() override {
    // The set-up of RefereeGameTest is passed over on purpose: it would choose the options of a
    // game that is not advanced, while these tests need the city configuration phase.
    MovieFlowTest::SetUp();
    chooseOptions(true);
    enterHandSelection();
    settle();
    // Five tiles fill each hand to its capacity before the player ends the turn.
    EXPECT_EQ(quiet("xSetPlayerHand", "0, [#tiles: [#buddha2, #helmet2, #rice2, #tavrel1A, #ship1A], "
                                      "#handCapacity: 5]"),
              "#update");
    EXPECT_EQ(quiet("xSetPlayerHand", "1, [#tiles: [#buddha3, #helmet3, #rice3, #tavrel1B, #ship2], "
                                      "#handCapacity: 5]"),
              "#update");
    EXPECT_EQ(event("1, 0, #endTurn"), "#update");
    EXPECT_EQ(event("1, 1, #endTurn"), "#update");
    // The phase change is worked out by events waiting in the queues, so nothing has reached city
    // configuration until they are drained.
    settle();
    // Fatal checks, because the tests below mean nothing from another starting point: they count
    // on the capital being full and on city 0 being empty.
    ASSERT_EQ(quiet("xGetCurrentPhase"), "#cityConfiguration");
    ASSERT_EQ(quiet("xGetCityHexContents", "7"), "[#buddha, #helmet, #rice]");
    ASSERT_EQ(quiet("xGetCityHexContents", "0"), "[]");
  }
};

TEST_F(CityContentsTest, SetsEveryCityAtOnce) {
  // The capital's pieces are in place already: its entry places nothing more.
  EXPECT_EQ(quiet("xSetCityContents", cityList(17, "[]")), "#update");
  // Nothing may remain to be placed; a list that leaves a piece over is refused, as the next test
  // shows.
  EXPECT_EQ(quiet("xGetPiecesToPlace"), "[#buddha: 0, #helmet: 0, #rice: 0]");
  for (int city = 0; city < 17; ++city) {
    // City 7 is compared with its three pieces although the list gave "[]" for it, so an empty
    // entry does not clear what the referee placed there.
    EXPECT_EQ(quiet("xGetCityHexContents", std::to_string(city)), DEFAULT_CITIES[city]) << city;
  }
  // The game set up so saves a text that loads.
  EXPECT_EQ(quiet("xLoadGame", quiet("xSaveGame")), "#OK");
}

TEST_F(CityContentsTest, RefusesAPartialOrOverlongListBeforeWritingAnything) {
  // Taken once and used to the end of the test, so a write left behind by any of the refused
  // calls, including those without a comparison of their own, shows in the last one.
  const std::string before = quiet("xGetGameState");
  // One short of the board's 17 cities, one over, and two lengths far beyond it.
  for (int cities : {16, 18, 39, 40}) {
    expectReported("xSetCityContents", cityList(cities, "[]"),
                   "Can not partially populate a list of cities.");
    EXPECT_EQ(quiet("xGetGameState"), before) << cities;
  }
  // An empty list is still a list and fails on its length, a number or a string fails as no list
  // at all, even when the string reads "[]", and a missing argument fails in the argument getter.
  expectReported("xSetCityContents", "[]", "Can not partially populate a list of cities.");
  expectReported("xSetCityContents", "5", "xSetCityHexContents accepts a list of city contents.");
  expectReported("xSetCityContents", "\"[]\"", "xSetCityHexContents accepts a list of city contents.");
  expectReported("xSetCityContents", "", OUT_OF_BOUNDS);
  // An entry that is no list is never an empty city.
  EXPECT_EQ(quiet("xSetCityContents", cityList(17, "5")), "#badParameter");
  // A closed city reads back as the list [#closed], but the bare symbol is not accepted in its
  // place.
  EXPECT_EQ(quiet("xSetCityContents", cityList(17, "#closed")), "#badParameter");
  std::string unknown = cityList(17, "[]");
  // The first "[#rice]" is the entry of city 3, seven characters long. A ronin is a tile and not a
  // piece, so the symbol is known to the engine but unknown as city contents.
  unknown.replace(unknown.find("[#rice]"), 7, "[#ronin]");
  expectReported("xSetCityContents", unknown, "Unknown city contents symbol");
  // Nine characters from position 1 are the whole "[#buddha]" of city 0.
  expectReported("xSetCityContents", cityList(17, "[]").replace(1, 9, "[#buddha, #closed]"),
                 "Closed cities can not have any other pieces");
  // Too few pieces: the referee's own refusal, which leaves no placement behind.
  std::string fewer = cityList(17, "[]");
  // City 0 loses its buddha, so the list has the right length and valid entries but leaves one
  // piece over. That can be found out only by adding up the entries, unlike the refusals above.
  fewer.replace(1, 9, "[]");
  expectReported("xSetCityContents", fewer, "Have not placed all of the pieces.");
  EXPECT_EQ(quiet("xGetGameState"), before);
}

TEST_F(RefereeGameTest, CitiesAreSetOnlyInCityConfiguration) {
  // The list is complete and valid, so the phase is the one thing left to refuse it for.
  expectReported("xSetCityContents", cityList(17, "[#buddha, #helmet, #rice]"),
                 "Can not set city contents unless in city configuration phase.");
}

// --- xStartGamePlay and xStartMainPhase -------------------------------------------------

TEST_F(RefereeGameTest, TheMainPhaseDealsTheHandsOrLeavesThem) {
  // The argument is a flag: 0 leaves the hands as they are, 1 deals them, and a value on either
  // side of the two is refused with an answer rather than a report.
  EXPECT_EQ(quiet("xStartMainPhase", "2"), "#badEventInfo");
  EXPECT_EQ(quiet("xStartMainPhase", "-1"), "#badEventInfo");
  EXPECT_EQ(quiet("xStartMainPhase", "0"), "#update");
  EXPECT_EQ(quiet("xGetPlayerHand", "0"), "[#tiles: [], #handCapacity: 5]");
  // Works only because the start with 0 stayed in hand selection with an empty hand. The single
  // ronin gives the deal below something to keep.
  EXPECT_EQ(quiet("xSetPlayerHand", "0, [#tiles: [#ronin], #handCapacity: 5]"), "#update");
  EXPECT_EQ(quiet("xStartMainPhase", "1"), "#update");
  for (const char* player : {"0", "1"}) {
    const std::string hand = quiet("xGetPlayerHand", player);
    // Player 0 went in with one tile and player 1 with none, yet both must come out with five: the
    // deal fills a hand up to its capacity instead of adding a fixed number.
    EXPECT_EQ(std::count(hand.begin(), hand.end(), '#'), 5 + 2) << hand; // five tiles and two keys
  }
  // The tile set by the movie must survive the deal.
  EXPECT_THAT(quiet("xGetPlayerHand", "0"), HasSubstr("#ronin"));
  EXPECT_EQ(quiet("xStartGamePlay"), "#update");
}

TEST_F(RefereeGameTest, TheMainPhaseStartsOnlyInHandSelection) {
  // The default game is already past hand selection, which is what the next call is refused for.
  setUpDefaultGame();
  expectReported("xStartMainPhase", "1",
                 "Should already be in head selection phase when start hand selection is called.");
  // The missing argument is reported and not the wrong phase, so the argument is read before the
  // phase is checked.
  expectReported("xStartMainPhase", "", OUT_OF_BOUNDS);
  EXPECT_EQ(quiet("xStartGamePlay"), "#update");
}

// --- xRestoreGameConfiguration ------------------------------------------------------

TEST_F(RefereeGameTest, ARefusedConfigurationLeavesTheGameAsItWas) {
  setUpDefaultGame();
  const std::string before = quiet("xGetGameState");
  // No map has been stored yet, so even a code that works in the next test is refused.
  expectReported("xRestoreGameConfiguration", "2",
                 "Specified game map has not been loaded into the application");
  EXPECT_EQ(quiet("xGetGameState"), before);
  // From here on a map is stored, and the refusals below have other causes: a map name that is not
  // stored, a code without a game behind it, and a number where the name belongs.
  ASSERT_EQ(quiet("xAddCustomMap", "#original, " + originalMap()), "#update");
  expectReported("xRestoreGameConfiguration", "2, #elsewhere",
                 "Specified game map has not been loaded into the application");
  expectReported("xRestoreGameConfiguration", "12", "Haven't implemented predetermined gameStates yet");
  expectReported("xRestoreGameConfiguration", "2, 5", NOT_AN_INTEGER);
  expectReported("xRestoreGameConfiguration", "", OUT_OF_BOUNDS);
  EXPECT_EQ(quiet("xGetGameState"), before);
  // These are still the values chooseOptions(false) sent. A refused restore that had already
  // written its own player count or rules would show here.
  EXPECT_EQ(quiet("xGetGameConfiguration"),
            "[#playerCount: 2, #firstPlayer: 0, #advancedGame: 0, #classicRules: 0, #gameMap: #original, "
            "#mapSignature: 0]");
}

TEST_F(RefereeGameTest, RestoresAPredeterminedGameOnTheStoredMap) {
  // Fatal, because every restore below is refused while no map is stored.
  ASSERT_EQ(quiet("xAddCustomMap", "#original, " + originalMap()), "#update");
  // Two local players, an advanced game from hand selection.
  EXPECT_EQ(quiet("xRestoreGameConfiguration", "8"), "#update");
  EXPECT_EQ(quiet("xGetGamePlayers"), "[#player0: #local, #player1: #local]");
  EXPECT_THAT(quiet("xGetGameConfiguration"),
              HasSubstr("#advancedGame: 1, #classicRules: 0, #gameMap: #original"));
  // The queue is looked at without being worked, so this is where the restored game is about to
  // start. The text stops before the event number, which is left open.
  EXPECT_THAT(quiet("xGetQueuedSystemEvent"), HasSubstr("[#type: #enterPhase, #property: #phase, #value: "
                                                        "#handSelection, #eventID: "));
  // From 20 on the tens digit tells the classic rules; the map given by name.
  EXPECT_EQ(quiet("xRestoreGameConfiguration", "32, #original"), "#update");
  // Code 32 and the code 2 further down share their last digit and both give #advancedGame: 0; the
  // tens digit alone turns #classicRules from 1 to 0.
  EXPECT_THAT(quiet("xGetGameConfiguration"), HasSubstr("#advancedGame: 0, #classicRules: 1"));
  // Code 2: dealt at random, placed at random, and on to game play.
  EXPECT_EQ(quiet("xRestoreGameConfiguration", "2"), "#update");
  EXPECT_THAT(quiet("xGetGameConfiguration"), HasSubstr("#advancedGame: 0, #classicRules: 0"));
  EXPECT_EQ(quiet("xGetDiscardPile"), "[#buddha: 0, #helmet: 0, #rice: 0]");
  // The key is missing once no piece waits for a city, so its absence shows that the placement was
  // completed.
  EXPECT_THAT(quiet("xGetGameState"), Not(HasSubstr("#piecesToPlace")));
  EXPECT_THAT(quiet("xGetQueuedSystemEvent"), HasSubstr("#value: #gamePlay, #eventID: "));
}

// --- Scores and the end of the game ------------------------------------------------

const char* const TEST_SCORE =
    "[#playerCount: 2, "
    "#outcome: [#category: #typesLostScore, #players: [#player0: 0, #player1: 1], "
    "#decision: [#assessment: #won, #value: 2]], "
    "#evaluation: ["
    "[#category: #buddhaScore, #players: [#player0: 1, #player1: 0], #decision: [#assessment: #won, #value: "
    "3]], "
    "[#category: #helmetScore, #players: [#player0: 0, #player1: 1], #decision: [#assessment: #won, #value: "
    "2]], "
    "[#category: #riceScore, #players: [#player0: 1, #player1: 1], #decision: [#assessment: #tied, #value: "
    "1]], "
    "[#category: #typesCapturedScore, #players: [#player0: 1, #player1: 1], "
    "#decision: [#assessment: #tied, #value: 1]], "
    "[#category: #typesLostScore, #players: [#player0: 0, #player1: 1], "
    "#decision: [#assessment: #won, #value: 2]]], "
    "#decisions: ["
    "#buddhaScore: [#player0: [#assessment: #won, #value: 3], #player1: [#assessment: #lost, #value: 1]], "
    "#helmetScore: [#player0: [#assessment: #lost, #value: 0], #player1: [#assessment: #won, #value: 2]], "
    "#riceScore: [#player0: [#assessment: #tied, #value: 1], #player1: [#assessment: #tied, #value: 1]], "
    "#typesCapturedScore: [#player0: [#assessment: #tied, #value: 1], #player1: [#assessment: #tied, #value: "
    "1]], "
    "#typesLostScore: [#player0: [#assessment: #lost, #value: 1], #player1: [#assessment: #won, #value: 2]], "
    "#piecesCapturedScore: [#player0: [#assessment: #lost, #value: 0], #player1: [#assessment: #won, #value: "
    "2]], "
    "#totalPiecesScore: [#player0: [#assessment: #lost, #value: 0], #player1: [#assessment: #won, #value: "
    "4]]]]";

// The expected text can be worked out by hand. Buddhas go 3 to 1 to player 0, helmets 2 to 0 to
// player 1, and rice ties at 1, so each player wins one type and #typesCapturedScore is tied at 1.
// Outside the type won, player 0 holds one piece (the rice) and player 1 two (a buddha and the
// rice). These are the 1 and 2 of #typesLostScore, which breaks the tie and is therefore the
// #outcome.
TEST_F(RefereeGameTest, ScoresATableTheMovieMadeUp) {
  // Three buddhas, no helmet and a rice against one buddha, two helmets and a rice.
  EXPECT_EQ(quiet("xGetTestGameScore", "[[3, 0, 1], [1, 2, 1]]"), TEST_SCORE);
  // A property list is read by position.
  EXPECT_EQ(quiet("xGetTestGameScore", "[#first: [3, 0, 1], #second: [1, 2, 1]]"), TEST_SCORE);
  // One row per player decides the player count. Just the shape is checked here: four players,
  // numbered up to #player3.
  const std::string four = quiet("xGetTestGameScore", "[[0, 0, 1], [1, 0, 0], [0, 1, 0], [0, 0, 0]]");
  EXPECT_THAT(four, HasSubstr("[#playerCount: 4, "));
  EXPECT_THAT(four, HasSubstr("#buddhaScore: [#player0: [#assessment: "));
  EXPECT_THAT(four, HasSubstr(", #player3: [#assessment: "));
}

struct RefusedScore {
  const char* name;
  const char* arguments;
  // A part of the report is enough, as expectReported searches for it; the handler's name is
  // checked separately.
  const char* report;
};

class RefusedScoreTest : public RefereeGameTest, public ::testing::WithParamInterface<RefusedScore> {};

TEST_P(RefusedScoreTest, IsReported) {
  expectReported("xGetTestGameScore", GetParam().arguments, GetParam().report);
}

// The rows lie just outside what is accepted: one and five players around the range of 2 to 4, two
// and four scores around the required 3. A row that is no list gets the same message as a row of
// the wrong length, while a score of the wrong kind fails in the narrow integer getter with that
// getter's message.
const RefusedScore REFUSED_SCORES[] = {
    {"notAList", "5", "xGetTestGameScore accepts a list of players score lists."},
    {"aString", "\"3, 0, 1\"", "xGetTestGameScore accepts a list of players score lists."},
    {"onePlayer", "[[3, 0, 1]]", "Test score list must be for 2-4 players."},
    {"fivePlayers", "[[1, 0, 0], [1, 0, 0], [1, 0, 0], [1, 0, 0], [1, 0, 0]]",
     "Test score list must be for 2-4 players."},
    {"twoScores", "[[3, 0, 1], [1, 2]]", "Each player score list must contain 3 scores."},
    {"fourScores", "[[3, 0, 1, 0], [1, 2, 1]]", "Each player score list must contain 3 scores."},
    {"scoreNotAList", "[[3, 0, 1], 4]", "Each player score list must contain 3 scores."},
    {"scoreNotAnInteger", "[[3, 0, 1], [1, #two, 1]]", NOT_A_NARROW_INTEGER},
    {"noArgument", "", OUT_OF_BOUNDS},
};

INSTANTIATE_TEST_SUITE_P(Tables, RefusedScoreTest, ::testing::ValuesIn(REFUSED_SCORES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefereeGameTest, ScoresTheRunningGameWhateverItsState) {
  setUpDefaultGame();
  EXPECT_EQ(quiet("xGetGameEndCondition"), "#OK");
  const std::string score = quiet("xGetGameScore");
  // Nobody has captured anything in the default game, so its score must equal that of a made-up
  // table of zeros. This ties the two score handlers to the same calculation.
  EXPECT_EQ(score, quiet("xGetTestGameScore", "[[0, 0, 0], [0, 0, 0]]"));
  // Under #players a 1 marks a player who has the best value, and in a tie all who share it. Here
  // both are marked with a value of 0, and the last category remains the outcome because nothing
  // before it separated them.
  EXPECT_THAT(score,
              HasSubstr("#outcome: [#category: #totalPiecesScore, #players: [#player0: 1, #player1: 1], "
                        "#decision: [#assessment: #tied, #value: 0]]"));
}

// --- Snapshots ---------------------------------------------------------------------------

TEST_F(RefereeGameTest, FiveSnapshotSlotsNumberedOneToFive) {
  setUpDefaultGame();
  // The neighbours of the range 1 to 5 and the extremes of the integer type. An integer outside
  // the range is answered, while a value that is no integer is reported, as the end of the test
  // shows.
  for (const char* refused : {"0", "6", "-1", "2147483647", "-2147483648"}) {
    EXPECT_EQ(quiet("xSaveGameSnapshot", refused), "#criticalFailure") << refused;
    EXPECT_EQ(quiet("xRestoreGameSnapshot", refused), "#criticalFailure") << refused;
  }
  // Slot 2 is a valid number but still empty, and is refused in the same way. This must come
  // before the loop below, which fills every slot.
  EXPECT_EQ(quiet("xRestoreGameSnapshot", "2"), "#criticalFailure");
  const std::string start = quiet("xGetGameState");
  for (const char* slot : {"1", "2", "3", "4", "5"}) {
    EXPECT_EQ(quiet("xSaveGameSnapshot", slot), "#OK") << slot;
  }
  // Slot 1 keeps the start; slot 2 is overwritten after a placement.
  EXPECT_EQ(event("1, 0, #startTurn"), "#update");
  EXPECT_EQ(event("1, 0, #tileSelection, #buddha3"), "#update");
  EXPECT_EQ(event("1, 0, #tilePlacement, #buddha3, 6"), "#update");
  const std::string placed = quiet("xGetGameState");
  // If the placement had changed nothing, the two slots would hold the same game and the restores
  // below would prove nothing.
  ASSERT_NE(placed, start);
  EXPECT_EQ(quiet("xSaveGameSnapshot", "2"), "#OK");

  // The older game is restored first and the newer one after it, so going back to slot 1 must
  // leave slot 2 untouched.
  EXPECT_EQ(quiet("xRestoreGameSnapshot", "1"), "#update");
  EXPECT_EQ(quiet("xGetGameState"), start);
  EXPECT_EQ(quiet("xRestoreGameSnapshot", "2"), "#update");
  EXPECT_EQ(quiet("xGetGameState"), placed);
  // A snapshot stays in its slot: it can be restored again.
  EXPECT_EQ(quiet("xRestoreGameSnapshot", "1"), "#update");
  EXPECT_EQ(quiet("xRestoreGameSnapshot", "1"), "#update");
  EXPECT_EQ(quiet("xGetGameState"), start);
  // The restored game plays on.
  EXPECT_EQ(event("1, 0, #startTurn"), "#update");
  expectReported("xSaveGameSnapshot", "#one", NOT_AN_INTEGER);
  expectReported("xRestoreGameSnapshot", "", OUT_OF_BOUNDS);
}

// --- Saved games ------------------------------------------------------------------------

class SavedGameTest : public RefereeGameTest {
protected:
  // The pieces of xSaveGame, each checked to be a string of at most 1,024 characters.
  std::vector<std::string> savedPieces() {
    // The test owns this list and releases it once its strings are copied out; the entries get no
    // release of their own.
    const MoaMmValue list = raw("xSaveGame");
    std::vector<std::string> pieces;
    for (const MoaMmValue& entry : host.entriesOf(list)) {
      // A non-fatal check, since the fatal ones of GoogleTest return without a value and cannot be
      // used in a function that returns one.
      EXPECT_EQ(host.typeOf(entry), MOA_MM_TYPE_STRING);
      pieces.push_back(host.stringOf(entry));
    }
    host.release(list);
    return pieces;
  }

  // Takes over `saved` and releases it after the call, so a caller can pass a freshly made value
  // and must not use it again. The answer is rendered before its own release. Passing host values
  // directly keeps the saved text from having to be written as a Lingo literal.
  std::string load(const MoaMmValue& saved) {
    const MoaMmValue answer = raw("xLoadGame", {saved});
    host.release(saved);
    const std::string text = Standin::renderLingo(host, answer);
    host.release(answer);
    return text;
  }
};

TEST_F(SavedGameTest, ASavedGameComesInPiecesOf1024AndLoadsBackWholeOrJoined) {
  setUpDefaultGame();
  // The game is saved in the middle of a turn, with a tile selected and not yet placed, the state
  // that is hardest to bring back.
  EXPECT_EQ(event("1, 0, #startTurn"), "#update");
  EXPECT_EQ(event("1, 0, #tileSelection, #buddha3"), "#update");
  const std::string saved = quiet("xGetGameState");
  const std::vector<std::string> pieces = savedPieces();
  // With a single piece the split would not be tested at all, so the test stops here.
  ASSERT_GE(pieces.size(), 2u);
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Every piece but the last must be full. A text of 2,500 characters would come as 1,024, 1,024
    // and 452, and one of 2,048 as two full pieces with no empty third.
    if (i + 1 < pieces.size()) {
      EXPECT_EQ(pieces[i].size(), 1024u) << i;
    } else {
      EXPECT_GE(pieces[i].size(), 1u);
      EXPECT_LE(pieces[i].size(), 1024u);
    }
    joined += pieces[i];
  }
  // Saving changes nothing and gives the same text again.
  EXPECT_EQ(quiet("xGetGameState"), saved);
  EXPECT_EQ(savedPieces(), pieces);

  // The game moves on after the save, so that a load which did nothing could not pass for one that
  // worked.
  EXPECT_EQ(event("1, 0, #tilePlacement, #buddha3, 6"), "#update");
  ASSERT_NE(quiet("xGetGameState"), saved);

  std::vector<MoaMmValue> entries;
  for (const std::string& piece : pieces) {
    entries.push_back(host.makeString(piece));
  }
  const MoaMmValue list = host.makeList(entries);
  // The list is used after these releases, so it must hold the strings on its own; releasing the
  // test's references here keeps the leak count at zero.
  for (const MoaMmValue& entry : entries) {
    host.release(entry);
  }
  EXPECT_EQ(load(list), "#OK");
  EXPECT_EQ(quiet("xGetGameState"), saved);
  EXPECT_EQ(savedPieces(), pieces);

  // The same placement is accepted again because the load put the buddha3 back in play and freed
  // hex 6. It also changes the game once more before the second load.
  EXPECT_EQ(event("1, 0, #tilePlacement, #buddha3, 6"), "#update");
  EXPECT_EQ(load(host.makeString(joined)), "#OK");
  EXPECT_EQ(quiet("xGetGameState"), saved);
  // The loaded game plays on from where it was saved, tile in play included.
  EXPECT_EQ(event("1, 0, #tilePlacement, #buddha3, 6"), "#update");
  EXPECT_THAT(takeReports(), IsEmpty());
}

// Started again in the middle of a turn, game play takes the open turn back:
// the state reads, saves and loads, and the same player plays on.
TEST_F(SavedGameTest, GamePlayStartedDuringATurnLeavesNoTurnOpen) {
  setUpDefaultGame();
  // Read before the turn opens; the restart below must lead back to exactly this.
  const std::string before = quiet("xGetGameState");
  EXPECT_EQ(event("1, 0, #startTurn"), "#update");
  EXPECT_EQ(event("1, 0, #tileSelection, #buddha3"), "#update");
  EXPECT_EQ(event("1, 0, #tilePlacement, #buddha3, 6"), "#update");
  // The turn is left open with one tile on the board and another selected, so both a finished play
  // and an unfinished one have to be taken back.
  EXPECT_EQ(event("1, 0, #tileSelection, #ship1A"), "#update");

  EXPECT_EQ(quiet("xStartGamePlay"), "#update");
  EXPECT_EQ(quiet("xGetGameState"), before);
  // Reading the current turn must give no report and the same answer twice, now that no turn is
  // open.
  EXPECT_EQ(quiet("xGetCurrentTurn"), lingo("xGetCurrentTurn"));
  const std::vector<std::string> pieces = savedPieces();
  std::string joined;
  for (const std::string& piece : pieces) {
    joined += piece;
  }
  // The text saved after the restart must load as well, which would fail if traces of the
  // abandoned turn had been written into it.
  EXPECT_EQ(load(host.makeString(joined)), "#OK");
  EXPECT_EQ(quiet("xGetGameState"), before);
  EXPECT_EQ(savedPieces(), pieces);
  // Player 0 repeats the opening of the abandoned turn: the turn can start, the buddha3 is in the
  // hand again and hex 6 is free.
  EXPECT_EQ(event("1, 0, #startTurn"), "#update");
  EXPECT_EQ(event("1, 0, #tileSelection, #buddha3"), "#update");
  EXPECT_EQ(event("1, 0, #tilePlacement, #buddha3, 6"), "#update");
  EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(SavedGameTest, TextThatIsNoSavedGameChangesNothing) {
  setUpDefaultGame();
  const std::string before = quiet("xGetGameState");
  // The first piece serves below as a real save cut off after 1,024 characters: its beginning is
  // genuine, so it is the missing rest that must be noticed.
  const std::vector<std::string> pieces = savedPieces();
  EXPECT_EQ(quiet("xLoadGame", "\"hello\""), "#badParameter");
  EXPECT_EQ(quiet("xLoadGame", "\"\""), "#badParameter");
  // An empty list joins to no text at all and is refused like the empty string above it.
  EXPECT_EQ(quiet("xLoadGame", "[]"), "#badParameter");
  // A saved game cut short.
  EXPECT_EQ(load(host.makeString(pieces[0])), "#badParameter");
  EXPECT_EQ(quiet("xGetGameState"), before);
  // A value that is neither text nor a list of texts is reported, whereas text with the wrong
  // contents was answered with #badParameter. One wrong entry in a list is enough.
  expectReported("xLoadGame", "5", NOT_AN_INTEGER);
  expectReported("xLoadGame", "[\"hello\", 5]", NOT_AN_INTEGER);
  expectReported("xLoadGame", "", OUT_OF_BOUNDS);
  EXPECT_EQ(quiet("xGetGameState"), before);
  EXPECT_EQ(event("1, 0, #startTurn"), "#update");
}

// --- Without the globals record ------------------------------------------------------------

struct WithoutRecord {
  const char* handler;
  // Written so that the handler can read its arguments, which leaves the missing record as the
  // cause of the report.
  const char* arguments;
};

// Runs on the linked-in engine because the record has to be disposed of from the test itself,
// which cannot be done through a handler call.
class RefereeGameWithoutGlobalsTest : public InProcessEngineTest,
                                      public ::testing::WithParamInterface<WithoutRecord> {};

TEST_P(RefereeGameWithoutGlobalsTest, IsReported) {
  // The record is not put back here: TearDown creates a new one when it finds none, so that
  // releasing the script object has something to shut down.
  Tavrel::disposeGlobals();
  EXPECT_EQ(lingo(GetParam().handler, GetParam().arguments), "<Void>");
  const std::string reports = takeReports();
  EXPECT_THAT(reports, HasSubstr("[" + std::string(GetParam().handler) + "]: error #0, "));
  EXPECT_THAT(reports, HasSubstr(NO_GLOBALS));
}

// xGetTestGameState is not among the rows because it must succeed without the record, as the test
// after this one checks.
INSTANTIATE_TEST_SUITE_P(
    Handlers, RefereeGameWithoutGlobalsTest,
    ::testing::Values(WithoutRecord{"xSetPlayerHand", "0, [#tiles: [], #handCapacity: 5]"},
                      WithoutRecord{"xSetCityContents", "[]"}, WithoutRecord{"xStartGamePlay", ""},
                      WithoutRecord{"xStartMainPhase", "1"}, WithoutRecord{"xRestoreGameConfiguration", "2"},
                      WithoutRecord{"xGetGameScore", ""},
                      WithoutRecord{"xGetTestGameScore", "[[1, 0, 0], [0, 1, 0]]"},
                      WithoutRecord{"xGetGameEndCondition", ""}, WithoutRecord{"xSaveGameSnapshot", "1"},
                      WithoutRecord{"xRestoreGameSnapshot", "1"}, WithoutRecord{"xSaveGame", ""},
                      WithoutRecord{"xLoadGame", "\"hello\""}));

class RefereeGameInProcessTest : public InProcessEngineTest {};

TEST_F(RefereeGameInProcessTest, TheTestGameStateNeedsNoRecord) {
  // The answer has to be taken while the record still exists. Getting the same text afterwards
  // shows that the test state is built without anything from the running game.
  const std::string withRecord = lingo("xGetTestGameState");
  Tavrel::disposeGlobals();
  EXPECT_EQ(lingo("xGetTestGameState"), withRecord);
  EXPECT_THAT(takeReports(), IsEmpty());
}

} // namespace
} // namespace HandlerTesting
