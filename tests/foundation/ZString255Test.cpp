/*
 * Checks a string of at most 255 characters whose append cuts off what does not fit and returns
 * the number of characters taken.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/ZString255.h"

namespace {

TEST(ZString255Test, AppendsUpToTheCapacity) {
  ZTypes::ZString255 text;
  EXPECT_TRUE(text.empty());
  EXPECT_STREQ("", text.cString());

  EXPECT_EQ(3u, text.append("abc"));
  EXPECT_EQ(2u, text.append("de"));
  EXPECT_STREQ("abcde", text.cString());
  // A null pointer counts as empty text.
  EXPECT_EQ(0u, text.append(nullptr));

  const std::string long300(300, 'x');
  ZTypes::ZString255 full;
  EXPECT_EQ(255u, full.append(long300.c_str()));
  EXPECT_EQ(255u, full.size());
  EXPECT_EQ(std::string(255, 'x'), full.cString());
  EXPECT_EQ(0u, full.append("more"));
  EXPECT_EQ(255u, full.size());

  // Five of the 255 places are taken, so 250 of the 300 characters fit.
  EXPECT_EQ(250u, text.append(long300.c_str())); // only the room that is left
  EXPECT_EQ("abcde" + std::string(250, 'x'), text.cString());

  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_STREQ("", text.cString());
}

} // namespace
