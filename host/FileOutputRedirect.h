#pragma once
// A file sink for one standard stream: the file buffer and the redirector that
// points the stream at it.

#include <ios>

#include "foundation/BufferRedirector.h"
#include "host/MoaFile2Buf.h"

namespace ZMOA {

class FileOutputRedirect {
public:
  // Redirects nothing yet.
  FileOutputRedirect(const char* fileName, std::ios& stream);
  // The stream gets its own buffer back before the pending text goes to the file.
  ~FileOutputRedirect();
  FileOutputRedirect(const FileOutputRedirect&) = delete;
  FileOutputRedirect& operator=(const FileOutputRedirect&) = delete;

  void redirect();
  void restore();

private:
  // Declared first so that it is destroyed last, after the stream has left it.
  MoaFile2Buf mBuffer;
  ZTypes::BufferRedirector mRedirector;
};

} // namespace ZMOA
