#pragma once
// The player's interface: Lingo handler calls and the movie's globals. Made once per
// host and kept by it.

#include "TestHost.h"

namespace Standin {

IMoaDrPlayer* makePlayerService(TestHost::State& state);

} // namespace Standin
