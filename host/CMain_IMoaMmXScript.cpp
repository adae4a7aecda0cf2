/*
 * Runs one host call: Call() reads the selector from the call record, looks up a member function
 * in a table built at compile time and invokes it on this object. A handler fails by returning a
 * code or by throwing; either way the failure becomes a report and the host is answered
 * kMoaErr_NoErr. The gate gInitialized is shared with start-up and shut-down, which open and close
 * it; initVoid has to pass while it is closed, because start-up calls it back to fetch the VOID
 * value.
 */
#include "host/CMain_IMoaMmXScript.h"

#include <exception>
#include <new>

#include "foundation/ZException.h"
#include "host/ZMOAError.h"
#include "host/ZMOAErrorReport.h"
#include "host/ZMOAGlobals.h"

namespace {

using namespace ZMOA;

typedef MoaError (CMain_IMoaMmXScript::*HandlerMethod)(MoaMmCallInfo*);

// By selector: the method of every handler.
#define TAVREL_NO_METHOD_LINE(...)
#define TAVREL_HANDLER_METHOD(selector, marker, name, rest) &CMain_IMoaMmXScript::X##name,
const HandlerMethod HANDLER_METHODS[] = {
    nullptr, // the constructor line
    TAVREL_METHOD_TABLE(TAVREL_NO_METHOD_LINE, TAVREL_NO_METHOD_LINE, TAVREL_HANDLER_METHOD)};
#undef TAVREL_NO_METHOD_LINE
#undef TAVREL_HANDLER_METHOD
static_assert(sizeof HANDLER_METHODS / sizeof HANDLER_METHODS[0] == details::HANDLER_COUNT,
              "one method slot per selector");

// Null for 0, for negatives and for anything above 88, so the table is not indexed out of bounds.
HandlerMethod methodAt(MoaLong selector) {
  if (selector <= CONSTRUCTOR_SELECTOR || selector > LAST_HANDLER_SELECTOR) {
    return nullptr;
  }
  return HANDLER_METHODS[selector];
}

// A report that fails, even for want of memory, must not reach the host.
template <class Report> void guarded(const Report& report) noexcept {
  try {
    report();
  } catch (...) {
  }
}

} // namespace

MoaError CMain_IMoaMmXScript::Call(MoaMmCallInfo* callInfo) {
  if (callInfo == nullptr) {
    return kMoaErr_NoErr;
  }
  const MoaLong selector = callInfo->selector;
  if (gInitialized == 0 && selector != INIT_VOID_SELECTOR) {
    return kMoaErr_NoErr;
  }
  MoaError error = ERR_HANDLER_NOT_CALLED;
  const char* name = "unknown";
  try {
    if (selector == CONSTRUCTOR_SELECTOR) {
      name = "new";
      error = kMoaErr_NoErr;
    } else if (const HandlerMethod method = methodAt(selector)) {
      name = handlerName(selector);
      error = (this->*method)(callInfo);
    } else {
      // Cleared before the report, so that the check after the branches does not report the same
      // call a second time.
      error = kMoaErr_NoErr;
      reportError(ERR_UNKNOWN_HANDLER, name, "attempted call of unknown handler");
    }
    if (error != kMoaErr_NoErr) {
      reportError(error, name, "handler returned an error code; this is a bug in the handler");
    }
  } catch (const ZMOAError& exception) {
    // A throw inside a catch clause is not caught by the clauses beside it, hence the guard here;
    // reports made inside the try need none.
    guarded([&] { reportException(exception, name); });
  } catch (const ZTypes::ZException& exception) {
    guarded([&] { reportException(exception, name); });
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so this clause has to stand before that one.
    guarded([&] { reportError(ERR_OUT_OF_MEMORY, name, "caught bad_alloc (out of memory)"); });
  } catch (const std::exception& exception) {
    guarded([&] { reportException(exception, name); });
  } catch (...) {
    guarded([&] { reportError(kMoaErr_NoErr, name, "unknown catch"); });
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XinitVoid(MoaMmCallInfo* callInfo) {
  Globals::gVoidValue = callInfo->result;
  // Without its own value interface the object cannot hold the value; the
  // vocabulary step of the start-up then fails and says so.
  if (IMoaMmValue* const value = owner()->mPMmValue) {
    value->valueAddRef(Globals::gVoidValue);
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XglobalTavrelHandler(MoaMmCallInfo*) {
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XparentTavrelHandler(MoaMmCallInfo*) {
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XchildTavrelHandler(MoaMmCallInfo*) {
  return kMoaErr_NoErr;
}
