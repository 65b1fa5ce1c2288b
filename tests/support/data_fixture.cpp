/*
 * Gives each test a fresh temporary folder as its assets root and points the data layer at it; the
 * destructor deletes the folder. Tests put files there with Write, then look at what loading left
 * behind through Find, ObjectCount and LastError, which read the open scenes and the log. The
 * Describe functions bind the names used in data to the members of the test types.
 */
#include "support/data_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/event_binding.h"
#include "platform/core/runtime.h"

namespace tl::testing {

void Card::Describe(TypeBuilder<Card>& type) {
  type.Field("title", &Card::title).Field("next", &Card::next).Field("prefab", &Card::prefab);
}

void Probe::Describe(TypeBuilder<Probe>& type) {
  type.Field("speed", &Probe::speed)
      .Field("count", &Probe::count)
      .Field("label", &Probe::label)
      .Field("offset", &Probe::offset)
      .Field("gear", &Probe::gear)
      .Field("target", &Probe::target)
      .Field("partner", &Probe::partner)
      .Field("card", &Probe::card)
      .Field("spawn", &Probe::spawn)
      .Field("numbers", &Probe::numbers)
      .Field("onPing", &Probe::onPing)
      .Method("Ping", &Probe::Ping)
      .Method("Add", &Probe::Add, "amount")
      .Method("Configure", &Probe::Configure, "count", "speed", "flag", "text", "other", "object", "card")
      .Event("onPing", &Probe::onPing);
}

void Probe::OnCreate() {
  // Without a partner or parent the matching string stays empty.
  if (partner) partnerLabelAtCreate = partner->label;
  if (Object().Parent()) parentAtCreate = Object().Parent()->Name();
}

void RegisterTestTypes() {
  Registry::RegisterAsset<Card>("Card");
  Registry::Register<Probe>("Probe");
  Registry::Register<Needy>("Needy");
  Registry::Register<EventBinding>("EventBinding");
}

DataTest::DataTest() {
  RegisterTestTypes();
  std::string pattern = (std::filesystem::temp_directory_path() / "towline-data-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string.
  root_ = mkdtemp(pattern.data());
  project.assetsRoot = root_;
  project.layers.SetName(9, "TargetCar");
  data::UseProject(project);
}

DataTest::~DataTest() {
  // The error_code overload reports failures here instead of throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string DataTest::FileOf(const std::string& path) const { return root_ + "/" + path; }

void DataTest::Write(const std::string& path, const std::string& text) {
  const std::filesystem::path file = FileOf(path);
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before Write
  // returns.
  std::ofstream(file) << text;
}

SceneObject* DataTest::Find(const std::string& name) {
  SceneObject* found = nullptr;
  for (const auto& scene : World().Scenes())
    scene->ForEachObject([&](SceneObject& o) {
      // The walk carries on after a match, so the check on found keeps the first one.
      if (!found && o.Name() == name) found = &o;
    });
  return found;
}

size_t DataTest::ObjectCount() {
  size_t count = 0;
  for (const auto& scene : World().Scenes()) scene->ForEachObject([&](SceneObject&) { ++count; });
  return count;
}

std::string DataTest::LastError() const {
  for (auto it = Logged().rbegin(); it != Logged().rend(); ++it)
    if (it->kind == LogKind::Error) return it->text;
  return {};
}

}  // namespace tl::testing
