/*
 * Answers the outcome scripted for a host call. fault() looks up "Service::operation" before the
 * bare operation name and uses up its script, while refusal() looks up an interface id and changes
 * nothing.
 */
#include "CallRecord.h"

#include <algorithm>

namespace Standin {

void CallRecord::failCall(const std::string& operation, MoaError code, int skip, int times) {
  mFaults[operation] = Fault{code, skip, times};
}

void CallRecord::clearFaults() {
  mWithheld.clear();
  mFailedInterfaces.clear();
  mFaults.clear();
  mLendNullStrings = false;
  mStringLength.reset();
}

MoaError CallRecord::fault(const char* service, const char* operation) {
  if (mFaults.empty())
    return 0;
  auto it = mFaults.find(std::string(service) + "::" + operation);
  if (it == mFaults.end())
    it = mFaults.find(operation);
  if (it == mFaults.end())
    return 0;
  // With skip 1 and times 2, one call passes, the next two answer the code, and the entry is
  // erased. With times 0 it stays until clearFaults().
  Fault& f = it->second;
  if (f.skip > 0) {
    --f.skip;
    return 0;
  }
  MoaError code = f.code;
  if (f.times > 0 && --f.times == 0)
    mFaults.erase(it);
  return code;
}

MoaError CallRecord::refusal(MoaInterfaceID iid) const {
  auto failed = mFailedInterfaces.find(iid.value);
  if (failed != mFailedInterfaces.end())
    return failed->second;
  if (std::find(mWithheld.begin(), mWithheld.end(), iid.value) != mWithheld.end())
    return REFUSED_SILENTLY;
  return 0;
}

} // namespace Standin
