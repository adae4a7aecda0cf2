/*
 * Converts between Lingo text and host values: parseLingo reads one literal, parseLingoArguments a
 * comma-separated run of them, and renderLingo writes a value as text. Reader moves one position
 * through the text, chooses a parsing method by the first character and recurses for nested lists;
 * bad text throws LingoSyntaxError. Values come into being while the text is still being read, so
 * Made holds their references and gives them back if a later part fails. On success take() passes
 * them to the caller.
 */
#include "LingoLiteral.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Standin {

namespace {

// Values made while reading, given back when the reader is done with them.
class Made {
public:
  explicit Made(TestHost& host) : mHost(host) {}
  ~Made() {
    for (const MoaMmValue& value : mValues)
      mHost.release(value);
  }
  // A copy would give the same references back twice.
  Made(const Made&) = delete;
  Made& operator=(const Made&) = delete;

  void add(const MoaMmValue& value) { mValues.push_back(value); }
  const std::vector<MoaMmValue>& values() const { return mValues; }
  // Hands the values over to the caller.
  std::vector<MoaMmValue> take() { return std::move(mValues); }

private:
  TestHost& mHost;
  std::vector<MoaMmValue> mValues;
};

// Each parsing method starts with mPos on the first character of its literal and leaves it just
// past the last.
class Reader {
public:
  Reader(TestHost& host, const std::string& text) : mHost(host), mText(text) {}

  MoaMmValue value() {
    skipBlanks();
    if (atEnd())
      fail("a value expected");
    const char c = mText[mPos];
    if (c == '[')
      return container();
    if (c == '"')
      return string();
    if (c == '#')
      return symbol();
    if (c == '<' || c == 'V' || c == 'v')
      return voidValue();
    if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c)))
      return number();
    fail("a value expected");
  }

  void skipBlanks() {
    while (!atEnd() && std::isspace(static_cast<unsigned char>(mText[mPos])))
      ++mPos;
  }
  bool atEnd() const { return mPos >= mText.size(); }
  // Blanks in front are consumed even when the answer is false.
  bool accept(char c) {
    skipBlanks();
    if (atEnd() || mText[mPos] != c)
      return false;
    ++mPos;
    return true;
  }
  void expect(char c) {
    if (!accept(c))
      fail(std::string("'") + c + "' expected");
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw LingoSyntaxError("Lingo literal at offset " + std::to_string(mPos) + ": " + what + " in \"" +
                           mText + "\"");
  }

private:
  MoaMmValue container() {
    expect('[');
    if (accept(']'))
      return mHost.makeList({});
    // [:] is the empty property list, as distinct from the empty list [].
    if (accept(':')) {
      expect(']');
      return mHost.makePropList({});
    }
    // Holds the entries until the container is made, and gives them back on return. This relies on
    // makeList and makePropList taking references of their own.
    Made made(mHost);
    made.add(value());
    // What follows the first value decides the kind for the whole container: [#a: 1, 2] fails for
    // want of a second colon, and [1, #b: 2] fails where ] is expected.
    if (accept(':')) {
      made.add(value());
      while (accept(',')) {
        made.add(value());
        expect(':');
        made.add(value());
      }
      expect(']');
      std::vector<std::pair<MoaMmValue, MoaMmValue>> pairs;
      // made holds names and values by turns, so [#a: 1, #b: 2] gives the pairs (0, 1) and (2, 3).
      for (std::size_t i = 0; i + 1 < made.values().size(); i += 2)
        pairs.emplace_back(made.values()[i], made.values()[i + 1]);
      return mHost.makePropList(pairs);
    }
    while (accept(','))
      made.add(value());
    expect(']');
    return mHost.makeList(made.values());
  }

  MoaMmValue string() {
    // There are no escapes: the next quote ends the string, and a backslash is an ordinary
    // character.
    const std::size_t end = mText.find('"', mPos + 1);
    if (end == std::string::npos)
      fail("unterminated string");
    const std::string text = mText.substr(mPos + 1, end - mPos - 1);
    mPos = end + 1;
    return mHost.makeString(text);
  }

  MoaMmValue symbol() {
    // Steps over the # so that start marks the name alone. If mPos has not moved after the loop,
    // the # stood by itself.
    const std::size_t start = ++mPos;
    while (!atEnd() && (std::isalnum(static_cast<unsigned char>(mText[mPos])) || mText[mPos] == '_'))
      ++mPos;
    if (mPos == start)
      fail("a symbol name expected");
    return mHost.makeSymbol(mText.substr(start, mPos - start));
  }

  MoaMmValue voidValue() {
    for (const char* word : {"<void>", "void"}) {
      const std::string spelling = word;
      if (mText.size() - mPos >= spelling.size()) {
        std::string seen = mText.substr(mPos, spelling.size());
        for (char& c : seen)
          c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t after = mPos + spelling.size();
        // The bare word needs a boundary, so "voided" is rejected; "<void>" carries its own end.
        const bool wordEnds =
            after >= mText.size() || !std::isalnum(static_cast<unsigned char>(mText[after]));
        if (seen == spelling && (spelling[0] == '<' || wordEnds)) {
          mPos = after;
          return mHost.voidValue();
        }
      }
    }
    fail("a value expected");
  }

  MoaMmValue number() {
    const std::size_t start = mPos;
    if (mText[mPos] == '-' || mText[mPos] == '+')
      ++mPos;
    bool real = false;
    std::size_t digits = 0;
    // Takes one dot at most: 1.5.2 stops before the second dot and leaves ".2" to the caller.
    // Digits count on either side of the dot, so .5 and 5. pass while a lone sign or dot fails.
    for (; !atEnd(); ++mPos) {
      const char c = mText[mPos];
      if (std::isdigit(static_cast<unsigned char>(c)))
        ++digits;
      else if (c == '.' && !real)
        real = true;
      else
        break;
    }
    if (digits == 0)
      fail("a number expected");
    // An exponent makes a float even without a dot: 2e3 becomes 2000.0, not an integer.
    if (!atEnd() && (mText[mPos] == 'e' || mText[mPos] == 'E')) {
      real = true;
      ++mPos;
      if (!atEnd() && (mText[mPos] == '-' || mText[mPos] == '+'))
        ++mPos;
      if (atEnd() || !std::isdigit(static_cast<unsigned char>(mText[mPos])))
        fail("an exponent expected");
      while (!atEnd() && std::isdigit(static_cast<unsigned char>(mText[mPos])))
        ++mPos;
    }
    const std::string text = mText.substr(start, mPos - start);
    if (real)
      return mHost.makeFloat(std::strtod(text.c_str(), nullptr));
    // strtoll reports overflow through errno and does not reset it on success, so an old ERANGE
    // would reject a good number. The two comparisons catch what long long can hold but MoaLong
    // cannot.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || number < std::numeric_limits<MoaLong>::min() ||
        number > std::numeric_limits<MoaLong>::max())
      fail("integer out of range");
    return mHost.makeInteger(static_cast<MoaLong>(number));
  }

  TestHost& mHost;
  // A reference, not a copy: the text has to outlive the reader.
  const std::string& mText;
  std::size_t mPos = 0;
};

} // namespace

