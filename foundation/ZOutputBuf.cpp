/*
 * Collects characters in the owner's buffer and passes them to process() when it fills or the
 * stream syncs. flushBuffer() empties the put area only after process() answers 0. Without a
 * buffer, overflow() sends each character alone.
 */
#include "foundation/ZOutputBuf.h"

namespace ZTypes {

ZOutputBuf::ZOutputBuf(char* buffer, unsigned size) : mReentered(false) {
  if (buffer != nullptr && size >= 2) {
    // Keeps one byte past epptr() for the NUL: a size of 8 gives 7 characters of text.
    setp(buffer, buffer + size - 1);
  } else {
    setp(nullptr, nullptr);
  }
}

ZOutputBuf::~ZOutputBuf() = default;

int ZOutputBuf::process(char*, unsigned) {
  return 0;
}

int ZOutputBuf::processGuarded(char* text, unsigned length) {
  // Puts the flag and the put area back however process() ends.
  struct Guard {
    ZOutputBuf& mOwner;
    char* const mBegin;
    char* const mNext;
    char* const mEnd;
    ~Guard() {
      mOwner.setp(mBegin, mEnd);
      mOwner.pbump(static_cast<int>(mNext - mBegin));
      mOwner.mReentered = false;
    }
  };
  const Guard guard{*this, pbase(), pptr(), epptr()};
  mReentered = true;
  // Leaves no room, so nested writes reach overflow(), where the flag drops them.
  setp(nullptr, nullptr);
  return process(text, length);
}

int ZOutputBuf::flushBuffer() {
  char* const start = pbase();
  char* const next = pptr();
  if (start == nullptr || next == start) {
    return 0;
  }
  *next = '\0';
  const int result = processGuarded(start, static_cast<unsigned>(next - start));
  if (result != 0) {
    return result;
  }
  setp(start, epptr());
  return 0;
}

int ZOutputBuf::overflow(int c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return flushBuffer() != 0 ? traits_type::eof() : 0;
  }
  if (mReentered) {
    return c; // written from inside process(): dropped
  }
  if (pbase() == nullptr) {
    char text[2] = {traits_type::to_char_type(c), '\0'};
    return processGuarded(text, 1) != 0 ? traits_type::eof() : c;
  }
  // After a successful flush the put area is empty and holds at least one character, so c fits.
  if (flushBuffer() != 0) {
    return traits_type::eof();
  }
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int ZOutputBuf::sync() {
  return flushBuffer() != 0 ? -1 : 0;
}

} // namespace ZTypes
