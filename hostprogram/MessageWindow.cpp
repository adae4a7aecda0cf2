/*
 * Runs one typed line of a small Lingo subset against the test host. The line is cut into tokens,
 * the Parser builds a tree of Expression nodes from them, and the Evaluator walks the tree, making
 * host values and calling handlers. The whole line is parsed before anything is evaluated, so a
 * syntax error near its end leaves no handler half way through a statement. Host references made
 * on the way are held in Owned and released as scopes end. Errors found here are thrown as
 * StatementError.
 */
#include "MessageWindow.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "LingoLiteral.h"

namespace HostProgram {

namespace {

using Standin::TestHost;

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can have.
std::string lowered(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// A digit may not start a name; isNameChar admits it from the second character on.
bool isNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// --- Tokens -------------------------------------------------------------------

enum class TokenKind { Name, Integer, Float, String, Symbol, Punctuation, End };

// Marks, quotes and the # of a symbol are already judged when a token is made, so the text of a
// string or symbol comes without them.
struct Token {
  TokenKind kind;
  std::string text; // the name, the digits, the string's text, the symbol's name or the mark
};

// A line's tokens; "--" outside a string starts a comment that runs to the end.
std::vector<Token> tokenize(const std::string& line) {
  std::vector<Token> tokens;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const char c = line[pos];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++pos;
    } else if (line.compare(pos, 2, "--") == 0) {
      // Tested before numbers, so "--5" is a comment and not a negative number. The End token is
      // still added after the loop.
      break;
    } else if (c == '"') {
      // There is no escape character: the next quote ends the string. A quote inside a text has to
      // be joined in with the constant QUOTE.
      const std::size_t end = line.find('"', pos + 1);
      if (end == std::string::npos) {
        throw StatementError("unterminated string");
      }
      tokens.push_back({TokenKind::String, line.substr(pos + 1, end - pos - 1)});
      pos = end + 1;
    } else if (c == '#') {
      std::size_t end = pos + 1;
      // The first character is checked apart, as the loop below would also accept a digit there.
      if (end >= line.size() || !isNameStart(line[end])) {
        throw StatementError("a symbol name expected after #");
      }
      while (end < line.size() && isNameChar(line[end])) {
        ++end;
      }
      tokens.push_back({TokenKind::Symbol, line.substr(pos + 1, end - pos - 1)});
      pos = end;
    } else if (isNameStart(c)) {
      std::size_t end = pos;
      while (end < line.size() && isNameChar(line[end])) {
        ++end;
      }
      tokens.push_back({TokenKind::Name, line.substr(pos, end - pos)});
      pos = end;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '-' && pos + 1 < line.size() &&
                std::isdigit(static_cast<unsigned char>(line[pos + 1])))) {
      // A minus directly before a digit belongs to the number, since there is no subtraction.
      // "3-2" therefore gives the two integers 3 and -2, which the parser refuses as a statement.
      std::size_t end = pos + 1;
      while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) {
        ++end;
      }
      bool real = false;
      // The point counts only when a digit follows. "1.5" is one Float, while "1." yields the
      // Integer 1 and then fails on the point.
      if (end + 1 < line.size() && line[end] == '.' &&
          std::isdigit(static_cast<unsigned char>(line[end + 1]))) {
        real = true;
        ++end;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) {
          ++end;
        }
      }
      // Keeps "12ab" from being read as a number followed by a name; the message quotes it up to
      // the first wrong character, "12a".
      if (end < line.size() && isNameChar(line[end])) {
        throw StatementError("bad number \"" + line.substr(pos, end + 1 - pos) + "\"");
      }
      tokens.push_back({real ? TokenKind::Float : TokenKind::Integer, line.substr(pos, end - pos)});
      pos = end;
    } else if (line.compare(pos, 2, "&&") == 0) {
      // Must come before the single marks, or && would be read as two separate joins.
      tokens.push_back({TokenKind::Punctuation, "&&"});
      pos += 2;
    } else if (std::string("[](),:&=").find(c) != std::string::npos) {
      tokens.push_back({TokenKind::Punctuation, std::string(1, c)});
      ++pos;
    } else {
      throw StatementError(std::string("unexpected character '") + c + "'");
    }
  }
  // The closing token lets the parser look ahead without checking for the end of the vector.
  tokens.push_back({TokenKind::End, ""});
  return tokens;
}

