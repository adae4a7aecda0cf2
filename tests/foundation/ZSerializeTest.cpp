/*
 * Checks a text form in which values become fields closed by '|', strings and containers lead with
 * a count, and a whole object leads with its type name and '~'. Literal texts pin down the
 * writing, round trips pair it with the reading, and tables of cases drive the parameterized tests
 * for scalar fields, strings and refused text. A scalar field that does not convert is expected to
 * leave its target alone, report on std::cerr and let reading go on, whereas a bad count, length
 * or header throws. Either failure is recorded on the stream and seen through serialReadFailed.
 * Data fields carry no names, so reads must follow the order of the writes.
 */
#include "foundation/ZSerialize.h"

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/array.hpp>
#include <boost/unordered_map.hpp>

#include "foundation/ZTypes.h"

namespace serialtest {

// A record with overloads of its own, as the game's records have.
struct Record {
  // Starts at -1, so a Record left at its defaults puts a negative field into the container round
  // trip.
  ZTypes::ZSByte player = -1;
  std::string name;
  // Room for four entries, but the count in the text is the number in use: two entries give
  // "2|17|-1|".
  ZTypes::ZArray<ZTypes::ZShort, 4> hexes;

  // EXPECT_EQ needs this for a single Record, and so does the comparison of two vectors of them.
  friend bool operator==(const Record& a, const Record& b) {
    return a.player == b.player && a.name == b.name && a.hexes == b.hexes;
  }
};

// Stands in Record's own namespace so that argument-dependent lookup finds it from the library's
// templates, which were declared earlier and know nothing of Record. It adds no count or name of
// its own, just the three members one after another.
void writeSerialObjectData(std::ostream& os, const Record& record) {
  // The calls are qualified because the overload being defined hides outer ones of the same name,
  // and a std::string argument would not lead the lookup to ZUtilities.
  ZUtilities::writeSerialObjectData(os, record.player);
  ZUtilities::writeSerialObjectData(os, record.name);
  ZUtilities::writeSerialObjectData(os, record.hexes);
}

// Must take the members in the order in which the write overload puts them, as position alone
// tells them apart. If a count in the name or the hexes is refused, the exception leaves a record
// whose earlier members are already changed.
void readSerialObjectData(std::istream& is, Record& record) {
  ZUtilities::readSerialObjectData(is, record.player);
  ZUtilities::readSerialObjectData(is, record.name);
  ZUtilities::readSerialObjectData(is, record.hexes);
}

// An identifier derived from the signed-byte identifier, like the game's player numbers.
class PlayerNumber : public ZTypes::ID<signed char> {
public:
  PlayerNumber() = default;
  // Explicit, so a bare number does not turn into a player number; an index has to be spelled
  // PlayerNumber(3).
  explicit PlayerNumber(signed char value) : ZTypes::ID<signed char>(value) {}
};

// The signed underlying type gives room for none, which is expected in the text as "-1|".
enum class Stage : signed char { none = -1, setup = 0, play = 1 };

} // namespace serialtest

// Supplies the name that goes before the '~' and that the header must match on reading. It need
// not equal the C++ name, and it has to be specialized before anything uses it for Record.
template <> struct ZUtilities::SerialTypeName<serialtest::Record> {
  static const char* name() { return "Test::Record"; }
};

