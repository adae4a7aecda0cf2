#pragma once
// The host bridge's result codes and its exception, which carries a host result
// code along with the engine exception's message, unit, line and function.

#include <string>

#include "HostInterfaces.h"
#include "foundation/ZException.h"

namespace ZMOA {

constexpr MoaError moaCode(std::uint32_t bits) {
  return static_cast<MoaError>(bits);
}

constexpr MoaError kMoaErr_NoErr = 0;
// A null or unusable argument.
constexpr MoaError ERR_NULL_ARGUMENT = moaCode(0x80040001u);
constexpr MoaError ERR_OUT_OF_MEMORY = moaCode(0x80040002u);
// The library cannot be unloaded while its interface objects are alive.
constexpr MoaError ERR_OBJECTS_ALIVE = moaCode(0x80040003u);
// A required host interface, or a requested library interface, is missing.
constexpr MoaError ERR_NO_INTERFACE = moaCode(0x80040004u);
constexpr MoaError ERR_CLASS_NOT_FOUND = moaCode(0x80040005u);
// A call whose selector has no handler.
constexpr MoaError ERR_UNKNOWN_HANDLER = moaCode(0x80040008u);
// A host interface that an operation needs has not been set up.
constexpr MoaError ERR_NOT_INITIALIZED = moaCode(0x80040012u);
// The dispatcher's value until a handler has run.
constexpr MoaError ERR_HANDLER_NOT_CALLED = moaCode(0x80040014u);
// The host lent a null text for a string value.
constexpr MoaError ERR_NULL_STRING_POINTER = moaCode(0x80040BBBu);

// A host result is a failure when it has all of these bits set.
constexpr MoaError FAILURE_MASK = moaCode(0x80040000u);

constexpr bool failed(MoaError code) {
  return (code & FAILURE_MASK) == FAILURE_MASK;
}

class ZMOAError : public ZTypes::ZException {
public:
  ZMOAError(const char* file, int line, const char* function, const char* message, MoaError code);
  ZMOAError(const char* file, int line, const char* function, const std::string& message, MoaError code);
  ~ZMOAError() override;

  MoaError getCode() const { return mCode; }

  MoaError mCode; // the host result code
};

} // namespace ZMOA

// Throws the not-set-up error unless `pointer` is set; `name` is the pointer's
// name as the message shows it.
#define ZMOA_REQUIRE(pointer, name)                                                                          \
  do {                                                                                                       \
    if (!(pointer)) {                                                                                        \
      Z_THROW(::ZMOA::ZMOAError, "haven't been initialized with needed callback (" name ")",                 \
              ::ZMOA::ERR_NOT_INITIALIZED);                                                                  \
    }                                                                                                        \
  } while (false)

// Makes a host call and throws its result with `message` when the result is a failure.
#define ZMOA_CHECK(call, message)                                                                            \
  do {                                                                                                       \
    const MoaError zmoaResult = (call);                                                                      \
    if (::ZMOA::failed(zmoaResult)) {                                                                        \
      Z_THROW(::ZMOA::ZMOAError, message, zmoaResult);                                                       \
    }                                                                                                        \
  } while (false)
