#pragma once
// Everything one stand-in host holds: the record of calls and faults, the allocator,
// the values, the player's globals and handlers, the library's classes and objects,
// what the message window and alerts received, and every service it handed out.

#include "CallRecord.h"
#include "DeclaredHandlers.h"
#include "HostAllocator.h"
#include "HostObject.h"
#include "RegistryServices.h"
#include "ServiceBase.h"
#include "TestHost.h"
#include "ValueStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Standin {

class TestHost::State {
public:
  explicit State(TestHost& owner);
  ~State();

  TestHost& mOwner;
  CallRecord mCalls;
  HostAllocator mAllocator{mCalls};
  ValueStore mValues{mCalls};

  // player
  std::map<MoaMmSymbol, MoaMmValue> mGlobals;
  std::unordered_map<std::string, Handler> mHandlers;
  std::vector<std::string> mHandlerCalls;

  // library
  DeclaredHandlers mTable;
  std::vector<RegistryEntry> mRegistry;
  IMoaMmXScript* mAttachedScript = nullptr;
  std::vector<std::unique_ptr<HostObject>> mObjects;

  // message window, alert and files
  std::vector<std::string> mMessages;
  std::function<void(const std::string&)> mEcho;
  std::vector<AlertCall> mAlerts;
  MoaLong mAlertAnswer = 1;
  std::optional<std::filesystem::path> mFileDirectory;

  // Every service and every instance made by createInstance (and the streams and
  // dictionaries they hand out), kept until the host goes so that a late call on one
  // is recorded rather than undefined.
  std::vector<std::unique_ptr<ServiceBase>> mInstances;
  IMoaCallback* mCallback = nullptr;
  IMoaCalloc* mCalloc = nullptr;
  IMoaHandle* mHandle = nullptr;
  IMoaAppInfo* mAppInfo = nullptr;
  IMoaMmList* mList = nullptr;
  IMoaMmValue* mValue = nullptr;
  IMoaMmUtils2* mUtils = nullptr;
  IMoaDrPlayer* mPlayer = nullptr;
  IMoaRegistryCache* mCache = nullptr;
  IMoaRegistryDict* mRegistryRoot = nullptr;

  template <class Service> Service* keep(std::unique_ptr<Service> service) {
    Service* kept = service.get();
    mInstances.push_back(std::move(service));
    return kept;
  }

  // --- interface acquisition ---
  ServiceBase* sharedService(MoaInterfaceID iid);
  MoaError newInstance(MoaClassID classId, MoaInterfaceID iid, void** out);
  MoaUlong serviceReferences(bool all, MoaInterfaceID iid) const;

  // --- the player ---
  // The global takes a reference of its own and gives back the one on its old value.
  void storeGlobal(MoaMmSymbol name, const MoaMmValue& value);
  MoaError invokeScript(MoaLong selector, MoaLong argCount, MoaMmValue* args, MoaMmValue* result);
  MoaError callHandler(MoaMmSymbol name, MoaLong argCount, MoaMmValue* args, MoaMmValue* result);
};

} // namespace Standin
