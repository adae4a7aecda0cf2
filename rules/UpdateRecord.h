#pragma once
// What changed for one player since the player last looked: seven dirty
// flags, raised by the referee and lowered only by the player's
// acknowledgement, and the count of events held for the player.

#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

class UpdateRecord {
public:
  // Flags to raise, combined with |.
  enum Flag : unsigned {
    IN_PLAY = 1u << 0, // the tile, piece or hex in play
    HAND = 1u << 1,
    SCORES = 1u << 2, // captured pieces or the discard pile
    TURN = 1u << 3,
    GAME = 1u << 4, // the game reached an end condition
    UNDO = 1u << 5,
    HEXES = 1u << 6 // tiles or pieces on the board
  };

  UpdateRecord() : mPendingEvents(0) { reset(); }
  // A record as a saved game stores it; a negative count is taken as 0.
  UpdateRecord(bool inPlay, bool hand, bool scores, bool turn, bool game, bool undo, bool hexes,
               ZTypes::ZLong pendingEvents);

  bool isInPlayDirty() const { return mInPlay; }
  bool isHandDirty() const { return mHand; }
  bool isScoresDirty() const { return mScores; }
  bool isTurnDirty() const { return mTurn; }
  bool isGameDirty() const { return mGame; }
  bool isUndoDirty() const { return mUndo; }
  bool dirtyHexes() const { return mHexes; }
  ZTypes::ZLong pendingEvents() const { return mPendingEvents; }

  // Sets the given flags; flags already raised stay raised.
  void raise(unsigned flags);
  // Every flag down; the count of pending events stays.
  void reset();

  void addPendingEvent() { ++mPendingEvents; }
  // Never below 0.
  void removePendingEvent();

  friend bool operator==(const UpdateRecord& a, const UpdateRecord& b);
  friend bool operator!=(const UpdateRecord& a, const UpdateRecord& b) { return !(a == b); }

private:
  bool mInPlay;
  bool mHand;
  bool mScores;
  bool mTurn;
  bool mGame;
  bool mUndo;
  bool mHexes;
  ZTypes::ZLong mPendingEvents;
};

// The records of one game, one per player; the logical size is the number of
// players. Indexing by player refuses a player outside the game, so a stray
// number can never reach another game's slot or memory beyond the table.
class UpdateRecords : public ZTypes::ZArray<UpdateRecord, MAX_PLAYERS> {
public:
  // Inline on the way that passes: the referee reaches a record at every
  // event it commits.
  UpdateRecord& operator[](PlayerID player) {
    if (static_cast<ZTypes::ZULong>(player()) >= max_size()) {
      checkPlayer(player);
    }
    return ZArray::operator[](static_cast<std::size_t>(player()));
  }
  const UpdateRecord& operator[](PlayerID player) const {
    if (static_cast<ZTypes::ZULong>(player()) >= max_size()) {
      checkPlayer(player);
    }
    return ZArray::operator[](static_cast<std::size_t>(player()));
  }

  // Sets the number of players and clears every record, counts included.
  void setup(ZTypes::ZUByte players);

private:
  void checkPlayer(PlayerID player) const;
};

} // namespace Tavrel
