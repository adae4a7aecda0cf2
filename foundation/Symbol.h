#pragma once
// A word of the game vocabulary: 0 is the null symbol ("error"), positive
// numbers are the vocabulary in its fixed order, negative numbers are host
// symbols the vocabulary lacks, numbered in order of first sight.

#include "foundation/ID.h"

namespace ZTypes {

class Symbol : public ID<ZLong> {
public:
  constexpr Symbol() = default;
  constexpr Symbol(ZLong value) : ID<ZLong>(value) {}
  constexpr Symbol(const ID<ZLong>& id) : ID<ZLong>(id) {}
};

// Returned where a symbol is due but none applies.
inline constexpr Symbol nullSymbol(0);

} // namespace ZTypes

namespace std {
template <> struct hash<ZTypes::Symbol> {
  std::size_t operator()(const ZTypes::Symbol& symbol) const {
    return std::hash<ZTypes::ZLong>()(symbol.getZLong());
  }
};
} // namespace std