namespace {

using serialtest::PlayerNumber;
using serialtest::Record;
using ZTypes::ZArray;
using ZTypes::ZLong;
using ZTypes::ZSByte;
using ZTypes::ZShort;
using ZTypes::ZUByte;
using ZTypes::ZULong;
using ZTypes::ZUShort;
using ZUtilities::readSerialObjectData;
using ZUtilities::requireWholeFields;
using ZUtilities::serialReadFailed;
using ZUtilities::writeSerialObjectData;

// The 20 is the upper limit: the scalar round trip expects isMaximum to hold for a capacity of 20.
typedef ZTypes::LimitedRangeInt<unsigned char, 20, 0> HandCapacity;
typedef ZTypes::ID<short> EventID;

// Expected on std::cerr character for character. It has no line end, so two failures in a row
// appear as this text twice with nothing between.
const std::string NOT_AN_INT = "Could not cast deserialized string to int";
// Carried by the exception when the field that should hold a count or a string length is not a
// number.
const std::string COUNT_NOT_AN_INT = "Could not cast deserialized count to int";
// Expected when the count is a number but asks for more than the text has left; negative counts
// such as "-1|1|" give the same message.
const std::string COUNT_BEYOND_TEXT = "Count exceeds the remaining serialized text";

// Collects what is written to std::cerr while it lives.
class ErrorStreamCapture {
public:
  // rdbuf returns the buffer it replaces, so one call both redirects std::cerr and saves the way
  // back.
  ErrorStreamCapture() : mSaved(std::cerr.rdbuf(mText.rdbuf())) {}
  // Runs before the members are destroyed, so std::cerr is off mText's buffer by the time that
  // buffer goes, also when an exception leaves the test.
  ~ErrorStreamCapture() { std::cerr.rdbuf(mSaved); }
  std::string text() const { return mText.str(); }

private:
  // Has to stay ahead of mSaved: members are initialized in the order of declaration, and the
  // initializer of mSaved uses this buffer.
  std::ostringstream mText;
  std::streambuf* mSaved;
};

// Uses a fresh stream for each call, so no formatting or earlier text can leak into the result.
template <typename T> std::string written(const T& value) {
  std::ostringstream os;
  writeSerialObjectData(os, value);
  return os.str();
}

// A field that does not convert leaves the target alone, so -999 comes back for a failure. No text
// read through this helper holds that number.
int readInt(std::istream& is) {
  int value = -999;
  readSerialObjectData(is, value);
  return value;
}

Record sampleRecord() {
  Record record;
  record.player = 2;
  // With the delimiter at both ends, the name comes out as "7||river||", which can be read back
  // only by its length and not by looking for the next '|'.
  record.name = "|river|";
  record.hexes.push_back(17);
  record.hexes.push_back(-1);
  return record;
}

// --- Writing -------------------------------------------------------------

TEST(ZSerializeWriteTest, EachKindHasItsText) {
  // The length is fixed by the type, yet it is written as a count all the same, giving "3|0|1|1|".
  boost::array<bool, 3> flags = {{false, true, true}};
  ZArray<ZShort, 4> hexes;
  hexes.push_back(7);
  hexes.push_back(-1);
  // Two of the four places are used, and the text is expected to hold just those two.
  ZTypes::IDIndexedContainer<PlayerNumber, ZArray<unsigned char, 4>> perPlayer;
  perPlayer.push_back(1);
  perPlayer.push_back(2);
  // One entry only, because the iteration order of an unordered map is unspecified and a longer
  // text could not be compared literally.
  const std::unordered_map<ZShort, std::string> map = {{5, "x"}};

  // The texts are made while the table is built, and the loop then checks every row, naming those
  // that differ. For the vector {"a", "|"} the count 2 is followed by "1|a|" and "1|||", hence
  // "2|1|a|1|||". The largest unsigned long goes out through its signed value, so 4294967295
  // becomes "-1|".
  const struct {
    const char* name;
    std::string text;
    const char* expected;
  } cases[] = {
      {"signedByteNone", written(ZSByte(-1)), "-1|"},
      {"unsignedByteMax", written(ZUByte(255)), "255|"},
      {"boolTrue", written(true), "1|"},
      {"boolFalse", written(false), "0|"},
      {"shortMin", written(ZShort(-32768)), "-32768|"},
      {"unsignedShortMax", written(ZUShort(65535)), "65535|"},
      {"longMin", written(ZLong(-2147483647 - 1)), "-2147483648|"},
      {"unsignedLongMaxAsSigned", written(ZULong(4294967295u)), "-1|"},
      {"symbol", written(ZTypes::Symbol(313)), "313|"},
      {"hostSymbol", written(ZTypes::Symbol(-2)), "-2|"},
      {"eventIDNone", written(EventID()), "-1|"},
      {"handCapacity", written(HandCapacity(5)), "5|"},
      {"derivedIdentifier", written(PlayerNumber(3)), "3|"},
      {"enumeration", written(serialtest::Stage::none), "-1|"},
      {"string", written(std::string("GameState")), "9|GameState|"},
      {"emptyString", written(std::string()), "0||"},
      {"stringWithDelimiter", written(std::string("a|b")), "3|a|b|"},
      {"stringStartingWithDelimiter", written(std::string("|a")), "2||a|"},
      {"cString", written("abc"), "3|abc|"},
      {"fixedArray", written(flags), "3|0|1|1|"},
      {"zArray", written(hexes), "2|7|-1|"},
      {"idIndexed", written(perPlayer), "2|1|2|"},
      {"emptyVector", written(std::vector<int>()), "0|"},
      {"vectorOfStrings", written(std::vector<std::string>{"a", "|"}), "2|1|a|1|||"},
      {"hashMap", written(map), "1|5|1|x|"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, c.expected) << c.name;
  }
}

// The type name has no length before it and is ended by '~'. The Record's members follow directly:
// 2, the name with its length 7, then the count 2 with 17 and -1.
TEST(ZSerializeWriteTest, TypeHeaderPrecedesTheObject) {
  std::ostringstream os;
  ZUtilities::writeSerialObject(os, sampleRecord());
  EXPECT_EQ(os.str(), "Test::Record~2|7||river||2|17|-1|");
}

TEST(ZSerializeWriteTest, StreamFormattingDoesNotShapeTheText) {
  std::ostringstream os;
  // Under these flags and a width of 8, inserting the int 255 the ordinary way would give
  // "******ff".
  os << std::hex << std::showpos << std::setfill('*');
  os.width(8);
  writeSerialObjectData(os, ZUByte(255));
  // Set again because an ordinary formatted insertion resets the width to zero, and the string
  // must meet a width too.
  os.width(8);
  writeSerialObjectData(os, std::string("ab"));
  EXPECT_EQ(os.str(), "255|2|ab|");
}

// --- Reading one scalar field --------------------------------------------

enum class Kind {
  signedByte,
  unsignedByte,
  boolean,
  shortInt,
  longInt,
  unsignedLong,
  // From here on the targets are wrapper classes rather than built-in types.
  handCapacity,
  symbol,
  eventID,
  playerNumber
};

// Reads one field into a target of the given kind that starts at `initial`.
long long readAs(Kind kind, std::istream& is, long long initial) {
  // The overload is picked at compile time while a table row knows its kind only at run time, so
  // each case declares a target of the static type. The result widens to long long, which holds
  // both -2147483648 and 4294967295 unchanged.
  switch (kind) {
  case Kind::signedByte: {
    ZSByte v = static_cast<ZSByte>(initial);
    readSerialObjectData(is, v);
    return v;
  }
  case Kind::unsignedByte: {
    ZUByte v = static_cast<ZUByte>(initial);
    readSerialObjectData(is, v);
    return v;
  }
  case Kind::boolean: {
    // Nonzero means true here, so the rows for bool start from 0 or 1.
    bool v = initial != 0;
    readSerialObjectData(is, v);
    return v;
  }
  case Kind::shortInt: {
    ZShort v = static_cast<ZShort>(initial);
    readSerialObjectData(is, v);
    return v;
  }
  case Kind::longInt: {
    ZLong v = static_cast<ZLong>(initial);
    readSerialObjectData(is, v);
    return v;
  }
  case Kind::unsignedLong: {
    ZULong v = static_cast<ZULong>(initial);
    readSerialObjectData(is, v);
    return v;
  }
  case Kind::handCapacity: {
    HandCapacity v(static_cast<unsigned char>(initial));
    readSerialObjectData(is, v);
    return v.getZLong();
  }
  case Kind::symbol: {
    ZTypes::Symbol v(static_cast<ZLong>(initial));
    readSerialObjectData(is, v);
    return v.getZLong();
  }
  case Kind::eventID: {
    EventID v(static_cast<short>(initial));
    readSerialObjectData(is, v);
    return v.getZLong();
  }
  case Kind::playerNumber: {
    PlayerNumber v(static_cast<signed char>(initial));
    readSerialObjectData(is, v);
    return v.getZLong();
  }
  }
  // Reached only by a value outside the enumerators, since each case returns. No row expects -999,
  // so such a kind would fail its test.
  return -999;
}

// Stays an aggregate so that rows can be written in braces; a row that leaves off the last member
// gets its default.
struct FieldCase {
  const char* name;
  // Given without the closing '|', which the test adds.
  std::string field;
  Kind kind;
  // What the target holds before the read. Rows that convert start from a value other than the
  // expected one, so a read that does nothing fails; rows with an error expect this very value
  // back.
  long long initial;
  long long expected;
  std::string error;  // empty when the field converts
  // Changes the treatment of numbers too large for the target: 300 into an unsigned byte is an
  // error that keeps the 5, where the default reading stores 44.
  bool whole = false; // whole fields required
};

// Adds nothing to the gtest base but the parameter type, so that both tables of rows can run the
// same test.
class ZSerializeFieldTest : public testing::TestWithParam<FieldCase> {};

// Each row must give the value, the exact error text and a matching failure record, and must use
// up exactly one field.
TEST_P(ZSerializeFieldTest, ReadsTheFieldAndGoesOn) {
  const FieldCase& c = GetParam();
  ErrorStreamCapture errors;
  // The 9 shows where the read stopped. For the field "x" the stream holds "x|9|", and readInt
  // gets 9 only if the bad field was consumed with its delimiter and nothing more.
  std::istringstream is(c.field + "|9|");
  if (c.whole) {
    // The demand is set on the stream, so it has to come before the read it should affect.
    requireWholeFields(is);
  }

  EXPECT_EQ(readAs(c.kind, is, c.initial), c.expected);
  EXPECT_EQ(errors.text(), c.error);
  // Ties the record on the stream to the message: neither may appear without the other.
  EXPECT_EQ(serialReadFailed(is), !c.error.empty());
  EXPECT_EQ(readInt(is), 9) << "the next field is read normally";
}

// The name of the target's type follows the colon with no blank, as in "Could not cast
// deserialized string:ZTypes::Symbol".
const std::string NAMED = "Could not cast deserialized string:";

// Reading without whole fields keeps the low bits: 300 is 256 + 44, so an unsigned byte gets 44,
// and 65535 becomes -1 in a short. The number must still fit an int first, which is why 2147483648
// fails even for an unsigned long, while "-1" gives 4294967295. Blanks around the number are
// accepted, but not inside it or after its sign. Wrapper types are named in their message, except
// that PlayerNumber, a derived class, gets the plain int message.
INSTANTIATE_TEST_SUITE_P(
    Fields, ZSerializeFieldTest,
    testing::Values(FieldCase{"plain", "12", Kind::longInt, 0, 12, ""},
                    FieldCase{"leadingBlank", " 12", Kind::longInt, 0, 12, ""},
                    FieldCase{"trailingBlank", "12 ", Kind::longInt, 0, 12, ""},
                    FieldCase{"blanksAround", " 7 ", Kind::unsignedByte, 0, 7, ""},
                    FieldCase{"tabsAndLineEnds", "\t7\r\n", Kind::longInt, 0, 7, ""},
                    FieldCase{"plusSign", "+5", Kind::longInt, 0, 5, ""},
                    FieldCase{"leadingZeros", "007", Kind::longInt, 0, 7, ""},
                    FieldCase{"negativeByte", "-1", Kind::signedByte, 0, -1, ""},
                    FieldCase{"longMin", "-2147483648", Kind::longInt, 0, -2147483647ll - 1, ""},
                    FieldCase{"boolTwo", "2", Kind::boolean, 0, 1, ""},
                    FieldCase{"boolMinusOne", "-1", Kind::boolean, 0, 1, ""},
                    FieldCase{"boolZero", "0", Kind::boolean, 1, 0, ""},
                    FieldCase{"byteKeepsLowBits", "300", Kind::unsignedByte, 0, 44, ""},
                    FieldCase{"signedByteKeepsLowBits", "255", Kind::signedByte, 0, -1, ""},
                    FieldCase{"shortKeepsLowBits", "65535", Kind::shortInt, 0, -1, ""},
                    FieldCase{"unsignedLongFromMinusOne", "-1", Kind::unsignedLong, 0, 4294967295ll, ""},
                    FieldCase{"longBlankRun", std::string(30, ' ') + "42" + std::string(30, ' '),
                              Kind::longInt, 0, 42, ""},
                    FieldCase{"longDigitRun", std::string(40, '9'), Kind::longInt, 5, 5, NOT_AN_INT},
                    FieldCase{"symbol", "-3", Kind::symbol, 0, -3, ""},
                    FieldCase{"handCapacity", "20", Kind::handCapacity, 5, 20, ""},
                    FieldCase{"derivedIdentifier", "3", Kind::playerNumber, -1, 3, ""},
                    FieldCase{"empty", "", Kind::longInt, 5, 5, NOT_AN_INT},
                    FieldCase{"onlyBlank", " ", Kind::longInt, 5, 5, NOT_AN_INT},
                    FieldCase{"letter", "x", Kind::signedByte, 5, 5, NOT_AN_INT},
                    FieldCase{"digitThenLetter", "7a", Kind::unsignedByte, 5, 5, NOT_AN_INT},
                    FieldCase{"twoNumbers", "1 2", Kind::longInt, 5, 5, NOT_AN_INT},
                    FieldCase{"doubleSign", "--1", Kind::longInt, 5, 5, NOT_AN_INT},
                    FieldCase{"signOnly", "-", Kind::longInt, 5, 5, NOT_AN_INT},
                    FieldCase{"blankAfterSign", "- 1", Kind::longInt, 5, 5, NOT_AN_INT},
                    FieldCase{"hexadecimal", "0x10", Kind::longInt, 5, 5, NOT_AN_INT},
                    FieldCase{"beyondInt", "2147483648", Kind::unsignedLong, 5, 5, NOT_AN_INT},
                    FieldCase{"boolText", "true", Kind::boolean, 1, 1, NOT_AN_INT},
                    FieldCase{"badHandCapacity", "x", Kind::handCapacity, 5, 5,
                              NAMED + "ZTypes::LimitedRangeInt<unsigned char, 20, 0>"},
                    FieldCase{"badSymbol", "7a", Kind::symbol, 12, 12, NAMED + "ZTypes::Symbol"},
                    FieldCase{"badEventID", "", Kind::eventID, 4, 4, NAMED + "ZTypes::ID<short>"},
                    FieldCase{"badDerivedIdentifier", "x", Kind::playerNumber, 2, 2, NOT_AN_INT}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// With whole fields required, a number its type cannot hold fails like one
// that does not convert, and the target keeps its value.
INSTANTIATE_TEST_SUITE_P(
    WholeFields, ZSerializeFieldTest,
    testing::Values(
        FieldCase{"byteInRange", "255", Kind::unsignedByte, 0, 255, "", true},
        FieldCase{"signedByteInRange", "-128", Kind::signedByte, 0, -128, "", true},
        FieldCase{"unsignedLongFromMinusOne", "-1", Kind::unsignedLong, 0, 4294967295ll, "", true},
        FieldCase{"boolOne", "1", Kind::boolean, 0, 1, "", true},
        FieldCase{"byteBeyond", "300", Kind::unsignedByte, 5, 5, NOT_AN_INT, true},
        FieldCase{"byteNegative", "-1", Kind::unsignedByte, 5, 5, NOT_AN_INT, true},
        FieldCase{"signedByteBeyond", "255", Kind::signedByte, 5, 5, NOT_AN_INT, true},
        FieldCase{"shortBeyond", "65535", Kind::shortInt, 5, 5, NOT_AN_INT, true},
        FieldCase{"boolTwo", "2", Kind::boolean, 0, 0, NOT_AN_INT, true},
        FieldCase{"playerBeyond", "65536", Kind::playerNumber, 2, 2, NOT_AN_INT, true},
        FieldCase{"eventIDBeyond", "32768", Kind::eventID, 4, 4, NAMED + "ZTypes::ID<short>", true}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// After the 5 nothing is left, so the second and third reads must each fail and report, rather
// than repeat the last value or stay silent.
TEST(ZSerializeReadTest, TextEndingEarlyFailsEveryFurtherField) {
  ErrorStreamCapture errors;
  std::istringstream is("5|");
  // The start value is not in the text, so it marks the targets that were left alone.
  int values[3] = {-7, -7, -7};
  for (int& value : values) {
    readSerialObjectData(is, value);
  }
  EXPECT_EQ(values[0], 5);
  EXPECT_EQ(values[1], -7);
  EXPECT_EQ(values[2], -7);
  EXPECT_EQ(errors.text(), NOT_AN_INT + NOT_AN_INT);
  EXPECT_TRUE(serialReadFailed(is));
}

TEST(ZSerializeReadTest, FailureStaysRecordedAfterGoodFields) {
  ErrorStreamCapture errors;
  std::istringstream is("1|x|3|");
  EXPECT_EQ(readInt(is), 1);
  EXPECT_FALSE(serialReadFailed(is));
  // The result is dropped; this call is here for the failure it records, which the good field 3
  // after it must not clear.
  readInt(is);
  EXPECT_EQ(readInt(is), 3);
  EXPECT_TRUE(serialReadFailed(is));
  std::istringstream other("1|");
  EXPECT_FALSE(serialReadFailed(other)) << "recorded per stream";
}

// --- Round trips -----------------------------------------------------------

struct StringCase {
  const char* name;
  std::string text;
};

class ZSerializeStringTest : public testing::TestWithParam<StringCase> {};

// Strings are read by their length, so delimiters inside them must neither end them early nor
// shift the fields that follow.
TEST_P(ZSerializeStringTest, ComesBackExactlyAndKeepsTheStreamInStep) {
  std::ostringstream os;
  writeSerialObjectData(os, GetParam().text);
  // Read back after the string, this shows that neither too few nor too many characters were
  // taken.
  writeSerialObjectData(os, 42);

  ErrorStreamCapture errors;
  std::istringstream is(os.str());
  // For the empty row this start value is what shows that reading "0||" really replaces the
  // target.
  std::string text = "stale";
  readSerialObjectData(is, text);
  EXPECT_EQ(text, GetParam().text);
  EXPECT_EQ(readInt(is), 42);
  EXPECT_FALSE(serialReadFailed(is));
  EXPECT_EQ(errors.text(), "");
}

// Puts a delimiter at every third place, beginning "|bc|ef", over 1000 characters, so the length
// field itself has four digits.
std::string longText() {
  std::string text;
  for (int i = 0; i < 1000; ++i) {
    text += (i % 3 == 0) ? '|' : static_cast<char>('a' + i % 26);
  }
  return text;
}

// The row with the NUL passes the length 3 to the constructor, which would otherwise stop after
// the 'a'. The row "0|" is written as "2|0||" and would pass for a field of its own if the length
// were ignored.
INSTANTIATE_TEST_SUITE_P(Strings, ZSerializeStringTest,
                         testing::Values(StringCase{"empty", ""}, StringCase{"plain", "GameState"},
                                         StringCase{"onlyDelimiter", "|"}, StringCase{"twoDelimiters", "||"},
                                         StringCase{"leading", "|a"}, StringCase{"trailing", "a|"},
                                         StringCase{"doubled", "a||b"}, StringCase{"bothEnds", "|a|"},
                                         StringCase{"looksLikeAField", "0|"}, StringCase{"tilde", "~x~"},
                                         StringCase{"blanks", " two words "},
                                         StringCase{"embeddedNul", std::string("a\0b", 3)},
                                         StringCase{"long", longText()}),
                         [](const testing::TestParamInfo<StringCase>& info) { return info.param.name; });

// Sends limits of the integer types and one value of each wrapper and enumeration through a single
// stream, so a field of the wrong extent would upset those after it.
TEST(ZSerializeRoundTripTest, ScalarsOfEveryKind) {
  const ZSByte sbyte = -128;
  const ZUByte ubyte = 255;
  const ZShort sshort = -32768;
  const ZUShort ushort = 65535;
  // Written as a difference because 2147483648 does not fit an int and the minus sign would be
  // applied only afterwards.
  const ZLong slong = -2147483647 - 1;
  const ZULong ulong = 4294967295u;
  const ZTypes::Symbol symbol(-5);
  const EventID eventID(1234);
  const HandCapacity capacity(20);
  const PlayerNumber player(3);
  const serialtest::Stage stage = serialtest::Stage::play;

  std::ostringstream os;
  writeSerialObjectData(os, sbyte);
  writeSerialObjectData(os, ubyte);
  writeSerialObjectData(os, true);
  writeSerialObjectData(os, sshort);
  writeSerialObjectData(os, ushort);
  writeSerialObjectData(os, slong);
  writeSerialObjectData(os, ulong);
  writeSerialObjectData(os, symbol);
  writeSerialObjectData(os, eventID);
  writeSerialObjectData(os, capacity);
  writeSerialObjectData(os, player);
  writeSerialObjectData(os, stage);

  std::istringstream is(os.str());
  // The built-in targets start at values other than those written, so a read that leaves one alone
  // is noticed.
  ZSByte sbyteBack = 0;
  ZUByte ubyteBack = 0;
  bool flagBack = false;
  ZShort sshortBack = 0;
  ZUShort ushortBack = 0;
  ZLong slongBack = 0;
  ZULong ulongBack = 0;
  ZTypes::Symbol symbolBack;
  EventID eventIDBack;
  HandCapacity capacityBack(5);
  PlayerNumber playerBack;
  serialtest::Stage stageBack = serialtest::Stage::none;
  // Same order as the writes above. Swapping ubyteBack and flagBack, for instance, would read
  // "255|1|" as true and 1 with no failure recorded.
  readSerialObjectData(is, sbyteBack);
  readSerialObjectData(is, ubyteBack);
  readSerialObjectData(is, flagBack);
  readSerialObjectData(is, sshortBack);
  readSerialObjectData(is, ushortBack);
  readSerialObjectData(is, slongBack);
  readSerialObjectData(is, ulongBack);
  readSerialObjectData(is, symbolBack);
  readSerialObjectData(is, eventIDBack);
  readSerialObjectData(is, capacityBack);
  readSerialObjectData(is, playerBack);
  readSerialObjectData(is, stageBack);

  EXPECT_EQ(sbyteBack, sbyte);
  EXPECT_EQ(ubyteBack, ubyte);
  EXPECT_TRUE(flagBack);
  EXPECT_EQ(sshortBack, sshort);
  EXPECT_EQ(ushortBack, ushort);
  EXPECT_EQ(slongBack, slong);
  EXPECT_EQ(ulongBack, ulong);
  EXPECT_EQ(symbolBack, symbol);
  EXPECT_EQ(eventIDBack, eventID);
  EXPECT_EQ(capacityBack, capacity);
  // Shows that the upper limit still holds after the value was read into a capacity that started
  // at 5.
  EXPECT_TRUE(capacityBack.isMaximum());
  EXPECT_EQ(playerBack, player);
  EXPECT_EQ(stageBack, stage);
  EXPECT_FALSE(serialReadFailed(is));
}

// Everything a saved game may hold, nested as the game's records nest it.
struct Containers {
  boost::array<bool, 3> flags = {{false, false, false}};
  ZArray<ZShort, 5> hexes;
  // Three rows, each with a count of its own inside the count of the outer array.
  boost::array<ZTypes::IDIndexedContainer<PlayerNumber, ZArray<unsigned char, 4>>, 3> scores;
  std::vector<std::string> names;
  // Elements of a std::vector<bool> are proxies, so a bool& cannot be bound to one and reading
  // cannot work on them in place as it does for ints.
  std::vector<bool> bits;
  std::unordered_map<ZShort, std::string> labels;
  // Covers the Boost map beside the standard one, with a wrapper as key and a container as mapped
  // value.
  boost::unordered_map<ZTypes::Symbol, std::vector<int>> lists;
  std::vector<Record> records;

  // Adds nothing between the members; read relies on exactly this order.
  void write(std::ostream& os) const {
    writeSerialObjectData(os, flags);
    writeSerialObjectData(os, hexes);
    writeSerialObjectData(os, scores);
    writeSerialObjectData(os, names);
    writeSerialObjectData(os, bits);
    writeSerialObjectData(os, labels);
    writeSerialObjectData(os, lists);
    writeSerialObjectData(os, records);
  }
  // Works on whatever the members hold already: vectors take the text's length, while maps keep
  // keys the text does not mention. An exact copy therefore needs maps that start empty.
  void read(std::istream& is) {
    readSerialObjectData(is, flags);
    readSerialObjectData(is, hexes);
    readSerialObjectData(is, scores);
    readSerialObjectData(is, names);
    readSerialObjectData(is, bits);
    readSerialObjectData(is, labels);
    readSerialObjectData(is, lists);
    readSerialObjectData(is, records);
  }
};

TEST(ZSerializeRoundTripTest, ContainersNestedAndFilled) {
  Containers out;
  out.flags = {{true, false, true}};
  // Each value is spelled as a ZShort so that the list has one element type.
  for (ZShort hex : {ZShort(0), ZShort(-1), ZShort(246)}) {
    out.hexes.push_back(hex);
  }
  for (auto& row : out.scores) {
    // A row starts without entries, so it needs its size before the indexes 0 and 3 are used
    // below.
    row.resize(4);
  }
  out.scores[1][PlayerNumber(3)] = 7;
  out.scores[2][PlayerNumber(0)] = 255;
  out.names = {"", "|", "a|b|"};
  out.bits = {true, false, true, true};
  out.labels = {{-1, "none"}, {12, "|"}};
  out.lists[ZTypes::Symbol(5)] = {1, -2, 3};
  // An empty list still leaves its key and a zero count in the text, "-1|0|", so the key must come
  // back.
  out.lists[ZTypes::Symbol(-1)] = {};
  // The second record has just its defaults and is written as "-1|0||0|".
  out.records = {sampleRecord(), Record()};

  std::ostringstream os;
  out.write(os);
  writeSerialObjectData(os, 42);

  ErrorStreamCapture errors;
  std::istringstream is(os.str());
  Containers back;
  back.names = {"x", "y", "z", "w", "v"}; // longer than the text's: shrinks
  back.read(is);
  EXPECT_EQ(readInt(is), 42);

  EXPECT_EQ(back.flags, out.flags);
  EXPECT_EQ(back.hexes, out.hexes);
  EXPECT_EQ(back.scores, out.scores);
  EXPECT_EQ(back.names, out.names);
  EXPECT_EQ(back.bits, out.bits);
  // Map equality does not depend on the iteration order, which may differ after reading.
  EXPECT_EQ(back.labels, out.labels);
  EXPECT_EQ(back.lists, out.lists);
  EXPECT_EQ(back.records, out.records);
  EXPECT_FALSE(serialReadFailed(is));
  EXPECT_EQ(errors.text(), "");
}

TEST(ZSerializeRoundTripTest, ObjectWithTypeHeader) {
  std::ostringstream os;
  ZUtilities::writeSerialObject(os, sampleRecord());
  std::istringstream is(os.str());
  Record back;
  // Consumes the type name and its '~' before the members, so it pairs with writeSerialObject and
  // not with the plain data overloads.
  ZUtilities::readSerialObject(is, back);
  EXPECT_EQ(back, sampleRecord());
}

TEST(ZSerializeReadTest, ZArraySetsItsSizeAndKeepsLaterSlots) {
  ZArray<int, 4> array;
  for (int value : {1, 2, 3, 4}) {
    array.push_back(value);
  }
  std::istringstream is("2|8|9|");
  readSerialObjectData(is, array);
  EXPECT_EQ(array.size(), 2u);
  EXPECT_EQ(array[0], 8);
  EXPECT_EQ(array[1], 9);
  // The size is now 2, but the array has four physical slots, and the third still holds its 3:
  // reading sets the size without clearing what lies beyond.
  EXPECT_EQ(array[2], 3);
}

// The text holds the keys 2 and 3. Key 2 takes the new value, 3 is added, and 1 stays because
// reading does not clear the map first.
TEST(ZSerializeReadTest, HashMapKeepsOtherKeysAndOverwritesTheTextsKeys) {
  std::unordered_map<int, std::string> map = {{1, "keep"}, {2, "old"}};
  std::istringstream is(written(std::unordered_map<int, std::string>{{2, "new"}, {3, "added"}}));
  readSerialObjectData(is, map);
  // The outer parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(map, (std::unordered_map<int, std::string>{{1, "keep"}, {2, "new"}, {3, "added"}}));
}

// --- Failures that stop the reading -------------------------------------

struct ThrowCase {
  const char* name;
  std::string text;
  // A std::function, because rows hold either the lambda made by reader or a pointer to
  // readSerialTypeHeader.
  std::function<void(std::istream&)> read;
  std::string message;
  // True when ZBadParameterException is expected, false for another ZException; the handler that
  // catches decides which check runs.
  bool badParameter;
  int next; // the field read after the failure, or -999 when not checked
};

// The target is made anew in each call and then dropped, as these rows judge the exception and the
// stream, not the value.
template <typename T> std::function<void(std::istream&)> reader() {
  return [](std::istream& is) {
    T target{};
    readSerialObjectData(is, target);
  };
}

class ZSerializeThrowTest : public testing::TestWithParam<ThrowCase> {};

TEST_P(ZSerializeThrowTest, RefusesTheText) {
  const ThrowCase& c = GetParam();
  ErrorStreamCapture errors;
  std::istringstream is(c.text);
  try {
    c.read(is);
    // FAIL returns from the test, so the checks below run only after an exception was caught.
    FAIL() << "no exception";
  } catch (const ZTypes::ZBadParameterException& e) {
    EXPECT_TRUE(c.badParameter);
    EXPECT_EQ(e.what(), c.message);
  } catch (const ZTypes::ZException& e) {
    EXPECT_FALSE(c.badParameter);
    EXPECT_EQ(e.what(), c.message);
    EXPECT_STREQ(e.mFile, "ZSerialize");
  }
  EXPECT_TRUE(serialReadFailed(is));
  // A refusal speaks through its exception alone; only scalar fields report on std::cerr.
  EXPECT_EQ(errors.text(), "");
  // Shows that the refusal came before any element was read: for "4|1|2|3|4|" the next field must
  // still be the 1.
  if (c.next != -999) {
    EXPECT_EQ(readInt(is), c.next) << "nothing read after the count";
  }
}

const char* const TYPE_MISMATCH = "Type mismatch in serial type header";

// In "3|1|" the count asks for three fields, but two characters are left, fewer than three
// delimiters would take. "4|1|2|3|4|" has enough text and fails on the capacity of 3 instead, as a
// bad parameter. In "2|abc|" the character after the two counted ones is 'c' and not '|'. In
// "2|3|abc|9|" the first string is good, and the second claims 9 characters with none left.
INSTANTIATE_TEST_SUITE_P(
    Counts, ZSerializeThrowTest,
    testing::Values(
        ThrowCase{"zArrayBeyondCapacity", "4|1|2|3|4|", reader<ZArray<int, 3>>(),
                  "attempt to set logical size > physical size", true, 1},
        ThrowCase{"zArrayCountNotANumber", "x|1|", reader<ZArray<int, 3>>(), COUNT_NOT_AN_INT, false, 1},
        ThrowCase{"zArrayNoText", "", reader<ZArray<int, 3>>(), COUNT_NOT_AN_INT, false, -999},
        ThrowCase{"zArrayBeyondText", "3|1|", reader<ZArray<int, 3>>(), COUNT_BEYOND_TEXT, false, 1},
        ThrowCase{"vectorHugeCount", "1000000000|1|", reader<std::vector<int>>(), COUNT_BEYOND_TEXT, false,
                  1},
        ThrowCase{"vectorNegativeCount", "-1|1|", reader<std::vector<int>>(), COUNT_BEYOND_TEXT, false, 1},
        ThrowCase{"vectorCountEmpty", "|1|", reader<std::vector<int>>(), COUNT_NOT_AN_INT, false, 1},
        ThrowCase{"mapBeyondText", "5|1|2|", reader<std::unordered_map<int, int>>(), COUNT_BEYOND_TEXT, false,
                  1},
        ThrowCase{"fixedArrayWrongCount", "19|1|0|", reader<boost::array<bool, 20>>(),
                  "Number of delimited objects does not match the length of the boost::array", false, 1},
        ThrowCase{"stringBeyondText", "5|ab|", reader<std::string>(), COUNT_BEYOND_TEXT, false, -999},
        ThrowCase{"stringNegativeLength", "-1|abc|", reader<std::string>(), COUNT_BEYOND_TEXT, false, -999},
        ThrowCase{"stringLengthNotANumber", "two|ab|", reader<std::string>(), COUNT_NOT_AN_INT, false, -999},
        ThrowCase{"stringNotClosed", "2|abc|", reader<std::string>(),
                  "Serialized string does not end at its length", false, -999},
        ThrowCase{"stringsOutrunText", "2|3|abc|9|", reader<std::vector<std::string>>(), COUNT_BEYOND_TEXT,
                  false, -999},
        ThrowCase{"headerOneCharacterOff", "Test::Recorx~1|", ZUtilities::readSerialTypeHeader<Record>,
                  TYPE_MISMATCH, false, 1},
        ThrowCase{"headerWithPrefix", "xTest::Record~1|", ZUtilities::readSerialTypeHeader<Record>,
                  TYPE_MISMATCH, false, 1},
        ThrowCase{"headerMissing", "", ZUtilities::readSerialTypeHeader<Record>, TYPE_MISMATCH, false, -999}),
    [](const testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });

// The capacity must be checked before anything changes, so the array keeps its size of 1 and its
// 5.
TEST(ZSerializeReadTest, OversizedCountLeavesTheZArrayAlone) {
  ZArray<int, 3> array;
  array.push_back(5);
  std::istringstream is("4|1|2|3|4|");
  EXPECT_THROW(readSerialObjectData(is, array), ZTypes::ZBadParameterException);
  EXPECT_EQ(array.size(), 1u);
  EXPECT_EQ(array[0], 5);
}

// A stream that cannot seek cannot tell how much text is left; counts must
// still end with the text.
class OneWayBuffer : public std::streambuf {
public:
  explicit OneWayBuffer(std::string text) : mText(std::move(text)) {
    // The get area must point into the member, as the parameter is gone after construction.
    // std::streambuf fails on seeking and on refilling unless overridden, so the stream cannot
    // seek and ends with this text.
    setg(mText.data(), mText.data(), mText.data() + mText.size());
  }

private:
  // Must not change after construction, because the get area holds pointers into it.
  std::string mText;
};

TEST(ZSerializeReadTest, CountsEndWithTheTextOfAStreamThatCannotSeek) {
  ErrorStreamCapture errors;
  {
    OneWayBuffer buffer("2|1|2|");
    std::istream is(&buffer);
    std::vector<int> values;
    readSerialObjectData(is, values);
    // Not knowing the remaining length must not make a good text fail.
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
  }
  {
    OneWayBuffer buffer("1000000000|1|");
    std::istream is(&buffer);
    std::vector<int> values;
    EXPECT_THROW(readSerialObjectData(is, values), ZTypes::ZException);
    // Storage has to grow with the fields found and not with the count. One field is present, and
    // one further slot is allowed for the read that fails.
    EXPECT_LE(values.size(), 2u);
  }
  {
    // Two thousand million characters are claimed and three are left, so reading must stop at the
    // end of the text and throw.
    OneWayBuffer buffer("2000000000|ab|");
    std::istream is(&buffer);
    std::string text;
    EXPECT_THROW(readSerialObjectData(is, text), ZTypes::ZException);
    EXPECT_TRUE(serialReadFailed(is));
  }
}

} // namespace
