#pragma once
// The message window, which the host keeps once, and the alert, of which every
// createInstance makes one more. The host keeps each until it goes.

#include "TestHost.h"

namespace Standin {

IMoaMmUtils2* makeMessageService(TestHost::State& state);
IMoaMuiAlert* makeAlertService(TestHost::State& state);

} // namespace Standin
