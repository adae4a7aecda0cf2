#pragma once
// The registry through which a library registers its classes: the cache that makes one
// entry per class and the dictionaries that hold each entry's texts. The host keeps
// each until it goes.

#include "TestHost.h"

#include <optional>
#include <string>

namespace Standin {

struct RegistryEntry {
  MoaClassID classId;
  MoaInterfaceID iid;
  IMoaRegistryDict* dict;
};

IMoaRegistryCache* makeRegistryCache(TestHost::State& state);
IMoaRegistryDict* makeRegistryDict(TestHost::State& state);
// The text stored under `key` in an entry made by the cache.
std::optional<std::string> registryText(IMoaRegistryDict* entry, const std::string& key);

} // namespace Standin
