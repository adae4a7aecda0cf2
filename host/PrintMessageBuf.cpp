#include "host/PrintMessageBuf.h"

#include "host/ZMOAError.h"
#include "host/ZMOAGlobals.h"

namespace ZMOA {

// The base only keeps the address; the array is ready before the first character.
PrintMessageBuf::PrintMessageBuf() : ZTypes::ZOutputBuf(mBuffer, BUFFER_SIZE), mBuffer() {}

PrintMessageBuf::~PrintMessageBuf() = default;

int PrintMessageBuf::process(char* text, unsigned) {
  if (Globals::gPMmUtils2 == nullptr) {
    return ERR_NOT_INITIALIZED;
  }
  return Globals::gPMmUtils2->printMessage(text);
}

} // namespace ZMOA
