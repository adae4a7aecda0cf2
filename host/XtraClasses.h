#pragma once
// The library's class table and what the exported entry points answer from it:
// the registration class CTavrelRegister with IMoaRegister, and the script class
// CMain with IMoaMmXScript.

#include "HostInterfaces.h"
#include "host/XtraEntryPoints.h"

namespace ZMOA {

constexpr MoaGUID CLSID_CTAVREL_REGISTER = {
    0x7a5e1a01, 0x4c3b, 0x11d0, {0x9a, 0x2e, 0x54, 0x61, 0x76, 0x72, 0x65, 0x6c}};
constexpr MoaGUID CLSID_CMAIN = {
    0x7a5e1a02, 0x4c3b, 0x11d0, {0x9a, 0x2e, 0x54, 0x61, 0x76, 0x72, 0x65, 0x6c}};

constexpr MoaUlong CLASS_OWN_INTERFACE_VERSION = 1;
constexpr MoaUlong XTRA_CLASS_VERSION = 0x01000040;
constexpr MoaUlong XTRA_INTERFACE_VERSION = 0x01000040;

// The host's registry keeps classes under their first word.
constexpr MoaClassID registryClassId(const MoaGUID& classId) {
  return MoaClassID{classId.data1};
}

// Compared as four 32-bit words.
bool sameGUID(const MoaGUID& a, const MoaGUID& b);

MoaError getClassObject();
MoaError canUnloadNow();
MoaError getClassForm(const MoaGUID* classId, MoaUlong* objectSize, MoaCreateFunction* create,
                      MoaDestroyFunction* destroy);
MoaError getInterface(void* object, const MoaGUID* classId, const MoaGUID* interfaceId, void** out);
MoaError getClassInfo(IMoaCalloc* calloc, MoaClassInfo** table);

} // namespace ZMOA
