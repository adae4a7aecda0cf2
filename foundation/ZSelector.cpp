/*
 * Gives selectors default printing and a consistency check.
 */
#include "foundation/ZSelector.h"

#include <ostream>

#include "foundation/ZDebug.h"

namespace ZUtilities {

ZSelector::~ZSelector() = default;

void ZSelector::print(std::ostream& out) const {
  out << "ZSelector{"
      << "}";
}

bool ZSelector::invariant() const {
  // With 5 items, 6 possibilities fail, and so do 0 possibilities unless empty() is true.
  if (numPossibilities() > size() || empty() != (numPossibilities() == 0)) {
    ZDebug::reportsSuppressed();
    return false;
  }
  return true;
}

} // namespace ZUtilities