MoaMmValue parseLingo(TestHost& host, const std::string& text) {
  Reader reader(host, text);
  // Guards the value while the rest is checked: for "5 x" the 5 is already made when fail throws,
  // and made gives it back.
  Made made(host);
  made.add(reader.value());
  reader.skipBlanks();
  if (!reader.atEnd())
    reader.fail("end of text expected");
  // take() leaves made empty, so its destructor releases nothing and the caller has to release the
  // value.
  return made.take().front();
}

std::vector<MoaMmValue> parseLingoArguments(TestHost& host, const std::string& text) {
  Reader reader(host, text);
  Made made(host);
  reader.skipBlanks();
  // Blank text means no arguments. A trailing comma, as in "1,", is an error because a value has
  // to follow it.
  if (reader.atEnd())
    return {};
  made.add(reader.value());
  while (reader.accept(','))
    made.add(reader.value());
  reader.skipBlanks();
  if (!reader.atEnd())
    reader.fail("',' or end of text expected");
  return made.take();
}

std::string renderLingo(const TestHost& host, const MoaMmValue& value) {
  if (!host.isLive(value))
    return host.typeOf(value) == MOA_MM_TYPE_VOID ? "<Void>"
                                                  : std::string(); // typeOf throws for a bad handle
  switch (host.typeOf(value)) {
  case MOA_MM_TYPE_INTEGER:
    return std::to_string(host.integerOf(value));
  case MOA_MM_TYPE_FLOAT: {
    char text[64];
    // Four decimals are kept, so 1.5 becomes 1.5000 and 0.00001 becomes 0.0000, which does not
    // read back as the same value.
    std::snprintf(text, sizeof text, "%.4f", host.floatOf(value));
    return text;
  }
  case MOA_MM_TYPE_SYMBOL:
    return "#" + host.symbolName(host.symbolOf(value));
  case MOA_MM_TYPE_STRING:
    return "\"" + host.stringOf(value) + "\"";
  case MOA_MM_TYPE_LIST: {
    std::string text = "[";
    // Empty for the first entry and a comma after that, so none trails before the bracket.
    const char* separator = "";
    for (const MoaMmValue& entry : host.entriesOf(value)) {
      text += separator + renderLingo(host, entry);
      separator = ", ";
    }
    return text + "]";
  }
  case MOA_MM_TYPE_PROPLIST: {
    const auto pairs = host.propertiesOf(value);
    // Without this case an empty property list would come out as [], which reads back as a plain
    // list.
    if (pairs.empty())
      return "[:]";
    std::string text = "[";
    const char* separator = "";
    for (const auto& pair : pairs) {
      text += separator + renderLingo(host, pair.first) + ": " + renderLingo(host, pair.second);
      separator = ", ";
    }
    return text + "]";
  }
  default:
    return "<Void>";
  }
}

} // namespace Standin
