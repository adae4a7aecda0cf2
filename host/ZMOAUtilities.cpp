/*
 * Converts between host values and engine types, and wraps the host's list, handler and
 * global-variable calls. The getters that take a call and an index find the argument, then use the
 * getter for a single value, which tests the host type before converting. Each operation first
 * requires the interface it depends on, and checked host calls turn a failure code into a
 * ZMOAError. Wrong types and bad argument indexes are thrown as engine exceptions instead. The
 * interface pointers are shared globals, so they must be set up before these functions are used.
 */
#include "host/ZMOAUtilities.h"

#include <cstring>

#include "host/SymbolTranslator.h"
#include "host/ZMOAError.h"
#include "host/ZMOAGlobals.h"
#include "host/ZNotAListError.h"

namespace ZMOA {

using Globals::gPDrPlayer;
using Globals::gPMmList;
using Globals::gPMmValue;
using Globals::gPSymTrans;
using ZTypes::Symbol;
using ZTypes::ZBadParameterException;
using ZTypes::ZByte;
using ZTypes::ZLong;
using ZTypes::ZSByte;
using ZTypes::ZULong;

namespace {

// Answers a reference to the host's own slot, valid only as long as the call's argument array.
// With argCount 3, index 1 gives args[0] and index 3 gives args[2], while 0 and 4 throw.
const MoaMmValue& argument(MoaMmCallInfo* callInfo, int index) {
  if (index <= 0 || index > callInfo->argCount) {
    Z_THROW(ZBadParameterException, "index into MoaMmCallInfo out of bounds");
  }
  return callInfo->args[index - 1];
}

// Asks the host for the type, so even a plain test such as isValueString throws when the interface
// is missing or the host call fails.
bool hasType(const MoaMmValue& value, MoaMmValueType type) {
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  MoaMmValueType actual = MOA_MM_TYPE_VOID;
  ZMOA_CHECK(gPMmValue->getValueType(value, &actual), "error getting value type from MOA value");
  return actual == type;
}

// The host integer of a value that passed the type test.
MoaLong integerOf(const MoaMmValue& value) {
  MoaLong number = 0;
  ZMOA_CHECK(gPMmValue->ValueToInteger(value, &number), "error calling ValueToInteger");
  return number;
}

} // namespace

// --- Call arguments ---------------------------------------------------------

MoaMmValue getMoaMmValue(MoaMmCallInfo* callInfo, int index) {
  return argument(callInfo, index);
}

ZLong getZLong(MoaMmCallInfo* callInfo, int index) {
  return getZLong(argument(callInfo, index));
}

ZULong getZULong(MoaMmCallInfo* callInfo, int index) {
  return getZULong(argument(callInfo, index));
}

ZByte getZByte(MoaMmCallInfo* callInfo, int index) {
  return getByte(argument(callInfo, index));
}

ZSByte getZSByte(MoaMmCallInfo* callInfo, int index) {
  return getZSByte(argument(callInfo, index));
}

Symbol getSymbol(MoaMmCallInfo* callInfo, int index) {
  return getSymbol(argument(callInfo, index));
}

std::string getString(MoaMmCallInfo* callInfo, int index) {
  return getString(argument(callInfo, index));
}

// --- Scalar values ----------------------------------------------------------

ZLong getZLong(const MoaMmValue& value) {
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  // The type test comes first, so a string or symbol is refused here and never reaches
  // ValueToInteger.
  if (!isValueZLong(value)) {
    Z_THROW(ZBadParameterException, "specified value not a ZLong");
  }
  return integerOf(value);
}

ZULong getZULong(const MoaMmValue& value) {
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  if (!isValueZLong(value)) {
    Z_THROW(ZBadParameterException, "specified value not an integer");
  }
  // A negative host integer is not refused; it wraps to a large unsigned number.
  return ZTypes::rangeCast<ZULong>(integerOf(value));
}

ZByte getByte(const MoaMmValue& value) {
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  if (!isValueZLong(value)) {
    Z_THROW(ZBadParameterException, "specified value not an integer");
  }
  // Only the low eight bits survive: 300 is 0x12C and gives 0x2C, which is 44.
  return ZTypes::rangeCast<ZByte>(integerOf(value));
}

ZSByte getZSByte(const MoaMmValue& value) {
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  if (!isValueZLong(value)) {
    Z_THROW(ZBadParameterException, "specified value not an integer");
  }
  // The low eight bits are read as signed, so 200 gives -56.
  return ZTypes::rangeCast<ZSByte>(integerOf(value));
}

void requireSymbol(const MoaMmValue& value) {
  ZMOA_REQUIRE(gPSymTrans, "gPSymTrans");
  if (!isValueSymbol(value)) {
    Z_THROW(ZBadParameterException, "specified value not a ZLong");
  }
}

Symbol getSymbol(const MoaMmValue& value) {
  // Also proves that gPSymTrans is set, which the next line relies on.
  requireSymbol(value);
  return gPSymTrans->getSymbol(value);
}

std::string getString(const MoaMmValue& value) {
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  if (!isValueString(value)) {
    Z_THROW(ZBadParameterException, "specified value not a ZLong");
  }
  MoaLong length = 0;
  ZMOA_CHECK(gPMmValue->ValueStringLength(value, &length), "error calling ValueStringLength");
  // Tested before the casts below, where a negative length would turn into a huge size.
  if (length < 0) {
    Z_THROW(ZTypes::ZException, "ValueStringLength passed back negative length");
  }
  // Reserved before the text is borrowed, so the copy below cannot fail while it is lent.
  std::string result;
  result.reserve(static_cast<std::size_t>(length) + 1);

  const char* text = nullptr;
  ZMOA_CHECK(gPMmValue->ValueToStringPtr(value, &text), "error calling ValueToStringPtr");
  if (!text) {
    // The borrow is given back even though no text came. The error is thrown either way; its
    // message tells whether that release worked, and the code stays ERR_NULL_STRING_POINTER.
    if (gPMmValue->ValueReleaseStringPtr(value) == kMoaErr_NoErr) {
      Z_THROW(ZMOAError, "ValueToStringPtr returned null pointer", ERR_NULL_STRING_POINTER);
    }
    Z_THROW(ZMOAError, "ValueToStringPtr returned null pointer, and now can't release string",
            ERR_NULL_STRING_POINTER);
  }
  // Never read beyond the length the host reported, even if its text lacks the NUL there.
  const void* nul = std::memchr(text, '\0', static_cast<std::size_t>(length));
  // With a reported length of 5, the bytes "ab", NUL, "cd" give a count of 2; without a NUL in
  // those five bytes the count is 5.
  const std::size_t count =
      nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : static_cast<std::size_t>(length);
  result.assign(text, count);
  // Released only after the copy, because the text is merely lent until then. A failed release
  // throws, and the copied text is lost to the caller.
  ZMOA_CHECK(gPMmValue->ValueReleaseStringPtr(value), "error calling ValueReleaseStringPtr");
  return result;
}

bool isValueZLong(const MoaMmValue& value) {
  return hasType(value, MOA_MM_TYPE_INTEGER);
}

bool isValueSymbol(const MoaMmValue& value) {
  return hasType(value, MOA_MM_TYPE_SYMBOL);
}

bool isValueString(const MoaMmValue& value) {
  return hasType(value, MOA_MM_TYPE_STRING);
}

bool isValueSimpleList(const MoaMmValue& value) {
  return hasType(value, MOA_MM_TYPE_LIST);
}

bool isValuePropList(const MoaMmValue& value) {
  return hasType(value, MOA_MM_TYPE_PROPLIST);
}

bool isValueList(const MoaMmValue& value) {
  // Fetches the type once and compares it twice, where isValueSimpleList and isValuePropList
  // together could need two host calls.
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  MoaMmValueType type = MOA_MM_TYPE_VOID;
  ZMOA_CHECK(gPMmValue->getValueType(value, &type), "error getting value type from MOA value");
  return type == MOA_MM_TYPE_LIST || type == MOA_MM_TYPE_PROPLIST;
}

void valueAddRef(MoaMmValue value) {
  // Each successful call needs a matching valueRelease.
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  ZMOA_CHECK(gPMmValue->valueAddRef(value), "error adding reference to MOA value");
}

void valueRelease(MoaMmValue value) {
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  ZMOA_CHECK(gPMmValue->ValueRelease(value), "error releasing MOA value");
}

MoaMmValue getMoaMmValue(Symbol symbol) {
  ZMOA_REQUIRE(gPSymTrans, "gPSymTrans");
  return gPSymTrans->getMoaMmValue(symbol);
}

MoaMmValue getMoaMmValue(long number) {
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  MoaMmValue value = Globals::gVoidValue;
  // Where long is 64 bits wide, 4294967297 (2 to the power 32, plus 1) reaches the host as 1.
  ZMOA_CHECK(gPMmValue->integerToValue(ZTypes::rangeCast<MoaLong>(number), &value),
             "error converting integer to MOA value");
  return value;
}

MoaMmValue getMoaMmValue(const char* text) {
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  MoaMmValue value = Globals::gVoidValue;
  ZMOA_CHECK(gPMmValue->stringToValue(text, &value), "error converting string to MOA value");
  return value;
}

MoaMmValue getMoaMmValue(const std::string& text) {
  return getMoaMmValue(text.c_str());
}

// Compares the two raw words without asking the host, so it works before any interface is set up
// and does not look at what the values refer to.
bool operator==(const MoaMmValue& a, const MoaMmValue& b) {
  return a.word0 == b.word0 && a.word1 == b.word1;
}

bool operator!=(const MoaMmValue& a, const MoaMmValue& b) {
  return !(a == b);
}

bool isVoid(const MoaMmValue& value) {
  return value == Globals::gVoidValue;
}

// --- Lists --------------------------------------------------------------------

MoaMmValue createList() {
  ZMOA_REQUIRE(gPMmList, "gPMmList");
  MoaMmValue list = Globals::gVoidValue;
  ZMOA_CHECK(gPMmList->newList(&list), "error creating value list");
  return list;
}

void addEntryToList(MoaMmValue& list, const MoaMmValue& entry) {
  ZMOA_REQUIRE(gPMmList, "gPMmList");
  // Keeps property lists away from AppendValueToList, which gets a value without a key.
  if (!isValueSimpleList(list)) {
    Z_THROW(ZBadParameterException, "bad value for list in addEntryToList");
  }
  ZMOA_CHECK(gPMmList->AppendValueToList(list, entry), "error calling AppendValueToList");
}

MoaLong listSize(const MoaMmValue& list) {
  ZMOA_REQUIRE(gPMmList, "gPMmList");
  if (!isValueList(list)) {
    Z_THROW(ZNotAListError, "specified value not a list");
  }
  // The host answers the count itself, not a result code, so it does not go through ZMOA_CHECK.
  return gPMmList->listCount(list);
}

MoaMmValue getValueFromListByIndex(const MoaMmValue& list, int index) {
  ZMOA_REQUIRE(gPMmList, "gPMmList");
  MoaMmValue entry = Globals::gVoidValue;
  // Widened first: the last int index must not overflow on its way to the host.
  const MoaLong hostIndex = ZTypes::rangeCast<MoaLong>(static_cast<long long>(index) + 1);
  ZMOA_CHECK(gPMmList->getValueByIndex(list, hostIndex, &entry),
             "error getting value by index from MOA value");
  return entry;
}

// --- Property lists -------------------------------------------------------------

PropList createPropList() {
  return PropList();
}

void setProperty(PropList& propList, Symbol key, const MoaMmValue& value) {
  // Takes a ready host value, which stays the caller's to release; the PropList template in the
  // header converts other types first.
  propList.setMoaMmValue(key, value);
}

MoaMmValue getProperty(const PropList& propList, Symbol key) {
  return propList.getMoaMmValue(key);
}

namespace details {

// valueRelease throws when gPMmValue is missing or the host reports a failure. Destructors and
// catch blocks call this function, and an exception leaving it would end the program.
void releaseQuietly(const MoaMmValue& value) noexcept {
  try {
    valueRelease(value);
  } catch (...) {
  }
}

} // namespace details

// --- Lingo handlers and globals ---------------------------------------------------

void callHandler(const char* handlerName) {
  ZMOA_REQUIRE(gPMmValue, "gPMmValue");
  MoaMmSymbol handler = 0;
  // The name goes straight to the host, so neither gPSymTrans nor an engine symbol is needed to
  // call a handler.
  ZMOA_CHECK(gPMmValue->StringToSymbol(handlerName, &handler), "error calling StringToSymbol");
  const MoaMmValue result = callHandlerByMoaSymbol(handler);
  // Nobody uses the answer, so it is given back here rather than leaked.
  if (!isVoid(result)) {
    valueRelease(result);
  }
}

MoaMmValue callHandlerByMoaSymbol(MoaMmSymbol handler) {
  ZMOA_REQUIRE(gPDrPlayer, "gPDrPlayer");
  // Starts as VOID, so if the host writes no answer, callHandler sees VOID and releases nothing.
  MoaMmValue result = Globals::gVoidValue;
  ZMOA_CHECK(gPDrPlayer->CallHandler(handler, 0, nullptr, &result), "error calling CallHandler");
  return result;
}

MoaMmValue getGlobalLingoVariable(Symbol name) {
  ZMOA_REQUIRE(gPSymTrans, "gPSymTrans");
  ZMOA_REQUIRE(gPDrPlayer, "gPDrPlayer");
  // The player wants the host's own symbol, so the engine symbol is translated first; both
  // interfaces are therefore required.
  const MoaMmSymbol global = gPSymTrans->getMoaMmSymbol(name);
  MoaMmValue value = Globals::gVoidValue;
  ZMOA_CHECK(gPDrPlayer->getGlobalVariable(global, &value), "error getting global variable");
  return value;
}

void setGlobalLingoVariable(Symbol name, const MoaMmValue& value) {
  ZMOA_REQUIRE(gPSymTrans, "gPSymTrans");
  ZMOA_REQUIRE(gPDrPlayer, "gPDrPlayer");
  const MoaMmSymbol global = gPSymTrans->getMoaMmSymbol(name);
  // Stores the value without releasing it, which is why addGlobalError can go on using its new
  // list after this call.
  ZMOA_CHECK(gPDrPlayer->setGlobalVariable(global, value), "error setting global variable");
}

} // namespace ZMOA
