/*
 * Checks that ZTimeStamp renders a time as 19 characters of date and time, with one blank appended
 * when its first argument is true. The fixture sets the zone before each test and puts the earlier
 * setting back afterwards, so the expected strings do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "foundation/ZTimeStamp.h"

namespace {

using ZUtilities::ZTimeStamp;

// Pins the local time zone to UTC so that fixed times give fixed stamps.
class ZTimeStampTest : public testing::Test {
protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    mHadZone = tz != nullptr;
    if (mHadZone) {
      // Copied, because the setenv below may invalidate the text getenv pointed to.
      mZone = tz;
    }
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (mHadZone) {
      setenv("TZ", mZone.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

private:
  bool mHadZone = false;
  std::string mZone;
};

const std::time_t JULY_14_2003_09_05_30 = 1058173530;

TEST_F(ZTimeStampTest, FormatsZeroPaddedLocalTime) {
  EXPECT_STREQ("2003-07-14 09:05:30", ZTimeStamp(false, JULY_14_2003_09_05_30));
  EXPECT_STREQ("2003-07-14 09:05:30 ", ZTimeStamp(true, JULY_14_2003_09_05_30));
  EXPECT_STREQ("1970-01-01 00:00:00", ZTimeStamp(false, 0));
}

TEST_F(ZTimeStampTest, UnformattableTimeGivesZeros) {
  // 10000-01-01 00:00:00 UTC, the first second whose year needs five digits.
  const std::time_t year10000 = 253402300800;
  EXPECT_STREQ("0000-00-00 00:00:00", ZTimeStamp(false, year10000));
  EXPECT_STREQ("0000-00-00 00:00:00 ", ZTimeStamp(true, year10000));
  // Beyond what the local time conversion can represent at all.
  EXPECT_STREQ("0000-00-00 00:00:00", ZTimeStamp(false, std::numeric_limits<std::time_t>::max()));
}

TEST_F(ZTimeStampTest, CurrentTimeHasTheForm) {
  const ZTimeStamp plain(false);
  const ZTimeStamp blank(true);
  EXPECT_EQ(19u, std::strlen(plain));
  EXPECT_EQ(20u, std::strlen(blank));
  EXPECT_EQ(' ', blank.cString()[19]);
  // 19 characters, the optional blank and the terminating null.
  EXPECT_EQ(21u, sizeof(ZTimeStamp));
}

} // namespace
