#pragma once
// The failure of reading designer data: one message that names the file, the object path and the field.
// Thrown inside the data layer only; its public operations turn it into an error value and a log entry.
#include <stdexcept>
#include <string>

namespace tl::data {

class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message, std::string missingFile = {})
      : std::runtime_error(message), missingFile_(std::move(missingFile)) {}
  /// Set when the failure is that this file (a path under the assets folder) does not exist.
  const std::string& MissingFile() const { return missingFile_; }

 private:
  std::string missingFile_;
};

}  // namespace tl::data
