// The forms of events, tracked events, plays, turns, update records and
// scores, written and read in-process.

#include "FormTestSupport.h"

#include "handlers/RefereeUtilities.h"
#include "model/GameEvents.h"
#include "model/TavrelSymbols.h"
#include "rules/GameFlowDriver.h"
#include "rules/RefereeScorer.h"
#include "rules/UpdateRecord.h"

namespace FormTesting {
namespace {

using namespace Tavrel;

using RulesTestSupport::phaseEvent;

// --- Writing events -------------------------------------------------------------

struct WrittenEvent {
  // Becomes the last part of the generated test's name, so it must be unique within the table and
  // hold only letters, digits and underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything. The event is
  // built when the test body calls it, not while the table is being initialized.
  GameEvent (*make)();
  // Compared as exact text: key order, spacing and the keys that are present all count.
  const char* form;
};

class EventWriterTest : public FormTest, public ::testing::WithParamInterface<WrittenEvent> {};

// Makes the row's event, converts it to a host value and renders that value as text, so one
// comparison covers every key of the kind.
TEST_P(EventWriterTest, WritesTheKeysOfItsKind) {
  EXPECT_EQ(written(ZMOA::getMoaMmValue(GetParam().make())), GetParam().form);
}

// Phase events have no key of their own for the phase when written. They use the same #property
// and #value pair as configurePhase, with #phase as the property.
const WrittenEvent WRITTEN_EVENTS[] = {
    {"enterPhase", [] { return phaseEvent(GameEventType::enterPhase, gamePlay); },
     "[#type: #enterPhase, #property: #phase, #value: #gamePlay]"},
    {"endPhase", [] { return phaseEvent(GameEventType::endPhase, initGame); },
     "[#type: #endPhase, #property: #phase, #value: #initGame]"},
    {"configurePhase",
     [] {
       GameEvent event;
       // The first argument comes out as #property, the second as #value.
       event.initConfigurePhase(playerCount, value2);
       return event;
     },
     "[#type: #configurePhase, #property: #playerCount, #value: #value2]"},
    {"exitTurn",
     [] {
       GameEvent event;
       event.initExitTurn(PlayerID(1));
       return event;
     },
     "[#type: #exitTurn, #playerID: 1]"},
    {"undoPlayOfTheSystem",
     [] {
       GameEvent event;
       // The system player has no form of its own; it is written as the number -1.
       event.initUndoPlay(SYSTEM_PLAYER);
       return event;
     },
     "[#type: #undoPlay, #playerID: -1]"},
    {"tileDraw",
     [] {
       GameEvent event;
       // A draw is given no hex, yet the form still carries #hexID, as -1.
       event.initTileDraw(Tile(PlayerID(1), TileType::ronin));
       return event;
     },
     "[#type: #tileDraw, #tile: [#player: 1, #type: #ronin], #hexID: -1]"},
    {"tileSelectionOfNothing",
     [] {
       GameEvent event;
       // Both arguments stand for nothing, and both are still written: the tile as player -1 with
       // type #nothing, the default hex as -1.
       event.initTileSelection(NULL_TILE, HexID());
       return event;
     },
     "[#type: #tileSelection, #tile: [#player: -1, #type: #nothing], #hexID: -1]"},
    {"tilePlacement",
     [] {
       GameEvent event;
       event.initTilePlacement(Tile(PlayerID(0), TileType::ship2), HexID(40));
       return event;
     },
     "[#type: #tilePlacement, #tile: [#player: 0, #type: #ship2], #hexID: 40]"},
    {"piecePlacement",
     [] {
       GameEvent event;
       // Pieces are written by symbol, not by index: 0 is #buddha, 1 is #helmet and 2 is #rice, as
       // this row and the next two show.
       event.initPiecePlacement(Piece(2), HexID(7));
       return event;
     },
     "[#type: #piecePlacement, #piece: #rice, #hexID: 7]"},
    {"pieceSelection",
     [] {
       GameEvent event;
       event.initPieceSelection(Piece(1), HexID());
       return event;
     },
     "[#type: #pieceSelection, #piece: #helmet, #hexID: -1]"},
    {"pieceExchange",
     [] {
       GameEvent event;
       // The first piece and hex go to #piece and #hexID, the second pair to #piece2 and #hexID2.
       // Hex 0 is a real position here, distinct from the -1 that means no hex.
       event.initPieceExchange(Piece(0), HexID(0), Piece(1), HexID(10));
       return event;
     },
     "[#type: #pieceExchange, #piece: #buddha, #hexID: 0, #piece2: #helmet, #hexID2: 10]"},
    {"pieceCapture",
     [] {
       GameEvent event;
       event.initPieceCapture(PlayerID(1), Piece(0), HexID(15));
       return event;
     },
     "[#type: #pieceCapture, #playerID: 1, #piece: #buddha, #hexID: 15]"},
};

// The last argument names each case after its row, so a failing draw shows as
// Kinds/EventWriterTest.WritesTheKeysOfItsKind/tileDraw instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Kinds, EventWriterTest, ::testing::ValuesIn(WRITTEN_EVENTS),
                         [](const auto& info) { return std::string(info.param.name); });

// A default event's type has no symbol, so the writer throws instead of giving a form without a
// usable #type.
TEST_F(FormTest, AnEventWithoutATypeHasNoForm) {
  EXPECT_EQ(failureOf([&] { ZMOA::getMoaMmValue(GameEvent()); }), "bad GameEventTypes");
}

TEST_F(FormTest, ATrackedEventAddsItsSignedIDAfterTheEventsKeys) {
  GameEvent event;
  event.initEnterTurn(PlayerID(0));
  // The ID joins the event's own list as one more key at the end; the event is not nested inside
  // another list.
  EXPECT_EQ(written(ZMOA::getMoaMmValue(TrackedGameEvent(event, ZTypes::ID<short>(12)))),
            "[#type: #enterTurn, #playerID: 0, #eventID: 12]");
  // The lowest value of a short must keep its sign; read as unsigned it would come out as 32768.
  EXPECT_EQ(written(ZMOA::getMoaMmValue(TrackedGameEvent(event, ZTypes::ID<short>(-32768)))),
            "[#type: #enterTurn, #playerID: 0, #eventID: -32768]");
}

// --- Reading events ----------------------------------------------------------------

struct ReadEvent {
  const char* name;
  // The form as a caller might pass it: keys in any order, with extra keys or with an optional one
  // left out.
  const char* given;
  // The form expected after reading and writing again, which differs from the given one wherever
  // the reader accepts more than the writer produces.
  const char* writtenBack;
};

class EventReaderTest : public FormTest, public ::testing::WithParamInterface<ReadEvent> {};

// The event is checked through the writer, so a failure here can come from either direction. The
// rows of WRITTEN_EVENTS tell the two apart.
TEST_P(EventReaderTest, ReadsTheKeysOfItsKind) {
  const GameEvent event = ZMOA::translateGameEvent(propList(GetParam().given));
  EXPECT_EQ(written(ZMOA::getMoaMmValue(event)), GetParam().writtenBack);
}

// The rows cover what the reader tolerates: an unused key such as #extra is ignored, a draw
// without #hexID gets -1, and #helmetType is taken for #helmet. They also hold the extremes that
// still fit, player -128 and hexes 32767 and -32768; REFUSED_EVENTS goes beyond those ranges.
const ReadEvent READ_EVENTS[] = {
    // The phase events are read with #phase, written with #property and #value.
    {"enterPhase", "[#type: #enterPhase, #phase: #gamePlay]",
     "[#type: #enterPhase, #property: #phase, #value: #gamePlay]"},
    {"exitPhaseKeysInAnyOrder", "[#phase: #handSelection, #extra: 1, #type: #exitPhase]",
     "[#type: #exitPhase, #property: #phase, #value: #handSelection]"},
    {"configurePhase", "[#type: #configurePhase, #property: #host, #value: #player0]",
     "[#type: #configurePhase, #property: #host, #value: #player0]"},
    {"unknownHostSymbolsPassThrough", "[#type: #configurePhase, #property: #colour, #value: #mauve]",
     "[#type: #configurePhase, #property: #colour, #value: #mauve]"},
    {"startTurn", "[#type: #startTurn, #playerID: 3]", "[#type: #startTurn, #playerID: 3]"},
    {"enterTurnOfNobody", "[#type: #enterTurn, #playerID: -1]", "[#type: #enterTurn, #playerID: -1]"},
    {"tileDrawWithoutHex", "[#type: #tileDraw, #tile: [#player: 1, #type: #ronin]]",
     "[#type: #tileDraw, #tile: [#player: 1, #type: #ronin], #hexID: -1]"},
    {"tilePlacement", "[#type: #tilePlacement, #tile: [#type: #tavrel3, #player: 0], #hexID: 12]",
     "[#type: #tilePlacement, #tile: [#player: 0, #type: #tavrel3], #hexID: 12]"},
    {"tileSelectionOfNothing", "[#type: #tileSelection, #tile: [#player: -1, #type: #nothing], #hexID: -1]",
     "[#type: #tileSelection, #tile: [#player: -1, #type: #nothing], #hexID: -1]"},
    {"pieceTypeSymbol", "[#type: #pieceSelection, #piece: #helmetType, #hexID: 3]",
     "[#type: #pieceSelection, #piece: #helmet, #hexID: 3]"},
    {"piecePlacement", "[#type: #piecePlacement, #piece: #rice, #hexID: 32767]",
     "[#type: #piecePlacement, #piece: #rice, #hexID: 32767]"},
    {"pieceExchange", "[#type: #pieceExchange, #piece: #buddha, #hexID: 0, #piece2: #riceType, #hexID2: 10]",
     "[#type: #pieceExchange, #piece: #buddha, #hexID: 0, #piece2: #rice, #hexID2: 10]"},
    {"pieceCapture", "[#type: #pieceCapture, #playerID: -128, #piece: #buddha, #hexID: -32768]",
     "[#type: #pieceCapture, #playerID: -128, #piece: #buddha, #hexID: -32768]"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, EventReaderTest, ::testing::ValuesIn(READ_EVENTS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, ReadEventsOfTilesAndPiecesAreInHexForm) {
  const GameEvent event = ZMOA::translateGameEvent(
      propList("[#type: #pieceExchange, #piece: #buddha, #hexID: 0, #piece2: #helmet, #hexID2: 10]"));
  // Reading fills in the hexes only. The event stays untranslated and both city IDs keep their
  // default values.
  EXPECT_FALSE(event.isTranslated());
  EXPECT_EQ(event.cityID(), CityID());
  EXPECT_EQ(event.cityID2(), CityID());
  GameEvent phase = ZMOA::translateGameEvent(propList("[#type: #startPhase, #phase: #gamePlay]"));
  // The given form has no #property key, so the reader itself must set the property from the
  // event's kind.
  EXPECT_EQ(phase.property(), Tavrel::phase);
}

// Reading and writing phase events are not symmetrical: the writer gives #property and #value,
// while the reader looks for #phase and fails when the key is absent.
TEST_F(FormTest, AWrittenPhaseEventDoesNotReadBack) {
  const MoaMmValue form = own(ZMOA::getMoaMmValue(phaseEvent(GameEventType::enterPhase, gamePlay)));
  // Starts at zero so that the last check can tell that the failure really delivered a host error
  // code.
  MoaError code = 0;
  EXPECT_EQ(MoaTesting::moaErrorOf([&] { ZMOA::translateGameEvent(ZMOA::PropList(form)); }, &code),
            "error calling GetValueByProperty");
  // Only a nonzero code is required, so the test does not depend on which one the host reports.
  EXPECT_NE(code, 0);
}

struct RefusedEvent {
  const char* name;
  const char* given;
  // The full message expected, which also shows which step of the reading refused the form.
  const char* failure;
};

class EventRefusalTest : public FormTest, public ::testing::WithParamInterface<RefusedEvent> {};

TEST_P(EventRefusalTest, IsRefused) {
  EXPECT_EQ(failureOf([&] { ZMOA::translateGameEvent(propList(GetParam().given)); }), GetParam().failure);
}

// The numbers just out of range matter because narrowing them would give valid-looking values: 255
// as a signed byte is -1, the owner of the null tile, and 65535 in 16 bits is -1, no hex. The
// range must therefore be checked before the conversion. #buddha and #jump fail alike as types,
// whether or not the symbol is used elsewhere.
const RefusedEvent REFUSED_EVENTS[] = {
    {"noType", "[#playerID: 0]", "error calling GetValueByProperty"},
    {"typeNoEventType", "[#type: #buddha, #playerID: 0]", "bad GameEventTypes"},
    {"typeUnknownHostSymbol", "[#type: #jump, #playerID: 0]", "bad GameEventTypes"},
    {"typeNotASymbol", "[#type: \"startTurn\", #playerID: 0]", "specified value not a ZLong"},
    {"missingKeyOfItsKind", "[#type: #startTurn]", "error calling GetValueByProperty"},
    {"playerNotAnInteger", "[#type: #startTurn, #playerID: #player0]", "specified value not a ZLong"},
    {"playerBeyondTheSignedByte", "[#type: #startTurn, #playerID: 128]",
     "player number does not fit a PlayerID"},
    {"playerBelowTheSignedByte", "[#type: #endTurn, #playerID: -129]",
     "player number does not fit a PlayerID"},
    {"tileOwnerBeyondTheSignedByte", "[#type: #tileDraw, #tile: [#player: 255, #type: #ronin]]",
     "player number does not fit a PlayerID"},
    {"hexBeyond16Bits", "[#type: #piecePlacement, #piece: #rice, #hexID: 65535]",
     "hex ID does not fit a HexID"},
    {"hexBelow16Bits", "[#type: #tilePlacement, #tile: [#player: 0, #type: #ronin], #hexID: -32769]",
     "hex ID does not fit a HexID"},
    {"tileNotAPropList", "[#type: #tileDraw, #tile: [1, #ronin]]", "bad MoaMmValue"},
    {"tileTypeUnknown", "[#type: #tileDraw, #tile: [#player: 0, #type: #buddha]]",
     "Initializing TileType with a bad symbol"},
    {"pieceUnknown", "[#type: #piecePlacement, #piece: #ronin, #hexID: 3]",
     "Initializing Piece with a bad symbol"},
    {"phaseNotASymbol", "[#type: #enterPhase, #phase: 5]", "specified value not a ZLong"},
};

INSTANTIATE_TEST_SUITE_P(Forms, EventRefusalTest, ::testing::ValuesIn(REFUSED_EVENTS),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Plays and turns -------------------------------------------------------------------

const char* const TILE_DRAW = "[#type: #tileDraw, #tile: [#player: 0, #type: #ronin], #hexID: -1]";

// Repeats the same draw count times in list form: 0 gives [], 2 gives the draw twice with a comma
// and space between. TILE_DRAW is already in the writer's form, #hexID included, so the result can
// be compared with written text directly.
std::string eventsList(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    // The std::string is needed for the addition, since two character pointers cannot be added.
    text += (i > 0 ? ", " : "") + std::string(TILE_DRAW);
  }
  return text + "]";
}

TEST_F(FormTest, PlaysHoldUpToSevenEvents) {
  EXPECT_EQ(written(ZMOA::getMoaMmValue(Play())), "[#events: []]");
  EXPECT_EQ(ZMOA::translatePlay(propList("[#events: []]")).numEvents(), 0u);

  // Seven is the largest count accepted, so the same text serves as input and as expected output.
  const std::string full = "[#events: " + eventsList(7) + "]";
  const Play play = ZMOA::translatePlay(propList(full));
  EXPECT_EQ(play.numEvents(), 7u);
  EXPECT_EQ(written(ZMOA::getMoaMmValue(play)), full);

  EXPECT_EQ(failureOf([&] { ZMOA::translatePlay(propList("[#events: " + eventsList(8) + "]")); }),
            "a play holds at most 7 events");
  // One entry that is no property list refuses the whole play, even though the event before it is
  // sound.
  EXPECT_EQ(
      failureOf([&] { ZMOA::translatePlay(propList("[#events: [[#type: #startTurn, #playerID: 0], 3]]")); }),
      "bad MoaMmValue");
  EXPECT_EQ(failureOf([&] { ZMOA::translatePlay(propList("[#plays: []]")); }),
            "error calling GetValueByProperty");
}

// Keys and drawn tiles stand in the order the writer uses; otherwise the round trip below could
// not compare equal.
const char* const WHOLE_TURN =
    "[#playerID: 1, #plays: ["
    "[#events: [[#type: #tilePlacement, #tile: [#player: 1, #type: #ship2], #hexID: 3], "
    "[#type: #pieceCapture, #playerID: 1, #piece: #rice, #hexID: 4]]], "
    "[#events: [[#type: #pieceExchange, #piece: #buddha, #hexID: 0, "
    "#piece2: #helmet, #hexID2: 10]]]], "
    "#skipped: 0, #drawnTiles: [#buddha2, #ronin]]";

TEST_F(FormTest, ATurnReadsBackAsItIsWritten) {
  const Turn turn = ZMOA::translateTurn(propList(WHOLE_TURN));
  EXPECT_EQ(turn.playerID(), PlayerID(1));
  ASSERT_EQ(turn.numPlays(), 2u);
  EXPECT_EQ(turn.play(0).numEvents(), 2u);
  // Events nested in a turn are left in hex form too, just like those read on their own.
  EXPECT_FALSE(turn.play(1).event(0).isTranslated());
  EXPECT_EQ(written(ZMOA::getMoaMmValue(turn)), WHOLE_TURN);
}

// Any order of keys is read. The flag 5 counts as true and is written back as 1, and the drawn
// tiles come back as a set: the second #ronin is dropped and #buddha2 is written first although it
// was given second.
TEST_F(FormTest, ATurnReadsItsFlagAndASetOfDrawnTiles) {
  const Turn skipped = ZMOA::translateTurn(
      propList("[#drawnTiles: [#ronin, #buddha2, #ronin], #skipped: 5, #plays: [], #playerID: 0]"));
  EXPECT_TRUE(skipped.isSkipped());
  EXPECT_EQ(written(ZMOA::getMoaMmValue(skipped)),
            "[#playerID: 0, #plays: [], #skipped: 1, #drawnTiles: [#buddha2, #ronin]]");
  EXPECT_FALSE(
      ZMOA::translateTurn(propList("[#playerID: 0, #plays: [], #skipped: 0, #drawnTiles: []]")).isSkipped());
}

TEST_F(FormTest, ATurnLooksUpEveryKeyBeforeConvertingAny) {
  // The player is no integer, but the missing #plays is met first.
  EXPECT_EQ(
      failureOf([&] { ZMOA::translateTurn(propList("[#playerID: #one, #skipped: 0, #drawnTiles: []]")); }),
      "error calling GetValueByProperty");
  // The same bad player with #plays now present: every lookup succeeds, so the conversion of the
  // player is what fails.
  EXPECT_EQ(failureOf([&] {
              ZMOA::translateTurn(propList("[#playerID: #one, #skipped: 0, #drawnTiles: [], #plays: []]"));
            }),
            "specified value not a ZLong");
}

TEST_F(FormTest, ATurnHoldsUpToFivePlays) {
  const std::string play = "[#events: [" + std::string(TILE_DRAW) + "]]";
  std::string plays;
  // On pass i the text holds i plays, because the next one is added only after the check. Passes 0
  // to 5 must all be accepted, and the loop leaves six plays behind for the refusal that follows.
  for (int i = 0; i < 6; ++i) {
    const std::string turn = "[#playerID: 0, #skipped: 0, #drawnTiles: [], #plays: [" + plays + "]]";
    EXPECT_EQ(ZMOA::translateTurn(propList(turn)).numPlays(), static_cast<ZTypes::ZULong>(i));
    plays += (i > 0 ? ", " : "") + play;
  }
  EXPECT_EQ(failureOf([&] {
              ZMOA::translateTurn(
                  propList("[#playerID: 0, #skipped: 0, #drawnTiles: [], #plays: [" + plays + "]]"));
            }),
            "a turn holds at most 5 plays");
  EXPECT_EQ(failureOf([&] {
              ZMOA::translateTurn(propList("[#playerID: 300, #skipped: 0, #drawnTiles: [], #plays: []]"));
            }),
            "player number does not fit a PlayerID");
  // #rice is a piece, not a tile type, so it cannot stand among the drawn tiles.
  EXPECT_EQ(failureOf([&] {
              ZMOA::translateTurn(propList("[#playerID: 0, #skipped: 0, #drawnTiles: [#rice], #plays: []]"));
            }),
            "Initializing TileType with a bad symbol");
}

TEST_F(FormTest, TheListOfTurnsKeepsTheirOrder) {
  std::vector<Turn> turns{Turn(PlayerID(0)), Turn(PlayerID(1))};
  // Only the second turn is marked, so the output would show turns that were swapped.
  turns[1].setSkipped(true);
  EXPECT_EQ(written(ZMOA::getMoaMmValue(turns)), "[[#playerID: 0, #plays: [], #skipped: 0, #drawnTiles: []], "
                                                 "[#playerID: 1, #plays: [], #skipped: 1, #drawnTiles: []]]");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(std::vector<Turn>())), "[]");
}

// --- Referee messages and update records ------------------------------------------------

TEST_F(FormTest, RefereeMessagesAreTheirSymbols) {
  EXPECT_EQ(written(ZMOA::getMoaMmValue(REFEREE_MESSAGE(OK))), "#OK");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(REFEREE_MESSAGE(invalidMap))), "#invalidMap");
  // A number without a message symbol is refused, not written as an integer.
  EXPECT_EQ(failureOf([&] { ZMOA::getMoaMmValue(RefereeMessage(91)); }), "bad RefereeMessage");
}

