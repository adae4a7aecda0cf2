#include "foundation/ZRandom.h"

#include <locale>
#include <sstream>

#include <boost/random/uniform_int.hpp>
#include <boost/random/uniform_smallint.hpp>

#include "foundation/ZDebug.h"
#include "foundation/ZException.h"
#include "foundation/ZTickClock.h"

namespace ZUtilities {

using ZTypes::ZULong;

namespace {

constexpr ZULong START_UP_SEED = 4357;
constexpr std::size_t STATE_WORDS = 624;

// Kept in reverse draw order, so that the next value is at the back.
std::vector<ZULong>& programmedValues() {
  static std::vector<ZULong> values;
  return values;
}

bool takeProgrammedValue(ZULong& value) {
  std::vector<ZULong>& values = programmedValues();
  if (values.empty()) {
    return false;
  }
  value = values.back();
  values.pop_back();
  if (values.empty()) {
    std::vector<ZULong>().swap(values);
  }
  return true;
}

ZULong checkedProgrammedValue(ZULong value, ZULong min, ZULong max) {
  if (value < min) {
    Z_THROW(ZTypes::ZException, "deterministic programmed value below requested range");
  }
  if (value > max) {
    Z_THROW(ZTypes::ZException, "deterministic programmed value above requested range");
  }
  return value;
}

// Boost's own integer seeding differs and adjusts the first word, so the state
// goes in through the generator's text form, which takes all 624 words as they
// are and starts a new twist at the first draw.
void fillState(boost::random::mt19937& generator, ZULong seed) {
  std::stringstream words;
  words.imbue(std::locale::classic());
  ZULong x = seed;
  for (std::size_t i = 0; i < STATE_WORDS; ++i) {
    x *= 69069u;
    words << x << ' ';
  }
  words >> generator;
}

} // namespace

boost::random::mt19937& randomGenerator() {
  // Seeded on first use rather than by a static constructor: the fill
  // allocates, and the allocations of static initialisation must stay few.
  static boost::random::mt19937 generator = [] {
    boost::random::mt19937 fresh;
    fillState(fresh, START_UP_SEED);
    return fresh;
  }();
  return generator;
}

void seedRandomGenerator(ZULong seed) {
  fillState(randomGenerator(), seed);
}

void reseedRandomGenerator() {
  const ZULong ticks = getTickCount();
  seedRandomGenerator(ticks != 0 ? ticks : START_UP_SEED);
}

template <> ZULong getNextValue<ZULong>(ZULong min, ZULong max) {
  if (min > max) {
    Z_ASSERTION_FAILED("assertion failed: min < max");
    return min;
  }
  if (min == max) {
    return min;
  }
  ZULong value = 0;
  if (takeProgrammedValue(value)) {
    return checkedProgrammedValue(value, min, max);
  }
  return boost::uniform_int<ZULong>(min, max)(randomGenerator());
}

template <> ZULong getNextValue<ZULong>(ZULong max) {
  return getNextValue<ZULong>(0, max);
}

template <> unsigned char getNextValue<unsigned char>(unsigned char max) {
  if (max == 0) {
    return 0;
  }
  ZULong value = 0;
  if (takeProgrammedValue(value)) {
    return static_cast<unsigned char>(checkedProgrammedValue(value, 0, max));
  }
  return boost::uniform_smallint<unsigned char>(0, max)(randomGenerator());
}

float getNextUniformReal() {
  ZULong output = 0;
  if (!takeProgrammedValue(output)) {
    output = static_cast<ZULong>(randomGenerator()());
  }
  // Exact in double; the one rounding is to float.
  return static_cast<float>(static_cast<double>(output) / 4294967296.0);
}

void programRandomValues(const std::vector<ZULong>& valuesInDrawOrder) {
  programmedValues().assign(valuesInDrawOrder.rbegin(), valuesInDrawOrder.rend());
}

std::size_t programmedRandomValuesLeft() {
  return programmedValues().size();
}

} // namespace ZUtilities
