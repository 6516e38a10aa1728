#include "app/PlayOptions.h"

#include <cstdlib>
#include <cstring>

namespace korvel_app {

const char* PlayUsage() {
  return "usage: korvel [options]\n"
         "       korvel save ...          save-file tools\n"
         "       korvel content check     check the authored content\n"
         "options:\n"
         "  --headless          run without a window (the demo, for a few simulated seconds)\n"
         "  --seconds N         how long --headless runs (default 5)\n"
         "  --data-dir DIR      keep the player's files in DIR\n"
         "  --help              this text\n";
}

bool ParsePlayOptions(int argc, char** argv, PlayOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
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
      if (!end || *end || !(s > 0) || s > 1e6) {
        error = std::string("--seconds takes a positive number of seconds, not \"") + v + "\"";
        return false;
      }
      out.seconds = s;
    } else if (a == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return false;
      if (!*v) {
        error = "--data-dir needs a folder";
        return false;
      }
      out.dataDir = v;
    } else {
      out.rest.push_back(a);
    }
  }
  return true;
}

}  // namespace korvel_app
