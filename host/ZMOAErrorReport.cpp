/*
 * Turns a caught failure into a printed line and an entry in a Lingo list. reportException builds
 * a multi-line text with describeException and passes it to reportError, which prints to both
 * streams before it tries addGlobalError. That call makes a symbol of the handler name, builds a
 * property list and appends it to the global list. The four symbols it needs are cached here on
 * first use and depend on Globals::gPSymTrans, so they must be reset when the translator changes.
 */
#include "host/ZMOAErrorReport.h"

#include <cstdlib>
#include <cxxabi.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "host/PropList.h"
#include "host/SymbolTranslator.h"
#include "host/ZMOAGlobals.h"
#include "host/ZMOAUtilities.h"

namespace ZMOA {

namespace {

using ZTypes::Symbol;

// Symbol 0 means "not looked up yet".
Symbol gErrorListSymbol(0);
Symbol gErrorCodeSymbol(0);
Symbol gHandlerSymbol(0);
Symbol gMessageSymbol(0);

bool lookedUp(const Symbol& symbol) {
  return symbol.getZLong() != 0;
}

// Streaming a null char pointer is undefined behaviour, so null becomes empty text.
const char* orEmpty(const char* text) {
  return text != nullptr ? text : "";
}

// A host value made here, released on every way out unless handed on.
class HeldValue {
public:
  // Takes over the caller's reference, so the value must be an owned one, not one lent by a list
  // or a call argument.
  explicit HeldValue(const MoaMmValue& value) : mValue(value) {}
  ~HeldValue() {
    if (!isVoid(mValue)) {
      details::releaseQuietly(mValue);
    }
  }
  // A copy would release the same reference a second time.
  HeldValue(const HeldValue&) = delete;
  HeldValue& operator=(const HeldValue&) = delete;

