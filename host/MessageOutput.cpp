#include "host/MessageOutput.h"

#include <iostream>

namespace ZMOA {

namespace {

// Built at load; it allocates nothing, so it costs the start-up arena nothing.
MessageOutput gMessageOutput;

} // namespace

MessageOutput::MessageOutput() : mBuffer(), mRedirector(std::cout) {}

MessageOutput::~MessageOutput() = default;

void initMessageOutput() {
  gMessageOutput.mRedirector.redirect(gMessageOutput.mBuffer);
}

void disposeMessageOutput() {
  gMessageOutput.mRedirector.restore();
}

} // namespace ZMOA
