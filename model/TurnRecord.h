#pragma once
// The record of turns of a game state. A turn is a fixed block of bytes, so a
// copy of the record is one memory copy into storage of its length; the
// standard vector would copy a new record turn by turn. Everything else is
// the vector's, which the saved game and the handlers read as they read any
// vector.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "model/GameEvents.h"

namespace Tavrel {

// The standard allocator, and a slot that the block copy fills is made
// without writing it first.
template <class T> class TurnRecordAllocator : public std::allocator<T> {
public:
  struct Unwritten {};
  template <class U> struct rebind { typedef TurnRecordAllocator<U> other; };

  TurnRecordAllocator() = default;
  template <class U> TurnRecordAllocator(const TurnRecordAllocator<U>&) noexcept {}

  template <class U> void construct(U*, Unwritten) noexcept {}
  template <class U, class... Args> void construct(U* slot, Args&&... args) {
    ::new (static_cast<void*>(slot)) U(std::forward<Args>(args)...);
  }
};

class TurnRecord : public std::vector<Turn, TurnRecordAllocator<Turn>> {
public:
  // What readers see: the vector itself.
  typedef std::vector<Turn, TurnRecordAllocator<Turn>> Vector;

  TurnRecord() = default;
  TurnRecord(const TurnRecord& other) : Vector() { copyBlock(other); }
  TurnRecord(TurnRecord&&) noexcept = default;
  // All or nothing: new storage, when the record needs it, comes first.
  TurnRecord& operator=(const TurnRecord& other) {
    if (this != &other) {
      copyBlock(other);
    }
    return *this;
  }
  TurnRecord& operator=(TurnRecord&&) noexcept = default;
  ~TurnRecord() = default;

private:
  void copyBlock(const TurnRecord& other);
};

} // namespace Tavrel
