/*
 * Keeps one process-wide count of live interface objects, raised when one is made and lowered when
 * freed.
 */
#include "host/XtraInterface.h"

namespace ZMOA {

namespace {
MoaUlong gLiveInterfaces = 0;
} // namespace

MoaUlong liveInterfaceCount() {
  return gLiveInterfaces;
}

namespace details {

void countInterfaceMade() {
  ++gLiveInterfaces;
}

void countInterfaceFreed() {
  --gLiveInterfaces;
}

} // namespace details

} // namespace ZMOA
