#pragma once
// The host-value layer: call arguments, scalar values, lists, property lists,
// calls of Lingo handlers and Lingo globals.
//
// Ownership of host values:
// - an argument value belongs to the host: it is used as it comes and never released;
// - a value made here (a builder, createList, a PropList) belongs to its maker, who
//   either hands it to the host as the call's result or releases it once it has been
//   stored in a list or property list (the container keeps a reference of its own);
// - a value read out of a list or property list is lent and never released;
// - a value read from a Lingo global belongs to the reader, who releases it.
//
// Arguments count from 1; list entries count from 0 here and from 1 at the host.

#include <string>
#include <vector>

#include "HostInterfaces.h"
#include "foundation/IDIndexedContainer.h"
#include "foundation/Symbol.h"
#include "foundation/ZArray.h"
#include "foundation/ZConversions.h"
#include "foundation/ZIntegers.h"
#include "host/PropList.h"

namespace ZMOA {

// --- Call arguments (index 1 to the argument count) -----------------------

MoaMmValue getMoaMmValue(MoaMmCallInfo* callInfo, int index); // the argument itself, lent
ZTypes::ZLong getZLong(MoaMmCallInfo* callInfo, int index);
ZTypes::ZULong getZULong(MoaMmCallInfo* callInfo, int index);
ZTypes::ZByte getZByte(MoaMmCallInfo* callInfo, int index);
ZTypes::ZSByte getZSByte(MoaMmCallInfo* callInfo, int index);
ZTypes::Symbol getSymbol(MoaMmCallInfo* callInfo, int index);
std::string getString(MoaMmCallInfo* callInfo, int index);

// --- Scalar values ----------------------------------------------------------
// The integer getters narrow by keeping the low-order bits; nothing is range-checked.

ZTypes::ZLong getZLong(const MoaMmValue& value);
ZTypes::ZULong getZULong(const MoaMmValue& value);
ZTypes::ZByte getByte(const MoaMmValue& value);
ZTypes::ZSByte getZSByte(const MoaMmValue& value);
// A host symbol outside the vocabulary gets a new negative symbol on first sight.
ZTypes::Symbol getSymbol(const MoaMmValue& value);
// Refuses what getSymbol refuses, without numbering a symbol met for the first time.
void requireSymbol(const MoaMmValue& value);
// The text up to its first NUL, and never beyond the length the host reports.
std::string getString(const MoaMmValue& value);

bool isValueZLong(const MoaMmValue& value);
bool isValueSymbol(const MoaMmValue& value);
bool isValueString(const MoaMmValue& value);
bool isValueSimpleList(const MoaMmValue& value);
bool isValuePropList(const MoaMmValue& value);
bool isValueList(const MoaMmValue& value); // a list or a property list

void valueAddRef(MoaMmValue value);
void valueRelease(MoaMmValue value);

// Builders: each answers a new value owned by the caller.
MoaMmValue getMoaMmValue(ZTypes::Symbol symbol);
// Host integers are 32 bits wide; a wider number keeps its low-order bits.
MoaMmValue getMoaMmValue(long number);
MoaMmValue getMoaMmValue(const char* text);
MoaMmValue getMoaMmValue(const std::string& text);

// Both words equal.
bool operator==(const MoaMmValue& a, const MoaMmValue& b);
bool operator!=(const MoaMmValue& a, const MoaMmValue& b);
bool isVoid(const MoaMmValue& value);

// --- Lists --------------------------------------------------------------------

// A new empty linear list, owned by the caller.
MoaMmValue createList();
// Appends at the end; the entry stays the caller's. Refuses a property list.
void addEntryToList(MoaMmValue& list, const MoaMmValue& entry);
// The host's count of a linear list or a property list; any other value
// throws ZNotAListError "specified value not a list", so that it never reads
// as empty.
MoaLong listSize(const MoaMmValue& list);
// Entry `index` counted from 0, lent. No bounds test here: the host refuses them.
MoaMmValue getValueFromListByIndex(const MoaMmValue& list, int index);

// --- Property lists -------------------------------------------------------------

PropList createPropList();
void setProperty(PropList& propList, ZTypes::Symbol key, const MoaMmValue& value);
MoaMmValue getProperty(const PropList& propList, ZTypes::Symbol key);

// --- Lingo handlers and globals ---------------------------------------------------

// Calls a Lingo handler with no arguments. Its answer is not used and is given back.
void callHandler(const char* handlerName);
// Calls a Lingo handler with no arguments and answers its result, owned by the caller.
MoaMmValue callHandlerByMoaSymbol(MoaMmSymbol handler);

// The global's current value, owned by the caller.
MoaMmValue getGlobalLingoVariable(ZTypes::Symbol name);
// The global keeps a reference of its own; the value stays the caller's.
void setGlobalLingoVariable(ZTypes::Symbol name, const MoaMmValue& value);

// --- Sequences and keyed tables -------------------------------------------------
// A sequence becomes a linear list, a table keyed by an identifier type a property list
// with its keys in ascending order (each key named by its getSymbol()). Elements are
// converted with their own getMoaMmValue overloads. The result is owned by the caller.

template <typename T, typename A> MoaMmValue getMoaMmValue(const std::vector<T, A>& sequence);
template <typename T, std::size_t N> MoaMmValue getMoaMmValue(const ZTypes::ZArray<T, N>& sequence);
template <typename Id, typename Array>
MoaMmValue getMoaMmValue(const ZTypes::IDIndexedContainer<Id, Array>& table);

// An element seen through this wrapper brings this namespace into argument-dependent
// lookup, so the templates here also find the getMoaMmValue overloads of the game's
// types, which are declared after this header.
template <typename T> struct ElementRef {
  const T& value;
  operator const T&() const { return value; }
};

template <typename T, typename A> MoaMmValue getMoaMmValue(ElementRef<std::vector<T, A>> element) {
  return getMoaMmValue(element.value);
}
template <typename T, std::size_t N> MoaMmValue getMoaMmValue(ElementRef<ZTypes::ZArray<T, N>> element) {
  return getMoaMmValue(element.value);
}
template <typename Id, typename Array>
MoaMmValue getMoaMmValue(ElementRef<ZTypes::IDIndexedContainer<Id, Array>> element) {
  return getMoaMmValue(element.value);
}

namespace details {

template <typename T> MoaMmValue elementValue(const T& element) {
  return getMoaMmValue(ElementRef<T>{element});
}

// For clean-up while another exception is on its way: a second failure is dropped.
void releaseQuietly(const MoaMmValue& value) noexcept;

template <typename Iterator> MoaMmValue listOf(Iterator first, Iterator last) {
  MoaMmValue list = createList();
  try {
    for (; first != last; ++first) {
      const MoaMmValue entry = elementValue(*first);
      try {
        addEntryToList(list, entry);
      } catch (...) {
        releaseQuietly(entry);
        throw;
      }
      valueRelease(entry);
    }
  } catch (...) {
    releaseQuietly(list);
    throw;
  }
  return list;
}

} // namespace details

template <typename T, typename A> MoaMmValue getMoaMmValue(const std::vector<T, A>& sequence) {
  return details::listOf(sequence.begin(), sequence.end());
}

template <typename T, std::size_t N> MoaMmValue getMoaMmValue(const ZTypes::ZArray<T, N>& sequence) {
  return details::listOf(sequence.begin(), sequence.end());
}

template <typename Id, typename Array>
MoaMmValue getMoaMmValue(const ZTypes::IDIndexedContainer<Id, Array>& table) {
  PropList holder = createPropList();
  const ZTypes::ZLong size = static_cast<ZTypes::ZLong>(table.size());
  for (ZTypes::ZLong index = 0; index < size; ++index) {
    const Id key = ZTypes::rangeCast<Id>(index);
    holder.setMoaMmValue(key.getSymbol(), table[key]);
  }
  return holder.release();
}

template <typename T> void PropList::setMoaMmValue(ZTypes::Symbol key, const T& value) {
  const MoaMmValue converted = details::elementValue(value);
  try {
    setMoaMmValue(key, converted);
  } catch (...) {
    details::releaseQuietly(converted);
    throw;
  }
  valueRelease(converted);
}

} // namespace ZMOA
