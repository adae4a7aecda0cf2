#pragma once
// The handler names a library declares in its method table, each with its selector:
// the number of its declaration line, the constructor line being 0.

#include "HostInterfaces.h"

#include <string>
#include <vector>

namespace Standin {

class DeclaredHandlers {
public:
  DeclaredHandlers() = default;
  explicit DeclaredHandlers(const std::string& methodTable);

  // -1 when no declaration has that name; Lingo names ignore case.
  MoaLong selectorOf(const std::string& handler) const;
  // The declared spelling of a selector's handler, empty when there is none.
  std::string nameOf(MoaLong selector) const;
  MoaLong size() const { return static_cast<MoaLong>(mNames.size()); }

private:
  std::vector<std::string> mNames;
};

} // namespace Standin
