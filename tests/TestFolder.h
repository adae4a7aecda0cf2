#pragma once
// A folder of the running test's own in the temporary directory. The name of
// a parameterised test holds a slash ("IsReported/3"), which would make a
// folder inside a folder, and removing the inner one would leave the outer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace TavrelTestSupport {

inline std::filesystem::path testFolder(const std::string& prefix) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '-');
  return std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + name);
}

} // namespace TavrelTestSupport
