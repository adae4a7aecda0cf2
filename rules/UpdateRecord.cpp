#include "rules/UpdateRecord.h"

namespace Tavrel {

UpdateRecord::UpdateRecord(bool inPlay, bool hand, bool scores, bool turn, bool game, bool undo, bool hexes,
                           ZTypes::ZLong pendingEvents)
    : mInPlay(inPlay), mHand(hand), mScores(scores), mTurn(turn), mGame(game), mUndo(undo), mHexes(hexes),
      mPendingEvents(pendingEvents < 0 ? 0 : pendingEvents) {}

void UpdateRecord::raise(unsigned flags) {
  // Raised several times by every event the referee takes: only the flags
  // named are written.
  if ((flags & IN_PLAY) != 0) {
    mInPlay = true;
  }
  if ((flags & HAND) != 0) {
    mHand = true;
  }
  if ((flags & SCORES) != 0) {
    mScores = true;
  }
  if ((flags & TURN) != 0) {
    mTurn = true;
  }
  if ((flags & GAME) != 0) {
    mGame = true;
  }
  if ((flags & UNDO) != 0) {
    mUndo = true;
  }
  if ((flags & HEXES) != 0) {
    mHexes = true;
  }
}

void UpdateRecord::reset() {
  mInPlay = false;
  mHand = false;
  mScores = false;
  mTurn = false;
  mGame = false;
  mUndo = false;
  mHexes = false;
}

void UpdateRecord::removePendingEvent() {
  if (mPendingEvents > 0) {
    --mPendingEvents;
  } else {
    mPendingEvents = 0;
  }
}

bool operator==(const UpdateRecord& a, const UpdateRecord& b) {
  return a.mInPlay == b.mInPlay && a.mHand == b.mHand && a.mScores == b.mScores && a.mTurn == b.mTurn &&
         a.mGame == b.mGame && a.mUndo == b.mUndo && a.mHexes == b.mHexes &&
         a.mPendingEvents == b.mPendingEvents;
}

// ---------------------------------------------------------------------------

void UpdateRecords::setup(ZTypes::ZUByte players) {
  resize(players);
  for (std::size_t i = 0; i < max_size(); ++i) {
    ZArray::operator[](i) = UpdateRecord();
  }
}

// Checked against the four records, not the game's players: the movie may ask
// for a seat's record before any player exists (a board set up for testing).
void UpdateRecords::checkPlayer(PlayerID player) const {
  if (player() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "bad PlayerID");
  }
  if (static_cast<ZTypes::ZULong>(player()) >= max_size()) {
    Z_THROW(ZTypes::ZBadParameterException, "PlayerID too big");
  }
}

} // namespace Tavrel
