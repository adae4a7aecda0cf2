#include "foundation/ZHostServices.h"

namespace ZMOA {
namespace Globals {

IMoaMuiAlert* gPMuiAlert = nullptr;

} // namespace Globals
} // namespace ZMOA
