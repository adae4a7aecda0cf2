// The five functions the library exports; everything else stays inside it.

#include "host/XtraEntryPoints.h"

#include <new>

#include "host/XtraClasses.h"
#include "host/ZMOAError.h"

#define TAVREL_EXPORT extern "C" __attribute__((visibility("default")))

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
// The runtime's own hook that frees its exception emergency pool.
void __freeres() noexcept;
} // namespace __gnu_cxx
#endif

namespace {

// The library carries its own copy of the C++ runtime, whose exception pool is
// allocated when the library is loaded and would be lost at every unload. This
// object is built before anything else of the library (its unit comes first),
// so it is destroyed after everything else, when no exception can follow.
struct RuntimeRelease {
  RuntimeRelease() = default;
  ~RuntimeRelease() {
#if defined(__GLIBCXX__)
    __gnu_cxx::__freeres();
#endif
  }
} gRuntimeRelease;

// Nothing may unwind into the host, whose frames know nothing of our exceptions.
template <class Entry> MoaError guarded(const Entry& entry) noexcept {
  try {
    return entry();
  } catch (const std::bad_alloc&) {
    return ZMOA::ERR_OUT_OF_MEMORY;
  } catch (...) {
    return ZMOA::ERR_NOT_INITIALIZED;
  }
}

} // namespace

TAVREL_EXPORT MoaError DllGetClassObject(const MoaGUID*, const MoaGUID*, void**) {
  return ZMOA::getClassObject();
}

TAVREL_EXPORT MoaError DllCanUnloadNow() {
  return ZMOA::canUnloadNow();
}

TAVREL_EXPORT MoaError DllGetClassForm(const MoaGUID* classId, MoaUlong* objectSize,
                                       MoaCreateFunction* create, MoaDestroyFunction* destroy) {
  return guarded([&] { return ZMOA::getClassForm(classId, objectSize, create, destroy); });
}

TAVREL_EXPORT MoaError DllGetInterface(void* object, const MoaGUID* classId, const MoaGUID* interfaceId,
                                       void** out) {
  return guarded([&] { return ZMOA::getInterface(object, classId, interfaceId, out); });
}

TAVREL_EXPORT MoaError DllGetClassInfo(IMoaCalloc* calloc, MoaClassInfo** table) {
  return guarded([&] { return ZMOA::getClassInfo(calloc, table); });
}
