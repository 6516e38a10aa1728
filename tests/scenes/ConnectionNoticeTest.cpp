// The connection watch with its notice, on the headless backend's settable network.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/PlatformServices.h"
#include "flow/UI_InternetConnection.h"
#include "scenes/ConnectionNotice.h"
#include "services/InternetConnectionChecker.h"
#include "EngineFixture.h"
#include "ScreenTouch.h"

namespace Korvel {
namespace {

// Puts the connection watch on a root object and the notice into the active scene, then runs two
// frames so that both have started before a test body begins. The pointers refer to objects of the
// fixture's engine.
class ConnectionNoticeTest : public EngineTest {
 protected:
  ConnectionNoticeTest() {
    root = &engine().CreateGameObject("Root");
    checker = &AddConnectionWatch(*root);
    notice = &BuildConnectionNotice(engine().activeScene());
    RunFrames(2);
  }

  // Asks for the canvas's state in the hierarchy, so a switched-off parent counts as hidden too.
  bool Shown() const { return notice->canvas->activeInHierarchy(); }
  std::string Title() const { return notice->connectionText->text(); }
  bool ButtonShown() const { return notice->checkConnectionButton->gameObject().activeInHierarchy(); }

  engine::GameObject* root = nullptr;
  InternetConnectionChecker* checker = nullptr;
  UI_InternetConnection* notice = nullptr;
};

TEST_F(ConnectionNoticeTest, GoingOfflineShowsTheNoticeAtTheNextRoundAndComingBackHidesIt) {
  EXPECT_FALSE(Shown());
  backend().networkReachable = false;
  // The first automatic check comes 5 s after the first frame.
  RunSeconds(InternetConnectionChecker::kFirstCheckDelay - 0.2);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(checker->isConnected);
  // 4.8 s and 0.3 s make 5.1 s, just past the first check at 5 s.
  RunSeconds(0.3);
  ASSERT_TRUE(Shown());
  EXPECT_FALSE(checker->isConnected);
  EXPECT_EQ(Title(), "CONNECTION : OFF");
  EXPECT_EQ(notice->connectionDescText->text(), "Please, check your internet connection and try again.");
  EXPECT_EQ(notice->connectionText->color(), notice->connectionOffColor);
  EXPECT_EQ(notice->connectionImage->sprite(), notice->connectionOffIcon);
  EXPECT_TRUE(ButtonShown());

  // Failed checks while it shows change nothing.
  RunSeconds(2 * checker->checkRate);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Title(), "CONNECTION : OFF");

