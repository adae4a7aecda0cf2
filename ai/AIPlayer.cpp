#include "ai/AIPlayer.h"

#include <iostream>

#include "ai/AIPersonality.h"
#include "ai/AISettings.h"
#include "ai/AIUtilities.h"
#include "foundation/ZException.h"
#include "foundation/ZNew.h"
#include "foundation/ZTickClock.h"
#include "model/BasicGameState.h"
#include "model/GameConfiguration.h"
#include "model/GameState.h"
#include "model/TavrelSymbols.h"
#include "rules/BasicRefereeManipulator.h"
#include "rules/PiecePlacementGenerator.h"
#include "rules/PlayerListener.h"

namespace TavrelAI {

namespace {

constexpr ZTypes::ZLong NUMBER_OF_AI_TYPES = 4;
static_assert(Tavrel::SymbolNumbers::AI3 - Tavrel::SymbolNumbers::AI0 == NUMBER_OF_AI_TYPES - 1,
              "the computer player types are one stretch");

} // namespace

ZTypes::ZULong sliceDeadline() {
  return ZUtilities::getTickCount() + SLICE_MILLISECONDS;
}

struct AIPlayer::PrivateData {
  PrivateData()
      : mEntryBlockCount(0), mExitBlockCount(0), mSliceCount(0), mTurnStart(0), mTurnDeadline(0),
        mTurnActive(false), mHandedOver(false) {}

