#pragma once
// Files inside the host's one file directory, the streams they hand out, and path
// names (which do nothing here). Every createInstance makes one more; the host keeps
// each until it goes.

#include "TestHost.h"

namespace Standin {

IMoaFile2* makeFileService(TestHost::State& state);
IMoaPathName* makePathNameService(TestHost::State& state);

} // namespace Standin
