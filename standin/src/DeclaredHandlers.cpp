/*
 * Turns a method table into a list of handler names whose positions are their selectors, and looks
 * names up in both directions. Skipped lines take no number.
 */
#include "DeclaredHandlers.h"

#include <cctype>
#include <sstream>

namespace Standin {

namespace {

bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

} // namespace

DeclaredHandlers::DeclaredHandlers(const std::string& methodTable) {
  std::istringstream lines(methodTable);
  std::string line;
  while (std::getline(lines, line)) {
    // The lines "xtra Demo", "new object me" and "* twice int n" give new selector 0 and twice
    // selector 1. A marker with no name after it declares nothing.
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word.rfind("--", 0) == 0 || word == "xtra")
      continue; // empty lines, headings, documentation and the library's own name
    if (word == "*" || word == "+") {
      if (!(words >> word))
        continue;
    }
    mNames.push_back(word);
  }
}

MoaLong DeclaredHandlers::selectorOf(const std::string& handler) const {
  // When two declarations differ in case alone, the earlier one answers.
  for (std::size_t i = 0; i < mNames.size(); ++i)
    if (sameName(mNames[i], handler))
      return static_cast<MoaLong>(i);
  return -1;
}

std::string DeclaredHandlers::nameOf(MoaLong selector) const {
  if (selector < 0 || static_cast<std::size_t>(selector) >= mNames.size())
    return std::string();
  return mNames[static_cast<std::size_t>(selector)];
}

} // namespace Standin
