// Random play through the game controller: short games of two to four seats,
// host-driven and computer, basic and advanced, with and without the classic
// rules, on the built-in boards and on generated maps that stress the rules.
// The host-driven seats send random events, legal and not, and the queues are
// worked at random moments. After every step the game must still be able to
// go on, a refused event must have changed nothing, and the game must save to
// a text that loads and saves again to the same text.
//
// Environment: TAVREL_RANDOM_PLAY_GAMES sets the number of games (the
// sanitizer build plays fewer by default), TAVREL_RANDOM_PLAY_SEED replays the
// one game of that seed, and TAVREL_RANDOM_PLAY_ALL plays on past a failure.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AITestSupport.h"
#include "foundation/ZException.h"
#include "foundation/ZRandom.h"
#include "model/GameConfiguration.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelSymbols.h"
#include "model/TavrelTypes.h"
#include "rules/CustomMaps.h"
#include "rules/GameController.h"
#include "rules/GameFlowDriver.h"
#include "rules/LingoPlayer.h"
#include "rules/RefereeMessages.h"

namespace {

using namespace Tavrel;
using RulesTestSupport::configureEvent;
using RulesTestSupport::messageName;
using RulesTestSupport::phaseEvent;
using RulesTestSupport::turnEvent;

// Every step of every game is saved and loaded, which sets the pace.
#ifdef TAVREL_SANITIZED_TESTS
constexpr int DEFAULT_GAMES = 20;
#else
constexpr int DEFAULT_GAMES = 150;
#endif
constexpr unsigned long FIRST_SEED = 20261227;
// Far more than a game on the largest map needs with every detour taken.
constexpr int MAX_STEPS = 30000;

int gamesToPlay() {
  const char* const games = std::getenv("TAVREL_RANDOM_PLAY_GAMES");
  return games != nullptr ? std::atoi(games) : DEFAULT_GAMES;
}

// One game's choices, drawn from its seed.
struct Setup {
  int players = 2;
  std::vector<ZTypes::Symbol> seats;
  int firstPlayer = 0;
  bool advanced = false;
  bool classic = false;
  bool customMap = false;
  RulesTestSupport::GeneratedMapLayout layout;

  std::string describe() const {
    std::ostringstream out;
    out << players << " players (";
    for (const ZTypes::Symbol seat : seats) {
      out << " " << tavrelSymbolName(seat.getZLong());
    }
    out << " ), first " << firstPlayer << (advanced ? ", advanced" : ", basic")
        << (classic ? ", classic rules" : "");
    if (customMap) {
      out << ", generated map: " << layout.twoPieceCities << " two-piece cities, " << layout.extraLands
          << " extra land, " << layout.waters << " water";
    } else {
      out << ", built-in board";
    }
    return out.str();
  }
};

class RandomGame {
public:
  explicit RandomGame(unsigned long seed) : mSeed(seed), mRandom(seed) {}

  // Plays the game to its decision; an empty answer when every check held.
  std::string play() {
    ZUtilities::seedRandomGenerator(mSeed);
    mSetup = drawSetup();
    RulesTestSupport::ScopedCustomMapStore maps;
    if (mSetup.customMap) {
      // As much extra land as the players' tiles can fill, as xAddCustomMap takes it.
      GameMapDefinition map = RulesTestSupport::generatedMapDefinition(mSetup.layout);
      while (!GameConfiguration::isPlayableCustomMap(map) && mSetup.layout.extraLands > 0) {
        --mSetup.layout.extraLands;
        map = RulesTestSupport::generatedMapDefinition(mSetup.layout);
      }
      if (!GameConfiguration::isPlayableCustomMap(map)) {
        fault("the generated map is not playable");
        return mFault;
      }
      maps.store(map2, map);
    }
    mText = mController.saveGame();
    try {
      for (mSteps = 0; mSteps < MAX_STEPS && mFault.empty(); ++mSteps) {
        if (finished()) {
          return "";
        }
        step();
        if (mFault.empty()) {
          checkSavedText();
        }
      }
    } catch (const std::exception& e) {
      fault(std::string("exception: ") + e.what());
    }
    if (mFault.empty()) {
      fault("no decision within the step bound");
    }
    return mFault;
  }

