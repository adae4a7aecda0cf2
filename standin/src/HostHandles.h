#pragma once
// What every part of the stand-in host knows about value handles, and the texts it
// records about them.

#include "HostInterfaces.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace Standin {

// VOID is one fixed handle that carries no reference; the all-zero handle (a value
// nobody has set yet) is taken for VOID by the type query and the reference counts.
constexpr MoaUlong VOID_WORD0 = 0x564F4944; // "VOID"
constexpr MoaMmValue VOID_HANDLE{VOID_WORD0, 0};

inline bool isVoidHandle(const MoaMmValue& v) {
  return v.word0 == VOID_WORD0 && v.word1 == 0;
}
inline bool isNullHandle(const MoaMmValue& v) {
  return v.word0 == 0 && v.word1 == 0;
}

// Lingo names ignore case.
inline std::string lowered(const std::string& text) {
  std::string result = text;
  for (char& c : result)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

inline std::string describe(const MoaMmValue& v) {
  char text[32];
  std::snprintf(text, sizeof text, "{%08X, %08X}", static_cast<unsigned>(v.word0),
                static_cast<unsigned>(v.word1));
  return text;
}

} // namespace Standin
