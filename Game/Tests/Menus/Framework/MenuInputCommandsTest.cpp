// The commands of the menu's bindings as the menu state polls them each
// frame from the test's pad: held directions repeat with the repeat flag,
// the other commands fire once and keep their press from later readers,
// releases follow, and OK waits for the game's start-up.
#include "Game/Tests/Menus/Framework/TestScreens.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/States/MenuState.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include <algorithm>

using namespace pit;
using namespace mit;

namespace {

class MenuInputCommands : public fid::CInputFixture {
protected:
  CKeptMenuInput mic_kmi;
  CProjectInstance *mic_ppi = nullptr;
  CMenuFramework mic_mf;

  void SetUp(void) override {
    fid::CInputFixture::SetUp();
    menSetFramework(&mic_mf);
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    DeclareTestScreens();
    ScreenEvents().clear();
    mic_ppi = new CProjectInstance;
    mic_ppi->pi_pibMenuBindings = new CInputBindings;
    inpSetupMenuBindings(*mic_ppi->pi_pibMenuBindings);
    mic_ppi->pi_bStartedUp = TRUE;
    mic_ppi->pi_iStartUpPhase = 3;
    mic_ppi->pi_jsqStates.Append(new CMenuState("CTestScreen", 0.0f, nullptr));
    Frame();
    ScreenEvents().clear();
  }
  void TearDown(void) override {
    delete mic_ppi;
    menCloseAllScreens();
    menDeleteClosedScreens();
    menSetFramework(nullptr);
    ScreenEvents().clear();
    fid::CInputFixture::TearDown();
  }
  // One frame of the game: the menu state polls and steps.
  void Frame(void) {
    fid::AdvanceClock(0.02);
    mic_ppi->pi_jsqStates.ProcessFrame();
  }
  // The frames' events without the screen's steps.
  static std::vector<std::string> Commands(void) {
    std::vector<std::string> astr;
    for (const std::string &str : ScreenEvents()) {
      if (str != "step") astr.push_back(str);
    }
    return astr;
  }
};

TEST_F(MenuInputCommands, AHeldDirectionRepeatsWithTheRepeatFlagAndAHeldOkDoesNot) {
  if_pad.Set("ButtonUp", 1.0f);
  for (INDEX i = 0; i < 50; i++) Frame();
  if_pad.Set("ButtonUp", 0.0f);
  Frame();
  std::vector<std::string> astr = Commands();
  ASSERT_GE(astr.size(), 3u);
  EXPECT_EQ(astr.front(), "command 15");
  EXPECT_EQ(astr.back(), "released 15");
  const INDEX ctRepeats = (INDEX)std::count(astr.begin(), astr.end(), std::string("command 15 repeat"));
  // After the delay, a repeat every interval or so.
  EXPECT_GE(ctRepeats, 8);
  EXPECT_EQ(ctRepeats + 2, (INDEX)astr.size());
  EXPECT_TRUE(menIsInputMode(MEN_INPUT_MODE_GAMEPAD));

  ScreenEvents().clear();
  if_pad.Set("ButtonA", 1.0f);
  for (INDEX i = 0; i < 50; i++) Frame();
  if_pad.Set("ButtonA", 0.0f);
  Frame();
  EXPECT_EQ(Commands(), (std::vector<std::string>{"command 11", "released 11"}));
}

TEST_F(MenuInputCommands, AConsumedPressIsNotSeenByALaterReader) {
  CInputBindings ibLater;
  inpSetupMenuBindings(ibLater);
  if_pad.Set("ButtonB", 1.0f);
  Frame();
  ibLater.UpdateCommandValues();
  EXPECT_EQ(Commands(), std::vector<std::string>{"command 12"});
  EXPECT_FALSE(ibLater.WasCommandPressed("Back"));
  EXPECT_FALSE(ibLater.WasCommandPressed("ButtonBack"));
  // The pad's direction is not consumed: every reader sees it.
  if_pad.Set("ButtonDown", 1.0f);
  Frame();
  ibLater.UpdateCommandValues();
  EXPECT_TRUE(ibLater.WasCommandPressed("Down"));
}

TEST_F(MenuInputCommands, OkAndItsReleaseWaitForTheGamesStartUp) {
  mic_ppi->pi_bStartedUp = FALSE;
  if_pad.Set("ButtonA", 1.0f);
  Frame();
  if_pad.Set("ButtonA", 0.0f);
  Frame();
  EXPECT_TRUE(Commands().empty());
  // The other commands and their releases go through.
  if_pad.Set("ButtonX", 1.0f);
  Frame();
  if_pad.Set("ButtonX", 0.0f);
  Frame();
  EXPECT_EQ(Commands(), (std::vector<std::string>{"command 21", "released 21"}));
}

// On top the start screen blocks the menus' poll and reads the pads
// itself: a pad's A starts it, and the poll runs again above it.
TEST_F(MenuInputCommands, TheStartScreenReadsThePadsOkItself) {
  fid::CNamedFakeDevice padFirst{"Gamepad0", if_gpdNames, fid::IsPadDigital};
  inpRegisterDevice(&padFirst);
  struct SRegistered {
    CInputDevice *r_pid;
    ~SRegistered() {
      r_pid->ClearControls();
      inpUnregisterDevice(r_pid);
    }
  } rPad{&padFirst};
  ASSERT_NE(menPushScreen("CStartScreenMenu", nullptr), nullptr);
  EXPECT_TRUE(menIsCommandPollingBlocked());
  padFirst.Set("ButtonA", 1.0f);
  Frame();
  EXPECT_TRUE(Commands().empty());
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), "CMainMenu");
  EXPECT_EQ(menGetScreenStack().Count(), 3);
  EXPECT_FALSE(menIsCommandPollingBlocked());
}

}  // namespace
