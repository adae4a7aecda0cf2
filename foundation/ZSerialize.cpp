#include "foundation/ZSerialize.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <limits>

namespace ZUtilities {
namespace {

const char DELIMITER = '|';

const char* const FIELD_NOT_AN_INT = "Could not cast deserialized string to int";
const char* const NAMED_FIELD_NOT_CONVERTED = "Could not cast deserialized string:";
const char* const COUNT_NOT_AN_INT = "Could not cast deserialized count to int";
const char* const COUNT_BEYOND_TEXT = "Count exceeds the remaining serialized text";
const char* const STRING_NOT_CLOSED = "Serialized string does not end at its length";

// Index of the stream word that records read failures.
int failureWord() {
  static const int index = std::ios_base::xalloc();
  return index;
}

// Index of the stream word set while whole fields are required.
int wholeFieldsWord() {
  static const int index = std::ios_base::xalloc();
  return index;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// What extracting an int from a string stream accepts, followed by nothing but
// white space: leading white space, an optional sign, decimal digits, and the
// value must fit an int. Done by hand because it runs for every field.
bool parseInt(const char* p, const char* const end, ZTypes::ZLong& value) {
  while (p != end && isBlank(*p)) {
    ++p;
  }
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    ++p;
  }
  if (p == end || *p < '0' || *p > '9') {
    return false;
  }
  const long long limit = negative ? -static_cast<long long>(std::numeric_limits<ZTypes::ZLong>::min())
                                   : std::numeric_limits<ZTypes::ZLong>::max();
  long long magnitude = 0;
  for (; p != end && *p >= '0' && *p <= '9'; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > limit) {
      return false;
    }
  }
  while (p != end && isBlank(*p)) {
    ++p;
  }
  if (p != end) {
    return false;
  }
  value = static_cast<ZTypes::ZLong>(negative ? -magnitude : magnitude);
  return true;
}

// Characters left in the stream, or -1 when its buffer cannot seek.
long long remainingText(std::istream& is) {
  std::streambuf* buffer = is.rdbuf();
  if (!is || buffer == nullptr) {
    return 0;
  }
  const std::streampos here = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  if (here == std::streampos(std::streamoff(-1))) {
    return -1;
  }
  const std::streampos end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
  buffer->pubseekpos(here, std::ios_base::in);
  if (end == std::streampos(std::streamoff(-1))) {
    return -1;
  }
  return static_cast<long long>(end - here);
}

void writeString(std::ostream& os, const char* text, std::size_t length) {
  details::writeSerialCount(os, length);
  os.write(text, static_cast<std::streamsize>(length));
  os.put(DELIMITER);
}

} // namespace

bool serialReadFailed(std::ios_base& stream) {
  return stream.iword(failureWord()) != 0;
}

void requireWholeFields(std::ios_base& stream) {
  stream.iword(wholeFieldsWord()) = 1;
}

void reportSerialError(const std::string& text) {
  std::cerr << text;
}

void writeSerialObjectData(std::ostream& os, const char* text) {
  writeString(os, text, std::strlen(text));
}

void writeSerialObjectData(std::ostream& os, const std::string& text) {
  writeString(os, text.data(), text.size());
}

// The length decides where the string ends, so a '|' anywhere in it, leading,
// trailing or doubled, comes back as written.
void readSerialObjectData(std::istream& is, std::string& text) {
  const ZTypes::ZULong length = details::readSerialCount(is);
  details::requireSerialText(is, length + 1ull);
  text.clear();
  char chunk[256];
  ZTypes::ZULong left = length;
  while (left > 0) {
    const std::streamsize wanted = left < sizeof chunk ? static_cast<std::streamsize>(left) : sizeof chunk;
    is.read(chunk, wanted);
    text.append(chunk, static_cast<std::size_t>(is.gcount()));
    if (is.gcount() != wanted) {
      details::recordSerialFailure(is);
      Z_THROW(ZTypes::ZException, COUNT_BEYOND_TEXT);
    }
    left -= static_cast<ZTypes::ZULong>(wanted);
  }
  const int closing = is.get();
  if (closing != DELIMITER) {
    details::recordSerialFailure(is);
    Z_THROW(ZTypes::ZException,
            closing == std::char_traits<char>::eof() ? COUNT_BEYOND_TEXT : STRING_NOT_CLOSED);
  }
}

