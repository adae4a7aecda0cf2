#pragma once
// Points a stream at another stream buffer and later gives the stream its own
// buffer back.

#include <ios>
#include <streambuf>

namespace ZTypes {

class BufferRedirector {
public:
  explicit BufferRedirector(std::ios& stream);
  // Restores the stream when it is still redirected.
  virtual ~BufferRedirector();

  BufferRedirector(const BufferRedirector&) = delete;
  BufferRedirector& operator=(const BufferRedirector&) = delete;

  // Makes the stream use buffer (clearing its state flags) and keeps its
  // previous buffer. A second redirect before restore() throws
  // ZTypes::ZException and leaves the first redirection in place.
  void redirect(std::streambuf& buffer);
  // Gives the stream its previous buffer back; nothing when not redirected.
  void restore();

private:
  std::ios* mStream;
  std::streambuf* mSaved;
  // Separate from mSaved, which may legitimately be null.
  bool mRedirected;
};

} // namespace ZTypes
