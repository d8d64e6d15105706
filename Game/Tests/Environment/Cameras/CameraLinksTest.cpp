// Which camera is shown: the world info's link and the players' weapons
// when a sequence starts, the player's own link before the world's, and the
// brain's view of a frame (the camera while the puppet lives, else the
// puppet's own view after the camera stopped) with the HUD's camera flag.
#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>

namespace {

class CameraLinks : public PlayerWeaponsFixture {};

// A player that notes its own views and the HUD's camera flag and aspect.
class CViewNotingPlayer : public CPlayerPuppetEntity {
public:
  INDEX vnp_ctOwnViews = 0;
  std::vector<std::pair<BOOL, FLOAT>> vnp_aHuds;
  void RenderViewWithOverlays(void) override { vnp_ctOwnViews++; }
  void RenderOverlay(CDrawPort *, BOOL, BOOL bCameraView, FLOAT fCameraAspect) override {
    vnp_aHuds.push_back({bCameraView, fCameraAspect});
  }
};

TEST_F(CameraLinks, TheFirstCameraMakesThePlayersLetGoOfTheirWeaponsAndALaterOneOnlyReplacesIt) {
  CNotingWeapon *penRight = PutNotingWeapon(PH_RIGHT_HAND, WI_COLT);
  CTestCameraEntity *pcamFirst = tstNewTestCamera();
  CTestCameraEntity *pcamSecond = tstNewTestCamera();
  // A link that no longer resolves starts nothing.
  CTestCameraEntity *pcamGone = tstNewTestCamera();
  const Handle<CCameraEntity> hcamGone(pcamGone);
  pcamGone->Delete();
  gi_pwie->SetCamera(hcamGone);
  EXPECT_EQ(gi_pwie->GetCamera(), nullptr);
  EXPECT_TRUE(penRight->nw_astrCalls.empty());

  gi_pwie->SetCamera(pcamFirst);
  EXPECT_EQ(gi_pwie->GetCamera(), pcamFirst);
  EXPECT_EQ(penRight->nw_astrCalls, (std::vector<std::string>{"fire released", "alt released"}));
  penRight->nw_astrCalls.clear();
  gi_pwie->SetCamera(pcamSecond);
  EXPECT_EQ(gi_pwie->GetCamera(), pcamSecond);
  EXPECT_TRUE(penRight->nw_astrCalls.empty());
  // Only the current camera clears the link.
  gi_pwie->UnsetCamera(pcamFirst);
  EXPECT_EQ(gi_pwie->GetCamera(), pcamSecond);
  gi_pwie->UnsetCamera(pcamSecond);
  EXPECT_EQ(gi_pwie->GetCamera(), nullptr);
  EXPECT_FALSE(gi_pwie->IsCameraActive());
}

TEST_F(CameraLinks, ALinkToAnEntityThatIsNoCameraCountsAsNone) {
  // As a world file could hold it.
  CWitEntity *pen = NewEntity("not a camera", nullptr);
  gi_pwie->en_henCamera = Handle<CCameraEntity>::FromValue(Handle<CEntity>(pen).GetValue());
  EXPECT_EQ(gi_pwie->GetCamera(), nullptr);
  EXPECT_FALSE(gi_pwie->IsCameraActive());
  pw_ppup->en_henCurrentCamera = Handle<CEntity>(pen);
  EXPECT_EQ(pw_ppup->GetCurrentCamera(), nullptr);
  gi_pwie->en_henCamera = nullptr;
  pw_ppup->en_henCurrentCamera = nullptr;
}

TEST_F(CameraLinks, ThePlayersOwnCameraComesBeforeTheWorlds) {
  CTestCameraEntity *pcamWorld = tstNewTestCamera();
  CTestCameraEntity *pcamOwn = tstNewTestCamera();
  EXPECT_EQ(pw_ppup->GetCurrentCamera(), nullptr);
  gi_pwie->SetCamera(pcamWorld);
  EXPECT_EQ(pw_ppup->GetCurrentCamera(), pcamWorld);
  pw_ppup->en_henCurrentCamera = Handle<CEntity>(pcamOwn);
  EXPECT_EQ(pw_ppup->GetCurrentCamera(), pcamOwn);
  // A deleted own camera no longer counts.
  pcamOwn->Delete();
  EXPECT_EQ(pw_ppup->GetCurrentCamera(), pcamWorld);
  gi_pwie->UnsetCamera(pcamWorld);
  pw_ppup->en_henCurrentCamera = nullptr;
}

TEST_F(CameraLinks, TheBrainShowsTheCameraWhileThePuppetLivesElseStopsItAndShowsItsOwnView) {
  CViewNotingPlayer *ppup = memNewTypedObject<CViewNotingPlayer>(mdTypeOf<CPlayerPuppetEntity>());
  wldAddEntity(ppup);
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbr);
  pbr->en_henPuppet = Handle<CPuppetEntity>(ppup);
  CTestCameraEntity *pcam = tstNewTestCamera();
  pcam->tc_fAspect = 1.7778f;
  const struct {
    const char *strCase;
    BOOL bCamera, bAlive, bPuppet;
    INDEX ctCameraRenders, ctStops, ctOwnViews;
    BOOL bHudOnCamera;
    FLOAT fHudAspect;
  } acases[] = {
    {"no camera", FALSE, TRUE, TRUE, 0, 0, 1, FALSE, -1.0f},
    {"a camera, alive", TRUE, TRUE, TRUE, 1, 0, 0, TRUE, 1.7778f},
    // The frame in which the puppet dies already shows its own view.
    {"a camera, dead", TRUE, FALSE, TRUE, 0, 1, 1, FALSE, -1.0f},
    {"a camera, no puppet", TRUE, TRUE, FALSE, 1, 0, 0, FALSE, -1.0f},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strCase);
    pcam->tc_ctRenders = pcam->tc_ctStops = 0;
    ppup->vnp_ctOwnViews = 0;
    ppup->vnp_aHuds.clear();
    gi_pwie->UnsetCamera(pcam);
    if (c.bCamera) gi_pwie->SetCamera(pcam);
    ppup->en_pnfNetFlags = c.bAlive ? (ppup->en_pnfNetFlags | PNF_ALIVE) : (ppup->en_pnfNetFlags & ~PNF_ALIVE);
    pbr->en_henPuppet = c.bPuppet ? Handle<CPuppetEntity>(ppup) : Handle<CPuppetEntity>();
    const CCameraEntity *pcamShown = pbr->RenderViewOfFrame();
    EXPECT_EQ(pcamShown, c.ctCameraRenders > 0 ? pcam : nullptr);
    EXPECT_EQ(pcam->tc_ctRenders, c.ctCameraRenders);
    EXPECT_EQ(pcam->tc_ctStops, c.ctStops);
    EXPECT_EQ(ppup->vnp_ctOwnViews, c.ctOwnViews);
    if (!c.bPuppet) continue;
    // The HUD over the frame.
    pcam->tc_ctRenders = pcam->tc_ctStops = 0;
    gi_pwie->UnsetCamera(pcam);
    if (c.bCamera) gi_pwie->SetCamera(pcam);
    CDrawPort dp;
    pbr->RenderHUD(&dp);
    ASSERT_EQ(ppup->vnp_aHuds.size(), 1u);
    EXPECT_EQ(ppup->vnp_aHuds[0].first, c.bHudOnCamera);
    EXPECT_EQ(ppup->vnp_aHuds[0].second, c.fHudAspect);
  }
  gi_pwie->UnsetCamera(pcam);
}

}  // namespace
