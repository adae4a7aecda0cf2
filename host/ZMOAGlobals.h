#pragma once
// The host interfaces the engine holds while it runs, with their acquisition at
// start-up and their release at shut-down. A null pointer means the interface is
// missing; an operation that needs it fails with ERR_NOT_INITIALIZED.

#include "HostInterfaces.h"
#include "foundation/ZHostServices.h"
#include "foundation/ZIntegers.h"

namespace ZMOA {

class SymbolTranslator;

namespace Globals {

// Lent by the first script object; never released.
extern IMoaCallback* gPCallback;
extern IMoaCalloc* gPCalloc;

// Obtained by initGlobals, released by disposeGlobals. The alert service,
// gPMuiAlert, is declared with the foundation, whose debug report uses it.
extern IMoaHandle* gPHandle;
extern IMoaAppInfo* gPAppInfo;
extern IMoaMmList* gPMmList;
extern IMoaMmValue* gPMmValue;
extern IMoaMmUtils2* gPMmUtils2;
extern IMoaDrPlayer* gPDrPlayer;
extern IMoaFile2* gPFile2;
extern IMoaPathName* gPPathName; // optional

// The one symbol translator while the engine runs.
extern SymbolTranslator* gPSymTrans;

// The host's VOID value, captured by the initVoid handler.
extern MoaMmValue gVoidValue;

// Live script objects.
extern ZTypes::ZULong gInstanceCount;

} // namespace Globals

// Stores the callback and the allocator and obtains every other interface from the
// callback. Every request is made even after a failure; the answer is the first
// non-zero result, else ERR_NO_INTERFACE when a required interface is still
// missing. What was obtained stays stored whatever the answer.
MoaError initGlobals(IMoaCallback* callback, IMoaCalloc* calloc);

// Releases and clears every interface that initGlobals obtained, in the order they
// were obtained, and answers the first non-zero release result.
MoaError disposeGlobals();

} // namespace ZMOA
