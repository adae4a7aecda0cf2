#include "foundation/ZOutputBuf.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Records every chunk it is given; can be told to fail, to throw, or to write
// into its own stream while processing.
class RecordingBuf : public ZTypes::ZOutputBuf {
public:
  RecordingBuf(char* buffer, unsigned size) : ZTypes::ZOutputBuf(buffer, size) {}

  std::vector<std::string> mChunks;
  int mResult = 0;
  bool mThrow = false;
  std::ostream* mEcho = nullptr; // written to from inside process()
  int mDepth = 0;
  int mDeepest = 0;

protected:
  int process(char* text, unsigned length) override {
    ++mDepth;
    mDeepest = std::max(mDeepest, mDepth);
    EXPECT_EQ(std::strlen(text), length) << "chunk not NUL-terminated after its length";
    if (mEcho != nullptr) {
      *mEcho << "echo" << std::flush;
      *mEcho << std::string(40, '!'); // more than fits the buffer
    }
    // Read after the echo: it must not have touched the text.
    mChunks.emplace_back(text, length);
    --mDepth;
    if (mThrow) {
      throw std::runtime_error("sink gone");
    }
    return mResult;
  }
};

using Chunks = std::vector<std::string>;

TEST(ZOutputBufTest, handsOverAChunkWhenFlushedOrFull) {
  char buffer[10];
  RecordingBuf sink(buffer, sizeof buffer);
  std::ostream out(&sink);

  EXPECT_EQ(sink.pubsync(), 0); // nothing pending: no call
  EXPECT_TRUE(sink.mChunks.empty());

  out << "hello" << std::flush;
  EXPECT_EQ(sink.mChunks, Chunks{"hello"});

  out << "abcdefghijkl"; // nine fit; the tenth forces the first chunk out
  EXPECT_EQ(sink.mChunks, (Chunks{"hello", "abcdefghi"}));
  out << std::flush;
  EXPECT_EQ(sink.mChunks, (Chunks{"hello", "abcdefghi", "jkl"}));
  EXPECT_TRUE(out.good());
}

TEST(ZOutputBufTest, withoutARealBufferEveryCharacterGoesAlone) {
  char tiny[1];
  struct Case {
    char* buffer;
    unsigned size;
  };
  for (const Case& c : {Case{nullptr, 300}, Case{tiny, 1}}) {
    RecordingBuf sink(c.buffer, c.size);
    std::ostream out(&sink);
    out << "abc";
    EXPECT_EQ(sink.mChunks, (Chunks{"a", "b", "c"})) << "size " << c.size;
    EXPECT_EQ(sink.pubsync(), 0);
    EXPECT_EQ(sink.mChunks.size(), 3u);
  }
}

TEST(ZOutputBufTest, aFailedProcessKeepsTheTextForTheNextFlush) {
  char buffer[10];
  RecordingBuf sink(buffer, sizeof buffer);
  std::ostream out(&sink);

  sink.mResult = 1;
  out << "abc";
  EXPECT_EQ(sink.pubsync(), -1);
  out << "defghi"; // fills the put area
  out << 'j';      // has to flush first, which fails
  EXPECT_TRUE(out.bad());

  sink.mResult = 0;
  out.clear();
  out << std::flush;
  EXPECT_EQ(sink.mChunks, (Chunks{"abc", "abcdefghi", "abcdefghi"}));
  out << "k" << std::flush;
  EXPECT_EQ(sink.mChunks.back(), "k");
}

TEST(ZOutputBufTest, aThrowingProcessLeavesTheBufferUsable) {
  char buffer[10];
  RecordingBuf sink(buffer, sizeof buffer);
  std::ostream out(&sink);

  out << "abc";
  sink.mThrow = true;
  EXPECT_THROW(sink.pubsync(), std::runtime_error);
  sink.mThrow = false;
  EXPECT_EQ(sink.pubsync(), 0); // the re-entry flag is clear again
  EXPECT_EQ(sink.mChunks, (Chunks{"abc", "abc"}));
  out << "de" << std::flush;
  EXPECT_EQ(sink.mChunks.back(), "de");
}

TEST(ZOutputBufTest, outputFromInsideProcessIsDropped) {
  char buffer[10];
  struct Case {
    char* buffer;
    unsigned size;
  };
  for (const Case& c : {Case{buffer, sizeof buffer}, Case{nullptr, 0}}) {
    RecordingBuf sink(c.buffer, c.size);
    std::ostream out(&sink);
    sink.mEcho = &out;
    out << "xy" << std::flush;
    EXPECT_TRUE(out.good());
    EXPECT_EQ(sink.mDeepest, 1);

    sink.mEcho = nullptr;
    out << "z" << std::flush;
    const Chunks expected = c.buffer != nullptr ? Chunks{"xy", "z"} : Chunks{"x", "y", "z"};
    EXPECT_EQ(sink.mChunks, expected) << "size " << c.size;
  }
}

} // namespace
