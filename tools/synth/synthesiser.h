#pragma once
// Renders a recipe into 16-bit mono samples. Deterministic: the same recipe gives the same samples on every
// run (the noise is a seeded generator of our own); another maths library may move a sample by one step.
#include <cstdint>
#include <vector>

#include "recipe.h"

namespace tl::synth {

std::vector<int16_t> Render(const Recipe& recipe);

}  // namespace tl::synth
