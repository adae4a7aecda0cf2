#pragma once
// Sorted (key, value) pairs with unique keys in a fixed-capacity array, kept
// like a ZSet of pairs ordered by key: inserting a pair whose key is held
// already overwrites that pair.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

#include "foundation/ProtectedContainer.h"
#include "foundation/ZArray.h"

namespace ZTypes {

template <typename Key, typename Value, std::size_t N, typename Less = std::less<Key>>
class ZMap : public ProtectedArray<ZArray<std::pair<Key, Value>, N>> {
  typedef ZArray<std::pair<Key, Value>, N> Array;

public:
  typedef Key key_type;
  typedef Value mapped_type;
  typedef std::pair<Key, Value> value_type;
  typedef Less key_compare;
  typedef typename Array::size_type size_type;
  // Values may be changed through the iterators; keys must not be.
  typedef typename Array::iterator iterator;
  typedef typename Array::const_iterator const_iterator;
  typedef typename Array::reverse_iterator reverse_iterator;
  typedef typename Array::const_reverse_iterator const_reverse_iterator;

  // Orders pairs by key; also compares a pair with a bare key either way round.
  class value_compare {
  public:
    bool operator()(const value_type& a, const value_type& b) const { return Less()(a.first, b.first); }
    bool operator()(const value_type& a, const Key& b) const { return Less()(a.first, b); }
    bool operator()(const Key& a, const value_type& b) const { return Less()(a, b.first); }
  };

  iterator begin() { return this->mContainer.begin(); }
  const_iterator begin() const { return this->mContainer.begin(); }
  iterator end() { return this->mContainer.end(); }
  const_iterator end() const { return this->mContainer.end(); }
  reverse_iterator rbegin() { return this->mContainer.rbegin(); }
  const_reverse_iterator rbegin() const { return this->mContainer.rbegin(); }
  reverse_iterator rend() { return this->mContainer.rend(); }
  const_reverse_iterator rend() const { return this->mContainer.rend(); }

  Value& operator[](const Key& key) {
    const iterator p = lowerBound(key);
    if (p != end() && !Less()(key, p->first)) {
      return p->second;
    }
    return this->mContainer.insert(p, value_type(key, Value()))->second;
  }

  // The position of the pair with that key.
  iterator insert(iterator /*hint*/, const value_type& pair) {
    const iterator p = lowerBound(pair.first);
    if (p != end() && !Less()(pair.first, p->first)) {
      *p = pair;
      return p;
    }
    return this->mContainer.insert(p, pair);
  }

  size_type count(const Key& key) const {
    const const_iterator p = std::lower_bound(begin(), end(), key, value_compare());
    return (p != end() && !Less()(key, p->first)) ? 1 : 0;
  }
  std::pair<iterator, iterator> equal_range(const Key& key) {
    return std::equal_range(begin(), end(), key, value_compare());
  }
  std::pair<const_iterator, const_iterator> equal_range(const Key& key) const {
    return std::equal_range(begin(), end(), key, value_compare());
  }

  key_compare key_comp() const { return Less(); }
  value_compare value_comp() const { return value_compare(); }

private:
  iterator lowerBound(const Key& key) { return std::lower_bound(begin(), end(), key, value_compare()); }
};

} // namespace ZTypes
