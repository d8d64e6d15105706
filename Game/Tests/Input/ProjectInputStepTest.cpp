// The input road of a step and the temporary profile of the profiles service.
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Input/ProjectInputStep.h"
#include "Game/Puppet/PuppetView.h"

using namespace fgm;

namespace {

// Drives whole input steps with fake devices and a hand-moved clock, and reads the outcome from
// the fake puppet and brain. One pair of controllers lives through both steps of the first test,
// so the second step starts with the trigger still down. The other tests start and stop the
// profiles service and poll the cancel state, where each poll can change what the next one
// returns.
class ProjectInputStep : public CGameFixture {};

TEST_F(ProjectInputStep, TheDeviceInUseFollowsTheLastActiveMapAndReachesThePuppet) {
  const INDEX iSaved = prjCurrentInputDevice;
  // Starting from keyboard and mouse makes the switch to the gamepad visible after the first step.
  prjCurrentInputDevice = inpFindDevice(INP_KEYBOARD_MOUSE);
  CInputBindings ibSystem;
  inpSetupSystemBindings(ibSystem);
  CSystemController sc;
  CPlayerController pc;
  pc.plc_iLocalPlayer = PLAYER_INDEX_LOCAL;

  if_pad.Set("RightTrigger", 1.0f);
  fid::AdvanceClock(0.02);
  prjRunInputStep(ibSystem, sc, &pc, TRUE);
  EXPECT_EQ(prjCurrentInputDevice, inpFindDevice(INP_GAMEPAD_ROUTER));
  EXPECT_EQ(gf_pup.fp_ctProfileData, 1);
  ASSERT_FALSE(gf_brain.fb_aActions.empty());
  EXPECT_EQ(gf_brain.Last().a_ulFireBits, PAF_FIRE);

  // Without the input the controller only keeps the brain neutral.
  const size_t ctActions = gf_brain.fb_aActions.size();
  fid::AdvanceClock(0.02);
  // The trigger is still at 1.0 here, so the zero fire bits checked below come from the FALSE
  // argument and not from a release.
  prjRunInputStep(ibSystem, sc, &pc, FALSE);
  ASSERT_EQ(gf_brain.fb_aActions.size(), ctActions + 1);
  EXPECT_EQ(gf_brain.Last().a_ulFireBits, 0u);
  EXPECT_EQ(gf_pup.fp_ctProfileData, 1);
  prjCurrentInputDevice = iSaved;
}

TEST_F(ProjectInputStep, TheProfilesServiceMakesTheTemporaryProfile) {
  // With no profile set beforehand, the one found after the start must come from the service.
  prjSetPlayerProfile(nullptr);
  prjStartPlayerProfiles();
  CPlayerProfile *ppp = prjGetPlayerProfile();
  ASSERT_NE(ppp, nullptr);
  EXPECT_STREQ(ppp->pp_strName, "<TMP>");
  ASSERT_NE(ppp->po_poOptions.po_pibBindings, nullptr);
  EXPECT_EQ(ppp->po_poOptions.po_pibBindings->GetTable(), inpGetPlayerCommands());
  prjStopPlayerProfiles();
  EXPECT_EQ(prjGetPlayerProfile(), nullptr);
}

TEST_F(ProjectInputStep, TheCancelKeyCountsOncePerPress) {
  prjIsCancelStatePressed();  // settles whatever an earlier test left
  EXPECT_FALSE(prjIsCancelStatePressed());
  if_kbd.Set("Escape", 1.0f);
  EXPECT_TRUE(prjIsCancelStatePressed());
  EXPECT_FALSE(prjIsCancelStatePressed());  // still held, already taken
  if_kbd.Set("Escape", 0.0f);
  // The release has to be polled as well, or the next press would not count as new.
  prjIsCancelStatePressed();
  prjIsCancelStatePressed();
  if_kbd.Set("Enter", 1.0f);
  EXPECT_TRUE(prjIsCancelStatePressed());
  if_kbd.Set("Enter", 0.0f);
  for (INDEX i = 0; i < 3; i++) prjIsCancelStatePressed();
}

}  // namespace
