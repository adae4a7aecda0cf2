/*
 * Carries out the host's value and list calls on records held in one ValueStore, which both
 * services reach through the shared state. A call typically passes enter, which can end it with an
 * error code, then has its handles resolved to records, and only then reads or changes them.
 * Makers hand out a value whose single reference belongs to the caller, while a container takes
 * references of its own to what is put in it. Text is lent rather than given, and the loans are
 * counted on the record until they are handed back.
 */
#include "ValueServices.h"

#include "HostHandles.h"
#include "Service.h"

#include <memory>

namespace Standin {

namespace {

// Serves single values. Methods that take an existing value go through begin or beginAs; the
// makers check their arguments themselves, since they have no handle to resolve.
class Value final : public Service<IMoaMmValue> {
public:
  explicit Value(TestHost::State& state) : Service(state, "IMoaMmValue", IID_MOA_MM_VALUE) {}

  // A name interned before, in whatever case, gives its earlier symbol back. Symbols carry no
  // reference count, so the caller has nothing to release.
  MoaError StringToSymbol(const char* name, MoaMmSymbol* out) override {
    if (MoaError code = enter("StringToSymbol"))
      return code;
    if (!name || !out)
      return badArgument("StringToSymbol", "null pointer");
    *out = mState.mValues.intern(name);
    return 0;
  }

  // A void handle is a valid argument here: begin succeeds with a null record, and typeOf turns
  // that into the void type.
  MoaError getValueType(const MoaMmValue& value, MoaMmValueType* out) override {
    ValueRecord* record;
    if (MoaError code = begin("getValueType", value, &record, out))
      return code;
    *out = mState.mValues.typeOf(record);
    return 0;
  }

  MoaError valueAddRef(const MoaMmValue& value) override {
    ValueRecord* record;
    // There is no out pointer in this call, so `this` takes its place; it is not null and passes
    // begin's check.
    if (MoaError code = begin("valueAddRef", value, &record, this))
      return code;
    // A void value has no record and so no count, yet the call still succeeds.
    if (record)
      ++record->refs;
    return 0;
  }

  MoaError ValueRelease(const MoaMmValue& value) override {
    ValueRecord* record;
    if (MoaError code = begin("ValueRelease", value, &record, this))
      return code;
    // A void handle needs no test, because drop ignores whatever is not live. With the last
    // reference, the references the value holds on its contents go too.
    mState.mValues.drop(value);
    return 0;
  }

  MoaError ValueToInteger(const MoaMmValue& value, MoaLong* out) override {
    ValueRecord* record;
    if (MoaError code = beginAs("ValueToInteger", value, MOA_MM_TYPE_INTEGER, &record, out))
      return code;
    *out = record->integer;
    return 0;
  }

  MoaError valueToSymbol(const MoaMmValue& value, MoaMmSymbol* out) override {
    ValueRecord* record;
    if (MoaError code = beginAs("valueToSymbol", value, MOA_MM_TYPE_SYMBOL, &record, out))
      return code;
    *out = record->symbol;
    return 0;
  }

  MoaError ValueStringLength(const MoaMmValue& value, MoaLong* out) override {
    ValueRecord* record;
    if (MoaError code = beginAs("ValueStringLength", value, MOA_MM_TYPE_STRING, &record, out))
      return code;
    // The whole text, embedded NULs included, unless the test scripts another answer.
    *out = mState.mCalls.stringLength() ? *mState.mCalls.stringLength()
                                        : static_cast<MoaLong>(record->text.size());
    return 0;
  }

  // The pointer leads into the record's own text, not into a copy, so it is good only until the
  // value's last reference is released.
  MoaError ValueToStringPtr(const MoaMmValue& value, const char** out) override {
    ValueRecord* record;
    if (MoaError code = beginAs("ValueToStringPtr", value, MOA_MM_TYPE_STRING, &record, out))
      return code;
    // Counted even when the test has null lent out, so a matching ValueReleaseStringPtr succeeds
    // in that case as well.
    ++record->lends;
    *out = mState.mCalls.lendsNullStrings() ? nullptr : record->text.c_str();
    return 0;
  }

  MoaError ValueReleaseStringPtr(const MoaMmValue& value) override {
    ValueRecord* record;
    if (MoaError code = beginAs("ValueReleaseStringPtr", value, MOA_MM_TYPE_STRING, &record, this))
      return code;
    // Keeps the count from falling below zero: after two loans, two releases succeed and a third
    // is recorded and refused.
    if (record->lends == 0) {
      mState.mCalls.violation("ValueReleaseStringPtr: text of " + describe(value) + " was not lent");
      return HOST_ERR_NOT_LENT;
    }
    --record->lends;
    return 0;
  }

