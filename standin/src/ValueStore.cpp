/*
 * Keeps the values and symbols of one host and judges every handle by its stamp and serial. Most
 * work starts in classify, whose verdict resolve turns into a recorded violation and an error
 * code, and require into an exception. References are counted on the records, and dropping the
 * last one erases the record and then releases its contents.
 */
#include "ValueStore.h"

#include "HostCodes.h"
#include "HostHandles.h"

#include <atomic>
#include <stdexcept>

namespace Standin {

namespace {
// Each host gets its own stamp so that a handle of another host is bogus here.
std::atomic<MoaUlong> gNextStamp{0x48560001};
} // namespace

ValueStore::ValueStore(CallRecord& calls) : mCalls(calls), mStamp(gNextStamp++) {}

MoaMmValue ValueStore::make(ValueRecord record) {
  // Serials only count up and are not reused, which is what lets classify tell a released value
  // from one never issued.
  const MoaUlong serial = mNextSerial++;
  mRecords.emplace(serial, std::move(record));
  return MoaMmValue{mStamp, serial};
}

ValueStore::Kind ValueStore::classify(const MoaMmValue& v, ValueRecord** record) {
  *record = nullptr;
  if (isVoidHandle(v) || isNullHandle(v))
    return Kind::Void;
  // With mNextSerial at 4, serials 1 to 3 have been issued: 4 is bogus, while 2 without a record
  // has been released.
  if (v.word0 != mStamp || v.word1 == 0 || v.word1 >= mNextSerial)
    return Kind::Bogus;
  auto it = mRecords.find(v.word1);
  if (it == mRecords.end())
    return Kind::Released;
  *record = &it->second;
  return Kind::Live;
}

MoaError ValueStore::resolve(const char* operation, const MoaMmValue& v, ValueRecord** record) {
  switch (classify(v, record)) {
  case Kind::Void:
  case Kind::Live:
    return 0;
  case Kind::Released:
    mCalls.violation(std::string(operation) + ": released value " + describe(v));
    return HOST_ERR_RELEASED_VALUE;
  case Kind::Bogus:
    break;
  }
  mCalls.violation(std::string(operation) + ": bogus value " + describe(v));
  return HOST_ERR_BAD_VALUE;
}

// Null means void; a released or bogus handle throws.
ValueRecord* ValueStore::require(const MoaMmValue& v, const char* what) {
  ValueRecord* record;
  if (classify(v, &record) == Kind::Live)
    return record;
  if (isVoidHandle(v) || isNullHandle(v))
    return nullptr;
  throw std::invalid_argument(std::string(what) + ": no live value " + describe(v));
}

const ValueRecord& ValueStore::requireType(const MoaMmValue& v, MoaMmValueType type, const char* what) {
  ValueRecord* record = require(v, what);
  // A void handle has no record, so it throws even when the void type is asked for.
  if (!record || record->type != type)
    throw std::invalid_argument(std::string(what) + ": value of another type " + describe(v));
  return *record;
}

void ValueStore::retain(const MoaMmValue& v) {
  ValueRecord* record;
  if (classify(v, &record) == Kind::Live)
    ++record->refs;
}

void ValueStore::drop(const MoaMmValue& v) {
  ValueRecord* record;
  if (classify(v, &record) != Kind::Live)
    return;
  if (--record->refs > 0)
    return;
  if (record->lends > 0)
    mCalls.violation("ValueRelease: last reference of " + describe(v) + " given back while its text is lent");
  // The contents are taken out first because erase destroys the record. Erasing before the
  // recursion means that a handle leading back to this value is no longer live and is ignored.
  std::vector<MoaMmValue> inside = std::move(record->entries);
  for (auto& pair : record->pairs) {
    inside.push_back(pair.first);
    inside.push_back(pair.second);
  }
  mRecords.erase(v.word1);
  for (const MoaMmValue& entry : inside)
    drop(entry);
}

bool ValueStore::sameKey(const MoaMmValue& a, const MoaMmValue& b) {
  ValueRecord* ra;
  ValueRecord* rb;
  classify(a, &ra);
  classify(b, &rb);
  // Handles without a live record equal one another and nothing else.
  if (!ra || !rb)
    return !ra && !rb;
  // Types are compared first, so integer 1 and float 1.0 are different keys.
  if (ra->type != rb->type)
    return false;
  switch (ra->type) {
  case MOA_MM_TYPE_INTEGER:
    return ra->integer == rb->integer;
  case MOA_MM_TYPE_FLOAT:
    return ra->real == rb->real;
  case MOA_MM_TYPE_SYMBOL:
    return ra->symbol == rb->symbol;
  case MOA_MM_TYPE_STRING:
    return ra->text == rb->text;
  default:
    // Lists and other types match only by identity, not by content.
    return a.word0 == b.word0 && a.word1 == b.word1;
  }
}

std::size_t ValueStore::lentStrings() const {
  std::size_t lent = 0;
  // Adds up loans, not strings: one text lent twice counts as 2.
  for (const auto& entry : mRecords)
    lent += static_cast<std::size_t>(entry.second.lends);
  return lent;
}

MoaMmSymbol ValueStore::intern(const std::string& name) {
  const std::string key = lowered(name);
  auto it = mSymbols.find(key);
  if (it != mSymbols.end())
    return it->second;
  // The index of the coming entry becomes the symbol, so it is read before push_back. Slot 0 is
  // already taken, which makes the first symbol 1.
  const auto symbol = static_cast<MoaMmSymbol>(mSymbolNames.size());
  mSymbolNames.push_back(name);
  mSymbols.emplace(key, symbol);
  return symbol;
}

} // namespace Standin
