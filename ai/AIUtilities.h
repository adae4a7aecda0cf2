#pragma once
// Time windows of the computer players' think time, on the 32-bit tick clock.

#include "foundation/ZIntegers.h"

namespace TavrelAI {

// Reads the tick clock once. False exactly while now lies in the window from
// start (included) to end (excluded), taking the window with wrap-around: a
// window that crosses the largest signed 32-bit value stays open on both
// sides of it. A window of length 0 is always expired.
bool timeExpired(ZTypes::ZULong start, ZTypes::ZULong end);

} // namespace TavrelAI
