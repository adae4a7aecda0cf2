/*
 * Holds the host interface pointers that the rest of the bridge uses, and fills and empties them
 * as a group. initGlobals stores the callback first, then asks it for each service through query
 * and create. disposeGlobals releases those services through release, and both functions report
 * the first non-zero result while still working through the whole set.
 */
#include "host/ZMOAGlobals.h"

#include "host/ZMOAError.h"

namespace ZMOA {
namespace Globals {

IMoaCallback* gPCallback = nullptr;
IMoaCalloc* gPCalloc = nullptr;
IMoaHandle* gPHandle = nullptr;
IMoaAppInfo* gPAppInfo = nullptr;
IMoaMmList* gPMmList = nullptr;
IMoaMmValue* gPMmValue = nullptr;
IMoaMmUtils2* gPMmUtils2 = nullptr;
IMoaDrPlayer* gPDrPlayer = nullptr;
IMoaFile2* gPFile2 = nullptr;
IMoaPathName* gPPathName = nullptr;
SymbolTranslator* gPSymTrans = nullptr;
// Builders start from this value and isVoid compares with it, so it must be set before either can
// recognise the host's VOID.
MoaMmValue gVoidValue = {0, 0};
ZTypes::ZULong gInstanceCount = 0;

} // namespace Globals

namespace {

// Only the first non-zero result is kept.
void keepFirst(MoaError& kept, MoaError result) {
  if (kept == kMoaErr_NoErr) {
    kept = result;
  }
}

template <typename Interface> void query(MoaInterfaceID iid, Interface*& pointer, MoaError& kept) {
  // The pointer is overwritten without a release, so a second initGlobals needs a disposeGlobals
  // before it or the earlier references are lost.
  void* out = nullptr;
  keepFirst(kept, Globals::gPCallback->QueryInterface(iid, &out));
  pointer = static_cast<Interface*>(out);
}

template <typename Interface>
void create(MoaClassID classId, MoaInterfaceID iid, Interface*& pointer, MoaError& kept) {
  void* out = nullptr;
  keepFirst(kept, Globals::gPCallback->createInstance(classId, iid, &out));
  pointer = static_cast<Interface*>(out);
}

template <typename Interface> void release(Interface*& pointer, MoaError& kept) {
  if (pointer) {
    // The host answers a failure code in place of the remaining count.
    keepFirst(kept, static_cast<MoaError>(pointer->Release()));
    // Cleared so that a repeated disposeGlobals skips it instead of releasing twice.
    pointer = nullptr;
  }
}

} // namespace

MoaError initGlobals(IMoaCallback* callback, IMoaCalloc* calloc) {
  using namespace Globals;
  // Refused before anything is stored, so earlier pointers survive a bad call.
  if (!callback || !calloc) {
    return ERR_NULL_ARGUMENT;
  }
  // Must come before the requests below, which all go through gPCallback.
  gPCallback = callback;
  gPCalloc = calloc;

  MoaError result = kMoaErr_NoErr;
  query(IID_MOA_HANDLE, gPHandle, result);
  query(IID_MOA_APP_INFO, gPAppInfo, result);
  query(IID_MOA_MM_LIST, gPMmList, result);
  query(IID_MOA_MM_VALUE, gPMmValue, result);
  query(IID_MOA_MM_UTILS2, gPMmUtils2, result);
  query(IID_MOA_DR_PLAYER, gPDrPlayer, result);
  create(CLSID_MOA_FILE2, IID_MOA_FILE2, gPFile2, result);
  create(CLSID_MOA_PATH_NAME, IID_MOA_PATH_NAME, gPPathName, result);
  create(CLSID_MOA_MUI_ALERT, IID_MOA_MUI_ALERT, gPMuiAlert, result);

  // The path-name service is the only one the engine can do without.
  if (result == kMoaErr_NoErr && (!gPHandle || !gPAppInfo || !gPMmList || !gPMmValue || !gPMmUtils2 ||
                                  !gPDrPlayer || !gPFile2 || !gPMuiAlert)) {
    // Reached only when every request answered 0 and yet a required pointer is null.
    result = ERR_NO_INTERFACE;
  }
  return result;
}

MoaError disposeGlobals() {
  using namespace Globals;
  MoaError result = kMoaErr_NoErr;
  release(gPHandle, result);
  release(gPAppInfo, result);
  release(gPMmList, result);
  release(gPMmValue, result);
  release(gPMmUtils2, result);
  release(gPDrPlayer, result);
  release(gPFile2, result);
  release(gPPathName, result);
  release(gPMuiAlert, result);
  return result;
}

} // namespace ZMOA
