#pragma once
// A handler test that can take the engine down and bring it up again while the
// library stays loaded: what belongs to the library survives, what belongs to
// the engine is made anew.

#include "handlers/HandlerFixture.h"

namespace HandlerTesting {

class RestartableHandlerTest : public HandlerTest {
protected:
  void SetUp() override {
    registerLibrary();
    mScript = createScript();
    host.clearMessages();
  }

  // The last script object goes, which shuts the engine down; a new one starts it.
  void restartEngine() {
    destroyScript(mScript);
    mScript = createScript();
    host.clearMessages();
  }

private:
  void* mScript = nullptr;
};

} // namespace HandlerTesting
