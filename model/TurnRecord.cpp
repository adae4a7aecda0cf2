/*
 * Copies a whole record of turns with one memcpy, reusing the present storage when it is large
 * enough.
 */
#include "model/TurnRecord.h"

#include <cstring>

namespace Tavrel {

void TurnRecord::copyBlock(const TurnRecord& other) {
  const std::size_t length = other.size();
  if (length > capacity()) {
    // Filled before the swap, so a failed allocation leaves this record unchanged.
    TurnRecord fresh;
    fresh.reserve(length);
    fresh.copyBlock(other);
    swap(fresh);
    return;
  }
  clear();
  for (std::size_t i = 0; i < length; ++i) {
    emplace_back(TurnRecordAllocator<Turn>::Unwritten());
  }
  if (length != 0) {
    std::memcpy(static_cast<void*>(data()), static_cast<const void*>(other.data()), length * sizeof(Turn));
  }
}

} // namespace Tavrel
