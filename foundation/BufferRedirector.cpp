/*
 * Lends a stream another buffer through rdbuf; the destructor may still use the stream, so it must
 * outlive this object.
 */
#include "foundation/BufferRedirector.h"

#include "foundation/ZException.h"

namespace ZTypes {

BufferRedirector::BufferRedirector(std::ios& stream)
    : mStream(&stream), mSaved(nullptr), mRedirected(false) {}

BufferRedirector::~BufferRedirector() {
  restore();
}

void BufferRedirector::redirect(std::streambuf& buffer) {
  if (mRedirected) {
    Z_THROW(ZException, "attempt to redirect twice for one BufferRedirector");
  }
  mSaved = mStream->rdbuf(&buffer);
  mRedirected = true;
}

void BufferRedirector::restore() {
  // Lets the destructor follow an explicit restore without setting a null buffer.
  if (mRedirected) {
    mStream->rdbuf(mSaved);
    mSaved = nullptr;
    mRedirected = false;
  }
}

} // namespace ZTypes
