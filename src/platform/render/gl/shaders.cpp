#include "platform/render/gl/shaders.h"

namespace tl::render::shaders {

// Shared by the interface's vignette and the edge pass, which paints it on the way when it runs: the
// darkening colour, and how much of it a point of the screen (texture coordinates, 0 to 1) gets.
#define TOWLINE_VIGNETTE_GLSL                                                       \
  "const vec3 kVignetteColor = vec3(0.02, 0.04, 0.10);\n"                          \
  "float vignetteCorner(vec2 uv) { return smoothstep(0.55, 1.45, length(uv * 2.0 - 1.0)); }\n"

// Shared by the lit and the world-quad programs: lighting terms and distance fog.
#define TOWLINE_FOG_GLSL                                                            \
  "uniform vec3 uCameraPosition;\n"                                                 \
  "uniform vec3 uFogColor;\n"                                                       \
  "uniform vec2 uFogRange; // start, 1 / (end - start); 0 = no fog\n"               \
  "vec3 applyFog(vec3 color, vec3 worldPosition) {\n"                               \
  "  float viewDistance = length(uCameraPosition - worldPosition);\n"                   \
  "  float fog = clamp((viewDistance - uFogRange.x) * uFogRange.y, 0.0, 1.0);\n"        \
  "  return mix(color, uFogColor, fog * fog);\n"                                    \
  "}\n"

// Shared by both stages of the lit program: the ambient and the wrapped diffuse light on a surface, which a
// flat face (TOWLINE_FLAT) gets once a corner, as its normal is the same all over it.
#define TOWLINE_LIGHT_GLSL                                                          \
  "uniform vec3 uToLight;     // unit vector towards the light\n"                   \
  "uniform vec3 uLightColor;  // already times the intensity\n"                     \
  "uniform vec3 uSkyColor;    // ambient from above, times its intensity\n"         \
  "uniform vec3 uGroundColor; // ambient from below, times its intensity\n"         \
  "vec3 lightOn(vec3 normal) {\n"                                                   \
  "  // Wrapped diffuse keeps the shadow side soft instead of black.\n"             \
  "  float diffuse = clamp((dot(normal, uToLight) + 0.3) / 1.3, 0.0, 1.0);\n"       \
  "  vec3 ambient = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);\n"          \
  "  return ambient + uLightColor * diffuse;\n"                                     \
  "}\n"

const char* const kLitVertex = TOWLINE_LIGHT_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aVertexColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
#ifdef TOWLINE_FLAT
out vec3 vLit;  // the colour in the ambient and diffuse light
#endif
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vColor = aVertexColor * aTint;
#ifdef TOWLINE_FLAT
  vNormal = normalize(vNormal);
  vLit = vColor.rgb * lightOn(vNormal);
#endif
  gl_Position = uViewProjection * world;
}
)";

// Fog only where TOWLINE_FOG is defined. The powers are products: a fraction of the cost of pow(). A flat
// face (TOWLINE_FLAT) has its unit normal and its ambient and diffuse light from its corners, the same values
// at every pixel: only the highlight, the rim and the fog change across it.
const char* const kLitFragment = TOWLINE_FOG_GLSL TOWLINE_LIGHT_GLSL R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
#ifdef TOWLINE_FLAT
in vec3 vLit;
#endif
out vec4 fragColor;
void main() {
#ifdef TOWLINE_FLAT
  vec3 normal = vNormal;
  vec3 lit = vLit;
#else
  vec3 normal = normalize(vNormal);
  vec3 lit = vColor.rgb * lightOn(normal);
#endif
  vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
  vec3 halfway = normalize(uToLight + toCamera);
  float highlight = max(dot(normal, halfway), 0.0);  // to the power 40 = 32 + 8
  float highlight2 = highlight * highlight;
  float highlight8 = highlight2 * highlight2 * highlight2 * highlight2;
  float highlight32 = highlight8 * highlight8 * highlight8 * highlight8;
  float specular = highlight32 * highlight8 * 0.22;
  float edge = 1.0 - max(dot(normal, toCamera), 0.0);
  float rim = edge * edge * edge * 0.18;
  vec3 color = lit + uLightColor * specular + uSkyColor * rim;
#ifdef TOWLINE_FOG
  color = applyFog(color, vWorldPosition);
#endif
  fragColor = vec4(color, vColor.a);
}
)";

const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorldPosition = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// One program for each shape, chosen by a definition: TOWLINE_DISC (crisp), TOWLINE_PARTICLE (soft),
// TOWLINE_SHADOW (a blob), or none of them for a textured quad; fog where TOWLINE_FOG is defined.
const char* const kQuadFragment = TOWLINE_FOG_GLSL R"(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  float radius = length(vUv * 2.0 - 1.0);
#if defined(TOWLINE_DISC)
  float edge = max(fwidth(radius), 1e-4);
  color.a *= 1.0 - smoothstep(1.0 - edge, 1.0, radius);
#elif defined(TOWLINE_PARTICLE)
  color.a *= 1.0 - smoothstep(0.35, 1.0, radius);
  color.rgb += (1.0 - smoothstep(0.0, 0.5, radius)) * 0.25;
#elif defined(TOWLINE_SHADOW)
  float blob = 1.0 - smoothstep(0.4, 1.0, radius);
  color.a *= blob * blob * (3.0 - 2.0 * blob);
#else
  color *= texture(uTexture, vUv);
#endif
  if (color.a <= 0.002) discard;
