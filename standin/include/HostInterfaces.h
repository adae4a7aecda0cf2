#pragma once
// The host's types and interfaces, declared as far as the engine uses them.
// This is the only view of the host that the engine's code has; the stand-in
// host in standin/src implements it for the tests and the host program.

#include <cstddef>
#include <cstdint>

// A host result code: 0 is success, a failure has all bits of 0x80040000 set.
using MoaError = std::int32_t;
using MoaLong = std::int32_t;
using MoaUlong = std::uint32_t;

// Identifies an interface or a class in QueryInterface and create-instance calls.
struct MoaInterfaceID {
  std::uint32_t value;
};
inline bool operator==(MoaInterfaceID a, MoaInterfaceID b) {
  return a.value == b.value;
}

// The base of every host interface: reference counted, queried by identifier.
struct IMoaUnknown {
  virtual MoaError QueryInterface(MoaInterfaceID iid, void** out) = 0;
  virtual MoaUlong AddRef() = 0;
  virtual MoaUlong Release() = 0;

protected:
  ~IMoaUnknown() = default;
};

// The host's allocator. `allocate` answers null when the host has no memory.
struct IMoaCalloc : IMoaUnknown {
  virtual void* allocate(std::size_t size) = 0;
  virtual void free(void* block) = 0;

protected:
  ~IMoaCalloc() = default;
};

// The host's modal alert: shows text under a title with a button set and an
// icon, and answers the button the user chose.
struct IMoaMuiAlert : IMoaUnknown {
  virtual MoaError MovableAlert(const char* text, const char* title, MoaLong buttonSet, MoaLong icon,
                                MoaLong reserved, MoaLong* answer) = 0;

protected:
  ~IMoaMuiAlert() = default;
};

// ---------------------------------------------------------------------------
// Identifiers, values and call records

using MoaClassID = MoaInterfaceID;

// A host symbol: a number the host assigns to a name at run time. 0 names nothing.
using MoaMmSymbol = MoaLong;

// A host value handle: two words whose meaning belongs to the host. The engine copies
// handles freely and tells two apart only by comparing both words.
struct MoaMmValue {
  MoaUlong word0;
  MoaUlong word1;
};

// The type numbers the host answers for its values.
using MoaMmValueType = MoaLong;
constexpr MoaMmValueType MOA_MM_TYPE_VOID = 0;
constexpr MoaMmValueType MOA_MM_TYPE_INTEGER = 1;
constexpr MoaMmValueType MOA_MM_TYPE_SYMBOL = 2;
constexpr MoaMmValueType MOA_MM_TYPE_STRING = 3;
constexpr MoaMmValueType MOA_MM_TYPE_FLOAT = 4;
constexpr MoaMmValueType MOA_MM_TYPE_LIST = 7;
constexpr MoaMmValueType MOA_MM_TYPE_PROPLIST = 10;

// One Lingo call of a library handler. The host sets `result` to VOID before the call;
// the handler may overwrite it with a value whose reference passes to the host.
// Arguments belong to the host and are addressed 0 to argCount - 1 here.
struct MoaMmCallInfo {
  MoaMmValue result;
  MoaLong argCount;
  MoaMmValue* args;
  MoaLong selector;
};

// ---------------------------------------------------------------------------
// Interface and class identifiers (the values are this project's own)

constexpr MoaInterfaceID IID_MOA_UNKNOWN{0x54480001};
constexpr MoaInterfaceID IID_MOA_CALLBACK{0x54480002};
constexpr MoaInterfaceID IID_MOA_CALLOC{0x54480003};
constexpr MoaInterfaceID IID_MOA_HANDLE{0x54480004};
constexpr MoaInterfaceID IID_MOA_APP_INFO{0x54480005};
constexpr MoaInterfaceID IID_MOA_MM_LIST{0x54480006};
constexpr MoaInterfaceID IID_MOA_MM_VALUE{0x54480007};
constexpr MoaInterfaceID IID_MOA_MM_UTILS2{0x54480008};
constexpr MoaInterfaceID IID_MOA_DR_PLAYER{0x54480009};
constexpr MoaInterfaceID IID_MOA_FILE2{0x5448000A};
constexpr MoaInterfaceID IID_MOA_STREAM{0x5448000B};
constexpr MoaInterfaceID IID_MOA_PATH_NAME{0x5448000C};
constexpr MoaInterfaceID IID_MOA_MUI_ALERT{0x5448000D};
constexpr MoaInterfaceID IID_MOA_REGISTRY_CACHE{0x5448000E};
constexpr MoaInterfaceID IID_MOA_REGISTRY_DICT{0x5448000F};
constexpr MoaInterfaceID IID_MOA_REGISTER{0x54480010};
constexpr MoaInterfaceID IID_MOA_MM_XSCRIPT{0x54480011};