TEST_F(FormTest, AnUpdateRecordWritesItsFlagsInOrder) {
  UpdateRecord record;
  // Two flags raised in one call must appear as 1 at their own keys while the others stay 0.
  record.raise(UpdateRecord::HAND | UpdateRecord::SCORES);
  // Pending events are counted, not flagged: two calls give #pendingEvents: 2.
  record.addPendingEvent();
  record.addPendingEvent();
  EXPECT_EQ(written(ZMOA::getMoaMmValue(record)),
            "[#inPlay: 0, #hand: 1, #scores: 1, #turn: 0, #game: 0, #undo: 0, #hexes: 0, #pendingEvents: 2]");
  // Raising adds to what is already set. #hand and #scores stay 1 though they are not named here,
  // and the count of pending events is untouched.
  record.raise(UpdateRecord::IN_PLAY | UpdateRecord::TURN | UpdateRecord::GAME | UpdateRecord::UNDO |
               UpdateRecord::HEXES);
  EXPECT_EQ(written(ZMOA::getMoaMmValue(record)),
            "[#inPlay: 1, #hand: 1, #scores: 1, #turn: 1, #game: 1, #undo: 1, #hexes: 1, #pendingEvents: 2]");
}

// --- Scores ---------------------------------------------------------------------------------

GameScore scoreOf(std::initializer_list<std::array<ZTypes::ZUByte, 3>> players) {
  // Each inner array is one player's counts in piece order, so {3, 0, 1} means three buddhas, no
  // helmet and one rice. The matrix is indexed by piece first and player second.
  ScoreMatrix matrix;
  matrix.initialize(static_cast<ZTypes::ZUByte>(players.size()));
  ZTypes::ZUByte player = 0;
  for (const auto& counts : players) {
    // The piece number also indexes the player's array, which has three entries, so the number of
    // piece types must not exceed three.
    for (ZTypes::ZSByte piece = 0; piece < NUMBER_OF_PIECE_TYPES; ++piece) {
      matrix[Piece(piece)][PlayerID(player)] = counts[static_cast<std::size_t>(piece)];
    }
    ++player;
  }
  // The score must be made for the same number of players as the matrix before the scorer fills
  // it.
  GameScore score(static_cast<ZTypes::ZUByte>(players.size()));
  RefereeScorer::calculateGameScore(matrix, score);
  return score;
}

