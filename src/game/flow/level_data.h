#pragma once
// The level assets, made by the designers and never changed by the game: one LevelData per level (which
// template to build, whether it is a tutorial) and LevelOrder, a reusable list of them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/level_object.h"
#include "platform/core/registry.h"

namespace tl::game {

class LevelData final : public Asset {
 public:
  static void Describe(TypeBuilder<LevelData>& type) {
    type.Field("levelName", &LevelData::levelName)
        .Field("description", &LevelData::description)
        .Field("levelIndex", &LevelData::levelIndex)
        .Field("levelObject", &LevelData::levelObject)
        .Required()
        .Field("isTutorialLevel", &LevelData::isTutorialLevel);
  }

  /// The designer's name for the level; the game does not read it.
  std::string levelName;
  /// The designer's one line on what the level is about; the game does not read it.
  std::string description;
  /// The designer's number for the level; the game does not read it.
  std::int32_t levelIndex = 0;
  /// The template whose root carries the LevelObject: what is built.
  TemplateRef<LevelObject> levelObject;
  /// Tutorial levels are dropped when the list repeats.
  bool isTutorialLevel = false;
};

class LevelOrder final : public Asset {
 public:
  static void Describe(TypeBuilder<LevelOrder>& type) { type.Field("levelOrder", &LevelOrder::levelOrder); }

  std::vector<std::shared_ptr<const LevelData>> levelOrder;
};

}  // namespace tl::game
