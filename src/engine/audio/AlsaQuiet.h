#pragma once
// AlsaQuiet: while a sound library looks for an output, ALSA prints a screenful of lines about
// every device it cannot open (on a machine with no sound card, all of them). The device's own
// warning says what matters, so ALSA's are held back while one of these lives. ALSA is only
// looked up, never linked: a machine without it has nothing to quiet.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
class AlsaQuiet {
 public:
  AlsaQuiet() {
    library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!library_) library_ = dlopen("libasound.so.2", RTLD_LAZY);
    if (library_) set_ = reinterpret_cast<int (*)(Handler)>(dlsym(library_, "snd_lib_error_set_handler"));
    if (set_) set_(&Quiet);
  }
  ~AlsaQuiet() {
    if (set_) set_(nullptr);  // ALSA's own handler again
    if (library_) dlclose(library_);
  }
  AlsaQuiet(const AlsaQuiet&) = delete;
  AlsaQuiet& operator=(const AlsaQuiet&) = delete;

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static void Quiet(const char*, int, const char*, int, const char*, ...) {}
  void* library_ = nullptr;
  int (*set_)(Handler) = nullptr;
};
#else
struct AlsaQuiet {};
#endif

}  // namespace engine