// --- Expressions ----------------------------------------------------------------

enum class Builtin { None, Count, GetAt, GetProp, NumToChar };

// One node of the parsed line. The kind decides which fields count: a property list keeps key and
// value alternately in operands, and a call keeps its arguments there. For a call, builtin stays
// None when a handler of the host is meant.
struct Expression {
  enum class Kind { Integer, Float, String, Symbol, Void, List, PropList, Global, Call, Join };
  Kind kind;
  MoaLong integer = 0;
  double real = 0.0;
  std::string text; // string text, symbol name, global or handler name
  Builtin builtin = Builtin::None;
  std::vector<std::unique_ptr<Expression>>
      operands;             // list entries, key-value pairs, arguments, joined strings
  std::vector<bool> spaced; // of a join: whether each operand after the first follows &&
};

typedef std::unique_ptr<Expression> ExpressionPtr;

ExpressionPtr make(Expression::Kind kind) {
  auto expression = std::make_unique<Expression>();
  expression->kind = kind;
  return expression;
}

ExpressionPtr makeString(const std::string& text) {
  ExpressionPtr expression = make(Expression::Kind::String);
  expression->text = text;
  return expression;
}

ExpressionPtr makeInteger(MoaLong number) {
  ExpressionPtr expression = make(Expression::Kind::Integer);
  expression->integer = number;
  return expression;
}

// The names in the table are in lower case because the parser compares them with the lowered word.
// The argument count is enforced while parsing.
struct BuiltinInfo {
  const char* name;
  Builtin builtin;
  std::size_t arguments;
};

constexpr BuiltinInfo BUILTINS[] = {{"count", Builtin::Count, 1},
                                    {"getat", Builtin::GetAt, 2},
                                    {"getprop", Builtin::GetProp, 2},
                                    {"numtochar", Builtin::NumToChar, 1}};

// The depth at which a further list or call is refused: 200 levels are accepted, the 201st is an
// error.
constexpr std::size_t MAX_NESTING = 200;

// The constants, which no statement may assign.
bool isConstant(const std::string& name) {
  // These words must match those in Parser::name. A constant missing here could be assigned, but
  // reading it would still give the constant.
  const std::string word = lowered(name);
  return word == "void" || word == "empty" || word == "return" || word == "quote" || word == "true" ||
         word == "false";
}

// A recursive descent parser: expression reads terms joined by & or &&, and term hands over to
// name, call or list, which come back to expression for their parts. Each method leaves mPos just
// after what it has read. The handlers are held by reference and must outlive the parser.
class Parser {
public:
  Parser(std::vector<Token> tokens, const Standin::DeclaredHandlers& handlers)
      : mTokens(std::move(tokens)), mHandlers(handlers) {}

  const Token& peek(std::size_t ahead = 0) const {
    // Looking beyond the last token gives the End token again.
    return mTokens[std::min(mPos + ahead, mTokens.size() - 1)];
  }
  bool atEnd() const { return peek().kind == TokenKind::End; }
  bool isMark(const char* mark, std::size_t ahead = 0) const {
    return peek(ahead).kind == TokenKind::Punctuation && peek(ahead).text == mark;
  }
  // Returns a copy, so the caller can keep the token while parsing goes on. At the end it keeps
  // returning End, however often it is called.
  Token take() { return mTokens[std::min(mPos++, mTokens.size() - 1)]; }
  // Steps over the mark if it is next; otherwise throws with the position still unchanged, so that
  // where() names the offending token.
  void expect(const char* mark) {
    if (!isMark(mark)) {
      throw StatementError(std::string("'") + mark + "' expected" + where());
    }
    ++mPos;
  }
  std::string where() const {
    return atEnd() ? " at the end of the line" : " before \"" + peek().text + "\"";
  }

