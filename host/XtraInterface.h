#pragma once
// What both of the library's interface objects share: they live in memory of
// their owner's allocator, pass QueryInterface to their owner, and hold one
// reference to the owner per reference of their own plus one for as long as
// they exist.

#include <new>

#include "HostInterfaces.h"
#include "host/ZMOAError.h"

namespace ZMOA {

// Interface objects alive in the process; the library may unload only at 0.
MoaUlong liveInterfaceCount();

namespace details {
void countInterfaceMade();
void countInterfaceFreed();
} // namespace details

template <class Derived, class Interface> class XtraInterface : public Interface {
public:
  // Makes one with a reference count of 1 and stores it in `out`.
  static MoaError create(void* owner, void** out);

  MoaError QueryInterface(MoaInterfaceID iid, void** out) override {
    return mOwner->self->QueryInterface(iid, out);
  }

  MoaUlong AddRef() override {
    mOwner->self->AddRef();
    return ++mRefCount;
  }

  MoaUlong Release() override {
    // Taken before the object may free itself below.
    IMoaUnknown* const owner = mOwner->self;
    IMoaCalloc* const calloc = mOwner->calloc;
    const MoaUlong count = --mRefCount;
    if (count == 0) {
      Derived* const self = static_cast<Derived*>(this);
      self->~Derived();
      calloc->free(self);
      details::countInterfaceFreed();
      owner->Release();
    }
    owner->Release();
    return count;
  }

protected:
  explicit XtraInterface(MoaObjectHeader* owner) : mOwner(owner), mRefCount(1) {}
  ~XtraInterface() = default;

  // The owning object's host header; the object's own fields follow it.
  MoaObjectHeader* const mOwner;

private:
  MoaUlong mRefCount;
};

template <class Derived, class Interface>
MoaError XtraInterface<Derived, Interface>::create(void* owner, void** out) {
  if (out == nullptr) {
    return ERR_NULL_ARGUMENT;
  }
  *out = nullptr;
  auto* const header = static_cast<MoaObjectHeader*>(owner);
  if (header == nullptr || header->self == nullptr || header->calloc == nullptr) {
    return ERR_NULL_ARGUMENT;
  }
  void* memory = nullptr;
  while ((memory = header->calloc->allocate(sizeof(Derived))) == nullptr) {
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      return ERR_OUT_OF_MEMORY;
    }
    try {
      handler();
    } catch (...) {
      return ERR_OUT_OF_MEMORY;
    }
  }
  Derived* const object = new (memory) Derived(header);
  header->self->AddRef();
  header->self->AddRef();
  details::countInterfaceMade();
  *out = static_cast<Interface*>(object);
  return kMoaErr_NoErr;
}

} // namespace ZMOA
