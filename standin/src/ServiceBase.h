#pragma once
// What the host keeps of each of its interfaces, whatever the interface.

#include "HostInterfaces.h"

namespace Standin {

class ServiceBase {
public:
  virtual ~ServiceBase() = default;
  virtual MoaUlong references() const = 0;
  virtual MoaInterfaceID iid() const = 0;
  // Hands out one more reference when the service answers `iid`.
  virtual MoaError grant(MoaInterfaceID iid, void** out) = 0;
};

} // namespace Standin
