#pragma once
// Colours in designer data: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA". The codec lives
// with the colour type, in the renderer, so that mesh and interface colours read the same way.
#include "platform/render/render_fields.h"
