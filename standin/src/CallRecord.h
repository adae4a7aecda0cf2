#pragma once
// What the stand-in host records of the calls made to it, and the faults and odd
// answers a test has scripted for them.

#include "HostInterfaces.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Standin {

// Marks a withheld interface: answered as null with success.
constexpr MoaError REFUSED_SILENTLY = 1;

class CallRecord {
public:
  // --- the record ---
  void violation(const std::string& text) { mViolations.push_back(text); }
  const std::vector<std::string>& violations() const { return mViolations; }
  void clearViolations() { mViolations.clear(); }

  void request(MoaInterfaceID iid) { mRequests.push_back(iid); }
  const std::vector<MoaInterfaceID>& requests() const { return mRequests; }

  // --- the faults ---
  void failCall(const std::string& operation, MoaError code, int skip, int times);
  void withholdInterface(MoaInterfaceID iid) { mWithheld.push_back(iid.value); }
  void failInterface(MoaInterfaceID iid, MoaError code) { mFailedInterfaces[iid.value] = code; }
  void lendNullStrings(bool on) { mLendNullStrings = on; }
  void reportStringLength(std::optional<MoaLong> length) { mStringLength = length; }
  void clearFaults();

  // The code an operation of a service answers in place of its work: 0 when it works.
  MoaError fault(const char* service, const char* operation);
  // What the test made of a request for this interface: 0 when it is answered as usual.
  MoaError refusal(MoaInterfaceID iid) const;
  bool lendsNullStrings() const { return mLendNullStrings; }
  const std::optional<MoaLong>& stringLength() const { return mStringLength; }

private:
  struct Fault {
    MoaError code;
    int skip;
    int times;
  };

  std::vector<std::string> mViolations;
  std::vector<MoaInterfaceID> mRequests;
  std::map<MoaUlong, MoaError> mFailedInterfaces;
  std::vector<MoaUlong> mWithheld;
  std::map<std::string, Fault> mFaults;
  bool mLendNullStrings = false;
  std::optional<MoaLong> mStringLength;
};

} // namespace Standin
