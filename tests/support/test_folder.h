#pragma once
// A fresh, empty folder of the running test's own, named after the test and the process so that test
// programs running side by side never share one; removed with all it holds when the object goes.
#include <filesystem>
#include <string_view>

namespace tl::testing {

class TestFolder {
 public:
  explicit TestFolder(std::string_view prefix = "towline");
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace tl::testing
