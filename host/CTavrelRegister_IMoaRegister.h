#pragma once
// The registration interface: the host calls Register when it builds its
// registry of extension classes.

#include "HostInterfaces.h"
#include "host/XtraInterface.h"

class CTavrelRegister_IMoaRegister : public ZMOA::XtraInterface<CTavrelRegister_IMoaRegister, IMoaRegister> {
public:
  explicit CTavrelRegister_IMoaRegister(MoaObjectHeader* owner) : XtraInterface(owner) {}

  // Adds the script class with its scripting interface and stores the method
  // table text under "msgTable"; the host's codes pass through unchanged.
  MoaError Register(IMoaRegistryCache* cache, IMoaRegistryDict* registry) override;
};
