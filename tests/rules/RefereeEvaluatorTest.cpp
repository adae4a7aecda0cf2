/*
 * Runs the referee's rule checks on prepared game states and compares each answer with the
 * expected RefereeMessage. A table case names a Start, from which a fresh Board is built; its
 * setup function then changes the state directly, and the check reads that state as const. The
 * setups call the state's own methods and not the checks, so they can reach situations that play
 * under the rules would refuse. As a check reports its first refusal, a setup has to satisfy the
 * steps that come before the one under test. Separate tests cover the end of the game, plays and
 * turns as records, the kind of a tile placement, and misuse that ends in an exception.
 */
#include "rules/RefereeEvaluator.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "model/GameConfiguration.h"
#include "model/GameState.h"
#include "model/TavrelTestUtility.h"

namespace Tavrel {
namespace {

using namespace RefereeEvaluator;

typedef TileType::TileTypeEnum T;

const PlayerID P0(0);
const PlayerID P1(1);
// Stands for "no hex" in events: a tile taken from the hand or put back, or the piece exchange
// tile, which lies on no hex. Where a check needs a land or a city, the cases expect notLandHex or
// notCityHex for it.
const HexID NO_HEX(-1);

// The test board: one-piece cities 0, 1 and 3, the three-piece city 2, five
// lands and twenty water hexes.
const HexID C0(8), C1(14), C2(18), C3(24);
// The digit in these names is the LandID, while the value is the HexID: L4 is land 4 at HexID 21.
// Events take the HexID, but direct calls on the state take the ID, so a setup writes LandID(4)
// where an event writes L4.
const HexID L0(11), L1(13), L2(16), L3(19), L4(21);
// W0 is free in the test game and serves as the open water of the cases. W8 is water 8 at HexID 9
// and already carries player 0's ship2.
const HexID W0(0), W8(9);

// The kinds are numbered 0, 1 and 2, the same numbers that the loops up to NUMBER_OF_PIECE_TYPES
// turn into pieces with Piece(kind).
const Piece BUDDHA(ZTypes::ZSByte(0)), HELMET(ZTypes::ZSByte(1)), RICE(ZTypes::ZSByte(2));

// Where a situation starts.
enum class Start {
  testPlay,    // the test game state: game play, player 0 to move, every city full
  testHands,   // the test board fresh from a reset: hand selection
  testCities,  // the test board in city configuration, nothing placed
  defaultPlay, // the built-in two-player board, every city full, five tiles in each hand
  emptyPlay    // the built-in two-player board in game play with empty cities
};

// Prepares the configuration before a Board builds its state, because the state is constructed
// from it in the initializer list and the map must be chosen by then. The starts that are not
// named here keep the default configuration, which is the built-in two-player board.
GameConfiguration configurationFor(Start start) {
  GameConfiguration configuration;
  if (start == Start::testPlay || start == Start::testHands || start == Start::testCities) {
    TavrelTestUtility::setupTestConfiguration(configuration);
  }
  return configuration;
}

// One game for one case, the configuration together with the state built on it. The helpers below
// write to the state without asking the referee, so a case can arrange an illegal or incomplete
// situation; keeping to the rules where it matters is up to the caller.
class Board {
public:
  explicit Board(Start start) : config(configurationFor(start)), state(config) {
    switch (start) {
    case Start::testPlay:
      TavrelTestUtility::initTestBasicGameState(state);
      break;
    case Start::testHands:
      state.resetAll();
      break;
    case Start::testCities:
      state.resetAll();
      state.startCityConfigurationPhase();
      break;
    case Start::defaultPlay:
      state.resetAll();
      TavrelTestUtility::setupDefaultGame(state);
      // Both hands are dealt by name, so the start is the same in each run. The deal comes after
      // the reset and the board setup, which would otherwise work on a state that already has
      // hands.
      TavrelTestUtility::drawSpecificTiles(state, P0, T::tavrel1A, T::ship1A, T::buddha3, T::rice2,
                                           T::tile_exchange);
      TavrelTestUtility::drawSpecificTiles(state, P1, T::tavrel1B, T::ship2, T::helmet4, T::ronin,
                                           T::piece_exchange);
      break;
    case Start::emptyPlay:
      state.resetAll();
      // Going straight from the reset to game play passes over the city configuration, so the
      // cities are open but empty. The piece exchange cases then place just the pieces they are
      // about.
      state.startGamePlayPhase();
      break;
    }
  }
  // No copies: the state works on the configuration of its own Board. EndOfGame shows the tie, as
  // it changes config after construction and expects the checks on state to follow.
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // Looks up the HexID of a city on the map in use. The constants C0 to C3 hold for the test board
  // alone, so cases on the built-in board go through this.
  HexID cityHex(int city) const { return config.getMapConfiguration().getCityHexID(CityID(city)); }

  // Exactly these tiles in the player's hand, taken from the deck.
  void setHand(PlayerID player, std::initializer_list<T> tiles) {
    PlayerState& playerState = state.playerState(player);
    // The old hand goes back first, so the new list may name tiles the player was already holding,
    // such as tile_exchange in player 0's test hand. The first tile is fetched anew in each round
    // because moving it changes the collection being read.
    while (!playerState.isHandEmpty()) {
      playerState.moveTileFromHandToDeck(*playerState.hand().begin());
    }
    for (T tile : tiles) {
      playerState.moveTileFromDeckToHand(tile);
    }
  }

  // Opens a play and leaves it in progress. The events are only recorded, neither judged nor
  // carried out on hand or board, which is why a setup may record a tile the player doesn't hold.
  // A turn must have been started before. An empty list gives a play that exists but holds no
  // event.
  void openPlay(std::initializer_list<GameEvent> events) {
    state.startPlay();
    for (const GameEvent& event : events) {
      state.addEventToCurrentPlay(event);
    }
  }
  // Records a finished play, so the turn counts it but no play is in progress afterwards. What the
  // next tile may be then depends on the plays recorded here.
  void addPlay(std::initializer_list<GameEvent> events) {
    openPlay(events);
    state.endPlay();
  }

  // The city's pieces go to the discard pile and the city closes.
  void closeCity(int city) {
    const CityID id(city);
    for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
      // A city holds one kind or several, depending on its size, so each kind is looked for before
      // it is discarded. Calling closeCity on the state alone would close the city with its pieces
      // still inside, a difference some cases rely on.
      if (state.getCityContents(id).hasPiece(Piece(kind))) {
        state.discardPiece(id, Piece(kind));
      }
    }
    state.closeCity(id);
  }
  void closeAllCities() {
    // The highest CityID is itself a city, hence the inclusive bound: cities 0 to 3 on the test
    // board, 0 to 16 on the built-in one.
    for (int city = 0; city <= config.getMapConfiguration().getMaxCityID()(); ++city) {
      closeCity(city);
    }
  }

  // Takes pairs of city number and piece and places them in the order given, without the placement
  // check. So {2, BUDDHA}, {0, BUDDHA} puts a piece in one-piece city 0 while city 2 still has
  // room, which checkPiecePlacement would refuse with largerCitiesRemain.
  void placePieces(std::initializer_list<std::pair<int, Piece>> placements) {
    for (const auto& placement : placements) {
      state.placePiece(CityID(placement.first), placement.second);
    }
  }

  // Must stay declared before state: members are initialized in declaration order, and state is
  // constructed from config.
  GameConfiguration config;
  GameState state;
};

// Takes the GameEvent initializer as a member pointer, so start, skip, end and both undo events,
// which carry nothing but a player, share one builder.
GameEvent playerEvent(void (GameEvent::*init)(PlayerID), PlayerID player) {
  GameEvent event;
  (event.*init)(player);
  return event;
}
// Without a hex this is a tile picked from the hand; with NULL_TILE it asks to put back the tile
// in play. Naming a hex in game play is refused with tileNotInHand, as a tile on the board can't
// be picked this way.
GameEvent tileSelection(Tile tile, HexID hex = NO_HEX) {
  GameEvent event;
  event.initTileSelection(tile, hex);
  return event;
}
GameEvent tilePlacement(Tile tile, HexID hex) {
  GameEvent event;
  event.initTilePlacement(tile, hex);
  return event;
}
GameEvent tileDraw(Tile tile) {
  GameEvent event;
  event.initTileDraw(tile);
  return event;
}
GameEvent pieceSelection(Piece piece, HexID hex) {
  GameEvent event;
  event.initPieceSelection(piece, hex);
  return event;
}
GameEvent piecePlacement(Piece piece, HexID hex) {
  GameEvent event;
  event.initPiecePlacement(piece, hex);
  return event;
}
// The capturer is fixed to player 0, since the capture cases vary just the city and what is left
// in it.
GameEvent pieceCapture(Piece piece, HexID hex) {
  GameEvent event;
  event.initPieceCapture(P0, piece, hex);
  return event;
}
Tile tile0(T type) {
  return Tile(P0, type);
}
Tile tile1(T type) {
  return Tile(P1, type);
}

// The opening of a piece exchange by player 0: the tile placed on no hex.
GameEvent pieceExchangeTile() {
  return tilePlacement(tile0(T::piece_exchange), NO_HEX);
}

// ---------------------------------------------------------------------------
// A situation, the check that judges it, and the answer.

struct CheckCase {
  const char* name;
  Start start;
  // Runs on the finished Board, after the start has been set up, and may change both state and
  // configuration.
  std::function<void(Board&)> setup;
  // Gets the state as const, so a check can answer but can't change the game. Events and players
  // are already bound in, see by().
  std::function<RefereeMessage(const GameState&)> check;
  RefereeMessage expected;
};

// Lets gtest print a failing case by its name; without it the parameter would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const CheckCase& c) {
  return out << c.name;
}

