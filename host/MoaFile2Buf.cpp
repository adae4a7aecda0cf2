#include "host/MoaFile2Buf.h"

#include <string>

#include "host/ZMOAError.h"
#include "host/ZMOAGlobals.h"

namespace ZMOA {

class MoaFile2Buf::PrivateData {
public:
  explicit PrivateData(const char* fileName) : mBuffer(), mFileName(fileName != nullptr ? fileName : "") {}

  char mBuffer[BUFFER_SIZE];
  std::string mFileName;
};

MoaFile2Buf::MoaFile2Buf(const char* fileName)
    : ZTypes::ZOutputBuf(nullptr, 0), mPrivateData(new PrivateData(fileName)) {
  setp(mPrivateData->mBuffer, mPrivateData->mBuffer + BUFFER_SIZE - 1);
}

MoaFile2Buf::~MoaFile2Buf() {
  // A destructor must not throw, and a sink that cannot write has nobody to tell.
  try {
    flushBuffer();
  } catch (...) {
  }
}

int MoaFile2Buf::process(char* text, unsigned length) {
  ZMOA_REQUIRE(Globals::gPFile2, "gPFile2");
  IMoaFile2* const file = Globals::gPFile2;
  IMoaStream* stream = nullptr;
  MoaError result = kMoaErr_NoErr;
  try {
    ZMOA_CHECK(file->setFileName(mPrivateData->mFileName.c_str()), "error designating file name");
    bool exists = false;
    ZMOA_CHECK(file->fileExists(&exists), "error creating file");
    if (!exists) {
      ZMOA_CHECK(file->createFile(), "error creating file");
    }
    ZMOA_CHECK(file->getStream(MOA_FILE_STREAM_MODE, &stream), "error associating a stream to the file");
    ZMOA_CHECK(stream->open(MOA_STREAM_ACCESS_WRITE, MOA_STREAM_SETTINGS),
               "error openning the stream for the file");
    MoaLong end = 0;
    ZMOA_CHECK(stream->getEnd(&end), "error finding end of stream");
    ZMOA_CHECK(stream->setPosition(end), "error going to end of stream");
    // A host may take a chunk in several writes; one that takes nothing would
    // never finish, so it counts as a failure and the chunk stays for later.
    const char* next = text;
    MoaLong remaining = static_cast<MoaLong>(length);
    while (remaining > 0) {
      MoaLong written = 0;
      ZMOA_CHECK(stream->write(next, remaining, &written), "error writing to file");
      if (written <= 0 || written > remaining) {
        Z_THROW(ZMOAError, "error writing to file", FAILURE_MASK);
      }
      next += written;
      remaining -= written;
    }
    ZMOA_CHECK(stream->close(), "error writing to file");
  } catch (const ZMOAError& error) {
    result = error.getCode();
  } catch (...) {
    if (stream != nullptr) {
      stream->Release();
    }
    throw;
  }
  if (stream != nullptr) {
    stream->Release();
  }
  return result;
}

} // namespace ZMOA