  std::string report() const {
    std::ostringstream out;
    out << "seed " << mSeed << " (TAVREL_RANDOM_PLAY_SEED=" << mSeed << " replays it): " << mSetup.describe()
        << "\nfailed at step " << mSteps << ": " << mFault << "\nlast steps:";
    const std::size_t from = mLog.size() > 60 ? mLog.size() - 60 : 0;
    for (std::size_t i = from; i < mLog.size(); ++i) {
      out << "\n  " << mLog[i];
    }
    return out.str();
  }

private:
  int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(mRandom); }
  bool chance(int percent) { return below(100) < percent; }

  Setup drawSetup() {
    Setup setup;
    // Mostly small games, so that many fit in the time.
    setup.players = chance(50) ? 2 : 3 + below(2);
    // Computer seats think for most of the time a game takes: one game in
    // four has them.
    const ZTypes::Symbol computers[] = {AI0, AI1, AI2, AI3};
    const bool withComputers = chance(25);
    for (int p = 0; p < setup.players; ++p) {
      setup.seats.push_back(withComputers && chance(60) ? computers[below(4)] : local);
    }
    setup.firstPlayer = below(setup.players);
    setup.advanced = chance(50);
    setup.classic = chance(50);
    setup.customMap = chance(90);
    RulesTestSupport::GeneratedMapLayout& layout = setup.layout;
    layout.playerCount = static_cast<ZTypes::ZUByte>(setup.players);
    const int pieces = GameConfiguration::piecesPerTypeFor(layout.playerCount);
    const int mostTwoPiece = (3 * pieces - 3) / 2;
    layout.twoPieceCities = chance(40) ? mostTwoPiece : below(mostTwoPiece + 1);
    layout.extraLands = chance(20) ? 40 : below(7);
    layout.waters = chance(50) ? below(3) : (chance(20) ? 108 : below(40));
    return setup;
  }

  void fault(const std::string& what) {
    if (!mFault.empty()) {
      return;
    }
    std::ostringstream state;
    state << what << "\n  phase " << int(phase()()) << " (board " << int(game().phase()) << "), seat to move "
          << int(game().currentPlayer()()) << ", hands";
    for (ZTypes::ZSByte p = 0; p < game().configuration().getPlayerCount(); ++p) {
      const PlayerState& player = game().getPlayerState(PlayerID(p));
      state << " " << player.numTilesInHand() << "/" << player.handCapacity().getZLong();
    }
    int emptyLands = 0;
    for (int land = 0; land <= map().getMaxLandID()(); ++land) {
      emptyLands += game().getLandHexContents(LandID(land)).type().exists() ? 0 : 1;
    }
    state << ", " << emptyLands << " empty land, " << int(game().numOpenCities())
          << " open cities, tile in play " << int(game().tileTypeInPlay()()) << ", the seat to move holds";
    for (const TileType type : game().getPlayerState(game().currentPlayer()).hand()) {
      state << " " << tavrelSymbolName(type.getSymbol().getZLong());
    }
    mFault = state.str();
  }
  void log(const std::string& what) { mLog.push_back(std::to_string(mSteps) + ": " + what); }

  const GameState& game() const { return mController.getGameState(); }
  const MapConfiguration& map() const { return game().configuration().getMapConfiguration(); }
  GamePhase phase() const { return mController.getCurrentPhase(); }
  bool inPhase(GamePhase::GamePhaseEnum wanted) const { return phase() == GamePhase(wanted); }
  bool isHostSeat(PlayerID seat) {
    return dynamic_cast<LingoPlayer*>(&mController.getPlayerObject(seat)) != nullptr;
  }

  bool queuesBusy() {
    if (mController.getQueuedEventCount(SYSTEM_PLAYER) > 0) {
      return true;
    }
    for (ZTypes::ZSByte p = 0; p <= mController.getMaxPlayerID()(); ++p) {
      if (mController.getQueuedEventCount(PlayerID(p)) > 0 ||
          mController.checkUpdates(PlayerID(p)).pendingEvents() > 0) {
        return true;
      }
    }
    return false;
  }
  bool finished() { return inPhase(GamePhase::gameDecision) && !queuesBusy(); }

  // The basic game's city configuration has no player turns.
  bool playersMayAct() {
    if (phase()() < 0) {
      return false;
    }
    return mSetup.advanced || !inPhase(GamePhase::cityConfiguration);
  }