// One fixture for two tables, HANDLER_CASES and COMPOSITE_CASES, which are instantiated separately
// below.
class EvaluatorCheck : public ::testing::TestWithParam<CheckCase> {};

// Builds a new Board for each case, so nothing carries over from one to the next and the order of
// the table doesn't matter.
TEST_P(EvaluatorCheck, AnswersTheFirstRefusal) {
  const CheckCase& c = GetParam();
  Board board(c.start);
  c.setup(board);
  const RefereeMessage answer = c.check(board.state);
  EXPECT_EQ(answer, c.expected) << "got " << describeRefereeMessage(answer.getSymbol()) << ", expected "
                                << describeRefereeMessage(c.expected.getSymbol());
}

// gtest uses the result as part of the test's name, so case names must be unique within their
// table and made of letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<CheckCase>& info) {
  return info.param.name;
}

void nothing(Board&) {}
// Opens a turn for the player to move, with no play in it yet. On the test board that is player 0.
void openTurn(Board& b) {
  b.state.startTurn();
}
// Player 0's hand holds only the piece exchange, and only one one-piece city
// (3, a helmet) is still open beside the three-piece city: no exchange.
void uselessPieceExchange(Board& b) {
  b.setHand(P0, {T::piece_exchange});
  // Cities 2 and 3 stay open, so the game goes on and the refusal must come from the hand, not
  // from noOpenCities.
  b.closeCity(0);
  b.closeCity(1);
}
// Every water hex holds a ship of player 1's.
void noFreeWater(Board& b) {
  const MapConfiguration& map = b.config.getMapConfiguration();
  // Water 8 already has player 0's ship2 and is left as it is; the other water hexes get a ship.
  // They all get the same ship2, as the hexes just need to be taken. The highest WaterID is
  // included.
  for (WaterID water = 0; water <= map.getMaxWaterID(); water = water() + 1) {
    if (b.state.getWaterHexContents(water) == NULL_TILE) {
      b.state.placeShipTile(water, Tile(P1, T::ship2));
    }
  }
}
void onlyShipsAndNoFreeWater(Board& b) {
  // Both tiles left in the hand need a free water hex, so with the water full the player can place
  // nothing: starting a turn is refused and skipping it is allowed.
  noFreeWater(b);
  b.setHand(P0, {T::ship1A, T::ship1B});
}
// Player 0's rice3 lifted off land 4: nothing of player 0's lies on land.
void tileExchangeWithNothingToLift(Board& b) {
  // Player 1's buddha4 still lies on land 0, but a tile exchange lifts a tile of one's own, so it
  // doesn't make the tile playable.
  b.state.removeLandTile(LandID(4));
  b.setHand(P0, {T::tile_exchange});
}
// An open turn whose one finished play was a normal tile, after which just fast tiles may follow.
// The play is recorded without touching hand or board, so L1 stays empty and a hand set beforehand
// keeps its tiles.
void openTurnAfterNormalPlay(Board& b) {
  b.state.startTurn();
  b.addPlay({tilePlacement(tile0(T::helmet2), L1)});
}
void fiveFastPlays(Board& b) {
  // The hand's capacity is raised to 20, and the cases still expect the sixth tile to be refused
  // with cantSelectTile: the limit of five plays doesn't grow with the hand. The plays are all
  // ships, which are fast, so the rule about a second normal tile can't answer first.
  b.state.playerState(P0).setHandCapacity(HandCapacity(20));
  b.state.startTurn();
  for (int i = 0; i < 5; ++i) {
    b.addPlay({tilePlacement(tile0(T::ship1A), W0)});
  }
}
// Leaves a play open whose tile is the piece exchange, the point at which the two pieces are
// chosen. Player 0's test hand has no such tile; the recorded event is enough for the checks on
// pieces.
void openPieceExchange(Board& b) {
  b.state.startTurn();
  b.openPlay({pieceExchangeTile()});
}
// The state after the first of the two selections: the piece and its hex are remembered as in
// play. The second selection is compared with these two, which gives sameCity, samePiece or
// pieceInCity.
void firstPieceChosen(Board& b, Piece piece, HexID hex) {
  openPieceExchange(b);
  b.state.setPieceInPlay(piece);
  b.state.setHexInPlay(hex);
}
// Only the two-piece city 2 {buddha, helmet} and the one-piece cities 0
// {buddha} and 4 {helmet} hold pieces: city 0's buddha trades for city 4's
// helmet, while nothing takes city 2's buddha.
void buddhaOnlyTradesFromCityZero(Board& b) {
  // Empties the cities but keeps them open. The helper closeCity would not do here, because a
  // closed city takes no part in an exchange.
  for (int city = 0; city <= b.config.getMapConfiguration().getMaxCityID()(); ++city) {
    for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
      if (b.state.getCityContents(CityID(city)).hasPiece(Piece(kind))) {
        b.state.discardPiece(CityID(city), Piece(kind));
      }
    }
  }
  // City 4 could offer city 2 just a helmet, which city 2 already has, and city 0 has nothing but
  // another buddha. City 0 and city 4 differ on both sides, so their swap is the one that works.
  b.placePieces({{2, BUDDHA}, {2, HELMET}, {0, BUDDHA}, {4, HELMET}});
  openPieceExchange(b);
}
// A tile that isn't returnable has to be placed and can't go back to the hand, as with a tile
// lifted by a tile exchange. The hand isn't consulted, so a case may put a tile in play that the
// player lacks.
void inPlay(Board& b, T type, bool returnable = true) {
  b.state.setTileInPlay(type, returnable);
}
void turnWithTileInPlay(Board& b, T type) {
  b.state.startTurn();
  inPlay(b, type);
}
// Player 0 has lifted rice3 from land 4 with the tile exchange.
void tileExchangeLifted(Board& b) {
  // Builds the middle of a tile exchange in steps: the exchange tile is played, rice3 joins the
  // hand, the open play records the exchange on L4, and rice3 is in play without a way back. rice3
  // must be in the hand too, since the placement check refuses a tile that isn't there. The play
  // stays open because the landing belongs to it.
  b.state.startTurn();
  b.state.playTile(P0, T::tile_exchange);
  b.state.playerState(P0).addTileToHand(T::rice3);
  b.openPlay({tilePlacement(tile0(T::tile_exchange), L4)});
  inPlay(b, T::rice3, false);
}
// An open turn with a piece in play, which is what checkPiecePlacement expects before it looks at
// the city. A piece other than the one in the event leads to pieceNotInPlay.
void cityTurn(Board& b, Piece piece) {
  b.state.startTurn();
  b.state.setPieceInPlay(piece);
}

// Binds an event and a player to a check with three parameters, so that it fits the table's
// function of a state alone. Both are captured by value and live as long as the table. Checks that
// take just a state go into the table directly; checkTilePlacement, with its output parameter, and
// cases that look up a hex in the state have lambdas of their own.
template <typename Check>
std::function<RefereeMessage(const GameState&)> by(Check check, GameEvent event, PlayerID player) {
  return [check, event, player](const GameState& state) { return check(event, player, state); };
}

// Shortens the tables; the argument is the bare name of the message.
#define M(name) REFEREE_MESSAGE(name)

