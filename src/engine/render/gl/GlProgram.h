#pragma once
// GlProgram: one linked shader program and its uniform locations, looked up once by name.
//
// A program may be defined now and built only when it is wanted (bloom's, when bloom is switched
// on; the trails', when one is drawn: a software GL spends megabytes and milliseconds on each
// program it links).
#include <map>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Keeps the sources; the program is built by Build() or at its first Use().
  void Define(const Api& gl, const char* name, const std::string& versionLine, const char* vertex,
              const char* fragment);
  // Defines and builds at once.
  bool Build(const Api& gl, const char* name, const std::string& versionLine, const char* vertex, const char* fragment);
  // Compiles both stages behind the version line and links them, if not done yet; false (the
  // compiler's message logged once, with the program's name) when they do not build.
  bool Build();
  bool ok() const { return id_ != 0; }
  // Makes the program current, building it first if need be (and then telling the driver the
  // compiler may go: Api::DoneCompiling); false (nothing to draw with) when it does not build.
  bool Use();

  GLint Location(const char* uniform);
  void Set(const char* uniform, float v) { gl_->Uniform1f(Location(uniform), v); }
  void Set(const char* uniform, int v) { gl_->Uniform1i(Location(uniform), v); }
  void Set(const char* uniform, const Vec2& v) { gl_->Uniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, const Vec3& v) { gl_->Uniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Vec4& v) { gl_->Uniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
  void Set(const char* uniform, const Mat4& m) { gl_->UniformMatrix4fv(Location(uniform), 1, GL_FALSE, &m[0][0]); }

 private:
  const Api* gl_ = nullptr;
  std::string name_, vertex_, fragment_;  // with the version line
  bool failed_ = false;
  GLuint id_ = 0;
  std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace engine::gl
