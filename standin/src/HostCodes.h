#pragma once
// The stand-in host's own result codes. All of them carry the failure bits 0x80040000
// and none of them equals a code the engine defines for itself.

#include "HostInterfaces.h"

namespace Standin {

constexpr MoaError hostCode(std::uint32_t bits) {
  return static_cast<MoaError>(bits);
}

// A value handle that this host never made.
constexpr MoaError HOST_ERR_BAD_VALUE = hostCode(0x80040201u);
// A value handle whose last reference is already gone.
constexpr MoaError HOST_ERR_RELEASED_VALUE = hostCode(0x80040202u);
// The value is not of the kind the operation works on.
constexpr MoaError HOST_ERR_WRONG_TYPE = hostCode(0x80040203u);
// The property list holds no such property.
constexpr MoaError HOST_ERR_NO_PROPERTY = hostCode(0x80040204u);
// A list index outside 1 to the count.
constexpr MoaError HOST_ERR_INDEX_RANGE = hostCode(0x80040205u);
// No Lingo handler of that name, or no script object to take the call.
constexpr MoaError HOST_ERR_NO_HANDLER = hostCode(0x80040206u);
// A null pointer, an unknown symbol or a value outside what the operation accepts.
constexpr MoaError HOST_ERR_BAD_ARGUMENT = hostCode(0x80040207u);
// The host has no interface of the requested kind.
constexpr MoaError HOST_ERR_NO_INTERFACE = hostCode(0x80040208u);
// The host has no class of the requested identifier.
constexpr MoaError HOST_ERR_NO_CLASS = hostCode(0x80040209u);
// A file name that would reach outside the host's file directory, or no directory at all.
constexpr MoaError HOST_ERR_FILE_NAME = hostCode(0x8004020Au);
// The operating system refused a file operation.
constexpr MoaError HOST_ERR_FILE_IO = hostCode(0x8004020Bu);
// A string text given back that was not lent.
constexpr MoaError HOST_ERR_NOT_LENT = hostCode(0x8004020Cu);
// The host's allocator had no memory for an object of a library class.
constexpr MoaError HOST_ERR_NO_MEMORY = hostCode(0x8004020Du);

} // namespace Standin
