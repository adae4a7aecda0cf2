/*
 * Opens an extension library with dlopen, resolves its five entry points and turns its class table
 * into XtraClass records from which the host can create objects. The constructor either finds all
 * five entry points or throws with the library closed again. classes() reads the table, the two
 * find functions pick a record from its result, and registerLibrary() runs the registration
 * object. The records hold function pointers into the library, so they must not be used once
 * close() or the destructor has unloaded it.
 */
#include "XtraLibrary.h"

#include <cstring>
#include <dlfcn.h>

namespace HostProgram {

namespace {

template <class Function> Function lookUp(void* handle, const char* name, const std::string& path) {
  dlerror();
  void* const symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    throw XtraLoadError(path + ": no entry point " + name);
  }
  Function function;
  // The bytes are copied because C++ does not promise a cast from an object pointer to a function
  // pointer.
  std::memcpy(&function, &symbol, sizeof function);
  return function;
}

bool sameGUID(const MoaGUID& a, const MoaGUID& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool isZero(const MoaGUID& guid) {
  return sameGUID(guid, MoaGUID{});
}

} // namespace

XtraLibrary::XtraLibrary(const std::string& path) : mPath(path) {
  mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (mHandle == nullptr) {
    const char* reason = dlerror();
    throw XtraLoadError(reason != nullptr ? reason : path + ": cannot be opened");
  }
  try {
    getClassObject = lookUp<DllGetClassObjectFunction>(mHandle, "DllGetClassObject", path);
    canUnloadNow = lookUp<DllCanUnloadNowFunction>(mHandle, "DllCanUnloadNow", path);
    getClassForm = lookUp<DllGetClassFormFunction>(mHandle, "DllGetClassForm", path);
    getInterface = lookUp<DllGetInterfaceFunction>(mHandle, "DllGetInterface", path);
    getClassInfo = lookUp<DllGetClassInfoFunction>(mHandle, "DllGetClassInfo", path);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the handle must be
    // closed here.
    dlclose(mHandle);
    mHandle = nullptr;
    throw;
  }
}

XtraLibrary::~XtraLibrary() {
  if (mHandle != nullptr) {
    dlclose(mHandle);
  }
}

std::vector<XtraClass> XtraLibrary::classes(IMoaCalloc* calloc) const {
  MoaClassInfo* table = nullptr;
  const MoaError code = getClassInfo(calloc, &table);
  if (code != 0 || table == nullptr) {
    throw XtraLoadError(mPath + ": no class table (error " + std::to_string(code) + ")");
  }
  std::vector<XtraClass> found;
  // Only an entry with both identifiers zero ends the table; one zero identifier alone does not.
  for (const MoaClassInfo* entry = table; !isZero(entry->classId) || !isZero(entry->interfaceId); ++entry) {
    if (sameGUID(entry->interfaceId, CLASS_OWN_INTERFACE_ID)) {
      continue;
    }
    XtraClass xtraClass{entry->classId, entry->interfaceId, {}};
    MoaUlong size = 0;
    Standin::LibraryClass& form = xtraClass.libraryClass;
    const MoaError formCode = getClassForm(&entry->classId, &size, &form.create, &form.destroy);
    if (formCode != 0) {
      calloc->free(table);
      throw XtraLoadError(mPath + ": no class form (error " + std::to_string(formCode) + ")");
    }
    form.classId = MoaClassID{entry->classId.data1};
    form.objectSize = size;
    // The closure copies the function pointer and the identifier, because entry points into the
    // table, which is freed before the closure is called.
    const DllGetInterfaceFunction query = getInterface;
    const MoaGUID classId = entry->classId;
    form.getInterface = [query, classId](void* object, MoaInterfaceID iid, void** out) {
      const MoaGUID interfaceId = moaGUIDOf(iid);
      return query(object, &classId, &interfaceId, out);
    };
    found.push_back(xtraClass);
  }
  calloc->free(table);
  return found;
}

bool XtraLibrary::close() {
  if (mHandle == nullptr) {
    return true;
  }
  dlclose(mHandle);
  mHandle = nullptr;
  // RTLD_NOLOAD loads nothing and yields a handle only if the library is still resident. That
  // handle counts as a new reference, so it is closed again below.
  void* const still = dlopen(mPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (still == nullptr) {
    return true;
  }
  dlclose(still);
  return false;
}

const XtraClass* findClassWithInterface(const std::vector<XtraClass>& classes, MoaInterfaceID iid) {
  for (const XtraClass& xtraClass : classes) {
    if (sameGUID(xtraClass.interfaceId, moaGUIDOf(iid))) {
      return &xtraClass;
    }
  }
  return nullptr;
}

const XtraClass* findRegisteredClass(const std::vector<XtraClass>& classes, MoaClassID classId) {
  for (const XtraClass& xtraClass : classes) {
    if (xtraClass.libraryClass.classId == classId) {
      return &xtraClass;
    }
  }
  return nullptr;
}

MoaError registerLibrary(Standin::TestHost& host, const XtraClass& registration) {
  void* object = nullptr;
  MoaError result = host.createObject(registration.libraryClass, &object);
  if (result == 0) {
    void* face = nullptr;
    result = host.queryObject(object, IID_MOA_REGISTER, &face);
    if (result == 0 && face != nullptr) {
      auto* registrar = static_cast<IMoaRegister*>(face);
      result = host.registerLibrary(registrar);
      registrar->Release();
    }
  }
  // Runs on failure too, so an object handed out along with an error is still released.
  if (object != nullptr) {
    host.releaseObject(object);
  }
  return result;
}

} // namespace HostProgram
