/*
 * Defines the factory base's virtual destructor, defaulted out of line.
 */
#include "foundation/ZWeightedSelectorFactory.h"

namespace ZUtilities {

ZWeightedSelectorFactory::~ZWeightedSelectorFactory() = default;

} // namespace ZUtilities
