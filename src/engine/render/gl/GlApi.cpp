/*
 * Fills the Api's function pointers by expanding the header's macro lists with a different body
 * per group: a missing required function ends the load, while a missing optional one only clears
 * its group's flag.
 */
#include "engine/render/gl/GlApi.h"

#include <utility>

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
  // The optional groups: each is there only if every one of its functions is.
  bool found = true;
// No early return here, so a group may be partly filled; test its flag, not a single pointer.
#define KORVEL_GL_LOAD_OPTIONAL(type, name)          \
  name = reinterpret_cast<type>(loader("gl" #name)); \
  found = found && name;
  // `found` is reset after this group, so missing targets do not also turn fences off.
  KORVEL_GL_TARGET_FUNCTIONS(KORVEL_GL_LOAD_OPTIONAL)
  hasTargets_ = std::exchange(found, true);
  KORVEL_GL_SYNC_FUNCTIONS(KORVEL_GL_LOAD_OPTIONAL)
  hasSync_ = found;
#undef KORVEL_GL_LOAD_OPTIONAL
  ReleaseShaderCompiler = reinterpret_cast<PFNGLRELEASESHADERCOMPILERPROC>(loader("glReleaseShaderCompiler"));
  return true;
}

}  // namespace engine::gl
