#pragma once
// The two settings of the computer players that the movie chooses: the think
// time of a game-play turn in seconds and the diagnostics flag. The globals
// record owns them; it lends their addresses here for as long as it exists,
// so a change the movie makes is seen at the next turn. While nothing is
// lent the defaults hold: five seconds, no diagnostics.

#include "foundation/ZIntegers.h"

namespace TavrelAI {

class AISettings {
public:
  static constexpr ZTypes::ZULong DEFAULT_THINK_SECONDS = 5;

  static ZTypes::ZULong thinkSeconds();
  static bool diagnostics();

  // Both pointers must stay valid until they are replaced; null brings that
  // setting's default back.
  static void bind(const ZTypes::ZULong* thinkSeconds, const bool* diagnostics);
};

} // namespace TavrelAI
