/*
 * Builds one host's services, answers requests for them and routes handler calls. Shared services
 * come from sharedService and fresh ones from newInstance. The typed pointers set in the
 * constructor are borrowed from mInstances, which owns the services. callHandler prefers a handler
 * defined on the host and otherwise reaches the library's own through invokeScript.
 */
#include "HostState.h"

#include "CallbackServices.h"
#include "FileServices.h"
#include "HostHandles.h"
#include "MessageServices.h"
#include "PlayerService.h"
#include "ValueServices.h"

#include <iterator>

namespace Standin {

// The factories run in the body, when every member already exists: keep() pushes into mInstances
// while this state is still being built.
TestHost::State::State(TestHost& owner) : mOwner(owner) {
  mCallback = makeCallbackService(*this);
  mCalloc = makeCallocService(*this);
  mHandle = makeHandleService(*this);
  mAppInfo = makeAppInfoService(*this);
  mList = makeListService(*this);
  mValue = makeValueService(*this);
  mUtils = makeMessageService(*this);
  mPlayer = makePlayerService(*this);
  mCache = makeRegistryCache(*this);
  mRegistryRoot = makeRegistryDict(*this);
}

TestHost::State::~State() {
  // Objects of library classes still alive are the test's leak; their memory goes back
  // with the host, but their destroy functions are not run behind the test's back.
  for (auto& object : mObjects) {
    // HostObject has no destructor that frees its memory, so the block has to go back here.
    if (object->mMemory)
      mAllocator.release(object->mMemory);
    object->mMemory = nullptr;
  }
}

ServiceBase* TestHost::State::sharedService(MoaInterfaceID iid) {
  // Entry i here belongs to entry i of ids below, so a new interface needs an entry at the same
  // place in both. The casts lead from an interface to the ServiceBase of the same object.
  ServiceBase* services[] = {dynamic_cast<ServiceBase*>(mHandle), dynamic_cast<ServiceBase*>(mAppInfo),
                             dynamic_cast<ServiceBase*>(mList),   dynamic_cast<ServiceBase*>(mValue),
                             dynamic_cast<ServiceBase*>(mUtils),  dynamic_cast<ServiceBase*>(mPlayer),
                             dynamic_cast<ServiceBase*>(mCalloc)};
  const MoaInterfaceID ids[] = {IID_MOA_HANDLE,    IID_MOA_APP_INFO,  IID_MOA_MM_LIST, IID_MOA_MM_VALUE,
                                IID_MOA_MM_UTILS2, IID_MOA_DR_PLAYER, IID_MOA_CALLOC};
  for (std::size_t i = 0; i < std::size(ids); ++i)
    if (ids[i] == iid)
      return services[i];
  return nullptr;
}

MoaError TestHost::State::newInstance(MoaClassID classId, MoaInterfaceID iid, void** out) {
  const auto handOut = [out](auto* face) {
    face->AddRef();
    *out = face;
    return MoaError{0};
  };
  // The instance is made after the interface id has matched, so a mismatch adds nothing to
  // mInstances.
  if (classId == CLSID_MOA_FILE2)
    return iid == IID_MOA_FILE2 ? handOut(makeFileService(*this)) : HOST_ERR_NO_INTERFACE;
  if (classId == CLSID_MOA_PATH_NAME)
    return iid == IID_MOA_PATH_NAME ? handOut(makePathNameService(*this)) : HOST_ERR_NO_INTERFACE;
  if (classId == CLSID_MOA_MUI_ALERT)
    return iid == IID_MOA_MUI_ALERT ? handOut(makeAlertService(*this)) : HOST_ERR_NO_INTERFACE;
  return HOST_ERR_NO_CLASS;
}

MoaUlong TestHost::State::serviceReferences(bool all, MoaInterfaceID iid) const {
  MoaUlong total = 0;
  for (const auto& service : mInstances)
    if (all || service->iid() == iid)
      total += service->references();
  return total;
}

void TestHost::State::storeGlobal(MoaMmSymbol name, const MoaMmValue& value) {
  // Retained before the old value is dropped: storing a global's own value back could otherwise
  // let its last reference go in between.
  mValues.retain(value);
  auto it = mGlobals.find(name);
  if (it == mGlobals.end()) {
    mGlobals.emplace(name, value);
    return;
  }
  const MoaMmValue old = it->second;
  it->second = value;
  mValues.drop(old);
}

MoaError TestHost::State::invokeScript(MoaLong selector, MoaLong argCount, MoaMmValue* args,
                                       MoaMmValue* result) {
  *result = VOID_HANDLE;
  // An attached script is borrowed and skips the search. A script found by the search carries a
  // reference from QueryInterface, which owned marks for release after the call.
  IMoaMmXScript* script = mAttachedScript;
  bool owned = false;
  // Newest object first: during creation that is the object being created, which is
  // how the library's start-up reaches its own handlers.
  for (auto it = mObjects.rbegin(); !script && it != mObjects.rend(); ++it) {
    void* face = nullptr;
    // Success with a null face counts as no script, and the search goes on to the next older
    // object.
    if ((*it)->mMemory && (*it)->QueryInterface(IID_MOA_MM_XSCRIPT, &face) == 0 && face) {
      script = static_cast<IMoaMmXScript*>(face);
      owned = true;
    }
  }
  if (!script)
    return HOST_ERR_NO_HANDLER;
  // The result starts as VOID, so a call that sets none yields VOID. It is copied out even when
  // the call answers an error.
  MoaMmCallInfo call{VOID_HANDLE, argCount, args, selector};
  const MoaError code = script->Call(&call);
  if (owned)
    script->Release();
  *result = call.result;
  return code;
}

MoaError TestHost::State::callHandler(MoaMmSymbol name, MoaLong argCount, MoaMmValue* args,
                                      MoaMmValue* result) {
  const std::string& spelling = mValues.symbolName(name);
  // Recorded before the look-up, so calls to unknown handlers are listed too.
  mHandlerCalls.push_back(spelling);
  auto handler = mHandlers.find(lowered(spelling));
  if (handler != mHandlers.end()) {
    const std::vector<MoaMmValue> arguments(args, args + argCount);
    Handler call = handler->second; // the handler may define others while it runs
    *result = call(mOwner, arguments);
    return 0;
  }
  // Reached when the host defines no handler of that name, so a host handler hides a declared one.
  const MoaLong selector = mTable.selectorOf(spelling);
  if (selector < 0)
    return HOST_ERR_NO_HANDLER;
  return invokeScript(selector, argCount, args, result);
}

} // namespace Standin
