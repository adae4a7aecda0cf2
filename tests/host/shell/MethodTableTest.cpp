#include "host/MethodTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DeclaredHandlers.h"

namespace {

std::string declaredTable() {
  std::ifstream in(TAVREL_METHOD_TABLE_FILE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(MethodTableTest, TextIsTheDeclaredTable) {
  EXPECT_EQ(ZMOA::methodTableText(), declaredTable());
}

// The host numbers the declarations of the text; the dispatcher names its
// selectors from its own table. Both must meet at every selector.
TEST(MethodTableTest, DispatcherNamesAgreeWithTheTextAtEverySelector) {
  const Standin::DeclaredHandlers declared(ZMOA::methodTableText());
  ASSERT_EQ(declared.size(), ZMOA::LAST_HANDLER_SELECTOR + 1);
  for (MoaLong selector = 0; selector <= ZMOA::LAST_HANDLER_SELECTOR; ++selector) {
    ASSERT_NE(ZMOA::handlerName(selector), nullptr) << "selector " << selector;
    EXPECT_EQ(declared.nameOf(selector), ZMOA::handlerName(selector)) << "selector " << selector;
  }
  EXPECT_EQ(ZMOA::handlerName(ZMOA::LAST_HANDLER_SELECTOR + 1), nullptr);
  EXPECT_EQ(ZMOA::handlerName(-1), nullptr);
  EXPECT_EQ(declared.selectorOf("initVoid"), ZMOA::INIT_VOID_SELECTOR);
}

} // namespace
