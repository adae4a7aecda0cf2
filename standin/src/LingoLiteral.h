#pragma once
// Host values written as Lingo writes them: 12, -3.5000, "text", #name, [1, 2],
// [#key: value], [:] for an empty property list and <Void>.

#include "TestHost.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Standin {

// Text that is not a Lingo literal; the message names the offset where reading stopped.
class LingoSyntaxError : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

// One literal; the value carries one reference for the caller. Nothing is left behind
// when the text is refused.
MoaMmValue parseLingo(TestHost& host, const std::string& text);
// Comma-separated literals, as the arguments of a call are written; empty text gives none.
std::vector<MoaMmValue> parseLingoArguments(TestHost& host, const std::string& text);
// Floats show four decimals, as the message window shows them.
std::string renderLingo(const TestHost& host, const MoaMmValue& value);

} // namespace Standin
