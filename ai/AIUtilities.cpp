#include "ai/AIUtilities.h"

#include "foundation/ZTickClock.h"

namespace TavrelAI {

bool timeExpired(ZTypes::ZULong start, ZTypes::ZULong end) {
  // Compared as signed numbers, as the deadlines have always been.
  const ZTypes::ZLong now = static_cast<ZTypes::ZLong>(ZUtilities::getTickCount());
  const ZTypes::ZLong s = static_cast<ZTypes::ZLong>(start);
  const ZTypes::ZLong e = static_cast<ZTypes::ZLong>(end);
  if (s > e) {
    return now < s && now >= e;
  }
  return now >= e || now < s;
}

} // namespace TavrelAI