// The handlers' check lists, each step shown as the first refusal once.
const CheckCase HANDLER_CASES[] = {
    // start turn
    {"StartTurn_OtherPlayer", Start::testPlay, nothing, by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P1), P1),
     M(notPlayersTurn)},
    {"StartTurn_OtherPlayerBeforeOpenTurn", Start::testPlay, openTurn,
     by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P1), P1), M(notPlayersTurn)},
    {"StartTurn_TurnOpen", Start::testPlay, openTurn, by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P0), P0),
     M(turnInProgress)},
    {"StartTurn_NoOpenCity", Start::testPlay, [](Board& b) { b.closeAllCities(); },
     by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P0), P0), M(noOpenCities)},
    {"StartTurn_EmptyHand", Start::testPlay, [](Board& b) { b.setHand(P0, {}); },
     by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P0), P0), M(noPlayableTileInHand)},
    {"StartTurn_UselessPieceExchange", Start::testPlay, uselessPieceExchange,
     by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P0), P0), M(noValidPieceExchangePlays)},
    {"StartTurn_Allowed", Start::testPlay, nothing, by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P0), P0),
     M(OK)},
    {"StartTurn_HandSelectionAnyPlayer", Start::testHands, nothing,
     by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P1), P1), M(OK)},
    {"StartTurn_CitiesOneKindLeft", Start::testCities,
     [](Board& b) { b.placePieces({{2, BUDDHA}, {2, HELMET}, {0, BUDDHA}, {3, HELMET}}); },
     by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P0), P0), M(remainingPiecesIdentical)},
    {"StartTurn_CitiesNothingLeft", Start::testCities,
     [](Board& b) { b.placePieces({{2, BUDDHA}, {2, HELMET}, {2, RICE}, {0, BUDDHA}, {1, RICE}, {3, HELMET}}); },
     by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P0), P0), M(allPiecesPlaced)},
    {"StartTurn_CitiesOtherPlayer", Start::testCities, nothing,
     by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P1), P1), M(notPlayersTurn)},
    {"StartTurn_CitiesAllowed", Start::testCities, [](Board& b) { b.placePieces({{2, BUDDHA}, {2, HELMET}}); },
     by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P0), P0), M(OK)},

    // skip turn
    {"SkipTurn_OtherPlayer", Start::testPlay, nothing, by(checkSkipTurn, playerEvent(&GameEvent::initSkipTurn, P1), P1),
     M(notPlayersTurn)},
    {"SkipTurn_CityConfiguration", Start::testCities, nothing,
     by(checkSkipTurn, playerEvent(&GameEvent::initSkipTurn, P0), P0), M(notInGamePlayPhase)},
    {"SkipTurn_NoOpenCity", Start::testPlay, [](Board& b) { b.closeAllCities(); },
     by(checkSkipTurn, playerEvent(&GameEvent::initSkipTurn, P0), P0), M(noOpenCities)},
    {"SkipTurn_TurnWithPlay", Start::testPlay,
     [](Board& b) {
       // With this hand a skip would be allowed, as SkipTurn_UselessPieceExchange shows, so
       // playsThisTurn can come from nothing but the recorded play.
       uselessPieceExchange(b);
       b.state.startTurn();
       b.addPlay({tilePlacement(tile0(T::ship1B), W0)});
     },
     by(checkSkipTurn, playerEvent(&GameEvent::initSkipTurn, P0), P0), M(playsThisTurn)},
    {"SkipTurn_PlayableTile", Start::testPlay, nothing, by(checkSkipTurn, playerEvent(&GameEvent::initSkipTurn, P0), P0),
     M(playableTileInHand)},
    {"SkipTurn_PlayableTileInOpenTurn", Start::testPlay, openTurn,
     by(checkSkipTurn, playerEvent(&GameEvent::initSkipTurn, P0), P0), M(playableTileInHand)},
    {"SkipTurn_OnlyShipsAndNoFreeWater", Start::testPlay, onlyShipsAndNoFreeWater,
     by(checkSkipTurn, playerEvent(&GameEvent::initSkipTurn, P0), P0), M(OK)},
    {"StartTurn_OnlyShipsAndNoFreeWater", Start::testPlay, onlyShipsAndNoFreeWater,
     by(checkStartTurn, playerEvent(&GameEvent::initStartTurn, P0), P0), M(noPlayableTileInHand)},
    {"SkipTurn_UselessPieceExchange", Start::testPlay, uselessPieceExchange,
     by(checkSkipTurn, playerEvent(&GameEvent::initSkipTurn, P0), P0), M(OK)},
    {"SkipTurn_EmptyHandInOpenTurn", Start::testPlay,
     [](Board& b) {
       // Skipping is allowed in a turn that is already open, provided it has no plays and the hand
       // has nothing to play.
       b.setHand(P0, {});
       b.state.startTurn();
     },
     by(checkSkipTurn, playerEvent(&GameEvent::initSkipTurn, P0), P0), M(OK)},

    // end turn
    {"EndTurn_HandSelectionHandShort", Start::testHands, [](Board& b) { b.setHand(P1, {T::buddha2}); },
     by(checkEndTurn, playerEvent(&GameEvent::initEndTurn, P1), P1), M(handNotSelected)},
    {"EndTurn_HandSelectionHandOverfull", Start::testHands,
     [](Board& b) { b.setHand(P1, {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3, T::helmet4}); },
     by(checkEndTurn, playerEvent(&GameEvent::initEndTurn, P1), P1), M(handNotSelected)},
    {"EndTurn_HandSelectionAnyPlayerWithFullHand", Start::testHands,
     [](Board& b) { b.setHand(P1, {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3}); },
     by(checkEndTurn, playerEvent(&GameEvent::initEndTurn, P1), P1), M(OK)},
    {"EndTurn_OtherPlayer", Start::testPlay, openTurn, by(checkEndTurn, playerEvent(&GameEvent::initEndTurn, P1), P1),
     M(notPlayersTurn)},
    {"EndTurn_NoTurn", Start::testPlay, nothing, by(checkEndTurn, playerEvent(&GameEvent::initEndTurn, P0), P0),
     M(noTurnInProgress)},
    {"EndTurn_PlayOpen", Start::testPlay, openPieceExchange,
     by(checkEndTurn, playerEvent(&GameEvent::initEndTurn, P0), P0), M(playInProgress)},
    {"EndTurn_NoPlays", Start::testPlay, openTurn, by(checkEndTurn, playerEvent(&GameEvent::initEndTurn, P0), P0),
     M(noPlaysThisTurn)},
    {"EndTurn_Allowed", Start::testPlay, openTurnAfterNormalPlay,
     by(checkEndTurn, playerEvent(&GameEvent::initEndTurn, P0), P0), M(OK)},

    // undo
    {"Undo_OtherPlayer", Start::testPlay, openTurn, by(checkUndo, playerEvent(&GameEvent::initUndoPlay, P1), P1),
     M(notPlayersTurn)},
    {"Undo_CurrentPlayer", Start::testPlay, nothing, by(checkUndo, playerEvent(&GameEvent::initUndoTurn, P0), P0),
     M(OK)},

    // tile selection
    {"TileSelection_HandSelectionAnything", Start::testHands, nothing,
     by(checkTileSelection, tileSelection(tile0(T::buddha2), L1), P1), M(OK)},
    {"TileSelection_OtherPlayer", Start::testPlay, openTurn,
     by(checkTileSelection, tileSelection(tile1(T::helmet2)), P1), M(notPlayersTurn)},
    {"TileSelection_NoTurn", Start::testPlay, nothing, by(checkTileSelection, tileSelection(tile0(T::buddha3)), P0),
     M(noTurnInProgress)},
    {"TileSelection_NamesHex", Start::testPlay, openTurn,
     by(checkTileSelection, tileSelection(tile0(T::buddha3), L1), P0), M(tileNotInHand)},
    {"TileSelection_NamesHexBeforeOwner", Start::testPlay, openTurn,
     by(checkTileSelection, tileSelection(tile1(T::helmet2), L1), P0), M(tileNotInHand)},
    {"TileSelection_ReturnRefused", Start::testPlay, [](Board& b) {
       // Sends the same event as the next case; the difference between cantReturnTile and OK is
       // just whether the tile in play is returnable.
       b.state.startTurn();
       inPlay(b, T::rice3, false);
     },
     by(checkTileSelection, tileSelection(NULL_TILE), P0), M(cantReturnTile)},
    {"TileSelection_Return", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::buddha3); },
     by(checkTileSelection, tileSelection(NULL_TILE), P0), M(OK)},
    {"TileSelection_OtherPlayersTile", Start::testPlay, openTurn,
     by(checkTileSelection, tileSelection(tile1(T::helmet2)), P0), M(notPlayersTile)},
    {"TileSelection_NotInHand", Start::testPlay, openTurn,
     by(checkTileSelection, tileSelection(tile0(T::buddha2)), P0), M(tileNotInHand)},
    {"TileSelection_NoOpenCity", Start::testPlay, [](Board& b) {
       // The state opens a turn even with all cities closed, whereas checkStartTurn would refuse
       // it. buddha3 is player 0's and in the hand, so owner and hand give no refusal and the
       // closed cities decide.
       b.closeAllCities();
       b.state.startTurn();
     },
     by(checkTileSelection, tileSelection(tile0(T::buddha3)), P0), M(noOpenCities)},
    {"TileSelection_Allowed", Start::testPlay, openTurn,
     by(checkTileSelection, tileSelection(tile0(T::buddha3)), P0), M(OK)},
    {"TileSelection_SecondNormalTile", Start::testPlay, openTurnAfterNormalPlay,
     by(checkTileSelection, tileSelection(tile0(T::buddha3)), P0), M(notFastTile)},
    {"TileSelection_ShipAfterNormalTile", Start::testPlay, openTurnAfterNormalPlay,
     by(checkTileSelection, tileSelection(tile0(T::ship1B)), P0), M(OK)},
    {"TileSelection_OnlyNormalTilesLeft", Start::testPlay,
     [](Board& b) {
       // No fast tile is left in this hand, so the refusal speaks of the whole hand. In
       // TileSelection_SecondNormalTile the hand still has ship1B, and the same tile gets
       // notFastTile instead.
       b.setHand(P0, {T::buddha3, T::rice4});
       openTurnAfterNormalPlay(b);
     },
     by(checkTileSelection, tileSelection(tile0(T::buddha3)), P0), M(noPlayableFastTileInHand)},
    {"TileSelection_UselessPieceExchangeAfterNormal", Start::testPlay,
     [](Board& b) {
       // ship1B keeps a playable fast tile in the hand. Otherwise the refusal would be about the
       // hand as a whole and not about the piece exchange that was picked.
       b.setHand(P0, {T::ship1B, T::piece_exchange});
       b.closeCity(0);
       b.closeCity(1);
       openTurnAfterNormalPlay(b);
     },
     by(checkTileSelection, tileSelection(tile0(T::piece_exchange)), P0), M(noValidPieceExchangePlays)},
    {"TileSelection_SixthPlay", Start::testPlay, fiveFastPlays,
     by(checkTileSelection, tileSelection(tile0(T::ship1B)), P0), M(cantSelectTile)},
    {"TileSelection_FifthPlay", Start::testPlay,
     [](Board& b) {
       // Four finished plays leave room for one more. Together with TileSelection_SixthPlay this
       // fixes the limit at five from both sides.
       b.state.startTurn();
       for (int i = 0; i < 4; ++i) {
         b.addPlay({tilePlacement(tile0(T::ship1A), W0)});
       }
     },
     by(checkTileSelection, tileSelection(tile0(T::ship1B)), P0), M(OK)},

    // piece selection in game play: the two pieces of a piece exchange
    {"PieceSelection_OtherPlayer", Start::testPlay, openPieceExchange,
     by(checkPieceSelection, pieceSelection(BUDDHA, C0), P1), M(notPlayersTurn)},
    {"PieceSelection_NoTurn", Start::testPlay, nothing, by(checkPieceSelection, pieceSelection(BUDDHA, C0), P0),
     M(noTurnInProgress)},
    {"PieceSelection_NoPlay", Start::testPlay, openTurn, by(checkPieceSelection, pieceSelection(BUDDHA, C0), P0),
     M(noPlayInProgress)},
    {"PieceSelection_EmptyPlay", Start::testPlay, [](Board& b) {
       // A play is in progress but has no tile to tell its type by, so the answer is emptyPlay and
       // not noPlayInProgress or notPieceExchangePlay.
       b.state.startTurn();
       b.openPlay({});
     },
     by(checkPieceSelection, pieceSelection(BUDDHA, C0), P0), M(emptyPlay)},
    {"PieceSelection_TileExchangePlay", Start::testPlay, tileExchangeLifted,
     by(checkPieceSelection, pieceSelection(BUDDHA, C0), P0), M(notPieceExchangePlay)},
    {"PieceSelection_ClosedCity", Start::testPlay, [](Board& b) {
       // The helper also takes city 0's buddha away, so pieceNotInCity would be true as well. The
       // expected answer shows that closure is looked at before the contents.
       b.closeCity(0);
       openPieceExchange(b);
     },
     by(checkPieceSelection, pieceSelection(BUDDHA, C0), P0), M(cityIsClosed)},
    {"PieceSelection_ThreePieceCity", Start::testPlay, openPieceExchange,
     by(checkPieceSelection, pieceSelection(BUDDHA, C2), P0), M(cityIsFull)},
    {"PieceSelection_PieceNotInCity", Start::testPlay, openPieceExchange,
     by(checkPieceSelection, pieceSelection(HELMET, C0), P0), M(pieceNotInCity)},
    {"PieceSelection_NoHex", Start::testPlay, openPieceExchange,
     by(checkPieceSelection, pieceSelection(BUDDHA, NO_HEX), P0), M(notCityHex)},
    {"PieceSelection_LandHex", Start::testPlay, openPieceExchange,
     by(checkPieceSelection, pieceSelection(BUDDHA, L1), P0), M(notCityHex)},
    {"PieceSelection_FirstPiece", Start::testPlay, openPieceExchange,
     by(checkPieceSelection, pieceSelection(BUDDHA, C0), P0), M(OK)},
    {"PieceSelection_SecondInSameCity", Start::testPlay, [](Board& b) { firstPieceChosen(b, BUDDHA, C0); },
     by(checkPieceSelection, pieceSelection(BUDDHA, C0), P0), M(sameCity)},
    {"PieceSelection_SecondValid", Start::testPlay, [](Board& b) { firstPieceChosen(b, BUDDHA, C0); },
     by(checkPieceSelection, pieceSelection(RICE, C1), P0), M(OK)},
    {"PieceSelection_SecondOfSameKind", Start::defaultPlay, [](Board& b) { firstPieceChosen(b, BUDDHA, b.cityHex(0)); },
     [](const GameState& s) {
       // City 4 holds a buddha like city 0, and swapping equal pieces would change nothing. The
       // HexID is read from the state's map when the check runs, since no board exists yet while
       // the table is built.
       return checkPieceSelection(pieceSelection(BUDDHA, s.configuration().getMapConfiguration().getCityHexID(4)),
                                  P0, s);
     },
     M(samePiece)},
    {"PieceSelection_FirstPieceWithoutPartner", Start::defaultPlay, buddhaOnlyTradesFromCityZero,
     [](const GameState& s) {
       // City 2 is open and does hold the buddha, yet the choice is refused at once because no
       // second piece could follow it. This spares the player a first selection that leads
       // nowhere.
       return checkPieceSelection(pieceSelection(BUDDHA, s.configuration().getMapConfiguration().getCityHexID(2)),
                                  P0, s);
     },
     M(noValidPieceExchangePlays)},
    {"PieceSelection_FirstPieceWithAPartner", Start::defaultPlay, buddhaOnlyTradesFromCityZero,
     [](const GameState& s) {
       // City 0 can give its buddha to city 4 and take the helmet, so the first selection is
       // allowed although city 2's buddha in the same position is not.
       return checkPieceSelection(pieceSelection(BUDDHA, s.configuration().getMapConfiguration().getCityHexID(0)),
                                  P0, s);
     },
     M(OK)},
    // Two-piece cities 2 {buddha, helmet} and 12 {helmet, rice}.
    {"PieceSelection_FirstCityHoldsSecondKind", Start::defaultPlay,
     [](Board& b) { firstPieceChosen(b, BUDDHA, b.cityHex(2)); },
     [](const GameState& s) {
       // The helmet from city 12 would move to city 2, which already holds one, and a city holds a
       // kind at most once.
       return checkPieceSelection(pieceSelection(HELMET, s.configuration().getMapConfiguration().getCityHexID(12)),
                                  P0, s);
     },
     M(pieceInCity)},
    {"PieceSelection_SecondCityHoldsFirstKind", Start::defaultPlay,
     [](Board& b) { firstPieceChosen(b, HELMET, b.cityHex(2)); },
     [](const GameState& s) {
       // The same rule seen from the other side: city 2's helmet would move to city 12, which
       // already has a helmet.
       return checkPieceSelection(pieceSelection(RICE, s.configuration().getMapConfiguration().getCityHexID(12)), P0,
                                  s);
     },
     M(pieceInCity)},
    {"PieceSelection_TwoPieceCitiesExchange", Start::defaultPlay,
     [](Board& b) { firstPieceChosen(b, BUDDHA, b.cityHex(2)); },
     [](const GameState& s) {
       // Here both sides fit: city 2 goes from buddha and helmet to helmet and rice, city 12 from
       // helmet and rice to buddha and helmet.
       return checkPieceSelection(pieceSelection(RICE, s.configuration().getMapConfiguration().getCityHexID(12)), P0,
                                  s);
     },
     M(OK)},

    // piece selection outside game play
    {"PieceSelection_HandSelection", Start::testHands, openTurn,
     by(checkPieceSelection, pieceSelection(BUDDHA, C2), P0), M(notInCityConfigurationPhase)},
    {"PieceSelection_CitiesPlayMade", Start::testCities,
     [](Board& b) {
       // A turn of the city configuration holds one placement. The finished play is enough for the
       // refusal, whatever piece is picked next.
       b.state.startTurn();
       b.addPlay({piecePlacement(BUDDHA, C2)});
     },
     by(checkPieceSelection, pieceSelection(HELMET, C2), P0), M(playsThisTurn)},
    {"PieceSelection_CitiesPutBack", Start::testCities, openTurn, by(checkPieceSelection, pieceSelection(ILLEGAL_PIECE, NO_HEX), P0),
     M(OK)},
    {"PieceSelection_CitiesNoneLeftOfKind", Start::testCities,
     [](Board& b) {
       // The test board has six places and two pieces of each kind, so these two placements use up
       // the buddhas. City 2 still has room; the refusal is about the supply.
       b.placePieces({{2, BUDDHA}, {0, BUDDHA}});
       b.state.startTurn();
     },
     by(checkPieceSelection, pieceSelection(BUDDHA, C2), P0), M(invalidPiece)},
    {"PieceSelection_CitiesAllowed", Start::testCities, openTurn,
     by(checkPieceSelection, pieceSelection(RICE, C2), P0), M(OK)},

    // tile draw
    {"TileDraw_GamePlay", Start::testPlay, nothing, by(checkTileDraw, tileDraw(tile0(T::buddha2)), P0),
     M(notInHandSelectionPhase)},
    {"TileDraw_OtherPlayersTile", Start::testHands, nothing, by(checkTileDraw, tileDraw(tile1(T::buddha2)), P0),
     M(notPlayersTile)},
    {"TileDraw_AnyPlayer", Start::testHands, nothing, by(checkTileDraw, tileDraw(tile1(T::buddha2)), P1), M(OK)},

    // tile placement
    {"TilePlacement_OtherPlayer", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::helmet2); },
     [](const GameState& s) {
       // An output parameter that checkTilePlacement requires. The cases here judge just the
       // answer; TilePlacementKinds looks at the value it receives.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile1(T::helmet2), L1), P1, s, kind);
     },
     M(notPlayersTurn)},
    {"TilePlacement_NoTurn", Start::testPlay, [](Board& b) { inPlay(b, T::buddha3); },
     [](const GameState& s) {
       // The tile is in play and in the hand, so the missing turn is the one thing left to refuse.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha3), L1), P0, s, kind);
     },
     M(noTurnInProgress)},
    {"TilePlacement_CityConfiguration", Start::testCities, openTurn,
     [](const GameState& s) {
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha3), L1), P0, s, kind);
     },
     M(notInGamePlayPhase)},
    {"TilePlacement_OtherPlayersTile", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::helmet2); },
     [](const GameState& s) {
       // The same event as in TilePlacement_OtherPlayer, sent this time by the player to move, so
       // the check gets past the turn and stops at the tile's owner.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile1(T::helmet2), L1), P0, s, kind);
     },
     M(notPlayersTile)},
    {"TilePlacement_NotInHand", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::buddha2); },
     [](const GameState& s) {
       // buddha2 is marked as in play but isn't in player 0's test hand, so the hand decides.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha2), L1), P0, s, kind);
     },
     M(tileNotInHand)},
    {"TilePlacement_NotInPlay", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::helmet2); },
     [](const GameState& s) {
       // The reverse of the case before: buddha3 is in the hand, but helmet2 is the tile that was
       // taken up.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha3), L1), P0, s, kind);
     },
     M(tileNotInPlay)},
    {"TilePlacement_PlayOpen", Start::testPlay,
     [](Board& b) {
       // A new tile can't be placed while a piece exchange is unfinished. An open play doesn't
       // refuse all placements, though: in the middle of a tile exchange the lifted tile may land.
       openPieceExchange(b);
       inPlay(b, T::buddha3);
     },
     [](const GameState& s) {
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha3), L1), P0, s, kind);
     },
     M(playInProgress)},
    {"TilePlacement_NoOpenCity", Start::testPlay,
     [](Board& b) {
       b.closeAllCities();
       turnWithTileInPlay(b, T::buddha3);
     },
     [](const GameState& s) {
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha3), L1), P0, s, kind);
     },
     M(noOpenCities)},
    {"TilePlacement_SixthPlay", Start::testPlay,
     [](Board& b) {
       // The limit of five plays is checked again at the placement, so a tile already in play
       // doesn't get round it.
       fiveFastPlays(b);
       inPlay(b, T::buddha3);
     },
     [](const GameState& s) {
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha3), L1), P0, s, kind);
     },
     M(cantSelectTile)},
    {"TilePlacement_LandTileOnWater", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::buddha3); },
     [](const GameState& s) {
       // Water, a city and no hex at all give a land tile the same answer, notLandHex, in this
       // case and the next two.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha3), W0), P0, s, kind);
     },
     M(notLandHex)},
    {"TilePlacement_LandTileOnCity", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::buddha3); },
     [](const GameState& s) {
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha3), C0), P0, s, kind);
     },
     M(notLandHex)},
    {"TilePlacement_LandTileNoHex", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::buddha3); },
     [](const GameState& s) {
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha3), NO_HEX), P0, s, kind);
     },
     M(notLandHex)},
    {"TilePlacement_ShipOnLand", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::ship1B); },
     [](const GameState& s) {
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::ship1B), L1), P0, s, kind);
     },
     M(notWaterHex)},
    {"TilePlacement_ShipOnShip", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::ship1B); },
     [](const GameState& s) {
       // The ship on W8 is player 0's own; a water hex is taken no matter whose ship is there.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::ship1B), W8), P0, s, kind);
     },
     M(hexNotEmpty)},
    {"TilePlacement_PieceExchangeOnHex", Start::testPlay,
     [](Board& b) {
       // The test hand has no piece_exchange, and without it the answer would be tileNotInHand.
       // With the tile in hand and in play, just the hex is wrong.
       b.setHand(P0, {T::buddha3, T::piece_exchange});
       turnWithTileInPlay(b, T::piece_exchange);
     },
     [](const GameState& s) {
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::piece_exchange), L1), P0, s, kind);
     },
     M(notPieceExchangeHex)},
    {"TilePlacement_TileExchangeOnEmptyLand", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::tile_exchange); },
     [](const GameState& s) {
       // L1 is empty, so there is nothing for the exchange to lift.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::tile_exchange), L1), P0, s, kind);
     },
     M(tileExchangeTile)},
    {"TilePlacement_NormalTileOnOccupiedLand", Start::testPlay, [](Board& b) { turnWithTileInPlay(b, T::buddha3); },
     [](const GameState& s) {
       // L4 holds player 0's own rice3. Owning the tile isn't enough: the tile in play must be the
       // tile exchange for an occupied land to be accepted.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::buddha3), L4), P0, s, kind);
     },
     M(notInTileExchange)},
    {"TilePlacement_TileExchangeOnOthersTile", Start::testPlay,
     [](Board& b) { turnWithTileInPlay(b, T::tile_exchange); },
     [](const GameState& s) {
       // L0 holds player 1's buddha4, and the exchange lifts one's own tiles.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::tile_exchange), L0), P0, s, kind);
     },
     M(notPlayersTile)},
    {"TilePlacement_TileExchangeOnOwnRonin", Start::testPlay,
     [](Board& b) {
       // Gives player 0 a tile of its own on L1 that may not be lifted: the ronin is a fast tile,
       // and the exchange takes back normal ones. LandID(1) is the land that the event below names
       // as L1.
       TavrelTestUtility::drawAndPlaceLandTile(b.state, tile0(T::ronin), LandID(1));
       turnWithTileInPlay(b, T::tile_exchange);
     },
     [](const GameState& s) {
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::tile_exchange), L1), P0, s, kind);
     },
     M(fastTile)},
    {"TilePlacement_LiftedTileOnOccupiedLand", Start::testPlay, tileExchangeLifted,
     [](const GameState& s) {
       // The exchange tile has been played by now and rice3 is the tile in play, so an occupied
       // land is refused as it is for a normal tile; one exchange doesn't lead into a second.
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::rice3), L0), P0, s, kind);
     },
     M(notInTileExchange)},
    {"TilePlacement_LiftedTileOnWater", Start::testPlay, tileExchangeLifted,
     [](const GameState& s) {
       TilePlacementKind kind;
       return checkTilePlacement(tilePlacement(tile0(T::rice3), W0), P0, s, kind);
     },
     M(notLandHex)},

    // piece placement in city configuration
    {"PiecePlacement_GamePlay", Start::testPlay, [](Board& b) { cityTurn(b, BUDDHA); },
     by(checkPiecePlacement, piecePlacement(BUDDHA, C0), P0), M(notInCityConfigurationPhase)},
    {"PiecePlacement_OtherPlayer", Start::testCities, [](Board& b) { cityTurn(b, BUDDHA); },
     by(checkPiecePlacement, piecePlacement(BUDDHA, C2), P1), M(notPlayersTurn)},
    {"PiecePlacement_NoTurn", Start::testCities, [](Board& b) { b.state.setPieceInPlay(BUDDHA); },
     by(checkPiecePlacement, piecePlacement(BUDDHA, C2), P0), M(noTurnInProgress)},
    {"PiecePlacement_NotInPlay", Start::testCities, [](Board& b) { cityTurn(b, HELMET); },
     by(checkPiecePlacement, piecePlacement(BUDDHA, C2), P0), M(pieceNotInPlay)},
    {"PiecePlacement_NoneLeftOfKind", Start::testCities,
     [](Board& b) {
       // Both buddhas are used up while city 2 has two places free, so largerCitiesRemain would
       // hold for city 3 as well. The supply of the kind is looked at first.
       b.placePieces({{2, BUDDHA}, {0, BUDDHA}});
       cityTurn(b, BUDDHA);
     },
     by(checkPiecePlacement, piecePlacement(BUDDHA, C3), P0), M(invalidPiece)},
    {"PiecePlacement_FullCity", Start::testCities,
     [](Board& b) {
       // One buddha is left, so the kind is still available. City 2 is full and holds a buddha
       // too; fullness is the refusal reported.
       b.placePieces({{2, BUDDHA}, {2, HELMET}, {2, RICE}});
       cityTurn(b, BUDDHA);
     },
     by(checkPiecePlacement, piecePlacement(BUDDHA, C2), P0), M(cityIsFull)},
    {"PiecePlacement_LargerCityHasRoom", Start::testCities,
     [](Board& b) {
       // City 2 has one place left and lacks rice, so the one-piece city 0 has to wait.
       b.placePieces({{2, BUDDHA}, {2, HELMET}});
       cityTurn(b, RICE);
     },
     by(checkPiecePlacement, piecePlacement(RICE, C0), P0), M(largerCitiesRemain)},
    {"PiecePlacement_KindAlreadyInCity", Start::testCities,
     [](Board& b) {
       // City 2 has a free place and one buddha is left, but the city already holds a buddha.
       b.placePieces({{2, BUDDHA}, {2, HELMET}});
       cityTurn(b, BUDDHA);
     },
     by(checkPiecePlacement, piecePlacement(BUDDHA, C2), P0), M(pieceInCity)},
    {"PiecePlacement_ThreePieceCityLacksKind", Start::testCities,
     [](Board& b) {
       b.placePieces({{2, BUDDHA}, {2, HELMET}});
       cityTurn(b, RICE);
     },
     by(checkPiecePlacement, piecePlacement(RICE, C2), P0), M(OK)},
    {"PiecePlacement_OnePieceCityOnceLargerAreFull", Start::testCities,
     [](Board& b) {
       // With the three-piece city full, the one-piece cities become open to placements.
       b.placePieces({{2, BUDDHA}, {2, HELMET}, {2, RICE}});
       cityTurn(b, RICE);
     },
     by(checkPiecePlacement, piecePlacement(RICE, C1), P0), M(OK)},

    // piece exchange and capture
    {"PieceExchange_NoPlay", Start::testPlay, openTurn,
     [](const GameState& s) { return checkPieceExchange(GameEvent(), s); }, M(noPlayInProgress)},
    {"PieceExchange_TileExchangePlay", Start::testPlay, tileExchangeLifted,
     [](const GameState& s) { return checkPieceExchange(GameEvent(), s); }, M(notPieceExchangePlay)},
    {"PieceExchange_Allowed", Start::testPlay, openPieceExchange,
     [](const GameState& s) { return checkPieceExchange(GameEvent(), s); }, M(OK)},
    {"PieceCapture_OpenCity", Start::testPlay, nothing,
     [](const GameState& s) { return checkPieceCapture(pieceCapture(BUDDHA, C0), s); }, M(cityIsOpen)},
    {"PieceCapture_PieceGone", Start::testPlay, [](Board& b) { b.closeCity(0); },
     [](const GameState& s) { return checkPieceCapture(pieceCapture(BUDDHA, C0), s); }, M(pieceNotInCity)},
    {"PieceCapture_ClosedCityWithPiece", Start::testPlay, [](Board& b) { b.state.closeCity(CityID(0)); },
     [](const GameState& s) { return checkPieceCapture(pieceCapture(BUDDHA, C0), s); }, M(OK)},

    // the ends of the phases
    {"EndHandSelection_WrongPhase", Start::testPlay, nothing, checkEndHandSelection, M(notInHandSelectionPhase)},
    {"EndHandSelection_HandsEmpty", Start::testHands, nothing, checkEndHandSelection, M(handNotSelected)},
    {"EndHandSelection_OneHandOverfull", Start::testHands,
     [](Board& b) {
       // Player 0 has the five tiles wanted and player 1 has six, so the check must look at both
       // hands and must ask for exactly five rather than at least five. Each player draws from a
       // deck of their own, which is why both can hold buddha2.
       b.setHand(P0, {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3});
       b.setHand(P1, {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3, T::helmet4});
     },
     checkEndHandSelection, M(handNotSelected)},
    {"EndHandSelection_AllFull", Start::testHands,
     [](Board& b) {
       // The two hands may differ in any way; the number of tiles is what counts.
       b.setHand(P0, {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3});
       b.setHand(P1, {T::rice2, T::ronin, T::ship1A, T::ship2, T::tile_exchange});
     },
     checkEndHandSelection, M(OK)},
    {"EndCityConfiguration_WrongPhase", Start::testHands, nothing, checkEndCityConfiguration,
     M(notInCityConfigurationPhase)},
    {"EndCityConfiguration_KindsDiffer", Start::testCities, [](Board& b) { b.placePieces({{2, BUDDHA}, {0, BUDDHA}}); },
     checkEndCityConfiguration, M(remainingPiecesDifferent)},
    {"EndCityConfiguration_OneKindLeft", Start::testCities,
     [](Board& b) { b.placePieces({{2, BUDDHA}, {2, HELMET}, {0, BUDDHA}, {3, HELMET}}); }, checkEndCityConfiguration,
     M(OK)},
    {"EndGamePlay_WrongPhase", Start::testCities, nothing, checkEndGamePlay, M(notInGamePlayPhase)},
    {"EndGamePlay_CitiesOpen", Start::testPlay, nothing, checkEndGamePlay, M(gameInProgress)},
    {"EndGamePlay_NoOpenCity", Start::testPlay, [](Board& b) { b.closeAllCities(); }, checkEndGamePlay, M(OK)},
};

