#pragma once
// Narrowing conversions and the float comparison with a tolerance.

#include <cfloat>
#include <cmath>
#include <type_traits>

#include "foundation/ID.h"
#include "foundation/ZIntegers.h"

namespace ZTypes {

// Narrows an integer to an integer or identifier type by keeping its low-order
// bits. No range check: every caller passes a value that fits, and outside
// input is checked by the game types before it is narrowed.
template <typename To, typename From> constexpr To rangeCast(From value) {
  if constexpr (std::is_base_of<IDType, To>::value) {
    return To(static_cast<typename To::value_type>(value));
  } else {
    return static_cast<To>(value);
  }
}

} // namespace ZTypes

namespace ZUtilities {

// A count or value handed to the host as a long.
template <typename T> constexpr long asLong(T value) {
  static_assert(std::is_integral<T>::value, "asLong takes an integer");
  return static_cast<long>(value);
}

} // namespace ZUtilities

// True when a and b differ by less than n single-precision epsilons, relative to
// their mean unless one of them is 0.
inline bool approximatelyEqual(float a, float b, unsigned n) {
  float difference;
  if (a == 0.0f || b == 0.0f) {
    difference = std::fabs(a - b);
  } else {
    difference = std::fabs((a - b) / (a + b)) * 2.0f;
  }
  const float bound = static_cast<float>(n) * FLT_EPSILON;
  return difference < bound;
}
