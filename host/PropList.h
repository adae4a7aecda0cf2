#pragma once
// The owning holder of one host property list. The holder owns one reference to
// the list; handing the list out with release() leaves it voided, owning nothing.

#include "HostInterfaces.h"
#include "foundation/Symbol.h"

namespace ZMOA {

class PropList {
public:
  // A new empty property list.
  PropList();
  // Shares the caller's property list, which must be one.
  explicit PropList(const MoaMmValue& value);
  PropList(const PropList& other);
  PropList& operator=(const PropList&) = delete;
  ~PropList();

  // Hands the list and its reference to the caller and voids the holder.
  MoaMmValue release();

  // Sets the value of `key` in place, or adds the pair at the end when the list lacks
  // the key, so the keys stay in the order they were first set. The value stays the
  // caller's: the list takes a reference of its own.
  void setMoaMmValue(ZTypes::Symbol key, const MoaMmValue& value);
  // Converts an engine value with its getMoaMmValue overload, stores it and releases
  // the converted value. Defined in host/ZMOAUtilities.h.
  template <typename T> void setMoaMmValue(ZTypes::Symbol key, const T& value);

  // The value under `key`, lent by the list. Fails when the list lacks the key.
  MoaMmValue getMoaMmValue(ZTypes::Symbol key) const;

private:
  bool voided() const;

  MoaMmValue mValue;
};

} // namespace ZMOA

// The typed setter's definition and the rest of the host-value layer.
#include "host/ZMOAUtilities.h"
