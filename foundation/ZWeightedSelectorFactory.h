#pragma once
// Factories of empty selectors, so that a move tree can be configured with a
// selector kind (and its constructor argument) once and make one selector per
// node.

#include <memory>

#include "foundation/ZWeightedSelector.h"

namespace ZUtilities {

class ZWeightedSelectorFactory {
public:
  ZWeightedSelectorFactory() = default;
  ZWeightedSelectorFactory(const ZWeightedSelectorFactory&) = default;
  ZWeightedSelectorFactory& operator=(const ZWeightedSelectorFactory&) = default;
  virtual ~ZWeightedSelectorFactory();

  // A new, empty selector owned by the caller.
  virtual std::unique_ptr<ZWeightedSelector> create() const = 0;
};

// Makes S with its default constructor.
template <class S> class BasicZWeightedSelectorFactory : public ZWeightedSelectorFactory {
public:
  std::unique_ptr<ZWeightedSelector> create() const override { return std::make_unique<S>(); }
};

// Makes S from the one argument given to the factory.
template <class S, class A> class BasicZWeightedSelectorFactory1 : public ZWeightedSelectorFactory {
public:
  explicit BasicZWeightedSelectorFactory1(const A& argument) : mArgument(argument) {}

  std::unique_ptr<ZWeightedSelector> create() const override { return std::make_unique<S>(mArgument); }

private:
  A mArgument;
};

} // namespace ZUtilities
