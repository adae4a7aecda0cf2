#pragma once
// Sorted unique values in a fixed-capacity array. Equivalence is decided by
// Less alone: inserting a value equivalent to a held one overwrites it.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

#include "foundation/ProtectedContainer.h"
#include "foundation/ZArray.h"

namespace ZTypes {

template <typename T, std::size_t N, typename Less = std::less<T>>
class ZSet : public ProtectedArray<ZArray<T, N>> {
  typedef ZArray<T, N> Array;

public:
  typedef T key_type;
  typedef T value_type;
  typedef Less key_compare;
  typedef Less value_compare;
  typedef typename Array::size_type size_type;
  typedef typename Array::const_iterator iterator;
  typedef typename Array::const_iterator const_iterator;

  iterator lower_bound(const T& value) const {
    return std::lower_bound(this->begin(), this->end(), value, Less());
  }
  iterator upper_bound(const T& value) const {
    return std::upper_bound(this->begin(), this->end(), value, Less());
  }
  std::pair<iterator, iterator> equal_range(const T& value) const {
    return std::equal_range(this->begin(), this->end(), value, Less());
  }

  iterator find(const T& value) const {
    const iterator p = lower_bound(value);
    if (p == this->end() || Less()(value, *p) || Less()(*p, value)) {
      return this->end();
    }
    return p;
  }
  size_type count(const T& value) const { return find(value) == this->end() ? 0 : 1; }

  // (position, true) when value was added; (position, false) when it replaced
  // an equivalent element. A full set refuses a new value and stays unchanged.
  std::pair<iterator, bool> insert(const T& value) {
    const iterator p = lower_bound(value);
    const std::size_t index = static_cast<std::size_t>(p - this->begin());
    if (p != this->end() && !Less()(value, *p)) {
      this->mContainer[index] = value;
      return std::make_pair(p, false);
    }
    this->mContainer.insert(this->mContainer.begin() + index, value);
    return std::make_pair(p, true);
  }
  iterator insert(iterator /*hint*/, const T& value) { return insert(value).first; }

  iterator erase(iterator pos) {
    // The array checks that pos is one of its own slots.
    return this->mContainer.erase(const_cast<T*>(pos));
  }
  size_type erase(const T& value) {
    const iterator p = find(value);
    if (p == this->end()) {
      return 0;
    }
    erase(p);
    return 1;
  }

  key_compare key_comp() const { return Less(); }
  value_compare value_comp() const { return Less(); }
};

} // namespace ZTypes
