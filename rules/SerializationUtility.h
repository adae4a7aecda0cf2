#pragma once
// The saved game as text. Each record of the game model and each table of the
// application state has one writer and one reader that take the same fields in
// the same order, through the foundation's serialisation primitives. The
// records carry no field names; only the game state and the application state
// write labels, which the readers skip without looking at them.
//
// Writers write version 1 of the two versioned records (the configuration and
// the board state); readers also take version 0, which lacks some fields.
//
// Readers read into an existing object and replace its fields one by one. A
// record reader checks no game ranges: the application state's reader does,
// once the whole text has been read, so that a saved game from outside can
// neither leave values that later index past a table nor pass for a good one
// with fields that did not convert.

#include <iosfwd>

#include "foundation/ZSerialize.h"
#include "foundation/ZTypes.h"
#include "model/BasicGameState.h"
#include "model/GameConfiguration.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/PlayerState.h"
#include "model/TavrelTypes.h"
#include "rules/ApplicationState.h"
#include "rules/GamePlayers.h"
#include "rules/PhaseConfigurations.h"
#include "rules/PlayerListener.h"
#include "rules/UpdateRecord.h"

namespace ZUtilities {
template <> struct SerialTypeName<Tavrel::ApplicationState> {
  static const char* name() { return "Tavrel::ApplicationState"; }
};
} // namespace ZUtilities

namespace Tavrel {
namespace SerializationUtility {

// Records of the game model.
void writeSerialObjectData(std::ostream& out, const Tile& tile);
void readSerialObjectData(std::istream& in, Tile& tile);
void writeSerialObjectData(std::ostream& out, const CityContents& contents);
void readSerialObjectData(std::istream& in, CityContents& contents);
void writeSerialObjectData(std::ostream& out, const TileTypeSet& tiles);
void readSerialObjectData(std::istream& in, TileTypeSet& tiles);
void writeSerialObjectData(std::ostream& out, const Hand& hand);
void readSerialObjectData(std::istream& in, Hand& hand);
void writeSerialObjectData(std::ostream& out, const PlayerState& state);
void readSerialObjectData(std::istream& in, PlayerState& state);

void writeSerialObjectData(std::ostream& out, const FlowEventDetails& details);
void readSerialObjectData(std::istream& in, FlowEventDetails& details);
void writeSerialObjectData(std::ostream& out, const PlayerEventDetails& details);
void readSerialObjectData(std::istream& in, PlayerEventDetails& details);
void writeSerialObjectData(std::ostream& out, const TileEventDetails& details);
void readSerialObjectData(std::istream& in, TileEventDetails& details);
void writeSerialObjectData(std::ostream& out, const PieceEventDetails& details);
void readSerialObjectData(std::istream& in, PieceEventDetails& details);
void writeSerialObjectData(std::ostream& out, const ExchangeEventDetails& details);
void readSerialObjectData(std::istream& in, ExchangeEventDetails& details);
void writeSerialObjectData(std::ostream& out, const CaptureEventDetails& details);
void readSerialObjectData(std::istream& in, CaptureEventDetails& details);

// An event of a type outside 0 to 19 writes a line to std::cerr and throws
// "bad GameEventTypes"; the reader then keeps the type and flag it read.
void writeSerialObjectData(std::ostream& out, const GameEvent& event);
void readSerialObjectData(std::istream& in, GameEvent& event);
void writeSerialObjectData(std::ostream& out, const TrackedGameEvent& event);
void readSerialObjectData(std::istream& in, TrackedGameEvent& event);
void writeSerialObjectData(std::ostream& out, const Play& play);
void readSerialObjectData(std::istream& in, Play& play);
void writeSerialObjectData(std::ostream& out, const Turn& turn);
void readSerialObjectData(std::istream& in, Turn& turn);

// Neither the built map nor a custom map's definition is written: the reader
// rebuilds the built-in and the test board, and leaves a custom map to the
// application state's reader.
void writeSerialObjectData(std::ostream& out, const GameConfiguration& configuration);
void readSerialObjectData(std::istream& in, GameConfiguration& configuration);
void writeSerialObjectData(std::ostream& out, const BasicGameState& state);
void readSerialObjectData(std::istream& in, BasicGameState& state);
void writeSerialObjectData(std::ostream& out, const GameState& state);
void readSerialObjectData(std::istream& in, GameState& state);

// Tables of the application state. Each reader empties its table first.
void writeSerialObjectData(std::ostream& out, const UpdateRecord& record);
void readSerialObjectData(std::istream& in, UpdateRecord& record);
void writeSerialObjectData(std::ostream& out, const UpdateRecords& records);
void readSerialObjectData(std::istream& in, UpdateRecords& records);
void writeSerialObjectData(std::ostream& out, const PhaseConfigurations& configurations);
void readSerialObjectData(std::istream& in, PhaseConfigurations& configurations);
void writeSerialObjectData(std::ostream& out, const EventQueue& queue);
void readSerialObjectData(std::istream& in, EventQueue& queue);
void writeSerialObjectData(std::ostream& out, const PlayerIDToEventQueue& queues);
void readSerialObjectData(std::istream& in, PlayerIDToEventQueue& queues);
// Every seat below the table's size must hold a player: a seat without one
// throws before anything is written. The reader makes new players on the
// given game state, reporting to the table.
void writeSerialObjectData(std::ostream& out, const GamePlayers& players);
void readSerialObjectData(std::istream& in, GamePlayers& players, GameState& state);

// The twelve labelled sections. Events that a host-driven seat holds and the
// movie has not fetched are written as still queued for that seat, so that a
// loaded game delivers them again. The reader throws ZTypes::ZBadParameterException
// for a text whose fields did not all convert or hold numbers beyond their
// type, whose custom map the store cannot set up, whose counts, players,
// tiles, pieces, phases, symbols or map identifiers do not fit the game it
// describes, or whose parts do not fit together as in a played game (the
// board, the seats and their players, a phase to enter next); the state is
// then partly overwritten, so callers read into a fresh one.
void writeSerialObjectData(std::ostream& out, const ApplicationState& state);
void readSerialObjectData(std::istream& in, ApplicationState& state);

} // namespace SerializationUtility

// The container primitives find the record functions through the records'
// own namespace.
using SerializationUtility::readSerialObjectData;
using SerializationUtility::writeSerialObjectData;

// One seat: its player ID, type and turn status. The reader raises a type
// below AI0 by 12 (the numbering of older texts) and makes a host-driven or
// a computer player of that type; any other type throws "Unknown Player Type
// to instantiate Player Object".
void writeSerialPlayerPtr(std::ostream& out, const PlayerPtr& player);
void readSerialPlayerPtr(std::istream& in, PlayerPtr& player, GameState& state, PlayerListener& listener);

} // namespace Tavrel
