#pragma once
// A fixed array of N elements with a logical size. All N elements live as long
// as the array: resizing only moves the logical end, so slots beyond it keep
// what they last held and can still be read and written by index.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "foundation/ZException.h"
#include "foundation/ZIntegers.h"

namespace ZTypes {

template <typename T, std::size_t N> class ZArray {
  static_assert(N > 0, "a ZArray holds at least one slot");

public:
  typedef T value_type;
  typedef ZULong size_type;
  typedef std::ptrdiff_t difference_type;
  typedef T& reference;
  typedef const T& const_reference;
  typedef T* pointer;
  typedef const T* const_pointer;
  typedef T* iterator;
  typedef const T* const_iterator;
  typedef std::reverse_iterator<iterator> reverse_iterator;
  typedef std::reverse_iterator<const_iterator> const_reverse_iterator;

  ZArray() : mSize(0), mElements() {}
  explicit ZArray(const T& fill) : mSize(0) {
    for (std::size_t i = 0; i < N; ++i) {
      mElements[i] = fill;
    }
  }

  size_type size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  static constexpr size_type max_size() { return static_cast<size_type>(N); }

  iterator begin() { return mElements; }
  const_iterator begin() const { return mElements; }
  iterator end() { return mElements + mSize; }
  const_iterator end() const { return mElements + mSize; }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  // Any of the N slots, also beyond the logical size. A negative index arrives
  // here as a huge one and is refused like every index past the capacity.
  reference operator[](std::size_t index) {
    checkIndex(index);
    return mElements[index];
  }
  const_reference operator[](std::size_t index) const {
    checkIndex(index);
    return mElements[index];
  }

  // Sets the logical size and nothing else.
  void resize(std::int64_t size) {
    if (size < 0) {
      Z_THROW(ZBadParameterException, "attempt to set logical size < 0");
    }
    if (size > static_cast<std::int64_t>(N)) {
      Z_THROW(ZBadParameterException, "attempt to set logical size > physical size");
    }
    mSize = static_cast<size_type>(size);
  }

  void push_back(const T& value) {
    if (mSize >= N) {
      Z_THROW(ZBadParameterException, "attempt to set logical size > physical size");
    }
    mElements[mSize] = value;
    ++mSize;
  }

  iterator insert(iterator pos, const T& value) {
    const std::size_t index = checkPosition(pos, N);
    if (mSize >= N) {
      Z_THROW(ZBadParameterException, "attempt to set logical size > physical size");
    }
    if (index >= N) {
      Z_THROW(ZBadParameterException, "index out of range");
    }
    const T copy(value); // value may live in this array
    const bool beforeEnd = index < mSize;
    ++mSize;
    if (beforeEnd) {
      for (std::size_t i = mSize - 1; i > index; --i) {
        mElements[i] = mElements[i - 1];
      }
    }
    mElements[index] = copy;
    return pos;
  }

  iterator erase(iterator pos) {
    const std::size_t index = checkPosition(pos, N - 1);
    if (mSize == 0) {
      Z_THROW(ZBadParameterException, "attempt to set logical size < 0");
    }
    for (std::size_t i = index; i + 1 < mSize; ++i) {
      mElements[i] = mElements[i + 1];
    }
    --mSize;
    return pos;
  }

  // Only the contents count, not the slots beyond the logical size.
  friend bool operator==(const ZArray& a, const ZArray& b) {
    if (a.mSize != b.mSize) {
      return false;
    }
    for (size_type i = 0; i < a.mSize; ++i) {
      if (!(a.mElements[i] == b.mElements[i])) {
        return false;
      }
    }
    return true;
  }
  friend bool operator!=(const ZArray& a, const ZArray& b) { return !(a == b); }

private:
  static void checkIndex(std::size_t index) {
    if (index >= N) {
      Z_THROW(ZBadParameterException, "index out of range");
    }
  }

  // The slot number of pos, which must be one of the slots 0 to last.
  // Compared as integers: a position into another object must not be trusted.
  std::size_t checkPosition(const_iterator pos, std::size_t last) const {
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(mElements);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(pos);
    if (at < first || (at - first) % sizeof(T) != 0 || (at - first) / sizeof(T) > last) {
      Z_THROW(ZBadParameterException, "index out of range");
    }
    return (at - first) / sizeof(T);
  }

  size_type mSize;
  T mElements[N];
};

} // namespace ZTypes
