#pragma once
// One parsed data file: its JSON as a FieldValue tree, references still written as {"ref"}, {"asset"}, …
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/field_value.h"

namespace tl::data {

struct Document {
  /// The path under the assets folder ("scenes/main.json").
  std::string path;
  /// The file on disk; error messages name it.
  std::string file;
  FieldValue root;
};

/// Parses `text`; throws DataError "<file>:<line>:<column>: invalid JSON: …" when it is not JSON.
std::shared_ptr<const Document> ParseDocument(std::string path, std::string file, std::string_view text);
/// Reads and parses a file; throws DataError (with MissingFile set when it cannot be read).
std::shared_ptr<const Document> ReadDocument(std::string path, std::string file);

}  // namespace tl::data
