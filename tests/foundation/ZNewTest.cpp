/*
 * Tests a block allocator that serves requests from its own arena until a host allocator is
 * registered, and from the host afterwards. Arena blocks may be released after that switch, so
 * they must be told apart from host blocks. The recording host notes requests and releases and can
 * fail on demand, which shows how often a request is retried. Registration and arena are shared by
 * the whole process, so the fixture resets them around each test.
 */
#include "foundation/ZNew.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A host allocator that records its calls and can be told to fail.
class RecordingCalloc : public IMoaCalloc {
public:
  ~RecordingCalloc() {
    for (void* block : mLive) {
      std::free(block);
    }
  }

  MoaError QueryInterface(MoaInterfaceID, void**) override { return 0; }
  MoaUlong AddRef() override { return 1; }
  MoaUlong Release() override { return 1; }

  void* allocate(std::size_t size) override {
    // Recorded before the scripted failure, so failed attempts count as requests too.
    mAllocated.push_back(size);
    if (mFailuresLeft > 0) {
      --mFailuresLeft;
      return nullptr;
    }
    void* block = std::malloc(size);
    mLive.push_back(block);
    return block;
  }

  void free(void* block) override {
    mFreed.push_back(block);
    // Only blocks still in mLive are passed to std::free, so a foreign pointer or a second release
    // fails the test instead of corrupting the heap.
    for (auto it = mLive.begin(); it != mLive.end(); ++it) {
      if (*it == block) {
        mLive.erase(it);
        std::free(block);
        return;
      }
    }
    ADD_FAILURE() << "host asked to free a block it never handed out";
  }

  int mFailuresLeft = 0;
  std::vector<std::size_t> mAllocated;
  std::vector<void*> mFreed;

private:
  std::vector<void*> mLive;
};

int gNewHandlerCalls = 0;

void countingNewHandler() {
  ++gNewHandlerCalls;
}

class ZNewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZNew::resetForTesting();
    gNewHandlerCalls = 0;
    // Clearing the handler returns the previous one, which TearDown puts back.
    mPreviousHandler = std::set_new_handler(nullptr);
  }
  void TearDown() override {
    std::set_new_handler(mPreviousHandler);
    // A host registered by the test was a local of its body and is already destroyed here, so the
    // registration must not be used any more.
    ZNew::resetForTesting();
  }

  std::new_handler mPreviousHandler = nullptr;
};

bool isAligned(const void* block) {
  return reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t) == 0;
}

TEST_F(ZNewTest, startUpArenaHandsOutAlignedDistinctBlocks) {
  const std::size_t sizes[] = {5, 8, 0, 1, 24};
  std::vector<unsigned char*> blocks;
  for (std::size_t size : sizes) {
    auto* block = static_cast<unsigned char*>(ZNew::allocateBlock(size));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(isAligned(block)) << "block of " << size << " bytes";
    // Writing the full size shows that the block is usable; a request for 0 bytes must still give
    // one writable byte.
    std::memset(block, 0xAB, size == 0 ? 1 : size);
    blocks.push_back(block);
  }
  for (std::size_t i = 1; i < blocks.size(); ++i) {
    const std::size_t previousSize = sizes[i - 1] == 0 ? 1 : sizes[i - 1];
    // Expects rising addresses: after the 5-byte block the next one starts at least 5 bytes
    // further on.
    EXPECT_GE(blocks[i], blocks[i - 1] + previousSize) << "blocks overlap";
  }
  // Blocks from the arena do not enter the count.
  EXPECT_EQ(ZNew::currentBlockCount(), 0u);
}

TEST_F(ZNewTest, arenaBlocksNeverReachTheHostFree) {
  void* early = ZNew::allocateBlock(16);
  ZNew::freeBlock(early); // no allocator yet: ignored
  RecordingCalloc host;
  ZNew::setAllocator(&host);

  // Releasing the arena block with a host present must still not reach that host.
  ZNew::freeBlock(early);
  ZNew::freeBlock(nullptr);
  EXPECT_TRUE(host.mFreed.empty());

  void* late = ZNew::allocateBlock(40);
  EXPECT_EQ(host.mAllocated, std::vector<std::size_t>{40});
  ZNew::freeBlock(late);
  EXPECT_EQ(host.mFreed, std::vector<void*>{late});
}

TEST_F(ZNewTest, firstRegistrationStaysInForce) {
  RecordingCalloc first;
  RecordingCalloc second;
  ZNew::setAllocator(nullptr); // registers nothing
  ZNew::setAllocator(&first);
  ZNew::setAllocator(&second);

  ZNew::freeBlock(ZNew::allocateBlock(0));
  EXPECT_EQ(first.mAllocated, std::vector<std::size_t>{1}); // a size of 0 asks for 1 byte
  EXPECT_EQ(first.mFreed.size(), 1u);
  EXPECT_TRUE(second.mAllocated.empty());
  EXPECT_TRUE(second.mFreed.empty());
}

TEST_F(ZNewTest, hostFailureRetriesThroughTheNewHandler) {
  RecordingCalloc host;
  host.mFailuresLeft = 2;
  ZNew::setAllocator(&host);
  std::set_new_handler(countingNewHandler);

  // Two requests fail, the handler runs after each, and the third succeeds, hence 2 calls and 3
  // recorded sizes.
  void* block = ZNew::allocateBlock(12);
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(gNewHandlerCalls, 2);
  EXPECT_EQ(host.mAllocated.size(), 3u);
  ZNew::freeBlock(block);
}

TEST_F(ZNewTest, hostFailureWithoutNewHandlerThrowsBadAlloc) {
  RecordingCalloc host;
  host.mFailuresLeft = 1;
  ZNew::setAllocator(&host);

  EXPECT_THROW(ZNew::allocateBlock(12), std::bad_alloc);
  EXPECT_EQ(host.mAllocated.size(), 1u);
}

TEST_F(ZNewTest, exhaustingTheArenaIsFatal) {
  // A death test runs its statement in a child process, so the arena of this process is not used
  // up. The empty pattern accepts whatever error output appears.
  EXPECT_DEATH(
      {
        for (;;) {
          std::memset(ZNew::allocateBlock(64), 0, 64);
        }
      },
      "");
  // A single request of this size is fatal even though nothing has been taken from the arena
  // before.
  EXPECT_DEATH(ZNew::allocateBlock(608), "");
}

} // namespace
