#pragma once
// The registration class: its objects are nothing but the host's header, and
// its one interface adds the script class and its method table to the host's
// registry.

#include "HostInterfaces.h"

struct CTavrelRegister {
  MoaObjectHeader mHeader;

  // Nothing to set up or take down.
  static MoaError create(void* object);
  static void destroy(void* object);
};
