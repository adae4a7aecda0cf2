/*
 * Pins down the saved-game text by comparing exact strings, then feeding texts back through the
 * readers. Fields are numbers or labels, each closed by a bar, and a label is preceded by its
 * length. The cases climb from single records through board and game state to the whole
 * application state, whose text opens with a class name and a tilde. Most round trips write, read
 * into a separate object and write again, so a field lost on either side shows up. Refusal tests
 * cut and splice good text, or spoil a live state before saving it, and compare the message
 * thrown.
 */
#include "rules/SerializationUtility.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AIPlayer.h"
#include "model/ModelTestSupport.h"
#include "model/TavrelSymbols.h"
#include "model/TavrelTestUtility.h"
#include "rules/CustomMaps.h"
#include "rules/LingoPlayer.h"
#include "rules/SavedGameTestSupport.h"

namespace Tavrel {
namespace {

using ModelTestSupport::thrownMessage;
using RulesTestSupport::CerrCapture;
using RulesTestSupport::expectSameApplicationState;
using RulesTestSupport::expectSameGameState;
using RulesTestSupport::loadText;
using RulesTestSupport::readRecord;
using RulesTestSupport::recordText;
using RulesTestSupport::savedText;
using RulesTestSupport::typesOf;

// Takes the number from the symbol itself, so an expected text built with it follows the symbol's
// value instead of repeating a literal.
std::string number(ZTypes::Symbol symbol) {
  return std::to_string(symbol.getZLong());
}

// Fills both the hex and the location, so the placement built from it writes 1 as its second
// field. The hex-only selection in recordCases writes 0 there, with -1 for the location.
TileEventDetails tileDetails(TileType type, PlayerID owner, HexID hex, ZTypes::ZSByte location) {
  TileEventDetails details;
  details.mTileType = type;
  details.mOwner = owner;
  details.mHex = hex;
  details.mLocation = location;
  return details;
}

// ---------------------------------------------------------------------------
// Record forms: each record writes its text, and the text read into a fresh
// record writes the same text again.

struct RecordCase {
  // Doubles as the test name, so it must be unique within the list and made of letters and digits,
  // as GoogleTest requires.
  const char* name;
  // The record's type is hidden behind these two functions, which lets one list hold events,
  // tiles, hands and turns together.
  std::function<std::string()> write;
  std::function<std::string(const std::string&)> rewrite;
  std::string expected;
};

// Record must be copyable, for the capture, and default constructible, for the fresh object that
// the text is read into.
template <typename Record>
RecordCase recordCase(const char* name, const Record& record, std::string expected) {
  // The record is captured by copy because the locals of recordCases are gone by the time a test
  // calls this function.
  return RecordCase{name, [record]() { return recordText(record); },
                    [](const std::string& text) {
                      // A new object for each call means that a value in the rewritten text comes
                      // from the text read or from a default, not from the record that was
                      // written.
                      Record fresh;
                      readRecord(text, fresh);
                      return recordText(fresh);
                    },
                    std::move(expected)};
}

// Builds the records and their expected texts before the tests run. In the placement text
// 16|1|3|0|57|12| the fields are the event type, the translated flag, tile type 3, owner 0, hex 57
// and location 12. A tile on its own puts the owner first: 3|19| is owner 3, type 19.
std::vector<RecordCase> recordCases() {
  GameEvent placement;
  placement.initTilePlacement(tileDetails(TileType::helmet2, PlayerID(0), HexID(57), 12));

  CaptureEventDetails capture;
  capture.mPlayer = PlayerID(1);
  capture.mPiece = Piece(2);
  capture.mHex = HexID(18);
  capture.mLocation = 2;
  GameEvent captured;
  captured.initPieceCapture(capture);

  // The two halves use different pieces, hexes and locations, so swapped halves would change the
  // text: 0|8|0| for the first and 2|18|2| for the second.
  ExchangeEventDetails exchange;
  exchange.mPiece = Piece(0);
  exchange.mHex = HexID(8);
  exchange.mLocation = 0;
  exchange.mPiece2 = Piece(2);
  exchange.mHex2 = HexID(18);
  exchange.mLocation2 = 2;
  GameEvent exchanged;
  exchanged.initPieceExchange(exchange);

  GameEvent selection;
  selection.initPieceSelection(Piece(1), HexID(24)); // hex form: no location yet

  GameEvent enterPhase;
  enterPhase.initEnterPhase(gamePlay);
  GameEvent enterTurn;
  enterTurn.initEnterTurn(PlayerID(1));

  // The text 1|3|0|1|0| is the closed flag, the piece count, then one flag per piece, with only
  // piece 1 set.
  CityContents city;
  city.mClosed = true;
  city.mPieces[Piece(1)] = true;

  Hand hand;
  // Added in descending order on purpose to show sorting: the text 2|3|9|20| has helmet2 (3)
  // before ronin (9), followed by the hand capacity.
  hand.addTileType(TileType::ronin);
  hand.addTileType(TileType::helmet2);
  hand.setHandCapacity(HandCapacity(20));

  // A turn with no plays still writes all its parts: 0 plays, player 1, 0 drawn tiles, then the
  // skipped flag 1.
  Turn skipped(PlayerID(1));
  skipped.setSkipped(true);

  Turn played(PlayerID(0));
  // The event goes into the play that addPlay has just put in the turn. The text nests
  // accordingly: 1 play, 1 event, the event's six fields, player 0, the drawn tiles 2|0|17| and
  // skipped flag 0.
  played.addPlay().addEvent(placement);
  played.drawnTiles().addTileType(TileType::ship2);
  played.drawnTiles().addTileType(TileType::buddha2);

  return {
      recordCase("TileEvent", placement, "16|1|3|0|57|12|"),
      recordCase("NullTile", NULL_TILE, "-1|21|"),
      recordCase("OwnedTile", Tile(PlayerID(3), TileType::tile_exchange), "3|19|"),
      recordCase("DefaultConfiguration", GameConfiguration(), "18|0|0|0|0|47|"),
      recordCase("PieceCapture", captured, "19|1|1|2|18|2|"),
      recordCase("PieceExchange", exchanged, "18|1|0|8|0|2|18|2|"),
      recordCase("HexFormSelection", selection, "14|0|1|24|-1|"),
      recordCase("FlowEvent", enterPhase, "0|1|" + number(phase) + "|" + number(gamePlay) + "|"),
      recordCase("PlayerEvent", enterTurn, "5|1|1|"),
      recordCase("TrackedEvent", TrackedGameEvent(enterTurn, ZTypes::ID<short>(-7)), "-7|5|1|1|"),
      recordCase("City", city, "1|3|0|1|0|"),
      recordCase("Hand", hand, "2|3|9|20|"),
      recordCase("SkippedTurn", skipped, "0|1|0|1|"),
      recordCase("Turn", played, "1|1|16|1|3|0|57|12|0|2|0|17|0|"),
  };
}

class RecordFormTest : public ::testing::TestWithParam<RecordCase> {};

// The second check reads the expected literal rather than the text just written, so the reader is
// tested even when the writer goes wrong.
TEST_P(RecordFormTest, WritesItsTextAndReadsItBack) {
  const RecordCase& c = GetParam();
  EXPECT_EQ(c.write(), c.expected);
  EXPECT_EQ(c.rewrite(c.expected), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordFormTest, ::testing::ValuesIn(recordCases()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// A player state writes its hand before its deck.
TEST(SerializationUtilityTest, PlayerStateWritesHandBeforeDeck) {
  // Tile type 0 moves to the hand, so the hand reads 1|0|5| (one tile, type 0, capacity 5), and
  // the deck's flags start with 0 while the other nineteen stay 1. The captured piece makes the
  // leading array 3|0|0|1|.
  PlayerState state;
  state.moveTileFromDeckToHand(TileType::buddha2);
  state.addCapturedPiece(Piece(2));
  std::string deck = "20|0|";
  for (int t = 1; t < NUMBER_OF_TILE_TYPES; ++t) {
    deck += "1|";
  }
  std::string played = "20|";
  for (int t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
    played += "0|";
  }
  const std::string expected = "3|0|0|1|19|1|0|5|" + deck + played;
  EXPECT_EQ(recordText(state), expected);

  // This state starts with a full deck and an empty hand, so equality holds only if the reader
  // replaces both.
  PlayerState read;
  readRecord(expected, read);
  EXPECT_TRUE(read == state);
}

// ---------------------------------------------------------------------------
// Configuration and board versions

struct ConfigurationCase {
  // In the current form the first number is 16 plus the player count, so 20 means four players.
  // Map type, first player, advanced flag, classic flag and map symbol follow. A version-0 text
  // starts with the bare count and stops after the advanced flag.
  const char* name;
  const char* text;
  int players;
  int firstPlayer;
  GameMapTypeEnum mapType;
  bool advancedGame;
  bool classicRules;
  ZTypes::Symbol gameMap;
};

class ConfigurationReadTest : public ::testing::TestWithParam<ConfigurationCase> {};

// The configuration read into starts with the classic rules on, so that a
// version-0 text shows the field it lacks keeps its value.
TEST_P(ConfigurationReadTest, ReadsTheFieldsOfItsVersion) {
  const ConfigurationCase& c = GetParam();
  GameConfiguration configuration;
  configuration.setClassicRules(true);
  // Taken before the read, because a custom configuration is expected to leave the land count of
  // the existing map as it was.
  const int landsBefore = configuration.getMapConfiguration().getMaxLandID()() + 1;
  readRecord(c.text, configuration);

  EXPECT_EQ(configuration.getPlayerCount(), c.players);
  EXPECT_EQ(configuration.getFirstPlayer(), c.firstPlayer);
  EXPECT_EQ(configuration.getMapType()(), c.mapType);
  EXPECT_EQ(configuration.getAdvancedGame(), c.advancedGame);
  EXPECT_EQ(configuration.getClassicRules(), c.classicRules);
  EXPECT_EQ(configuration.getGameMap(), c.gameMap);
  // Reading a custom map type only records the type and symbol; the board is not built here. For
  // the other two types the board must match one set up directly for the same player count,
  // compared by its highest hex.
  if (c.mapType == GameMapTypeEnum::custom) {
    EXPECT_EQ(configuration.getMapConfiguration().getMaxLandID()() + 1, landsBefore);
  } else {
    GameConfiguration built;
    if (c.mapType == GameMapTypeEnum::test) {
      built.setupTestMap(static_cast<ZTypes::ZUByte>(c.players));
    } else {
      built.setupOriginalMap(static_cast<ZTypes::ZUByte>(c.players));
    }
    EXPECT_EQ(configuration.getMapConfiguration().getMaxHexID(), built.getMapConfiguration().getMaxHexID());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, ConfigurationReadTest,
    ::testing::Values(
        ConfigurationCase{"VersionZero", "3|0|1|1|", 3, 1, GameMapTypeEnum::original, true, true, original},
        ConfigurationCase{"FourPlayers", "20|0|3|0|0|47|", 4, 3, GameMapTypeEnum::original, false, false,
                          original},
        // The built boards name themselves, whatever symbol the text holds.
        ConfigurationCase{"TestBoard", "18|1|1|0|1|47|", 2, 1, GameMapTypeEnum::test, false, true, test},
        ConfigurationCase{"CustomMap", "18|2|0|0|0|-3|", 2, 0, GameMapTypeEnum::custom, false, false,
                          ZTypes::Symbol(-3)}),
    [](const ::testing::TestParamInfo<ConfigurationCase>& info) { return info.param.name; });

// A fresh board state's text with its first byte, its phase and its piece
// arrays replaced.
std::string boardText(const GameConfiguration& configuration, const std::string& firstByte,
                      const std::string& phase, const std::string& pieceArrays) {
  const BasicGameState fresh(configuration);
  const std::string players = recordText(fresh.currentPlayer()) + recordText(fresh.playerStates());
  // The low bit of the first byte says whether the board is initialised, and the value 2 marks the
  // current version. Version-0 texts therefore start with 0 or 1.
  const std::string head = recordText(static_cast<ZTypes::ZUByte>(fresh.isInitialized() ? 3 : 2)) + players +
                           recordText(fresh.phase()) + recordText(fresh.getPiecesToPlace()) +
                           recordText(fresh.getDiscardPile());
  const std::string full = recordText(fresh);
  // Guards the cut below: if the writer's field order changed, the head's length would no longer
  // mark where the piece arrays end.
  EXPECT_EQ(full.substr(0, head.size()), head);
  return firstByte + players + phase + pieceArrays + full.substr(head.size());
}

// A version-0 text holds one piece array; the phase decides which it is.
TEST(SerializationUtilityTest, BoardStateVersions) {
  const GameConfiguration configuration;
  const struct {
    const char* name;
    std::string text;
    bool initialized;
    GameStatePhaseEnum phase;
    int toPlace;
    int discarded;
  } cases[] = {
      {"initialised", boardText(configuration, "3|", "1|", "3|4|4|4|3|1|1|1|"), true,
       GameStatePhaseEnum::cityConfiguration, 4, 1},
      {"not initialised", boardText(configuration, "2|", "0|", "3|5|5|5|3|0|0|0|"), false,
       GameStatePhaseEnum::handSelection, 5, 0},
      {"version 0 in game play", boardText(configuration, "1|", "2|", "3|2|2|2|"), true,
       GameStatePhaseEnum::gamePlay, 9, 2},
      {"version 0 before game play", boardText(configuration, "0|", "1|", "3|2|2|2|"), false,
       GameStatePhaseEnum::cityConfiguration, 2, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BasicGameState state(configuration);
    // Fills both arrays with 9 first, so an array that the next text does not mention is
    // recognisable by its old value.
    readRecord(boardText(configuration, "3|", "2|", "3|9|9|9|3|9|9|9|"), state);
    readRecord(c.text, state);
    EXPECT_EQ(state.isInitialized(), c.initialized);
    EXPECT_EQ(state.phase(), c.phase);
    EXPECT_EQ(state.getPiecesToPlace()[Piece(0)], c.toPlace);
    EXPECT_EQ(state.getDiscardPile()[Piece(2)], c.discarded);
  }
}

// ---------------------------------------------------------------------------
// Game state

TEST(SerializationUtilityTest, GameStateRoundTripsFieldByField) {
  GameConfiguration configuration;
  TavrelTestUtility::setupTestConfiguration(configuration);
  GameState state(configuration);
  TavrelTestUtility::initTestGameState(state);
  // Sets the in-play fields and a hand capacity, so a field the reader skipped would differ from
  // the fresh state it is read into.
  state.startTurn();
  state.setTileInPlay(TileType::tavrel2A, true);
  state.setPieceInPlay(Piece(1));
  state.setHexInPlay(HexID(13));
  state.playerState(PlayerID(1)).setHandCapacity(HandCapacity(20));

  const std::string text = recordText(state);
  // Eighteen characters cover the length, the bar, the fourteen letters of the label and its
  // closing bar.
  EXPECT_EQ(text.substr(0, 18), "14|BasicGameState|");
  // The text begins with the board, not with a configuration, so the reading state is built on the
  // same configuration as the written one.
  GameState read(configuration);
  readRecord(text, read);
  expectSameGameState(read, state);
  // Comparing the texts as well catches a written field that the field-by-field comparison might
  // pass over.
  EXPECT_EQ(recordText(read), text);
}

// The reader goes by a label's length and position and ignores its wording. The labels are
// therefore free text to the reader, but their count and order still matter.
TEST(SerializationUtilityTest, GameStateLabelsAreNotChecked) {
  const GameConfiguration configuration;
  const GameState state(configuration);
  std::string text = recordText(state);
  // The label is spelled here as the writer spells it; the -1 is the value for no piece in play.
  EXPECT_NE(text.find("12|PiecceInPlay|-1|"), std::string::npos);

  const char* const labels[] = {"BasicGameState",    "PlayerStateSymbol", "PiecceInPlay", "TileInPlay",
                                "HexInPlay",         "CanReturnTile",     "LiftedTile",   "Turns",
                                "CurrentTurnNumber", "CurrentPlayNumber"};
  // The four take turns over the ten labels. The one with a bar inside, written as 3|a|b|, shows
  // that the length and not the next bar decides where a label ends.
  const char* const replacements[] = {"", "x", "a|b", "a much longer label than any of the real ones"};
  std::size_t r = 0;
  for (const char* label : labels) {
    // The search includes the length and both bars, so a label cannot be matched inside a longer
    // one.
    const std::string field = std::to_string(std::string(label).size()) + "|" + label + "|";
    const std::string replacement = replacements[r++ % 4];
    const std::size_t at = text.find(field);
    // Stops the test here, since replacing at npos would throw and hide which label was absent.
    ASSERT_NE(at, std::string::npos) << label;
    text.replace(at, field.size(), std::to_string(replacement.size()) + "|" + replacement + "|");
  }
  GameState read(configuration);
  readRecord(text, read);
  expectSameGameState(read, state);
}

// ---------------------------------------------------------------------------
// Record failures

TEST(SerializationUtilityTest, RecordFailures) {
  std::string twentyBools;
  for (int i = 0; i < NUMBER_OF_TILE_TYPES; ++i) {
    twentyBools += "0|";
  }
  const struct {
    const char* name;
    std::function<void()> read;
    const char* message;
    // Compared as a prefix of what was written to the error stream, so an empty string accepts any
    // output.
    const char* report;
  } cases[] = {
      {"event type 25",
       [] {
         GameEvent event;
         readRecord("25|1|0|0|0|0|", event);
       },
       "bad GameEventTypes", "Unknown event type to deserialize: "},
      {"two scores",
       [] {
         // The leading 2 is the array's length. The array has three places, one per piece, and a
         // length that differs is refused rather than padded.
         PlayerState state;
         readRecord("2|0|0|20|0|5|", state);
       },
       "Number of delimited objects does not match the length of the boost::array", ""},
      {"eight events in a play",
       [] {
         // The count 8 is followed by eight complete enter-turn events, so the text itself is not
         // short; the play's fixed capacity is what refuses it.
         Play play;
         readRecord("8|5|1|0|5|1|0|5|1|0|5|1|0|5|1|0|5|1|0|5|1|0|5|1|0|", play);
       },
       "attempt to set logical size > physical size", ""},
      {"five player states",
       [twentyBools] {
         const GameConfiguration configuration;
         BasicGameState state(configuration);
         // The text ends right after the count of five, because the count alone is enough for the
         // refusal.
         readRecord("3|0|5|", state);
       },
       "attempt to set logical size > physical size", ""},
      {"five players on the board",
       [] {
         GameConfiguration configuration;
         // 21 is 16 plus 5: a current-version configuration with one player more than the
         // four-player text that is accepted.
         readRecord("21|0|0|0|0|47|", configuration);
       },
       "bad value for playerCount", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CerrCapture cerr;
    EXPECT_EQ(thrownMessage<ZTypes::ZException>(c.read), c.message);
    EXPECT_EQ(cerr.text().substr(0, std::string(c.report).size()), c.report);
  }
}

// An event read with a bad type keeps what it read, and cannot be written.
TEST(SerializationUtilityTest, EventOfUnknownTypeIsNeitherReadNorWritten) {
  GameEvent event;
  {
    CerrCapture cerr;
    EXPECT_THROW(readRecord("25|1|7|7|", event), ZTypes::ZBadParameterException);
  }
  EXPECT_EQ(event.type()(), 25);
  EXPECT_TRUE(event.isTranslated());
  // Still the default -1, not 7: the reader stores the type and the translated flag, then fails
  // before it reaches the details.
  EXPECT_EQ(event.playerDetails().mPlayer(), -1);

  CerrCapture cerr;
  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&event] { recordText(event); }),
            "bad GameEventTypes");
  EXPECT_EQ(cerr.text(), "Unknown event type to serialize: ");
}

// ---------------------------------------------------------------------------
// The application state

GameEvent tileDrawEvent(Tile tile) {
  GameEvent event;
  event.initTileDraw(tile);
  return event;
}

GameEvent enterTurnEvent(PlayerID player) {
  GameEvent event;
  event.initEnterTurn(player);
  return event;
}

// A two-player game in game play with something in every table.
void setupBusyState(ApplicationState& state) {
  state.initFromMap(2, 1, true, true, true, typesOf({local, remote}));
  RefereeController& referee = state.getRefereeController();
  referee.startHandSelection(HandSelectionMode::randomHands);
  referee.endHandSelection();
  referee.startCityConfiguration(CityConfigurationMode::randomPieces);
  referee.endCityConfiguration();
  state.setCurrentPhase(GamePhase::gamePlay);
  state.getUpdateRecords()[PlayerID(1)].raise(UpdateRecord::HAND | UpdateRecord::HEXES);
  state.getUpdateRecords()[PlayerID(1)].addPendingEvent();
  state.getGamePlayers()[PlayerID(1)]->setStatus(Player::thinking);
  // Event 4 is put in both players' queues, and the two tables keyed by event ID get an entry for
  // the same number.
  state.getPlayerEventQueues()[PlayerID(0)].push_back(TrackedGameEvent(enterTurnEvent(PlayerID(1)), 4));
  state.getPlayerEventQueues()[PlayerID(1)].push_back(TrackedGameEvent(enterTurnEvent(PlayerID(1)), 4));
  state.getSystemEventQueue().push_back(
      TrackedGameEvent(tileDrawEvent(Tile(PlayerID(0), TileType::ship1A)), 5));
  state.getEventAcknowledgements()[ZTypes::ID<short>(4)] = 2;
  GameEvent exitTurn;
  exitTurn.initExitTurn(PlayerID(1));
  state.getTriggeredEvents()[ZTypes::ID<short>(4)] = exitTurn;
  // One past the highest ID used above, 5. Its single digit also matters to RefusedTexts, which
  // cuts the last two characters of the text to remove it.
  state.setNextEventID(ZTypes::ID<short>(6));
}

TEST(ApplicationStateTextTest, FreshStateText) {
  const ApplicationState state;
  const std::string text = savedText(state);
  const std::string head =
      "Tavrel::ApplicationState~17|GameConfiguration|18|0|0|0|0|47|9|GameState|14|BasicGameState|";
  const std::string tail = "11|NextEventID|0|";
  EXPECT_EQ(text.substr(0, head.size()), head);
  // Without this guard the subtraction below would wrap round for a text shorter than the tail.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_NE(text.find("19|PhaseConfigurations|0|"), std::string::npos);

  ApplicationState read;
  loadText(text, read);
  EXPECT_EQ(savedText(read), text);
}

TEST(ApplicationStateTextTest, BusyStateReadsBackIntoAFreshState) {
  ApplicationState state;
  setupBusyState(state);
  state.getPhaseConfigurations()[GamePhase(GamePhase::gameOptions)][playerCount] = value2;
  const std::string text = savedText(state);

  ApplicationState read;
  // Gives the target a different value beforehand, so an empty result shows that the load cleared
  // it and not merely that it was never set.
  read.getPhaseConfigurations()[GamePhase(GamePhase::gameOptions)][playerCount] = value3;
  loadText(text, read);
  expectSameApplicationState(read, state);
  EXPECT_EQ(savedText(read), text);
  // The phase configurations never reach the text, and a load empties them.
  for (const PhaseConfiguration& configuration : read.getPhaseConfigurations()) {
    EXPECT_TRUE(configuration.empty());
  }
  EXPECT_TRUE(read.getPhaseConfigurations()[GamePhase(GamePhase::gameOptions)].empty());
  // New players that report to their own table.
  EXPECT_NE(read.getGamePlayers()[PlayerID(0)], state.getGamePlayers()[PlayerID(0)]);
  EXPECT_FALSE(read.getGamePlayers()[PlayerID(1)]->isAI());
}

TEST(ApplicationStateTextTest, CustomMapComesFromTheStore) {
  // The store has to hold map2 both when the state is set up and when its text is loaded.
  RulesTestSupport::ScopedCustomMapStore store;
  store.store(map2, RulesTestSupport::playableDefinition(2));
  store.store(map2, RulesTestSupport::playableDefinition(3));
  store.store(map2, RulesTestSupport::playableDefinition(4));
  ApplicationState state;
  state.init(3, 0, false, false, true, typesOf({local, local, remote}), map2);
  const std::string text = savedText(state);

  ApplicationState read;
  loadText(text, read);
  expectSameApplicationState(read, state);
  EXPECT_EQ(read.getGameConfiguration().getMapType()(), GameMapTypeEnum::custom);
  EXPECT_EQ(read.getGameConfiguration().getMapConfiguration().getMaxHexID(),
            state.getGameConfiguration().getMapConfiguration().getMaxHexID());

  // The same text that loaded above is now refused, which shows that it refers to the board by
  // symbol and does not carry it.
  store.erase(map2);
  ApplicationState refused;
  EXPECT_THROW(loadText(text, refused), ZTypes::ZBadParameterException);
}

// The text of a state with two players, with the players section replaced.
std::string withPlayers(const std::string& players) {
  ApplicationState state;
  state.initFromMap(2, 0, false, false, true, typesOf({local, local}));
  std::string text = savedText(state);
  const std::string from = "11|GamePlayers|";
  const std::string to = "11|MaxPlayerID|";
  const std::size_t start = text.find(from) + from.size();
  text.replace(start, text.find(to) - start, players);
  return text;
}

TEST(ApplicationStateTextTest, PlayersAreMadeByTypeAndPlacedBySeat) {
  const std::string localType = number(local);
  // Older texts number the player types 12 lower. Seat 1 is given the old number to show that both
  // numbers give a local player; its status 3 reads as turnComplete.
  const std::string oldLocal = std::to_string(SymbolNumbers::local - 12);
  ApplicationState read;
  loadText(withPlayers("2|0|" + localType + "|0|1|" + oldLocal + "|3|"), read);
  const GamePlayers& players = read.getGamePlayers();
  // An assertion rather than an expectation, because the lines below index both seats.
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[PlayerID(0)]->playerID(), PlayerID(0));
  EXPECT_EQ(players[PlayerID(1)]->playerID(), PlayerID(1));
  EXPECT_EQ(players[PlayerID(1)]->type(), local);
  EXPECT_EQ(players[PlayerID(1)]->status(), Player::turnComplete);
  EXPECT_TRUE(dynamic_cast<LingoPlayer*>(players[PlayerID(0)].get()) != nullptr);
}

TEST(ApplicationStateTextTest, OldComputerTypeReadsAsTheCurrentOne) {
  ApplicationState probe;
  // Seat 0 must exist before a player can be put in it.
  probe.getGamePlayers().resize(1);
  try {
    probe.getGamePlayers().setPlayer(PlayerID(0), AI2);
  } catch (const ZTypes::ZException&) {
    // When a computer player cannot be created, the test is skipped instead of reported as a
    // failure.
    GTEST_SKIP() << "computer players are not available yet";
  }
  ApplicationState read;
  // The old number 122 plus the shift of 12 gives 134, the current number of AI2.
  loadText(withPlayers("2|0|" + number(local) + "|0|1|122|0|"), read);
  EXPECT_EQ(read.getGamePlayers()[PlayerID(1)]->type().getZLong(), 134);
  EXPECT_EQ(read.getGamePlayers()[PlayerID(1)]->type(), AI2);
  EXPECT_TRUE(read.getGamePlayers()[PlayerID(1)]->isAI());
}

TEST(ApplicationStateTextTest, RefusedTexts) {
  ApplicationState busy;
  setupBusyState(busy);
  const std::string good = savedText(busy);
  const struct {
    const char* name;
    std::string text;
    const char* message; // empty: any refusal
  } cases[] = {
      {"another class", "Tavrel::GameState~" + good.substr(good.find('~') + 1),
       "Type mismatch in serial type header"},
      {"host player", withPlayers("2|0|" + number(local) + "|0|1|" + number(host) + "|0|"),
       "Unknown Player Type to instantiate Player Object"},
      {"five players", withPlayers("5|0|" + number(local) + "|0|"),
       "attempt to set logical size > physical size"},
      {"seats swapped", withPlayers("2|1|" + number(local) + "|0|0|" + number(local) + "|0|"),
       "Saved game holds a seat holding another seat's player"},
      {"one player of two", withPlayers("1|0|" + number(local) + "|0|"),
       "Saved game holds players that do not match the player count"},
      {"player number beyond a byte", withPlayers("2|0|" + number(local) + "|0|257|" + number(local) + "|0|"),
       ""},
      {"unconverted counter", good.substr(0, good.size() - 2) + "x|", ""},
      {"player count",
       "Tavrel::ApplicationState~17|GameConfiguration|19|" + good.substr(good.find("|19|") + 4), ""},
      {"test board",
       "Tavrel::ApplicationState~17|GameConfiguration|18|1|" + good.substr(good.find("|18|0|") + 6), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CerrCapture cerr;
    ApplicationState read;
    read.getEventAcknowledgements()[ZTypes::ID<short>(40)] = 1;
    const std::string message = thrownMessage<ZTypes::ZException>([&] { loadText(c.text, read); });
    if (*c.message != '\0') {
      EXPECT_EQ(message, c.message);
    } else {
      // For a case with no fixed message it is enough that something was thrown; thrownMessage
      // gives this string when nothing was.
      EXPECT_NE(message, "(no exception)");
    }
  }
}

// Values a writer can be made to write from a state that no game reaches.
TEST(ApplicationStateTextTest, OutOfRangeValuesAreRefused) {
  // Each case puts one bad value into an otherwise good busy state, so the refusal can be traced
  // to that value. The second string completes the message that begins with "Saved game holds".
  const struct {
    const char* name;
    const char* what;
    std::function<void(ApplicationState&)> spoil;
  } cases[] = {
      {"tile type 20", "a tile type out of range",
       [](ApplicationState& s) {
         s.getSystemEventQueue().push_back(
             TrackedGameEvent(tileDrawEvent(Tile(PlayerID(0), TileType(20))), 9));
       }},
      {"owner beyond the players", "a player ID out of range",
       [](ApplicationState& s) {
         s.getSystemEventQueue().push_back(
             TrackedGameEvent(tileDrawEvent(Tile(PlayerID(2), TileType::ronin)), 9));
       }},
      {"turn of a third player", "a player ID out of range",
       [](ApplicationState& s) {
         s.getPlayerEventQueues()[PlayerID(0)].push_back(TrackedGameEvent(enterTurnEvent(PlayerID(2)), 9));
       }},
      {"piece 3", "a piece out of range",
       [](ApplicationState& s) {
         GameEvent event;
         event.initPiecePlacement(Piece(3), HexID(8));
         s.getTriggeredEvents()[ZTypes::ID<short>(9)] = event;
       }},
      {"hex beyond the map", "a hex out of range",
       [](ApplicationState& s) {
         GameEvent event;
         event.initTilePlacement(Tile(PlayerID(0), TileType::ronin), HexID(999));
         s.getSystemEventQueue().push_back(TrackedGameEvent(event, 9));
       }},
      {"city beyond the map", "a location out of range",
       [](ApplicationState& s) {
         GameEvent event;
         event.initPiecePlacement(Piece(1), CityID(60));
         s.getSystemEventQueue().push_back(TrackedGameEvent(event, 9));
       }},
      {"symbol beyond the vocabulary", "a symbol number out of range",
       [](ApplicationState& s) {
         GameEvent event;
         // One past the last symbol, so the upper bound is tested at its edge.
         event.initConfigurePhase(playerCount, ZTypes::Symbol(SymbolNumbers::LAST_TAVREL_SYMBOL + 1));
         s.getSystemEventQueue().push_back(TrackedGameEvent(event, 9));
       }},
      {"phase 8", "a phase out of range",
       [](ApplicationState& s) { s.setCurrentPhase(GamePhase(static_cast<ZTypes::ZSByte>(8))); }},
      {"max player 2", "a player ID out of range",
       [](ApplicationState& s) { s.setMaxPlayerID(PlayerID(2)); }},
      {"current turn beyond the record", "a turn number out of range",
       [](ApplicationState& s) {
         GameState& game = s.getGameState();
         // The order matters: starting a turn moves the current turn number, and clearing the
         // record then leaves that number pointing at a turn that is gone.
         game.startTurn();
         game.clearTurns();
       }},
      {"drawn tile nothing", "a player's tile type out of range",
       [](ApplicationState& s) {
         // The null type may stand for no tile elsewhere, but among a turn's drawn tiles it is
         // refused, with a message of its own.
         s.getGameState().startTurn().drawnTiles().addTileType(NULL_TILE_TYPE);
         s.getGameState().endTurn();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ApplicationState spoilt;
    setupBusyState(spoilt);
    c.spoil(spoilt);
    // Saving happens outside the exception check, so the writer must accept these values; the
    // range checks belong to loading.
    const std::string text = savedText(spoilt);
    ApplicationState read;
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { loadText(text, read); }),
              std::string("Saved game holds ") + c.what);
  }
}

// The writer refuses a seat without a player before it writes anything.
TEST(ApplicationStateTextTest, EmptySeatIsNotWritten) {
  ApplicationState state;
  state.initFromMap(2, 0, false, false, true, typesOf({local, local}));
  state.getGamePlayers()[PlayerID(1)].reset();
  // The player table is written directly to this stream, so its being empty afterwards shows that
  // seat 1 was checked before the count or seat 0 went out.
  std::ostringstream out;
  EXPECT_EQ(thrownMessage<ZTypes::ZException>(
                [&] { SerializationUtility::writeSerialObjectData(out, state.getGamePlayers()); }),
            "No player object established for Player ID");
  EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace Tavrel
