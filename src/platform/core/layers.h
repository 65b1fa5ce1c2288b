#pragma once
// Layer names (0 to 31) and which layers collide. Filled from the project settings.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

class LayerTable {
 public:
  LayerTable();
  /// The layer number of `name`, or -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  /// A mask with the bits of the named layers (unknown names add nothing).
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;
  void SetName(int layer, std::string name);

  bool Collide(int a, int b) const;
  void SetCollide(int a, int b, bool collide);
  /// The mask of layers that `layer` collides with.
  uint32_t CollisionMask(int layer) const;

 private:
  std::array<std::string, 32> names_;
  std::array<uint32_t, 32> collides_;
};

}  // namespace tl
