/*
 * Checks the application services that reach outside the engine: opening web addresses, starting
 * programs, judging the network, quitting, frame rate and the data folder. The headless backend
 * records addresses and supplies the network setting, while the desktop opener takes a launcher
 * function, so no browser is started. The interface test feeds a hand-built list to the function
 * that otherwise walks the system's own.
 */
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "EngineFixture.h"
#include "engine/app/Application.h"
#include "engine/app/DataFolder.h"
#include "engine/app/DesktopOpen.h"

using namespace engine;

namespace {

using ApplicationTest = EngineTest;

TEST_F(ApplicationTest, OnlyHttpAndHttpsAddressesAreOpened) {
  struct Case {
    const char* address;
    bool opened;
  } cases[] = {
      {"http://ok.example", true},
      {"HTTPS://ok.example/privacy?lang=en", true},
      {"ftp://x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"http://", false},
      {"http:///etc/passwd", false},
      {"http://ok.example/a b", false},
      {"http://ok.example/\n--flag", false},
      {"", false},
      {"httpx://ok.example", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    log.Clear();
    backend().openedAddresses.clear();
    EXPECT_EQ(Application::OpenURL(c.address), c.opened);
    // Counted at the backend, so a refusal means that the address never got as far as the
    // platform, not merely that false came back.
    EXPECT_EQ(backend().openedAddresses.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "refused to open"), !c.opened);
  }
}

TEST_F(ApplicationTest, DesktopOpenerGetsTheAddressAsItsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  auto fake = [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  };
  const std::string tricky = "https://ok.example/?q=$(rm -rf ~);x=`id`&y='1'";
  EXPECT_FALSE(app::DesktopOpenAddress(tricky, fake));  // spaces: refused before any launch
  // The same shell characters without the spaces are accepted, and must arrive unchanged as a
  // single argument.
  const std::string quoted = "https://ok.example/?q=$(id);x=`id`&y='1'";
  EXPECT_TRUE(app::DesktopOpenAddress(quoted, fake));
  EXPECT_FALSE(app::DesktopOpenAddress("file:///etc/passwd", fake));
  // One launch for three addresses: the two refused ones never called the launcher. It must hold
  // before launched[0] is read.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", quoted}));
  // A launcher that fails makes the whole call fail, even for an acceptable address.
  EXPECT_FALSE(app::DesktopOpenAddress("http://ok.example", [](auto&) { return false; }));
}

TEST_F(ApplicationTest, SpawningAMissingProgramFailsWithItsName) {
  EXPECT_FALSE(app::SpawnProgram({"korvel-no-such-program"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot start \"korvel-no-such-program\""));
}

TEST_F(ApplicationTest, ReachabilityFollowsTheHeadlessSetting) {
  backend().networkReachable = true;
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  backend().networkReachable = false;
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(ApplicationTest, OnlyARunningNonLoopbackInterfaceCountsAsANetwork) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  sockaddr_in noFamily{};
  noFamily.sin_family = AF_UNSPEC;
  ifaddrs lo{}, down{}, link{}, eth{};
  lo.ifa_flags = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;
  lo.ifa_addr = reinterpret_cast<sockaddr*>(&v4);
  down.ifa_flags = IFF_UP;  // cable out: up but not running
  down.ifa_addr = reinterpret_cast<sockaddr*>(&v4);
  link.ifa_flags = IFF_UP | IFF_RUNNING;  // a link-layer entry, no address
  link.ifa_addr = reinterpret_cast<sockaddr*>(&noFamily);
  eth.ifa_flags = IFF_UP | IFF_RUNNING;
  eth.ifa_addr = reinterpret_cast<sockaddr*>(&v4);
  // Three entries that fail for different reasons: a loopback, one that is not running, and one
  // without an internet address. The last one's next pointer is null from its {} initialiser and
  // ends the list.
  lo.ifa_next = &down;
  down.ifa_next = &link;
  EXPECT_FALSE(app::AnyNetworkInterfaceUp(&lo));
  // The usable interface goes at the very end, so it is found only if the walk continues past all
  // the unusable ones.
  link.ifa_next = &eth;
  EXPECT_TRUE(app::AnyNetworkInterfaceUp(&lo));
  EXPECT_FALSE(app::AnyNetworkInterfaceUp(nullptr));
}

TEST_F(ApplicationTest, QuitStopsTheRunAndTargetFrameRateIsKeptInTime) {
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(engine().time().targetFrameRate, 60);
  // A rate of 0 is not kept as it is; it reads back as -1.
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::Quit();
  EXPECT_TRUE(app().quitRequested());
  // After Quit(), asking for five more frames must run none.
  const int64_t before = app().frames();
  RunFrames(5);
  EXPECT_EQ(app().frames(), before);
}

TEST_F(ApplicationTest, PersistentDataPathIsTheChosenFolder) {
  EXPECT_EQ(Application::persistentDataPath(), dataDir());
  testing_support::TempFolder other;
  // Neither of these two levels exists yet, so the directory check below shows that missing
  // parents are created as well.
  const auto chosen = other.path() / "nested" / "korvel";
  app::SetDataFolder(chosen);
  EXPECT_EQ(Application::persistentDataPath(), chosen);
  EXPECT_TRUE(std::filesystem::is_directory(chosen));
}

}  // namespace
