/*
 * Gives host interfaces their shared behaviour: a derived class starts each operation with enter,
 * which looks for use after the last Release and then asks for an injected fault. Misuse is
 * recorded as a violation in the host state instead of being thrown. Reaching zero references
 * never deletes the object here; its owner does that, so late calls can still be noticed.
 */
#pragma once
// The common part of every host interface: reference counts, faults and the check that
// nobody calls an interface after giving back its last reference.

#include "HostCodes.h"
#include "HostState.h"
#include "ServiceBase.h"

#include <string>

namespace Standin {

template <class Interface> class Service : public Interface, public ServiceBase {
public:
  Service(TestHost::State& state, const char* name, MoaInterfaceID iid, bool lent = false)
      : mState(state), mName(name), mIid(iid), mLent(lent) {}
  ~Service() override = default;

  MoaError QueryInterface(MoaInterfaceID iid, void** out) override {
    if (!out)
      return badArgument("QueryInterface", "null out pointer");
    *out = nullptr;
    // Only liveness is checked here, because grant asks for the fault itself; enter would ask
    // twice for one call.
    checkLive("QueryInterface");
    return grant(iid, out);
  }
  MoaUlong AddRef() override {
    ++mRefs;
    return mRefs;
  }
  MoaUlong Release() override {
    const MoaError code = mState.mCalls.fault(mName, "Release");
    // An extra Release is recorded and the count stays at 0, as the unsigned number would
    // otherwise wrap.
    if (mRefs == 0) {
      mState.mCalls.violation(std::string(mName) + "::Release without a reference");
    } else if (--mRefs == 0) {
      mGone = true;
      lastReleased();
    }
    return code ? static_cast<MoaUlong>(code) : mRefs;
  }

  MoaUlong references() const override { return mRefs; }
  MoaInterfaceID iid() const override { return mIid; }
  MoaError grant(MoaInterfaceID iid, void** out) override {
    if (MoaError code = mState.mCalls.fault(mName, "QueryInterface"))
      return code;
    if (!(iid == mIid) && !(iid == IID_MOA_UNKNOWN))
      return HOST_ERR_NO_INTERFACE;
    // The cast below matters: ServiceBase is a second base, so the void pointer must be made from
    // the Interface part.
    AddRef();
    *out = static_cast<Interface*>(this);
    return 0;
  }

protected:
  MoaError enter(const char* operation) {
    checkLive(operation);
    return mState.mCalls.fault(mName, operation);
  }
  void checkLive(const char* operation) {
    // An interface never referenced passes, since mGone is set only by a last Release; a later
    // AddRef also makes it usable again.
    if (mGone && mRefs == 0 && !mLent)
      mState.mCalls.violation(std::string(mName) + "::" + operation + " after the interface's last Release");
  }
  MoaError badArgument(const char* operation, const char* what) {
    mState.mCalls.violation(std::string(mName) + "::" + operation + ": " + what);
    return HOST_ERR_BAD_ARGUMENT;
  }
  // Runs inside Release, which still reads mRefs afterwards, so an override must not delete the
  // object.
  virtual void lastReleased() {}

  TestHost::State& mState;

private:
  const char* mName;
  MoaInterfaceID mIid;
  bool mLent;
  MoaUlong mRefs = 0;
  bool mGone = false;
};

} // namespace Standin