  // Back online: the next round (within checkRate) shows "on", closes 1 s later, hides 1 s after.
  backend().networkReachable = true;
  // The switch can fall anywhere between two rounds, so the wait allows one whole period and a
  // little slack.
  ASSERT_TRUE(RunUntil([&] { return checker->isConnected; }, checker->checkRate + 0.1));
  RunFrames(1);
  EXPECT_EQ(Title(), "CONNECTION : ON");
  EXPECT_EQ(notice->connectionText->color(), notice->connectionOnColor);
  EXPECT_EQ(notice->connectionImage->sprite(), notice->connectionOnIcon);
  EXPECT_EQ(notice->connectionDescText->text(), "");
  EXPECT_FALSE(ButtonShown());
  // The notice should hide 2 s after the "on" state appears: at 1.9 s it must still show, and at
  // 2.1 s it must be gone.
  RunSeconds(1.9);
  EXPECT_TRUE(Shown());
  RunSeconds(0.2);
  EXPECT_FALSE(Shown());
  // Successful checks while hidden change nothing.
  RunSeconds(2 * checker->checkRate);
  EXPECT_FALSE(Shown());
}

TEST_F(ConnectionNoticeTest, TheCheckButtonWithTheNetworkBackShowsOnAndClosesInRealTime) {
  backend().networkReachable = false;
  // Asks for a check directly, so the test need not wait for an automatic round.
  checker->CheckConnectionOn();
  RunSeconds(0.6);  // the window's opening
  ASSERT_TRUE(Shown());
  backend().networkReachable = true;
  engine().time().timeScale = 0;  // the closing runs in real time
  ASSERT_TRUE(screen_touch::Tap(app(), notice->checkConnectionButton->gameObject()));
  EXPECT_EQ(Title(), "CONNECTION : ON");
  EXPECT_FALSE(ButtonShown());
  // With the time scale at 0, a closing that counted game time would never end and the notice
  // would still show here.
  RunSeconds(2.1);
  EXPECT_FALSE(Shown());
}

TEST_F(ConnectionNoticeTest, ClosingByHandLetsTheNextFailedCheckOpenItAgain) {
  backend().networkReachable = false;
  checker->CheckConnectionOn();
  RunSeconds(0.6);
  ASSERT_TRUE(Shown());
  notice->window->Close();
  // Closing by hand puts the notice back to its connected state although the network is still
  // away. The next failed check is then a change again and opens the window; without the reset it
  // would be taken for a repeat and ignored.
  EXPECT_TRUE(notice->connected);
  checker->CheckConnectionOn();
  EXPECT_FALSE(notice->connected);
  EXPECT_EQ(Title(), "CONNECTION : OFF");
}

TEST_F(ConnectionNoticeTest, AFailedCheckDuringTheOnStatesClosingKeepsTheNoticeOpen) {
  backend().networkReachable = false;
  checker->CheckConnectionOn();
  backend().networkReachable = true;
  checker->CheckConnectionOn();
  // Half a second falls inside the 1 s that the "on" state waits before it closes, so the failed
  // check below arrives while that closing is still pending.
  RunSeconds(0.5);
  backend().networkReachable = false;
  checker->CheckConnectionOn();
  // Three seconds run past the 2 s after which the "on" state would have hidden the notice, so a
  // closing left pending would be seen.
  RunSeconds(3);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Title(), "CONNECTION : OFF");
}

TEST_F(ConnectionNoticeTest, AnAnnouncedChangeIsCheckedAtOnceInAutoMode) {
  // Announcing raises a change signal, unlike setting networkReachable, which is only noticed at
  // the next check. Two frames are far less than the 5 s to the first round, so only the signal
  // can explain the result.
  backend().AnnounceNetwork(false);
  RunFrames(2);
  EXPECT_FALSE(checker->isConnected);
  EXPECT_TRUE(Shown());
}

TEST_F(EngineTest, WithTheDefaultCheckTypeNothingChecksUnlessAsked) {
  // Added without AddConnectionWatch, so the check type stays at its default.
  auto& checker = engine().CreateGameObject("Root").AddComponent<InternetConnectionChecker>();
  int answers = 0;
  checker.ConnectedEvent.Subscribe(&checker, [&] { ++answers; });
  checker.NotConnectedEvent.Subscribe(&checker, [&] { ++answers; });
  backend().AnnounceNetwork(false);
  // 20 s is well past the 5 s at which automatic mode makes its first check.
  RunSeconds(20);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(checker.isConnected);
  // The question runs a check of its own and raises one event, which takes the count from 0 to 1.
  // Until then isConnected kept its initial true although the network was away.
  EXPECT_FALSE(checker.IsConnectionOn());
  EXPECT_EQ(answers, 1);
}

TEST_F(EngineTest, ASecondCheckerDestroysItsObject) {
  auto& first = engine().CreateGameObject("A").AddComponent<InternetConnectionChecker>();
  // The Ref turns false once its object is destroyed, so it can be tested after the frames below;
  // a plain pointer would be left dangling.
  engine::Ref<engine::GameObject> second = &engine().CreateGameObject("B");
  second->AddComponent<InternetConnectionChecker>();
  RunFrames(2);
  EXPECT_EQ(InternetConnectionChecker::Instance(), &first);
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace Korvel
