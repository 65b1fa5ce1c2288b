/*
 * Creates the folder on construction, clearing anything already under that name, and deletes it on
 * destruction.
 */
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace tl::testing {

TestFolder::TestFolder(std::string_view prefix) {
  std::string name = std::string(prefix) + "_" + std::to_string(::getpid());
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name += std::string("_") + test->test_suite_name() + "_" + test->name();
  }
  // Parameterised tests have slashes in their names, which would otherwise turn into nested
  // folders.
  std::replace(name.begin(), name.end(), '/', '_');
  path_ = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
  // The error_code overload reports a failed removal without throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tl::testing