// Each row becomes a test of its own, with a name such as
// Handlers/EvaluatorCheck.AnswersTheFirstRefusal/EndTurn_NoTurn, so single rows can be chosen with
// a filter.
INSTANTIATE_TEST_SUITE_P(Handlers, EvaluatorCheck, ::testing::ValuesIn(HANDLER_CASES), caseName);

// The composite checks on their own, in the situations where their steps
// matter most.
const CheckCase COMPOSITE_CASES[] = {
    {"HandPlayable_EmptyHand", Start::testPlay, [](Board& b) { b.setHand(P0, {}); }, handHasPlayableTile,
     M(noPlayableTileInHand)},
    {"HandPlayable_OnlyUselessPieceExchange", Start::testPlay, uselessPieceExchange, handHasPlayableTile,
     M(noValidPieceExchangePlays)},
    {"HandPlayable_TileExchangeIsNormal", Start::testPlay,
     [](Board& b) {
       uselessPieceExchange(b);
       // Replaces the hand set by the line before but keeps its closed cities. The piece exchange
       // stays useless, while the tile exchange can lift rice3 from land 4, so one playable tile
       // is enough for OK.
       b.setHand(P0, {T::piece_exchange, T::tile_exchange});
     },
     handHasPlayableTile, M(OK)},
    {"HandPlayable_ShipsWithNoFreeWater", Start::testPlay, onlyShipsAndNoFreeWater, handHasPlayableTile,
     M(noPlayableTileInHand)},
    {"HandPlayable_ShipBesideAFreeWaterHex", Start::testPlay, [](Board& b) { b.setHand(P0, {T::ship1A}); },
     handHasPlayableTile, M(OK)},
    {"HandPlayable_TileExchangeWithNothingToLift", Start::testPlay, tileExchangeWithNothingToLift,
     handHasPlayableTile, M(noPlayableTileInHand)},
    {"HandPlayable_LandTileWithNoFreeLand", Start::testPlay,
     [](Board& b) {
       // Lands 0 and 4 are taken in the test game; these three fill the rest. The ronin is a fast
       // tile but needs a free land like the others, so it doesn't help.
       TavrelTestUtility::drawAndPlaceLandTile(b.state, Tile(P1, T::tavrel1B), LandID(1));
       TavrelTestUtility::drawAndPlaceLandTile(b.state, Tile(P1, T::tavrel2A), LandID(2));
       TavrelTestUtility::drawAndPlaceLandTile(b.state, Tile(P1, T::tavrel2B), LandID(3));
       b.setHand(P0, {T::buddha3, T::ronin});
     },
     handHasPlayableTile, M(noPlayableTileInHand)},
    {"HandPlayableFast_ShipWithNoFreeWater", Start::testPlay,
     [](Board& b) {
       // The hand has a normal tile that could be placed, but the fast check doesn't count it, and
       // the ship has no water left.
       noFreeWater(b);
       b.setHand(P0, {T::buddha3, T::ship1B});
     },
     handHasPlayableFastTile, M(noPlayableFastTileInHand)},
    {"HandPlayableFast_OnlyNormal", Start::testPlay,
     [](Board& b) {
       // The tile exchange could be played on rice3, yet it counts as a normal tile, so no fast
       // tile is found.
       b.setHand(P0, {T::buddha3, T::tile_exchange});
     },
     handHasPlayableFastTile, M(noPlayableFastTileInHand)},
    {"HandPlayableFast_UsefulPieceExchange", Start::testPlay,
     [](Board& b) {
       // Cities 0, 1 and 3 hold different kinds, so a swap exists and the piece exchange counts as
       // a playable fast tile.
       b.setHand(P0, {T::buddha3, T::piece_exchange});
     },
     handHasPlayableFastTile, M(OK)},
    {"Playable_ShipAfterNormal", Start::testPlay,
     [](Board& b) {
       // Unlike the hand checks above, hasPlayableTile takes the turn so far into account. After
       // the normal play it asks for a fast tile, and ship1B is one.
       b.setHand(P0, {T::rice2, T::ship1B});
       b.state.startTurn();
       b.addPlay({tilePlacement(tile0(T::buddha3), L1)});
     },
     hasPlayableTile, M(OK)},
    {"Playable_OnlyNormalAfterNormal", Start::testPlay,
     [](Board& b) {
       b.setHand(P0, {T::rice2, T::helmet4});
       b.state.startTurn();
       b.addPlay({tilePlacement(tile0(T::buddha3), L1)});
     },
     hasPlayableTile, M(noPlayableFastTileInHand)},
    {"Playable_NormalAfterFastPlay", Start::testPlay,
     [](Board& b) {
       // Neither tile is fast. That is still enough, because the turn has had just a ship and its
       // normal tile is yet to come.
       b.setHand(P0, {T::rice2, T::helmet4});
       b.state.startTurn();
       b.addPlay({tilePlacement(tile0(T::ship1B), W0)});
     },
     hasPlayableTile, M(OK)},
    {"Playable_GameOver", Start::testPlay, [](Board& b) { b.closeAllCities(); }, hasPlayableTile,
     M(noOpenCities)},
    {"PieceExchange_TwoPieceCitiesDiffer", Start::emptyPlay,
     [](Board& b) {
       // Both cities have a buddha, but city 2 can give its helmet for city 12's rice: they end
       // with buddha and rice, and buddha and helmet.
       b.placePieces({{2, BUDDHA}, {2, HELMET}, {12, BUDDHA}, {12, RICE}});
     },
     hasValidPieceExchange, M(OK)},
    {"PieceExchange_SameKinds", Start::emptyPlay,
     [](Board& b) {
       b.placePieces({{0, BUDDHA}, {1, BUDDHA}});
     },
     hasValidPieceExchange, M(noValidPieceExchangePlays)},
    {"PieceExchange_ThreePieceCityNeverTakesPart", Start::emptyPlay,
     [](Board& b) {
       // City 7 is full with all three kinds, so whatever city 0 offered would already be there.
       b.placePieces({{0, RICE}, {7, BUDDHA}, {7, HELMET}, {7, RICE}});
     },
     hasValidPieceExchange, M(noValidPieceExchangePlays)},
    {"PieceExchange_ClosedCityNeverTakesPart", Start::emptyPlay,
     [](Board& b) {
       // The kinds differ and the rice stays in city 1, because the city is closed on the state
       // alone. Just the closure rules the swap out.
       b.placePieces({{0, BUDDHA}, {1, RICE}});
       b.state.closeCity(CityID(1));
     },
     hasValidPieceExchange, M(noValidPieceExchangePlays)},
    {"PieceExchange_LastCityPairs", Start::emptyPlay,
     [](Board& b) {
       // Cities 15 and 16 are the last two of the built-in board, so a search that stopped one
       // city early would miss the pair.
       b.placePieces({{15, HELMET}, {16, RICE}});
     },
     hasValidPieceExchange, M(OK)},
    {"PieceExchange_OneSidedDifference", Start::emptyPlay,
     [](Board& b) {
       // City 2 has a helmet that city 12 lacks, but city 12 can offer just a buddha, which city 2
       // has. A swap needs something new for both sides.
       b.placePieces({{2, BUDDHA}, {2, HELMET}, {12, BUDDHA}});
     },
     hasValidPieceExchange, M(noValidPieceExchangePlays)},
    {"ExchangeableTile_NoTileExchangeInPlay", Start::testPlay,
     [](Board& b) { turnWithTileInPlay(b, T::buddha3); },
     by(isExchangeableTile, tilePlacement(tile0(T::buddha3), L4), P0), M(notInTileExchange)},
    {"ExchangeableTile_OwnLandTile", Start::testPlay,
     [](Board& b) { turnWithTileInPlay(b, T::tile_exchange); },
     by(isExchangeableTile, tilePlacement(tile0(T::tile_exchange), L4), P0), M(OK)},
    {"StartPlay_PlayOpen", Start::testPlay, openPieceExchange, canStartPlay, M(playInProgress)},
    {"StartPlay_GameOverFirst", Start::testPlay,
     [](Board& b) {
       // Two refusals apply at once here, the closed cities and the open play, and the end of the
       // game must be the one reported.
       b.closeAllCities();
       openPieceExchange(b);
     },
     canStartPlay, M(noOpenCities)},
    {"FirstExchangePiece_PieceInPlay", Start::testPlay, [](Board& b) { firstPieceChosen(b, BUDDHA, C0); },
     isFirstExchangePiece, M(firstExchangePieceSelected)},
};