  // A chain of joins is one node, however long, so that neither parsing nor
  // evaluating it goes deeper for every &.
  ExpressionPtr expression() {
    ExpressionPtr first = term();
    if (!isMark("&") && !isMark("&&")) {
      return first;
    }
    ExpressionPtr join = make(Expression::Kind::Join);
    join->operands.push_back(std::move(first));
    while (isMark("&") || isMark("&&")) {
      // Holds one entry fewer than operands. For "a" & "b" && "c" it is false, true, which
      // evaluates to "ab c".
      join->spaced.push_back(take().text == "&&");
      join->operands.push_back(term());
    }
    return join;
  }

private:
  // Lists and calls are parsed and evaluated recursively; a bound on their
  // nesting keeps a pathological line from overflowing the stack.
  class Nesting {
  public:
    // Throws before counting. The destructor does not run for an object whose constructor threw,
    // so the depth stays balanced.
    explicit Nesting(std::size_t& depth) : mDepth(depth) {
      if (mDepth == MAX_NESTING) {
        throw StatementError("lists and calls nested more than " + std::to_string(MAX_NESTING) + " deep");
      }
      ++mDepth;
    }
    ~Nesting() { --mDepth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    std::size_t& mDepth;
  };

  ExpressionPtr term() {
    const Token token = take();
    switch (token.kind) {
    case TokenKind::Integer: {
      // strtoll sets errno on overflow but does not reset it on success, so an old value would
      // look like a failure.
      errno = 0;
      const long long number = std::strtoll(token.text.c_str(), nullptr, 10);
      // Parsed in the wider type first, so that a number too large for MoaLong is refused and not
      // cut down by the cast.
      if (errno == ERANGE || number < std::numeric_limits<MoaLong>::min() ||
          number > std::numeric_limits<MoaLong>::max()) {
        throw StatementError("integer out of range: " + token.text);
      }
      return makeInteger(static_cast<MoaLong>(number));
    }
    case TokenKind::Float: {
      ExpressionPtr expression = make(Expression::Kind::Float);
      expression->real = std::strtod(token.text.c_str(), nullptr);
      return expression;
    }
    case TokenKind::String:
      return makeString(token.text);
    case TokenKind::Symbol: {
      ExpressionPtr expression = make(Expression::Kind::Symbol);
      expression->text = token.text;
      return expression;
    }
    case TokenKind::Name:
      // The parenthesis decides first: a constant's name followed by one is looked up as a call,
      // not as the constant.
      return isMark("(") ? call(token.text) : name(token.text);
    case TokenKind::Punctuation:
      if (token.text == "[") {
        return list();
      }
      // Any other mark, such as a closing bracket or a comma, cannot start a value and falls
      // through to the error below.
      break;
    case TokenKind::End:
      throw StatementError("a value expected at the end of the line");
    }
    throw StatementError("a value expected before \"" + token.text + "\"");
  }

  // Constants are recognised in any case. Any other word becomes a global, which keeps the
  // spelling typed and is looked up only during evaluation.
  ExpressionPtr name(const std::string& word) {
    const std::string constant = lowered(word);
    if (constant == "void") {
      return make(Expression::Kind::Void);
    }
    if (constant == "empty") {
      return makeString("");
    }
    if (constant == "return") {
      return makeString("\r");
    }
    if (constant == "quote") {
      return makeString("\"");
    }
    if (constant == "true") {
      return makeInteger(1);
    }
    if (constant == "false") {
      return makeInteger(0);
    }
    ExpressionPtr expression = make(Expression::Kind::Global);
    expression->text = word;
    return expression;
  }

  // Called with the opening parenthesis still ahead. The name is checked before the arguments are
  // parsed, so an unknown handler is reported first.
  ExpressionPtr call(const std::string& word) {
    const Nesting nesting(mDepth);
    ExpressionPtr node = make(Expression::Kind::Call);
    node->text = word;
    // The built-in functions are looked up before the handlers, so one of them wins over a
    // declared handler of the same name.
    const BuiltinInfo* builtin = nullptr;
    for (const BuiltinInfo& info : BUILTINS) {
      if (lowered(word) == info.name) {
        builtin = &info;
      }
    }
    if (builtin == nullptr && mHandlers.selectorOf(word) < 0) {
      throw StatementError("no handler named " + word);
    }
    expect("(");
    // Without this test an empty argument list would fail, as expression needs a value. After a
    // comma a value is required.
    if (!isMark(")")) {
      node->operands.push_back(expression());
      while (isMark(",")) {
        ++mPos;
        node->operands.push_back(expression());
      }
    }
    expect(")");
    if (builtin != nullptr) {
      // callBuiltin relies on this check when it takes its arguments by index.
      if (node->operands.size() != builtin->arguments) {
        throw StatementError(word + " takes " + std::to_string(builtin->arguments) + " argument" +
                             (builtin->arguments == 1 ? "" : "s"));
      }
      node->builtin = builtin->builtin;
    }
    return node;
  }

