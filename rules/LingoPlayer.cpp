/*
 * Plays a seat on behalf of the host script: events are queued here and fetched one at a time.
 * updatePlayer lets four kinds of event through to holdEvent, and retrieveHeldEvent takes them out
 * in arrival order. Both steps tell the listener, so its pending count and the queue must move
 * together; each method orders its work so that a throwing listener leaves the queue unchanged.
 * The type tests rest on symbol numbers lying side by side.
 */
#include "rules/LingoPlayer.h"

#include "model/TavrelSymbols.h"
#include "rules/ComputerPlayers.h"
#include "rules/PlayerListener.h"

namespace Tavrel {

namespace {

constexpr ZTypes::ZLong NUMBER_OF_LINGO_PLAYER_TYPES = 6; // local, remote, remote_AI0 ... remote_AI3
constexpr ZTypes::ZLong NUMBER_OF_REMOTE_AI_TYPES = 4;
static_assert(SymbolNumbers::remote_AI3 - SymbolNumbers::local == NUMBER_OF_LINGO_PLAYER_TYPES - 1,
              "the host-driven player types are one stretch");
// Counted from local at 0, remote_AI0 must sit at 6 - 4 = 2 and remote_AI3 at 5.
static_assert(SymbolNumbers::remote_AI0 - SymbolNumbers::local ==
                  NUMBER_OF_LINGO_PLAYER_TYPES - NUMBER_OF_REMOTE_AI_TYPES,
              "the remote computer types close the stretch");
static_assert(SymbolNumbers::AI3 - SymbolNumbers::AI0 == NUMBER_OF_REMOTE_AI_TYPES - 1,
              "the computer types are one stretch, in the order of the remote ones");

} // namespace

LingoPlayer::LingoPlayer(PlayerID player, GameState& state, PlayerListener& listener, ZTypes::Symbol type)
    : Player(player, state, listener, type), mHandCapacity(STANDARD_HAND_CAPACITY) {
  if (isRemoteAIPlayerType(type)) {
    mHandCapacity = ComputerPlayers::maker().handCapacity(getAISymbolForPlayerType(type));
  }
}

LingoPlayer::~LingoPlayer() = default;

std::unique_ptr<Player> LingoPlayer::newLingoPlayer(PlayerID player, GameState& state,
                                                    PlayerListener& listener, ZTypes::Symbol type) {
  if (!isLingoPlayerType(type)) {
    Z_THROW(ZTypes::ZBadParameterException, "invalid type Symbol for creating a LingoPlayer");
  }
  return std::unique_ptr<Player>(new LingoPlayer(player, state, listener, type));
}

bool LingoPlayer::isLingoPlayerType(ZTypes::Symbol type) {
  return stretchOffset(local, NUMBER_OF_LINGO_PLAYER_TYPES, type) >= 0;
}

bool LingoPlayer::isRemoteAIPlayerType(ZTypes::Symbol type) {
  return stretchOffset(remote_AI0, NUMBER_OF_REMOTE_AI_TYPES, type) >= 0;
}

ZTypes::Symbol LingoPlayer::getAISymbolForPlayerType(ZTypes::Symbol type) {
  const ZTypes::ZLong offset = stretchOffset(remote_AI0, NUMBER_OF_REMOTE_AI_TYPES, type);
  if (offset < 0) {
    Z_THROW(ZTypes::ZException, "Requested AI Symbol for Player Type without corresponding AI.");
  }
  // Both stretches run in the same order, so the offset carries over: remote_AI2 is 2 past
  // remote_AI0 and becomes AI2.
  return stretchSymbol(AI0, offset);
}

Player& LingoPlayer::operator=(const Player& other) {
  // A pointer cast answers null on a mismatch, where a reference cast would throw std::bad_cast
  // instead of the exception below.
  const LingoPlayer* const lingoPlayer = dynamic_cast<const LingoPlayer*>(&other);
  if (lingoPlayer == nullptr) {
    Z_THROW(ZTypes::ZBadParameterException, "incompatible type of player");
  }
  return operator=(*lingoPlayer);
}

LingoPlayer& LingoPlayer::operator=(const LingoPlayer& other) {
  if (this != &other) {
    std::deque<TrackedGameEvent> heldEvents(other.mHeldEvents); // may throw; leaves this player as it was
    Player::operator=(other);
    // The copied queue goes in by swap, which does not throw, so the seat data and the events
    // change together.
    mHeldEvents.swap(heldEvents);
  }
  return *this;
}

void LingoPlayer::updatePlayer(const TrackedGameEvent& event, long, long) {
  switch (event.event().type()()) {
  case GameEventType::enterPhase:
  case GameEventType::exitPhase:
  case GameEventType::enterTurn:
  case GameEventType::exitTurn:
    holdEvent(event);
    break;
  default:
    Z_THROW(ZTypes::ZException, "Unhandled game event received by Lingo Player");
  }
}

void LingoPlayer::holdEvent(const TrackedGameEvent& event) {
  // Queued first: if this throws, the listener has not yet counted anything.
  mHeldEvents.push_back(event);
  try {
    listener().addPendingEvent(playerID());
  } catch (...) {
    mHeldEvents.pop_back(); // not counted, so not held
    throw;
  }
}

TrackedGameEvent LingoPlayer::retrieveHeldEvent() {
  if (mHeldEvents.empty()) {
    Z_THROW(ZTypes::ZException, "Attempting to retrieve a held player event when none in queue");
  }
  // A copy, since pop_front destroys the element that front refers to.
  const TrackedGameEvent event = mHeldEvents.front();
  listener().removePendingEvent(playerID()); // before the event goes, so a refusal keeps it held
  mHeldEvents.pop_front();
  return event;
}

TurnPtr LingoPlayer::getLastTurn() {
  Z_THROW(ZTypes::ZException, "Request to get turn from Lingo player is not supported");
}

} // namespace Tavrel