  MoaMmValue& get() { return mValue; }
  void reset(const MoaMmValue& value) {
    // The temporary holder takes the old value and releases it on return, after the new value is
    // in place.
    HeldValue old(mValue);
    mValue = value;
  }

private:
  MoaMmValue mValue;
};

// The namespace-qualified source name of the exception's most derived class.
std::string className(const std::exception& exception) {
  // typeid on a reference to a polymorphic class gives the dynamic type, so a ZMOAError seen as
  // std::exception is still named ZMOA::ZMOAError.
  const char* mangled = typeid(exception).name();
  int status = 0;
  // The demangler allocates its buffer with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void firstLine(std::ostream& out, const std::exception& exception, const char* handlerName) {
  out << className(exception) << " caught at " << orEmpty(handlerName) << ":\n";
}

// Begins with a line feed and ends without one: it follows what() directly, and writeLine adds the
// last line feed.
void thrownFromLine(std::ostream& out, const ZTypes::ZException& exception) {
  out << "\n    thrown from " << orEmpty(exception.mFile) << " at " << exception.mLine << " ["
      << orEmpty(exception.mFunction) << "]";
}

void writeLine(std::ostream& out, MoaError code, const char* handlerName, const char* message) {
  // A stream left failed by an earlier sink failure would swallow every later report.
  out.clear();
  // The line goes out as one piece, also on the unit-buffered error stream, so a
  // sink that fails keeps whole lines for its next attempt.
  const std::ios::fmtflags flags = out.flags();
  out.unsetf(std::ios::unitbuf);
  out << "[" << handlerName << "]: error #" << code << ", " << message << '\n';
  out.flags(flags);
  out.flush();
}

} // namespace

void reportError(MoaError code, const char* handlerName, const char* message) {
  // Null texts are replaced before anything uses them; this also keeps addGlobalError from
  // refusing them with ERR_NULL_ARGUMENT.
  handlerName = orEmpty(handlerName);
  message = orEmpty(message);
  writeLine(std::cout, code, handlerName, message);
  writeLine(std::cerr, code, handlerName, message);
  // The line is out; a list that cannot take the entry changes nothing for the caller.
  try {
    // The answered code is dropped. The catch-all is needed because addGlobalError turns only
    // ZMOAError into a code and lets other exceptions through.
    addGlobalError(code, handlerName, message);
  } catch (...) {
  }
}

void reportException(const ZMOAError& error, const char* handlerName) {
  reportError(error.getCode(), handlerName, describeException(error, handlerName).c_str());
}

void reportException(const ZTypes::ZException& exception, const char* handlerName) {
  // These exceptions carry no host code, so the line reads "error #0" and the list entry stores 0.
  // The overload follows the static type: a ZMOAError caught as ZException lands here without its
  // code.
  reportError(kMoaErr_NoErr, handlerName, describeException(exception, handlerName).c_str());
}

void reportException(const std::exception& exception, const char* handlerName) {
  reportError(kMoaErr_NoErr, handlerName, describeException(exception, handlerName).c_str());
}

std::string describeException(const ZMOAError& error, const char* handlerName) {
  std::ostringstream out;
  firstLine(out, error, handlerName);
  // Hex matches the way the ERR_ constants are written, such as 0x80040012 for
  // ERR_NOT_INITIALIZED. Decimal is restored because thrownFromLine prints the line number on the
  // same stream.
  out << "    0x" << std::hex << static_cast<MoaUlong>(error.getCode()) << std::dec << " - " << error.what();
  thrownFromLine(out, error);
  return out.str();
}

std::string describeException(const ZTypes::ZException& exception, const char* handlerName) {
  std::ostringstream out;
  firstLine(out, exception, handlerName);
  out << "    " << exception.what();
  thrownFromLine(out, exception);
  return out.str();
}

std::string describeException(const std::exception& exception, const char* handlerName) {
  std::ostringstream out;
  firstLine(out, exception, handlerName);
  out << "    " << exception.what();
  return out.str();
}

MoaError addGlobalError(MoaError code, const char* handlerName, const char* message) {
  if (handlerName == nullptr) {
    return ERR_NULL_ARGUMENT;
  }
  try {
    // Thrown inside the try, so a missing translator comes back as ERR_NOT_INITIALIZED instead of
    // leaving as an exception.
    ZMOA_REQUIRE(Globals::gPSymTrans, "gPSymTrans");
    return addGlobalError(code, Globals::gPSymTrans->getSymbol(handlerName), message);
  } catch (const ZMOAError& error) {
    return error.getCode();
  }
}

MoaError addGlobalError(MoaError code, Symbol handler, const char* message) {
  if (message == nullptr) {
    return ERR_NULL_ARGUMENT;
  }
  // One symbol still at 0 is enough to look up all four again.
  if (!lookedUp(gErrorListSymbol) || !lookedUp(gErrorCodeSymbol) || !lookedUp(gHandlerSymbol) ||
      !lookedUp(gMessageSymbol)) {
    const MoaError result = initGlobalErrorSymbols();
    if (failed(result)) {
      return result;
    }
  }
  try {
    // The entry is complete before the global is read, so a failed conversion leaves the Lingo
    // list as it was.
    PropList entry = createPropList();
    {
      // The cast selects the number overload of getMoaMmValue. The block ends the holder's life
      // once the entry has its own reference.
      HeldValue value(getMoaMmValue(static_cast<long>(code)));
      entry.setMoaMmValue(gErrorCodeSymbol, value.get());
    }
    {
      HeldValue value(getMoaMmValue(handler));
      entry.setMoaMmValue(gHandlerSymbol, value.get());
    }
    {
      HeldValue value(getMoaMmValue(message));
      entry.setMoaMmValue(gMessageSymbol, value.get());
    }
    // A value read from a global is owned by the reader, so the holder releases it on return and
    // on a throw.
    HeldValue list(getGlobalLingoVariable(gErrorListSymbol));
    // Only a linear list takes entries; anything else, a property list too, is replaced.
    if (!isValueSimpleList(list.get())) {
      list.reset(createList());
      setGlobalLingoVariable(gErrorListSymbol, list.get());
    }
    // The list keeps a reference of its own; ours goes with the holder.
    HeldValue appended(entry.release());
    addEntryToList(list.get(), appended.get());
    return kMoaErr_NoErr;
  } catch (const ZMOAError& error) {
    return error.getCode();
  }
}

MoaError initGlobalErrorSymbols() {
  if (Globals::gPSymTrans == nullptr) {
    return ERR_NOT_INITIALIZED;
  }
  try {
    gErrorListSymbol = Globals::gPSymTrans->getSymbol("gErrorList");
    gErrorCodeSymbol = Globals::gPSymTrans->getSymbol("errorCode");
    gHandlerSymbol = Globals::gPSymTrans->getSymbol("handler");
    gMessageSymbol = Globals::gPSymTrans->getSymbol("message");
  } catch (const ZMOAError& error) {
    // A failure at the third name would leave two symbols set; clearing them keeps the cache all
    // or nothing.
    resetGlobalErrorSymbols();
    return error.getCode();
  }
  return kMoaErr_NoErr;
}

void resetGlobalErrorSymbols() {
  gErrorListSymbol = Symbol(0);
  gErrorCodeSymbol = Symbol(0);
  gHandlerSymbol = Symbol(0);
  gMessageSymbol = Symbol(0);
}

} // namespace ZMOA
