#pragma once

#include "foundation/ZTypes.h"

namespace ZUtilities {

// CRC-16/ARC (polynomial 0x8005, reflected, initial value 0, no final XOR); the
// map signatures are this CRC over a map definition's bytes. A fresh object
// starts a new CRC; there is no reset.
class ZCRC16 {
public:
  ZCRC16() = default;

  void update(ZTypes::ZUByte byte);
  // Feeds [begin, end) in order.
  void update(const ZTypes::ZUByte* begin, const ZTypes::ZUByte* end);

  ZTypes::ZUShort operator()() const { return mRegister; }

private:
  // Held by value so that copies are independent and nothing needs freeing.
  ZTypes::ZUShort mRegister = 0;
};

} // namespace ZUtilities
