#pragma once
// An array addressed by an identifier type whose value is the index. It adds
// no fields to the array it derives from.

#include <array>
#include <boost/array.hpp>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "foundation/ID.h"
#include "foundation/ZArray.h"
#include "foundation/ZException.h"

namespace ZTypes {

namespace details {

// Fixed arrays refuse an index outside their capacity; the ZArray does that
// check itself.
template <typename Array> struct IDIndexing {
  static void check(const Array& array, ZLong index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
      Z_THROW(ZBadParameterException, "index out of range");
    }
  }
};

template <typename T, std::size_t N> struct IDIndexing<ZArray<T, N>> {
  static void check(const ZArray<T, N>&, ZLong) {}
};

// Growable tables are bounded by their size, as the standard vector's checked
// access is.
template <typename T, typename A> struct IDIndexing<std::vector<T, A>> {
  static void check(const std::vector<T, A>& array, ZLong index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
      throw std::out_of_range("vector::at index out of range");
    }
  }
};

} // namespace details

template <typename Id, typename Array> class IDIndexedContainer : public Array {
  typedef details::IDIndexing<Array> Indexing;

public:
  typedef Id index_type;

  using Array::Array;
  using Array::operator[];

  typename Array::reference operator[](const Id& id) {
    Indexing::check(*this, id.getZLong());
    return Array::operator[](indexOf(id));
  }
  typename Array::const_reference operator[](const Id& id) const {
    Indexing::check(*this, id.getZLong());
    return Array::operator[](indexOf(id));
  }

private:
  // A negative identifier becomes an index far beyond any capacity.
  static std::size_t indexOf(const Id& id) { return static_cast<std::size_t>(id.getZLong()); }
};

} // namespace ZTypes
