#pragma once
// The engine linked into the test program and driven through the stand-in host
// like the loaded library, for what the loaded library cannot show: the globals
// record's settings, and handlers running while the record is missing.
//
// The engine's state here is the test program's own: it is brought up by the
// script object of SetUp and taken down by its release in TearDown, but what
// lives for as long as the library is loaded (the packing coefficients, the
// value of setGlobal) stays from test to test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "TestHost.h"
#include "handlers/LingoCalls.h"
#include "host/MethodTable.h"
#include "host/TavrelGlobals.h"
#include "host/XtraClasses.h"
#include "tests/TestFolder.h"

namespace HandlerTesting {

class InProcessEngineTest : public ::testing::Test {
protected:
  InProcessEngineTest() {
    directory = TavrelTestSupport::testFolder("tavrel-inprocess-");
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    host.setFileDirectory(directory);
  }
  ~InProcessEngineTest() override { std::filesystem::remove_all(directory); }

  void SetUp() override {
    host.setMethodTable(ZMOA::methodTableText());
    Standin::LibraryClass script;
    MoaUlong size = 0;
    ASSERT_EQ(ZMOA::getClassForm(&ZMOA::CLSID_CMAIN, &size, &script.create, &script.destroy), 0);
    script.classId = ZMOA::registryClassId(ZMOA::CLSID_CMAIN);
    script.objectSize = size;
    script.getInterface = [](void* object, MoaInterfaceID iid, void** out) {
      const MoaGUID interfaceId = moaGUIDOf(iid);
      return ZMOA::getInterface(object, &ZMOA::CLSID_CMAIN, &interfaceId, out);
    };
    ASSERT_EQ(host.createObject(script, &mObject), 0);
    ASSERT_NE(Tavrel::gGlobals, nullptr);
    host.clearMessages();
  }

  void TearDown() override {
    // A test that took the record away gives the shut-down one to dispose of.
    if (Tavrel::gGlobals == nullptr) {
      Tavrel::initGlobals();
    }
    host.clearFaults();
    host.releaseObject(mObject);
    EXPECT_EQ(Tavrel::gGlobals, nullptr) << "the engine is down";
    host.clearGlobals();
    EXPECT_THAT(host.violations(), ::testing::IsEmpty());
    EXPECT_EQ(host.liveValues(), 0u) << "host values leaked";
  }

  std::string lingo(const std::string& handler, const std::string& arguments = "") {
    return callLingo(host, handler, arguments);
  }
  std::string takeReports() { return takeMessages(host); }

  // Without the globals record, the handler called with no argument at all
  // reports the missing record before it reads one: the report names the
  // handler, the exception, the unit that threw it and the handler's method.
  void expectRefusedWithoutGlobals(const std::string& handler, const std::string& unit) {
    Tavrel::disposeGlobals();
    EXPECT_EQ(lingo(handler), "<Void>");
    const std::string reports = takeReports();
    EXPECT_THAT(reports, ::testing::StartsWith("[" + handler + "]: error #0, ZTypes::ZException"));
    EXPECT_THAT(reports, ::testing::HasSubstr(NO_GLOBALS));
    EXPECT_THAT(reports, ::testing::HasSubstr("thrown from " + unit + " at "));
    EXPECT_THAT(reports, ::testing::HasSubstr("CMain_IMoaMmXScript::X" + handler + "(MoaMmCallInfo*)"));
  }

  Standin::TestHost host;
  std::filesystem::path directory;

private:
  void* mObject = nullptr;
};

// A handler, by name, called once the globals record is gone.
class HandlerWithoutGlobalsTest : public InProcessEngineTest,
                                  public ::testing::WithParamInterface<const char*> {};

} // namespace HandlerTesting
