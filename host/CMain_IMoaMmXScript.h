#pragma once
// The scripting interface of a script object: the host's Lingo calls arrive at
// Call(), which runs the handler method at the call's selector and is the
// engine's one error boundary.
//
// Handler methods are declared here from the method table, one for every
// handler line, and defined in the handler files. Those may use the inline
// members below and nothing else that is defined with this class.

#include "HostInterfaces.h"
#include "host/CMain.h"
#include "host/MethodTable.h"
#include "host/XtraInterface.h"

class CMain_IMoaMmXScript : public ZMOA::XtraInterface<CMain_IMoaMmXScript, IMoaMmXScript> {
public:
  explicit CMain_IMoaMmXScript(MoaObjectHeader* owner) : XtraInterface(owner) {}

  // Always answers 0: every failure of a handler ends here, reported.
  MoaError Call(MoaMmCallInfo* callInfo) override;

#define TAVREL_NO_DECLARATION(...)
#define TAVREL_DECLARE_HANDLER(selector, marker, name, rest) MoaError X##name(MoaMmCallInfo* callInfo);
  TAVREL_METHOD_TABLE(TAVREL_NO_DECLARATION, TAVREL_NO_DECLARATION, TAVREL_DECLARE_HANDLER)
#undef TAVREL_DECLARE_HANDLER
#undef TAVREL_NO_DECLARATION

  // The script object this interface belongs to.
  CMain* owner() const {
    return reinterpret_cast<CMain*>(mOwner);
  }
};