  // --- One step -------------------------------------------------------------------------

  void step() {
    const int roll = below(100);
    if (roll < 35 && workQueues()) {
      return;
    }
    if (roll < 50) {
      noise();
      return;
    }
    // The movie may start game play over at any moment, in a turn too.
    if (roll < 52 && inPhase(GamePhase::gamePlay)) {
      log("enterGamePlay");
      mController.getRefereeController().enterGamePlay();
      mTried.clear();
      return;
    }
    if (plannedMove()) {
      return;
    }
    if (!workQueues()) {
      fault("nothing moves: no queued work and no accepted action for the seat to move (" + refusals() + ")");
    }
  }

  // What the seat to move is told for its turn's own events and its tiles.
  std::string refusals() {
    const PlayerID seat = game().currentPlayer();
    std::vector<GameEvent> events = {turnEvent(GameEventType::startTurn, seat),
                                     turnEvent(GameEventType::skipTurn, seat),
                                     turnEvent(GameEventType::endTurn, seat)};
    for (const TileType type : game().getPlayerState(seat).hand()) {
      GameEvent select;
      select.initTileSelection(Tile(seat, type), HexID());
      events.push_back(select);
    }
    std::string said;
    for (GameEvent& event : events) {
      try {
        said += (said.empty() ? "" : ", ") + messageName(mController.handleEvent(seat, event, false));
      } catch (const std::exception& e) {
        said += std::string(", threw ") + e.what();
      }
    }
    return said;
  }

  // One piece of queue work, chosen at random among what there is.
  bool workQueues() {
    std::vector<int> work; // -2: the system queue; p: deliver to p; 10 + p: fetch for p
    if (mController.getQueuedEventCount(SYSTEM_PLAYER) > 0) {
      work.push_back(-2);
    }
    for (ZTypes::ZSByte p = 0; p <= mController.getMaxPlayerID()(); ++p) {
      if (mController.getQueuedEventCount(PlayerID(p)) > 0) {
        work.push_back(p);
      }
      if (mController.checkUpdates(PlayerID(p)).pendingEvents() > 0) {
        work.push_back(10 + p);
      }
    }
    if (work.empty()) {
      return false;
    }
    const int chosen = work[static_cast<std::size_t>(below(static_cast<int>(work.size())))];
    if (chosen == -2) {
      const GameEvent next = mController.getQueuedSystemEvent().event();
      const std::string event = describe(next);
      const std::string answer = messageName(mController.processSystemQueue());
      log("system queue: " + event + " -> " + answer);
      if (answer == "criticalFailure") {
        fault("the system queue answered criticalFailure");
      }
      // The engine queues only what it will take: a refusal there would have
      // changed the queue.
      if (answer != "update" && mController.saveGame() != mText) {
        fault("the system queue refused its event and changed the game");
      }
    } else if (chosen < 10) {
      log("deliver to " + std::to_string(chosen));
      mController.processPlayerQueue(PlayerID(chosen));
    } else {
      const PlayerID seat(chosen - 10);
      LingoPlayer& player = dynamic_cast<LingoPlayer&>(mController.getPlayerObject(seat));
      const TrackedGameEvent held = player.retrieveHeldEvent();
      log("fetch for " + std::to_string(chosen - 10));
      mController.acknowledgeEvent(held.eventID(), seat);
    }
    return true;
  }

  static std::string describe(const GameEvent& event) {
    std::ostringstream out;
    out << "type " << int(event.type()());
    if (event.type()() <= GameEventType::endPhase) {
      out << " " << tavrelSymbolName(event.property().getZLong()) << " "
          << tavrelSymbolName(event.value().getZLong());
    } else if (event.type()() <= GameEventType::undoPlay) {
      out << " player " << int(event.playerID()());
    } else {
      out << " tile " << int(event.tile().type()()) << "/" << int(event.tile().player()()) << " piece "
          << int(event.piece()()) << " hex " << event.hexID()();
    }
    return out.str();
  }

