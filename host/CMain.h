#pragma once
// The library's script object as the host allocates it, and the start-up and
// shut-down of the engine that its first creation and last destruction run.
// The whole engine is shared by every script object of the process.

#include "HostInterfaces.h"
#include "foundation/ZIntegers.h"

struct CMain {
  // Filled in by the host before create() runs.
  MoaObjectHeader mHeader;
  // The object's own value interface, obtained at creation, released at destruction.
  IMoaMmValue* mPMmValue;

  // The class's create and destroy functions. Neither lets an exception out: a
  // start-up that fails leaves the engine closed and answers the failure's code.
  static MoaError create(void* object);
  static void destroy(void* object);
};

// The call gate: 1 from the end of a start-up to the next shut-down. While it is
// 0 the dispatcher runs nothing but initVoid.
extern ZTypes::ZUByte gInitialized;