INSTANTIATE_TEST_SUITE_P(Composites, EvaluatorCheck, ::testing::ValuesIn(COMPOSITE_CASES), caseName);

// ---------------------------------------------------------------------------
// The end-of-game test

struct EndCase {
  const char* name;
  // Switches the conditions on captured kinds and on four tied pieces. Without them just the lack
  // of open cities ends the game.
  bool classicRules;
  std::function<void(Board&)> setup;
  RefereeMessage expected;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) {
  return out << c.name;
}

class EndOfGame : public ::testing::TestWithParam<EndCase> {};

// Adds to the player's count and leaves the cities as they are, so the total of a kind may exceed
// what the board could have given.
void capture(Board& b, PlayerID player, Piece piece, int count) {
  for (int i = 0; i < count; ++i) {
    b.state.addCapturedPiece(player, piece);
  }
}

// Moves the named pieces out of their cities to the discard pile while the cities stay open. Each
// pair names a piece that the default board has in that city.
void discard(Board& b, std::initializer_list<std::pair<int, Piece>> pieces) {
  for (const auto& piece : pieces) {
    b.state.discardPiece(CityID(piece.first), piece.second);
  }
}

// The built-in two-player board of the default game, seven pieces per kind.
// Pieces are taken out of cities and counted for players directly: the test
// reads counts, not a consistent history.
const EndCase END_CASES[] = {
    {"GameGoesOn", true, nothing, M(OK)},
    {"AllBuddhasCaptured", true,
     [](Board& b) {
       // 4 and 2 captured plus 1 discarded make 7, all the buddhas there are. A kind is used up
       // when no piece of it is left to win, so discarded pieces count along with those of both
       // players.
       capture(b, P0, BUDDHA, 4);
       capture(b, P1, BUDDHA, 2);
       discard(b, {{0, BUDDHA}});
     },
     M(allBuddhasCaptured)},
    {"AllHelmetsCaptured", true, [](Board& b) { capture(b, P1, HELMET, 7); }, M(allHelmetsCaptured)},
    {"AllRiceCaptured", true,
     [](Board& b) {
       capture(b, P0, RICE, 3);
       capture(b, P1, RICE, 4);
     },
     M(allRiceCaptured)},
    {"BuddhasBeforeRiceAndOpenCities", true,
     [](Board& b) {
       // All rice, all buddhas and the last open city are gone at once. The answer fixes the
       // order: buddhas come first.
       capture(b, P0, RICE, 7);
       capture(b, P1, BUDDHA, 7);
       for (int city = 0; city <= 16; ++city) {
         b.state.closeCity(CityID(city));
       }
     },
     M(allBuddhasCaptured)},
    {"FourPiecesTied", true,
     [](Board& b) {
       // Two buddhas, a helmet and a rice make four discarded pieces; the kinds are added
       // together.
       discard(b, {{0, BUDDHA}, {4, BUDDHA}, {1, HELMET}, {3, RICE}});
     },
     M(fourPiecesTied)},
    {"ThreePiecesTied", true,
     [](Board& b) {
       // One piece fewer than in the case before, and the game goes on.
       discard(b, {{0, BUDDHA}, {1, HELMET}, {3, RICE}});
     },
     M(OK)},
    {"CapturesDoNotCountAsTied", true,
     [](Board& b) {
       // Three captured and three discarded pieces make six, but just the three discarded ones
       // count as tied, which is below four.
       capture(b, P0, BUDDHA, 3);
       discard(b, {{1, HELMET}, {3, RICE}, {8, RICE}});
     },
     M(OK)},
    {"KindCapturedBeforeTied", true,
     [](Board& b) {
       // 3 captured and 4 discarded helmets use up all 7, while 4 discarded pieces also meet the
       // tied condition. The used-up kind is reported first.
       capture(b, P0, HELMET, 3);
       discard(b, {{1, HELMET}, {5, HELMET}, {11, HELMET}, {15, HELMET}});
     },
     M(allHelmetsCaptured)},
    {"EverythingDiscarded", true, [](Board& b) { b.closeAllCities(); }, M(allBuddhasCaptured)},
    {"NoOpenCityAfterCaptures", true,
     [](Board& b) {
       // Closed on the state alone, the cities keep their pieces: nothing counts as captured or
       // discarded, so the classic conditions don't hold and the closed cities give the answer.
       for (int city = 0; city <= 16; ++city) {
         b.state.closeCity(CityID(city));
       }
     },
     M(noOpenCities)},
    {"NoOpenCity", false, [](Board& b) { b.closeAllCities(); }, M(noOpenCities)},
    {"ClassicConditionsIgnoredWithoutClassicRules", false,
     [](Board& b) {
       // Seven buddhas captured and four pieces discarded would end the game twice over under the
       // classic rules. With those switched off and cities still open, it goes on.
       capture(b, P0, BUDDHA, 7);
       discard(b, {{1, HELMET}, {5, HELMET}, {3, RICE}, {8, RICE}});
     },
     M(OK)},
};

