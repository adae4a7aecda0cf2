#pragma once
// A stream buffer over a character buffer supplied by its owner that hands
// each full or flushed chunk of text to process(). Sinks such as the host's
// message window or a file derive from it.

#include <streambuf>

namespace ZTypes {

class ZOutputBuf : public std::streambuf {
public:
  // The first size - 1 bytes of buffer hold text, the last the NUL after it.
  // With no buffer, or one under 2 bytes, every character goes to process()
  // alone. The buffer stays the owner's and must outlive this object.
  ZOutputBuf(char* buffer, unsigned size);
  // Does not flush: owners flush the stream before destroying its buffer.
  ~ZOutputBuf() override;

  ZOutputBuf(const ZOutputBuf&) = delete;
  ZOutputBuf& operator=(const ZOutputBuf&) = delete;

  // Passes the pending text to process(); 0 when it was taken or nothing was
  // pending, else process()'s result, with the text kept for the next flush.
  int flushBuffer();

protected:
  int overflow(int c) override;
  int sync() override;

  // Receives one NUL-terminated chunk, length without the NUL. Answers 0 when
  // the text was taken, anything else on failure.
  virtual int process(char* text, unsigned length);

private:
  // Runs process() with the re-entry flag set and the put area out of reach,
  // so that output written to this buffer from inside process() is dropped
  // instead of landing in the text being processed.
  int processGuarded(char* text, unsigned length);

  bool mReentered;
};

} // namespace ZTypes