  // Sends an event and checks that a refusal, or a check without commit,
  // changed nothing.
  RefereeMessage send(PlayerID sender, GameEvent event, bool commit, const char* why) {
    RefereeMessage answer;
    std::string thrown;
    try {
      answer = mController.handleEvent(sender, event, commit);
    } catch (const std::exception& e) {
      // Reported by the host bridge; it must leave the game as it was.
      thrown = e.what();
    }
    const std::string said = thrown.empty() ? messageName(answer) : "threw " + thrown;
    log(std::string(why) + " from " + std::to_string(sender()) + (commit ? "" : " (check)") + ": " +
        describe(event) + " -> " + said);
    if (said == "criticalFailure") {
      fault("an event answered criticalFailure");
    }
    const bool changed = commit && thrown.empty() && answer == UPDATE_MESSAGE;
    if (changed && event.type()() == GameEventType::tileDraw) {
      mHandsEnded.erase(sender());
    }
    if (changed && std::string(why) == "noise") {
      // An undo may give back a tile already tried.
      mTried.clear();
    }
    const std::string after = mController.saveGame();
    if (!changed && after != mText) {
      fault("a refused or unapplied event changed the game");
    }
    mText = after;
    return thrown.empty() ? answer : REFEREE_MESSAGE(badParameter);
  }
  bool accepted(PlayerID sender, const GameEvent& event) {
    GameEvent probe = event;
    try {
      return mController.handleEvent(sender, probe, false) == IS_OK_MESSAGE;
    } catch (const std::exception&) {
      return false;
    }
  }

  // A random event from a random seat, mostly one the rules refuse.
  void noise() {
    const PlayerID seat(below(mSetup.players));
    if (!playersMayAct()) {
      return;
    }
    const Tile tile(PlayerID(below(mSetup.players)), TileType(static_cast<ZTypes::ZSByte>(below(21) - 1)));
    const HexID hex(below(map().getMaxHexID()() + 2) - 1);
    HexID city;
    if (chance(80) && map().getMaxCityID()() >= 0) {
      city = map().getCityHexID(CityID(below(map().getMaxCityID()() + 1)));
    }
    const Piece piece(static_cast<ZTypes::ZSByte>(below(4) - 1));
    GameEvent event;
    const int kind = below(12);
    switch (kind) {
    case 0:
      event = turnEvent(GameEventType::startTurn, seat);
      break;
    case 1:
      event = turnEvent(GameEventType::skipTurn, seat);
      break;
    case 2:
      event = turnEvent(GameEventType::endTurn, seat);
      break;
    case 3:
      event = turnEvent(GameEventType::undoTurn, seat);
      break;
    case 4:
      event = turnEvent(GameEventType::undoPlay, seat);
      break;
    case 5:
      event.initTileSelection(chance(20) ? NULL_TILE : tile, HexID());
      break;
    case 6:
      event.initPieceSelection(piece, chance(50) ? HexID() : city);
      break;
    case 7:
      event.initTileDraw(tile);
      break;
    case 8:
      event.initTilePlacement(tile, hex);
      break;
    case 9:
      event.initPiecePlacement(piece, city);
      break;
    case 10: {
      // The movie ending the phase it is in, early or not, or entering and
      // leaving turns itself, a player's own or another's, once or twice.
      if (phase()() < 0) {
        return;
      }
      const int flow = below(4);
      if (flow < 2) {
        send(SYSTEM_PLAYER, phaseEvent(GameEventType::endPhase, phase().getSymbol()),
             !queuesBusy() && !game().isTurnInProgress() && chance(50), "endPhase");
      } else {
        const PlayerID player = chance(50) ? game().currentPlayer() : seat;
        send(SYSTEM_PLAYER, turnEvent(flow == 2 ? GameEventType::exitTurn : GameEventType::enterTurn, player),
             chance(50), "flow");
      }
      return;
    }
    default:
      event.initPieceCapture(PlayerID(below(mSetup.players + 1) - 1), piece, city);
      break;
    }
    if (!city.isLegal() &&
        (event.type()() == GameEventType::piecePlacement || event.type()() == GameEventType::pieceCapture)) {
      // Piece events name a city; the host bridge checks hexes.
      return;
    }
    send(seat, event, chance(70), "noise");
  }

  // --- The movie's own moves and the host-driven seats' legal ones ---------------------------

