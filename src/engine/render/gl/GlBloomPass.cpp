/*
 * Draws the scene into offscreen colour and glow textures, blurs the glow at a quarter of the size
 * and combines both on the default framebuffer. Init comes first, then Build; each frame is Begin,
 * ClearGlow, the scene's own draws and End. Begin makes the targets when the size changes and
 * otherwise reuses them. If multisampling works, the scene goes to msFramebuffer_ and Resolve
 * copies it into the textures; if not, it is drawn straight into them. When Init or Begin returns
 * false, the frame has to be drawn without bloom.
 */
#include "engine/render/gl/GlBloomPass.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

GlBloomPass::~GlBloomPass() {
  Release();
  if (vao_) gl_.DeleteVertexArrays(1, &vao_);
}

bool GlBloomPass::Init(const std::string& versionLine) {
  if (!gl_.hasTargets()) {
    log::Warning("this GL context has no offscreen targets; bloom is off");
    return false;
  }
  // Built when bloom is first switched on (Build): off, as on a software GL, it costs nothing.
  downsample_.Define(gl_, "BloomDownsample", versionLine, shaders::kFullscreenVertex, shaders::kDownsampleFragment);
  blur_.Define(gl_, "BloomBlur", versionLine, shaders::kFullscreenVertex, shaders::kBlurFragment);
  composite_.Define(gl_, "BloomComposite", versionLine, shaders::kFullscreenVertex, shaders::kBloomCompositeFragment);
  gl_.GenVertexArrays(1, &vao_);
  return true;
}

bool GlBloomPass::Build() { return downsample_.Build() && blur_.Build() && composite_.Build(); }

// Zeroes the names it deletes, so it can run twice, and zeroes the size, so the next Begin makes
// new targets.
void GlBloomPass::Release() {
  if (sceneFramebuffer_) gl_.DeleteFramebuffers(1, &sceneFramebuffer_);
  if (sceneDepth_) gl_.DeleteRenderbuffers(1, &sceneDepth_);
  if (msFramebuffer_) gl_.DeleteFramebuffers(1, &msFramebuffer_);
  for (GLuint* rb : {&msColor_, &msGlow_, &msDepth_})
    if (*rb) gl_.DeleteRenderbuffers(1, rb);
  msFramebuffer_ = msColor_ = msGlow_ = msDepth_ = 0;
  for (GLuint* t : {&sceneColor_, &sceneGlow_})
    if (*t) gl_.DeleteTextures(1, t);
  for (Target& t : small_) {
    if (t.framebuffer) gl_.DeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) gl_.DeleteTextures(1, &t.texture);
    t = {};
  }
  sceneFramebuffer_ = sceneColor_ = sceneGlow_ = sceneDepth_ = 0;
  width_ = height_ = 0;
}

