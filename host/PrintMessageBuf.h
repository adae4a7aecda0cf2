#pragma once
// The stream buffer behind the standard output stream while the engine runs:
// every flushed chunk is printed in the host's message window.

#include "foundation/ZOutputBuf.h"

namespace ZMOA {

class PrintMessageBuf : public ZTypes::ZOutputBuf {
public:
  // 299 characters and the NUL after them.
  static constexpr unsigned BUFFER_SIZE = 300;

  PrintMessageBuf();
  // Does not flush: text still pending goes out with a later flush.
  ~PrintMessageBuf() override;

protected:
  // ERR_NOT_INITIALIZED without the message-window interface, else the host's answer.
  int process(char* text, unsigned length) override;

private:
  char mBuffer[BUFFER_SIZE];
};

} // namespace ZMOA