TEST_P(EndOfGame, ChecksTheConditionsInOrder) {
  const EndCase& c = GetParam();
  Board board(Start::defaultPlay);
  // Set after the state has been built; the checks read the rule through the state's
  // configuration, so the change takes effect at once.
  board.config.setClassicRules(c.classicRules);
  c.setup(board);
  EXPECT_EQ(checkGameEndCondition(board.state), c.expected)
      << describeRefereeMessage(checkGameEndCondition(board.state).getSymbol());
  // The two functions answer opposite questions. OK from checkGameEndCondition means no condition
  // holds and the game continues, for which isGameOver says gameInProgress; with a condition met,
  // isGameOver says OK.
  EXPECT_EQ(isGameOver(board.state), c.expected == IS_OK_MESSAGE ? M(gameInProgress) : M(OK));
}

INSTANTIATE_TEST_SUITE_P(Conditions, EndOfGame, ::testing::ValuesIn(END_CASES),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.name);
                         });

// Outside game play the check still answers while the classic rules are off, but with them on it
// throws.
TEST(EndOfGameOutsideGamePlay, ClassicRulesNeedGamePlay) {
  Board board(Start::testCities);
  EXPECT_EQ(checkGameEndCondition(board.state), M(OK)); // only the open cities count
  board.config.setClassicRules(true);
  try {
    checkGameEndCondition(board.state);
    // Reached just when the check returns normally; FAIL then records the failure and leaves the
    // test.
    FAIL() << "no throw";
  } catch (const ZTypes::ZException& e) {
    EXPECT_STREQ(e.what(), "game play phase is required for current operation");
  }
}

