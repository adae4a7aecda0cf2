#include "host/MoaFile2Buf.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <unistd.h>

#include "host/FileOutputRedirect.h"
#include "host/MoaHostFixture.h"

namespace {

// A file service that takes at most `mLimit` bytes per write (none at all while
// the limit is 0) and keeps what it was given.
class ShortWritingFile final : public IMoaFile2, public IMoaStream {
public:
  // IMoaFile2
  MoaError QueryInterface(MoaInterfaceID, void**) override { return static_cast<MoaError>(0x80040208u); }
  // The count is only recorded: nothing is deleted at zero, because the fixture holds the object
  // as a member.
  MoaUlong AddRef() override { return ++mRefs; }
  MoaUlong Release() override { return --mRefs; }
  MoaError setFileName(const char* name) override {
    mName = name;
    return 0;
  }
  MoaError fileExists(bool* exists) override {
    *exists = mCreated;
    return 0;
  }
  MoaError createFile() override {
    mCreated = true;
    return 0;
  }
  // The object hands itself out as the stream and counts one reference for it, so the count gets
  // back to 0 only if the caller releases what it was given.
  MoaError getStream(MoaLong, IMoaStream** out) override {
    ++mRefs;
    *out = this;
    return 0;
  }
  // IMoaStream
  MoaError open(MoaLong, MoaLong) override { return 0; }
  MoaError getEnd(MoaLong* position) override {
    *position = static_cast<MoaLong>(mContent.size());
    return 0;
  }
  MoaError setPosition(MoaLong) override { return 0; }
  MoaError write(const void* data, MoaLong length, MoaLong* written) override {
    // Counted before the limit applies, so a write that takes nothing still shows in the count.
    ++mWrites;
    *written = std::min(length, mLimit);
    mContent.append(static_cast<const char*>(data), static_cast<std::size_t>(*written));
    return 0;
  }
  MoaError close() override { return 0; }

  std::string mName;
  std::string mContent;
  MoaLong mLimit = 4;
  int mWrites = 0;
  bool mCreated = false;
  MoaUlong mRefs = 0;
};

class FakeFileTest : public ::testing::Test {
protected:
  // The former pointer is saved before the fake replaces it; without the destructor putting it
  // back, later tests would find a pointer to a destroyed member.
  FakeFileTest() : mSaved(ZMOA::Globals::gPFile2) { ZMOA::Globals::gPFile2 = &file; }
  ~FakeFileTest() override { ZMOA::Globals::gPFile2 = mSaved; }

  ShortWritingFile file;

private:
  IMoaFile2* mSaved;
};

TEST_F(FakeFileTest, AChunkTakenInPiecesIsWrittenWhole) {
  {
    ZMOA::MoaFile2Buf buffer("log.txt");
    std::ostream out(&buffer);
    out << "hello world" << std::flush;
    EXPECT_TRUE(out.good());
  }
  EXPECT_EQ(file.mName, "log.txt");
  EXPECT_EQ(file.mContent, "hello world");
  // Eleven characters at four a write go as 4, 4 and 3.
  EXPECT_EQ(file.mWrites, 3);
  EXPECT_EQ(file.mRefs, 0u) << "every stream was released";
}

TEST_F(FakeFileTest, AWriteWithoutProgressFailsAndKeepsTheChunk) {
  file.mLimit = 0;
  ZMOA::MoaFile2Buf buffer("err.txt");
  std::ostream out(&buffer);
  out << "kept" << std::flush;
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(file.mWrites, 1) << "no endless loop";
  file.mLimit = 100;
  // Text is not inserted while badbit is set, so the state is cleared first; the next flush then
  // sends the kept chunk and the new character together.
  out.clear();
  out << "!" << std::flush;
  EXPECT_EQ(file.mContent, "kept!");
  EXPECT_EQ(file.mRefs, 0u);
}

TEST(MoaFile2BufTest, WithoutAFileServiceTheStreamFailsAndDestructionIsQuiet) {
  IMoaFile2* const saved = ZMOA::Globals::gPFile2;
  ZMOA::Globals::gPFile2 = nullptr;
  {
    ZMOA::MoaFile2Buf buffer("err.txt");
    std::ostream out(&buffer);
    out << "lost" << std::flush;
    EXPECT_TRUE(out.bad());
  }
  // Restored only after the block, so that the buffer is destroyed while its text is pending and
  // no service can take it.
  ZMOA::Globals::gPFile2 = saved;
}

// Through the stand-in's file service: the file appears with the first chunk and
// every chunk goes to its end.
class HostFileTest : public MoaTesting::MoaHostTest {
protected:
  void SetUp() override {
    MoaHostTest::SetUp();
    // The process id keeps test runs going on at the same time out of each other's folders.
    directory = std::filesystem::temp_directory_path() / ("tavrel-sink-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    host.setFileDirectory(directory);
  }
  void TearDown() override {
    std::filesystem::remove_all(directory);
    MoaHostTest::TearDown();
  }
  std::string content(const char* name) const {
    std::ifstream in(directory / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path directory;
};

TEST_F(HostFileTest, TheFileAppearsWithTheFirstChunk) {
  {
    ZMOA::FileOutputRedirect sink("err.txt", std::clog);
    sink.redirect();
    EXPECT_FALSE(std::filesystem::exists(directory / "err.txt"));
    std::clog << "one" << std::flush;
    EXPECT_EQ(content("err.txt"), "one");
    std::clog << "two";
    // Without a flush the second text is still in the buffer, and the file is unchanged.
    EXPECT_EQ(content("err.txt"), "one");
  }
  EXPECT_EQ(content("err.txt"), "onetwo") << "pending text goes out when the sink goes";
  {
    // A second sink on the same name continues the existing file instead of starting it anew.
    ZMOA::FileOutputRedirect sink("err.txt", std::clog);
    sink.redirect();
    std::clog << "three" << std::flush;
  }
  EXPECT_EQ(content("err.txt"), "onetwothree");
}

TEST_F(HostFileTest, ASinkThatNeverGetsTextCreatesNoFile) {
  { ZMOA::FileOutputRedirect sink("log.txt", std::clog); }
  EXPECT_FALSE(std::filesystem::exists(directory / "log.txt"));
}

} // namespace
