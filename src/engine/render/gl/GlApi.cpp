#include "engine/render/gl/GlApi.h"

#include "engine/log/Log.h"

namespace engine::gl {

bool Api::Load(void* (*loader)(const char* name)) {
#define KORVEL_GL_LOAD(type, name)                                  \
  name = reinterpret_cast<type>(loader("gl" #name));                \
  if (!name) {                                                      \
    log::Error("the OpenGL function gl" #name " is not available"); \
    return false;                                                   \
  }
  KORVEL_GL_FUNCTIONS(KORVEL_GL_LOAD)
#undef KORVEL_GL_LOAD
  hasTargets_ = true;
#define KORVEL_GL_LOAD_OPTIONAL(type, name) \
  name = reinterpret_cast<type>(loader("gl" #name)); \
  hasTargets_ = hasTargets_ && name;
  KORVEL_GL_TARGET_FUNCTIONS(KORVEL_GL_LOAD_OPTIONAL)
#undef KORVEL_GL_LOAD_OPTIONAL
  hasSync_ = true;
#define KORVEL_GL_LOAD_SYNC(type, name) \
  name = reinterpret_cast<type>(loader("gl" #name)); \
  hasSync_ = hasSync_ && name;
  KORVEL_GL_SYNC_FUNCTIONS(KORVEL_GL_LOAD_SYNC)
#undef KORVEL_GL_LOAD_SYNC
  return true;
}

}  // namespace engine::gl