// ---------------------------------------------------------------------------
// Plays and turns as records

Play playOf(std::initializer_list<GameEvent> events) {
  // Builds a play on its own, outside a game, so a record can be judged without opening a turn.
  Play play;
  for (const GameEvent& event : events) {
    play.addEvent(event);
  }
  return play;
}

TEST(PlayChecks, TellFastNormalAndExchangePlays) {
  Board board(Start::testPlay);
  const GameState& s = board.state;
  const Play empty;
  const Play ship = playOf({tilePlacement(tile0(T::ship1B), W0)});
  const Play normal = playOf({tilePlacement(tile0(T::buddha3), L1)});
  // The two placements of one exchange: the exchange tile on L4, then the lifted rice3 on L1. As a
  // whole it counts as a normal play.
  const Play tileExchange =
      playOf({tilePlacement(tile0(T::tile_exchange), L4), tilePlacement(tile0(T::rice3), L1)});
  const Play pieceExchange = playOf({pieceExchangeTile()});

  EXPECT_EQ(tilesPlayed(empty, s), M(emptyPlay));
  EXPECT_EQ(isFastTilePlay(empty, s), M(emptyPlay));
  EXPECT_EQ(isFastTilePlay(ship, s), M(OK));
  EXPECT_EQ(isFastTilePlay(pieceExchange, s), M(OK));
  EXPECT_EQ(isFastTilePlay(normal, s), M(normalTilePlay));
  EXPECT_EQ(isFastTilePlay(tileExchange, s), M(normalTilePlay));
  EXPECT_EQ(isTileExchangePlay(empty, s), M(emptyPlay));
  EXPECT_EQ(isTileExchangePlay(tileExchange, s), M(OK));
  EXPECT_EQ(isTileExchangePlay(normal, s), M(notTileExchangePlay));
  EXPECT_EQ(isPieceExchangePlay(empty, s), M(emptyPlay));
  EXPECT_EQ(isPieceExchangePlay(pieceExchange, s), M(OK));
  EXPECT_EQ(isPieceExchangePlay(ship, s), M(notPieceExchangePlay));

  Turn turn(P0);
  EXPECT_EQ(hasntPlayedNormalTile(turn, s), M(OK));
  // addPlay appends an empty play and returns it by reference; the assignment fills it in place.
  // The turn grows from here, so the later expectation sees the ship and the normal tile together.
  turn.addPlay() = ship;
  EXPECT_EQ(hasntPlayedNormalTile(turn, s), M(OK));
  turn.addPlay() = normal;
  EXPECT_EQ(hasntPlayedNormalTile(turn, s), M(normalTilePlay));
  Turn withEmptyPlay(P0);
  // The play stays empty and comes before a normal one. The expected answer is emptyPlay: an empty
  // play is reported rather than skipped over.
  withEmptyPlay.addPlay();
  withEmptyPlay.addPlay() = normal;
  EXPECT_EQ(hasntPlayedNormalTile(withEmptyPlay, s), M(emptyPlay));
}