namespace details {

void writeSerialField(std::ostream& os, ZTypes::ZLong value) {
  char text[16];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text - 1, value);
  *result.ptr = DELIMITER;
  // Written raw: the stream's width, base and sign flags must not shape the text.
  os.write(text, result.ptr + 1 - text);
}

void writeSerialCount(std::ostream& os, std::size_t count) {
  writeSerialField(os, static_cast<ZTypes::ZLong>(static_cast<ZTypes::ZULong>(count)));
}

bool readSerialField(std::istream& is, ZTypes::ZLong& value) {
  // What std::getline up to the delimiter does, read straight from the
  // buffer: a field is a few characters, fewer than getline's own steps. A
  // field too long for a number still goes whole to the conversion.
  char text[24];
  std::size_t length = 0;
  std::string longer;
  std::ios_base::iostate state = std::ios_base::goodbit;
  // The sentry of an unformatted read, spelt out: it runs for every field.
  if (is.good() && is.tie() != nullptr) {
    is.tie()->flush();
  }
  if (!is.good()) {
    state |= std::ios_base::failbit;
  } else {
    typedef std::istream::traits_type Traits;
    std::streambuf& buffer = *is.rdbuf();
    bool extracted = false;
    for (;;) {
      const Traits::int_type c = buffer.sbumpc();
      if (Traits::eq_int_type(c, Traits::eof())) {
        state |= std::ios_base::eofbit;
        break;
      }
      extracted = true;
      if (Traits::eq_int_type(c, Traits::to_int_type(DELIMITER))) {
        break;
      }
      if (length < sizeof text) {
        text[length++] = Traits::to_char_type(c);
      } else {
        if (longer.empty()) {
          longer.assign(text, length);
        }
        longer.push_back(Traits::to_char_type(c));
      }
    }
    if (!extracted) {
      state |= std::ios_base::failbit;
    }
  }
  is.setstate(state);
  const char* const first = longer.empty() ? text : longer.data();
  return parseInt(first, first + (longer.empty() ? length : longer.size()), value);
}

void failSerialField(std::istream& is, const char* typeName) {
  if (typeName != nullptr) {
    reportSerialError(std::string(NAMED_FIELD_NOT_CONVERTED) + typeName);
  } else {
    reportSerialError(FIELD_NOT_AN_INT);
  }
  recordSerialFailure(is);
}

ZTypes::ZULong readSerialCount(std::istream& is) {
  ZTypes::ZLong count = 0;
  if (!readSerialField(is, count)) {
    recordSerialFailure(is);
    Z_THROW(ZTypes::ZException, COUNT_NOT_AN_INT);
  }
  // Written from an unsigned size, so a negative number is a huge count.
  return static_cast<ZTypes::ZULong>(count);
}

void requireSerialText(std::istream& is, unsigned long long characters) {
  // Characters already in the buffer are certainly left; only a count beyond
  // them needs the stream's seeks.
  std::streambuf* const buffer = is.rdbuf();
  if (is && buffer != nullptr) {
    const std::streamsize buffered = buffer->in_avail();
    if (buffered >= 0 && characters <= static_cast<unsigned long long>(buffered)) {
      return;
    }
  }
  const long long remaining = remainingText(is);
  if (remaining >= 0 && characters > static_cast<unsigned long long>(remaining)) {
    recordSerialFailure(is);
    Z_THROW(ZTypes::ZException, COUNT_BEYOND_TEXT);
  }
}

void checkSerialElement(std::istream& is) {
  if (is.fail()) {
    recordSerialFailure(is);
    Z_THROW(ZTypes::ZException, COUNT_BEYOND_TEXT);
  }
}

void recordSerialFailure(std::istream& is) {
  is.iword(failureWord()) = 1;
}

bool wholeFieldsRequired(std::ios_base& stream) {
  return stream.iword(wholeFieldsWord()) != 0;
}

} // namespace details
} // namespace ZUtilities
