#pragma once
// Typed identifiers: one value of a small integral or enumeration type, with -1
// (converted to that type) meaning "none".

#include <cstddef>
#include <functional>

#include "foundation/ZIntegers.h"

namespace ZTypes {

// Common base of every identifier type; empty, so an identifier is exactly as
// wide as its value.
class IDType {};

template <typename T> class ID : public IDType {
public:
  typedef T value_type;

  constexpr ID() : mValue(static_cast<T>(-1)) {}
  constexpr ID(T value) : mValue(value) {}

  constexpr ZLong getZLong() const { return static_cast<ZLong>(mValue); }

  // The steps answer the base type, also when called on a derived identifier.
  ID operator++() {
    ++mValue;
    return *this;
  }
  ID operator--() {
    --mValue;
    return *this;
  }
  ID operator++(int) {
    ID old(*this);
    ++mValue;
    return old;
  }
  ID operator--(int) {
    ID old(*this);
    --mValue;
    return old;
  }

  friend constexpr bool operator==(const ID& a, const ID& b) { return a.mValue == b.mValue; }
  friend constexpr bool operator!=(const ID& a, const ID& b) { return a.mValue != b.mValue; }
  friend constexpr bool operator<(const ID& a, const ID& b) { return a.mValue < b.mValue; }
  friend constexpr bool operator<=(const ID& a, const ID& b) { return a.mValue <= b.mValue; }
  friend constexpr bool operator>(const ID& a, const ID& b) { return a.mValue > b.mValue; }
  friend constexpr bool operator>=(const ID& a, const ID& b) { return a.mValue >= b.mValue; }

  // For boost::hash, also of derived identifiers.
  friend std::size_t hash_value(const ID& id) { return std::hash<ZLong>()(id.getZLong()); }

protected:
  T mValue;
};

} // namespace ZTypes

namespace std {
template <typename T> struct hash<ZTypes::ID<T>> {
  std::size_t operator()(const ZTypes::ID<T>& id) const { return std::hash<ZTypes::ZLong>()(id.getZLong()); }
};
} // namespace std
