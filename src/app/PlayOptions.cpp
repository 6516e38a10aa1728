/*
 * Reads the command line into a PlayOptions in one pass from left to right, and holds the usage
 * text. Each flag is judged only by itself; whether flags fit together is for the callers to
 * decide. When a flag with a value is repeated, the last value counts. After a failure `out` keeps
 * what was read up to then, so callers should use only `error`.
 */
#include "app/PlayOptions.h"

#include <cstdlib>
#include <cstring>

#include "app/MenuOpen.h"

namespace korvel_app {

// One literal made of joined pieces, so the pointer stays valid. It ends with a newline, and
// callers print it without adding one.
const char* PlayUsage() {
  return "usage: korvel [options]\n"
         "       korvel save ...          save-file tools\n"
         "       korvel content check     check the authored content\n"
         "options:\n"
         "  --headless          run without a window: the game from its launcher for a few simulated\n"
         "                      seconds, saying which scenes it went through\n"
         "  --seconds N         how long --headless runs (default 5)\n"
         "  --data-dir DIR      keep the player's files in DIR\n"
         "  --gate              the launch waits behind the access gate's password\n"
         "  --mission N         play mission N (1 = \"Mission 1\"), in a window or with --headless\n"
         "  --expedition N      fly expedition N (1 = the first) under its current contract, in a window\n"
         "                      on your record; with --headless --autoplay until the ship is lost (or\n"
         "                      --seconds T) on fresh records, one JSON line\n"
         "  --autoplay          the autopilot plays (with --headless --mission N: one JSON line per run)\n"
         "  --seed S            the first run's random seed (default 1; run k uses S + k)\n"
         "  --runs K            how many runs the autopilot plays (default 1; with --campaign\n"
         "                      the most it plays, default 60)\n"
         "  --campaign          with --headless --autoplay: the autopilot plays the campaign from a\n"
         "                      fresh record through the menu, one JSON line per run and a summary\n"
         "  --bench             with --autoplay: also measure the simulation speed and the busiest wave\n"
         "  --open PANEL        open the menu on one of its panels (map, say), skipping the launcher;\n"
         "                      with --offscreen --screenshot FILE for a picture of it\n"
         "  --demo --headless   the engine's headless demo instead of the game\n"
         "  --help              this text\n";
}

bool ParsePlayOptions(int argc, char** argv, PlayOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves `i` past the value, so the loop does not read it again as a flag. It takes whatever
    // comes next: in "--seconds --headless" the value is "--headless", which the number check then
    // refuses.
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--seconds") {
      const char* v = value("--seconds");
      if (!v) return false;
      char* end = nullptr;
      double s = std::strtod(v, &end);
      // `*end` is not zero when text follows the number, so "5s" is refused. Writing !(s > 0)
      // instead of s <= 0 also refuses NaN, and the upper bound refuses infinity.
      if (!end || *end || !(s > 0) || s > 1e6) {
        error = std::string("--seconds takes a positive number of seconds, not \"") + v + "\"";
        return false;
      }
      out.seconds = s;
      // Lets later code tell an explicit --seconds 5 from the default of 5.
      out.secondsGiven = true;
    } else if (a == "--mission" || a == "--expedition" || a == "--seed" || a == "--runs") {
      const char* v = value(a.c_str());
      if (!v) return false;
      char* end = nullptr;
      const long long n = std::strtoll(v, &end, 10);
      // Any whole number is a mission number here; one the catalog lacks is refused once it is read.
      const long long lowest = a == "--seed" ? 0 : a == "--runs" ? 1 : -1000000000LL;
      // The `*v` test is for an empty value, where strtoll reads nothing and `*end` is zero as
      // well. A number too large for long long comes back as the largest one and fails the upper
      // bound. That bound also fits an int, so the conversions below lose nothing.
      if (!*v || !end || *end || n < lowest || n > 1000000000LL) {
        error = a + " takes a whole number" + (a == "--runs" ? " from 1" : "") + ", not \"" + v + "\"";
        return false;
      }
      if (a == "--mission") out.mission = int(n);
      if (a == "--expedition") out.expedition = int(n);
      // The lower bound of 0 for --seed keeps a negative number from wrapping to a huge unsigned
      // one.
      if (a == "--seed") out.seed = static_cast<unsigned long long>(n);
      if (a == "--runs") {
        out.runs = int(n);
        out.runsGiven = true;
      }
    } else if (a == "--gate") {
      out.gate = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--campaign") {
      out.campaign = true;
    } else if (a == "--bench") {
      out.bench = true;
    } else if (a == "--open") {
      const char* v = value("--open");
      if (!v) return false;
      // Checked against the menu's own table, so a name accepted here is one that RunMenuPanel
      // will find.
      if (!FindMenuPanelOpening(v)) {
        error = std::string("--open takes a menu panel (") + MenuPanelNames() + "), not \"" + v + "\"";
        return false;
      }
      out.open = v;
    } else if (a == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return false;
      // An empty value has to be caught here, because `dataDir` counts as given as soon as it
      // holds any string.
      if (!*v) {
        error = "--data-dir needs a folder";
        return false;
      }
      out.dataDir = v;
    } else {
      // The value of an unknown flag lands here as well: "--screenshot a.png" adds two entries, in
      // that order.
      out.rest.push_back(a);
    }
  }
  return true;
}

}  // namespace korvel_app
