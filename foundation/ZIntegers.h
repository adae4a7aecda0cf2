#pragma once
// Fixed-width integers under the names the whole engine uses.

#include <cstdint>

namespace ZTypes {

typedef std::int32_t ZLong;
typedef std::uint32_t ZULong;
typedef std::int16_t ZShort;
typedef std::uint16_t ZUShort;
typedef std::uint8_t ZByte; // unsigned, like ZUByte; the signed byte is ZSByte
typedef std::int8_t ZSByte;
typedef std::uint8_t ZUByte;

} // namespace ZTypes
