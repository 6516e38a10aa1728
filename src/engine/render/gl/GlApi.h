#pragma once
// The OpenGL ES 3.0 functions the renderer uses, loaded at run time through the backend's
// loader (SDL_GL_GetProcAddress on desktop, the WebGL bridge on the web), so the program links
// no GL library. Desktop GL 3.3 core offers the same entry points.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace engine::gl {

#define KORVEL_GL_FUNCTIONS(X)                                                                                         \
  X(PFNGLGETSTRINGPROC, GetString)                                                                                     \
  X(PFNGLGETERRORPROC, GetError)                                                                                       \
  X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARPROC, Clear) X(                        \
      PFNGLENABLEPROC, Enable) X(PFNGLDISABLEPROC, Disable) X(PFNGLBLENDFUNCPROC, BlendFunc)                           \
      X(PFNGLDEPTHMASKPROC, DepthMask) X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLFRONTFACEPROC, FrontFace) X(            \
          PFNGLSCISSORPROC, Scissor) X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)     \
          X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv) X(                             \
              PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLDELETESHADERPROC, DeleteShader)                      \
              X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader) X(                       \
                  PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                            \
                  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) X(PFNGLDELETEPROGRAMPROC, DeleteProgram) X(         \
                      PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)              \
                      X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation) X(PFNGLUNIFORM1IPROC, Uniform1i) X(           \
                          PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM2FPROC, Uniform2f)                              \
                          X(PFNGLUNIFORM3FPROC, Uniform3f) X(PFNGLUNIFORM4FPROC, Uniform4f) X(                         \
                              PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) X(PFNGLGENBUFFERSPROC, GenBuffers)          \
                              X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLBINDBUFFERPROC, BindBuffer) X(           \
                                  PFNGLBUFFERDATAPROC, BufferData) X(PFNGLBUFFERSUBDATAPROC, BufferSubData)            \
                                  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(                                      \
                                      PFNGLDELETEVERTEXARRAYSPROC,                                                     \
                                      DeleteVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
                                      X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) X(                  \
                                          PFNGLVERTEXATTRIBPOINTERPROC,                                                \
                                          VertexAttribPointer) X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)    \
                                          X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f) X(                                \
                                              PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)             \
                                              X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced) X(              \
                                                  PFNGLDRAWARRAYSPROC, DrawArrays) X(PFNGLDRAWARRAYSINSTANCEDPROC,     \
                                                                                     DrawArraysInstanced)              \
                                                  X(PFNGLGENTEXTURESPROC, GenTextures) X(                              \
                                                      PFNGLDELETETEXTURESPROC,                                         \
                                                      DeleteTextures) X(PFNGLBINDTEXTUREPROC, BindTexture)             \
                                                      X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(                            \
                                                          PFNGLTEXSUBIMAGE2DPROC,                                      \
                                                          TexSubImage2D) X(PFNGLCOPYTEXSUBIMAGE2DPROC, CopyTexSubImage2D) X(PFNGLTEXPARAMETERIPROC, TexParameteri)      \
                                                          X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
                                                              X(PFNGLPIXELSTOREIPROC, PixelStorei)                     \
                                                                  X(PFNGLREADPIXELSPROC, ReadPixels)                   \
                                                                      X(PFNGLFINISHPROC, Finish) X(                    \
                                                                          PFNGLGENERATEMIPMAPPROC, GenerateMipmap)     \
                                                                          X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer) \
                                                                              X(PFNGLBLENDFUNCSEPARATEPROC,            \
                                                                                BlendFuncSeparate)

// Offscreen targets, for bloom only: without them the renderer still draws, without bloom.
#define KORVEL_GL_TARGET_FUNCTIONS(X)                                                                               \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                                      \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                                \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D) X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus) \
      X(PFNGLDRAWBUFFERSPROC, DrawBuffers) X(PFNGLCLEARBUFFERFVPROC, ClearBufferfv)                                 \
          X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers) X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)       \
              X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer) X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)   \
                  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                      \
                      X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)                    \
                          X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer) X(PFNGLREADBUFFERPROC, ReadBuffer)

// Fences, to bound the frames queued ahead of the GPU: without them the renderer falls back to
// waiting for the whole frame (Finish).
#define KORVEL_GL_SYNC_FUNCTIONS(X) \
  X(PFNGLFENCESYNCPROC, FenceSync) X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync) X(PFNGLDELETESYNCPROC, DeleteSync)

struct Api {
#define KORVEL_GL_MEMBER(type, name) type name = nullptr;
  KORVEL_GL_FUNCTIONS(KORVEL_GL_MEMBER)
  KORVEL_GL_TARGET_FUNCTIONS(KORVEL_GL_MEMBER)
  KORVEL_GL_SYNC_FUNCTIONS(KORVEL_GL_MEMBER)
#undef KORVEL_GL_MEMBER
  // May be missing (WebGL has none; desktop GL before 4.1 need not).
  PFNGLRELEASESHADERCOMPILERPROC ReleaseShaderCompiler = nullptr;

  // Loads every function; false (naming the first missing one in the log) if any is missing.
  // The offscreen-target and fence functions are loaded too but may be missing (hasTargets(),
  // hasSync()).
  bool Load(void* (*loader)(const char* name));
  bool hasTargets() const { return hasTargets_; }
  bool hasSync() const { return hasSync_; }
  // Tells the driver no shader is compiled for a while, once a batch of programs is linked: Mesa
  // then lets go of its GLSL built-in function library (some 6 MiB, measured at the menu on
  // llvmpipe) and makes it again for the next compile. Linked programs are not touched.
  void DoneCompiling() const {
    if (ReleaseShaderCompiler) ReleaseShaderCompiler();
  }

 private:
  // Both flags are set only once the required list has loaded, so a failed Load on a fresh table
  // reports neither group.
  bool hasTargets_ = false;
  bool hasSync_ = false;
};

}  // namespace engine::gl
