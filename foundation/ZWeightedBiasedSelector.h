#pragma once
// Prefers the items of the highest weight: a draw starts among them and steps
// down to the next lower weight with probability lower * bias / current,
// repeatedly, then picks uniformly among the items of the weight reached. With
// bias 0 only items of the highest weight are drawn.

#include <iosfwd>
#include <memory>
#include <vector>

#include "foundation/ZIntegers.h"
#include "foundation/ZWeightedSelector.h"

namespace ZUtilities {

class ZWeightedBiasedSelector : public ZWeightedSelector {
public:
  ZWeightedBiasedSelector();
  explicit ZWeightedBiasedSelector(float bias);
  // Copies are independent of each other.
  ZWeightedBiasedSelector(const ZWeightedBiasedSelector& other);
  ZWeightedBiasedSelector& operator=(const ZWeightedBiasedSelector& other);
  ~ZWeightedBiasedSelector() override;

  void print(std::ostream& out) const override;
  unsigned operator()() override;
  unsigned size() const override;
  unsigned numPossibilities() const override;
  bool empty() const override;
  // Removes the items; the bias stays.
  void clear() override;

  void setWeights(const std::vector<ZTypes::ZULong>& weights) override;
  void zeroWeight(unsigned index) override;
  ZTypes::ZULong getWeight(unsigned index) const override;

private:
  struct PrivateData;
  std::unique_ptr<PrivateData> mData;
};

} // namespace ZUtilities
