/*
 * Checks how stream text reaches the host's message window: cut into pieces, kept while the window
 * service is missing, and redirected from std::cout by one redirection at a time. The fixture
 * disposes of the redirection after each test, even where none is left, so disposal has to accept
 * being repeated.
 */
#include "host/PrintMessageBuf.h"

#include <iostream>
#include <string>

#include "host/MessageOutput.h"
#include "host/MoaHostFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PrintMessageBufTest : public MoaTesting::MoaHostTest {
protected:
  void TearDown() override {
    ZMOA::disposeMessageOutput();
    MoaHostTest::TearDown();
  }
};

TEST_F(PrintMessageBufTest, LongOutputReachesTheWindowInPiecesOf299) {
  ZMOA::initMessageOutput();
  std::cout << std::string(699, 'x') << std::endl;
  ZMOA::disposeMessageOutput();
  std::cout << "after";
  ASSERT_EQ(host.messages().size(), 3u);
  // 699 characters and the newline make 700; two pieces of 299 leave 102, which is 101 characters
  // and the newline.
  EXPECT_EQ(host.messages()[0], std::string(299, 'x'));
  EXPECT_EQ(host.messages()[1], std::string(299, 'x'));
  EXPECT_EQ(host.messages()[2], std::string(101, 'x') + "\n");
}

TEST_F(PrintMessageBufTest, TextWaitsForAMissingWindow) {
  ZMOA::PrintMessageBuf buffer;
  std::ostream out(&buffer);
  IMoaMmUtils2* const window = ZMOA::Globals::gPMmUtils2;
  ZMOA::Globals::gPMmUtils2 = nullptr;
  out << "kept" << std::flush;
  EXPECT_TRUE(out.bad());
  ZMOA::Globals::gPMmUtils2 = window;
  out.clear();
  out << " and more" << std::flush;
  EXPECT_THAT(host.messages(), ElementsAre("kept and more"));
}

TEST_F(PrintMessageBufTest, RedirectingTwiceIsRefused) {
  ZMOA::initMessageOutput();
  EXPECT_THROW(ZMOA::initMessageOutput(), ZTypes::ZException);
  ZMOA::disposeMessageOutput();
  EXPECT_THAT(host.messages(), IsEmpty());
}

} // namespace
