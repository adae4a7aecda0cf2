// The handlers that serve the movie rather than the game: the two settings of
// the computer players, timestamped error and debug lines, and a generic event
// record built for the movie's own use.

#include <iostream>
#include <string>

#include "foundation/ZException.h"
#include "foundation/ZTimeStamp.h"
#include "host/CMain_IMoaMmXScript.h"
#include "host/PropList.h"
#include "host/TavrelGlobals.h"
#include "host/ZMOAError.h"
#include "host/ZMOAUtilities.h"
#include "model/TavrelSymbols.h"

namespace {

// A host value made here: released on every way out unless handed on.
class MadeValue {
public:
  MadeValue() = default;
  ~MadeValue() {
    if (mHeld) {
      ZMOA::details::releaseQuietly(mValue);
    }
  }
  MadeValue(const MadeValue&) = delete;
  MadeValue& operator=(const MadeValue&) = delete;

  void hold(const MoaMmValue& value) {
    mValue = value;
    mHeld = true;
  }
  const MoaMmValue& get() const { return mValue; }
  // Gives the reference back now, so that a failing release is reported.
  void release() {
    if (mHeld) {
      mHeld = false;
      ZMOA::valueRelease(mValue);
    }
  }

private:
  MoaMmValue mValue{};
  bool mHeld = false;
};

// One line with its end of line and a flush, so that it reaches the sink before
// the handler returns. A stream left failed by an earlier sink failure is
// cleared first: it would swallow the line.
void writeLine(std::ostream& out, const char* stamp, const char* prefix, const std::string& text) {
  out.clear();
  out << stamp << prefix << text << std::endl;
}

} // namespace

MoaError CMain_IMoaMmXScript::XxAIW(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  // Unchecked: a negative number arrives as its unsigned value, a very long time.
  *Tavrel::gGlobals->aiSeconds = ZMOA::getZULong(callInfo, 1);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxAIDiagnostics(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  *Tavrel::gGlobals->aiDiagnostics = ZMOA::getZLong(callInfo, 1) != 0;
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxLogError(MoaMmCallInfo* callInfo) {
  const std::string text = ZMOA::getString(callInfo, 1);
  // One stamp for both lines, so the file and the window can be matched.
  const ZUtilities::ZTimeStamp stamp(true);
  writeLine(std::cerr, stamp, "Tavrel: ", text);
  writeLine(std::cout, stamp, "Error: ", text);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxLogDebug(MoaMmCallInfo* callInfo) {
  const std::string text = ZMOA::getString(callInfo, 1);
  const ZUtilities::ZTimeStamp stamp(true);
  writeLine(std::cout, stamp, "Debug: ", text);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxCreateEvent(MoaMmCallInfo* callInfo) {
  const ZTypes::Symbol type = ZMOA::getSymbol(callInfo, 1);
  const MoaMmValue source = ZMOA::getMoaMmValue(callInfo, 2);

  MadeValue madeParameters;
  MoaMmValue parameters;
  if (callInfo->argCount < 3) {
    madeParameters.hold(ZMOA::createList());
    parameters = madeParameters.get();
  } else {
    parameters = ZMOA::getMoaMmValue(callInfo, 3);
    if (!ZMOA::isValueList(parameters)) {
      Z_THROW(ZMOA::ZMOAError, "error getting event parameters...not a list or value list",
              ZMOA::ERR_NULL_ARGUMENT);
    }
  }

  ZMOA::PropList event = ZMOA::createPropList();
  MadeValue typeValue;
  typeValue.hold(ZMOA::getMoaMmValue(type));
  event.setMoaMmValue(Tavrel::type, typeValue.get());
  event.setMoaMmValue(Tavrel::source, source);
  event.setMoaMmValue(Tavrel::parameters, parameters);
  // The property list holds its own references now.
  typeValue.release();
  madeParameters.release();
  callInfo->result = event.release();
  return ZMOA::kMoaErr_NoErr;
}
