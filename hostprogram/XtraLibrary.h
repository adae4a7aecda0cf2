#pragma once
// The library loaded the way the host loads an extension: opened by path, its
// five entry points looked up, its classes read from its class table.

#include <stdexcept>
#include <string>
#include <vector>

#include "TestHost.h"
#include "host/XtraEntryPoints.h"

namespace HostProgram {

class XtraLoadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One class of the library with the interface its table names for it.
struct XtraClass {
  MoaGUID classId;
  MoaGUID interfaceId;
  // What the stand-in host needs to make the class's objects.
  Standin::LibraryClass libraryClass;
};

class XtraLibrary {
public:
  // Throws XtraLoadError when the file cannot be opened or lacks an entry point.
  explicit XtraLibrary(const std::string& path);
  // Closes the library when close() has not.
  ~XtraLibrary();
  XtraLibrary(const XtraLibrary&) = delete;
  XtraLibrary& operator=(const XtraLibrary&) = delete;

  const std::string& path() const { return mPath; }

  // The classes of the class table, each with its create and destroy functions.
  // Throws XtraLoadError when the table or a class form cannot be had.
  std::vector<XtraClass> classes(IMoaCalloc* calloc) const;

  // Closes the library and answers whether it has left the process.
  bool close();

  DllGetClassObjectFunction getClassObject = nullptr;
  DllCanUnloadNowFunction canUnloadNow = nullptr;
  DllGetClassFormFunction getClassForm = nullptr;
  DllGetInterfaceFunction getInterface = nullptr;
  DllGetClassInfoFunction getClassInfo = nullptr;

private:
  std::string mPath;
  void* mHandle = nullptr;
};

// The class whose table entry names this interface, or null.
const XtraClass* findClassWithInterface(const std::vector<XtraClass>& classes, MoaInterfaceID iid);
// The class the host's registry knows by this identifier, or null.
const XtraClass* findRegisteredClass(const std::vector<XtraClass>& classes, MoaClassID classId);

// The registration class's Register, as the host runs it when it builds its
// registry; answers the first failure.
MoaError registerLibrary(Standin::TestHost& host, const XtraClass& registration);

} // namespace HostProgram
