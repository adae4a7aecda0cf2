#pragma once
// The record of everything that must outlive a single Lingo call: the pixel
// geometry, the game controller, the snapshot slots, the custom maps and the
// two settings of the computer players. It exists from the start-up of the
// first script object to the shut-down after the last one; users reach its
// parts through the field pointers, never through the private data.

#include <cstddef>

#include <boost/array.hpp>
#include <boost/scoped_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include "foundation/ZException.h"
#include "foundation/ZIntegers.h"
#include "model/GameMapDefinition.h"

namespace Tavrel {

class ApplicationState;
class GameController;
class TavrelGeometry;

constexpr std::size_t NUMBER_OF_SNAPSHOTS = 5;
// Saved copies of the application state, by slot index 0 to 4; empty slots hold
// empty pointers.
typedef boost::array<boost::shared_ptr<ApplicationState>, NUMBER_OF_SNAPSHOTS> GameSnapshots;

// Seconds a computer player may think about one turn, until the movie sets it.
constexpr ZTypes::ZULong DEFAULT_AI_SECONDS = 5;

class Globals {
public:
  Globals();
  ~Globals();
  Globals(const Globals&) = delete;
  Globals& operator=(const Globals&) = delete;

private:
  class PrivateData;
  // Declared first: the pointers below are set from it.
  boost::scoped_ptr<PrivateData> mPrivateData;

public:
  TavrelGeometry* const geometry;
  GameController* const gameController;
  GameSnapshots* const snapshots;
  GameMapsHashMap* const customMaps;
  ZTypes::ZULong* const aiSeconds;
  bool* const aiDiagnostics;
};

// Null before initGlobals and after disposeGlobals.
extern Globals* gGlobals;

// Throws ZTypes::ZException when a record already exists, which stays as it is.
void initGlobals();
// Throws ZTypes::ZException when there is no record.
void disposeGlobals();

} // namespace Tavrel

// The first step of every handler that needs the engine: without the record
// there is no game. A macro, so that the report names the handler itself.
#define TAVREL_REQUIRE_GLOBALS()                                                                             \
  do {                                                                                                       \
    if (Tavrel::gGlobals == nullptr) {                                                                       \
      Z_THROW(ZTypes::ZException, "Tavrel globals haven't been initialized");                                \
    }                                                                                                        \
  } while (false)
