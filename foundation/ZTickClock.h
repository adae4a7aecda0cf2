#pragma once
// The millisecond tick clock: the system's counter, 32 bits wide, wrapping
// around about every 49.7 days. Callers compare time windows with the
// wrap-around in mind.

#include "foundation/ZIntegers.h"

namespace ZUtilities {

ZTypes::ZULong getTickCount();

// Puts another clock in place of the system's (tests use a fake one); null
// brings the system clock back. Returns the clock that was in use before, null
// for the system's.
using TickSource = ZTypes::ZULong (*)();
TickSource setTickSource(TickSource source);

} // namespace ZUtilities
