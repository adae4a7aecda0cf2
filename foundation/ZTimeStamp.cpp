#include "foundation/ZTimeStamp.h"

#include <cstring>

namespace ZUtilities {

namespace {
const std::size_t STAMP_LENGTH = 19;
}

ZTimeStamp::ZTimeStamp(bool appendBlank) : ZTimeStamp(appendBlank, std::time(nullptr)) {}

ZTimeStamp::ZTimeStamp(bool appendBlank, std::time_t when) : mText() {
  std::tm local;
  std::size_t length = 0;
  if (localtime_r(&when, &local) != nullptr) {
    length = std::strftime(mText, sizeof mText, "%F %T", &local);
  }
  // A time that cannot be converted or that does not fit the form (a year
  // beyond 9999, say) gives the all-zero stamp.
  if (length != STAMP_LENGTH) {
    std::memcpy(mText, UNKNOWN_TIME, STAMP_LENGTH);
  }
  mText[STAMP_LENGTH] = appendBlank ? ' ' : '\0';
  mText[STAMP_LENGTH + 1] = '\0';
}

} // namespace ZUtilities