  bool plannedMove() {
    if (!mStarted) {
      mStarted = true;
      return send(SYSTEM_PLAYER, phaseEvent(GameEventType::enterPhase, beforeGame), true, "movie") ==
             UPDATE_MESSAGE;
    }
    switch (phase()()) {
    case GamePhase::invalidPhase:
      return false;
    case GamePhase::gameOptions:
      if (!mOptionsSent) {
        sendOptions();
        return true;
      }
      return endPhase();
    case GamePhase::handSelection:
      return chooseHands() || endPhase();
    case GamePhase::cityConfiguration:
    case GamePhase::gamePlay:
      return seatMove() || endPhase();
    case GamePhase::gameDecision:
      return false;
    default:
      return endPhase();
    }
  }

  // The movie ends a phase, mostly once everything has come to rest.
  bool endPhase() {
    if ((queuesBusy() || game().isTurnInProgress()) && chance(70)) {
      return false;
    }
    const GameEvent end = phaseEvent(GameEventType::endPhase, phase().getSymbol());
    return accepted(SYSTEM_PLAYER, end) && send(SYSTEM_PLAYER, end, true, "movie") == UPDATE_MESSAGE;
  }

  void sendOptions() {
    mOptionsSent = true;
    const ZTypes::Symbol values[] = {value0, value1, value2, value3, value4};
    const ZTypes::Symbol seats[] = {player0, player1, player2, player3};
    std::vector<std::pair<ZTypes::Symbol, ZTypes::Symbol>> options = {
        {host, player0},
        {playerID, player0},
        {playerCount, values[mSetup.players]},
        {firstPlayer, values[mSetup.firstPlayer]},
        {advancedGame, mSetup.advanced ? value1 : value0},
        {classicRules, mSetup.classic ? value1 : value0}};
    for (int p = 0; p < mSetup.players; ++p) {
      options.push_back({seats[p], mSetup.seats[static_cast<std::size_t>(p)]});
    }
    if (mSetup.customMap) {
      options.push_back({gameMap, map2});
    }
    for (const auto& option : options) {
      send(SYSTEM_PLAYER, configureEvent(option.first, option.second), true, "option");
    }
  }

  // Hand selection: a host seat draws a random tile of its deck, or ends its
  // turn once its hand is full.
  bool chooseHands() {
    if (!mSetup.advanced || !playersMayAct()) {
      return false;
    }
    for (ZTypes::ZSByte p = 0; p < mSetup.players; ++p) {
      const PlayerID seat(p);
      if (!isHostSeat(seat)) {
        continue;
      }
      const PlayerState& state = game().getPlayerState(seat);
      const ZTypes::ZULong capacity = static_cast<ZTypes::ZULong>(state.handCapacity().getZLong());
      if (state.numTilesInHand() != capacity) {
        // Too few: draw from the deck; too many: a draw of a hand tile puts it back.
        const bool fromDeck = state.numTilesInHand() < capacity;
        std::vector<GameEvent> draws;
        for (ZTypes::ZSByte t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
          GameEvent draw;
          draw.initTileDraw(Tile(seat, TileType(t)));
          if ((fromDeck ? state.isTileInDeck(TileType(t)) : state.isTileInHand(TileType(t))) &&
              accepted(seat, draw)) {
            draws.push_back(draw);
          }
        }
        if (!draws.empty()) {
          send(seat, draws[static_cast<std::size_t>(below(static_cast<int>(draws.size())))], true, "move");
          return true;
        }
      }
      const GameEvent end = turnEvent(GameEventType::endTurn, seat);
      if (mHandsEnded.count(p) == 0 && accepted(seat, end)) {
        mHandsEnded.insert(p);
        send(seat, end, true, "move");
        return true;
      }
    }
    return false;
  }

