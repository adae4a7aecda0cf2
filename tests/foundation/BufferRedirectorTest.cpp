/*
 * Checks that a stream's output can be sent to another buffer for a while and then returned to the
 * buffer it had before. Text goes through the stream into a collecting sink, which shows it only
 * once it is flushed, so the tests flush before they compare. Each redirection must end, by an
 * explicit restore or by destruction, before the same redirector may start another.
 */
#include "foundation/BufferRedirector.h"

#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/ZException.h"
#include "foundation/ZOutputBuf.h"

namespace {

class CollectingBuf : public ZTypes::ZOutputBuf {
public:
  // The base is constructed before mBuffer, so only its address and size mean anything at this
  // point.
  CollectingBuf() : ZTypes::ZOutputBuf(mBuffer, sizeof mBuffer) {}
  std::string mText;

protected:
  int process(char* text, unsigned length) override {
    mText.append(text, length);
    return 0;
  }

private:
  char mBuffer[16];
};

TEST(BufferRedirectorTest, redirectsUntilRestored) {
  std::ostringstream stream;
  CollectingBuf sink;
  ZTypes::BufferRedirector redirector(stream);
  redirector.restore(); // not redirected: nothing

  stream.setstate(std::ios::failbit);
  redirector.redirect(sink);
  EXPECT_TRUE(stream.good()); // redirecting clears the state
  // The 11 characters fit into the 16-byte buffer, so without the flush they could still be
  // missing from mText.
  stream << "to the sink" << std::flush;
  redirector.restore();
  stream << "to the stream";

  EXPECT_EQ(sink.mText, "to the sink");
  EXPECT_EQ(stream.str(), "to the stream");

  redirector.redirect(sink); // idle again, so it may redirect anew
  stream << "!" << std::flush;
  EXPECT_EQ(sink.mText, "to the sink!");
}

TEST(BufferRedirectorTest, redirectingTwiceThrowsAndKeepsTheFirst) {
  // std::cout outlives the test while the sinks do not, so it must not be left pointing at one.
  std::streambuf* const own = std::cout.rdbuf();
  CollectingBuf first;
  CollectingBuf second;
  {
    ZTypes::BufferRedirector redirector(std::cout);
    redirector.redirect(first);
    try {
      redirector.redirect(second);
      ADD_FAILURE() << "no throw";
    } catch (const ZTypes::ZException& e) {
      EXPECT_STREQ(e.what(), "attempt to redirect twice for one BufferRedirector");
      EXPECT_STREQ(e.mFile, "BufferRedirector");
    }
    std::cout << "still first" << std::flush;
    // Destroyed while redirected: the stream gets its own buffer back.
  }
  EXPECT_EQ(std::cout.rdbuf(), own);
  EXPECT_EQ(first.mText, "still first");
  EXPECT_TRUE(second.mText.empty());
}

// A null buffer is a legitimate original here, so null cannot double as the mark for "not
// redirected": the second redirect must still throw.
TEST(BufferRedirectorTest, aStreamWithoutABufferGetsThatBack) {
  std::ostream stream(nullptr);
  CollectingBuf first;
  CollectingBuf second;
  ZTypes::BufferRedirector redirector(stream);
  redirector.redirect(first);
  EXPECT_THROW(redirector.redirect(second), ZTypes::ZException);
  redirector.restore();
  EXPECT_EQ(stream.rdbuf(), nullptr);
}

} // namespace
