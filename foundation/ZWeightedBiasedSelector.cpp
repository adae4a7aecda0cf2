/*
 * Keeps the items grouped by weight in an ordered map, beside the plain weight list that answers
 * getWeight. A draw walks the groups from the highest weight downwards and picks from the one
 * where it stops. setWeights rebuilds the groups, the list and the non-zero count together, and
 * zeroWeight updates all three, so the groups hold exactly the items of non-zero weight.
 */
#include "foundation/ZWeightedBiasedSelector.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <ostream>

#include "foundation/ZException.h"
#include "foundation/ZRandom.h"

namespace ZUtilities {

using ZTypes::ZULong;

struct ZWeightedBiasedSelector::PrivateData {
  explicit PrivateData(float bias) : mBias(bias), mNonZeroCount(0) {}

  // For each non-zero weight present, the items of that weight in ascending order.
  std::map<ZULong, std::vector<ZULong>> mGroups;
  std::vector<ZULong> mWeights;
  float mBias;
  ZULong mNonZeroCount;
};

ZWeightedBiasedSelector::ZWeightedBiasedSelector() : mData(std::make_unique<PrivateData>(0.0f)) {}

ZWeightedBiasedSelector::ZWeightedBiasedSelector(float bias) : mData(std::make_unique<PrivateData>(bias)) {}

// Copying the whole PrivateData duplicates groups, weights, count and bias, so the two selectors
// share no state.
ZWeightedBiasedSelector::ZWeightedBiasedSelector(const ZWeightedBiasedSelector& other)
    : ZWeightedSelector(other), mData(std::make_unique<PrivateData>(*other.mData)) {}

ZWeightedBiasedSelector& ZWeightedBiasedSelector::operator=(const ZWeightedBiasedSelector& other) {
  if (this != &other) {
    ZWeightedSelector::operator=(other);
    *mData = *other.mData;
  }
  return *this;
}

ZWeightedBiasedSelector::~ZWeightedBiasedSelector() = default;

void ZWeightedBiasedSelector::print(std::ostream& out) const {
  out << "ZWeightedBiasedSelector{"
      << "}";
}

unsigned ZWeightedBiasedSelector::operator()() {
  auto& groups = mData->mGroups;
  if (groups.empty()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to draw from a selector with no non-zero weight");
  }
  auto current = groups.rbegin();
  for (auto lower = std::next(current); lower != groups.rend(); lower = std::next(current)) {
    // With weights 10 and 5 and bias 0.5, the chance to step down is 5 * 0.5 / 10 = 0.25. A
    // further step is measured against the weight just reached, not against the highest.
    const float chance = static_cast<float>(lower->first) * mData->mBias / static_cast<float>(current->first);
    if (!(getNextUniformReal() < chance)) {
      break;
    }
    current = lower;
  }
  const std::vector<ZULong>& items = current->second;
  return static_cast<unsigned>(items[getNextValue<ZULong>(static_cast<ZULong>(items.size() - 1))]);
}

unsigned ZWeightedBiasedSelector::size() const {
  return static_cast<unsigned>(mData->mWeights.size());
}

unsigned ZWeightedBiasedSelector::numPossibilities() const {
  return mData->mNonZeroCount;
}

bool ZWeightedBiasedSelector::empty() const {
  return mData->mNonZeroCount == 0;
}

void ZWeightedBiasedSelector::clear() {
  mData->mGroups.clear();
  mData->mWeights.clear();
  mData->mNonZeroCount = 0;
}

void ZWeightedBiasedSelector::setWeights(const std::vector<ZULong>& weights) {
  clear();
  mData->mWeights = weights;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] != 0) {
      // Indexes arrive in rising order, which keeps each group sorted for the binary search in
      // zeroWeight.
      mData->mGroups[weights[i]].push_back(static_cast<ZULong>(i));
      ++mData->mNonZeroCount;
    }
  }
}

void ZWeightedBiasedSelector::zeroWeight(unsigned index) {
  // getWeight also checks the range, so a bad index throws before anything has changed.
  const ZULong weight = getWeight(index);
  if (weight == 0) {
    return;
  }
  --mData->mNonZeroCount;
  mData->mWeights[index] = 0;
  const auto group = mData->mGroups.find(weight);
  std::vector<ZULong>& items = group->second;
  items.erase(std::lower_bound(items.begin(), items.end(), index));
  // An emptied group has to go: a draw that stopped there would have no item to pick, and size() -
  // 1 would wrap around.
  if (items.empty()) {
    mData->mGroups.erase(group);
  }
}

ZULong ZWeightedBiasedSelector::getWeight(unsigned index) const {
  if (index >= mData->mWeights.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "index out of range");
  }
  return mData->mWeights[index];
}

} // namespace ZUtilities
