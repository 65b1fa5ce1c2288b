#pragma once
// A headless runtime with a throw-away assets folder: tests write data files into it and load them through
// the data layer. Also the small component and asset types the data tests build.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/data/project.h"
#include "support/headless_fixture.h"

namespace tl::testing {

class Card : public Asset {
 public:
  static void Describe(TypeBuilder<Card>& type);
  std::string title;
  std::shared_ptr<Card> next;
  TemplateRef<class Probe> prefab;
};

enum class Gear : int32_t { Low = 0, High = 1 };

}  // namespace tl::testing

template <>
struct tl::EnumNames<tl::testing::Gear> {
  static constexpr std::pair<const char*, testing::Gear> kNames[] = {{"Low", testing::Gear::Low},
                                                                     {"High", testing::Gear::High}};
};

namespace tl::testing {

/// Records what the tree looked like when its creation hook ran.
class Probe : public Component {
 public:
  static void Describe(TypeBuilder<Probe>& type);
  void OnCreate() override;
  void Ping() { ++pings; }
  void Add(int32_t amount) { pings += amount; }
  /// Keeps one argument of each kind a bound call can carry.
  void Configure(int32_t newCount, float newSpeed, bool flag, const std::string& text, Probe* other,
                 SceneObject* object, std::shared_ptr<Card> newCard) {
    count = newCount;
    speed = newSpeed;
    flagged = flag;
    label = text;
    partner = other;
    target = object;
    card = std::move(newCard);
  }

  float speed = 0;
  int32_t count = 0;
  std::string label;
  Vec3 offset{0};
  Gear gear = Gear::Low;
  SceneObject* target = nullptr;
  Ref<Probe> partner;
  std::shared_ptr<Card> card;
  TemplateRef<Probe> spawn;
  std::vector<int32_t> numbers;
  Event<> onPing;

  int pings = 0;
  bool flagged = false;
  /// At creation: the partner's label (the partner's fields are already set) and the parent's name.
  std::string partnerLabelAtCreate;
  std::string parentAtCreate;
};

/// A component that cannot do without its probe.
class Needy : public Component {
 public:
  static void Describe(TypeBuilder<Needy>& type) { type.Field("probe", &Needy::probe).Required(); }
  Ref<Probe> probe;
};

void RegisterTestTypes();

class DataTest : public HeadlessTest {
 protected:
  DataTest();
  ~DataTest() override;

  /// Writes a file under the assets folder (folders are made as needed).
  void Write(const std::string& path, const std::string& text);
  /// The file on disk of a path under the assets folder.
  std::string FileOf(const std::string& path) const;
  const std::string& Root() const { return root_; }
  /// The first object with this name in the open scenes, or nullptr.
  SceneObject* Find(const std::string& name);
  /// Objects in the open scenes.
  size_t ObjectCount();
  /// The text of the last error logged.
  std::string LastError() const;

  data::ProjectSettings project;

 private:
  std::string root_;
};

}  // namespace tl::testing
