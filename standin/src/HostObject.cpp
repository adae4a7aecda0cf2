/*
 * Counts the references to a library object and passes interface requests to the library's class.
 * The release that brings the count to zero runs the class's destroy function while the memory is
 * still valid, then returns the block to the host's allocator. The wrapper stays behind with a
 * null mMemory, which is how later calls on it are noticed and recorded.
 */
#include "HostObject.h"

#include "HostCodes.h"
#include "HostState.h"

#include <utility>

namespace Standin {

HostObject::HostObject(TestHost::State& state, LibraryClass libraryClass)
    : mState(state), mClass(std::move(libraryClass)) {}

MoaError HostObject::QueryInterface(MoaInterfaceID iid, void** out) {
  if (!out)
    return HOST_ERR_BAD_ARGUMENT;
  *out = nullptr;
  if (!mMemory) {
    mState.mCalls.violation("QueryInterface on a destroyed object of a library class");
    return HOST_ERR_BAD_VALUE;
  }
  return mClass.getInterface ? mClass.getInterface(mMemory, iid, out) : HOST_ERR_NO_INTERFACE;
}

MoaUlong HostObject::AddRef() {
  if (!mMemory)
    mState.mCalls.violation("AddRef on a destroyed object of a library class");
  return ++mRefs;
}

MoaUlong HostObject::Release() {
  if (mRefs == 0) {
    mState.mCalls.violation("Release on an object of a library class without a reference");
    return 0;
  }
  if (--mRefs == 0 && mMemory) {
    if (mClass.destroy)
      mClass.destroy(mMemory);
    mState.mAllocator.release(mMemory);
    mMemory = nullptr;
  }
  return mRefs;
}

HostObject* hostObjectOf(TestHost::State& state, void* object) {
  // The first test keeps a null object from matching a wrapper that is already destroyed.
  for (auto& candidate : state.mObjects)
    if (candidate->mMemory && candidate->mMemory == object)
      return candidate.get();
  state.mCalls.violation("not a live object of a library class");
  return nullptr;
}

} // namespace Standin