  MoaError integerToValue(MoaLong number, MoaMmValue* out) override {
    if (MoaError code = enter("integerToValue"))
      return code;
    if (!out)
      return badArgument("integerToValue", "null out pointer");
    // A fresh record starts with refs at 1. That one is the caller's reference, so the makers call
    // no retain.
    ValueRecord record;
    record.type = MOA_MM_TYPE_INTEGER;
    record.integer = number;
    *out = mState.mValues.make(std::move(record));
    return 0;
  }

  MoaError SymbolToValue(MoaMmSymbol symbol, MoaMmValue* out) override {
    if (MoaError code = enter("SymbolToValue"))
      return code;
    if (!out)
      return badArgument("SymbolToValue", "null out pointer");
    // Symbol 0 and numbers past the end of the table are refused, so a symbol value made here has
    // a name to look up.
    if (!mState.mValues.knownSymbol(symbol))
      return HOST_ERR_BAD_ARGUMENT;
    ValueRecord record;
    record.type = MOA_MM_TYPE_SYMBOL;
    record.symbol = symbol;
    *out = mState.mValues.make(std::move(record));
    return 0;
  }

  MoaError stringToValue(const char* text, MoaMmValue* out) override {
    if (MoaError code = enter("stringToValue"))
      return code;
    if (!text || !out)
      return badArgument("stringToValue", "null pointer");
    ValueRecord record;
    record.type = MOA_MM_TYPE_STRING;
    // Copies up to the first NUL, so the caller's buffer need not outlive the call.
    record.text = text;
    *out = mState.mValues.make(std::move(record));
    return 0;
  }

private:
  // Faults first, then the out pointer, then the handle.
  template <class Out>
  MoaError begin(const char* operation, const MoaMmValue& value, ValueRecord** record, Out* out) {
    *record = nullptr;
    if (MoaError code = enter(operation))
      return code;
    if (!out)
      return badArgument(operation, "null out pointer");
    // Success does not promise a record: a void handle returns 0 and leaves it null, so callers
    // must test before using it.
    return mState.mValues.resolve(operation, value, record);
  }

  // As begin, for a value that must hold the type.
  template <class Out>
  MoaError beginAs(const char* operation, const MoaMmValue& value, MoaMmValueType type, ValueRecord** record,
                   Out* out) {
    if (MoaError code = begin(operation, value, record, out))
      return code;
    // The null test also turns void values away: they pass begin but hold none of the types asked
    // for.
    return *record && (*record)->type == type ? 0 : HOST_ERR_WRONG_TYPE;
  }
};

// Serves linear lists and property lists. Both are ordinary records told apart by type, with their
// contents in entries or in pairs.
class List final : public Service<IMoaMmList> {
public:
  explicit List(TestHost::State& state) : Service(state, "IMoaMmList", IID_MOA_MM_LIST) {}

  MoaError newList(MoaMmValue* out) override { return make("newList", MOA_MM_TYPE_LIST, out); }
  MoaError newPropList(MoaMmValue* out) override { return make("newPropList", MOA_MM_TYPE_PROPLIST, out); }

  MoaError AppendValueToList(const MoaMmValue& list, const MoaMmValue& value) override {
    ValueRecord* container;
    if (MoaError code = containerOf("AppendValueToList", list, MOA_MM_TYPE_LIST, &container))
      return code;
    ValueRecord* entry;
    // The value is resolved before anything is changed, so a bad handle leaves the list as it was.
    // A void value is accepted and stored as an entry.
    if (MoaError code = mState.mValues.resolve("AppendValueToList", value, &entry))
      return code;
    // The list's own reference; the caller keeps its own and still has to release it.
    mState.mValues.retain(value);
    container->entries.push_back(value);
    return 0;
  }

  // Returns the count itself and not an error code, so a fault, a bad handle or a value of another
  // type all read as 0.
  MoaLong listCount(const MoaMmValue& list) override {
    if (enter("listCount"))
      return 0;
    ValueRecord* record;
    if (mState.mValues.resolve("listCount", list, &record) || !record)
      return 0;
    if (record->type == MOA_MM_TYPE_LIST)
      return static_cast<MoaLong>(record->entries.size());
    if (record->type == MOA_MM_TYPE_PROPLIST)
      return static_cast<MoaLong>(record->pairs.size());
    return 0;
  }

