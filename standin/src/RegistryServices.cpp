/*
 * Keeps a library's registration in memory. The cache makes a new dictionary for each
 * addRegistryEntry call and notes it in mRegistry with its class and interface ids; put then fills
 * it, and registryText reads it back. The host state owns the dictionaries, so mRegistry can hold
 * plain pointers.
 */
#include "RegistryServices.h"

#include "Service.h"

#include <map>
#include <memory>

namespace Standin {

namespace {

class RegistryDict final : public Service<IMoaRegistryDict> {
public:
  explicit RegistryDict(TestHost::State& state) : Service(state, "IMoaRegistryDict", IID_MOA_REGISTRY_DICT) {}

  MoaError put(MoaLong type, const void* data, MoaLong size, const char* key) override {
    if (MoaError code = enter("put"))
      return code;
    if (!data || !key || size < 0)
      return badArgument("put", "null data or key, or negative size");
    const char* bytes = static_cast<const char*>(data);
    // A text of size 0 is read up to its terminating null; otherwise exactly `size` bytes are
    // taken, so "abcdef" with size 3 is stored as "abc". A key used again replaces its earlier
    // entry.
    if (type == MOA_DICT_TYPE_TEXT && size == 0)
      mEntries[key] = std::string(bytes);
    else
      mEntries[key] = std::string(bytes, static_cast<std::size_t>(size));
    return 0;
  }

  std::optional<std::string> text(const std::string& key) const {
    auto it = mEntries.find(key);
    if (it == mEntries.end())
      return std::nullopt;
    return it->second;
  }

private:
  std::map<std::string, std::string> mEntries;
};

class RegistryCache final : public Service<IMoaRegistryCache> {
public:
  // The final true marks the cache as lent, which exempts it from the check for calls after the
  // last Release.
  explicit RegistryCache(TestHost::State& state)
      : Service(state, "IMoaRegistryCache", IID_MOA_REGISTRY_CACHE, true) {}

  MoaError addRegistryEntry(IMoaRegistryDict* registry, MoaClassID classId, MoaInterfaceID iid,
                            IMoaRegistryDict** entry) override {
    if (MoaError code = enter("addRegistryEntry"))
      return code;
    if (!registry || !entry)
      return badArgument("addRegistryEntry", "null pointer");
    auto dict = std::make_unique<RegistryDict>(mState);
    *entry = dict.get();
    // The raw pointer has to be noted before the move below empties dict.
    mState.mRegistry.push_back(RegistryEntry{classId, iid, dict.get()});
    mState.mInstances.push_back(std::move(dict));
    return 0;
  }
};

} // namespace

IMoaRegistryCache* makeRegistryCache(TestHost::State& state) {
  return state.keep(std::make_unique<RegistryCache>(state));
}
IMoaRegistryDict* makeRegistryDict(TestHost::State& state) {
  return state.keep(std::make_unique<RegistryDict>(state));
}

// The downcast is valid only for dictionaries of this file's class, since nothing checks the type
// at run time.
std::optional<std::string> registryText(IMoaRegistryDict* entry, const std::string& key) {
  return static_cast<RegistryDict*>(entry)->text(key);
}

} // namespace Standin
