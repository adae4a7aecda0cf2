// The handlers with which the movie's authors probe the engine and the host from
// Lingo: empty entry points, a modal alert, Lingo globals, one value kept in the
// engine, both directions of the symbol translation and sample game values.

#include <iostream>
#include <string>

#include "foundation/ZException.h"
#include "foundation/ZHostServices.h"
#include "handlers/RefereeUtilities.h"
#include "host/CMain_IMoaMmXScript.h"
#include "host/PropList.h"
#include "host/ZMOAError.h"
#include "host/ZMOAGlobals.h"
#include "host/ZMOAUtilities.h"
#include "model/GameEvents.h"
#include "model/TavrelSymbols.h"
#include "rules/RefereeMessages.h"

namespace {

// Both live for as long as the library is loaded, across engine restarts.
ZTypes::ZLong gTestDetailLevel = 0;
bool gTestDetailLevelSet = false;

// The value of setGlobal: while gKeeping, the engine owns one reference to it.
MoaMmValue gKeptValue{};
bool gKeeping = false;

IMoaMmValue* ownValueInterface(const CMain_IMoaMmXScript& script) {
  IMoaMmValue* const value = script.owner()->mPMmValue;
  ZMOA_REQUIRE(value, "mPMmValue");
  return value;
}

} // namespace

MoaError CMain_IMoaMmXScript::Xtst(MoaMmCallInfo*) {
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XtstSetDetailLevel(MoaMmCallInfo* callInfo) {
  gTestDetailLevel = ZMOA::getZLong(callInfo, 1);
  gTestDetailLevelSet = true;
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XtstPrivateInnerHandler(MoaMmCallInfo*) {
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XshowAlert(MoaMmCallInfo* callInfo) {
  const std::string text = ZMOA::getString(callInfo, 1);
  IMoaMuiAlert* const alert = ZMOA::Globals::gPMuiAlert;
  ZMOA_REQUIRE(alert, "gPMuiAlert");
  MoaLong answer = 0;
  ZMOA_CHECK(alert->MovableAlert(text.c_str(), "Alert", 1, 1, 2, &answer), "error calling MovableAlert");
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XsetGlobalVar(MoaMmCallInfo* callInfo) {
  const std::string name = ZMOA::getString(callInfo, 1);
  const MoaMmValue value = ZMOA::getMoaMmValue(callInfo, 2);
  std::cout << name << std::endl;
  // Any name, not only the vocabulary's: straight through the host, not the
  // symbol translator.
  ZMOA_REQUIRE(ZMOA::Globals::gPMmValue, "gPMmValue");
  ZMOA_REQUIRE(ZMOA::Globals::gPDrPlayer, "gPDrPlayer");
  MoaMmSymbol global = 0;
  // A host that makes no symbol of the name must not be asked to set a global
  // named by nothing, and the movie must learn that its global was not set.
  ZMOA_CHECK(ZMOA::Globals::gPMmValue->StringToSymbol(name.c_str(), &global), "error calling StringToSymbol");
  ZMOA_CHECK(ZMOA::Globals::gPDrPlayer->setGlobalVariable(global, value), "error setting global variable");
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XgetCPPSymbol(MoaMmCallInfo* callInfo) {
  const ZTypes::Symbol symbol = ZMOA::getSymbol(callInfo, 1);
  ZMOA_CHECK(ownValueInterface(*this)->integerToValue(symbol.getZLong(), &callInfo->result),
             "error converting integer to MOA value");
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XgetMOASymbol(MoaMmCallInfo* callInfo) {
  const ZTypes::Symbol symbol(ZMOA::getZLong(callInfo, 1));
  callInfo->result = ZMOA::getMoaMmValue(symbol);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XsetGlobal(MoaMmCallInfo* callInfo) {
  const MoaMmValue value = ZMOA::getMoaMmValue(callInfo, 1);
  IMoaMmValue* const host = ownValueInterface(*this);
  if (gKeeping) {
    MoaMmValueType type = MOA_MM_TYPE_VOID;
    host->getValueType(gKeptValue, &type);
    if (type != MOA_MM_TYPE_VOID) {
      host->ValueRelease(gKeptValue);
    }
  }
  gKeptValue = value;
  const MoaError added = host->valueAddRef(gKeptValue);
  // Without the reference the value is not ours to give back or hand out.
  gKeeping = added == ZMOA::kMoaErr_NoErr;
  if (!gKeeping) {
    gKeptValue = MoaMmValue{};
  }
  return added;
}

MoaError CMain_IMoaMmXScript::XgetGlobal(MoaMmCallInfo* callInfo) {
  // Before any setGlobal there is nothing to hand out: the result stays VOID.
  if (!gKeeping) {
    return ZMOA::kMoaErr_NoErr;
  }
  IMoaMmValue* const host = ownValueInterface(*this);
  MoaMmValueType type = MOA_MM_TYPE_VOID;
  const MoaError typed = host->getValueType(gKeptValue, &type);
  if (typed != ZMOA::kMoaErr_NoErr) {
    return typed;
  }
  // The caller's reference is added before the value is handed out, so a
  // failure cannot leave the caller a value it would release once too often.
  if (type != MOA_MM_TYPE_VOID) {
    const MoaError added = host->valueAddRef(gKeptValue);
    if (added != ZMOA::kMoaErr_NoErr) {
      return added;
    }
  }
  callInfo->result = gKeptValue;
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxTestEvents(MoaMmCallInfo* callInfo) {
  const Tavrel::Tile tile(Tavrel::PlayerID(0), Tavrel::TileType(Tavrel::TileType::buddha2));
  Tavrel::GameEvent placement;
  placement.initTilePlacement(tile, Tavrel::HexID(1));
  Tavrel::GameEvent capture;
  capture.initPieceCapture(Tavrel::PlayerID(0), Tavrel::Piece(Tavrel::InfluenceType::buddhaType),
                           Tavrel::HexID(2));

  Tavrel::Play play;
  play.addEvent(placement);
  play.addEvent(capture);
  Tavrel::Turn turn(Tavrel::PlayerID(0));
  turn.addPlay() = play;

  ZMOA::PropList sample = ZMOA::createPropList();
  sample.setMoaMmValue(Tavrel::message, Tavrel::RefereeMessage::fromCode<0>());
  sample.setMoaMmValue(Tavrel::event, placement);
  sample.setMoaMmValue(Tavrel::play, play);
  sample.setMoaMmValue(Tavrel::turn, turn);
  callInfo->result = sample.release();
  return ZMOA::kMoaErr_NoErr;
}
