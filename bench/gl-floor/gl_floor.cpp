// The memory any program pays for a GL window on this machine, before it has any content: a
// window and context made as the game's desktop backend makes them (OpenGL ES 3.0, 24-bit
// depth, double-buffered, no multisampling, GL loaded through SDL), one shader program and one
// depth-tested triangle drawn and swapped at 60 frames a second until the time is up or a TERM.
// scripts/measure runs it beside the game under the same driver and settings and prints its
// RSS as the floor the game's own figure stands on.
//
//   bench_gl_floor [--seconds S] [--width W] [--height H]   (SDL_VIDEODRIVER=offscreen for no screen)
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Looks up one GL entry point by name and casts it to the caller's pointer type F. A missing name
// ends the program with status 1, so callers use the result without testing it. F must match the
// named function's real signature, because the cast checks nothing.
template <typename F>
F Load(const char* name) {
  void* f = SDL_GL_GetProcAddress(name);
  if (!f) {
    std::fprintf(stderr, "bench_gl_floor: the GL context has no %s\n", name);
    std::exit(1);
  }
  return reinterpret_cast<F>(f);
}

// Parses the whole of text as a number from low to high, both ends included, or exits with status
// 2 and names the flag.
double Number(const char* flag, const char* text, double low, double high) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // Text with no number leaves end at its start, and "12px" leaves it at the p. The range test is
  // negated as a whole so that "nan", which strtod accepts, is refused too: each comparison with
  // it is false.
  if (end == text || *end != '\0' || !(value >= low && value <= high)) {
    std::fprintf(stderr, "bench_gl_floor: %s takes a number from %g to %g, not \"%s\"\n", flag, low, high, text);
    std::exit(2);
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  int width = 540, height = 960;  // the game's default window
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Tested before the flag's name, so a last argument standing alone gets this message even when
    // the flag is unknown.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "bench_gl_floor: %s needs a value (--seconds, --width, --height)\n", argv[i]);
      return 2;
    }
    if (flag == "--seconds") seconds = Number(argv[i], argv[i + 1], 0, 3600);
    else if (flag == "--width") width = int(Number(argv[i], argv[i + 1], 16, 8192));
    else if (flag == "--height") height = int(Number(argv[i], argv[i + 1], 16, 8192));
    else {
      std::fprintf(stderr, "bench_gl_floor: unknown flag %s (--seconds, --width, --height)\n", argv[i]);
      return 2;
    }
    // Steps over the value just read; the loop's own increment then reaches the next flag.
    ++i;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");  // a TERM becomes SDL's quit event
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bench_gl_floor: cannot start SDL video: %s\n", SDL_GetError());
    return 1;
  }
  // The attributes must be set before the window and context are created, since SDL reads them at
  // that point.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("GL floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // A failed window leaves the context null as well, so the one test below covers both failures.
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bench_gl_floor: no OpenGL ES 3.0 window and context: %s\n", SDL_GetError());
    return 1;
  }
  // Swaps don't wait for the display, which leaves the pacing to the delay at the end of the loop.
  SDL_GL_SetSwapInterval(0);

  // Looked up only now that creating the context has made it current.
  auto createShader = Load<PFNGLCREATESHADERPROC>("glCreateShader");
  auto shaderSource = Load<PFNGLSHADERSOURCEPROC>("glShaderSource");
  auto compileShader = Load<PFNGLCOMPILESHADERPROC>("glCompileShader");
  auto createProgram = Load<PFNGLCREATEPROGRAMPROC>("glCreateProgram");
  auto attachShader = Load<PFNGLATTACHSHADERPROC>("glAttachShader");
  auto linkProgram = Load<PFNGLLINKPROGRAMPROC>("glLinkProgram");
  auto getProgramiv = Load<PFNGLGETPROGRAMIVPROC>("glGetProgramiv");
  auto useProgram = Load<PFNGLUSEPROGRAMPROC>("glUseProgram");
  auto genBuffers = Load<PFNGLGENBUFFERSPROC>("glGenBuffers");
  auto bindBuffer = Load<PFNGLBINDBUFFERPROC>("glBindBuffer");
  auto bufferData = Load<PFNGLBUFFERDATAPROC>("glBufferData");
  auto genVertexArrays = Load<PFNGLGENVERTEXARRAYSPROC>("glGenVertexArrays");
  auto bindVertexArray = Load<PFNGLBINDVERTEXARRAYPROC>("glBindVertexArray");
  auto enableVertexAttribArray = Load<PFNGLENABLEVERTEXATTRIBARRAYPROC>("glEnableVertexAttribArray");
  auto vertexAttribPointer = Load<PFNGLVERTEXATTRIBPOINTERPROC>("glVertexAttribPointer");
  auto viewport = Load<PFNGLVIEWPORTPROC>("glViewport");
  auto enable = Load<PFNGLENABLEPROC>("glEnable");
  auto clearColor = Load<PFNGLCLEARCOLORPROC>("glClearColor");
  auto clear = Load<PFNGLCLEARPROC>("glClear");
  auto drawArrays = Load<PFNGLDRAWARRAYSPROC>("glDrawArrays");

  const char* vertex = "#version 300 es\nlayout(location = 0) in vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n";
  const char* fragment =
      "#version 300 es\nprecision highp float;\nout vec4 c;\nvoid main() { c = vec4(0.9, 0.5, 0.2, 1.0); }\n";
  GLuint vs = createShader(GL_VERTEX_SHADER), fs = createShader(GL_FRAGMENT_SHADER);
  shaderSource(vs, 1, &vertex, nullptr);
  shaderSource(fs, 1, &fragment, nullptr);
  compileShader(vs);
  compileShader(fs);
  GLuint program = createProgram();
  attachShader(program, vs);
  attachShader(program, fs);
  linkProgram(program);
  // Compile status isn't queried: a shader that failed to compile makes the link fail as well.
  GLint linked = 0;
  getProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    std::fprintf(stderr, "bench_gl_floor: the triangle's shader program does not link\n");
    return 1;
  }
  // Already in clip space, as the shader adds only w = 1. With the default depth range, z = 0.2
  // becomes depth (0.2 + 1) / 2 = 0.6, nearer than the cleared 1.0.
  const float triangle[] = {-0.6f, -0.5f, 0.2f, 0.6f, -0.5f, 0.2f, 0.0f, 0.6f, 0.2f};
  GLuint buffer = 0, vao = 0;
  genVertexArrays(1, &vao);
  bindVertexArray(vao);
  genBuffers(1, &buffer);
  bindBuffer(GL_ARRAY_BUFFER, buffer);
  bufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
  enableVertexAttribArray(0);
  // Records the buffer bound at this moment in the bound vertex array, so both binds come first.
  // Stride 0 means tightly packed, 12 bytes a vertex.
  vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  enable(GL_DEPTH_TEST);

  const Uint64 frequency = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
  const Uint64 frame = frequency / 60;
  Uint64 next = start;
  bool running = true;
  // With seconds at 0 the body never runs. A quit event still lets the current frame finish.
  while (running && double(SDL_GetPerformanceCounter() - start) < seconds * double(frequency)) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    int w = width, h = height;
    // Asked each frame, because the window can be resized and a high-DPI drawable may have more
    // pixels than the window's size.
    SDL_GL_GetDrawableSize(window, &w, &h);
    viewport(0, 0, w, h);
    clearColor(0.02f, 0.03f, 0.06f, 1.0f);
    // Without the depth clear, the default less-than test would reject the next frame's triangle
    // against its own equal depth.
    clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    useProgram(program);
    drawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
    // The deadline advances by a fixed step, so delays rounded down don't add up. At 1,000,000,000
    // ticks a second a step is 16,666,666; after 5 ms of work 11,666,666 remain, giving an 11 ms
    // delay. A late frame restarts the schedule from now, so no burst of frames follows to catch
    // up.
    next += frame;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (next > now) SDL_Delay(Uint32((next - now) * 1000 / frequency));
    else next = now;
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
