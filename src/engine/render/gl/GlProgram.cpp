/*
 * Turns shader text into a linked GL program, either at once or at the first Use(). Define()
 * stores both stages behind one shared header, and Build() compiles and links them. id_ and
 * failed_ hold the outcome, so a finished build is not repeated, whether it worked or not.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/log/Log.h"

namespace engine::gl {
namespace {

GLuint Compile(const Api& gl, const char* name, GLenum stage, const std::string& source) {
  GLuint s = gl.CreateShader(stage);
  const char* text = source.c_str();
  gl.ShaderSource(s, 1, &text, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::vector<char> info(4096);
    gl.GetShaderInfoLog(s, GLsizei(info.size()), nullptr, info.data());
    log::Error("the ", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", " shader of \"", name,
               "\" does not compile: ", info.data());
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) gl_->DeleteProgram(id_);
}

void GlProgram::Define(const Api& gl, const char* name, const std::string& versionLine, const char* vertex,
                       const char* fragment) {
  gl_ = &gl;
  name_ = name;
  const std::string header = versionLine + "\nprecision highp float;\n";
  vertex_ = header + vertex;
  fragment_ = header + fragment;
}

bool GlProgram::Build(const Api& gl, const char* name, const std::string& versionLine, const char* vertex,
                      const char* fragment) {
  Define(gl, name, versionLine, vertex, fragment);
  return Build();
}

bool GlProgram::Use() {
  if (!id_ && !failed_) {
    // Built on first use, alone: the compiler can go again at once.
    const bool built = Build();
    gl_->DoneCompiling();
    if (!built) return false;
  }
  if (!id_) return false;
  gl_->UseProgram(id_);
  return true;
}

bool GlProgram::Build() {
  // Also covers a call before Define(), when gl_ is still null: the result is false and failed_
  // stays unset, so a later build can go ahead.
  if (id_ || failed_ || !gl_) return id_ != 0;
  // Set before the work starts, so each early return below leaves the mark behind and later frames
  // do not compile and log the same error again.
  failed_ = true;  // until it links
  const Api& gl = *gl_;
  const char* name = name_.c_str();
  GLuint vs = Compile(gl, name, GL_VERTEX_SHADER, vertex_);
  GLuint fs = Compile(gl, name, GL_FRAGMENT_SHADER, fragment_);
  // Tested after both compiles, so one run logs the errors of both stages.
  if (!vs || !fs) {
    if (vs) gl.DeleteShader(vs);
    if (fs) gl.DeleteShader(fs);
    return false;
  }
  GLuint p = gl.CreateProgram();
  gl.AttachShader(p, vs);
  gl.AttachShader(p, fs);
  gl.LinkProgram(p);
  // An attached shader is only flagged here; GL frees it along with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::vector<char> info(4096);
    gl.GetProgramInfoLog(p, GLsizei(info.size()), nullptr, info.data());
    log::Error("the shader program \"", name, "\" does not link: ", info.data());
    gl.DeleteProgram(p);
    return false;
  }
  id_ = p;
  failed_ = false;
  vertex_.clear();
  fragment_.clear();
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = gl_->GetUniformLocation(id_, uniform);
  // A name the linked program does not use gives -1, which is cached too; GL ignores writes to
  // location -1.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace engine::gl
