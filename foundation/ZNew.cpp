#include "foundation/ZNew.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <new>

namespace ZNew {

namespace {

// All of this is constant-initialised, so it is usable by allocations made
// during static initialisation, before any constructor of this unit has run.
constexpr std::size_t ARENA_SIZE = 608;
constexpr std::size_t ARENA_ALIGNMENT = alignof(std::max_align_t);
constexpr std::size_t MINIMUM_ARENA_BLOCK = 4;

alignas(std::max_align_t) unsigned char gArena[ARENA_SIZE];
std::size_t gArenaUsed = 0;
IMoaCalloc* gAllocator = nullptr;

bool isArenaBlock(const void* block) {
  const auto* p = static_cast<const unsigned char*>(block);
  const std::less<const unsigned char*> before;
  return !before(p, gArena) && before(p, gArena + ARENA_SIZE);
}

// Arena blocks are never reused. Every block is rounded up to the strictest
// fundamental alignment, since operator new must return such blocks.
void* allocateFromArena(std::size_t size) {
  if (size >= ARENA_SIZE) {
    std::terminate();
  }
  std::size_t n = std::max(size, MINIMUM_ARENA_BLOCK);
  n = (n + ARENA_ALIGNMENT - 1) / ARENA_ALIGNMENT * ARENA_ALIGNMENT;
  // Strict test: the arena's last byte is never handed out.
  if (n >= ARENA_SIZE - gArenaUsed) {
    std::terminate();
  }
  void* block = gArena + gArenaUsed;
  gArenaUsed += n;
  return block;
}

} // namespace

void setAllocator(IMoaCalloc* allocator) {
  if (gAllocator == nullptr) {
    gAllocator = allocator;
  }
}

void* allocateBlock(std::size_t size) {
  if (size == 0) {
    size = 1;
  }
  for (;;) {
    void* block = gAllocator == nullptr ? allocateFromArena(size) : gAllocator->allocate(size);
    if (block != nullptr) {
      return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      throw std::bad_alloc();
    }
    handler();
  }
}

void freeBlock(void* block) noexcept {
  if (block == nullptr || isArenaBlock(block) || gAllocator == nullptr) {
    return;
  }
  gAllocator->free(block);
}

unsigned currentBlockCount() {
  return 0;
}

BlockTracker::BlockTracker(void* area, std::size_t capacity)
    : mArea(area), mCapacity(capacity), mInstalled(false) {
  install();
}

BlockTracker::~BlockTracker() {
  uninstall();
}

void BlockTracker::install() {
  if (!mInstalled) {
    addTracker(this);
    mInstalled = true;
  }
}

void BlockTracker::uninstall() {
  if (mInstalled) {
    removeTracker(this);
    mInstalled = false;
  }
}

void addTracker(BlockTracker*) {}

void removeTracker(BlockTracker*) {}

void resetForTesting() {
  gAllocator = nullptr;
  gArenaUsed = 0;
}

} // namespace ZNew