// The host classes whose instances the library creates through the callback.
constexpr MoaClassID CLSID_MOA_FILE2{0x54488001};
constexpr MoaClassID CLSID_MOA_PATH_NAME{0x54488002};
constexpr MoaClassID CLSID_MOA_MUI_ALERT{0x54488003};

// ---------------------------------------------------------------------------
// Host services

// Hands out the host's other interfaces: QueryInterface for the shared services,
// `createInstance` for a new object of a host class. Both answer one reference.
struct IMoaCallback : IMoaUnknown {
  virtual MoaError createInstance(MoaClassID classId, MoaInterfaceID iid, void** out) = 0;

protected:
  ~IMoaCallback() = default;
};

// Held by the library as part of the set of host services; it calls nothing on them.
struct IMoaHandle : IMoaUnknown {
protected:
  ~IMoaHandle() = default;
};
struct IMoaAppInfo : IMoaUnknown {
protected:
  ~IMoaAppInfo() = default;
};
struct IMoaPathName : IMoaUnknown {
protected:
  ~IMoaPathName() = default;
};

// Values, symbols and strings. Every operation answers a result code and hands its
// product back through the out-parameter. A value made here carries one reference
// for the caller; VOID carries none.
struct IMoaMmValue : IMoaUnknown {
  virtual MoaError StringToSymbol(const char* name, MoaMmSymbol* out) = 0;
  virtual MoaError getValueType(const MoaMmValue& value, MoaMmValueType* out) = 0;
  virtual MoaError valueAddRef(const MoaMmValue& value) = 0;
  virtual MoaError ValueRelease(const MoaMmValue& value) = 0;
  virtual MoaError ValueToInteger(const MoaMmValue& value, MoaLong* out) = 0;
  virtual MoaError valueToSymbol(const MoaMmValue& value, MoaMmSymbol* out) = 0;
  // Length of a string value's text without its NUL.
  virtual MoaError ValueStringLength(const MoaMmValue& value, MoaLong* out) = 0;
  // Lends the text of a string value until ValueReleaseStringPtr of the same value.
  virtual MoaError ValueToStringPtr(const MoaMmValue& value, const char** out) = 0;
  virtual MoaError ValueReleaseStringPtr(const MoaMmValue& value) = 0;
  virtual MoaError integerToValue(MoaLong number, MoaMmValue* out) = 0;
  virtual MoaError SymbolToValue(MoaMmSymbol symbol, MoaMmValue* out) = 0;
  virtual MoaError stringToValue(const char* text, MoaMmValue* out) = 0;

protected:
  ~IMoaMmValue() = default;
};

// Linear lists and property lists, both counted from 1. A container keeps references
// of its own to what is put into it; entries read out of it are lent, not given.
struct IMoaMmList : IMoaUnknown {
  virtual MoaError newList(MoaMmValue* out) = 0;
  virtual MoaError AppendValueToList(const MoaMmValue& list, const MoaMmValue& value) = 0;
  // Answers the count itself, not a result code.
  virtual MoaLong listCount(const MoaMmValue& list) = 0;
  virtual MoaError getValueByIndex(const MoaMmValue& list, MoaLong index, MoaMmValue* out) = 0;
  virtual MoaError newPropList(MoaMmValue* out) = 0;
  virtual MoaError AppendValueToPropList(const MoaMmValue& propList, const MoaMmValue& property,
                                         const MoaMmValue& value) = 0;
  // Fails for a property that the list does not hold.
  virtual MoaError GetValueByProperty(const MoaMmValue& propList, const MoaMmValue& property,
                                      MoaMmValue* out) = 0;
  // Replaces the value of a property in place; fails for a property the list does not hold.
  virtual MoaError setValueByProperty(const MoaMmValue& propList, const MoaMmValue& property,
                                      const MoaMmValue& value) = 0;

protected:
  ~IMoaMmList() = default;
};

