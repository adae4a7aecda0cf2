#include "host/CTavrelRegister_IMoaRegister.h"

#include "host/MethodTable.h"
#include "host/XtraClasses.h"
#include "host/ZMOAError.h"

MoaError CTavrelRegister_IMoaRegister::Register(IMoaRegistryCache* cache, IMoaRegistryDict* registry) {
  // Only host calls happen here, and they answer codes; nothing of ours can throw.
  if (cache == nullptr) {
    return ZMOA::ERR_NULL_ARGUMENT;
  }
  IMoaRegistryDict* entry = nullptr;
  const MoaError added =
      cache->addRegistryEntry(registry, ZMOA::registryClassId(ZMOA::CLSID_CMAIN), IID_MOA_MM_XSCRIPT, &entry);
  if (added != ZMOA::kMoaErr_NoErr) {
    return added;
  }
  if (entry == nullptr) {
    return ZMOA::ERR_NULL_ARGUMENT;
  }
  // Size 0: the text is NUL-terminated.
  return entry->put(MOA_DICT_TYPE_TEXT, ZMOA::methodTableText(), 0, "msgTable");
}