  // The opening bracket has already been taken. [] is an empty list and [:] an empty property
  // list; otherwise the mark after the first expression decides between the two kinds.
  ExpressionPtr list() {
    const Nesting nesting(mDepth);
    if (isMark("]")) {
      ++mPos;
      return make(Expression::Kind::List);
    }
    if (isMark(":") && isMark("]", 1)) {
      mPos += 2;
      return make(Expression::Kind::PropList);
    }
    ExpressionPtr first = expression();
    if (isMark(":")) {
      ExpressionPtr propList = make(Expression::Kind::PropList);
      ++mPos;
      propList->operands.push_back(std::move(first));
      propList->operands.push_back(expression());
      // Every further entry needs its own colon, so the two kinds cannot be mixed. In the other
      // branch, [1, #a: 2] fails at the colon, where a closing bracket is expected.
      while (isMark(",")) {
        ++mPos;
        propList->operands.push_back(expression());
        expect(":");
        propList->operands.push_back(expression());
      }
      expect("]");
      return propList;
    }
    ExpressionPtr entries = make(Expression::Kind::List);
    entries->operands.push_back(std::move(first));
    while (isMark(",")) {
      ++mPos;
      entries->operands.push_back(expression());
    }
    expect("]");
    return entries;
  }

  std::vector<Token> mTokens;
  std::size_t mPos = 0;
  std::size_t mDepth = 0; // lists and calls open at the current token
  const Standin::DeclaredHandlers& mHandlers;
};

// --- Evaluation -------------------------------------------------------------------

// A value with one reference of ours, given back unless handed on.
class Owned {
public:
  // Takes over a reference the caller already has; it does not add one. A borrowed value needs an
  // addRef first, as in lent.
  Owned(TestHost& host, const MoaMmValue& value) : mHost(&host), mValue(value) {}
  // Clears the flag of the source, so that just one of the two releases the value. Being noexcept,
  // it also serves when a vector of these grows.
  Owned(Owned&& other) noexcept : mHost(other.mHost), mValue(other.mValue), mOwned(other.mOwned) {
    other.mOwned = false;
  }
  Owned& operator=(Owned&&) = delete;
  ~Owned() {
    if (mOwned) {
      mHost->release(mValue);
    }
  }
  const MoaMmValue& get() const { return mValue; }
  MoaMmValue take() {
    mOwned = false;
    return mValue;
  }

private:
  TestHost* mHost;
  MoaMmValue mValue;
  bool mOwned = true;
};

// Walks the tree and returns each result as an Owned with a reference of its own. Operands are
// evaluated from left to right, so handlers with side effects run in the order they were typed.
class Evaluator {
public:
  explicit Evaluator(TestHost& host) : mHost(host) {}

  Owned evaluate(const Expression& expression) {
    switch (expression.kind) {
    case Expression::Kind::Integer:
      return own(mHost.makeInteger(expression.integer));
    case Expression::Kind::Float:
      return own(mHost.makeFloat(expression.real));
    case Expression::Kind::String:
      return own(mHost.makeString(expression.text));
    case Expression::Kind::Symbol:
      return own(mHost.makeSymbol(expression.text));
    case Expression::Kind::Void:
      return own(mHost.voidValue());
    case Expression::Kind::List: {
      // The entries keep their references until the new list has been made and are released when
      // this block ends.
      std::vector<Owned> entries = evaluateAll(expression);
      return own(mHost.makeList(handles(entries)));
    }
    case Expression::Kind::PropList: {
      std::vector<Owned> items = evaluateAll(expression);
      std::vector<std::pair<MoaMmValue, MoaMmValue>> pairs;
      // Keys are at the even places and values follow them: [#a: 1, #b: 2] has four operands and
      // makes two pairs.
      for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        pairs.emplace_back(items[i].get(), items[i + 1].get());
      }
      return own(mHost.makePropList(pairs));
    }
    case Expression::Kind::Global: {
      // The value belongs to the table of globals. The added reference balances the release that
      // Owned performs later.
      const MoaMmValue value = mHost.global(expression.text);
      mHost.addRef(value);
      return own(value);
    }
    case Expression::Kind::Call:
      return expression.builtin == Builtin::None ? callHandler(expression) : callBuiltin(expression);
    case Expression::Kind::Join: {
      // textOf copies the text out, so each operand's value can be released before the next one is
      // evaluated.
      std::string joined = textOf(evaluate(*expression.operands[0]), "&");
      for (std::size_t i = 1; i < expression.operands.size(); ++i) {
        joined += expression.spaced[i - 1] ? " " : "";
        joined += textOf(evaluate(*expression.operands[i]), "&");
      }
      return own(mHost.makeString(joined));
    }
    }
    throw StatementError("cannot evaluate");
  }

private:
  Owned own(const MoaMmValue& value) { return Owned(mHost, value); }

