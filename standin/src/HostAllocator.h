#pragma once
// The host's allocator: counts the blocks it hands out and can be told to run dry.

#include "CallRecord.h"
#include "TestHost.h"

#include <cstddef>
#include <limits>

namespace Standin {

class HostAllocator {
public:
  explicit HostAllocator(CallRecord& calls) : mCalls(calls) {}

  void* allocate(std::size_t size);
  void release(void* pointer);

  // Requests answer null once `after` more blocks have been handed out.
  // With `once`, only the first of them does and the allocator works again.
  void failAfter(std::size_t after, bool once = false) {
    mAllocationsBeforeFailure = mCounters.allocations + after;
    mFailOnce = once;
  }
  void clearFault() { mAllocationsBeforeFailure = std::numeric_limits<std::size_t>::max(); }
  const AllocatorCounters& counters() const { return mCounters; }

private:
  CallRecord& mCalls;
  AllocatorCounters mCounters;
  std::size_t mAllocationsBeforeFailure = std::numeric_limits<std::size_t>::max();
  bool mFailOnce = false;
};

} // namespace Standin
