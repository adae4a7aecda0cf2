#pragma once
// Draws item i with probability weight(i) / total, by a binary search of the
// running sums of the weights.

#include <iosfwd>
#include <vector>

#include "foundation/ZIntegers.h"
#include "foundation/ZWeightedSelector.h"

namespace ZUtilities {

class ZWeightedRandomGenerator : public ZWeightedSelector {
public:
  ZWeightedRandomGenerator();
  explicit ZWeightedRandomGenerator(const std::vector<ZTypes::ZULong>& weights);
  ~ZWeightedRandomGenerator() override;

  void print(std::ostream& out) const override;
  unsigned operator()() override;
  unsigned size() const override;
  unsigned numPossibilities() const override;
  bool empty() const override;
  void clear() override;

  // A total above 0xFFFFFFFF throws ZTypes::ZBadParameterException and leaves
  // the generator with no items.
  void setWeights(const std::vector<ZTypes::ZULong>& weights) override;
  void zeroWeight(unsigned index) override;
  ZTypes::ZULong getWeight(unsigned index) const override;

private:
  std::vector<ZTypes::ZULong> mRunningSums;
  ZTypes::ZULong mTotal;
  ZTypes::ZULong mNonZeroCount;
};

} // namespace ZUtilities
