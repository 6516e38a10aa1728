/*
 * Turns one line of standard input into a salted password hash and stores it as JSON in a content
 * folder. RunGateTool checks the command and the folder before it asks for anything, so a wrong
 * call ends without a prompt. The status is 2 for a usage problem or a missing password, 1 when
 * the file could not be written and 0 once it is in place.
 */
#include "app/GateTool.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/AccessGateSettings.h"
#include "core/content/ContentLoader.h"
#include "engine/crypto/Sha256.h"
#include "engine/io/SafeFile.h"

namespace {

int Usage(const std::string& problem) {
  std::fprintf(stderr, "korvel gate: %s\nusage: korvel gate set-password [DIR]   (the password on standard input)\n",
               problem.c_str());
  return 2;
}

// One line from standard input, without echo when it is a terminal.
bool ReadPassword(std::string& out) {
  const bool terminal = ::isatty(STDIN_FILENO) != 0;
  termios saved{};
  if (terminal) {
    std::fputs("new access password: ", stderr);
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    // Echo is switched off in a copy, so `saved` still holds the settings to put back. They go
    // back whether or not a line was read; otherwise the shell would stay without echo.
    quiet.c_lflag &= tcflag_t(~ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  // An empty line still counts as read, so the caller tests for an empty password itself.
  const bool read = static_cast<bool>(std::getline(std::cin, out));
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputs("\n", stderr);
  }
  return read;
}

}  // namespace

int RunGateTool(int argc, char** argv) {
  // Skips argv[0]: args[0] is the command and args[1] the optional folder.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "set-password")
    return Usage(args.empty() ? "no command" : "unknown command " + args[0]);
  if (args.size() > 2) return Usage("give one content folder");
#ifdef KORVEL_SOURCE_DIR
  std::filesystem::path folder = std::filesystem::path(KORVEL_SOURCE_DIR) / "content";
#else
  std::filesystem::path folder = Korvel::ContentLoader::Folder();
#endif
  if (args.size() == 2) folder = args[1];
  if (!std::filesystem::is_directory(folder)) return Usage(folder.string() + " is not a folder");

  std::string password;
  if (!ReadPassword(password) || password.empty()) return Usage("no password on standard input");
  std::random_device random;  // the system's random source
  std::vector<uint8_t> salt(16);
  for (uint8_t& b : salt) b = uint8_t(random());
  // The iteration count is the one a default AccessGateSettings carries. It is written beside the
  // hash because the same count is needed to compute that hash again.
  const auto settings =
      Korvel::AccessGateSettings::FromPassword(password, salt, Korvel::AccessGateSettings().iterations);
  password.assign(password.size(), '\0');

  // The ordered type writes the keys in the order they are added here, not alphabetically.
  nlohmann::ordered_json doc;
  doc["passwordSalt"] = engine::crypto::ToHex(settings.passwordSalt);
  doc["passwordHash"] = engine::crypto::ToHex(settings.passwordHash);
  doc["iterations"] = settings.iterations;
  const std::string text = doc.dump(2) + "\n";
  const std::filesystem::path path = folder / Korvel::ContentLoader::kGateFile;
  std::string error;
  if (!engine::io::SafeFile::Write(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error)) {
    std::fprintf(stderr, "korvel gate: %s\n", error.c_str());
    return 1;
  }
  std::printf("the gate's new password hash is in %s\n", path.string().c_str());
  return 0;
}
