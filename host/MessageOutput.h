#pragma once
// The standard output stream's way to the message window: one object for the
// whole time the library is loaded, redirected from start-up to shut-down.

#include "foundation/BufferRedirector.h"
#include "host/PrintMessageBuf.h"

namespace ZMOA {

class MessageOutput {
public:
  MessageOutput();
  ~MessageOutput();
  MessageOutput(const MessageOutput&) = delete;
  MessageOutput& operator=(const MessageOutput&) = delete;

  PrintMessageBuf mBuffer;
  ZTypes::BufferRedirector mRedirector; // bound to the standard output stream
};

// Points the standard output stream at the message window. A second call without
// disposeMessageOutput in between throws ZTypes::ZException.
void initMessageOutput();
// Gives the standard output stream its own buffer back; pending text stays.
void disposeMessageOutput();

} // namespace ZMOA
