#pragma once
// The interfaces through which the engine makes, reads and gives back host values, and
// builds and reads lists and property lists. Each is made once per host and kept by it.

#include "TestHost.h"

namespace Standin {

IMoaMmValue* makeValueService(TestHost::State& state);
IMoaMmList* makeListService(TestHost::State& state);

} // namespace Standin