  // The seat to move, when host-driven: one accepted event that takes its
  // turn on, chosen at random.
  bool seatMove() {
    const PlayerID seat = game().currentPlayer();
    if (!isHostSeat(seat) || !playersMayAct()) {
      return false;
    }
    std::vector<GameEvent> moves;
    const auto offer = [&](const GameEvent& event) {
      if (accepted(seat, event)) {
        moves.push_back(event);
      }
    };
    if (!game().isTurnInProgress()) {
      mTried.clear();
      offer(turnEvent(GameEventType::startTurn, seat));
      offer(turnEvent(GameEventType::skipTurn, seat));
    } else if (game().tileTypeInPlay().exists()) {
      const Tile tile(seat, game().tileTypeInPlay());
      for (int hex = -1; hex <= map().getMaxHexID()(); ++hex) {
        GameEvent place;
        place.initTilePlacement(tile, HexID(hex));
        offer(place);
      }
      if (moves.empty()) {
        GameEvent giveBack;
        giveBack.initTileSelection(NULL_TILE, HexID());
        offer(giveBack);
      }
    } else if (game().pieceInPlay().isLegal() && inPhase(GamePhase::cityConfiguration)) {
      for (int city = 0; city <= map().getMaxCityID()(); ++city) {
        GameEvent place;
        place.initPiecePlacement(game().pieceInPlay(), map().getCityHexID(CityID(city)));
        offer(place);
      }
      if (moves.empty()) {
        GameEvent putBack;
        putBack.initPieceSelection(Piece(), HexID());
        offer(putBack);
      }
    } else if (game().isPlayInProgress()) {
      // A piece exchange: the pieces of the open cities.
      for (int city = 0; city <= map().getMaxCityID()(); ++city) {
        for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
          GameEvent select;
          select.initPieceSelection(Piece(kind), map().getCityHexID(CityID(city)));
          offer(select);
        }
      }
    } else {
      std::vector<GameEvent> selections;
      if (inPhase(GamePhase::cityConfiguration)) {
        for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
          GameEvent select;
          select.initPieceSelection(Piece(kind), HexID());
          offer(select);
        }
      } else {
        for (const TileType type : game().getPlayerState(seat).hand()) {
          if (mTried.count(type()) == 0) {
            GameEvent select;
            select.initTileSelection(Tile(seat, type), HexID());
            offer(select);
          }
        }
      }
      const GameEvent end = turnEvent(GameEventType::endTurn, seat);
      if (accepted(seat, end) && (moves.empty() || chance(40))) {
        moves.assign(1, end);
      }
    }
    if (moves.empty()) {
      return false;
    }
    const GameEvent chosen = moves[static_cast<std::size_t>(below(static_cast<int>(moves.size())))];
    if (chosen.type()() == GameEventType::tileSelection) {
      if (chosen.tile().type().exists()) {
        mTried.insert(chosen.tile().type()());
      }
    }
    send(seat, chosen, true, "move");
    return true;
  }

  // --- The saved text ---------------------------------------------------------------------

  // The text of the game as it is now, which every step leaves in mText.
  void checkSavedText() {
    std::string text;
    if (mController.saveGame(text) != IS_OK_MESSAGE) {
      fault("the game does not save");
      return;
    }
    mText = text;
    GameController loaded;
    const RefereeMessage answer = loaded.loadGame(text);
    if (answer != IS_OK_MESSAGE) {
      fault("the saved text does not load: " + messageName(answer));
      return;
    }
    if (loaded.saveGame() != text) {
      fault("the loaded game saves to another text");
    }
  }

  const unsigned long mSeed;
  std::mt19937 mRandom;
  Setup mSetup;
  GameController mController;
  bool mStarted = false;
  bool mOptionsSent = false;
  std::set<ZTypes::ZSByte> mTried;      // tiles taken up in this turn
  std::set<ZTypes::ZSByte> mHandsEnded; // seats that ended hand selection since their last draw
  std::vector<std::string> mLog;
  std::string mText; // the saved text after the last step
  std::string mFault;
  int mSteps = 0;
};

class RandomPlayTest : public ::testing::Test {
protected:
  void SetUp() override { mClock.install(1000, 1000); }
  void TearDown() override { mClock.uninstall(); }

  AITestSupport::FakeClock mClock;
};

TEST_F(RandomPlayTest, EveryGameReachesItsDecisionAndEveryStateSavesAndLoads) {
  const char* const replay = std::getenv("TAVREL_RANDOM_PLAY_SEED");
  const unsigned long first = replay != nullptr ? std::strtoul(replay, nullptr, 10) : FIRST_SEED;
  const int games = replay != nullptr ? 1 : gamesToPlay();
  for (int g = 0; g < games; ++g) {
    RandomGame game(first + static_cast<unsigned long>(g));
    if (!game.play().empty()) {
      ADD_FAILURE() << game.report();
      if (std::getenv("TAVREL_RANDOM_PLAY_ALL") == nullptr) {
        return;
      }
    }
  }
}

} // namespace
