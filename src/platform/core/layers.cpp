/*
 * Keeps 32 layer names and, for each layer, a 32-bit row whose bit n says whether it collides with
 * layer n. Numbers outside 0 to 31 are ignored by the setters and give an empty name, false or an
 * empty mask elsewhere.
 */
#include "platform/core/layers.h"

namespace tl {

namespace {
const std::string kNoName;
bool Valid(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

LayerTable::LayerTable() {
  // Built-in layers; the project settings name the game's own.
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[5] = "UI";
  collides_.fill(0xFFFFFFFFu);
}

int LayerTable::NameToLayer(std::string_view name) const {
  // Unnamed slots never match, and the lowest number wins when two layers share a name.
  for (int i = 0; i < 32; ++i)
    if (!names_[i].empty() && names_[i] == name) return i;
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const { return Valid(layer) ? names_[layer] : kNoName; }

uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

void LayerTable::SetName(int layer, std::string name) {
  if (Valid(layer)) names_[layer] = std::move(name);
}

bool LayerTable::Collide(int a, int b) const { return Valid(a) && Valid(b) && ((collides_[a] >> b) & 1u) != 0; }

// Both rows change together to keep the table symmetric: SetCollide(2, 5, false) clears bit 5 of
// row 2 and bit 2 of row 5.
void LayerTable::SetCollide(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) return;
  if (collide) {
    collides_[a] |= 1u << b;
    collides_[b] |= 1u << a;
  } else {
    collides_[a] &= ~(1u << b);
    collides_[b] &= ~(1u << a);
  }
}

uint32_t LayerTable::CollisionMask(int layer) const { return Valid(layer) ? collides_[layer] : 0; }

}  // namespace tl
