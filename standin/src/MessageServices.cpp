/*
 * Records what the library prints and which alerts it raises. Each call first passes enter, which
 * can answer an injected fault, then has its pointers checked, and only then reaches the shared
 * host state, from which TestHost reads the records back. The factories give new objects to the
 * state, which owns them.
 */
#include "MessageServices.h"

#include "Service.h"

#include <memory>

namespace Standin {

namespace {

class Utils final : public Service<IMoaMmUtils2> {
public:
  explicit Utils(TestHost::State& state) : Service(state, "IMoaMmUtils2", IID_MOA_MM_UTILS2) {}

  MoaError printMessage(const char* text) override {
    if (MoaError code = enter("printMessage"))
      return code;
    if (!text)
      return badArgument("printMessage", "null text");
    mState.mMessages.emplace_back(text);
    // The echo is optional and receives the stored copy, which lasts only until the messages are
    // cleared.
    if (mState.mEcho)
      mState.mEcho(mState.mMessages.back());
    return 0;
  }
};

class Alert final : public Service<IMoaMuiAlert> {
public:
  explicit Alert(TestHost::State& state) : Service(state, "IMoaMuiAlert", IID_MOA_MUI_ALERT) {}

  MoaError MovableAlert(const char* text, const char* title, MoaLong buttonSet, MoaLong icon,
                        MoaLong reserved, MoaLong* answer) override {
    if (MoaError code = enter("MovableAlert"))
      return code;
    if (!text || !title || !answer)
      return badArgument("MovableAlert", "null pointer");
    // A refused call leaves neither a record nor an answer.
    mState.mAlerts.push_back(AlertCall{text, title, buttonSet, icon, reserved});
    *answer = mState.mAlertAnswer;
    return 0;
  }
};

} // namespace

IMoaMmUtils2* makeMessageService(TestHost::State& state) {
  return state.keep(std::make_unique<Utils>(state));
}
IMoaMuiAlert* makeAlertService(TestHost::State& state) {
  return state.keep(std::make_unique<Alert>(state));
}

} // namespace Standin
