/*
 * Clears the option maps of the phases and turns value symbols into plain numbers.
 */
#include "rules/PhaseConfigurations.h"

#include "model/TavrelSymbols.h"

namespace Tavrel {

namespace {

constexpr ZTypes::ZLong NUMBER_OF_VALUE_SYMBOLS = 8;
static_assert(SymbolNumbers::value7 - SymbolNumbers::value0 == NUMBER_OF_VALUE_SYMBOLS - 1,
              "the number words are one stretch");

} // namespace

void PhaseConfigurations::reset() {
  resize(0);
  // Bounded by max_size, since the logical size is 0 by now and a loop up to it would clear
  // nothing.
  for (std::size_t phase = 0; phase < max_size(); ++phase) {
    ZArray::operator[](phase).clear();
  }
}

unsigned char symbolToValue(ZTypes::Symbol symbol) {
  const ZTypes::ZLong value = stretchOffset(value0, NUMBER_OF_VALUE_SYMBOLS, symbol);
  if (value < 0) {
    Z_THROW(ZTypes::ZException, "No value established for passed value");
  }
  return static_cast<unsigned char>(value);
}

} // namespace Tavrel