TEST_F(FormTest, ScoreAssessmentsAndStepsHaveTheirForms) {
  EXPECT_EQ(written(ZMOA::getMoaMmValue(ScoreAssessmentType(ScoreAssessmentType::tied))), "#tied");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(ScoreCategoryType(ScoreCategoryType::totalPiecesScore))),
            "#totalPiecesScore");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(ScoreDecision{ScoreAssessmentType::won, 3})),
            "[#assessment: #won, #value: 3]");
  ScoreEvaluationStep step;
  // The writer gives one #players entry per element, so three elements produce #player0 to
  // #player2, with 1 only for the player set below.
  step.mAffectedPlayers.resize(3);
  step.mAffectedPlayers[1] = true;
  step.mCategory = ScoreCategoryType::riceScore;
  step.mDecision = ScoreDecision{ScoreAssessmentType::won, 2};
  EXPECT_EQ(written(ZMOA::getMoaMmValue(step)),
            "[#category: #riceScore, #players: [#player0: 0, #player1: 1, #player2: 0], "
            "#decision: [#assessment: #won, #value: 2]]");
  // A step the scorer never took has no category.
  EXPECT_EQ(failureOf([&] { ZMOA::getMoaMmValue(ScoreEvaluationStep()); }), "bad score category type");
}

