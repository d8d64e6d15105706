// Views: identities, fixed commands, fog blending and the haze setter.
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/CallbackRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Rendering/RenCmds/Surroundings/SceneHaze.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewFixedCommands.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// The view that is current during this call becomes the parent and enters the identity, so tests
// set or clear the current view first.
CViewRenCmd *NewTestView(ULONG ulKey, ULONG ulSortKey = 0) {
  CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
  pvrc->Activate();
  pvrc->rc_ulSortKey = ulSortKey;
  pvrc->Setup(Matrix34f::Identity(), Matrix44f::Identity(), CDrawPort(), 0.0f, 1.0f, ulKey);
  return pvrc;
}

class RenViewCmd : public ::testing::Test {
protected:
  // The whole table of makers is saved, since it is global and tests replace single entries.
  SViewCommandMakers vc_vcmPrevious;
  INDEX vc_iDebugMode = 0;
  void SetUp(void) override {
    vc_vcmPrevious = ren_vcmViewCommandMakers;
    vc_iDebugMode = renDebugViewMode;
    renSetCurrentView(nullptr);
  }
  void TearDown(void) override {
    // The current view is cleared before the frame is freed, or the global would be left pointing
    // at a destroyed view. These tests never render, so renFreeFrame is what releases their
    // commands.
    renSetCurrentView(nullptr);
    renFreeFrame();
    ren_vcmViewCommandMakers = vc_vcmPrevious;
    renDebugViewMode = vc_iDebugMode;
  }
};

TEST_F(RenViewCmd, IdentityIsTheCRCOfTheKeyAndTheParentsIdentity) {
  // CRC-32 of the bytes 00 00 00 00.
  EXPECT_EQ(renMakeViewIdentity(0, nullptr), 0x2144DF1Cu);
  CViewRenCmd *pvrcRootA = NewTestView(1);
  // Both roots are made while no view is current, so neither becomes the parent of the other.
  CViewRenCmd *pvrcRootB = NewTestView(2);
  EXPECT_EQ(pvrcRootA->vrc_ulIdentity, renMakeViewIdentity(1, nullptr));
  renSetCurrentView(pvrcRootA);
  CViewRenCmd *pvrcChildA = NewTestView(7);
  renSetCurrentView(pvrcRootB);
  CViewRenCmd *pvrcChildB = NewTestView(7);
  EXPECT_EQ(pvrcChildA->GetParentView(), pvrcRootA);
  // Both children use key 7, so the difference can come only from their parents.
  EXPECT_NE(pvrcChildA->vrc_ulIdentity, pvrcChildB->vrc_ulIdentity);
  EXPECT_EQ(pvrcChildA->vrc_ulIdentity, renMakeViewIdentity(7, pvrcRootA));
}

// Test makers: a plain command of the key, so the view's list shows it.
static CRenCmd *MakeViewTestCmd(ULONG ulKey, FLOAT fDistance) {
  CRenCmd *prc = renNewRenCmd<CRenCmd>();
  prc->Activate();
  prc->rc_ulSortKey = ulKey;
  prc->rc_fDistance = fDistance;
  prc->Submit();
  return prc;
}

// Builds a view of the given mode and sort key, lets it collect, and returns the keys found in its
// main list. They are sorted, so the tests compare which commands exist and not their order in the
// list.
static std::vector<ULONG> CollectedKeys(INDEX iMode, ULONG ulSortKey) {
  // The mode is set globally as well as in the view below, so that the two agree during Collect.
  renDebugViewMode = iMode;
  CViewRenCmd *pvrc = NewTestView(3, ulSortKey);
  pvrc->vrc_eRenderingMode = (RenderingSettingsModes)iMode;
  pvrc->Collect();
  std::vector<ULONG> aul;
  CRenCmdList &lrc = pvrc->GetMainList();
  for (INDEX i = 0; i < lrc.Count(); i++) aul.push_back(lrc[i]->rc_ulSortKey);
  std::sort(aul.begin(), aul.end());
  return aul;
}

