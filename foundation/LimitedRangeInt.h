#pragma once
// An integer meant to stay within [Min, Max]. Values are stored as given:
// callers check outside input before it gets here.

#include "foundation/ID.h"

namespace ZTypes {

template <typename T, T Max, T Min> class LimitedRangeInt : public ID<T> {
public:
  static constexpr T MinimumValue = Min;

  constexpr LimitedRangeInt() = default;
  constexpr LimitedRangeInt(T value) : ID<T>(value) {}
  constexpr LimitedRangeInt(const ID<T>& id) : ID<T>(id) {}

  constexpr bool isMaximum() const { return this->mValue == Max; }
};

} // namespace ZTypes
