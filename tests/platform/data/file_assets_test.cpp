// Asset files that are not JSON, read by the decoder registered for their name's ending: named in data like
// any asset, each file read once, and a file that does not decode reported as a data error naming it.
#include <fstream>
#include <iterator>

#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "platform/data/file_assets.h"
#include "support/data_fixture.h"

namespace tl::testing {
namespace {

/// Reads a ".note" file as a card titled with the file's text; an empty file does not decode.
class FileAssets : public DataTest {
 protected:
  FileAssets() {
    data::RegisterFileAsset(".note", [this](const std::string& file, std::string& error) -> std::shared_ptr<Asset> {
      ++decodes;
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        error = "cannot open the file";
        return nullptr;
      }
      auto card = std::make_shared<Card>();
      card->title.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (card->title.empty()) error = "an empty note";
      return card->title.empty() ? nullptr : card;
    });
  }
  ~FileAssets() override { data::RegisterFileAsset(".note", {}); }

  std::shared_ptr<Card> CardOf(const std::string& name) { return Find(name)->GetComponent<Probe>()->card; }

  int decodes = 0;
};

TEST_F(FileAssets, AreDecodedOnceByTheirEndingAndSharedWhereverTheyAreNamed) {
  Write("notes/plain.note", "Plain");
  Write("notes/LOUD.NOTE", "Loud");
  Write("cards/wrapper.json", R"({"type": "Card", "title": "Wrapper", "next": {"asset": "notes/plain.note"}})");
  Write("scenes/a.json", R"({"objects": [
    { "name": "A", "components": [ { "type": "Probe", "card": {"asset": "notes/plain.note"} } ] },
    { "name": "B", "components": [ { "type": "Probe", "card": {"asset": "notes/../notes/plain.note"} } ] },
    { "name": "C", "components": [ { "type": "Probe", "card": {"asset": "notes/LOUD.NOTE"} } ] },
    { "name": "D", "components": [ { "type": "Probe", "card": {"asset": "cards/wrapper.json"} } ] } ]})");

  ASSERT_TRUE(data::BuildScene(World(), "scenes/a.json")) << LastError();
  ASSERT_TRUE(CardOf("A"));
  EXPECT_EQ(CardOf("A")->title, "Plain");
  EXPECT_EQ(CardOf("A")->Path(), "notes/plain.note");
  EXPECT_EQ(CardOf("B"), CardOf("A"));
  EXPECT_EQ(CardOf("D")->next, CardOf("A")) << "a JSON asset names a decoded one like any other";
  ASSERT_TRUE(CardOf("C"));
  EXPECT_EQ(CardOf("C")->title, "Loud") << "endings match whatever their case";
  EXPECT_EQ(decodes, 2);
}

TEST_F(FileAssets, AFileThatDoesNotDecodeIsADataErrorNamingItAndBuildsNothing) {
  Write("notes/empty.note", "");
  for (const auto& [path, reason] : {std::pair{"notes/empty.note", "an empty note"}, {"notes/none.note", "cannot open the file"}}) {
    const std::string scene = std::string("scenes/") + path + ".json";  // read files are kept: one scene each
    Write(scene, std::string(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "card": {"asset": ")") + path +
                     R"("}}]}]})");
    const int errorsBefore = data::ErrorCount();
    EXPECT_FALSE(data::BuildScene(World(), scene));
    EXPECT_EQ(data::ErrorCount(), errorsBefore + 1);
    EXPECT_NE(LastError().find(FileOf(path) + ": " + reason), std::string::npos) << LastError();
    EXPECT_EQ(Find("A"), nullptr);
  }
}

}  // namespace
}  // namespace tl::testing
