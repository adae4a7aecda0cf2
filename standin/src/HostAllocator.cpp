#include "HostAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Standin {

namespace {

// Every block carries its size and a mark in front, so the allocator keeps no table of
// its own: the engine may route every allocation to it, its bookkeeping included.
constexpr std::size_t BLOCK_HEADER = 16;
constexpr std::uint64_t BLOCK_MARK = 0x5448424C4F434B21ull;

} // namespace

void* HostAllocator::allocate(std::size_t size) {
  if (mCounters.allocations >= mAllocationsBeforeFailure) {
    ++mCounters.failures;
    if (mFailOnce) {
      clearFault();
    }
    return nullptr;
  }
  auto* block = static_cast<unsigned char*>(std::malloc(size + BLOCK_HEADER));
  if (!block) {
    ++mCounters.failures;
    return nullptr;
  }
  std::uint64_t head[2] = {BLOCK_MARK, size};
  std::memcpy(block, head, sizeof head);
  ++mCounters.allocations;
  ++mCounters.liveBlocks;
  mCounters.liveBytes += size;
  return block + BLOCK_HEADER;
}

void HostAllocator::release(void* pointer) {
  if (!pointer)
    return;
  auto* block = static_cast<unsigned char*>(pointer) - BLOCK_HEADER;
  std::uint64_t head[2];
  std::memcpy(head, block, sizeof head);
  if (head[0] != BLOCK_MARK) {
    mCalls.violation("free: a block this allocator did not hand out, or freed twice");
    return;
  }
  head[0] = 0;
  std::memcpy(block, head, sizeof head);
  ++mCounters.frees;
  --mCounters.liveBlocks;
  mCounters.liveBytes -= static_cast<std::size_t>(head[1]);
  std::free(block);
}

} // namespace Standin
