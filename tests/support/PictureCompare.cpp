#include "PictureCompare.h"

#include <algorithm>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

// Every offscreen test program reads its pictures through this file, so Mesa's treatment under
// the sanitizers lives here too. Mesa's GL driver keeps allocations in its globals until the
// process ends; SDL unloads the GL libraries when it shuts down, which leaves those allocations
// unreachable (and unnamed) for the leak checker, so under the sanitizers the libraries are held
// open for good. What Mesa still leaks is not ours to fix: these libraries' leaks are forgiven;
// ours are not.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n"
         "leak:libglapi.so\nleak:libEGL.so\nleak:libGLdispatch.so\n";
}

// With the Mesa libraries held open, the leak checker's walk over the dynamic thread-local blocks
// it tracks (through __tls_get_addr) can meet a block that is not one, depending on the memory
// layout, and crash at exit after the tests passed ("Tracer caught signal 11" on "DTLS" lines).
// Not tracking them keeps the exit check working; our code keeps nothing in dynamic TLS.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
namespace {
const bool kGlLibrariesHeld = [] {
  for (const char* lib :
       {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  return true;
}();
}  // namespace
#endif

namespace testing_support {

bool LoadPng(const std::string& path, Picture& out) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return true;
}

Picture BoxDown(const Picture& in, int factor) {
  Picture out{in.width / factor, in.height / factor, {}};
  out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx)
            sum += in.rgba[(size_t(y * factor + dy) * size_t(in.width) + size_t(x * factor + dx)) * 4 + size_t(c)];
        out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4 + size_t(c)] = uint8_t(sum / (factor * factor));
      }
  return out;
}

PictureDifference Compare(const Picture& a, const Picture& b, int farLevels) {
  PictureDifference out;
  const int pixels = std::min(a.width * a.height, b.width * b.height);
  if (pixels <= 0) return out;
  double total = 0;
  int farOff = 0;
  for (int i = 0; i < pixels; ++i) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int d = std::abs(int(a.rgba[size_t(i) * 4 + c]) - int(b.rgba[size_t(i) * 4 + c]));
      total += d;
      worst = std::max(worst, d);
    }
    if (worst > farLevels) ++farOff;
  }
  out.meanError = total / (3.0 * pixels);
  out.farShare = double(farOff) / pixels;
  return out;
}

}  // namespace testing_support
