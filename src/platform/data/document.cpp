#include "platform/data/document.h"

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/data/data_error.h"

namespace tl::data {

namespace {

using Json = nlohmann::ordered_json;

// Deeper nesting than any designer writes; it keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 200;

FieldValue ToFieldValue(const Json& json, const std::string& file, int depth) {
  if (depth > kMaxDepth) throw DataError(file + ": invalid JSON: nested more than 200 levels deep");
  FieldValue value;
  switch (json.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: break;
    case Json::value_t::boolean:
      value.kind = FieldValue::Kind::Bool;
      value.boolean = json.get<bool>();
      break;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      value.kind = FieldValue::Kind::Number;
      value.number = json.get<double>();
      break;
    case Json::value_t::string:
      value.kind = FieldValue::Kind::String;
      value.text = json.get<std::string>();
      break;
    case Json::value_t::array:
      value.kind = FieldValue::Kind::Array;
      value.items.reserve(json.size());
      for (const Json& item : json) value.items.push_back(ToFieldValue(item, file, depth + 1));
      break;
    case Json::value_t::object:
      value.kind = FieldValue::Kind::Object;
      value.members.reserve(json.size());
      for (const auto& [key, item] : json.items()) value.members.emplace_back(key, ToFieldValue(item, file, depth + 1));
      break;
    case Json::value_t::binary: throw DataError(file + ": invalid JSON: binary values are not JSON text");
  }
  return value;
}

// nlohmann counts bytes from 1; lines and columns are counted from 1 as well.
std::string Position(std::string_view text, size_t byte) {
  const size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(end - lineStart + 1);
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error …" → "syntax error …";
// "[json.exception.out_of_range.406] number overflow …" → "number overflow …".
std::string Reason(const std::string& what) {
  const size_t bracket = what.find("] ");
  std::string reason = bracket == std::string::npos ? what : what.substr(bracket + 2);
  if (reason.rfind("parse error", 0) == 0 && reason.find(": ") != std::string::npos)
    reason = reason.substr(reason.find(": ") + 2);
  return reason;
}

}  // namespace

std::shared_ptr<const Document> ParseDocument(std::string path, std::string file, std::string_view text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw DataError(file + ":" + Position(text, e.byte) + ": invalid JSON: " + Reason(e.what()));
  } catch (const Json::exception& e) {
    // A number too large for a double, for one.
    throw DataError(file + ": invalid JSON: " + Reason(e.what()));
  }
  auto document = std::make_shared<Document>();
  document->root = ToFieldValue(json, file, 0);
  document->path = std::move(path);
  document->file = std::move(file);
  return document;
}

std::shared_ptr<const Document> ReadDocument(std::string path, std::string file) {
  const auto bytes = files::ReadAll(file);
  if (!bytes) throw DataError(file + ": cannot read the file", path);
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return ParseDocument(std::move(path), std::move(file), text);
}

}  // namespace tl::data