// Keys 0xE000, 0x80000 and 0xD0000 appear in every case here. 0x18000 and 0x8C000 appear only in
// the normal view that is not a background, and 0x10000 only in the two debug modes.
TEST_F(RenViewCmd, FixedCommandsFollowTheViewKindAndDebugMode) {
  ren_vcmViewCommandMakers.vcm_pDepthPrepass = MakeViewTestCmd;
  ren_vcmViewCommandMakers.vcm_pFastLights = MakeViewTestCmd;
  ren_vcmViewCommandMakers.vcm_pParticlesFlushing = MakeViewTestCmd;
  EXPECT_EQ(CollectedKeys(RSM_NORMAL, 0),
            std::vector<ULONG>({0xE000, 0x18000, 0x1A000, 0x20000, 0x80000, 0x8C000, 0xD0000}));
  // A background view: no colour clear, depth prepass or fast lights.
  EXPECT_EQ(CollectedKeys(RSM_NORMAL, 0x60000), std::vector<ULONG>({0xE000, 0x80000, 0xD0000}));
  // Overdraw: a depth clear and the fast lights, no prepass.
  EXPECT_EQ(CollectedKeys(RSM_OVERDRAW, 0),
            std::vector<ULONG>({0xE000, 0x10000, 0x1A000, 0x20000, 0x80000, 0xD0000}));
  // The overdraw list without 0x1A000, the fast lights.
  EXPECT_EQ(CollectedKeys(RSM_WIREFRAME, 0), std::vector<ULONG>({0xE000, 0x10000, 0x20000, 0x80000, 0xD0000}));
}

static SViewFogRecord MakeFogRecord(FLOAT fStrength, FLOAT fSize, FLOAT fNear, FLOAT fFar, FLOAT fFarClip) {
  SViewFogRecord fr;
  // Just the first and last components are set, which is why the blending test compares only the x
  // of the haze colour.
  fr.vfr_afColor[0] = 0.5f;
  fr.vfr_afColor[3] = 1.0f;
  fr.vfr_fNear = fNear;
  fr.vfr_fFar = fFar;
  fr.vfr_fFarClip = fFarClip;
  fr.vfr_fStrength = fStrength;
  fr.vfr_fSize = fSize;
  return fr;
}

// The two records have equal strength and size, so they count equally: the mean near distance is
// (10 + 30) / 2 = 20 and the mean far distance 200. Their strengths sum to 0.6, which pulls the
// start in to 20 x 0.6 = 12 and pushes the end out to 200 / 0.6 = 333.3, so weak fog is spread
// over a longer range.
TEST_F(RenViewCmd, TwoWeakFogRecordsBlendToTheirMeanScaledByTheirStrength) {
  CViewRenCmd *pvrc = NewTestView(4);
  pvrc->vrc_afrFogRecords.Push(MakeFogRecord(0.3f, 10.0f, 10.0f, 100.0f, 0.0f));
  pvrc->vrc_afrFogRecords.Push(MakeFogRecord(0.3f, 10.0f, 30.0f, 300.0f, 0.0f));
  renSetCurrentView(pvrc);
  pvrc->SetupScene();
  EXPECT_TRUE(pvrc->vrc_bHaze);
  EXPECT_NEAR(pvrc->vrc_fHazeStart, 20.0f * 0.6f, 1e-3f);
  EXPECT_NEAR(pvrc->vrc_fHazeEnd, 200.0f / 0.6f, 1e-2f);
  EXPECT_NEAR(pvrc->vrc_vHazeColor.x, 0.5f, 1e-6f);
  EXPECT_TRUE(renAreFogVolumesOn());
  pvrc->EndScene();
  // EndScene undoes both switches that SetupScene turned on, the haze and the fog volumes.
  EXPECT_FALSE(pvrc->vrc_bHaze);
  EXPECT_FALSE(renAreFogVolumesOn());
}

