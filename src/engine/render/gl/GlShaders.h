#pragma once
// The renderer's GLSL ES 3.00 programs. The body is shared by GLES 3.0, WebGL2 and desktop GL
// 3.3 core; only the version line put in front differs (see GlProgram).
namespace engine::gl::shaders {

// Meshes: per-vertex position, normal, uv, colour; per-instance model matrix (locations 4-7).
extern const char* const kMeshVertex;
// "Lit": one directional light, ambient, rim, emission with glow and glitch.
extern const char* const kLitFragment;
// "Unlit": colour × vertex colour × texture, plus emission (effects, glows).
extern const char* const kUnlitFragment;
// "Hologram": unlit with moving scan lines and a flicker driven by "_GlitchIntensity".
extern const char* const kHologramFragment;
// The backdrop: a full-screen triangle with a nebula texture and procedural stars.
extern const char* const kBackdropVertex;
extern const char* const kBackdropFragment;
// Camera-facing particle quads, one instance per particle.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Coloured strips in world space (beams, trails).
extern const char* const kStripVertex;
extern const char* const kStripFragment;
// Bloom: a full-screen triangle; the glow shrunk 4 × 4 to one; a blur step (a bilinear 5-tap
// Gaussian along uDirection); the composite of the scene with its blurred glow.
extern const char* const kFullscreenVertex;
extern const char* const kDownsampleFragment;
extern const char* const kBlurFragment;
extern const char* const kBloomCompositeFragment;
// The interface draw list, in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders
