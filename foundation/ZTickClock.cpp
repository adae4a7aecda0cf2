/*
 * Answers the tick count from a replacement source when one is set, otherwise from the steady
 * clock, which calendar changes do not move. The source is one shared pointer, so a replacement
 * affects all callers until it is reset.
 */
#include "foundation/ZTickClock.h"

#include <chrono>

namespace ZUtilities {

namespace {

TickSource gTickSource = nullptr;

ZTypes::ZULong systemTickCount() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  // Keeping the low 32 bits gives the counter's wrap-around.
  return static_cast<ZTypes::ZULong>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

} // namespace

ZTypes::ZULong getTickCount() {
  return gTickSource != nullptr ? gTickSource() : systemTickCount();
}

TickSource setTickSource(TickSource source) {
  const TickSource previous = gTickSource;
  gTickSource = source;
  return previous;
}

} // namespace ZUtilities
