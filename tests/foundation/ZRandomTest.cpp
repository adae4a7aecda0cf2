/*
 * Tests random draws from one shared Mersenne Twister: its seeding, reseeding from a tick source,
 * the range of the results, and a queue of programmed values that stand in for draws. Queued
 * values are used first and leave the generator untouched, which the tests prove by comparing
 * generator states before and after. Generator, queue and tick source outlive a test, so the
 * fixture starts with an empty queue and a fixed seed, and clears the queue and the tick source at
 * the end.
 */
#include "foundation/ZRandom.h"

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ZDebug.h"
#include "foundation/ZException.h"
#include "foundation/ZTickClock.h"

namespace {

using ZTypes::ZULong;
using ZUtilities::getNextValue;

// The tick source is a plain function without arguments, so the test passes it the time through
// this global.
ZULong gFakeTicks = 0;
ZULong fakeClock() {
  return gFakeTicks;
}

class ZRandomTest : public ::testing::Test {
protected:
  void SetUp() override {
    // An empty list discards values an earlier test left in the queue.
    ZUtilities::programRandomValues({});
    ZUtilities::seedRandomGenerator(20240611);
  }
  void TearDown() override {
    ZUtilities::programRandomValues({});
    ZUtilities::setTickSource(nullptr);
  }
};

// Boost streams the generator's state as numbers separated by blanks, so reading until extraction
// fails collects the state words.
std::vector<ZULong> stateWords(const boost::random::mt19937& generator) {
  std::stringstream text;
  text << generator;
  std::vector<ZULong> words;
  ZULong word = 0;
  while (text >> word) {
    words.push_back(word);
  }
  return words;
}

TEST_F(ZRandomTest, seedingFillsTheStateFromTheCongruentialSequence) {
  ZUtilities::seedRandomGenerator(4357);
  const std::vector<ZULong> words = stateWords(ZUtilities::randomGenerator());
  ASSERT_EQ(words.size(), 624u);
  ZULong expected = 4357;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The multiplication comes before the comparison because the seed itself is not stored: word 0
    // is 4357 * 69069 = 300933633, and later words multiply on from there.
    expected *= 69069u;
    ASSERT_EQ(words[i], expected) << "word " << i;
  }
  EXPECT_EQ(words[0], ZULong(4357u * 69069u));
}

struct ReseedCase {
  const char* name;
  ZULong ticks;
  ZULong expectedSeed;
};

class ReseedTest : public ZRandomTest, public ::testing::WithParamInterface<ReseedCase> {};

TEST_P(ReseedTest, reseedsFromTheTickClock) {
  gFakeTicks = GetParam().ticks;
  ZUtilities::setTickSource(fakeClock);
  ZUtilities::reseedRandomGenerator();
  // This has to be a copy, because the next seeding overwrites the shared generator.
  const boost::random::mt19937 reseeded = ZUtilities::randomGenerator();

  ZUtilities::seedRandomGenerator(GetParam().expectedSeed);
  EXPECT_TRUE(reseeded == ZUtilities::randomGenerator());
}