  // If an operand throws, the values already made are released as the vector is destroyed.
  std::vector<Owned> evaluateAll(const Expression& expression) {
    std::vector<Owned> values;
    for (const ExpressionPtr& operand : expression.operands) {
      values.push_back(evaluate(*operand));
    }
    return values;
  }

  // The handles are borrowed: they are good only while the Owned values they come from are alive.
  static std::vector<MoaMmValue> handles(const std::vector<Owned>& values) {
    std::vector<MoaMmValue> result;
    for (const Owned& value : values) {
      result.push_back(value.get());
    }
    return result;
  }

  // The arguments stay owned until the call is over.
  Owned callHandler(const Expression& expression) {
    std::vector<Owned> arguments = evaluateAll(expression);
    MoaMmValue result = mHost.voidValue();
    const MoaError code = mHost.callScript(expression.text, handles(arguments), &result);
    // Owned before the code is checked, so that a result is released even when the call failed.
    Owned answer = own(result);
    if (code != 0) {
      throw StatementError(expression.text + " answered host error " + std::to_string(code));
    }
    return answer;
  }

  Owned callBuiltin(const Expression& expression) {
    std::vector<Owned> arguments = evaluateAll(expression);
    // Refers into arguments, which lives to the end of the function. The parser has made sure of
    // at least one argument.
    const MoaMmValue& subject = arguments[0].get();
    switch (expression.builtin) {
    case Builtin::Count:
      return own(mHost.makeInteger(static_cast<MoaLong>(sizeOf(subject, "count"))));
    case Builtin::GetAt: {
      const std::size_t size = sizeOf(subject, "getAt");
      const MoaLong index = integerOf(arguments[1].get(), "getAt");
      // Indexes start at 1, so both ends are checked before converting. In getAt([10, 20, 30], 2)
      // the index becomes place 1 and gives 20.
      if (index < 1 || static_cast<std::size_t>(index) > size) {
        throw StatementError("getAt: index " + std::to_string(index) + " out of range");
      }
      const std::size_t at = static_cast<std::size_t>(index - 1);
      // For a property list the entry is the value at that place, without its key.
      const MoaMmValue entry = mHost.typeOf(subject) == MOA_MM_TYPE_LIST
                                   ? mHost.entriesOf(subject)[at]
                                   : mHost.propertiesOf(subject)[at].second;
      return lent(entry);
    }
    case Builtin::GetProp: {
      if (mHost.typeOf(subject) != MOA_MM_TYPE_PROPLIST) {
        throw StatementError("getProp needs a property list");
      }
      // Rendered once, for comparing keys that are not symbols and for the error message.
      const std::string wanted = Standin::renderLingo(mHost, arguments[1].get());
      for (const auto& pair : mHost.propertiesOf(subject)) {
        // The first matching key wins when a property list holds it twice.
        if (sameProperty(pair.first, arguments[1].get(), wanted)) {
          return lent(pair.second);
        }
      }
      throw StatementError("getProp: no property " + wanted);
    }
    case Builtin::NumToChar: {
      const MoaLong code = integerOf(subject, "numToChar");
      // The code has to fit one byte, and 0 is refused. For example, 65 gives "A".
      if (code < 1 || code > 255) {
        throw StatementError("numToChar: no character " + std::to_string(code));
      }
      return own(mHost.makeString(std::string(1, static_cast<char>(code))));
    }
    case Builtin::None:
      break;
    }
    throw StatementError("cannot evaluate " + expression.text);
  }

  // An entry of a container, with a reference of our own.
  Owned lent(const MoaMmValue& value) {
    // The container may be a temporary that is released as soon as callBuiltin returns. Without a
    // reference of its own, the entry could go with it.
    mHost.addRef(value);
    return own(value);
  }

