#include "host/CMain.h"

#include <iostream>
#include <new>

#include "foundation/ZNew.h"
#include "foundation/ZRandom.h"
#include "host/FileOutputRedirect.h"
#include "host/MessageOutput.h"
#include "host/SymbolTranslator.h"
#include "host/TavrelGlobals.h"
#include "host/ZMOAError.h"
#include "host/ZMOAErrorReport.h"
#include "host/ZMOAGlobals.h"
#include "host/ZMOAUtilities.h"
#include "model/TavrelSymbols.h"

ZTypes::ZUByte gInitialized = 0;

namespace {

using namespace ZMOA;

ZMOA::FileOutputRedirect* gErrorSink = nullptr;
ZMOA::FileOutputRedirect* gLogSink = nullptr;

MoaError startUp(CMain& object) {
  // Before anything of the start-up allocates, so that nothing outgrows the arena
  // and every later block comes from, and goes back to, the host.
  ZNew::setAllocator(object.mHeader.calloc);

  const MoaError interfaces = ZMOA::initGlobals(object.mHeader.callback, object.mHeader.calloc);
  if (interfaces != kMoaErr_NoErr) {
    return interfaces;
  }

  initMessageOutput();

  gErrorSink = new FileOutputRedirect("err.txt", std::cerr);
  gLogSink = new FileOutputRedirect("log.txt", std::clog);
  gErrorSink->redirect();
  gLogSink->redirect();

  Tavrel::initGlobals();
  *Tavrel::gGlobals->aiSeconds = Tavrel::DEFAULT_AI_SECONDS;

  MoaError result = kMoaErr_NoErr;
  try {
    // The host answers by calling our own initVoid, which the closed gate lets through.
    callHandler("initVoid");
    Tavrel::initTavrelSymbolsTranslator(object.mPMmValue);
  } catch (const ZMOAError& error) {
    result = error.getCode();
  }

  ZUtilities::reseedRandomGenerator();
  gInitialized = 1;
  return result;
}

// One step of the shut-down; whatever it throws must not keep the steps after it
// from running.
template <class Step> void quietly(const Step& step) {
  try {
    step();
  } catch (...) {
  }
}

void takeDownSink(FileOutputRedirect*& sink) {
  if (sink != nullptr) {
    sink->restore();
    FileOutputRedirect* const doomed = sink;
    sink = nullptr;
    delete doomed;
  }
}

void shutDown() {
  gInitialized = 0;
  quietly([] {
    delete Globals::gPSymTrans;
    Globals::gPSymTrans = nullptr;
    // Their numbers came from the translator just deleted.
    resetGlobalErrorSymbols();
  });
  quietly([] {
    if (Tavrel::gGlobals != nullptr) {
      Tavrel::disposeGlobals();
    }
  });
  quietly([] { disposeMessageOutput(); });
  quietly([] { takeDownSink(gLogSink); });
  quietly([] { takeDownSink(gErrorSink); });
  quietly([] { ZMOA::disposeGlobals(); });
}

} // namespace

MoaError CMain::create(void* object) {
  if (object == nullptr) {
    return ERR_NULL_ARGUMENT;
  }
  CMain& self = *static_cast<CMain*>(object);
  try {
    // Its result is not examined: a missing interface shows when the vocabulary
    // step finds the pointer null.
    void* value = nullptr;
    if (self.mHeader.callback != nullptr) {
      self.mHeader.callback->QueryInterface(IID_MOA_MM_VALUE, &value);
    }
    self.mPMmValue = static_cast<IMoaMmValue*>(value);

    if (++Globals::gInstanceCount > 1) {
      return kMoaErr_NoErr;
    }
    return startUp(self);
  } catch (const ZMOAError& error) {
    return error.getCode();
  } catch (const std::bad_alloc&) {
    return ERR_OUT_OF_MEMORY;
  } catch (...) {
    // The gate stays closed; the last destruction takes down what was built.
    return ERR_NOT_INITIALIZED;
  }
}

void CMain::destroy(void* object) {
  if (object == nullptr) {
    return;
  }
  CMain& self = *static_cast<CMain*>(object);
  quietly([&self] {
    if (self.mPMmValue != nullptr) {
      IMoaMmValue* const value = self.mPMmValue;
      self.mPMmValue = nullptr;
      value->Release();
    }
  });
  if (Globals::gInstanceCount == 0) {
    return; // a destruction without a creation
  }
  if (--Globals::gInstanceCount > 0) {
    return;
  }
  shutDown();
}
