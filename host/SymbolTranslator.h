#pragma once
// The two-way table between the engine's symbols and the host's. Engine symbols 0
// and up are registered explicitly (the vocabulary); a host symbol that was never
// registered gets the next negative number the first time it is met, so that any
// Lingo symbol passes through the engine and comes back unchanged.

#include <string>
#include <unordered_map>
#include <vector>

#include "HostInterfaces.h"
#include "foundation/Symbol.h"

namespace ZMOA {

class SymbolTranslator {
public:
  struct Result {
    ZTypes::Symbol symbol; // 0 when not found
    MoaMmSymbol moaSym;
    bool found;
  };

  // maxSymbol is the highest explicit symbol expected; the table grows beyond it on
  // demand. Holds a reference of its own on the value interface.
  SymbolTranslator(IMoaMmValue* value, unsigned int maxSymbol);
  ~SymbolTranslator();
  SymbolTranslator(const SymbolTranslator&) = delete;
  SymbolTranslator& operator=(const SymbolTranslator&) = delete;

  // Registers `symbol` (0 or above) under the host symbol of `name`. A later
  // registration of the same host symbol takes over its reverse mapping.
  void insertSymbol(ZTypes::Symbol symbol, std::string name);

  // Throw for a symbol that was neither registered nor handed out.
  MoaMmSymbol getMoaMmSymbol(ZTypes::Symbol symbol) const;
  // A new host value of symbol type, owned by the caller.
  MoaMmValue getMoaMmValue(ZTypes::Symbol symbol) const;

  // Hand out a new negative symbol for a host symbol met for the first time.
  ZTypes::Symbol getSymbol(const MoaMmValue& value);
  ZTypes::Symbol getSymbol(const char* name);

  // Look-ups that never fail for an unknown symbol.
  Result lookupSymbol(ZTypes::Symbol symbol) const;
  Result lookupString(const char* name) const;
  Result lookupMoaMmValue(const MoaMmValue& value) const;
  Result lookupMoaMmSymbol(MoaMmSymbol moaSym) const;

  ZTypes::Symbol addDynamicSymbol(MoaMmSymbol moaSym);

private:
  struct Entry {
    MoaMmSymbol moaSym = 0;
    bool valid = false;
  };

  IMoaMmValue* mPMmValue;
  std::vector<Entry> mExplicit;
  // Indexed by the negated symbol; slot 0 stays empty.
  std::vector<Entry> mDynamic;
  std::unordered_map<MoaMmSymbol, ZTypes::Symbol> mReverse;
  ZTypes::ZLong mMaxExplicitSymbol;
  ZTypes::ZLong mDynamicCount;
};

} // namespace ZMOA
