#pragma once
// A chooser of one item index among a set of items.

#include <iosfwd>

namespace ZUtilities {

class ZSelector {
public:
  ZSelector() = default;
  ZSelector(const ZSelector&) = default;
  ZSelector& operator=(const ZSelector&) = default;
  virtual ~ZSelector();

  virtual void print(std::ostream& out) const;

  // Draws the index of one item that can still be drawn.
  virtual unsigned operator()() = 0;
  // Number of items.
  virtual unsigned size() const = 0;
  // Number of items that can still be drawn.
  virtual unsigned numPossibilities() const = 0;
  // True when nothing can be drawn.
  virtual bool empty() const = 0;
  virtual void clear() = 0;
  virtual bool invariant() const;
};

} // namespace ZUtilities
