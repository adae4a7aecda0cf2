#pragma once
// The host's own unknown of an object of a library class: it counts the object's
// references and destroys it through the library's class when the last one goes.

#include "TestHost.h"

namespace Standin {

class HostObject final : public IMoaUnknown {
public:
  HostObject(TestHost::State& state, LibraryClass libraryClass);

  MoaError QueryInterface(MoaInterfaceID iid, void** out) override;
  MoaUlong AddRef() override;
  MoaUlong Release() override;

  // Null once the object is destroyed.
  void* mMemory = nullptr;
  MoaUlong mRefs = 1;

private:
  TestHost::State& mState;
  LibraryClass mClass;
};

// The live object whose memory is `object`, or null (recorded as a violation).
HostObject* hostObjectOf(TestHost::State& state, void* object);

} // namespace Standin
