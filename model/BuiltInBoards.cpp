/*
 * Keeps one built configuration per board in slots filled on demand; a file-wide pointer decides
 * whether copyBoard uses them or builds directly.
 */
#include "model/BuiltInBoards.h"

namespace Tavrel {

namespace {

BuiltInBoards* gBuiltInBoards = nullptr;

} // namespace

BuiltInBoards::BuiltInBoards() = default;

BuiltInBoards::~BuiltInBoards() = default;

const MapConfiguration& BuiltInBoards::board(Board which, Builder build) {
  std::unique_ptr<const MapConfiguration>& slot = mBoards[which];
  if (!slot) {
    // Built aside, so a builder that throws leaves the slot empty for another try.
    std::unique_ptr<MapConfiguration> built(new MapConfiguration());
    build(*built);
    // Asked once here, the answer travels with every copy.
    built->internallyConsistent();
    slot = std::move(built);
  }
  return *slot;
}

void BuiltInBoards::copyBoard(Board which, Builder build, MapConfiguration& map) {
  if (gBuiltInBoards == nullptr) {
    build(map);
    return;
  }
  map = gBuiltInBoards->board(which, build);
}

void setBuiltInBoards(BuiltInBoards* boards) {
  // Not owned; clear it before the store is destroyed.
  gBuiltInBoards = boards;
}

} // namespace Tavrel
