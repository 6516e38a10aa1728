/*
 * Takes the play options that are left over, turns them into window settings, and drives a
 * windowed or offscreen session from start to exit status. RunInWindow owns the fixed order: parse
 * flags, check for a display, start the app, let the caller's setUp load a scene, begin making
 * sounds, run. RunDesktop supplies a setUp that picks the menu set, a renderer demo or the real
 * game. Bad flags end with 2 before anything is opened.
 */
#include "app/DesktopMain.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Commands.h"
#include "engine/app/App.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDemo.h"
#include "scenes/AutoplayOnwards.h"
#include "scenes/GameStart.h"
#include "scenes/MenuStage.h"

#ifdef KORVEL_HAS_DESKTOP
#include "engine/backend/desktop/DesktopBackend.h"
#endif

namespace korvel_app {
namespace {

// The second %c is there to catch trailing text: "540x960" fills three fields and passes,
// "540x960p" fills four and "540x" only two, so both fail. w and h may already be overwritten when
// this returns false.
bool ParseSize(const std::string& v, int& w, int& h) {
  char x = 0, tail = 0;
  if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || (x != 'x' && x != 'X')) return false;
  return w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

// The whole text must be a number, so "3s" fails because end stops at the s. The range test also
// turns away "nan", which compares false with everything, and "inf", which is above 1e6.
bool ParseSeconds(const std::string& v, double& s) {
  char* end = nullptr;
  s = std::strtod(v.c_str(), &end);
  return !v.empty() && end && !*end && s >= 0 && s <= 1e6;
}

}  // namespace

const char* DesktopUsage() {
  return "window options:\n"
         "  --window WxH        window size in points (default 540x960)\n"
         "  --fullscreen        start full screen (F11 toggles)\n"
         "  --no-vsync          do not wait for the display (frames are still held to 60 a second)\n"
         "  --offscreen         render without a window (SDL offscreen driver, EGL)\n"
         "  --screenshot FILE   write the frame to FILE (PNG) and quit\n"
         "  --after SECONDS     ... at this time (default 0: the first frame)\n"
         "  --record DIR        write frames as numbered PNGs (frame_00001.png, ...) into DIR and quit\n"
         "  --from S --to S     ... from S to S seconds (default from 0; --to is needed)\n"
         "  --fps N             ... N pictures a second (1 to 60, default 10)\n"
         "  --demo              the renderer showcase: every generated mesh, effects, a line, text\n"
         "  --demo-crowd        300 asteroids, 200 bullets and 5 effects (pair with --stats)\n"
         "  --demo-stage        the menu's 3D set alone: the hangar, the ship, the drifting scenery\n"
         "  --stats             print frame time, draw calls and triangles each second\n"
         "  --bloom on|off      glow around bright parts (default: on, off on software GL)\n"
         "  --msaa on|off       smooth polygon edges, 4x multisampling (default: on, off on software GL)\n";
}

bool ParseDesktopFlags(const std::vector<std::string>& rest, DesktopFlags& out, std::string& error) {
  bool afterGiven = false, fromGiven = false, toGiven = false, fpsGiven = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    // Takes the argument after the flag and moves i onto it, so the loop does not read the value
    // as a flag of its own. On false, error is already set.
    auto value = [&](std::string& v) {
      if (i + 1 >= rest.size()) {
        error = a + " needs a value";
        return false;
      }
      v = rest[++i];
      return true;
    };
    std::string v;
    if (a == "--window") {
      if (!value(v)) return false;
      if (!ParseSize(v, out.desktop.width, out.desktop.height)) {
        error = "--window takes WIDTHxHEIGHT in points, each 64 to 8192, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--fullscreen") {
      out.desktop.fullscreen = true;
    } else if (a == "--no-vsync") {
      out.desktop.vsync = false;
    } else if (a == "--offscreen") {
      out.desktop.offscreen = true;
    } else if (a == "--stats") {
      out.desktop.stats = true;
    } else if (a == "--bloom") {
      if (!value(v)) return false;
      if (v != "on" && v != "off") {
        error = "--bloom takes on or off, not \"" + v + "\"";
        return false;
      }
      out.desktop.bloom = v == "on";
    } else if (a == "--msaa") {
      if (!value(v)) return false;
      if (v != "on" && v != "off") {
        error = "--msaa takes on or off, not \"" + v + "\"";
        return false;
      }
      out.desktop.msaa = v == "on";
    } else if (a == "--demo") {
      out.demo = true;
    } else if (a == "--demo-crowd") {
      // Sets demo as well, so this flag works alone; RunDesktop uses crowd only to choose between
      // the two demo scenes.
      out.demo = out.crowd = true;
    } else if (a == "--demo-stage") {
      out.demo = out.stage = true;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      // A leading dash means the file name was forgotten: without this test, "--screenshot
      // --stats" would write to a file called --stats and drop the stats flag.
      if (v.empty() || v[0] == '-') {
        error = "--screenshot needs a file name, not \"" + v + "\"";
        return false;
      }
      out.desktop.screenshot = v;
    } else if (a == "--after") {
      if (!value(v)) return false;
      if (!ParseSeconds(v, out.desktop.screenshotAfter)) {
        error = "--after takes a number of seconds (0 or more), not \"" + v + "\"";
        return false;
      }
      afterGiven = true;
    } else if (a == "--record") {
      if (!value(v)) return false;
      if (v.empty() || v[0] == '-') {
        error = "--record needs a folder name, not \"" + v + "\"";
        return false;
      }
      out.desktop.recordDir = v;
    } else if (a == "--from" || a == "--to") {
      if (!value(v)) return false;
      // Both flags share one parser; the reference picks which end of the recording it fills.
      double& at = a == "--from" ? out.desktop.recordFrom : out.desktop.recordTo;
      if (!ParseSeconds(v, at)) {
        error = a + " takes a number of seconds (0 or more), not \"" + v + "\"";
        return false;
      }
      (a == "--from" ? fromGiven : toGiven) = true;
    } else if (a == "--fps") {
      if (!value(v)) return false;
      char* end = nullptr;
      const long fps = std::strtol(v.c_str(), &end, 10);
      // *end rejects trailing text such as "30x". The empty string needs its own test, since
      // strtol then stops at the terminator and *end is zero.
      if (v.empty() || *end || fps < 1 || fps > 60) {
        error = "--fps takes a whole number from 1 to 60, not \"" + v + "\"";
        return false;
      }
      out.desktop.recordFps = int(fps);
      fpsGiven = true;
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  // Rules between flags wait until all are read, so their order is free: "--after 2 --screenshot
  // a.png" is as good as the reverse. The given markers are needed because a default value looks
  // the same as one that was typed.
  if (afterGiven && !out.desktop.screenshot) {
    error = "--after only goes with --screenshot FILE";
    return false;
  }
  if ((fromGiven || toGiven || fpsGiven) && !out.desktop.recordDir) {
    error = "--from, --to and --fps only go with --record DIR";
    return false;
  }
  if (out.desktop.recordDir) {
    if (out.desktop.screenshot) {
      error = "--record and --screenshot do not go together";
      return false;
    }
    if (!toGiven) {
      error = "--record DIR needs --to SECONDS (when to stop)";
      return false;
    }
    // Equal ends are accepted; only a negative span is refused.
    if (out.desktop.recordTo < out.desktop.recordFrom) {
      error = "--to must not come before --from";
      return false;
    }
    // Bounded: a typo of --to 6000 must not fill the disk with pictures.
    if ((out.desktop.recordTo - out.desktop.recordFrom) * out.desktop.recordFps > 10000) {
      // At the default 10 pictures a second, 1000 seconds gives exactly 10000 and passes, while
      // 1001 seconds gives 10010 and is refused.
      error = "--record would write more than 10000 pictures; shorten --from/--to or lower --fps";
      return false;
    }
  }
  return true;
}

int RunInWindow(const PlayOptions& options, const WindowSetUp& setUp) {
  DesktopFlags flags;
  std::string error;
  // Parsed before the check for a window backend, so a mistyped flag gets the same message and
  // status 2 in every build.
  if (!ParseDesktopFlags(options.rest, flags, error)) {
    std::fprintf(stderr, "korvel: %s\n%s%s", error.c_str(), PlayUsage(), DesktopUsage());
    return 2;
  }
#ifndef KORVEL_HAS_DESKTOP
  std::fputs("korvel: this build has no window backend; run with --headless\n", stderr);
  return 1;
#else
  engine::DesktopOptions& desktop = flags.desktop;
  // A missing display is fatal only for interactive play. A screenshot or a recording needs no one
  // watching, so it carries on with offscreen switched on.
  if (!desktop.offscreen && !engine::HasDisplay()) {
    if (!desktop.screenshot && !desktop.recordDir) {
      std::fputs(
          "korvel: there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset).\n"
          "  --headless   runs the game without a window\n"
          "  --offscreen  renders without a display (with --screenshot FILE.png to see a frame)\n"
          "  or play the web build in a browser: ./run --web serves it on http://127.0.0.1:8080\n",
          stderr);
      return 1;
    }
    engine::log::Info("no display: rendering the screenshot offscreen");
    desktop.offscreen = true;
  }
  auto backend = std::make_unique<engine::DesktopBackend>(desktop);
  // Taken before the pointer moves into the app. The move hands over ownership but leaves the
  // object where it is, so desk can still be asked for its result after Run.
  engine::DesktopBackend& desk = *backend;
  engine::SoundBank sounds;  // outlives the app: the sound managers play its clips
  engine::App app(std::move(backend));
  if (!app.Init()) {
    std::fprintf(stderr, "korvel: the %s window could not start (see the log)%s\n",
                 desktop.offscreen ? "offscreen" : "desktop", desktop.offscreen ? "" : "; --headless runs without one");
    return 1;
  }
  // The scene is set up between Init and Run because setUp needs a started engine. A nonzero
  // status leaves here without running a frame, and setUp has already printed the reason.
  if (const int status = setUp(app.engine(), sounds, flags); status != 0) return status;
  // The first frames do not wait for the sounds: they are made beside them.
  sounds.MakeInBackground();
  app.Run();
  // A backend that did not succeed gives 1 even though the loop ended normally; SessionExitCode
  // can then also turn a 0 into a failure over unsaved progress.
  return SessionExitCode(desk.succeeded() ? 0 : 1);
#endif
}

int RunDesktop(const PlayOptions& options) {
  // Capturing options by reference is fine because RunInWindow calls this before it returns.
  return RunInWindow(options, [&options](engine::Engine& engine, engine::SoundBank& sounds, const DesktopFlags& flags) {
    // Must come before the demo test: --demo-stage sets demo too, and would otherwise open the
    // showcase.
    if (flags.stage) {
      // No persistent root or records: the set stands alone, as the menu scene lays it out.
      engine.RegisterScene("MenuStage", [](engine::Scene& scene) { Korvel::BuildMenuStage(scene); });
      engine.LoadScene("MenuStage");
      return 0;
    }
    if (flags.demo) {
      engine::RegisterRenderDemoScenes(engine);
      engine.LoadScene(flags.crowd ? "RenderCrowd" : "RenderShowcase");
      return 0;
    }
    // Only this branch loads the game content, so the stage and the demos above skip its checks.
    if (!Korvel::StartGame(engine, {.gated = options.gate, .sounds = &sounds})) {
      std::fputs("korvel: the content has problems (see the log); korvel content check lists them\n", stderr);
      return 1;
    }
    if (options.autoplay) Korvel::AddAutopilot(engine, true);
    return 0;
  });
}

}  // namespace korvel_app
