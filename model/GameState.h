#pragma once
// The board state with the record of the game: every turn with its plays and
// events, the turn and play in progress, and the tile, piece and hex the
// player in turn is handling. The referee is its only writer during a game.

#include <iosfwd>

#include "foundation/ZTypes.h"
#include "model/BasicGameState.h"
#include "model/GameEvents.h"
#include "model/TurnRecord.h"

namespace Tavrel {

class GameState;

namespace SerializationUtility {
void readSerialObjectData(std::istream& in, GameState& state);
} // namespace SerializationUtility

class GameState : public BasicGameState {
public:
  // The turn and play numbers are signed bytes: the record holds at most this
  // many turns.
  static constexpr std::size_t MAX_TURNS = 128;
  typedef TurnRecord TurnList;

  explicit GameState(const GameConfiguration& configuration);
  GameState(const GameState& other) = default;
  // A copy of the other state on another configuration (one equal to the
  // other's), as construction on it followed by an assignment would make.
  GameState(const GameState& other, const GameConfiguration& configuration);
  // The configuration stays the target's own.
  GameState& operator=(const GameState& other);
  ~GameState() override;

  // Empties the record of turns and everything in play; with resetAll the
  // board too.
  void reset() override;

  bool isTurnInProgress() const { return mCurrentTurn != -1; }
  bool isPlayInProgress() const { return mCurrentPlay != -1; }
  // Both require one in progress ("No turn in progress.", "No play in
  // progress.").
  const Turn& currentTurn() const;
  Turn& currentTurn();
  const Play& currentPlay() const;
  Play& currentPlay();

  const TurnList::Vector& turns() const { return mTurns; }
  std::size_t numTurns() const { return mTurns.size(); }
  const Turn& turn(std::size_t index) const { return mTurns.at(index); }
  // The last turn recorded; the record must not be empty.
  const Turn& lastTurn() const { return mTurns.at(mTurns.size() - 1); }
  ZTypes::ZSByte currentTurnNumber() const { return mCurrentTurn; }
  ZTypes::ZSByte currentPlayNumber() const { return mCurrentPlay; }

  TileType tileTypeInPlay() const { return mTileInPlay; }
  bool canReturnTile() const { return mCanReturnTile; }
  Piece pieceInPlay() const { return mPieceInPlay; }
  HexID hexInPlay() const { return mHexInPlay; }
  ZTypes::Symbol playerStateSymbol() const { return mPlayerStateSymbol; }
  Tile liftedTile() const { return mLiftedTile; }

  // Opens a turn for the current player. Refused while a turn is open, and
  // when the record is full, before anything changes.
  Turn& startTurn();
  // Records a skipped turn for the current player and ends it.
  void skipTurn();
  // Ends the turn; a play still open stays as it is.
  void endTurn();
  Play& startPlay();
  void endPlay();
  // Appends a copy of the event to the current play; a full play refuses it.
  void addEventToCurrentPlay(const GameEvent& event);
  void clearTurns();

  void setTileInPlay(TileType type, bool canReturnTile);
  void clearTileInPlay();
  void setPieceInPlay(Piece piece) { mPieceInPlay = piece; }
  void setHexInPlay(HexID hex) { mHexInPlay = hex; }

  void validateTurnActive() const;
  void validateTurnInactive() const;
  void validatePlayActive() const;
  void validatePlayInactive() const;

protected:
  // The tile in play once the open play's tile exchange has lifted it: the
  // play holds only the exchange's placement, whose tile still lies on its hex.
  Tile tileLiftedByExchange() const override;

private:
  friend void SerializationUtility::readSerialObjectData(std::istream& in, GameState& state);
  friend class GameStateSnapshot;

  struct WithoutRecord {};
  // A copy of everything but the record of turns, which stays empty.
  GameState(const GameState& other, WithoutRecord);
  // Everything but the record of turns and its name: the board, the fields in
  // play and the numbers of the turn and play in progress.
  void assignAllButRecord(const GameState& other);
  // The same without the board.
  void assignTurnFields(const GameState& other);
  // Appends a new turn for the current player and makes it the current one.
  Turn& appendTurn();
  void resetTurnPart();

  ZTypes::Symbol mPlayerStateSymbol;
  Piece mPieceInPlay;
  TileType mTileInPlay;
  HexID mHexInPlay;
  bool mCanReturnTile;
  Tile mLiftedTile;
  TurnList mTurns;
  ZTypes::ZSByte mCurrentTurn;
  ZTypes::ZSByte mCurrentPlay;
  // Names the record: new each time it is emptied, the same in copies. A
  // snapshot of the record fits only the records of its name.
  ZTypes::ZULong mRecordEpoch;
};

} // namespace Tavrel
