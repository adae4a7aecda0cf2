#include "host/TavrelGlobals.h"

#include "ai/AIPlayerMaker.h"
#include "ai/AISettings.h"
#include "foundation/ZException.h"
#include "model/BuiltInBoards.h"
#include "model/TavrelGeometry.h"
#include "rules/ApplicationState.h"
#include "rules/GameController.h"

namespace Tavrel {

Globals* gGlobals = nullptr;

// Members in the order they are built; they are torn down in reverse, so the
// saved application states go before the controller and its players.
class Globals::PrivateData {
public:
  BuiltInBoards mBuiltInBoards;
  TavrelGeometry mGeometry;
  GameController mGameController;
  GameSnapshots mSnapshots;
  GameMapsHashMap mCustomMaps;
  ZTypes::ZULong mAISeconds = DEFAULT_AI_SECONDS;
  bool mAIDiagnostics = false;

  PrivateData() {
    for (boost::shared_ptr<ApplicationState>& slot : mSnapshots) {
      slot.reset();
    }
  }
};

Globals::Globals()
    : mPrivateData(new PrivateData), geometry(&mPrivateData->mGeometry),
      gameController(&mPrivateData->mGameController), snapshots(&mPrivateData->mSnapshots),
      customMaps(&mPrivateData->mCustomMaps), aiSeconds(&mPrivateData->mAISeconds),
      aiDiagnostics(&mPrivateData->mAIDiagnostics) {
  // The rules read custom maps from the store registered with them, and the
  // computer players their settings from the record.
  setCustomMapStore(customMaps);
  TavrelAI::AISettings::bind(aiSeconds, aiDiagnostics);
  // Built boards are kept for the engine's lifetime, on the host's memory.
  setBuiltInBoards(&mPrivateData->mBuiltInBoards);
}

Globals::~Globals() {
  setBuiltInBoards(nullptr);
  TavrelAI::AISettings::bind(nullptr, nullptr);
  setCustomMapStore(nullptr);
}

void initGlobals() {
  if (gGlobals != nullptr) {
    Z_THROW(ZTypes::ZException, "attempt to initialize Tavrel globals twice");
  }
  // The rules make computer seats through the computer opponents' maker.
  TavrelAI::AIPlayerMaker::setUp();
  gGlobals = new Globals;
}

void disposeGlobals() {
  if (gGlobals == nullptr) {
    Z_THROW(ZTypes::ZException, "attempt to dispose null Tavrel globals pointer");
  }
  delete gGlobals;
  gGlobals = nullptr;
}

} // namespace Tavrel
