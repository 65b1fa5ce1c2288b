#include "platform/data/document.h"

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/data/data_error.h"

namespace tl::data {

namespace {

using Json = nlohmann::json;

// Deeper nesting than any designer writes; it keeps a hostile file from exhausting the stack.
constexpr size_t kMaxDepth = 200;
// The largest scene, template or asset file read: far beyond any level, small enough that a wrong path (a
// huge or endless file) is refused instead of filling the memory.
constexpr size_t kMaxDocumentBytes = size_t{64} << 20;
constexpr size_t kObjectReserve = 6;
constexpr size_t kArrayReserve = 4;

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

// Builds the FieldValue tree straight from the parser's events (no JSON tree in between).
class TreeBuilder final : public nlohmann::json_sax<Json> {
 public:
  TreeBuilder(const std::string& file, std::string_view text) : file_(file), text_(text) {}
  FieldValue root;

  bool null() override {
    Emplace();
    return true;
  }
  bool boolean(bool value) override {
    FieldValue& v = Emplace();
    v.kind = FieldValue::Kind::Bool;
    v.boolean = value;
    return true;
  }
  bool number_integer(number_integer_t value) override { return Number(static_cast<double>(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Number(static_cast<double>(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Number(value); }
  bool string(string_t& value) override {
    FieldValue& v = Emplace();
    v.kind = FieldValue::Kind::String;
    v.text = std::move(value);
    return true;
  }
  bool binary(binary_t&) override { return false; }  // JSON text has none
  bool start_object(std::size_t) override { return Open(FieldValue::Kind::Object); }
  bool key(string_t& key) override {
    for (const FieldMember& member : open_.back()->members)
      if (member.first == key) throw DataError(file_ + ": duplicate key \"" + key + "\"");
    key_ = std::move(key);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(FieldValue::Kind::Array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    throw DataError(file_ + ":" + Position(text_, position) + ": invalid JSON: " + Reason(error.what()));
  }

 private:
  bool Number(double value) {
    FieldValue& v = Emplace();
    v.kind = FieldValue::Kind::Number;
    v.number = value;
    return true;
  }
  // A new value in the innermost open array or object (or the root). Only the innermost container grows,
  // so the pointers to the open ones stay good.
  FieldValue& Emplace() {
    if (open_.empty()) return root;
    FieldValue& parent = *open_.back();
    if (parent.kind == FieldValue::Kind::Array) return parent.items.emplace_back();
    return parent.members.emplace_back(std::move(key_)).second;
  }
  bool Open(FieldValue::Kind kind) {
    if (open_.size() == kMaxDepth) throw DataError(file_ + ": invalid JSON: nested more than 200 levels deep");
    FieldValue& v = Emplace();
    v.kind = kind;
    // Designers' objects have a handful of keys and their arrays are mostly vectors: room for them up front
    // saves moving big values around.
    if (kind == FieldValue::Kind::Object) v.members.reserve(kObjectReserve);
    if (kind == FieldValue::Kind::Array) v.items.reserve(kArrayReserve);
    open_.push_back(&v);
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  const std::string& file_;
  std::string_view text_;
  std::vector<FieldValue*> open_;
  std::string key_;
};

}  // namespace

std::shared_ptr<const Document> ParseDocument(std::string path, std::string file, std::string_view text) {
  auto document = std::make_shared<Document>();
  TreeBuilder builder(file, text);
  Json::sax_parse(text.begin(), text.end(), &builder);
  document->root = std::move(builder.root);
  document->path = std::move(path);
  document->file = std::move(file);
  return document;
}

std::shared_ptr<const Document> ReadDocument(std::string path, std::string file) {
  const files::ReadResult read = files::ReadAll(file, kMaxDocumentBytes);
  if (!read.Ok()) throw DataError("cannot read the file " + read.error, path);
  const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
  return ParseDocument(std::move(path), std::move(file), text);
}

}  // namespace tl::data
