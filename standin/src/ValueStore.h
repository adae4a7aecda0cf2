#pragma once
// The host's values and symbols: every value is a record under a handle that carries
// this host's stamp and a serial, counted by its references.

#include "CallRecord.h"
#include "HostInterfaces.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Standin {

struct ValueRecord {
  MoaMmValueType type = MOA_MM_TYPE_VOID;
  MoaLong refs = 1;
  MoaLong integer = 0;
  double real = 0;
  MoaMmSymbol symbol = 0;
  std::string text;
  std::vector<MoaMmValue> entries;
  std::vector<std::pair<MoaMmValue, MoaMmValue>> pairs;
  int lends = 0;
};

class ValueStore {
public:
  explicit ValueStore(CallRecord& calls);

  // A new value with one reference for the caller.
  MoaMmValue make(ValueRecord record);

  enum class Kind { Void, Live, Released, Bogus };
  Kind classify(const MoaMmValue& v, ValueRecord** record);

  // The interfaces' way in: a bad handle is the caller's violation and a host error.
  MoaError resolve(const char* operation, const MoaMmValue& v, ValueRecord** record);
  // The C++ interface's way in: a bad handle is a mistake of the test itself.
  ValueRecord* require(const MoaMmValue& v, const char* what);
  const ValueRecord& requireType(const MoaMmValue& v, MoaMmValueType type, const char* what);

  void retain(const MoaMmValue& v);
  void drop(const MoaMmValue& v);

  MoaMmValueType typeOf(const ValueRecord* record) const { return record ? record->type : MOA_MM_TYPE_VOID; }
  // Lingo compares property names by value: symbols by symbol, numbers by number.
  bool sameKey(const MoaMmValue& a, const MoaMmValue& b);

  std::size_t liveValues() const { return mRecords.size(); }
  std::size_t lentStrings() const;

  // Interned without regard to case; the first spelling is kept.
  MoaMmSymbol intern(const std::string& name);
  bool knownSymbol(MoaMmSymbol symbol) const {
    return symbol > 0 && static_cast<std::size_t>(symbol) < mSymbolNames.size();
  }
  const std::string& symbolName(MoaMmSymbol symbol) const {
    return mSymbolNames[static_cast<std::size_t>(symbol)];
  }

private:
  CallRecord& mCalls;
  MoaUlong mStamp;
  std::unordered_map<MoaUlong, ValueRecord> mRecords;
  MoaUlong mNextSerial = 1;
  std::vector<std::string> mSymbolNames{""}; // symbol 0 names nothing
  std::unordered_map<std::string, MoaMmSymbol> mSymbols;
};

} // namespace Standin
