#pragma once
// Our stand-in for the multimedia host: one object per test (or per run of the host
// program) that implements every host interface the engine uses, keeps the host's
// values, symbols, Lingo globals and handlers, records what the engine did to it and
// can be told to fail.

#include "HostCodes.h"
#include "HostInterfaces.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Standin {

// What the library's entry points tell the host about one of its classes.
struct LibraryClass {
  MoaClassID classId{0};
  std::size_t objectSize = 0;
  MoaCreateFunction create = nullptr;
  MoaDestroyFunction destroy = nullptr;
  // How the host asks the library for an interface of one of the class's objects.
  std::function<MoaError(void* object, MoaInterfaceID iid, void** out)> getInterface;
};

struct AlertCall {
  std::string text;
  std::string title;
  MoaLong buttonSet;
  MoaLong icon;
  MoaLong reserved;
};

struct AllocatorCounters {
  std::size_t allocations = 0; // blocks handed out
  std::size_t frees = 0;       // blocks given back
  std::size_t failures = 0;    // requests answered with null
  std::size_t liveBlocks = 0;
  std::size_t liveBytes = 0;
};

class TestHost {
public:
  // A Lingo handler that the host itself defines. Arguments are lent; the answer is a
  // value whose reference passes to the caller (VOID when the handler answers nothing).
  using Handler = std::function<MoaMmValue(TestHost& host, const std::vector<MoaMmValue>& args)>;

  TestHost();
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  // --- The host's interfaces -------------------------------------------------
  // What a library object's header receives: lent, never to be released.
  IMoaCallback* callback();
  IMoaCalloc* calloc();
  // The shared services, lent for tests that drive one part of the engine directly
  // (no reference is added; code under test obtains its own through the callback).
  IMoaMmValue* valueInterface();
  IMoaMmList* listInterface();
  IMoaDrPlayer* playerInterface();
  IMoaMmUtils2* messageInterface();

  // References the host has handed out and not had back, over all its interfaces or
  // over those of one identifier.
  MoaUlong interfaceReferences() const;
  MoaUlong interfaceReferences(MoaInterfaceID iid) const;
  // Every QueryInterface and createInstance asked of the callback, in order.
  const std::vector<MoaInterfaceID>& interfaceRequests() const;

  // --- Fault injection -------------------------------------------------------
  // Every operation can be made to fail by its name; listCount, which answers no code,
  // then answers 0. The allocator has its own switch.
  // The callback answers null with success for this interface.
  void withholdInterface(MoaInterfaceID iid);
  // The callback answers this code (and null) for this interface.
  void failInterface(MoaInterfaceID iid, MoaError code);
  // An operation answers `code`: after letting `skip` calls through, for `times` calls
  // (-1: every later call). `operation` is a method name ("ValueRelease") or one
  // qualified by its interface ("IMoaStream::write"). A failed Release still drops the
  // reference and answers the code in place of the count.
  void failCall(const std::string& operation, MoaError code, int skip = 0, int times = -1);
  // Allocations answer null once `after` more blocks have been handed out.
  void failAllocations(std::size_t after = 0);
  // Only the one allocation after `after` more blocks answers null.
  void failOneAllocation(std::size_t after);
  // ValueToStringPtr answers success with a null text (the lend still has to be given back).
  void lendNullStrings(bool on);
  // ValueStringLength answers this length in place of the text's own.
  void reportStringLength(std::optional<MoaLong> length);
  // Ends every fault and odd answer above.
  void clearFaults();

  // --- Values ------------------------------------------------------------------
  // Values made here carry one reference for the caller. Inspectors lend; they throw
  // std::invalid_argument for a handle that is not live (a mistake of the test).
  MoaMmValue voidValue() const;
  MoaMmValue makeInteger(MoaLong number);
  MoaMmValue makeFloat(double number);
  MoaMmValue makeSymbol(const std::string& name);
  MoaMmValue makeString(const std::string& text);
  // The containers take references of their own on the entries.
  MoaMmValue makeList(const std::vector<MoaMmValue>& entries);
  MoaMmValue makePropList(const std::vector<std::pair<MoaMmValue, MoaMmValue>>& pairs);
  void addRef(const MoaMmValue& value);
  void release(const MoaMmValue& value);

