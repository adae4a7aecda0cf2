// The engine's global operator new and delete. Only the shipped library links
// this unit: in a test program or the host program the 607-byte start-up arena
// would run out during static initialisation.
//
// <new> declares these with default visibility, so -fvisibility=hidden does not
// keep them inside the library: link it with a version script that leaves only
// the entry points global (or with -Bsymbolic), or a host that already has the
// standard operators will hand the library's allocations to those instead.
//
// The over-aligned forms are left to the standard library; they pair with each
// other and nothing in the engine uses over-aligned types.

#include <cstddef>
#include <new>

#include "foundation/ZNew.h"

void* operator new(std::size_t size) {
  return ZNew::allocateBlock(size);
}

void* operator new[](std::size_t size) {
  return ZNew::allocateBlock(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ZNew::allocateBlock(size);
  } catch (...) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ZNew::allocateBlock(size);
  } catch (...) {
    return nullptr;
  }
}

void operator delete(void* block) noexcept {
  ZNew::freeBlock(block);
}

void operator delete[](void* block) noexcept {
  ZNew::freeBlock(block);
}

void operator delete(void* block, std::size_t) noexcept {
  ZNew::freeBlock(block);
}

void operator delete[](void* block, std::size_t) noexcept {
  ZNew::freeBlock(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
  ZNew::freeBlock(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
  ZNew::freeBlock(block);
}
