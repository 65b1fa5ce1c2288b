#pragma once

// Internal to platform/render: the OpenGL API. The desktop reaches OpenGL 3.3 (or OpenGL ES 3.0) through
// libepoxy; the web page has WebGL 2, which is OpenGL ES 3.0, through emscripten's headers. The shaders are
// the same GLSL either way.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
