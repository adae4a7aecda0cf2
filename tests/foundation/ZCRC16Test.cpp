/*
 * Checks a checksum object against known values, against an independent bit-by-bit computation,
 * and against itself when the same bytes arrive in different portions. Bytes go in through update,
 * as a single byte or as a begin and end pointer, and calling the object reads the register. The
 * register belongs to the object, so a copy taken halfway can carry on by itself.
 */
#include "foundation/ZCRC16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ZTypes::ZUByte;
using ZTypes::ZUShort;
using ZUtilities::ZCRC16;

ZUShort crcOf(const std::string& text) {
  ZCRC16 crc;
  const auto* bytes = reinterpret_cast<const ZUByte*>(text.data());
  crc.update(bytes, bytes + text.size());
  return crc();
}

// Bit by bit, the way the algorithm is usually written down: shift right,
// XOR 0xA001 after every shift that drops a 1.
ZUShort bitwiseCRC(const std::vector<ZUByte>& bytes) {
  // The register starts at 0 and gets no final XOR, so empty input and zero bytes both give 0.
  unsigned reg = 0;
  for (ZUByte byte : bytes) {
    reg ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      // The byte 0x80 becomes 1 after seven shifts; the eighth drops that 1 and leaves 0 ^ 0xA001
      // = 0xA001, as the byte128 case expects.
      reg = (reg & 1) ? (reg >> 1) ^ 0xA001 : reg >> 1;
    }
  }
  return static_cast<ZUShort>(reg);
}

struct TextCase {
  const char* name;
  std::string text;
  ZUShort crc;
};

class ZCRC16TextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ZCRC16TextTest, GivesTheKnownValue) {
  EXPECT_EQ(crcOf(GetParam().text), GetParam().crc);
}

// The zero byte needs the count constructor: a literal holding just a NUL would convert to an
// empty string.
INSTANTIATE_TEST_SUITE_P(
    Known, ZCRC16TextTest,
    testing::Values(TextCase{"empty", "", 0x0000}, TextCase{"digits", "123456789", 0xBB3D},
                    TextCase{"abc", "abc", 0x9738}, TextCase{"zeroByte", std::string(1, '\0'), 0x0000},
                    TextCase{"oneByte", "\x01", 0xC0C1}, TextCase{"byte128", "\x80", 0xA001},
                    TextCase{"byte255", "\xFF", 0x4040}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(ZCRC16Test, FreshObjectAnswersZero) {
  ZCRC16 crc;
  EXPECT_EQ(crc(), 0);
  const ZUByte byte = 0x31;
  crc.update(&byte, &byte);
  EXPECT_EQ(crc(), 0);
}

// A single byte into a fresh register yields its table entry, so this checks all 256.
TEST(ZCRC16Test, EverySingleByteMatchesTheBitwiseComputation) {
  for (unsigned value = 0; value < 256; ++value) {
    ZCRC16 crc;
    crc.update(static_cast<ZUByte>(value));
    EXPECT_EQ(crc(), bitwiseCRC({static_cast<ZUByte>(value)})) << "byte " << value;
  }
}

TEST(ZCRC16Test, RangeEqualsBytesOneAtATime) {
  std::vector<ZUByte> bytes;
  for (int i = 0; i < 300; ++i) {
    // Narrowing keeps the value modulo 256, so i = 7 gives 270 and is stored as 14. As 37 is odd,
    // the first 256 entries cover every byte value.
    bytes.push_back(static_cast<ZUByte>(i * 37 + 11));
  }
  ZCRC16 whole;
  whole.update(bytes.data(), bytes.data() + bytes.size());
  ZCRC16 single;
  for (ZUByte byte : bytes) {
    single.update(byte);
  }
  EXPECT_EQ(whole(), single());
  EXPECT_EQ(whole(), bitwiseCRC(bytes));
}

TEST(ZCRC16Test, ObjectsAndCopiesKeepTheirOwnRegister) {
  ZCRC16 first;
  ZCRC16 second;
  first.update(reinterpret_cast<const ZUByte*>("1234"), reinterpret_cast<const ZUByte*>("1234") + 4);
  EXPECT_EQ(second(), 0);

  // The copy starts from the register after "1234", so adding the other five digits must give the
  // value of "123456789".
  ZCRC16 copy = first;
  const std::string rest = "56789";
  copy.update(reinterpret_cast<const ZUByte*>(rest.data()),
              reinterpret_cast<const ZUByte*>(rest.data()) + rest.size());
  EXPECT_EQ(copy(), 0xBB3D);
  EXPECT_EQ(first(), crcOf("1234"));
}

} // namespace
