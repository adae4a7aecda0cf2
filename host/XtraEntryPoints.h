#pragma once
// The library's exported entry points as the host calls them, and the class
// information record they hand out. Identifiers cross this boundary as 16-byte
// identifiers; a host interface identifier takes the first word and zeros.

#include <cstdint>

#include "HostInterfaces.h"

struct MoaGUID {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};
static_assert(sizeof(MoaGUID) == 16, "a 16-byte identifier");

// One entry of the class information table; the table ends with an entry whose
// two identifiers are all zeros.
struct MoaClassInfo {
  MoaGUID classId;
  MoaUlong classVersion;
  MoaGUID interfaceId;
  MoaUlong interfaceVersion;
};
static_assert(sizeof(MoaClassInfo) == 40, "the host reads 40-byte entries");

// What a class's own entry in the class information table carries as its interface.
constexpr MoaGUID CLASS_OWN_INTERFACE_ID = {0x00000001, 0x0000, 0x0000, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};

// The identifier a host interface identifier stands for in the table.
constexpr MoaGUID moaGUIDOf(MoaInterfaceID iid) {
  return MoaGUID{iid.value, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
}

extern "C" {

typedef MoaError (*DllGetClassObjectFunction)(const MoaGUID* classId, const MoaGUID* interfaceId, void** out);
typedef MoaError (*DllCanUnloadNowFunction)();
typedef MoaError (*DllGetClassFormFunction)(const MoaGUID* classId, MoaUlong* objectSize,
                                            MoaCreateFunction* create, MoaDestroyFunction* destroy);
typedef MoaError (*DllGetInterfaceFunction)(void* object, const MoaGUID* classId, const MoaGUID* interfaceId,
                                            void** out);
// The table is allocated through `calloc`; the caller frees it through the same.
typedef MoaError (*DllGetClassInfoFunction)(IMoaCalloc* calloc, MoaClassInfo** table);

} // extern "C"
