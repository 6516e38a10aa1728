/*
 * Starts programs for the desktop and looks up the state of its network interfaces.
 * DesktopOpenAddress checks an address and hands it to a launcher, by default SpawnProgram.
 * DesktopNetworkReachable fetches the interface list and leaves the decision to
 * AnyNetworkInterfaceUp, which takes a plain list and so can be run on a made-up one.
 */
#ifndef __EMSCRIPTEN__
#include "engine/app/DesktopOpen.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/app/Application.h"
#include "engine/log/Log.h"

extern char** environ;

namespace engine::app {

bool SpawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn call; the null added after them
  // marks the end of the list.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value, not errno, so strerror gets err below.
  const int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (err != 0) {
    log::Error("cannot start \"", argv[0], "\": ", std::strerror(err));
    return false;
  }
  // Collect the child when it ends so it does not linger as a zombie; nobody waits for it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool DesktopOpenAddress(const std::string& address, const ProgramLauncher& launch) {
  if (!Application::IsOpenableAddress(address)) {
    log::Warning("refused to open \"", address, "\": only http and https addresses are opened");
    return false;
  }
  // Success means the opener was started, not that a page was shown, since its exit status is not
  // looked at.
  if (!launch({"xdg-open", address})) return false;
  log::Info("opened \"", address, "\" in the browser");
  return true;
}

bool AnyNetworkInterfaceUp(const ifaddrs* interfaces) {
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    // getifaddrs may list an interface without an address.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = i->ifa_flags;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) return true;
  }
  return false;
}

bool DesktopNetworkReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    log::Warning("cannot list the network interfaces: ", std::strerror(errno));
    return false;
  }
  const bool up = AnyNetworkInterfaceUp(list);
  freeifaddrs(list);
  return up;
}

}  // namespace engine::app
#endif