TEST_F(FormTest, AScoreRecordHasEveryCategoryForEveryPlayer) {
  // The counts are chosen to give both a decided and a tied category: buddhas 3 to 1, helmets 0 to
  // 2, rice 1 to 1.
  const GameScore score = scoreOf({{3, 0, 1}, {1, 2, 1}});
  const MoaMmValue form = own(ZMOA::getMoaMmValue(score));
  const auto pairs = host.propertiesOf(form);
  // An assertion that stops the test, since the lines below index the pairs by position.
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(render(pairs[0].first), "#playerCount");
  EXPECT_EQ(render(pairs[0].second), "2");
  EXPECT_EQ(render(pairs[1].first), "#outcome");
  EXPECT_EQ(render(pairs[2].first), "#evaluation");
  // The length is compared with the score's own sequence, so the test does not fix how many steps
  // the scorer needs.
  EXPECT_EQ(host.entriesOf(pairs[2].second).size(), score.mEvaluationSequence.size());
  EXPECT_EQ(render(pairs[3].first), "#decisions");

  // The order is part of the form: the loop below matches each category by its position.
  const char* const categories[] = {"#buddhaScore",        "#helmetScore",    "#riceScore",
                                    "#typesCapturedScore", "#typesLostScore", "#piecesCapturedScore",
                                    "#totalPiecesScore"};
  const auto decisions = host.propertiesOf(pairs[3].second);
  ASSERT_EQ(decisions.size(), 7u);
  for (std::size_t c = 0; c < decisions.size(); ++c) {
    EXPECT_EQ(render(decisions[c].first), categories[c]);
    const auto perPlayer = host.propertiesOf(decisions[c].second);
    // Both players must appear under every category, whoever wins it.
    ASSERT_EQ(perPlayer.size(), 2u);
    EXPECT_EQ(render(perPlayer[0].first), "#player0");
    EXPECT_EQ(render(perPlayer[1].first), "#player1");
  }
  // Three buddhas against one, one rice each.
  EXPECT_EQ(render(decisions[0].second),
            "[#player0: [#assessment: #won, #value: 3], #player1: [#assessment: #lost, #value: 1]]");
  // With one rice each, neither side wins: both are #tied and both carry the value 1.
  EXPECT_EQ(render(decisions[2].second),
            "[#player0: [#assessment: #tied, #value: 1], #player1: [#assessment: #tied, #value: 1]]");
}

} // namespace
} // namespace FormTesting