  // The handle is copied out without adding a reference, so a caller that wants to keep it beyond
  // the list's hold needs valueAddRef.
  MoaError getValueByIndex(const MoaMmValue& list, MoaLong index, MoaMmValue* out) override {
    if (MoaError code = enter("getValueByIndex"))
      return code;
    if (!out)
      return badArgument("getValueByIndex", "null out pointer");
    ValueRecord* record;
    if (MoaError code = mState.mValues.resolve("getValueByIndex", list, &record))
      return code;
    if (record && record->type == MOA_MM_TYPE_LIST) {
      // Indexes start at 1: with three entries, 1 to 3 map to slots 0 to 2, while 0 and 4 are
      // refused. Testing for less than 1 first keeps 0 from reaching slot -1.
      if (index < 1 || static_cast<std::size_t>(index) > record->entries.size())
        return HOST_ERR_INDEX_RANGE;
      *out = record->entries[index - 1];
      return 0;
    }
    if (record && record->type == MOA_MM_TYPE_PROPLIST) {
      if (index < 1 || static_cast<std::size_t>(index) > record->pairs.size())
        return HOST_ERR_INDEX_RANGE;
      *out = record->pairs[index - 1].second;
      return 0;
    }
    return HOST_ERR_WRONG_TYPE;
  }

  // Does not look for the property first, so the same key can be added twice; lookups then find
  // the earlier pair.
  MoaError AppendValueToPropList(const MoaMmValue& propList, const MoaMmValue& property,
                                 const MoaMmValue& value) override {
    ValueRecord* container;
    if (MoaError code = containerOf("AppendValueToPropList", propList, MOA_MM_TYPE_PROPLIST, &container))
      return code;
    if (MoaError code = checkPair("AppendValueToPropList", property, value))
      return code;
    mState.mValues.retain(property);
    mState.mValues.retain(value);
    container->pairs.emplace_back(property, value);
    return 0;
  }

  MoaError GetValueByProperty(const MoaMmValue& propList, const MoaMmValue& property,
                              MoaMmValue* out) override {
    if (!out)
      return badArgument("GetValueByProperty", "null out pointer");
    ValueRecord* container;
    if (MoaError code = containerOf("GetValueByProperty", propList, MOA_MM_TYPE_PROPLIST, &container))
      return code;
    ValueRecord* key;
    if (MoaError code = mState.mValues.resolve("GetValueByProperty", property, &key))
      return code;
    // Searches in order of insertion and compares by sameKey, so a different handle with equal
    // content finds the pair.
    for (const auto& pair : container->pairs)
      if (mState.mValues.sameKey(pair.first, property)) {
        *out = pair.second;
        return 0;
      }
    return HOST_ERR_NO_PROPERTY;
  }

  MoaError setValueByProperty(const MoaMmValue& propList, const MoaMmValue& property,
                              const MoaMmValue& value) override {
    ValueRecord* container;
    if (MoaError code = containerOf("setValueByProperty", propList, MOA_MM_TYPE_PROPLIST, &container))
      return code;
    if (MoaError code = checkPair("setValueByProperty", property, value))
      return code;
    for (std::size_t i = 0; i < container->pairs.size(); ++i)
      if (mState.mValues.sameKey(container->pairs[i].first, property)) {
        const MoaMmValue old = container->pairs[i].second;
        // Retain must come before drop. If the new value is the old one with a single reference,
        // the count goes 1, 2, 1; the other way round it would reach 0 and free the value just
        // stored.
        mState.mValues.retain(value);
        container->pairs[i].second = value;
        mState.mValues.drop(old); // may free records, so `container` is not used after this
        return 0;
      }
    // A property that is not there is reported, not added; AppendValueToPropList is the call that
    // adds.
    return HOST_ERR_NO_PROPERTY;
  }

private:
  MoaError make(const char* operation, MoaMmValueType type, MoaMmValue* out) {
    if (MoaError code = enter(operation))
      return code;
    if (!out)
      return badArgument(operation, "null out pointer");
    ValueRecord record;
    record.type = type;
    *out = mState.mValues.make(std::move(record));
    return 0;
  }

  MoaError containerOf(const char* operation, const MoaMmValue& list, MoaMmValueType type,
                       ValueRecord** record) {
    if (MoaError code = enter(operation))
      return code;
    if (MoaError code = mState.mValues.resolve(operation, list, record))
      return code;
    return *record && (*record)->type == type ? 0 : HOST_ERR_WRONG_TYPE;
  }

  // Resolves both handles before the caller touches the list, so a pair with one bad half changes
  // nothing. It does not call enter, because containerOf has already done so for this operation.
  // The records are not needed, only the verdict.
  MoaError checkPair(const char* operation, const MoaMmValue& property, const MoaMmValue& value) {
    ValueRecord* record;
    if (MoaError code = mState.mValues.resolve(operation, property, &record))
      return code;
    return mState.mValues.resolve(operation, value, &record);
  }
};

} // namespace

// The state takes ownership through keep, so callers must not delete the pointer they get.
IMoaMmValue* makeValueService(TestHost::State& state) {
  return state.keep(std::make_unique<Value>(state));
}
IMoaMmList* makeListService(TestHost::State& state) {
  return state.keep(std::make_unique<List>(state));
}

} // namespace Standin