  bool isVoid(const MoaMmValue& value) const;
  bool isLive(const MoaMmValue& value) const;
  MoaLong refCount(const MoaMmValue& value) const; // 0 for VOID and for handles not live
  MoaMmValueType typeOf(const MoaMmValue& value) const;
  MoaLong integerOf(const MoaMmValue& value) const;
  double floatOf(const MoaMmValue& value) const;
  MoaMmSymbol symbolOf(const MoaMmValue& value) const;
  std::string stringOf(const MoaMmValue& value) const;
  std::vector<MoaMmValue> entriesOf(const MoaMmValue& list) const;
  std::vector<std::pair<MoaMmValue, MoaMmValue>> propertiesOf(const MoaMmValue& propList) const;

  // Values that still hold a reference, including those inside containers and globals.
  std::size_t liveValues() const;
  // String texts lent and not yet given back.
  std::size_t lentStrings() const;

  // --- Symbols -----------------------------------------------------------------
  // Interned without regard to case; the first spelling is kept.
  MoaMmSymbol symbol(const std::string& name);
  std::string symbolName(MoaMmSymbol symbol) const;

  // --- Lingo globals -----------------------------------------------------------
  // The global keeps a reference of its own; the caller keeps its value.
  void setGlobal(const std::string& name, const MoaMmValue& value);
  // Lent; VOID for a global never set.
  MoaMmValue global(const std::string& name);
  void clearGlobals();

  // --- Lingo handlers and the library's script objects ---------------------
  void defineHandler(const std::string& name, Handler handler);
  // Names of every handler asked for through CallHandler, in order.
  const std::vector<std::string>& handlerCalls() const;

  // Lets the library register its classes; the script class's method table ("msgTable")
  // then decides which handler names a Lingo call routes into the library.
  MoaError registerLibrary(IMoaRegister* registration);
  // Text stored under `key` in the registry entry of the class registered with `iid`.
  std::optional<std::string> registryText(MoaInterfaceID iid, const std::string& key) const;
  std::optional<MoaClassID> registeredClass(MoaInterfaceID iid) const;
  // Sets the method table directly (in place of registration).
  void setMethodTable(const std::string& text);
  // Selector of a declared handler, -1 when the table has none of that name.
  MoaLong selectorOf(const std::string& handler) const;

  // Makes an object of a library class: allocates it through the host allocator, fills
  // its header and calls the create function, whose result is answered. The object is
  // handed out with one reference also when creation failed.
  MoaError createObject(const LibraryClass& libraryClass, void** object);
  MoaError queryObject(void* object, MoaInterfaceID iid, void** out);
  MoaUlong releaseObject(void* object);
  std::size_t liveObjects() const;
  // The script object that takes routed calls, in place of the newest live object.
  void attachScript(IMoaMmXScript* script);

  // A Lingo call of one of the library's handlers: `result` receives the answer, owned
  // by the caller; the arguments stay the caller's.
  MoaError callScript(const std::string& handler, const std::vector<MoaMmValue>& args, MoaMmValue* result);
  MoaError callScript(MoaLong selector, const std::vector<MoaMmValue>& args, MoaMmValue* result);

  // --- Message window, alert, files, allocator -------------------------------
  const std::vector<std::string>& messages() const;
  void clearMessages();
  void setMessageEcho(std::function<void(const std::string&)> echo);

  const std::vector<AlertCall>& alerts() const;
  void setAlertAnswer(MoaLong answer);

  // The only directory the file service reaches; without one every file name is refused.
  void setFileDirectory(const std::filesystem::path& directory);

  AllocatorCounters allocatorCounters() const;

  // --- Protocol violations ------------------------------------------------------
  // Misuse of the host by its caller: released or bogus handles, over-released
  // interfaces, texts given back twice ... in the order they happened.
  const std::vector<std::string>& violations() const;
  void clearViolations();

  class State;

private:
  std::unique_ptr<State> mState;
};

} // namespace Standin
