#pragma once
// The interfaces every object of a library class receives in its header (the callback
// and the allocator), and the two the callback hands out that do nothing here. Each is
// made once per host and kept by it.

#include "TestHost.h"

namespace Standin {

IMoaCallback* makeCallbackService(TestHost::State& state);
IMoaCalloc* makeCallocService(TestHost::State& state);
IMoaHandle* makeHandleService(TestHost::State& state);
IMoaAppInfo* makeAppInfoService(TestHost::State& state);

} // namespace Standin
