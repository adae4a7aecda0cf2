/*
 * Checks a weighted selector through its virtual methods: after the base class's own check, the
 * non-zero weights counted with getWeight must agree with what numPossibilities reports.
 */
#include "foundation/ZWeightedSelector.h"

#include <ostream>

#include "foundation/ZDebug.h"

namespace ZUtilities {

ZWeightedSelector::~ZWeightedSelector() = default;

void ZWeightedSelector::print(std::ostream& out) const {
  out << "ZWeightedSelector{"
      << "}";
}

bool ZWeightedSelector::invariant() const {
  if (!ZSelector::invariant()) {
    return false;
  }
  unsigned nonZero = 0;
  for (unsigned i = 0; i < size(); ++i) {
    if (getWeight(i) != 0) {
      ++nonZero;
    }
  }
  if (nonZero != numPossibilities()) {
    ZDebug::reportsSuppressed();
    return false;
  }
  return true;
}

} // namespace ZUtilities
