#pragma once
// The local time as "YYYY-MM-DD hh:mm:ss", optionally followed by a blank, for
// the front of report and log lines. Used directly as a C string.

#include <ctime>

namespace ZUtilities {

class ZTimeStamp {
public:
  static constexpr const char* UNKNOWN_TIME = "0000-00-00 00:00:00";

  explicit ZTimeStamp(bool appendBlank);
  // The stamp of a given calendar time.
  ZTimeStamp(bool appendBlank, std::time_t when);

  operator const char*() const { return mText; }
  const char* cString() const { return mText; }

private:
  char mText[21];
};

} // namespace ZUtilities
