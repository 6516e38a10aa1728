/*
 * Holds the GLSL text that the passes hand to GlProgram, which puts the version line and float
 * precision in front; a #version line in here would therefore break the build. Stages are paired
 * by the names of their in and out variables, and uniforms are set by name from C++, so a rename
 * has to be made on both sides. The scene's fragment stages write two outputs, the picture at
 * location 0 and the light that blooms at location 1. The bloom and interface stages write one.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine::gl::shaders {

// The mat4 attribute takes up four locations, so the next free one is 8. vNormal still carries the
// model's scale, and interpolation changes its length as well, so a fragment stage has to
// normalise it before use.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Models are scaled uniformly or nearly so: the model matrix turns normals well enough.
  vNormal = mat3(aModel) * aNormal;
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Pasted between the inputs and the body of the three mesh fragment stages by joining string
// literals, so a uniform added here reaches all of them. Each line needs its own \n. A stage that
// does not use one of these, as the unlit one ignores uGlitch, may lose it at link time; setting
// it then has no effect.
#define KORVEL_MATERIAL_UNIFORMS \
  "uniform vec4 uColor;\n"       \
  "uniform vec3 uEmission;\n"    \
  "uniform float uGlow;\n"       \
  "uniform float uGlitch;\n"     \
  "uniform float uOpacity;\n"    \
  "uniform float uTime;\n"       \
  "uniform float uHasTexture;\n" \
  "uniform sampler2D uTexture;\n"

// uLightDirection points to the light and uViewDirection away from the camera, hence the minus in
// the half vector. Smoothness sets both the size and the strength of the highlight: 0 multiplies
// it away, 1 gives exponent 80 at strength 1.5. Glitch cuts the world into horizontal bands that
// change with time: at uGlitch 0.4 the threshold is 0.8, so about one band in five is hit and
// moves 40% towards cyan. The glow output holds emission alone, so neither highlights nor glitch
// bands bloom.
const char* const kLitFragment =
    "in vec3 vNormal;\nin vec3 vWorld;\nin vec2 vUv;\nin vec4 vColor;\n" KORVEL_MATERIAL_UNIFORMS R"(
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uViewDirection;   // from the camera into the scene
uniform float uMetallic;       // 0 painted, 1 bare metal
uniform float uSmoothness;     // 0 rough (no highlight), 1 polished
uniform float uEmissionMask;   // 1: the texture's alpha says where the emission glows
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragGlow;  // what blooms (when bloom is on)
void main() {
  vec3 n = normalize(vNormal);
  vec4 base = uColor * vColor;
  vec4 texel = vec4(1.0);
  if (uHasTexture > 0.5) texel = texture(uTexture, vUv);
  base.rgb *= texel.rgb;
  float diffuse = max(dot(n, uLightDirection), 0.0);
  // Rim light keeps dark sides apart from the dark backdrop. (pow of a negative number is
  // undefined in GLSL, and a face looking straight at the camera rounds just past 1.)
  float rim = pow(max(1.0 - abs(dot(n, uViewDirection)), 0.0), 3.0) * 0.45;
  vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse) + rim * uLightColor * (0.3 + 0.7 * base.rgb);
  // A highlight for smooth surfaces, tinted by the surface on metal (both 0: none, as before).
  vec3 halfway = normalize(uLightDirection - uViewDirection);
  float shine = pow(max(dot(n, halfway), 0.0), mix(6.0, 80.0, uSmoothness)) * uSmoothness * 1.5;
  lit = lit * (1.0 - 0.35 * uMetallic) + shine * uLightColor * mix(vec3(0.3), base.rgb + 0.15, uMetallic);
  vec3 emission = uEmission * (uEmissionMask > 0.5 ? texel.a : 1.0);
  vec3 color = lit + emission * (1.0 + uGlow);
  float alpha = base.a * uOpacity;
  if (uGlitch > 0.0) {
    float band = fract(sin(floor(vWorld.y * 18.0 + uTime * 11.0) * 12.9898) * 43758.5453);
    float hit = step(1.0 - 0.5 * uGlitch, band);
    color = mix(color, vec3(0.3, 0.9, 1.0) * (0.5 + band), hit * uGlitch);
  }
  fragColor = vec4(color, alpha);
  fragGlow = vec4(emission * (1.0 + uGlow), alpha);
}
)";

// Here the texture's alpha scales the opacity, whereas the lit stage uses it only as an emission
// mask. Emission is added after the texture, so the texture does not tint it.
const char* const kUnlitFragment =
    "in vec3 vNormal;\nin vec3 vWorld;\nin vec2 vUv;\nin vec4 vColor;\n" KORVEL_MATERIAL_UNIFORMS R"(
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragGlow;
void main() {
  vec4 base = uColor * vColor;
  if (uHasTexture > 0.5) base *= texture(uTexture, vUv);
  vec3 emission = uEmission * (1.0 + uGlow);
  fragColor = vec4(base.rgb + emission, base.a * uOpacity);
  fragGlow = vec4(emission, base.a * uOpacity);
}
)";

// edge is 0 where the surface faces the camera and 1 at the silhouette, which takes the opacity
// factor from 0.4 to 1. The scan lines swing between 0.3 and 1. The flicker picks a new
// pseudo-random value 20 times per unit of uTime: at uGlitch 0.5 about three steps in ten drop to
// half brightness, and at 0 there is no flicker.
const char* const kHologramFragment =
    "in vec3 vNormal;\nin vec3 vWorld;\nin vec2 vUv;\nin vec4 vColor;\n" KORVEL_MATERIAL_UNIFORMS R"(
uniform vec3 uViewDirection;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragGlow;
void main() {
  vec3 n = normalize(vNormal);
  float edge = pow(max(1.0 - abs(dot(n, uViewDirection)), 0.0), 2.0);
  float scan = 0.65 + 0.35 * sin(vWorld.y * 40.0 - uTime * 6.0);
  float flicker = 1.0 - uGlitch * step(0.7, fract(sin(floor(uTime * 20.0) * 78.233) * 43758.5453));
  vec4 base = uColor * vColor;
  vec3 color = (base.rgb * (0.35 + edge) + uEmission * (1.0 + uGlow)) * scan * flicker;
  fragColor = vec4(color, base.a * uOpacity * (0.4 + 0.6 * edge) * flicker);
  fragGlow = vec4(uEmission * (1.0 + uGlow) * scan * flicker, fragColor.a);
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners lie at
// (-1,-1), (3,-1) and (-1,3) and the screen fits inside. Depth 0.999 is just short of the far
// plane, so it is still nearer than a freshly cleared depth buffer.
const char* const kBackdropVertex = R"(
void main() {
  // One triangle that covers the screen; the fragment stage maps window pixels onto the sky.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.999, 1.0);
}
)";

// The hash of a cell decides whether it has a star and how bright it is. With threshold 0.86 about
// 14% of cells have one, and a hash of 0.93 gives half brightness. Centres stay between 0.1 and
// 0.9 of the cell, away from its borders. The second layer is shifted by 0.37 so that its cells do
// not line up with the first. The glow is zero, so the sky does not bloom.
const char* const kBackdropFragment = R"(
uniform sampler2D uNebula;
uniform vec2 uNebulaOrigin;
uniform vec2 uNebulaPerPixel;
uniform vec2 uStarOrigin;
uniform vec2 uStarPerPixel;
uniform float uTime;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragGlow;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
// One layer of stars: at most one per square cell of 1 / cells star units, about 1.6 pixels in
// radius whatever the cell's size on screen.
float stars(vec2 at, float cells, float threshold) {
  vec2 cell = floor(at * cells);
  vec2 local = fract(at * cells);
  float h = hash(cell);
  if (h < threshold) return 0.0;
  vec2 centre = vec2(hash(cell + 3.1), hash(cell + 7.7)) * 0.8 + 0.1;
  float d = length(local - centre) / (cells * uStarPerPixel.y);  // pixels
  float twinkle = 0.75 + 0.25 * sin(uTime * (1.0 + 3.0 * h) + h * 40.0);
  return smoothstep(1.6, 0.0, d) * (h - threshold) / (1.0 - threshold) * twinkle;
}
void main() {
  vec3 nebula = texture(uNebula, uNebulaOrigin + gl_FragCoord.xy * uNebulaPerPixel).rgb;
  vec2 at = uStarOrigin + gl_FragCoord.xy * uStarPerPixel;
  float s = stars(at, 60.0, 0.86) * 1.2 + stars(at + 0.37, 140.0, 0.8) * 0.6;
  fragColor = vec4(nebula + vec3(s) * vec3(0.9, 0.95, 1.0), 1.0);
  fragGlow = vec4(0.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;  // xyz position, w size
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;   // degrees
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  float r = radians(aRotation);
  vec2 c = mat2(cos(r), sin(r), -sin(r), cos(r)) * aCorner;
  vec3 world = aCenterSize.xyz + (uCameraRight * c.x + uCameraUp * c.y) * aCenterSize.w * 0.5;
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Passes on 0.6 of its light as glow, where strips pass on all of theirs.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragGlow;
void main() {
  float d = length(vCorner);
  float falloff = smoothstep(1.0, 0.0, d);
  falloff *= falloff;
  // Additive: the colour's alpha scales its light.
  fragColor = vec4(vColor.rgb * vColor.a * falloff, 1.0);
  fragGlow = fragColor * 0.6;
}
)";

// The points arrive in world space, already widened towards the camera by GlStripPass::AddRibbon,
// so only the projection is left.
const char* const kStripVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The pass blends with GL_ONE, GL_ONE, which ignores alpha, so it is multiplied in here: a red of
// 0.8 at alpha 0.25 adds 0.2.
const char* const kStripFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragGlow;
void main() {
  fragColor = vec4(vColor.rgb * vColor.a, 1.0);
  fragGlow = fragColor;
}
)";

// The same oversized triangle as the backdrop's. vUv runs to 2 at the far corners, which makes it
// exactly 0 to 1 across the visible part.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The offsets fit a 4 to 1 reduction with linear filtering only. Small pixel 0 covers texels 0 to
// 3 and has its centre at 2.0; the reads at 1.0 and 3.0 fall on the borders between two texels, so
// both count equally.
const char* const kDownsampleFragment = R"(
uniform sampler2D uSource;
uniform vec2 uTexel;  // one texel of the full-size source
in vec2 vUv;
out vec4 fragColor;
void main() {
  // Four bilinear reads, each the mean of 2 × 2 texels: all sixteen under the small pixel, so a
  // thin beam is never stepped over.
  vec3 c = texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb +
           texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb;
  fragColor = vec4(c * 0.25, 1.0);
}
)";

// The weights add up to 1, so the blur keeps the overall brightness. The read at 1.384615 takes
// 0.615 of texel 1 and 0.385 of texel 2, which gives them weights of about 0.195 and 0.122. One
// run blurs along one axis, so a round blur takes a second run across it.
const char* const kBlurFragment = R"(
uniform sampler2D uSource;
uniform vec2 uDirection;  // one texel of the source along the blur
in vec2 vUv;
out vec4 fragColor;
void main() {
  // Nine Gaussian taps read as five: the outer pairs fall between texels (linear filtering).
  vec3 c = texture(uSource, vUv).rgb * 0.227027;
  c += texture(uSource, vUv + uDirection * 1.384615).rgb * 0.316216;
  c += texture(uSource, vUv - uDirection * 1.384615).rgb * 0.316216;
  c += texture(uSource, vUv + uDirection * 3.230769).rgb * 0.070270;
  c += texture(uSource, vUv - uDirection * 3.230769).rgb * 0.070270;
  fragColor = vec4(c, 1.0);
}
)";

// Scene 0.5 with glow 0.5 gives 0.75. The cap on glow keeps its factor from going negative: a glow
// of 2 over 0.5 would otherwise give 1.5.
const char* const kBloomCompositeFragment = R"(
uniform sampler2D uScene;
uniform sampler2D uGlow;
uniform float uIntensity;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec3 scene = texture(uScene, vUv).rgb;
  vec3 glow = texture(uGlow, vUv).rgb * uIntensity;
  // Screen blend: glow brightens without burning whole areas out to white.
  fragColor = vec4(1.0 - (1.0 - scene) * (1.0 - min(glow, 1.0)), 1.0);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uRowScale;  // the atlas page's rows over the rows its texture has so far
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = vec2(aUv.x, aUv.y * uRowScale);
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// All four channels are multiplied, so the vertex alpha fades glyphs and images alike.
const char* const kUiFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::gl::shaders
