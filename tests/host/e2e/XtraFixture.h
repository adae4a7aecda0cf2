#pragma once
// The built library loaded with dlopen by the stand-in host, the way the host
// program loads it. Every test loads it afresh and unloads it at the end, so no
// state of the library survives into the next test; after each test the library
// must have left the process, and the host must have seen no protocol violation
// and no value left alive.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LingoLiteral.h"
#include "TestHost.h"
#include "XtraLibrary.h"
#include "tests/TestFolder.h"

namespace XtraTesting {

constexpr MoaError UNKNOWN_HANDLER = static_cast<MoaError>(0x80040008u);
constexpr MoaError NO_INTERFACE = static_cast<MoaError>(0x80040004u);
constexpr MoaError CLASS_NOT_FOUND = static_cast<MoaError>(0x80040005u);
constexpr MoaError OBJECTS_ALIVE = static_cast<MoaError>(0x80040003u);
constexpr MoaError OUT_OF_MEMORY = static_cast<MoaError>(0x80040002u);
constexpr MoaError NULL_ARGUMENT = static_cast<MoaError>(0x80040001u);

constexpr MoaLong INIT_VOID = 85;
constexpr MoaLong FIRST_EXAMPLE_HANDLER = 86;
constexpr MoaLong PAST_LAST_HANDLER = 89;

const char* const UNKNOWN_HANDLER_LINE = "[unknown]: error #-2147221496, attempted call of unknown handler\n";
const char* const UNKNOWN_HANDLER_ENTRY =
    "[#errorCode: -2147221496, #handler: #unknown, #message: \"attempted call of unknown handler\"]";

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class XtraTest : public ::testing::Test {
protected:
  XtraTest() {
    directory = TavrelTestSupport::testFolder("tavrel-e2e-");
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    host.setFileDirectory(directory);
    library = std::make_unique<HostProgram::XtraLibrary>(TAVREL_XTRA_PATH);
    classes = library->classes(host.calloc());
  }

  ~XtraTest() override { std::filesystem::remove_all(directory); }

  void TearDown() override {
    host.clearFaults();
    for (void* object : mObjects) {
      host.releaseObject(object);
    }
    EXPECT_EQ(library->canUnloadNow(), 0);
    EXPECT_TRUE(library->close()) << "the library stays loaded";
    EXPECT_EQ(host.interfaceReferences(), 0u) << "host interfaces still held";
    host.clearGlobals();
    EXPECT_THAT(host.violations(), ::testing::IsEmpty());
    EXPECT_EQ(host.liveValues(), 0u) << "host values leaked";
  }

  const HostProgram::XtraClass& scriptClass() const {
    return *HostProgram::findClassWithInterface(classes, IID_MOA_MM_XSCRIPT);
  }
  const HostProgram::XtraClass& registrationClass() const {
    return *HostProgram::findClassWithInterface(classes, IID_MOA_REGISTER);
  }

  // Registers the library, as the host does before it creates script objects.
  void registerLibrary() {
    void* object = nullptr;
    ASSERT_EQ(host.createObject(registrationClass().libraryClass, &object), 0);
    void* face = nullptr;
    ASSERT_EQ(host.queryObject(object, IID_MOA_REGISTER, &face), 0);
    ASSERT_EQ(host.registerLibrary(static_cast<IMoaRegister*>(face)), 0);
    static_cast<IMoaRegister*>(face)->Release();
    host.releaseObject(object);
  }

  // A new script object, released at the end of the test unless destroyed before.
  void* createScript(MoaError* result = nullptr) {
    void* object = nullptr;
    const MoaError code = host.createObject(scriptClass().libraryClass, &object);
    if (result != nullptr) {
      *result = code;
    } else {
      EXPECT_EQ(code, 0);
    }
    mObjects.push_back(object);
    return object;
  }

  void destroyScript(void* object) {
    host.releaseObject(object);
    mObjects.erase(std::remove(mObjects.begin(), mObjects.end(), object), mObjects.end());
  }

  // A call through the newest script object; the answer is rendered as Lingo writes it.
  std::string call(MoaLong selector, const std::vector<MoaMmValue>& args = {}) {
    MoaMmValue result = host.voidValue();
    EXPECT_EQ(host.callScript(selector, args, &result), 0);
    const std::string text = Standin::renderLingo(host, result);
    host.release(result);
    return text;
  }

  std::string global(const std::string& name) { return Standin::renderLingo(host, host.global(name)); }
  std::string errorFile() const { return readFile(directory / "err.txt"); }

  // Everything the message window has shown, in one text.
  std::string window() const {
    std::string text;
    for (const std::string& message : host.messages()) {
      text += message;
    }
    return text;
  }

  // Declared first: the host outlives the library, which may hand blocks back to it.
  Standin::TestHost host;
  std::filesystem::path directory;
  std::unique_ptr<HostProgram::XtraLibrary> library;
  std::vector<HostProgram::XtraClass> classes;

private:
  std::vector<void*> mObjects;
};

} // namespace XtraTesting
