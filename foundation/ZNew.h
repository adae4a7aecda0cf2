#pragma once
// Memory hooks: the engine's operator new and delete take their blocks from the
// host's allocator once it is registered, and from a small static arena before
// that (allocations made during static initialisation). The operators
// themselves live in foundation/operators and are linked into the shipped
// library only; everything else uses these functions.

#include <cstddef>

#include "HostInterfaces.h"

namespace ZNew {

// Registers the host's allocator for every later allocation. The first
// registration stays in force: later calls, and a null allocator, change nothing.
void setAllocator(IMoaCalloc* allocator);

// What operator new does: a block of at least size bytes, never null. Retries
// through the installed new-handler and throws std::bad_alloc without one.
// Running out of arena before an allocator is registered is fatal.
void* allocateBlock(std::size_t size);

// What operator delete does. Arena blocks, and any block while no allocator is
// registered, are left alone.
void freeBlock(void* block) noexcept;

// Number of live tracked blocks. Nothing is tracked, so this is always 0.
unsigned currentBlockCount();

// Leak-check hook over a storage area. Tracking is off: registering a tracker
// records nothing.
class BlockTracker {
public:
  BlockTracker(void* area, std::size_t capacity);
  ~BlockTracker();
  BlockTracker(const BlockTracker&) = delete;
  BlockTracker& operator=(const BlockTracker&) = delete;

  void install();
  void uninstall();

private:
  void* mArea;
  std::size_t mCapacity;
  bool mInstalled;
};

void addTracker(BlockTracker* tracker);
void removeTracker(BlockTracker* tracker);

// Tests only: forget the registered allocator and empty the arena, so that each
// test starts from the state of a freshly loaded library.
void resetForTesting();

} // namespace ZNew
