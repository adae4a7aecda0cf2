/*
 * Saves what later moves can change in a game state and puts it back on demand. The constructor or
 * take notes the record's length and epoch, and fits compares them with a given state. restore
 * then cuts the record back or, after detach, replaces it whole.
 */
#include "model/GameStateSnapshot.h"

#include "foundation/ZException.h"

namespace Tavrel {

GameStateSnapshot::GameStateSnapshot(const GameState& state)
    : mHeld(state, GameState::WithoutRecord()), mRecordLength(state.mTurns.size()),
      mRecordEpoch(state.mRecordEpoch), mDetached(false) {
  if (state.mCurrentTurn >= 0) {
    mTurnInProgress.emplace(state.mTurns.at(static_cast<std::size_t>(state.mCurrentTurn)));
  }
}

void GameStateSnapshot::take(const GameState& state) {
  mHeld.assignAllButRecord(state);
  mRecordLength = state.mTurns.size();
  mRecordEpoch = state.mRecordEpoch;
  if (state.mCurrentTurn >= 0) {
    mTurnInProgress = state.mTurns.at(static_cast<std::size_t>(state.mCurrentTurn));
  } else {
    mTurnInProgress.reset();
  }
  mDetached = false;
  // Swapping with a new list drops the turns of an earlier detach.
  if (!mRecord.empty()) {
    GameState::TurnList().swap(mRecord);
  }
}

bool GameStateSnapshot::fits(const GameState& state) const {
  return mDetached || (state.mRecordEpoch == mRecordEpoch && state.mTurns.size() >= mRecordLength);
}

void GameStateSnapshot::detach(const GameState& source) {
  if (mDetached || !fits(source)) {
    return;
  }
  // With a length of 5 and 8 turns in the source, the last 3 stay out.
  mRecord.assign(source.mTurns.begin(), source.mTurns.begin() + static_cast<std::ptrdiff_t>(mRecordLength));
  mDetached = true;
}

void GameStateSnapshot::restore(GameState& state) const {
  if (!fits(state)) {
    Z_THROW(ZTypes::ZException, "The snapshot does not belong to this record of turns.");
  }
  if (mDetached) {
    state.mTurns = mRecord; // first: it is the one step that can fail
    state.mRecordEpoch = mRecordEpoch;
  } else {
    state.mTurns.erase(state.mTurns.begin() + static_cast<std::ptrdiff_t>(mRecordLength), state.mTurns.end());
  }
  // Plays may have been added to this turn since, so the saved copy overwrites it.
  if (mHeld.mCurrentTurn >= 0) {
    state.mTurns.at(static_cast<std::size_t>(mHeld.mCurrentTurn)) = mTurnInProgress.value();
  }
  state.assignAllButRecord(mHeld);
}

} // namespace Tavrel
