#pragma once
// Text serialisation primitives. Every scalar is a decimal number ended by '|',
// a string its length and its characters, a container its element count and
// its elements, a whole object a type header ("Name~") and its fields. There
// are no field names and no escaping: readers know the order of the fields.
//
// A record type gets its own writeSerialObjectData/readSerialObjectData
// overloads, declared in the record's own namespace: the container templates
// below find them by argument-dependent lookup.
//
// Read failures. A scalar field that does not convert leaves its target
// unchanged, writes its message to std::cerr and reading goes on with the next
// field. The stream's own state is left alone (a failbit would stop every later
// field), so the failure is recorded in a word of the stream instead:
// serialReadFailed() tells a reader afterwards whether it may trust what it
// read. A count that cannot be read, or that the remaining text cannot hold,
// throws ZTypes::ZException (and is recorded too).

#include <algorithm>
#include <cstddef>
#include <ios>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/array.hpp>
#include <boost/unordered_map.hpp>

#include "foundation/ZTypes.h"

namespace ZUtilities {

// The fixed name of a class in type headers and conversion messages.
// Specialise it with a static name() for every type that needs one.
template <typename T> struct SerialTypeName {};

template <> struct SerialTypeName<ZTypes::LimitedRangeInt<unsigned char, 20, 0>> {
  static const char* name() { return "ZTypes::LimitedRangeInt<unsigned char, 20, 0>"; }
};
template <> struct SerialTypeName<ZTypes::Symbol> {
  static const char* name() { return "ZTypes::Symbol"; }
};
template <> struct SerialTypeName<ZTypes::ID<short>> {
  static const char* name() { return "ZTypes::ID<short>"; }
};

// True once any field read from the stream failed; nothing clears it.
bool serialReadFailed(std::ios_base& stream);

// From now on a scalar field read from the stream whose number its type
// cannot hold (65536 for a byte, 2 for a flag) fails like a field that does
// not convert, instead of being kept to its low bits. For text from outside,
// where a number narrowed would pass for another.
void requireWholeFields(std::ios_base& stream);

// Writes the text to std::cerr, without a line end.
void reportSerialError(const std::string& text);

void writeSerialObjectData(std::ostream& os, const char* text);
void writeSerialObjectData(std::ostream& os, const std::string& text);
void readSerialObjectData(std::istream& is, std::string& text);

namespace details {

template <typename T, typename = void> struct HasSerialTypeName : std::false_type {};
template <typename T>
struct HasSerialTypeName<T, std::void_t<decltype(SerialTypeName<T>::name())>> : std::true_type {};

// Integers, bool, enumerations and identifiers are written as one field.
template <typename T>
struct IsSerialScalar : std::integral_constant<bool, std::is_integral<T>::value || std::is_enum<T>::value ||
                                                         std::is_base_of<ZTypes::IDType, T>::value> {};

template <typename T>
using EnableIfSerialScalar = typename std::enable_if<IsSerialScalar<T>::value, int>::type;

// The identifier base of an identifier type, also of a derived one.
template <typename V> ZTypes::ID<V>& identifierBase(ZTypes::ID<V>& id) {
  return id;
}

template <typename T> ZTypes::ZLong toSerialLong(const T& value) {
  if constexpr (std::is_base_of<ZTypes::IDType, T>::value) {
    return value.getZLong();
  } else if constexpr (std::is_enum<T>::value) {
    return toSerialLong(static_cast<typename std::underlying_type<T>::type>(value));
  } else {
    static_assert(sizeof(T) <= sizeof(ZTypes::ZLong), "serialised fields are 32-bit");
    return static_cast<ZTypes::ZLong>(value);
  }
}

// Keeps the low-order bits, as the writer's widening is undone.
template <typename T> T fromSerialLong(ZTypes::ZLong value) {
  if constexpr (std::is_same<T, bool>::value) {
    return value != 0;
  } else if constexpr (std::is_enum<T>::value) {
    return static_cast<T>(fromSerialLong<typename std::underlying_type<T>::type>(value));
  } else {
    return ZTypes::rangeCast<T>(value);
  }
}

template <typename T> void assignSerialLong(T& target, ZTypes::ZLong value) {
  if constexpr (std::is_base_of<ZTypes::IDType, T>::value) {
    typedef typename std::remove_reference<decltype(identifierBase(target))>::type Base;
    const typename Base::value_type narrowed = fromSerialLong<typename Base::value_type>(value);
    if constexpr (std::is_constructible<T, typename Base::value_type>::value) {
      target = T(narrowed);
    } else {
      identifierBase(target) = Base(narrowed);
    }
  } else {
    target = fromSerialLong<T>(value);
  }
}

void writeSerialField(std::ostream& os, ZTypes::ZLong value);
void writeSerialCount(std::ostream& os, std::size_t count);

// Reads one field and converts it; false when it is not an integer. Reports nothing.
bool readSerialField(std::istream& is, ZTypes::ZLong& value);

// Reports a field that did not convert (naming the type when typeName is not
// null) and records the failure on the stream.
void failSerialField(std::istream& is, const char* typeName);

// Reads a count field; throws when it cannot be converted.
ZTypes::ZULong readSerialCount(std::istream& is);

// Throws when the stream can tell that fewer than `characters` remain.
void requireSerialText(std::istream& is, unsigned long long characters);

// After each element: a failed stream means the text ended before the count did.
void checkSerialElement(std::istream& is);

// Records a failure that the caller is about to throw.
void recordSerialFailure(std::istream& is);

bool wholeFieldsRequired(std::ios_base& stream);

template <typename T> const char* serialTypeNameOrNull() {
  if constexpr (HasSerialTypeName<T>::value) {
    return SerialTypeName<T>::name();
  } else {
    return nullptr;
  }
}

} // namespace details

template <typename T, details::EnableIfSerialScalar<T> = 0>
void writeSerialObjectData(std::ostream& os, const T& value) {
  details::writeSerialField(os, details::toSerialLong(value));
}

template <typename T, details::EnableIfSerialScalar<T> = 0>
void readSerialObjectData(std::istream& is, T& value) {
  ZTypes::ZLong field = 0;
  if (details::readSerialField(is, field)) {
    T converted = value;
    details::assignSerialLong(converted, field);
    // The cheap test first: it runs for every field.
    if (details::toSerialLong(converted) != field && details::wholeFieldsRequired(is)) {
      details::failSerialField(is, details::serialTypeNameOrNull<T>());
      return;
    }
    value = converted;
  } else {
    details::failSerialField(is, details::serialTypeNameOrNull<T>());
  }
}

// Containers. All are declared before any is defined, so that nested
// containers find each other.
template <typename T, std::size_t N>
void writeSerialObjectData(std::ostream& os, const boost::array<T, N>& array);
template <typename T, std::size_t N> void readSerialObjectData(std::istream& is, boost::array<T, N>& array);
template <typename T, std::size_t N>
void writeSerialObjectData(std::ostream& os, const ZTypes::ZArray<T, N>& array);
template <typename T, std::size_t N> void readSerialObjectData(std::istream& is, ZTypes::ZArray<T, N>& array);
template <typename T, typename A>
void writeSerialObjectData(std::ostream& os, const std::vector<T, A>& values);
template <typename T, typename A> void readSerialObjectData(std::istream& is, std::vector<T, A>& values);
template <typename K, typename V, typename H, typename P, typename A>
void writeSerialObjectData(std::ostream& os, const std::unordered_map<K, V, H, P, A>& map);
template <typename K, typename V, typename H, typename P, typename A>
void readSerialObjectData(std::istream& is, std::unordered_map<K, V, H, P, A>& map);
template <typename K, typename V, typename H, typename P, typename A>
void writeSerialObjectData(std::ostream& os, const boost::unordered_map<K, V, H, P, A>& map);
template <typename K, typename V, typename H, typename P, typename A>
void readSerialObjectData(std::istream& is, boost::unordered_map<K, V, H, P, A>& map);

namespace details {

template <typename Range> void writeSerialElements(std::ostream& os, std::size_t count, const Range& range) {
  writeSerialCount(os, count);
  for (const auto& element : range) {
    writeSerialObjectData(os, element);
  }
}

// In key order, whatever the hash order: equal maps write equal texts.
template <typename Map> void writeSerialMap(std::ostream& os, const Map& map) {
  std::vector<const typename Map::value_type*> entries;
  entries.reserve(map.size());
  for (const auto& entry : map) {
    entries.push_back(&entry);
  }
  std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  writeSerialCount(os, map.size());
  for (const auto* entry : entries) {
    writeSerialObjectData(os, entry->first);
    writeSerialObjectData(os, entry->second);
  }
}

// Entries are stored with operator[]: keys already held are overwritten, others kept.
template <typename Map> void readSerialMap(std::istream& is, Map& map) {
  const ZTypes::ZULong count = readSerialCount(is);
  requireSerialText(is, 2ull * count);
  for (ZTypes::ZULong i = 0; i < count; ++i) {
    typename Map::key_type key = typename Map::key_type();
    readSerialObjectData(is, key);
    readSerialObjectData(is, map[key]);
    checkSerialElement(is);
  }
}

} // namespace details

template <typename T, std::size_t N>
void writeSerialObjectData(std::ostream& os, const boost::array<T, N>& array) {
  details::writeSerialElements(os, N, array);
}

template <typename T, std::size_t N> void readSerialObjectData(std::istream& is, boost::array<T, N>& array) {
  const ZTypes::ZULong count = details::readSerialCount(is);
  if (count != N) {
    details::recordSerialFailure(is);
    Z_THROW(ZTypes::ZException, "Number of delimited objects does not match the length of the boost::array");
  }
  details::requireSerialText(is, count);
  for (T& element : array) {
    readSerialObjectData(is, element);
    details::checkSerialElement(is);
  }
}

template <typename T, std::size_t N>
void writeSerialObjectData(std::ostream& os, const ZTypes::ZArray<T, N>& array) {
  details::writeSerialElements(os, array.size(), array);
}

// Slots beyond the count keep what they held.
template <typename T, std::size_t N>
void readSerialObjectData(std::istream& is, ZTypes::ZArray<T, N>& array) {
  const ZTypes::ZULong count = details::readSerialCount(is);
  if (count > N) {
    details::recordSerialFailure(is);
  } else {
    details::requireSerialText(is, count);
  }
  array.resize(count); // a count beyond the capacity is refused here, before anything is read
  for (T& element : array) {
    readSerialObjectData(is, element);
    details::checkSerialElement(is);
  }
}

template <typename T, typename A>
void writeSerialObjectData(std::ostream& os, const std::vector<T, A>& values) {
  details::writeSerialElements(os, values.size(), values);
}

template <typename T, typename A> void readSerialObjectData(std::istream& is, std::vector<T, A>& values) {
  const ZTypes::ZULong count = details::readSerialCount(is);
  details::requireSerialText(is, count);
  if (values.size() > count) {
    values.resize(count);
  }
  // Grows only as elements are read, so a stream that cannot tell its length
  // still cannot make a huge count allocate.
  for (ZTypes::ZULong i = 0; i < count; ++i) {
    if (i == values.size()) {
      values.emplace_back();
    }
    if constexpr (std::is_same<T, bool>::value) {
      bool value = values[i];
      readSerialObjectData(is, value);
      values[i] = value;
    } else {
      readSerialObjectData(is, values[i]);
    }
    details::checkSerialElement(is);
  }
}

template <typename K, typename V, typename H, typename P, typename A>
void writeSerialObjectData(std::ostream& os, const std::unordered_map<K, V, H, P, A>& map) {
  details::writeSerialMap(os, map);
}

template <typename K, typename V, typename H, typename P, typename A>
void readSerialObjectData(std::istream& is, std::unordered_map<K, V, H, P, A>& map) {
  details::readSerialMap(is, map);
}

template <typename K, typename V, typename H, typename P, typename A>
void writeSerialObjectData(std::ostream& os, const boost::unordered_map<K, V, H, P, A>& map) {
  details::writeSerialMap(os, map);
}

template <typename K, typename V, typename H, typename P, typename A>
void readSerialObjectData(std::istream& is, boost::unordered_map<K, V, H, P, A>& map) {
  details::readSerialMap(is, map);
}

template <typename T> void writeSerialTypeHeader(std::ostream& os) {
  const std::string name = SerialTypeName<T>::name();
  os.write(name.data(), static_cast<std::streamsize>(name.size()));
  os.put('~');
}

template <typename T> void readSerialTypeHeader(std::istream& is) {
  std::string header;
  std::getline(is, header, '~');
  if (header != SerialTypeName<T>::name()) {
    details::recordSerialFailure(is);
    Z_THROW(ZTypes::ZException, "Type mismatch in serial type header");
  }
}

template <typename T> std::ostream& writeSerialObject(std::ostream& os, const T& object) {
  writeSerialTypeHeader<T>(os);
  writeSerialObjectData(os, object);
  return os;
}

template <typename T> std::istream& readSerialObject(std::istream& is, T& object) {
  readSerialTypeHeader<T>(is);
  readSerialObjectData(is, object);
  return is;
}

} // namespace ZUtilities
