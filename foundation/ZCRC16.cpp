#include "foundation/ZCRC16.h"

#include <array>

namespace ZUtilities {
namespace {

using CRCTable = std::array<ZTypes::ZUShort, 256>;

constexpr unsigned reflect(unsigned value, int bits) {
  unsigned result = 0;
  for (int bit = 0; bit < bits; ++bit) {
    if (value & (1u << bit)) {
      result |= 1u << (bits - 1 - bit);
    }
  }
  return result;
}

// The non-reflected computation for 0x8005, stored bit-reversed at the
// bit-reversed index: the table of the reflected polynomial 0xA001.
constexpr CRCTable buildTable() {
  CRCTable table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned r = 0;
    for (unsigned bit = 0x80; bit != 0; bit >>= 1) {
      if (byte & bit) {
        r ^= 0x8000;
      }
      r = (r & 0x8000) ? ((r << 1) ^ 0x8005) : (r << 1);
      r &= 0xFFFF;
    }
    table[reflect(byte, 8)] = static_cast<ZTypes::ZUShort>(reflect(r, 16));
  }
  return table;
}

// Built by the compiler: nothing to initialise at run time and nothing to race on.
constexpr CRCTable TABLE = buildTable();

static_assert(TABLE[1] == 0xC0C1 && TABLE[128] == 0xA001 && TABLE[255] == 0x4040,
              "table of the reflected polynomial 0xA001");

} // namespace

void ZCRC16::update(ZTypes::ZUByte byte) {
  const unsigned index = (byte ^ mRegister) & 0xFF;
  mRegister = static_cast<ZTypes::ZUShort>((mRegister >> 8) ^ TABLE[index]);
}

void ZCRC16::update(const ZTypes::ZUByte* begin, const ZTypes::ZUByte* end) {
  for (const ZTypes::ZUByte* p = begin; p != end; ++p) {
    update(*p);
  }
}

} // namespace ZUtilities
