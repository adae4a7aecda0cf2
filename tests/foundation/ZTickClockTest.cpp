/*
 * Checks that a replaceable tick source drives getTickCount, and that passing null returns the
 * fake and brings back the system's counter.
 */
#include "foundation/ZTickClock.h"

#include <gtest/gtest.h>

namespace {

using ZTypes::ZULong;

ZULong gTicks = 0;
ZULong fakeClock() {
  return gTicks;
}

TEST(ZTickClockTest, aFakeClockTakesThePlaceOfTheSystemsUntilRemoved) {
  gTicks = 0xFFFFFFFFu;
  EXPECT_EQ(ZUtilities::setTickSource(fakeClock), nullptr);
  EXPECT_EQ(ZUtilities::getTickCount(), 0xFFFFFFFFu);
  ++gTicks; // the counter wraps
  EXPECT_EQ(ZUtilities::getTickCount(), 0u);

  EXPECT_EQ(ZUtilities::setTickSource(nullptr), &fakeClock);
  const ZULong first = ZUtilities::getTickCount();
  const ZULong second = ZUtilities::getTickCount();
  // The unsigned difference stays right even if the counter wraps between the two reads.
  EXPECT_LT(ZULong(second - first), 60000u); // the system's counter, read twice in a row
}

} // namespace
