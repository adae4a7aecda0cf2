/*
 * Lets library code create and write files in the host's one directory. A file object needs an
 * accepted name from setFileName before it can test for, create or hand out a stream on that path,
 * and a stream has to be opened before it is positioned, written or closed. The helpers named()
 * and ready() enforce that order after enter() has had the chance to answer first. Streams belong
 * to the host state, so lastReleased() closes the file and leaves the object in place.
 */
#include "FileServices.h"

#include "Service.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace Standin {

namespace {

class PathName final : public Service<IMoaPathName> {
public:
  explicit PathName(TestHost::State& state) : Service(state, "IMoaPathName", IID_MOA_PATH_NAME) {}
};

class Stream final : public Service<IMoaStream> {
public:
  Stream(TestHost::State& state, std::filesystem::path path)
      : Service(state, "IMoaStream", IID_MOA_STREAM), mPath(std::move(path)) {}
  // Closes the file of a stream that still has references when the host goes.
  ~Stream() override { shut(); }

  MoaError open(MoaLong access, MoaLong settings) override {
    if (MoaError code = enter("open"))
      return code;
    if (access != MOA_STREAM_ACCESS_WRITE || settings != MOA_STREAM_SETTINGS || mFile)
      return badArgument("open", "unknown access or settings, or already open");
    // "r+b" neither creates nor truncates, so a new name needs createFile first, and existing
    // content stays until it is overwritten.
    mFile = std::fopen(mPath.c_str(), "r+b");
    return mFile ? 0 : HOST_ERR_FILE_IO;
  }

  // Leaves the stream positioned at its end, so a write straight after it appends.
  MoaError getEnd(MoaLong* position) override {
    if (MoaError code = ready("getEnd", position))
      return code;
    if (std::fseek(mFile, 0, SEEK_END) != 0)
      return HOST_ERR_FILE_IO;
    const long end = std::ftell(mFile);
    if (end < 0)
      return HOST_ERR_FILE_IO;
    *position = static_cast<MoaLong>(end);
    return 0;
  }

  MoaError setPosition(MoaLong position) override {
    // There is no out pointer to check here, so this stands in for one.
    if (MoaError code = ready("setPosition", this))
      return code;
    if (position < 0 || std::fseek(mFile, position, SEEK_SET) != 0)
      return HOST_ERR_FILE_IO;
    return 0;
  }

  MoaError write(const void* data, MoaLong length, MoaLong* written) override {
    if (MoaError code = ready("write", written))
      return code;
    if (length < 0 || (length > 0 && !data))
      return badArgument("write", "bad data or length");
    *written = static_cast<MoaLong>(std::fwrite(data, 1, static_cast<std::size_t>(length), mFile));
    // A short write fails but still reports how far it got: 4 of 10 bytes accepted leaves 4 in
    // *written and answers HOST_ERR_FILE_IO.
    return *written == length ? 0 : HOST_ERR_FILE_IO;
  }

  MoaError close() override {
    if (MoaError code = ready("close", this))
      return code;
    return shut() ? 0 : HOST_ERR_FILE_IO;
  }

private:
  template <class Out> MoaError ready(const char* operation, Out* out) {
    if (MoaError code = enter(operation))
      return code;
    if (!out)
      return badArgument(operation, "null out pointer");
    if (!mFile)
      return badArgument(operation, "stream not open");
    return 0;
  }

  bool shut() {
    if (!mFile)
      return true;
    // fclose gives up the FILE even when it reports an error, so mFile is cleared either way and a
    // second shut() has nothing to do.
    const bool closed = std::fclose(mFile) == 0;
    mFile = nullptr;
    return closed;
  }

  void lastReleased() override { shut(); }

  std::filesystem::path mPath;
  std::FILE* mFile = nullptr;
};

class File final : public Service<IMoaFile2> {
public:
  explicit File(TestHost::State& state) : Service(state, "IMoaFile2", IID_MOA_FILE2) {}

  MoaError setFileName(const char* name) override {
    if (MoaError code = enter("setFileName"))
      return code;
    if (!name)
      return badArgument("setFileName", "null name");
    // Dropped first, so a rejected name leaves no file designated instead of the earlier one.
    mPath.reset();
    const std::string text = name;
    // Only plain names inside the host's own directory: nothing the caller passes can
    // lead the host to another place.
    if (!mState.mFileDirectory || text.empty() || text.find_first_of("/\\") != std::string::npos ||
        text.find("..") != std::string::npos)
      return HOST_ERR_FILE_NAME;
    mPath = *mState.mFileDirectory / text;
    return 0;
  }

  MoaError fileExists(bool* exists) override {
    if (MoaError code = named("fileExists", exists))
      return code;
    // This overload does not throw. An error gives false in *exists, and the call still answers
    // success.
    std::error_code error;
    *exists = std::filesystem::is_regular_file(*mPath, error);
    return 0;
  }

  MoaError createFile() override {
    if (MoaError code = named("createFile", this))
      return code;
    // "ab" creates a missing file and keeps the content of an existing one.
    std::FILE* file = std::fopen(mPath->c_str(), "ab");
    if (!file)
      return HOST_ERR_FILE_IO;
    return std::fclose(file) == 0 ? 0 : HOST_ERR_FILE_IO;
  }

  // Does not look at the disk: a missing file shows when the stream is opened.
  MoaError getStream(MoaLong mode, IMoaStream** out) override {
    if (MoaError code = named("getStream", out))
      return code;
    *out = nullptr;
    if (mode != MOA_FILE_STREAM_MODE)
      return badArgument("getStream", "unknown mode");
    auto stream = std::make_unique<Stream>(mState, *mPath);
    // This is the caller's reference. Moving the unique_ptr into mInstances does not move the
    // stream, so the pointer in *out stays valid.
    stream->AddRef();
    *out = stream.get();
    mState.mInstances.push_back(std::move(stream));
    return 0;
  }

private:
  template <class Out> MoaError named(const char* operation, Out* out) {
    if (MoaError code = enter(operation))
      return code;
    if (!out)
      return badArgument(operation, "null out pointer");
    if (!mPath)
      return badArgument(operation, "no file designated");
    return 0;
  }

  std::optional<std::filesystem::path> mPath;
};

} // namespace

IMoaFile2* makeFileService(TestHost::State& state) {
  return state.keep(std::make_unique<File>(state));
}
IMoaPathName* makePathNameService(TestHost::State& state) {
  return state.keep(std::make_unique<PathName>(state));
}

} // namespace Standin
