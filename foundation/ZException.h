#pragma once
// The engine's exception family and the one macro every throw site uses.
//
//   Z_THROW(ExceptionType, message [, extra constructor arguments...]);
//
// throws ExceptionType(unit, line, function, message, extra...), where unit is
// the throwing file's base name without extension ("GameEvents" for
// model/GameEvents.cpp, "ZArray" for foundation/ZArray.h), line is __LINE__
// and function the enclosing function's full signature. The message may be a
// C string or a std::string. Extra arguments follow the message, so an
// exception with a host error code is thrown as
//
//   Z_THROW(ZMOA::ZMOAError, "error calling StringToSymbol", code);
//
// Any exception type whose constructor starts with (const char* file, int line,
// const char* function, message) works with the macro.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace ZTypes {

class ZException : public std::runtime_error {
public:
  // file and function must be static texts: they are kept, not copied.
  ZException(const char* file, int line, const char* function, const char* message);
  ZException(const char* file, int line, const char* function, const std::string& message);
  ~ZException() override;

  const char* mFile;     // source unit that threw, without extension
  int mLine;             // line of the throw in that unit
  const char* mFunction; // full signature of the throwing function
};

// A bad argument or a bad value.
class ZBadParameterException : public ZException {
public:
  using ZException::ZException;
  ~ZBadParameterException() override;
};

namespace details {

template <std::size_t N> struct UnitName { char text[N]; };

// Base name of a path without its extension, worked out at compile time so the
// result is a static text like the rest of the exception's fields.
template <std::size_t N> constexpr UnitName<N> unitNameOf(const char (&path)[N]) {
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    if (path[i] == '/' || path[i] == '\\') {
      start = i + 1;
    }
  }
  std::size_t stop = N - 1;
  for (std::size_t i = start; i + 1 < N; ++i) {
    if (path[i] == '.') {
      stop = i;
    }
  }
  if (stop == start) {
    stop = N - 1; // a name like ".hidden" keeps its dot
  }
  UnitName<N> result{};
  for (std::size_t i = start; i < stop; ++i) {
    result.text[i - start] = path[i];
  }
  return result;
}

} // namespace details
} // namespace ZTypes

// The current unit's name as a static text.
#define Z_UNIT_NAME                                                                                          \
  ([]() -> const char* {                                                                                     \
    static constexpr auto zUnitName = ::ZTypes::details::unitNameOf(__FILE__);                               \
    return zUnitName.text;                                                                                   \
  }())

#define Z_THROW(ExceptionType, ...)                                                                          \
  throw ExceptionType(Z_UNIT_NAME, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
