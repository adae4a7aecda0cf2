/*
 * Answers the host's questions about the library's classes by walking one constant table.
 * walkClasses offers a row to two visitors, one for the class and one for its interface:
 * getClassForm copies out the size and functions, getInterface makes an interface object, and
 * getClassInfo counts entries and then fills a list. canUnloadNow relies on the count of live
 * interface objects instead, and getClassObject refuses every request.
 */
#include "host/XtraClasses.h"

#include <cstring>

#include "host/CMain.h"
#include "host/CMain_IMoaMmXScript.h"
#include "host/CTavrelRegister.h"
#include "host/CTavrelRegister_IMoaRegister.h"
#include "host/XtraInterface.h"
#include "host/ZMOAError.h"

namespace ZMOA {

namespace {

struct XtraClass {
  MoaGUID classId;
  MoaUlong classVersion;
  MoaUlong objectSize;
  MoaCreateFunction create;
  MoaDestroyFunction destroy;
  MoaGUID interfaceId;
  MoaUlong interfaceVersion;
  MoaError (*createInterface)(void* object, void** out);
};

// Each row must pair interfaceId with the function that creates that very interface. getClassInfo
// lists the rows in this order and sizes its result from them, so a new row needs no change there.
const XtraClass XTRA_CLASSES[] = {
    {CLSID_CTAVREL_REGISTER, XTRA_CLASS_VERSION, sizeof(CTavrelRegister), &CTavrelRegister::create,
     &CTavrelRegister::destroy, moaGUIDOf(IID_MOA_REGISTER), XTRA_INTERFACE_VERSION,
     &CTavrelRegister_IMoaRegister::create},
    {CLSID_CMAIN, XTRA_CLASS_VERSION, sizeof(CMain), &CMain::create, &CMain::destroy,
     moaGUIDOf(IID_MOA_MM_XSCRIPT), XTRA_INTERFACE_VERSION, &CMain_IMoaMmXScript::create},
};

// Visits the classes in table order, all of them or the one named by the filter:
// first the class itself, then its interface. Stops at the first visit that
// answers non-zero and answers that.
template <class ClassVisit, class InterfaceVisit>
MoaError walkClasses(const MoaGUID* filter, const ClassVisit& onClass, const InterfaceVisit& onInterface) {
  for (const XtraClass& xtraClass : XTRA_CLASSES) {
    if (filter != nullptr && !sameGUID(*filter, xtraClass.classId)) {
      continue;
    }
    if (const MoaError stop = onClass(xtraClass)) {
      return stop;
    }
    if (const MoaError stop = onInterface(xtraClass)) {
      return stop;
    }
  }
  return kMoaErr_NoErr;
}

// Ends a walk early without being an error: getClassForm translates it and getInterface ignores
// the walk's answer, so the host does not receive it.
constexpr MoaError STOP_WALK = 1;

} // namespace

bool sameGUID(const MoaGUID& a, const MoaGUID& b) {
  std::uint32_t wordsA[4];
  std::uint32_t wordsB[4];
  // Copying into words avoids reading a MoaGUID through a pointer of another type, which the
  // language does not allow.
  std::memcpy(wordsA, &a, sizeof wordsA);
  std::memcpy(wordsB, &b, sizeof wordsB);
  return wordsA[0] == wordsB[0] && wordsA[1] == wordsB[1] && wordsA[2] == wordsB[2] && wordsA[3] == wordsB[3];
}

MoaError getClassObject() {
  return ERR_CLASS_NOT_FOUND;
}

MoaError canUnloadNow() {
  return liveInterfaceCount() == 0 ? kMoaErr_NoErr : ERR_OBJECTS_ALIVE;
}

MoaError getClassForm(const MoaGUID* classId, MoaUlong* objectSize, MoaCreateFunction* create,
                      MoaDestroyFunction* destroy) {
  if (classId == nullptr || objectSize == nullptr || create == nullptr || destroy == nullptr) {
    return ERR_NULL_ARGUMENT;
  }
  const MoaError found = walkClasses(
      classId,
      [&](const XtraClass& xtraClass) {
        *objectSize = xtraClass.objectSize;
        *create = xtraClass.create;
        *destroy = xtraClass.destroy;
        // Stopping here tells a match from a walk that ran out; with an unknown class the three
        // outputs stay untouched.
        return STOP_WALK;
      },
      [](const XtraClass&) { return kMoaErr_NoErr; });
  return found == STOP_WALK ? kMoaErr_NoErr : ERR_CLASS_NOT_FOUND;
}

MoaError getInterface(void* object, const MoaGUID* classId, const MoaGUID* interfaceId, void** out) {
  if (classId == nullptr || interfaceId == nullptr || out == nullptr) {
    return ERR_NULL_ARGUMENT;
  }
  // Stands for an unknown class as well as for an interface the class lacks; in both cases out is
  // not written.
  MoaError result = ERR_NO_INTERFACE;
  walkClasses(
      classId, [](const XtraClass&) { return kMoaErr_NoErr; },
      [&](const XtraClass& xtraClass) {
        if (!sameGUID(*interfaceId, xtraClass.interfaceId)) {
          return kMoaErr_NoErr;
        }
        result = xtraClass.createInterface(object, out);
        return STOP_WALK;
      });
  return result;
}

MoaError getClassInfo(IMoaCalloc* calloc, MoaClassInfo** table) {
  if (calloc == nullptr || table == nullptr) {
    return ERR_NULL_ARGUMENT;
  }
  *table = nullptr;
  std::size_t entries = 0;
  const auto count = [&entries](const XtraClass&) {
    ++entries;
    return kMoaErr_NoErr;
  };
  // The same visitor serves both visits, so each class counts twice: two classes give 4 entries,
  // and with the terminator 5 * 40 = 200 bytes.
  walkClasses(nullptr, count, count);

  const std::size_t size = (entries + 1) * sizeof(MoaClassInfo);
  auto* const filled = static_cast<MoaClassInfo*>(calloc->allocate(size));
  if (filled == nullptr) {
    return ERR_OUT_OF_MEMORY;
  }
  // Zeros also make the terminating entry.
  std::memset(static_cast<void*>(filled), 0, size);
  // Must advance exactly as often as the counting walk did, or the terminating entry would be
  // lost.
  MoaClassInfo* next = filled;
  walkClasses(
      nullptr,
      [&next](const XtraClass& xtraClass) {
        *next++ = MoaClassInfo{xtraClass.classId, xtraClass.classVersion, CLASS_OWN_INTERFACE_ID,
                               CLASS_OWN_INTERFACE_VERSION};
        return kMoaErr_NoErr;
      },
      [&next](const XtraClass& xtraClass) {
        *next++ = MoaClassInfo{xtraClass.classId, xtraClass.classVersion, xtraClass.interfaceId,
                               xtraClass.interfaceVersion};
        return kMoaErr_NoErr;
      });
  *table = filled;
  return kMoaErr_NoErr;
}

} // namespace ZMOA