GLuint GlBloomPass::MakeTexture(int width, int height) {
  GLuint t = 0;
  gl_.GenTextures(1, &t);
  gl_.BindTexture(GL_TEXTURE_2D, t);
  // The null data leaves the pixels undefined until something clears or draws them.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps; without this line the texture would count as
  // incomplete.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps the blur from pulling in glow from the opposite edge of the picture.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

bool GlBloomPass::MakeTarget(Target& t, int width, int height) {
  t.texture = MakeTexture(width, height);
  gl_.GenFramebuffers(1, &t.framebuffer);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  // On failure the names stay in t, where Release finds and deletes them.
  return gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlBloomPass::MakeTargets(int width, int height) {
  Release();
  sceneColor_ = MakeTexture(width, height);
  sceneGlow_ = MakeTexture(width, height);
  gl_.GenRenderbuffers(1, &sceneDepth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl_.GenFramebuffers(1, &sceneFramebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, sceneGlow_, 0);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  bool ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // A 1920x1080 picture gives 480x270. The minimum of 1 keeps a picture 3 pixels wide from giving
  // 0, by which End would divide.
  smallWidth_ = std::max(1, width / 4);
  smallHeight_ = std::max(1, height / 4);
  for (Target& t : small_) ok = ok && MakeTarget(t, smallWidth_, smallHeight_);
  // Multisampling is a bonus: if it fails, msFramebuffer_ is 0 and the plain targets are used, so
  // ok does not change.
  if (ok) MakeMultisampled(width, height);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void GlBloomPass::MakeMultisampled(int width, int height) {
  // 4 samples: what every GLES 3.0 and WebGL2 implementation must offer.
  constexpr GLsizei kSamples = 4;
  auto storage = [&](GLuint& rb, GLenum format) {
    gl_.GenRenderbuffers(1, &rb);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, rb);
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, format, width, height);
  };
  // The colour formats match sceneColor_ and sceneGlow_, because a multisample blit needs the same
  // format on both sides.
  storage(msColor_, GL_RGBA8);
  storage(msGlow_, GL_RGBA8);
  storage(msDepth_, GL_DEPTH_COMPONENT24);
  gl_.GenFramebuffers(1, &msFramebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_RENDERBUFFER, msGlow_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return;
  log::Warning("no multisampled bloom target at ", width, "x", height, "; edges are not smoothed under bloom");
  gl_.DeleteFramebuffers(1, &msFramebuffer_);
  for (GLuint* rb : {&msColor_, &msGlow_, &msDepth_}) gl_.DeleteRenderbuffers(1, rb);
  msFramebuffer_ = msColor_ = msGlow_ = msDepth_ = 0;
}

void GlBloomPass::Resolve() {
  // One attachment at a time: a blit copies the read buffer into every draw buffer.
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFramebuffer_);
  for (int i = 0; i < 2; ++i) {
    gl_.ReadBuffer(GLenum(GL_COLOR_ATTACHMENT0 + i));
    // GLES accepts attachment i only in slot i, so the second round is NONE, then attachment 1.
    const GLenum draw[] = {i == 0 ? GLenum(GL_COLOR_ATTACHMENT0) : GLenum(GL_NONE),
                           i == 1 ? GLenum(GL_COLOR_ATTACHMENT1) : GLenum(GL_NONE)};
    gl_.DrawBuffers(2, draw);
    // Both rectangles are equal because GLES allows no scaling or shifting in a resolve.
    gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  gl_.ReadBuffer(GL_COLOR_ATTACHMENT0);
  const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  // Draw buffers are stored in the framebuffer, so the loop's last setting would otherwise stay
  // with sceneFramebuffer_.
  gl_.DrawBuffers(2, both);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlBloomPass::Begin(int width, int height) {
  // Init creates vao_ as its last step, so 0 means that Init has not succeeded.
  if (!vao_) return false;
  // After a failure the stored size is 0, so the next frame tries again.
  if ((width != width_ || height != height_) && !MakeTargets(width, height)) {
    log::Warning("the bloom targets cannot be made at ", width, "x", height, "; drawing without bloom");
    return false;
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_ ? msFramebuffer_ : sceneFramebuffer_);
  const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  // A new framebuffer writes to attachment 0 only; the glow output needs attachment 1 named too.
  gl_.DrawBuffers(2, buffers);
  gl_.Viewport(0, 0, width, height);
  return true;
}

void GlBloomPass::ClearGlow() {
  const GLfloat black[] = {0, 0, 0, 0};
  // The 1 is a draw buffer index, so the scene colour is untouched. Begin's framebuffer must still
  // be bound.
  gl_.ClearBufferfv(GL_COLOR, 1, black);
}

// Relies on End having set blur_, vao_, the small viewport and texture unit 0. The two targets
// must differ, as reading a texture while drawing into it is undefined.
void GlBloomPass::Blur(const Target& from, const Target& to, Vec2 texel, RenderStats& stats) {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
  gl_.BindTexture(GL_TEXTURE_2D, from.texture);
  blur_.Set("uDirection", texel);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  stats.Count(1);
}

void GlBloomPass::End(RenderStats& stats) {
  if (msFramebuffer_) Resolve();
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_CULL_FACE);
  // Blending or a scissor left over from the scene would mix or cut these full-screen draws.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.BindVertexArray(vao_);
  gl_.ActiveTexture(GL_TEXTURE0);

  // Shrink the glow to a quarter each way, then blur it twice each way (the second time with
  // taps twice as far apart, for a wide soft halo).
  gl_.Viewport(0, 0, smallWidth_, smallHeight_);
  downsample_.Use();  // built when bloom was switched on
  downsample_.Set("uSource", 0);
  // Texel size of the full-size glow texture, since that is what this step reads.
  downsample_.Set("uTexel", Vec2(1.0f / float(width_), 1.0f / float(height_)));
  gl_.BindFramebuffer(GL_FRAMEBUFFER, small_[0].framebuffer);
  gl_.BindTexture(GL_TEXTURE_2D, sceneGlow_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  stats.Count(1);
  blur_.Use();
  blur_.Set("uSource", 0);
  // One small texel along each axis: at 480x270, x is 1/480 across and the doubled step 1/240.
  const Vec2 x(1.0f / float(smallWidth_), 0), y(0, 1.0f / float(smallHeight_));
  Blur(small_[0], small_[1], x, stats);
  Blur(small_[1], small_[0], y, stats);
  Blur(small_[0], small_[1], x * 2.0f, stats);
  // The passes swap targets, and an even number of them leaves the result in small_[0], which the
  // composite reads.
  Blur(small_[1], small_[0], y * 2.0f, stats);

  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, width_, height_);
  composite_.Use();
  composite_.Set("uScene", 0);
  composite_.Set("uGlow", 1);
  composite_.Set("uIntensity", intensity);
  // Binding acts on the active unit: the glow goes to unit 1 and the scene to unit 0, matching
  // uGlow and uScene.
  gl_.ActiveTexture(GL_TEXTURE1);
  gl_.BindTexture(GL_TEXTURE_2D, small_[0].texture);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, sceneColor_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  stats.Count(1);
  gl_.BindVertexArray(0);
  // Only depth writes are restored; depth test, blending, culling and scissor stay off for the
  // next pass to set.
  gl_.DepthMask(GL_TRUE);
}

}  // namespace engine::gl