  // Made at its first use: building one analyses the whole board, and copies
  // of the application state (the backup of every handler call, snapshots)
  // seldom play on.
  std::unique_ptr<AIPersonality> mPersonality;
  std::unique_ptr<Tavrel::AITurn> mAITurn;
  Tavrel::TurnPtr mFinishedTurn;
  // Taken for inspection only.
  ZTypes::ZULong mEntryBlockCount;
  ZTypes::ZULong mExitBlockCount;
  ZTypes::ZULong mSliceCount;
  ZTypes::ZULong mTurnStart;
  ZTypes::ZULong mTurnDeadline;
  bool mTurnActive;
  // The turn was fetched and its exitTurn has not arrived yet.
  bool mHandedOver;
};

// ---------------------------------------------------------------------------
// Types and capacities

bool AIPlayer::isAIPlayerType(ZTypes::Symbol type) {
  return Tavrel::stretchOffset(Tavrel::AI0, NUMBER_OF_AI_TYPES, type) >= 0;
}

std::unique_ptr<Tavrel::Player> AIPlayer::newAIPlayer(Tavrel::PlayerID seat, Tavrel::GameState& state,
                                                      Tavrel::PlayerListener& listener, ZTypes::Symbol type) {
  if (!isAIPlayerType(type)) {
    Z_THROW(ZTypes::ZBadParameterException, "invalid type Symbol for creating an AIPlayer");
  }
  return std::unique_ptr<Tavrel::Player>(new AIPlayer(seat, state, listener, type));
}

Tavrel::HandCapacity AIPlayer::getHandCapacityForPlayerType(ZTypes::Symbol type) {
  if (!isAIPlayerType(type)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad value");
  }
  // The personality knows its capacity; ask one made on a scratch board.
  const Tavrel::GameConfiguration configuration;
  const Tavrel::BasicGameState state(configuration);
  return AIPersonality::getPersonality(type, state)->handCapacity();
}

// ---------------------------------------------------------------------------
// Construction and assignment

AIPlayer::AIPlayer(Tavrel::PlayerID seat, Tavrel::GameState& state, Tavrel::PlayerListener& listener,
                   ZTypes::Symbol type)
    : Player(seat, state, listener, type), mData(new PrivateData()) {
  if (!isAIPlayerType(type)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad Player type Symbol");
  }
}

AIPlayer::~AIPlayer() = default;

Tavrel::Player& AIPlayer::operator=(const Tavrel::Player& other) {
  const AIPlayer* const computer = dynamic_cast<const AIPlayer*>(&other);
  if (computer == nullptr) {
    Z_THROW(ZTypes::ZBadParameterException, "incompatible type of player");
  }
  return operator=(*computer);
}

AIPlayer& AIPlayer::operator=(const AIPlayer& other) {
  if (other.playerID()() < -1) {
    Z_THROW(ZTypes::ZBadParameterException, "bad PlayerID");
  }
  if (!isAIPlayerType(other.type())) {
    Z_THROW(ZTypes::ZBadParameterException, "bad type symbol");
  }
  Player::operator=(other);
  setStatus(idle);
  *mData = PrivateData();
  return *this;
}

bool AIPlayer::isAI() const {
  return true;
}

Tavrel::HandCapacity AIPlayer::getHandCapacity() const {
  return personality().handCapacity();
}

const AIPersonality& AIPlayer::personality() const {
  return ownPersonality();
}

AIPersonality& AIPlayer::ownPersonality() const {
  if (!mData->mPersonality) {
    mData->mPersonality = AIPersonality::getPersonality(type(), gameState());
  }
  return *mData->mPersonality;
}

bool AIPlayer::isTurnActive() const {
  return mData->mTurnActive;
}

ZTypes::ZULong AIPlayer::sliceCount() const {
  return mData->mSliceCount;
}

// ---------------------------------------------------------------------------
// Events

void AIPlayer::updatePlayer(const Tavrel::TrackedGameEvent& tracked, long, long) {
  using Tavrel::GameEventType;
  const Tavrel::GameEvent& event = tracked.event();
  const ZTypes::ZSByte type = event.type()();
  const bool turnEvent = type == GameEventType::enterTurn || type == GameEventType::updateTurn ||
                         type == GameEventType::exitTurn;
  const bool own = turnEvent && event.playerID() == playerID();
  PrivateData& data = *mData;

  if (type == GameEventType::enterTurn) {
    listener().acknowledgeUpdates(playerID());
    if (own) {
      data.mSliceCount = 0;
      data.mEntryBlockCount = ZNew::currentBlockCount();
      // An updateTurn that came first may have started the turn already.
      if (!data.mTurnActive && !data.mFinishedTurn && !data.mHandedOver) {
        startAITurn();
      }
    }
  } else if (type == GameEventType::updateTurn && own) {
    ++data.mSliceCount;
    if (data.mTurnActive) {
      AIPersonality& personality = ownPersonality();
      if (!personality.hasMoreScenarios()) {
        if (AISettings::diagnostics()) {
          std::cout << "ran out of scenarios" << std::endl;
        }
        finishAITurn();
      } else if (!timeExpired(data.mTurnStart, data.mTurnDeadline)) {
        personality.exploreScenarios(sliceDeadline());
        if (!personality.hasMoreScenarios()) {
          if (AISettings::diagnostics()) {
            std::cout << "ran out of scenarios" << std::endl;
          }
          finishAITurn();
        }
      } else if (personality.findAcceptableTurn(sliceDeadline())) {
        // Out of time; but an empty turn the referee would refuse is searched
        // on past it, one slice at a time.
        if (AISettings::diagnostics()) {
          std::cout << "ran out of time for turn" << std::endl;
        }
        finishAITurn();
      }
    } else if (needsFreshStart()) {
      startAITurn();
    }
  } else if (type == GameEventType::exitTurn && own) {
    endActiveSearch();
    data.mFinishedTurn.reset();
    data.mHandedOver = false;
    setStatus(idle);
    data.mExitBlockCount = ZNew::currentBlockCount();
  }
  listener().acknowledgeEvent(tracked.eventID(), playerID());
}

Tavrel::TurnPtr AIPlayer::getLastTurn() {
  PrivateData& data = *mData;
  if (!data.mFinishedTurn && status() == turnComplete && needsFreshStart()) {
    // Brought back as complete without its turn: the turn is played afresh
    // within this call.
    startAITurn();
    if (data.mTurnActive) {
      while (!ownPersonality().findAcceptableTurn(sliceDeadline())) {
      }
      finishAITurn();
    }
  }
  if (!data.mFinishedTurn) {
    Z_THROW(ZTypes::ZException, "Request to get turn from AI player and Turn is not ready");
  }
  data.mHandedOver = true;
  return std::move(data.mFinishedTurn);
}

bool AIPlayer::needsFreshStart() const {
  const PrivateData& data = *mData;
  if (data.mTurnActive || data.mFinishedTurn || data.mHandedOver) {
    return false;
  }
  // Every hand is chosen at once; the other phases go seat by seat.
  const Tavrel::GameState& state = gameState();
  return state.phase() == Tavrel::GameStatePhaseEnum::handSelection || state.currentPlayer() == playerID();
}

// ---------------------------------------------------------------------------
// The turn

void AIPlayer::validateAITurnInactive() const {
  if (mData->mAITurn) {
    Z_THROW(ZTypes::ZException, "A turn is still in progress.");
  }
}

void AIPlayer::startAITurn() {
  PrivateData& data = *mData;
  AIPersonality& personality = ownPersonality();
  const Tavrel::GameState& state = gameState();

  if (state.phase() == Tavrel::GameStatePhaseEnum::handSelection) {
    validateAITurnInactive();
    const Tavrel::Hand hand = personality.chooseInitialHand();
    // The hand travels in the drawn-tile set of a turn without plays.
    Tavrel::TurnPtr turn(new Tavrel::Turn(playerID()));
    for (const Tavrel::TileType tile : hand) {
      turn->drawnTiles().addTileType(tile);
    }
    data.mFinishedTurn = std::move(turn);
    setStatus(turnComplete);
    return;
  }

  if (state.phase() == Tavrel::GameStatePhaseEnum::cityConfiguration) {
    const Tavrel::PiecePlacement placement = personality.choosePiecePlacement();
    Tavrel::GameEvent event;
    event.initPiecePlacement(placement.mPiece, placement.mCityID);
    Tavrel::TurnPtr turn(new Tavrel::Turn(playerID()));
    turn->addPlay().addEvent(event);
    data.mFinishedTurn = std::move(turn);
    setStatus(turnComplete);
    return;
  }

  // Game play. A seat that is not the current player must not start a
  // search it could never finish.
  personality.dropOpeningStrategy();
  if (state.currentPlayer() != playerID()) {
    Z_THROW(ZTypes::ZException, "mismatching player IDs");
  }
  // The turn object comes first and the seat counts as searching only once it
  // has one: a later call trusts the flag to find the turn there.
  std::unique_ptr<Tavrel::AITurn> aiTurn(new Tavrel::AITurn(playerID()));
  const ZTypes::ZULong start = ZUtilities::getTickCount();
  data.mTurnStart = start;
  // The think time is read afresh every turn; the window wraps with the clock.
  data.mTurnDeadline = start + AISettings::thinkSeconds() * 1000;
  if (AISettings::diagnostics()) {
    std::cout << "starting turn: " << data.mTurnStart << ", " << data.mTurnDeadline << std::endl;
  }
  data.mAITurn = std::move(aiTurn);
  data.mTurnActive = true;
  try {
    personality.startScenarioSearch(AIPersonality::MAX_SCENARIOS);
    if (personality.isSearchEmpty()) {
      finishAITurn();
    } else {
      personality.exploreScenarios(sliceDeadline());
      setStatus(thinking);
    }
  } catch (...) {
    // A search that failed to start is dropped whole; the seat starts afresh
    // at its next updateTurn.
    endActiveSearch();
    throw;
  }
}

void AIPlayer::finishAITurn() {
  PrivateData& data = *mData;
  AIPersonality& personality = ownPersonality();
  // Built on copies: should anything fail, the search and its turn stay as
  // they were and the next updateTurn finishes again.
  Tavrel::AITurn aiTurn(*data.mAITurn);
  if (!personality.isSearchEmpty()) {
    personality.bestTurn().toAITurn(aiTurn, gameState());
  }
  // Played out on a private copy of the board, which also finds the
  // captures and draws the refill that the referee repeats.
  Tavrel::BasicGameState board(gameState());
  board.setCurrentPlayer(playerID());
  Tavrel::BasicRefereeManipulator manipulator(board);
  Tavrel::TurnPtr turn = manipulator.processAITurn(aiTurn, true);
  for (const Tavrel::TileType drawn : manipulator.drawTiles(playerID())) {
    turn->drawnTiles().addTileType(drawn);
  }
  data.mFinishedTurn = std::move(turn);
  data.mAITurn.reset();
  personality.endScenarioSearch();
  data.mTurnActive = false;
  setStatus(turnComplete);
}

void AIPlayer::endActiveSearch() {
  PrivateData& data = *mData;
  if (data.mTurnActive) {
    ownPersonality().endScenarioSearch();
    data.mAITurn.reset();
    data.mTurnActive = false;
  }
}

} // namespace TavrelAI
