#pragma once
// The boards shipped with the game, each built from its hex lists the first
// time it is wanted and copied from then on: a build reads the lists and
// checks the whole map, which costs many times a copy of the built tables,
// and every set-up and every loaded game asks for a board.
//
// The engine's globals record owns the one store and registers it here for
// the engine's lifetime, so that the built boards take their memory from the
// host like everything else and give it back at shut-down. While no store is
// registered (the model's own tests, for instance) every board is built from
// its lists.

#include <memory>

#include "model/MapConfiguration.h"

namespace Tavrel {

class BuiltInBoards {
public:
  enum Board : unsigned char { twoPlayers = 0, threePlayers, fourPlayers, testBoard, NUMBER_OF_BOARDS };
  // Builds a board from its lists into the configuration it is given.
  typedef void (*Builder)(MapConfiguration& map);

  BuiltInBoards();
  ~BuiltInBoards();
  BuiltInBoards(const BuiltInBoards&) = delete;
  BuiltInBoards& operator=(const BuiltInBoards&) = delete;

  // The board, built with build the first time.
  const MapConfiguration& board(Board which, Builder build);

  // Replaces whatever map held with the board: a copy from the registered
  // store, or a build from the lists when none is registered.
  static void copyBoard(Board which, Builder build, MapConfiguration& map);

private:
  std::unique_ptr<const MapConfiguration> mBoards[NUMBER_OF_BOARDS];
};

// Registers the store for every later board (null for none).
void setBuiltInBoards(BuiltInBoards* boards);

} // namespace Tavrel
