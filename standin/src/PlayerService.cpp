/*
 * Serves Lingo handler calls and movie globals straight from the host state. Each call passes the
 * fault check before its arguments are looked at, and the symbol must be known before a handler
 * runs or a global is touched. Handler calls are passed on to State::callHandler, while globals
 * are looked up in mGlobals and written through storeGlobal.
 */
#include "PlayerService.h"

#include "HostHandles.h"
#include "Service.h"

#include <memory>

namespace Standin {

namespace {

class Player final : public Service<IMoaDrPlayer> {
public:
  explicit Player(TestHost::State& state) : Service(state, "IMoaDrPlayer", IID_MOA_DR_PLAYER) {}

  MoaError CallHandler(MoaMmSymbol name, MoaLong argCount, MoaMmValue* args, MoaMmValue* result) override {
    if (MoaError code = enter("CallHandler"))
      return code;
    if (!result)
      return badArgument("CallHandler", "null result pointer");
    *result = VOID_HANDLE;
    // The result is already VOID here, so a refusal from this point on leaves no stale handle with
    // the caller. A null array is accepted only with a count of 0.
    if (argCount < 0 || (argCount > 0 && !args))
      return badArgument("CallHandler", "bad argument count or array");
    if (!mState.mValues.knownSymbol(name))
      return HOST_ERR_BAD_ARGUMENT;
    return mState.callHandler(name, argCount, args, result);
  }

  MoaError getGlobalVariable(MoaMmSymbol name, MoaMmValue* out) override {
    if (MoaError code = enter("getGlobalVariable"))
      return code;
    if (!out)
      return badArgument("getGlobalVariable", "null out pointer");
    if (!mState.mValues.knownSymbol(name))
      return HOST_ERR_BAD_ARGUMENT;
    auto it = mState.mGlobals.find(name);
    *out = it == mState.mGlobals.end() ? VOID_HANDLE : it->second;
    // The map keeps its own reference, so the caller needs one more that it can release.
    mState.mValues.retain(*out);
    return 0;
  }

  MoaError setGlobalVariable(MoaMmSymbol name, const MoaMmValue& value) override {
    if (MoaError code = enter("setGlobalVariable"))
      return code;
    if (!mState.mValues.knownSymbol(name))
      return HOST_ERR_BAD_ARGUMENT;
    // Only the check counts; the record itself is not used. A handle that does not resolve leaves
    // the old global in place.
    ValueRecord* record;
    if (MoaError code = mState.mValues.resolve("setGlobalVariable", value, &record))
      return code;
    mState.storeGlobal(name, value);
    return 0;
  }
};

} // namespace

IMoaDrPlayer* makePlayerService(TestHost::State& state) {
  return state.keep(std::make_unique<Player>(state));
}

} // namespace Standin
