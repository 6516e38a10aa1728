#pragma once
// GlProgram: one linked shader program and its uniform locations, looked up once by name.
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

  // Compiles both stages behind `versionLine` and links them; false (the compiler's message
  // logged with the program's name) on failure.
  bool Build(const Api& gl, const char* name, const std::string& versionLine, const char* vertex, const char* fragment);
  bool ok() const { return id_ != 0; }
  void Use() const { gl_->UseProgram(id_); }

  GLint Location(const char* uniform);
  void Set(const char* uniform, float v) { gl_->Uniform1f(Location(uniform), v); }
  void Set(const char* uniform, int v) { gl_->Uniform1i(Location(uniform), v); }
  void Set(const char* uniform, const Vec2& v) { gl_->Uniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, const Vec3& v) { gl_->Uniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Vec4& v) { gl_->Uniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
  void Set(const char* uniform, const Mat4& m) { gl_->UniformMatrix4fv(Location(uniform), 1, GL_FALSE, &m[0][0]); }

 private:
  const Api* gl_ = nullptr;
  GLuint id_ = 0;
  std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace engine::gl
