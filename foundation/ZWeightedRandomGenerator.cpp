/*
 * Turns the weights into running sums and draws by looking up a random number between 1 and the
 * total in them. The weights themselves are not stored: getWeight recovers one as the difference
 * of neighbouring sums, so zeroWeight has to lower the sums from its item onwards. mTotal equals
 * the last sum, or 0 when there are no items.
 */
#include "foundation/ZWeightedRandomGenerator.h"

#include <algorithm>
#include <ostream>

#include "foundation/ZException.h"
#include "foundation/ZRandom.h"

namespace ZUtilities {

using ZTypes::ZULong;

ZWeightedRandomGenerator::ZWeightedRandomGenerator() : mTotal(0), mNonZeroCount(0) {}

ZWeightedRandomGenerator::ZWeightedRandomGenerator(const std::vector<ZULong>& weights)
    : mTotal(0), mNonZeroCount(0) {
  setWeights(weights);
}

ZWeightedRandomGenerator::~ZWeightedRandomGenerator() = default;

void ZWeightedRandomGenerator::print(std::ostream& out) const {
  out << "ZWeightedRandomGenerator{"
      << "}";
}

unsigned ZWeightedRandomGenerator::operator()() {
  if (mNonZeroCount == 0) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to draw from a selector with no non-zero weight");
  }
  // Starting at 1 keeps out leading items of weight 0, whose sum is 0. With weights 2, 0, 3 the
  // sums are 2, 2, 5: an r of 1 or 2 gives item 0, and 3 to 5 gives item 2.
  const ZULong r = getNextValue<ZULong>(1, mTotal);
  // The first item whose running sum reaches r; an item of weight 0 shares its
  // predecessor's sum and so is never the first.
  const auto found = std::lower_bound(mRunningSums.begin(), mRunningSums.end(), r);
  return static_cast<unsigned>(found - mRunningSums.begin());
}

unsigned ZWeightedRandomGenerator::size() const {
  return static_cast<unsigned>(mRunningSums.size());
}

unsigned ZWeightedRandomGenerator::numPossibilities() const {
  return mNonZeroCount;
}

bool ZWeightedRandomGenerator::empty() const {
  return mNonZeroCount == 0;
}

void ZWeightedRandomGenerator::clear() {
  mRunningSums.clear();
  mTotal = 0;
  mNonZeroCount = 0;
}

void ZWeightedRandomGenerator::setWeights(const std::vector<ZULong>& weights) {
  std::vector<ZULong> sums(weights.size());
  ZULong sum = 0;
  ZULong nonZero = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const ZULong next = sum + weights[i];
    // Unsigned addition wraps around, so a sum smaller than the one before it means overflow.
    if (next < sum) {
      // Half-built sums would draw wrongly: leave nothing to draw from.
      clear();
      Z_THROW(ZTypes::ZBadParameterException, "running sum overflow");
    }
    sum = next;
    sums[i] = sum;
    if (weights[i] != 0) {
      ++nonZero;
    }
  }
  mRunningSums.swap(sums);
  mTotal = sum;
  mNonZeroCount = nonZero;
}

void ZWeightedRandomGenerator::zeroWeight(unsigned index) {
  const ZULong weight = getWeight(index);
  if (weight == 0) {
    return;
  }
  --mNonZeroCount;
  mTotal -= weight;
  // For weights 2, 0, 3, zeroing item 0 turns the sums 2, 2, 5 into 0, 0, 3, leaving the later
  // weights unchanged.
  for (std::size_t i = index; i < mRunningSums.size(); ++i) {
    mRunningSums[i] -= weight;
  }
}

ZULong ZWeightedRandomGenerator::getWeight(unsigned index) const {
  if (index >= mRunningSums.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "index out of range");
  }
  return index == 0 ? mRunningSums[0] : mRunningSums[index] - mRunningSums[index - 1];
}

} // namespace ZUtilities
