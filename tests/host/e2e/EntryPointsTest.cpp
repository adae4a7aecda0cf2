// The library's exported entry points and its registration, through dlopen.

#include <cstring>

#include "XtraFixture.h"

namespace XtraTesting {
namespace {

using ::testing::ElementsAre;

// Expected as the class version of all four entries, and as the interface version of the
// registration and scripting interfaces.
constexpr MoaUlong XTRA_VERSION = 0x01000040;
// Both classes list this interface first, with interface version 1 instead of the library's
// version.
constexpr MoaGUID OWN_INTERFACE = {0x00000001, 0x0000, 0x0000, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};

// Comparing raw bytes works because the fields of a MoaGUID leave no padding between them, which
// could hold stray values.
bool same(const MoaGUID& a, const MoaGUID& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

using EntryPointsTest = XtraTest;

TEST_F(EntryPointsTest, ClassTableHoldsTwoClassesWithTheirInterfacesAndAZeroTerminator) {
  const std::size_t bytesBefore = host.allocatorCounters().liveBytes;
  MoaClassInfo* table = nullptr;
  ASSERT_EQ(library->getClassInfo(host.calloc(), &table), 0);
  ASSERT_NE(table, nullptr);
  // Five entries of 40 bytes make 200: two identifiers of 16 bytes and two version numbers of 4
  // each. The fifth is the terminator. Measuring the difference leaves out what the host had
  // allocated before.
  EXPECT_EQ(host.allocatorCounters().liveBytes - bytesBefore, 200u);

  const MoaGUID registration = registrationClass().classId;
  const MoaGUID script = scriptClass().classId;
  EXPECT_FALSE(same(registration, script));
  EXPECT_TRUE(same(table[0].classId, registration));
  EXPECT_TRUE(same(table[0].interfaceId, OWN_INTERFACE));
  EXPECT_EQ(table[0].interfaceVersion, 1u);
  EXPECT_TRUE(same(table[1].classId, registration));
  EXPECT_TRUE(same(table[1].interfaceId, moaGUIDOf(IID_MOA_REGISTER)));
  EXPECT_TRUE(same(table[2].classId, script));
  EXPECT_TRUE(same(table[2].interfaceId, OWN_INTERFACE));
  EXPECT_TRUE(same(table[3].classId, script));
  EXPECT_TRUE(same(table[3].interfaceId, moaGUIDOf(IID_MOA_MM_XSCRIPT)));
  // Stops at four because the fifth entry only marks the end and carries no version.
  for (int entry = 0; entry < 4; ++entry) {
    EXPECT_EQ(table[entry].classVersion, XTRA_VERSION) << "entry " << entry;
  }
  EXPECT_EQ(table[1].interfaceVersion, XTRA_VERSION);
  EXPECT_EQ(table[3].interfaceVersion, XTRA_VERSION);
  EXPECT_TRUE(same(table[4].classId, MoaGUID{}));
  EXPECT_TRUE(same(table[4].interfaceId, MoaGUID{}));
  // The table belongs to the caller and goes back to the same allocator that was passed in.
  host.calloc()->free(table);
}

TEST_F(EntryPointsTest, ClassTableWithoutMemoryIsRefused) {
  host.failAllocations(0);
  // Starts as a non-null address, so that the null found afterwards shows that the call cleared it
  // on failure.
  MoaClassInfo* table = reinterpret_cast<MoaClassInfo*>(&host);
  EXPECT_EQ(library->getClassInfo(host.calloc(), &table), OUT_OF_MEMORY);
  EXPECT_EQ(table, nullptr);
}

TEST_F(EntryPointsTest, ClassFormGivesTheClassFunctionsOrRefusesAnUnknownClass) {
  MoaUlong size = 0;
  MoaCreateFunction create = nullptr;
  MoaDestroyFunction destroy = nullptr;
  ASSERT_EQ(library->getClassForm(&scriptClass().classId, &size, &create, &destroy), 0);
  // An instance is the common object header followed by a single pointer. A new member in the
  // script class would change this size.
  EXPECT_EQ(size, sizeof(MoaObjectHeader) + sizeof(void*));
  EXPECT_NE(create, nullptr);
  EXPECT_NE(destroy, nullptr);

  MoaGUID unknown = scriptClass().classId;
  // Flips one bit in the last byte, so the identifier differs from a known one only at its very
  // end. A comparison that stopped early would accept it.
  unknown.data4[7] ^= 1;
  // A recognizable value: if the refused call wrote to its outputs, the 77 would be gone. The two
  // function pointers are preset for the same reason.
  MoaUlong untouchedSize = 77;
  MoaCreateFunction untouchedCreate = create;
  MoaDestroyFunction untouchedDestroy = destroy;
  EXPECT_EQ(library->getClassForm(&unknown, &untouchedSize, &untouchedCreate, &untouchedDestroy),
            CLASS_NOT_FOUND);
  EXPECT_EQ(untouchedSize, 77u);
  EXPECT_EQ(untouchedCreate, create);
  EXPECT_EQ(untouchedDestroy, destroy);
}

TEST_F(EntryPointsTest, InterfacesAreFoundOnlyOnTheirOwnClass) {
  MoaObjectHeader header{nullptr, host.callback(), host.calloc()};
  // A hand-made object with the layout checked above, a header and one pointer, so the query can
  // be made without creating an instance through the host.
  struct {
    MoaObjectHeader header;
    void* value;
  } object{header, nullptr};
  void* face = &object;
  const MoaGUID registerId = moaGUIDOf(IID_MOA_REGISTER);
  EXPECT_EQ(library->getInterface(&object, &scriptClass().classId, &registerId, &face), NO_INTERFACE);

  EXPECT_EQ(library->getClassObject(&scriptClass().classId, &registerId, &face), CLASS_NOT_FOUND);
  // Null identifiers give the same answer as known ones, so they must not be read.
  EXPECT_EQ(library->getClassObject(nullptr, nullptr, nullptr), CLASS_NOT_FOUND);
}

TEST_F(EntryPointsTest, LibraryCannotUnloadWhileAScriptingInterfaceIsAlive) {
  registerLibrary();
  void* object = createScript();
  void* face = nullptr;
  ASSERT_EQ(host.queryObject(object, IID_MOA_MM_XSCRIPT, &face), 0);
  auto* script = static_cast<IMoaMmXScript*>(face);
  // The query left one reference. AddRef makes it two, the first Release leaves one and the
  // library stays in use; only the second Release reaches zero. The script object itself is not
  // released here, so it is the interface that keeps the library loaded.
  EXPECT_EQ(library->canUnloadNow(), OBJECTS_ALIVE);
  EXPECT_EQ(script->AddRef(), 2u);
  EXPECT_EQ(script->Release(), 1u);
  EXPECT_EQ(library->canUnloadNow(), OBJECTS_ALIVE);
  EXPECT_EQ(script->Release(), 0u);
  EXPECT_EQ(library->canUnloadNow(), 0);
}

TEST_F(EntryPointsTest, ScriptingInterfaceAnswersQueriesThroughItsObject) {
  registerLibrary();
  void* object = createScript();
  void* face = nullptr;
  ASSERT_EQ(host.queryObject(object, IID_MOA_MM_XSCRIPT, &face), 0);
  auto* script = static_cast<IMoaMmXScript*>(face);
  void* again = nullptr;
  ASSERT_EQ(script->QueryInterface(IID_MOA_MM_XSCRIPT, &again), 0);
  ASSERT_NE(again, nullptr);
  // Since the two pointers are separate objects, each has its own count and needs its own Release.
  EXPECT_NE(again, face) << "each query makes its own interface object";
  static_cast<IMoaMmXScript*>(again)->Release();
  EXPECT_NE(script->QueryInterface(IID_MOA_REGISTER, &again), 0);
  script->Release();
}

TEST_F(EntryPointsTest, RegisterStoresTheMethodTableTextUnderMsgTable) {
  registerLibrary();
  // An assertion and not an expectation, because the next line reads the value without checking
  // again.
  ASSERT_TRUE(host.registeredClass(IID_MOA_MM_XSCRIPT).has_value());
  EXPECT_EQ(host.registeredClass(IID_MOA_MM_XSCRIPT)->value, scriptClass().classId.data1);
  // Stored as NUL-terminated text (type 9, size 0): the whole text arrives.
  EXPECT_EQ(host.registryText(IID_MOA_MM_XSCRIPT, "msgTable"), readFile(TAVREL_METHOD_TABLE_FILE));
  // The host finds these selectors by name in the stored text, so the numbers have to agree with
  // the ones the dispatcher answers to.
  EXPECT_EQ(host.selectorOf("initVoid"), INIT_VOID);
  EXPECT_EQ(host.selectorOf("CHILDTAVRELHANDLER"), 88);
}

TEST_F(EntryPointsTest, RegisterPassesTheHostsRefusalOn) {
  // Armed before registration starts. The steps are then done one by one, because here the refusal
  // is the result to be compared.
  host.failCall("addRegistryEntry", static_cast<MoaError>(0x80040207u));
  void* object = nullptr;
  ASSERT_EQ(host.createObject(registrationClass().libraryClass, &object), 0);
  void* face = nullptr;
  ASSERT_EQ(host.queryObject(object, IID_MOA_REGISTER, &face), 0);
  EXPECT_EQ(host.registerLibrary(static_cast<IMoaRegister*>(face)), static_cast<MoaError>(0x80040207u));
  EXPECT_FALSE(host.registryText(IID_MOA_MM_XSCRIPT, "msgTable").has_value());
  // The interface goes first and the object it was queried from after it, each through its own
  // release.
  static_cast<IMoaRegister*>(face)->Release();
  host.releaseObject(object);
}

} // namespace
} // namespace XtraTesting