#ifdef TOWLINE_FOG
  color.rgb = applyFog(color.rgb, vWorldPosition);
#endif
  fragColor = color;
}
)";

const char* const kInterfaceVertex = R"(
layout(location = 0) in vec2 aPosition;     // pixels, top-left origin
layout(location = 1) in vec2 aLocal;        // pixels from the rectangle's centre
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBorderColor;
layout(location = 5) in vec4 aShape;        // half width, half height, corner radius, border width
layout(location = 6) in float aSoftness;    // pixels
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
out vec4 vBorderColor;
out vec4 vShape;
out float vSoftness;
void main() {
  vLocal = aLocal;
  vUv = aUv;
  vColor = aColor;
  vBorderColor = aBorderColor;
  vShape = aShape;
  vSoftness = aSoftness;
  vec2 clip = aPosition / uScreenSize * 2.0 - 1.0;
  gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
}
)";

// One program for each mode, chosen by a definition: TOWLINE_VIGNETTE, TOWLINE_TEXT (glyph coverage in the
// texture's alpha), TOWLINE_FILL (the colour alone, for the solid inside of a shape), or none of them for a
// rounded rectangle or image (TOWLINE_PLAIN: without a texture).
const char* const kInterfaceFragment = TOWLINE_VIGNETTE_GLSL R"(
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec4 vBorderColor;
in vec4 vShape;
in float vSoftness;
uniform sampler2D uTexture;
out vec4 fragColor;
float roundedBox(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
#if defined(TOWLINE_VIGNETTE)
  fragColor = vec4(kVignetteColor, vColor.a * vignetteCorner(vUv));
#elif defined(TOWLINE_TEXT)
  vec4 texel = texture(uTexture, vUv);
  fragColor = vec4(vColor.rgb, vColor.a * texel.a);
#elif defined(TOWLINE_FILL)
  fragColor = vColor;
#else
  float edgeDistance = roundedBox(vLocal, vShape.xy, vShape.z);
  float aa = max(fwidth(edgeDistance), 0.5) * 0.75;  // below 1.5: the distance changes by a pixel at most a pixel
  float coverage = 1.0 - smoothstep(-aa, aa + vSoftness, edgeDistance);
  vec4 color = vColor;
  if (vShape.w > 0.0) color = mix(color, vBorderColor, smoothstep(-vShape.w - aa, -vShape.w + aa, edgeDistance));
#ifndef TOWLINE_PLAIN
  color *= texture(uTexture, vUv);
#endif
  fragColor = vec4(color.rgb, color.a * coverage);
#endif
}
)";

// A triangle over the whole screen from three vertices without attributes.
const char* const kScreenVertex = R"(
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Smooths the stair steps of a picture drawn with one sample. Where the brightness around a pixel varies
// by more than a threshold, its four diagonal neighbours give the gradient; the pixel becomes the mean of
// two samples of the picture on either side of it along the edge (across the gradient), which reach further
// the closer the edge runs to a row or a column. Flat areas keep their pixels exactly. Five fetches and two
// filtered samples a pixel: the software rasteriser pays for both sides of the branch, so that is all.
// The vignette is painted on the way, in place of a pass of its own over the whole screen.
const char* const kEdgeFragment = TOWLINE_VIGNETTE_GLSL R"(
uniform sampler2D uPicture;
uniform vec2 uTexel;     // the size of one pixel in texture coordinates
uniform float uVignette; // its strength, 0 to 1
out vec4 fragColor;
const float kThreshold = 0.125;     // of the brightest neighbour
const float kThresholdFloor = 0.03; // in dark areas
const float kLongestStep = 8.0;     // pixels
float brightness(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }
vec3 at(vec2 uv) { return textureLod(uPicture, uv, 0.0).rgb; }
void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  ivec2 low = max(pixel - 1, ivec2(0));
  ivec2 high = min(pixel + 1, textureSize(uPicture, 0) - 1);
  vec3 centre = texelFetch(uPicture, pixel, 0).rgb;
  float lowLeft = brightness(texelFetch(uPicture, low, 0).rgb);
  float lowRight = brightness(texelFetch(uPicture, ivec2(high.x, low.y), 0).rgb);
  float highLeft = brightness(texelFetch(uPicture, ivec2(low.x, high.y), 0).rgb);
  float highRight = brightness(texelFetch(uPicture, high, 0).rgb);
  float middle = brightness(centre);
  float darkest = min(middle, min(min(lowLeft, lowRight), min(highLeft, highRight)));
  float brightest = max(middle, max(max(lowLeft, lowRight), max(highLeft, highRight)));
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec3 color = centre;
  if (brightest - darkest >= max(kThresholdFloor, brightest * kThreshold)) {
    // Perpendicular to the gradient: along the edge.
    vec2 along = vec2((lowLeft + lowRight) - (highLeft + highRight), (lowRight + highRight) - (lowLeft + highLeft));
    float damping = max((lowLeft + lowRight + highLeft + highRight) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(along.x), abs(along.y)) + damping);
    along = clamp(along * scale, -kLongestStep, kLongestStep) * (uTexel / 6.0);
    color = 0.5 * (at(uv - along) + at(uv + along));
  }
  fragColor = vec4(mix(color, kVignetteColor, uVignette * vignetteCorner(uv)), 1.0);
}
)";

#undef TOWLINE_FOG_GLSL
#undef TOWLINE_LIGHT_GLSL
#undef TOWLINE_VIGNETTE_GLSL

}  // namespace tl::render::shaders
