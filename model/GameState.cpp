/*
 * Keeps the running record of a game on top of the board: turns are appended to one list, plays to
 * the open turn and events to the open play. Two signed indices, mCurrentTurn and mCurrentPlay,
 * say what is open, with -1 for nothing. The usual order is startTurn, startPlay,
 * addEventToCurrentPlay, endPlay, endTurn, and the guards throw when a step needs something that
 * is not open. The record also carries an epoch number, shared by copies and replaced on emptying,
 * by which a snapshot knows its own record.
 */
#include "model/GameState.h"

#include "foundation/ZException.h"
#include "model/MapConfiguration.h"

namespace Tavrel {

namespace {

// Every record emptied anywhere gets a number of its own, so that a snapshot
// tells its own record from any other.
ZTypes::ZULong gLastRecordEpoch = 0;

} // namespace

GameState::GameState(const GameConfiguration& configuration)
    : BasicGameState(configuration), mPlayerStateSymbol(0), mPieceInPlay(), mTileInPlay(), mHexInPlay(),
      mCanReturnTile(false), mLiftedTile(), mCurrentTurn(-1), mCurrentPlay(-1), mRecordEpoch(0) {
  // The epoch is 0 up to here and gets its real number through resetTurnPart and clearTurns, so
  // two states built from a configuration never start with the same one.
  GameState::reset();
}

GameState::GameState(const GameState& other, const GameConfiguration& configuration) : GameState(other) {
  // The copied state brings its record and epoch along, so a snapshot of the other state also fits
  // this one.
  rebindConfiguration(configuration);
}

GameState::~GameState() = default;

GameState& GameState::operator=(const GameState& other) {
  if (this != &other) {
    mTurns = other.mTurns; // first: it is the one step that can fail
    // Follows the turns, so that a failed copy cannot put the other record's epoch on this state.
    mRecordEpoch = other.mRecordEpoch;
    assignAllButRecord(other);
  }
  return *this;
}

GameState::GameState(const GameState& other, WithoutRecord)
    : BasicGameState(other), mPlayerStateSymbol(0), mCanReturnTile(false), mCurrentTurn(-1), mCurrentPlay(-1),
      mRecordEpoch(other.mRecordEpoch) {
  assignTurnFields(other);
}

void GameState::assignAllButRecord(const GameState& other) {
  BasicGameState::operator=(other);
  assignTurnFields(other);
}

void GameState::assignTurnFields(const GameState& other) {
  mPlayerStateSymbol = other.mPlayerStateSymbol;
  mPieceInPlay = other.mPieceInPlay;
  mTileInPlay = other.mTileInPlay;
  mHexInPlay = other.mHexInPlay;
  mCanReturnTile = other.mCanReturnTile;
  mLiftedTile = other.mLiftedTile;
  mCurrentTurn = other.mCurrentTurn;
  mCurrentPlay = other.mCurrentPlay;
}

void GameState::reset() {
  // Without a full reset the board stays as it is; the turn part below is emptied in either case.
  if (isFullReset()) {
    BasicGameState::reset();
  }
  resetTurnPart();
}

void GameState::resetTurnPart() {
  mCurrentTurn = -1;
  mCurrentPlay = -1;
  clearTurns();
  clearTileInPlay();
  mPieceInPlay = Piece();
  mHexInPlay = HexID();
}

// ---------------------------------------------------------------------------
// Guards

void GameState::validateTurnActive() const {
  if (mCurrentTurn < 0) {
    Z_THROW(ZTypes::ZException, "No turn in progress.");
  }
}

void GameState::validateTurnInactive() const {
  if (mCurrentTurn != -1) {
    Z_THROW(ZTypes::ZException, "A turn is still in progress.");
  }
}

void GameState::validatePlayActive() const {
  if (mCurrentPlay < 0) {
    Z_THROW(ZTypes::ZException, "No play in progress.");
  }
}

void GameState::validatePlayInactive() const {
  if (mCurrentPlay != -1) {
    Z_THROW(ZTypes::ZException, "A play is still in progress.");
  }
}

// ---------------------------------------------------------------------------
// The record of turns

const Turn& GameState::currentTurn() const {
  validateTurnActive();
  return mTurns.at(static_cast<std::size_t>(mCurrentTurn));
}

Turn& GameState::currentTurn() {
  validateTurnActive();
  return mTurns.at(static_cast<std::size_t>(mCurrentTurn));
}

const Play& GameState::currentPlay() const {
  validatePlayActive();
  // endTurn does not close a play, so mCurrentPlay can be set while no turn is open; currentTurn()
  // throws then.
  return currentTurn().play(static_cast<ZTypes::ZULong>(mCurrentPlay));
}

Play& GameState::currentPlay() {
  validatePlayActive();
  return currentTurn().play(static_cast<ZTypes::ZULong>(mCurrentPlay));
}

Turn& GameState::appendTurn() {
  // The index is a signed byte: the 128th turn gets index 127, the largest it can hold, and one
  // more would wrap to a negative number.
  if (mTurns.size() >= MAX_TURNS) {
    Z_THROW(ZTypes::ZException, "The turn record is full.");
  }
  mTurns.emplace_back(currentPlayer());
  mCurrentTurn = static_cast<ZTypes::ZSByte>(mTurns.size() - 1);
  return mTurns.back();
}

Turn& GameState::startTurn() {
  validateTurnInactive();
  return appendTurn();
}

void GameState::skipTurn() {
  validateTurnInactive();
  // The skipped turn takes a place in the record like any other and is open just long enough to be
  // marked.
  appendTurn().setSkipped(true);
  endTurn();
}

void GameState::endTurn() {
  validateTurnActive();
  clearTileInPlay();
  mCurrentTurn = -1;
}

Play& GameState::startPlay() {
  validateTurnActive();
  validatePlayInactive();
  Turn& turn = currentTurn();
  Play& play = turn.addPlay(); // a full turn refuses before anything changes
  mCurrentPlay = static_cast<ZTypes::ZSByte>(turn.numPlays() - 1);
  return play;
}

void GameState::endPlay() {
  validatePlayActive();
  mCurrentPlay = -1;
}

void GameState::addEventToCurrentPlay(const GameEvent& event) {
  currentPlay().addEvent(event);
}

void GameState::clearTurns() {
  mTurns.clear();
  // Counting up before use means that 0 is never given out. Snapshots taken earlier no longer fit
  // after this, unless they are detached.
  mRecordEpoch = ++gLastRecordEpoch;
}

Tile GameState::tileLiftedByExchange() const {
  // The record is read through its indices with care: a copy without it
  // keeps the numbers of the turn and play in progress.
  if (mCanReturnTile || mTileInPlay.isTileExchange() || !(mTileInPlay.exists() && mTileInPlay.isLand()) ||
      mCurrentTurn < 0 || static_cast<std::size_t>(mCurrentTurn) >= mTurns.size()) {
    return NULL_TILE;
  }
  const Turn& turn = mTurns[static_cast<std::size_t>(mCurrentTurn)];
  if (mCurrentPlay < 0 || static_cast<ZTypes::ZULong>(mCurrentPlay) >= turn.numPlays()) {
    return NULL_TILE;
  }
  const Play& play = turn.play(static_cast<ZTypes::ZULong>(mCurrentPlay));
  const Tile exchange(currentPlayer(), TileType(TileType::tile_exchange));
  // The exchange placement must be the play's only event and lie on the hex in play; a second
  // event means that the play has moved on.
  if (play.numEvents() != 1 || play.event(0).type() != GameEventType(GameEventType::tilePlacement) ||
      play.event(0).tile() != exchange || play.event(0).hexID() != mHexInPlay) {
    return NULL_TILE;
  }
  const MapConfiguration& map = configuration().getMapConfiguration();
  // The range is tested before the ID goes to getHex, and the hex must be land before it is asked
  // for a LandID.
  if (mHexInPlay() < 0 || mHexInPlay() > map.getMaxHexID()() ||
      map.getHex(mHexInPlay).getHexIDType() != HexIDType(HexIDType::land) ||
      getLandHexContents(map.getHex(mHexInPlay).getLandID()) != exchange) {
    return NULL_TILE;
  }
  // mTileInPlay is only a type, so the owner is added here: the player in turn.
  return Tile(currentPlayer(), mTileInPlay);
}

void GameState::setTileInPlay(TileType type, bool canReturnTile) {
  mTileInPlay = type;
  mCanReturnTile = canReturnTile;
}

void GameState::clearTileInPlay() {
  mTileInPlay = TileType();
  mCanReturnTile = false;
}

} // namespace Tavrel