TEST_F(RenViewCmd, FogRecordsWithoutABlendLeaveTheHaze) {
  CViewRenCmd *pvrc = NewTestView(4);
  renSetCurrentView(pvrc);
  pvrc->vrc_bHaze = FALSE;
  // A marker that no record here contains. If it survives both setups, the haze values were not
  // written.
  pvrc->vrc_fHazeStart = 7.0f;
  pvrc->vrc_afrFogRecords.Push(MakeFogRecord(0.0f, 10.0f, 10.0f, 100.0f, 0.0f));  // strengths sum to 0
  pvrc->SetupScene();
  EXPECT_FALSE(pvrc->vrc_bHaze);
  // Without this the second case would still see the record of zero strength beside its own.
  pvrc->vrc_afrFogRecords.PopAll();
  pvrc->vrc_afrFogRecords.Push(MakeFogRecord(0.5f, 0.0f, 10.0f, 100.0f, 0.0f));   // no size
  pvrc->SetupScene();
  EXPECT_FALSE(pvrc->vrc_bHaze);
  EXPECT_EQ(pvrc->vrc_fHazeStart, 7.0f);
  EXPECT_TRUE(renAreFogVolumesOn());  // still switched on
  pvrc->EndScene();
}

// An end before the start is moved to just past it: 100 and 50 give an end of 100.01, so the range
// never becomes zero or negative. A call with a zero range switches the haze on again with the
// values stored earlier, even after it was disabled in between.
TEST_F(RenViewCmd, HazeSetterKeepsValuesForAZeroRangeAndAnEndPastTheStart) {
  CViewRenCmd *pvrc = NewTestView(5);
  renSetCurrentView(pvrc);
  renSetHaze(0.1f, 0.2f, 0.3f, 0.4f, 100.0f, 50.0f);
  EXPECT_TRUE(pvrc->vrc_bHaze);
  EXPECT_NEAR(pvrc->vrc_fHazeEnd, 100.01f, 1e-4f);
  renDisableHaze();
  renSetHaze(0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(pvrc->vrc_bHaze);
  EXPECT_EQ(pvrc->vrc_fHazeStart, 100.0f);
  EXPECT_EQ(pvrc->vrc_vHazeColor, Vector4f(0.1f, 0.2f, 0.3f, 0.4f));
  renDisableHaze();
}

// Both start as TRUE, so reading FALSE after the first run proves that the callback was called and
// saw the switches off.
static BOOL _bViewTestHazeInCall = TRUE, _bViewTestFogInCall = TRUE;
static void RecordFogSwitches(void *) {
  _bViewTestHazeInCall = renIsHazeOn();
  _bViewTestFogInCall = renAreFogVolumesOn();
}

// A wrapped callback has haze and fog volumes switched off around it and gets them back
// afterwards, with the haze start unchanged. Execute is called directly, so nothing else in the
// frame touches the switches.
TEST_F(RenViewCmd, AWrappedCallbackRunsWithoutHazeAndFogVolumes) {
  CViewRenCmd *pvrc = NewTestView(6);
  renSetCurrentView(pvrc);
  renSetHaze(0.1f, 0.2f, 0.3f, 0.4f, 5.0f, 50.0f);
  renEnableFogVolumes();
  CCallbackRenCmd *prc = renAddCallbackRenCmd(RCK_DOMAINDEBUG, 0.0f, RecordFogSwitches, nullptr);
  ASSERT_NE(prc, nullptr);
  // The view is new and current, so the callback is the single entry in its list.
  EXPECT_EQ(pvrc->GetMainList().Count(), 1);
  prc->Execute();
  EXPECT_FALSE(_bViewTestHazeInCall);
  EXPECT_FALSE(_bViewTestFogInCall);
  EXPECT_TRUE(renIsHazeOn());
  EXPECT_EQ(pvrc->vrc_fHazeStart, 5.0f);
  EXPECT_TRUE(renAreFogVolumesOn());
  // Without wrapping the callback sees the view's own state. The flag was left FALSE by the first
  // run, so TRUE below shows that the second run happened.
  prc->crc_bWrap = FALSE;
  prc->Execute();
  EXPECT_TRUE(_bViewTestHazeInCall);
  renDisableHaze();
  renDisableFogVolumes();
}

}  // namespace