  // Two symbols are compared by the host's symbol value, not by spelling. Any other pair of keys
  // counts as equal when both render to the same Lingo text.
  bool sameProperty(const MoaMmValue& key, const MoaMmValue& wanted, const std::string& wantedText) const {
    if (mHost.typeOf(key) == MOA_MM_TYPE_SYMBOL && mHost.typeOf(wanted) == MOA_MM_TYPE_SYMBOL) {
      return mHost.symbolOf(key) == mHost.symbolOf(wanted);
    }
    return Standin::renderLingo(mHost, key) == wantedText;
  }

  // The function name serves only the error message. Anything but a list or property list is
  // refused, strings included.
  std::size_t sizeOf(const MoaMmValue& value, const char* function) const {
    switch (mHost.typeOf(value)) {
    case MOA_MM_TYPE_LIST:
      return mHost.entriesOf(value).size();
    case MOA_MM_TYPE_PROPLIST:
      return mHost.propertiesOf(value).size();
    default:
      throw StatementError(std::string(function) + " needs a list, not " +
                           Standin::renderLingo(mHost, value));
    }
  }

  // Nothing is converted: a float or a string of digits is an error too.
  MoaLong integerOf(const MoaMmValue& value, const char* function) const {
    if (mHost.typeOf(value) != MOA_MM_TYPE_INTEGER) {
      throw StatementError(std::string(function) + " needs an integer, not " +
                           Standin::renderLingo(mHost, value));
    }
    return mHost.integerOf(value);
  }

  // A join does not turn other types into text, so "a" & 1 is refused.
  std::string textOf(const Owned& value, const char* operation) const {
    if (mHost.typeOf(value.get()) != MOA_MM_TYPE_STRING) {
      throw StatementError(std::string(operation) + " joins strings, not " +
                           Standin::renderLingo(mHost, value.get()));
    }
    return mHost.stringOf(value.get());
  }

  TestHost& mHost;
};

} // namespace

MessageWindow::MessageWindow(TestHost& host, Standin::DeclaredHandlers handlers, std::ostream& out, bool echo)
    : mHost(host), mHandlers(std::move(handlers)), mOut(out), mEcho(echo) {}

// Handles one line from echo to result. Exceptions pass to the caller; the values made up to then
// are released on the way.
void MessageWindow::run(const std::string& line) {
  if (mEcho) {
    // Blank lines and pure comments are not echoed. The others are written before parsing, so that
    // a faulty line stands in the output ahead of its error.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line.compare(start, 2, "--") != 0) {
      mOut << line << "\n" << std::flush;
    }
  }
  Parser parser(tokenize(line), mHandlers);
  // A blank line or a comment has only the End token and is no error.
  if (parser.atEnd()) {
    return;
  }
  enum class Form { Put, Assign, Evaluate } form = Form::Evaluate;
  std::string global;
  // Tested before the assignment, so "put" cannot name a global: "put = 3" is read as a put and
  // fails at the equals sign.
  if (parser.peek().kind == TokenKind::Name && lowered(parser.peek().text) == "put") {
    form = Form::Put;
    parser.take();
  } else if (parser.peek().kind == TokenKind::Name && parser.isMark("=", 1)) {
    // Recognised by looking one token ahead, so a name without an equals sign is left in place for
    // the expression.
    global = parser.take().text;
    if (isConstant(global)) {
      throw StatementError("cannot assign to the constant " + global);
    }
    form = Form::Assign;
    parser.take();
  }
  const ExpressionPtr expression = parser.expression();
  // Leftover tokens are refused before evaluation, so no handler runs for a line such as "3 4".
  if (!parser.atEnd()) {
    throw StatementError("end of statement expected" + parser.where());
  }

  Evaluator evaluator(mHost);
  // Keeps its reference to the end of the function, so the value is still alive while it is
  // printed or stored below.
  Owned value = evaluator.evaluate(*expression);
  switch (form) {
  case Form::Put:
    // Answers carry the same "--" as comments, so an answer fed back in as a line does nothing.
    mOut << "-- " << Standin::renderLingo(mHost, value.get()) << "\n" << std::flush;
    break;
  case Form::Assign:
    mHost.setGlobal(global, value.get());
    break;
  // A bare expression is evaluated for its effects, and its result is dropped without output.
  case Form::Evaluate:
    break;
  }
}

} // namespace HostProgram
