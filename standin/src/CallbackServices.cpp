/*
 * Gives library code its way into the host: the callback resolves requests for shared services and
 * new instances, and the allocator forwards to the host's counting one. Both callback methods
 * clear the out pointer, record the request, and let a scripted fault or refusal answer before the
 * real work starts. The factory functions hand each service to the state, which owns it, so the
 * pointers they return are borrowed.
 */
#include "CallbackServices.h"

#include "Service.h"

#include <memory>

namespace Standin {

namespace {

class Callback final : public Service<IMoaCallback> {
public:
  explicit Callback(TestHost::State& state) : Service(state, "IMoaCallback", IID_MOA_CALLBACK, true) {}

  MoaError QueryInterface(MoaInterfaceID iid, void** out) override {
    if (!out)
      return badArgument("QueryInterface", "null out pointer");
    *out = nullptr;
    // Recorded before the fault check, so a request that is made to fail still shows in the
    // record.
    mState.mCalls.request(iid);
    if (MoaError code = enter("QueryInterface"))
      return code;
    // These two ids are answered before refusal() is asked, so withholding either one has no
    // effect here.
    if (iid == IID_MOA_CALLBACK || iid == IID_MOA_UNKNOWN) {
      AddRef();
      *out = static_cast<IMoaCallback*>(this);
      return 0;
    }
    if (MoaError code = mState.mCalls.refusal(iid))
      return code == REFUSED_SILENTLY ? 0 : code;
    ServiceBase* service = mState.sharedService(iid);
    return service ? service->grant(iid, out) : HOST_ERR_NO_INTERFACE;
  }

  MoaError createInstance(MoaClassID classId, MoaInterfaceID iid, void** out) override {
    if (!out)
      return badArgument("createInstance", "null out pointer");
    *out = nullptr;
    mState.mCalls.request(iid);
    if (MoaError code = enter("createInstance"))
      return code;
    // A withheld interface ends as success with *out still null, so the caller has to test the
    // pointer as well as the code.
    if (MoaError code = mState.mCalls.refusal(iid))
      return code == REFUSED_SILENTLY ? 0 : code;
    return mState.newInstance(classId, iid, out);
  }
};

class Calloc final : public Service<IMoaCalloc> {
public:
  explicit Calloc(TestHost::State& state) : Service(state, "IMoaCalloc", IID_MOA_CALLOC, true) {}
  // No fault look-up here: it would allocate, and the engine may route every
  // allocation of the process to this allocator.
  void* allocate(std::size_t size) override { return mState.mAllocator.allocate(size); }
  void free(void* block) override { mState.mAllocator.release(block); }
};

class Handle final : public Service<IMoaHandle> {
public:
  explicit Handle(TestHost::State& state) : Service(state, "IMoaHandle", IID_MOA_HANDLE) {}
};

class AppInfo final : public Service<IMoaAppInfo> {
public:
  explicit AppInfo(TestHost::State& state) : Service(state, "IMoaAppInfo", IID_MOA_APP_INFO) {}
};

} // namespace

IMoaCallback* makeCallbackService(TestHost::State& state) {
  return state.keep(std::make_unique<Callback>(state));
}
IMoaCalloc* makeCallocService(TestHost::State& state) {
  return state.keep(std::make_unique<Calloc>(state));
}
IMoaHandle* makeHandleService(TestHost::State& state) {
  return state.keep(std::make_unique<Handle>(state));
}
IMoaAppInfo* makeAppInfoService(TestHost::State& state) {
  return state.keep(std::make_unique<AppInfo>(state));
}

} // namespace Standin
