/*
 * Maps engine symbols to host symbols and back through two vectors and one hash map. A
 * non-negative number indexes mExplicit, a negative one is negated to index mDynamic, and mReverse
 * leads from a host symbol to either kind. Names and host values are first turned into a host
 * symbol by the value interface, so both end in the same map look-up. The getSymbol overloads add
 * a dynamic entry when that look-up finds nothing.
 */
#include "host/SymbolTranslator.h"

#include <iostream>
#include <limits>

#include "host/ZMOAError.h"

namespace ZMOA {

using ZTypes::Symbol;
using ZTypes::ZLong;

SymbolTranslator::SymbolTranslator(IMoaMmValue* value, unsigned int maxSymbol)
    : mPMmValue(value), mMaxExplicitSymbol(0), mDynamicCount(0) {
  if (!mPMmValue) {
    Z_THROW(ZMOAError, "null argument thePIMoaMmValue", ERR_NULL_ARGUMENT);
  }
  const MoaError code = static_cast<MoaError>(mPMmValue->AddRef());
  if (failed(code)) {
    Z_THROW(ZMOAError, "error adding reference to IMoaMmValue", code);
  }
  // One slot more than maxSymbol, since numbering starts at 0: a maximum of 10 gives slots 0 to
  // 10.
  mExplicit.resize(static_cast<std::size_t>(maxSymbol) + 1);
  // Sized for the whole vocabulary so that filling the table never rehashes.
  mReverse.max_load_factor(1.0f);
  mReverse.rehash((static_cast<std::size_t>(maxSymbol) + 5) * 2);
}

SymbolTranslator::~SymbolTranslator() {
  if (mPMmValue) {
    // Runs during shut-down, where nobody could catch an exception: the failure goes
    // to the error stream instead.
    const MoaError code = static_cast<MoaError>(mPMmValue->Release());
    if (failed(code)) {
      std::cerr << "[SymbolTranslator]: error #" << code << ", error releasing interface" << std::endl;
    }
  }
}

void SymbolTranslator::insertSymbol(Symbol symbol, std::string name) {
  ZMOA_REQUIRE(mPMmValue, "pMmValue");
  const ZLong number = symbol.getZLong();
  if (number < 0) {
    Z_THROW(ZMOAError, "illegal explicit Symbol value", ERR_NULL_ARGUMENT);
  }
  MoaMmSymbol moaSym = 0;
  // The host is asked before either table changes, so a failed call leaves no half-made entry.
  ZMOA_CHECK(mPMmValue->StringToSymbol(name.c_str(), &moaSym), "error calling StringToSymbol");

  const std::size_t slot = static_cast<std::size_t>(number);
  if (slot >= mExplicit.size()) {
    // Doubling leaves room for later numbers: slot 20 in an 11-slot table grows it to 42, the new
    // entries staying invalid until registered.
    mExplicit.resize((slot + 1) * 2);
  }
  if (number > mMaxExplicitSymbol) {
    mMaxExplicitSymbol = number;
  }
  mExplicit[slot] = Entry{moaSym, true};
  mReverse[moaSym] = symbol;
}

SymbolTranslator::Result SymbolTranslator::lookupSymbol(Symbol symbol) const {
  const ZLong number = symbol.getZLong();
  const Entry* entry = nullptr;
  if (number < 0) {
    // The most negative number has no positive counterpart and was never handed out.
    if (number != std::numeric_limits<ZLong>::min() && -number <= mDynamicCount) {
      entry = &mDynamic[static_cast<std::size_t>(-number)];
    }
  } else if (number <= mMaxExplicitSymbol) {
    // Slot 0 exists from construction, so 0 can be looked up before any registration. Gaps below
    // the maximum are caught by the valid flag.
    entry = &mExplicit[static_cast<std::size_t>(number)];
  }
  if (!entry || !entry->valid) {
    return Result{ZTypes::nullSymbol, 0, false};
  }
  return Result{symbol, entry->moaSym, true};
}

MoaMmSymbol SymbolTranslator::getMoaMmSymbol(Symbol symbol) const {
  ZMOA_REQUIRE(mPMmValue, "pMmValue");
  const Result result = lookupSymbol(symbol);
  if (!result.found) {
    Z_THROW(ZMOAError, "attempt to access out of range or uninitialized Symbol", ERR_NULL_ARGUMENT);
  }
  return result.moaSym;
}

MoaMmValue SymbolTranslator::getMoaMmValue(Symbol symbol) const {
  const MoaMmSymbol moaSym = getMoaMmSymbol(symbol);
  MoaMmValue value{0, 0};
  ZMOA_CHECK(mPMmValue->SymbolToValue(moaSym, &value), "error calling SymbolToValue");
  return value;
}

SymbolTranslator::Result SymbolTranslator::lookupString(const char* name) const {
  ZMOA_REQUIRE(mPMmValue, "pMmValue");
  MoaMmSymbol moaSym = 0;
  ZMOA_CHECK(mPMmValue->StringToSymbol(name, &moaSym), "error calling StringToSymbol");
  return lookupMoaMmSymbol(moaSym);
}

SymbolTranslator::Result SymbolTranslator::lookupMoaMmValue(const MoaMmValue& value) const {
  ZMOA_REQUIRE(mPMmValue, "pMmValue");
  MoaMmSymbol moaSym = 0;
  ZMOA_CHECK(mPMmValue->valueToSymbol(value, &moaSym),
             "error converting MoaMmValue to MoaMmSymbol (wasn't really a symbol?)");
  return lookupMoaMmSymbol(moaSym);
}

SymbolTranslator::Result SymbolTranslator::lookupMoaMmSymbol(MoaMmSymbol moaSym) const {
  const auto it = mReverse.find(moaSym);
  if (it == mReverse.end()) {
    // The host symbol is passed back even on a miss, because getSymbol needs it to add the dynamic
    // entry.
    return Result{ZTypes::nullSymbol, moaSym, false};
  }
  return Result{it->second, moaSym, true};
}

Symbol SymbolTranslator::getSymbol(const MoaMmValue& value) {
  const Result result = lookupMoaMmValue(value);
  return result.found ? result.symbol : addDynamicSymbol(result.moaSym);
}

Symbol SymbolTranslator::getSymbol(const char* name) {
  const Result result = lookupString(name);
  return result.found ? result.symbol : addDynamicSymbol(result.moaSym);
}

// Expects a host symbol that mReverse lacks; a second call for the same one would give it another
// number. The first call takes n = 1, grows mDynamic to 2 slots and returns -1; the second grows
// it to 4 and returns -2.
Symbol SymbolTranslator::addDynamicSymbol(MoaMmSymbol moaSym) {
  const ZLong n = mDynamicCount + 1;
  const std::size_t slot = static_cast<std::size_t>(n);
  if (slot >= mDynamic.size()) {
    mDynamic.resize(slot * 2);
  }
  const Symbol symbol(-n);
  mReverse[moaSym] = symbol;
  mDynamic[slot] = Entry{moaSym, true};
  // Raised last, so that an exception from growing the vector or the map leaves the number unused.
  mDynamicCount = n;
  return symbol;
}

} // namespace ZMOA
