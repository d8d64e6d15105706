// Player profiles: new ones take the defaults of their hinted variables, and
// loaded binding maps are checked against the current version.
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Bindings/SavedBindings.h"
#include "Engine/Core/ConsoleVariables.h"
#include "Engine/Reflection/Bootstrap.h"
#include "Engine/Reflection/DeclareModules.h"
#include "Engine/Reflection/DeclareGlobal.h"
#include "Engine/Reflection/TypeRegistry.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/ProjectInputCvars.h"
#include "Game/PuppetView.h"

namespace {

// Declares the types and takes the copies of the variables' defaults once for the process, however
// many tests call it. A test calls it before changing a variable, so that the copies hold the
// starting values.
void DeclareOnce(void) {
  static bool bDone = false;
  if (bDone) return;
  bDone = true;
  mdDeclareBuiltinTypes();
  mdDeclareModule("Input");
  mdDeclareModule("BrovikVimo_Project");
  cvarTakeDefaultCopies();
}

TEST(PlayerProfile, ANewProfileHoldsTheDefaultsOfItsHintedVariables) {
  DeclareOnce();
  // Present values differ from the defaults; the profile takes the defaults.
  prj_iGamepadStickLayout = 16;
  men_iOrvantaInvoke = 0;
  prj_fGamepadLookSensitivity = 0.9f;
  CPlayerProfile pp;
  // The variables are globals that outlive the test, so they go back as soon as the profile is
  // built. The profile was made while the layout was 16; finding 14 in it below shows that the
  // present value was not used.
  prj_iGamepadStickLayout = 14;
  men_iOrvantaInvoke = 1;
  prj_fGamepadLookSensitivity = 0.5f;

  EXPECT_EQ(pp.po_poOptions.po_ulFlags, 33u);
  EXPECT_EQ(pp.po_poOptions.pop_fMouseSensitivity, 0.3f);
  EXPECT_EQ(pp.pp_iLastLevel, -1);
  // A bare profile has no binding map; prjSetupNewProfileBindings gives it one.
  EXPECT_EQ(pp.po_poOptions.po_pibBindings, nullptr);
  const CProfileOptions2 &po = pp.pp_poOptions2;
  EXPECT_EQ(po.po_iGamepadStickLayout, 14);
  EXPECT_EQ(po.po_iGamepadButtonLayout, 3);
  EXPECT_EQ(po.po_iOrvantaInvoke, 1);
  EXPECT_EQ(po.po_fGamepadLookSensitivity, 0.5f);
  EXPECT_EQ(po.po_bFreeLook, TRUE);
  EXPECT_EQ(po.po_bMustConfirmQuickLoad, TRUE);
  EXPECT_EQ(po.po_bMouseAcceleration, TRUE);
  EXPECT_STREQ(po.po_strGameOptionPlayerName, "");
  // The project's module also declares the vote functions for scripts.
  EXPECT_NE(mdFindGlobal("jorrVoteYes"), nullptr);
  EXPECT_NE(mdFindGlobal("jorrVoteNo"), nullptr);
  EXPECT_NE(mdFindDataTypeByName("CPlayerProfile"), nullptr);
  EXPECT_NE(mdFindDataTypeByName("ProfileOptionFlags"), nullptr);
}

class ProfileBindings : public fid::CInputFixture {};

// Compares maps in their stored form: the defaults of a fresh profile are the yardstick, and a
// version 5 map with a single binding must come out equal to them.
TEST_F(ProfileBindings, AnOlderMapIsResetToTheDefaults) {
  CPlayerProfile ppNew;
  prjSetupNewProfileBindings(ppNew);
  SSavedBindings sbsDefaults;
  inpStoreBindings(*ppNew.po_poOptions.po_pibBindings, sbsDefaults);
  EXPECT_EQ(sbsDefaults.sbs_iVersion, 6);

  SSavedBindings sbsOld;
  sbsOld.sbs_iVersion = 5;
  SSavedBinding &sb = sbsOld.sbs_asbBindings.Push();
  sb.sb_strCommand = "plcmdFire";
  sb.sb_strDevice = INP_KEYBOARD_MOUSE;
  sb.sb_strControl = "K";
  CPlayerProfile pp;
  pp.po_poOptions.po_pibBindings = inpRestoreBindings(sbsOld);
  // Neither the default nor a value used elsewhere here, so the 14 expected below can only come
  // from the reset, which puts the layout variable back too.
  prj_iGamepadStickLayout = 17;
  CLogLines ll;
  prjCheckLoadedProfileBindings(pp);
  EXPECT_EQ(ll.Count(LL_WARNING, "Resetting player input bindings to defaults due to the version mismatch '5->6'.\n"),
            1);
  EXPECT_EQ(prj_iGamepadStickLayout, 14);
  SSavedBindings sbsAfter;
  inpStoreBindings(*pp.po_poOptions.po_pibBindings, sbsAfter);
  EXPECT_EQ(sbsAfter.sbs_iVersion, 6);
  // Equal counts are required before the loop, which indexes both lists with one counter.
  ASSERT_EQ(sbsAfter.sbs_asbBindings.Count(), sbsDefaults.sbs_asbBindings.Count());
  for (INDEX i = 0; i < sbsAfter.sbs_asbBindings.Count(); i++) {
    EXPECT_STREQ(sbsAfter.sbs_asbBindings[i].sb_strControl, sbsDefaults.sbs_asbBindings[i].sb_strControl);
  }

  // A current map keeps what it holds.
  SSavedBindings sbsCurrent = sbsOld;
  // The copy differs from the old map in its version alone. One binding left afterwards, not the
  // full default list, shows that the version decides about the reset.
  sbsCurrent.sbs_iVersion = 6;
  CPlayerProfile ppCurrent;
  ppCurrent.po_poOptions.po_pibBindings = inpRestoreBindings(sbsCurrent);
  prjCheckLoadedProfileBindings(ppCurrent);
  EXPECT_EQ(ppCurrent.po_poOptions.po_pibBindings->ip_pibi->ibi_aicbCommandBindings.Count(), 1);
}

// Neither a null profile nor one without a map may crash the call, and the second must not be
// given a map on the way.
TEST_F(ProfileBindings, ApplyingLayoutsWithoutAProfileChangesNothing) {
  inpApplyGamepadLayouts(nullptr, GAL_STANDARD, GBL_STANDARD_A);
  CPlayerProfile pp;
  inpApplyGamepadLayouts(&pp, GAL_STANDARD, GBL_STANDARD_A);
  EXPECT_EQ(pp.po_poOptions.po_pibBindings, nullptr);
}

}  // namespace
