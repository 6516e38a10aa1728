// The dormant game-services layer on the local stand-in: sign-in toggles, a failed sign-in is
// retried once, and the saved game "savedgame" is opened and written with its description.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "EngineFixture.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/PlatformServices.h"
#include "persistence/GPGSAuthentication.h"
#include "persistence/GPGSDataSaver.h"

namespace {

using Korvel::GPGS::GPGSAuthentication;
using Korvel::GPGS::GPGSDataSaver;

class GPGSTest : public EngineTest {};

TEST_F(GPGSTest, SignInTogglesAndTheSavedGameIsWrittenWithoutData) {
  int signIns = 0, signOffs = 0;
  GPGSAuthentication::OnSignIn.Subscribe([&] { ++signIns; });
  GPGSAuthentication::OnSignOff.Subscribe([&] { ++signOffs; });
  GPGSAuthentication::Init();  // silent: the local player never signed in, so it fails, then retries once
  RunFrames(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GPGS: AUTHENTICATION FAILED"));
  EXPECT_TRUE(GPGSAuthentication::forceSignInOnce);
  EXPECT_EQ(signIns, 1) << "the one interactive retry signs in";
  EXPECT_TRUE(GPGSAuthentication::IsSignedIn());

  GPGSDataSaver::SaveData();
  RunFrames(4);
  const auto meta = engine::LocalGameServices::Folder() / "savedgame.json";
  ASSERT_TRUE(std::filesystem::exists(meta));
  std::ifstream in(meta);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Saved game at "), std::string::npos);

  GPGSAuthentication::SignIn();  // signed in: signs out
  EXPECT_EQ(signOffs, 1);
  EXPECT_FALSE(GPGSAuthentication::IsSignedIn());
}

}  // namespace
