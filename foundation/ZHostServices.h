#pragma once
// The host services that the foundation itself calls. The host bridge sets
// them up when the engine starts.

#include "HostInterfaces.h"

namespace ZMOA {
namespace Globals {

// The host's alert service; null until the start-up has created it.
extern IMoaMuiAlert* gPMuiAlert;

} // namespace Globals
} // namespace ZMOA
