#pragma once
// A selector whose items carry non-negative integer weights; an item of weight
// 0 is never drawn.

#include <iosfwd>
#include <vector>

#include "foundation/ZIntegers.h"
#include "foundation/ZSelector.h"

namespace ZUtilities {

class ZWeightedSelector : public ZSelector {
public:
  ~ZWeightedSelector() override;

  void print(std::ostream& out) const override;
  bool invariant() const override;

  // Replaces all items: item i gets weights[i].
  virtual void setWeights(const std::vector<ZTypes::ZULong>& weights) = 0;
  // Item index can no longer be drawn.
  virtual void zeroWeight(unsigned index) = 0;
  virtual ZTypes::ZULong getWeight(unsigned index) const = 0;
};

} // namespace ZUtilities