TEST(TileChecks, KindsOfTile) {
  Board board(Start::testPlay);
  const GameState& s = board.state;
  // The tile exchange and the ronin count as land tiles although they show no kind of piece; ships
  // and the piece exchange don't.
  EXPECT_EQ(isLandTile(tileSelection(tile0(T::tile_exchange)), s), M(OK));
  EXPECT_EQ(isLandTile(tileSelection(tile0(T::ronin)), s), M(OK));
  EXPECT_EQ(isLandTile(tileSelection(tile0(T::ship2)), s), M(notLandTile));
  EXPECT_EQ(isLandTile(tileSelection(tile0(T::piece_exchange)), s), M(notLandTile));
  EXPECT_EQ(isWaterTile(tileSelection(tile0(T::ship1A)), s), M(OK));
  EXPECT_EQ(isWaterTile(tileSelection(tile0(T::tavrel3)), s), M(notWaterTile));
  EXPECT_EQ(isNotFastTile(tileSelection(tile0(T::ronin)), s), M(fastTile));
  EXPECT_EQ(isNotFastTile(tileSelection(tile0(T::tile_exchange)), s), M(OK));
  EXPECT_EQ(isPlayableFastTile(tileSelection(tile0(T::rice2)), s), M(notFastTile));
  EXPECT_EQ(isPlayableFastTile(tileSelection(tile0(T::ronin)), s), M(OK));
  EXPECT_EQ(isPlayableFastTile(tileSelection(tile0(T::piece_exchange)), s), M(OK)); // cities 0 and 1 can swap
  // Leaves cities 0 and 2 open. City 2 holds three pieces and can't take part, so city 0 has no
  // partner and the same tile is now refused.
  board.closeCity(1);
  board.closeCity(3);
  EXPECT_EQ(isPlayableFastTile(tileSelection(tile0(T::piece_exchange)), s), M(noValidPieceExchangePlays));
}

// An allowed placement with the kind it should report. There is no message field, because OK is
// expected for each of these.
struct KindCase {
  const char* name;
  std::function<void(Board&)> setup;
  GameEvent event;
  TilePlacementKind kind;
};

TEST(TilePlacementKinds, AllowedPlacementsSayHowTheyAreCarriedOut) {
  const KindCase cases[] = {
      {"land", [](Board& b) { turnWithTileInPlay(b, T::buddha3); }, tilePlacement(tile0(T::buddha3), L1),
       TilePlacementKind::landTile},
      {"ship", [](Board& b) { turnWithTileInPlay(b, T::ship1B); }, tilePlacement(tile0(T::ship1B), W0),
       TilePlacementKind::shipTile},
      {"exchange start", [](Board& b) { turnWithTileInPlay(b, T::tile_exchange); },
       tilePlacement(tile0(T::tile_exchange), L4), TilePlacementKind::tileExchangeStart},
      {"exchange landing", tileExchangeLifted, tilePlacement(tile0(T::rice3), L1),
       TilePlacementKind::tileExchangeLanding},
      {"piece exchange",
       [](Board& b) {
         b.setHand(P0, {T::buddha3, T::piece_exchange});
         turnWithTileInPlay(b, T::piece_exchange);
       },
       pieceExchangeTile(), TilePlacementKind::pieceExchangeTile},
  };
  for (const KindCase& c : cases) {
    Board board(Start::testPlay);
    c.setup(board);
    // Starts at none, so a matching kind must have been written by the check.
    TilePlacementKind kind = TilePlacementKind::none;
    EXPECT_EQ(checkTilePlacement(c.event, P0, board.state, kind), M(OK)) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
  }
  Board board(Start::testPlay);
  turnWithTileInPlay(board, T::buddha3);
  // Starts at a real kind on purpose: after a refusal the check must have reset it to none, so a
  // caller can't act on a value left from before.
  TilePlacementKind kind = TilePlacementKind::landTile;
  EXPECT_EQ(checkTilePlacement(tilePlacement(tile0(T::buddha3), W0), P0, board.state, kind), M(notLandHex));
  EXPECT_EQ(kind, TilePlacementKind::none);
}

// ---------------------------------------------------------------------------
// Programming errors of the caller end in exceptions, not answers.

TEST(EvaluatorMisuse, ThrowsInsteadOfReadingWhatIsNotThere) {
  Board board(Start::testPlay);
  const GameState& s = board.state;
  try {
    // L1 is a land, so there is no city to ask about. Finding the CityID for it throws; no refusal
    // is returned.
    checkPieceCapture(pieceCapture(BUDDHA, L1), s);
    FAIL() << "no throw";
  } catch (const ZTypes::ZException& e) {
    EXPECT_STREQ(e.what(), "attempt to get CityID for non-city");
  }
  try {
    // Needs an open turn, and the test game starts without one.
    hasPlaysThisTurn(s);
    FAIL() << "no throw";
  } catch (const ZTypes::ZException& e) {
    EXPECT_STREQ(e.what(), "No turn in progress.");
  }
  // A player outside the game is refused, not read from a spare slot.
  EXPECT_THROW(isHandSelected(GameEvent(), PlayerID(2), s), ZTypes::ZBadParameterException);
  // Tile and asker name the same player, so owner and sender agree and the player's number is what
  // is wrong: the game has players 0 and 1.
  EXPECT_THROW(isTileInHand(tileSelection(Tile(PlayerID(3), TileType(T::buddha2))), PlayerID(3), s),
               ZTypes::ZBadParameterException);
}

TEST(EvaluatorMisuse, PieceOfNoKindIsNowhere) {
  Board board(Start::testPlay);
  // City 2 holds all three kinds in the test game, so the refusal is due to the piece itself.
  // Unlike a wrong hex or player, an illegal piece gets an ordinary answer and no exception, here
  // and as a piece to place.
  EXPECT_EQ(isPieceInCity(pieceSelection(ILLEGAL_PIECE, C2), board.state), M(pieceNotInCity));
  EXPECT_EQ(isPieceToPlace(pieceSelection(ILLEGAL_PIECE, C2), board.state), M(invalidPiece));
}

} // namespace
} // namespace Tavrel
