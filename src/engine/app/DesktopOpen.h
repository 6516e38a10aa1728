#pragma once
// Desktop (Linux) helpers behind Backend::OpenAddress and Backend::IsNetworkReachable, for the
// desktop backend to call. Not built for the web.
#ifndef __EMSCRIPTEN__
#include <functional>
#include <string>
#include <vector>

struct ifaddrs;

namespace engine::app {

// Starts a program with these arguments (argv[0] is looked up on PATH) without a shell and
// without waiting for it; false, with the reason logged, when it cannot be started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;
bool SpawnProgram(const std::vector<std::string>& argv);

// Runs the desktop's opener ("xdg-open") with the address as its one argument. The address
// must already have passed Application::IsOpenableAddress; it is checked again here.
// `launch` replaces the real start (tests).
bool DesktopOpenAddress(const std::string& address, const ProgramLauncher& launch = SpawnProgram);

// True when an interface other than loopback is up and running with an IPv4 or IPv6 address.
bool DesktopNetworkReachable();
bool AnyNetworkInterfaceUp(const ifaddrs* interfaces);

}  // namespace engine::app
#endif
