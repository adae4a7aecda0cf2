#pragma once
// A bounded text of at most 255 characters that never allocates, so that a
// report can be built even when memory is short.

#include <cstddef>

#include "foundation/ZIntegers.h"

namespace ZTypes {

class ZString255 {
public:
  static constexpr std::size_t CAPACITY = 255;

  ZString255();

  // Appends text (null counts as empty) up to the capacity and answers the
  // number of characters taken; the rest is dropped.
  std::size_t append(const char* text);
  void clear();

  const char* cString() const { return mText; }
  std::size_t size() const { return mLength; }
  bool empty() const { return mLength == 0; }

private:
  ZUByte mLength;
  char mText[CAPACITY + 1];
};

} // namespace ZTypes
