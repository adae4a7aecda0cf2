#pragma once
// Wrappers that show a container read-only, so that only the derived class's
// own operations can change it and keep its invariants.

#include <cstddef>

namespace ZTypes {

template <typename C> class ProtectedContainer {
public:
  typedef typename C::value_type value_type;
  typedef typename C::size_type size_type;
  typedef typename C::difference_type difference_type;
  typedef typename C::const_reference const_reference;
  typedef typename C::const_iterator const_iterator;
  typedef typename C::const_reverse_iterator const_reverse_iterator;

  size_type size() const { return mContainer.size(); }
  bool empty() const { return mContainer.empty(); }
  size_type max_size() const { return mContainer.max_size(); }
  const_iterator begin() const { return mContainer.begin(); }
  const_iterator end() const { return mContainer.end(); }
  const_reverse_iterator rbegin() const { return mContainer.rbegin(); }
  const_reverse_iterator rend() const { return mContainer.rend(); }

  friend bool operator==(const ProtectedContainer& a, const ProtectedContainer& b) {
    return a.mContainer == b.mContainer;
  }
  friend bool operator!=(const ProtectedContainer& a, const ProtectedContainer& b) {
    return !(a.mContainer == b.mContainer);
  }

protected:
  C mContainer;
};

// Adds read access by position.
template <typename C> class ProtectedArray : public ProtectedContainer<C> {
public:
  typename ProtectedContainer<C>::const_reference operator[](std::size_t index) const {
    return this->mContainer[index];
  }
};

} // namespace ZTypes