// The movie's player: Lingo handlers and Lingo globals by host symbol.
struct IMoaDrPlayer : IMoaUnknown {
  // `result` receives the handler's answer (VOID when it answers nothing), owned by the caller.
  virtual MoaError CallHandler(MoaMmSymbol name, MoaLong argCount, MoaMmValue* args, MoaMmValue* result) = 0;
  // The global's current value with one reference for the caller.
  virtual MoaError getGlobalVariable(MoaMmSymbol name, MoaMmValue* out) = 0;
  // The global keeps a reference of its own; the caller still owns its value.
  virtual MoaError setGlobalVariable(MoaMmSymbol name, const MoaMmValue& value) = 0;

protected:
  ~IMoaDrPlayer() = default;
};

// The message window.
struct IMoaMmUtils2 : IMoaUnknown {
  virtual MoaError printMessage(const char* text) = 0;

protected:
  ~IMoaMmUtils2() = default;
};

// The values the library passes to the file service when it appends to a file.
constexpr MoaLong MOA_FILE_STREAM_MODE = 0x20;
constexpr MoaLong MOA_STREAM_ACCESS_WRITE = 2;
constexpr MoaLong MOA_STREAM_SETTINGS = 1;

// A stream on a file, obtained from IMoaFile2 with one reference for the caller.
struct IMoaStream : IMoaUnknown {
  virtual MoaError open(MoaLong access, MoaLong settings) = 0;
  virtual MoaError getEnd(MoaLong* position) = 0;
  virtual MoaError setPosition(MoaLong position) = 0;
  virtual MoaError write(const void* data, MoaLong length, MoaLong* written) = 0;
  virtual MoaError close() = 0;

protected:
  ~IMoaStream() = default;
};

// A file, designated by name before any other call.
struct IMoaFile2 : IMoaUnknown {
  virtual MoaError setFileName(const char* name) = 0;
  virtual MoaError fileExists(bool* exists) = 0;
  virtual MoaError createFile() = 0;
  virtual MoaError getStream(MoaLong mode, IMoaStream** out) = 0;

protected:
  ~IMoaFile2() = default;
};

// ---------------------------------------------------------------------------
// Registry

// Dictionary entry types.
constexpr MoaLong MOA_DICT_TYPE_TEXT = 9;

// A dictionary of the registry: data stored under text keys. A size of 0 with the text
// type means a NUL-terminated text.
struct IMoaRegistryDict : IMoaUnknown {
  virtual MoaError put(MoaLong type, const void* data, MoaLong size, const char* key) = 0;

protected:
  ~IMoaRegistryDict() = default;
};

// The registry cache. `addRegistryEntry` adds an entry for a class and its interface to
// the given registry dictionary and lends the entry's own dictionary (no reference added).
struct IMoaRegistryCache : IMoaUnknown {
  virtual MoaError addRegistryEntry(IMoaRegistryDict* registry, MoaClassID classId, MoaInterfaceID iid,
                                    IMoaRegistryDict** entry) = 0;

protected:
  ~IMoaRegistryCache() = default;
};

// ---------------------------------------------------------------------------
// Interfaces the library implements

// Registration: the host asks the library to add its classes to the registry.
struct IMoaRegister : IMoaUnknown {
  virtual MoaError Register(IMoaRegistryCache* cache, IMoaRegistryDict* registry) = 0;

protected:
  ~IMoaRegister() = default;
};

// The script object: one Lingo call of a handler in the method table, by selector.
struct IMoaMmXScript : IMoaUnknown {
  virtual MoaError Call(MoaMmCallInfo* callInfo) = 0;

protected:
  ~IMoaMmXScript() = default;
};

// ---------------------------------------------------------------------------
// Objects of library classes

// The host's part at the start of every object of a library class. The host allocates
// the object with the size the library gives for its class, fills in this header and
// then calls the class's create function; it calls the destroy function before it
// frees the object. `self` is the object's own unknown, kept by the host: QueryInterface
// on it asks the library for one of the class's interfaces, and AddRef and Release count
// references to the whole object (the last Release destroys it). `callback` and
// `calloc` are lent for the object's lifetime and are never released by the library.
struct MoaObjectHeader {
  IMoaUnknown* self;
  IMoaCallback* callback;
  IMoaCalloc* calloc;
};

using MoaCreateFunction = MoaError (*)(void* object);
using MoaDestroyFunction = void (*)(void* object);