// The ticks serve as the seed unchanged, except for 0: multiplying 0 gives 0 for every word, so
// 4357 takes its place.
INSTANTIATE_TEST_SUITE_P(Ticks, ReseedTest,
                         ::testing::Values(ReseedCase{"ordinary", 123456, 123456},
                                           ReseedCase{"wrapped", 0xFFFFFFF0u, 0xFFFFFFF0u},
                                           // an all-zero state would give the minimum forever
                                           ReseedCase{"zero", 0, 4357}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZRandomTest, equalEndsLeaveTheGeneratorAlone) {
  const boost::random::mt19937 before = ZUtilities::randomGenerator();
  // One value is queued to show that a draw with equal ends does not consume it either.
  ZUtilities::programRandomValues({99});

  EXPECT_EQ(getNextValue<ZULong>(7, 7), 7u);
  // With one argument the range starts at 0, so this is the range 0 to 0.
  EXPECT_EQ(getNextValue<ZULong>(0), 0u);
  EXPECT_EQ(getNextValue<unsigned char>(0), 0);

  EXPECT_TRUE(before == ZUtilities::randomGenerator());
  EXPECT_EQ(ZUtilities::programmedRandomValuesLeft(), 1u);
}

TEST_F(ZRandomTest, drawsStayInRangeAndReachEveryValue) {
  std::set<ZULong> small;
  std::set<unsigned> bytes;
  // Both ends belong to the range, so an upper end of 3 must produce four different values. The
  // fixed seed makes the 2000 rounds repeatable.
  for (int i = 0; i < 2000; ++i) {
    const ZULong wide = getNextValue<ZULong>(1, 1000);
    ASSERT_GE(wide, 1u);
    ASSERT_LE(wide, 1000u);
    small.insert(getNextValue<ZULong>(3));
    const unsigned char byte = getNextValue<unsigned char>(5);
    ASSERT_LE(byte, 5);
    bytes.insert(byte);
  }
  EXPECT_EQ(small, (std::set<ZULong>{0, 1, 2, 3}));
  EXPECT_EQ(bytes, (std::set<unsigned>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ZRandomTest, minAboveMaxIsReportedAndTheDrawGoesOn) {
  const boost::random::mt19937 before = ZUtilities::randomGenerator();
  // With the ends reversed the result is the first argument, and no number is drawn.
  EXPECT_EQ(getNextValue<ZULong>(5, 3), 5u);

  const std::string report = ZDebug::reportText();
  EXPECT_EQ(report.rfind("ZRandom at ", 0), 0u) << report;
  EXPECT_NE(report.find("]: assertion failed: min < max"), std::string::npos) << report;
  EXPECT_TRUE(before == ZUtilities::randomGenerator());
}

TEST_F(ZRandomTest, programmedValuesReplaceDrawsInOrder) {
  const boost::random::mt19937 before = ZUtilities::randomGenerator();
  // A programmed value is the result itself, not an offset into the range: 3 in the range 1 to 5
  // gives 3.
  ZUtilities::programRandomValues({3, 0, 200, 1});

  EXPECT_EQ(getNextValue<ZULong>(1, 5), 3u);
  EXPECT_EQ(getNextValue<ZULong>(4), 0u);
  EXPECT_EQ(getNextValue<unsigned char>(200), 200);
  EXPECT_EQ(ZUtilities::programmedRandomValuesLeft(), 1u);
  EXPECT_EQ(getNextValue<ZULong>(1, 2), 1u);

  EXPECT_EQ(ZUtilities::programmedRandomValuesLeft(), 0u);
  EXPECT_TRUE(before == ZUtilities::randomGenerator());
  getNextValue<ZULong>(1, 2); // the generator again
  EXPECT_FALSE(before == ZUtilities::randomGenerator());
}

TEST_F(ZRandomTest, programmedValueOutsideTheRangeThrows) {
  struct Case {
    ZULong value;
    // Wrapping the draw in a function lets one table hold draws of different types and argument
    // counts.
    std::function<void()> draw;
    const char* message;
  };
  const Case cases[] = {
      {0, [] { getNextValue<ZULong>(1, 5); }, "deterministic programmed value below requested range"},
      {6, [] { getNextValue<ZULong>(1, 5); }, "deterministic programmed value above requested range"},
      {9, [] { getNextValue<unsigned char>(8); }, "deterministic programmed value above requested range"},
  };
  for (const Case& c : cases) {
    ZUtilities::programRandomValues({c.value});
    try {
      c.draw();
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << "no throw for " << c.value;
    } catch (const ZTypes::ZException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(ZRandomTest, uniformRealIsTheOutputOverTwoToThe32) {
  struct Case {
    ZULong output;
    float expected;
  };
  // Just below 1 a float has steps of 2^-24, which is 256 output units. 0xFFFFFF7F lies 129 units
  // below 2^32, closer to the next lower float. 0xFFFFFF80 lies 128 below, exactly halfway, and
  // the tie goes to the even neighbour, 1.
  const Case cases[] = {
      {0, 0.0f},           {0x40000000u, 0.25f},
      {0x80000000u, 0.5f}, {0xFFFFFF7Fu, 1.0f - 0x1p-24f}, // just below the rounding point
      {0xFFFFFF80u, 1.0f},                                 // from here on the value rounds to exactly 1
      {0xFFFFFFFFu, 1.0f},
  };
  for (const Case& c : cases) {
    // Here the queued number stands for the raw generator output, which is then divided.
    ZUtilities::programRandomValues({c.output});
    EXPECT_EQ(ZUtilities::getNextUniformReal(), c.expected) << std::hex << c.output;
  }
  // The queue is empty by now, so these draws come from the generator. The upper limit includes 1
  // because of the rounding shown above.
  for (int i = 0; i < 1000; ++i) {
    const float u = ZUtilities::getNextUniformReal();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
}

} // namespace
