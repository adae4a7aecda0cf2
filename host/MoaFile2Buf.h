#pragma once
// A stream buffer that appends every flushed chunk to a file through the host's
// file service, opening and closing the file for each chunk. A file is created
// only when text first reaches it.

#include <boost/scoped_ptr.hpp>

#include "foundation/ZOutputBuf.h"

namespace ZMOA {

class MoaFile2Buf : public ZTypes::ZOutputBuf {
public:
  // 299 characters and the NUL after them.
  static constexpr unsigned BUFFER_SIZE = 300;

  // The name is resolved by the host.
  explicit MoaFile2Buf(const char* fileName);
  // Writes what is still pending first.
  ~MoaFile2Buf() override;

protected:
  // 0 when the whole chunk was appended, else the host's code; the chunk then
  // stays pending. Throws ZMOA::ZMOAError without the file interface.
  int process(char* text, unsigned length) override;

private:
  class PrivateData;
  boost::scoped_ptr<PrivateData> mPrivateData;
};

} // namespace ZMOA
