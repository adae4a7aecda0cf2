/*
 * Lends the file buffer to the redirector; the destructor restores too, so one sink may be
 * restored twice.
 */
#include "host/FileOutputRedirect.h"

namespace ZMOA {

FileOutputRedirect::FileOutputRedirect(const char* fileName, std::ios& stream)
    : mBuffer(fileName), mRedirector(stream) {}

FileOutputRedirect::~FileOutputRedirect() {
  mRedirector.restore();
}

void FileOutputRedirect::redirect() {
  mRedirector.redirect(mBuffer);
}

void FileOutputRedirect::restore() {
  mRedirector.restore();
}

} // namespace ZMOA
