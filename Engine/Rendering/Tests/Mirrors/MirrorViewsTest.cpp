// Mirror views: which views a mirror makes in a frame, their canvases and
// settings, the shadow radii around a wall mirror's view and the mirror
// levels of its views.
#include "Engine/Rendering/Tests/Mirrors/MirrorFrameFixture.h"
#include "Engine/Rendering/Mirrors/MirrorStartSectors.h"
#include "Engine/Rendering/Shadows/CascadedShadowBufferCmd.h"
#include "Engine/Rendering/RenCmds/Commands/CallbackRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Base/Math/Algebra/Inverse.h"

TEST_F(MirrorFrameTest, AWallMirrorMakesItsCommandAndBothViewsInTheFrame) {
  CMirrorRenderable *pmr = PlaceWallMirror(TRUE);
  renPrepareScene();
  ASSERT_NE(ren_sfFrame.sf_pvrcRootView, nullptr);
  const std::vector<CMirrorRenCmd *> apmrc = Find<CMirrorRenCmd>(RootView().GetMainList());
  ASSERT_EQ(apmrc.size(), 1u);
  EXPECT_EQ(apmrc[0]->rc_ulSortKey, REN_MIRROR_SORT_KEY);
  const std::vector<CMirrorViewRenCmd *> apmv = Find<CMirrorViewRenCmd>(GlobalList());
  ASSERT_EQ(apmv.size(), 2u);
  // The reflection first: mirrored, the camera reflected to z = -9.98 (the plane is offset 0.01 towards the viewer).
  const CMirrorViewRenCmd &mvReflection = *apmv[0];
  EXPECT_TRUE(mvReflection.vrc_bMirrored);
  EXPECT_EQ(mvReflection.vrc_ulFlags, (ULONG)HDRL_COPY);
  EXPECT_TRUE(mvReflection.mvrc_bNonHorizontal);
  EXPECT_EQ(mvReflection.GetParentView(), &RootView());
  EXPECT_EQ(mvReflection.GetListKind(), RCL_GLOBAL);
  const Vector3f vCamera = mthInvertAffineMatrix(mvReflection.vrc_mPlacement).Translation();
  EXPECT_NEAR(vCamera.z, -9.98f, 1e-3f);
  ASSERT_EQ(mvReflection.vrc_avClipPlanes.Count(), 1);
  // The clip plane keeps the mirror's front (z > -5) and a little behind it.
  const Vector4f &vClip = mvReflection.vrc_avClipPlanes[0];
  EXPECT_NEAR(vClip.z, 1.0f, 1e-5f);
  EXPECT_NEAR(vClip.w, 5.0f - 0.01f + 0.04f * 4.99f, 1e-4f);
  // The refraction: the parent's camera, clipped to what lies behind.
  const CMirrorViewRenCmd &mvRefraction = *apmv[1];
  EXPECT_FALSE(mvRefraction.vrc_bMirrored);
  EXPECT_EQ(mvRefraction.vrc_mPlacement, RootView().vrc_mPlacement);
  ASSERT_EQ(mvRefraction.vrc_avClipPlanes.Count(), 1);
  EXPECT_NEAR(mvRefraction.vrc_avClipPlanes[0].z, -1.0f, 1e-5f);
  // Both render into the mirror's own canvases, kept by its textures.
  CCanvasTexture *pctx = dynamic_cast<CCanvasTexture *>(pmr->mr_ptxReflection.Get());
  ASSERT_NE(pctx, nullptr);
  EXPECT_EQ(mvReflection.vrc_dpDrawPort.dp_pcvCanvas, pctx->GetCanvas());
  EXPECT_EQ(pctx->GetFlags(), (ULONG)TXF_MIPMAPS);
  EXPECT_EQ(pctx->GetCanvas()->GetFormat(), GFX_RGBE8);
  renRenderScene();
  EXPECT_EQ(pctx->tx_ctInUse, 0);
}

TEST_F(MirrorFrameTest, AViewerBehindAPlainMirrorGetsNoMirrorCommand) {
  Place(tstCreateMirror(Vector3f(0, 0, -5), Vector3f(0, 0, -1), 2.0f, 1.5f, TRUE));
  renPrepareScene();
  EXPECT_TRUE(Find<CMirrorRenCmd>(RootView().GetMainList()).empty());
  EXPECT_TRUE(Find<CMirrorViewRenCmd>(GlobalList()).empty());
  renRenderScene();
}

TEST_F(MirrorFrameTest, AMirrorSeenInTwoViewsIsMadeAndDrawnOnlyInTheFirst) {
  PlaceWallMirror(TRUE);
  renPrepareScene();
  EXPECT_EQ(Find<CMirrorRenCmd>(RootView().GetMainList()).size(), 1u);
  const size_t ctViews = Find<CMirrorViewRenCmd>(GlobalList()).size();
  EXPECT_EQ(ctViews, 2u);
  // A second view of the same frame, a little to the side, sees it too.
  CViewRenCmd *pvrcSecond = CollectSecondView(Matrix34f(Matrix33f::Identity(), Vector3f(-0.5f, 0, 0)));
  EXPECT_TRUE(Find<CMirrorRenCmd>(pvrcSecond->GetMainList()).empty());
  EXPECT_EQ(Find<CMirrorViewRenCmd>(GlobalList()).size(), ctViews);
  renRenderScene();
  // The next frame makes it again; the first frame's query saw no pixels
  // on this device, so the mirror is occluded: no views, not drawn.
  renPrepareScene();
  EXPECT_EQ(Find<CMirrorRenCmd>(ren_rfFrame.rf_lrcAll).size(), 1u);
  EXPECT_TRUE(Find<CMirrorRenCmd>(RootView().GetMainList()).empty());
  EXPECT_TRUE(Find<CMirrorViewRenCmd>(GlobalList()).empty());
  renRenderScene();
  // Without occlusion tests it is drawn with its views again.
  const BOOL bOcclusion = ren_bOcclusionCulling;
  ren_bOcclusionCulling = FALSE;
  renPrepareScene();
  EXPECT_EQ(Find<CMirrorRenCmd>(RootView().GetMainList()).size(), 1u);
  EXPECT_EQ(Find<CMirrorViewRenCmd>(GlobalList()).size(), 2u);
  renRenderScene();
  ren_bOcclusionCulling = bOcclusion;
}

TEST_F(MirrorFrameTest, WithoutMirrorReflectionsOnlyTheRefractionViewIsMade) {
  struct { BOOL bReflections, bRefraction; INDEX ctViews; BOOL bFirstMirrored; } aCases[] = {
    {TRUE, TRUE, 2, TRUE}, {FALSE, TRUE, 1, FALSE}, {TRUE, FALSE, 1, TRUE}, {FALSE, FALSE, 0, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "reflections " << c.bReflections << " refraction " << c.bRefraction);
    CMirrorRenderable *pmr = PlaceWallMirror(c.bRefraction);
    ren_bMirrorReflections = c.bReflections;
    renPrepareScene();
    const std::vector<CMirrorViewRenCmd *> apmv = Find<CMirrorViewRenCmd>(GlobalList());
    ASSERT_EQ((INDEX)apmv.size(), c.ctViews);
    if (c.ctViews > 0) { EXPECT_EQ(apmv[0]->vrc_bMirrored, c.bFirstMirrored); }
    // The surface is drawn whatever views it has.
    EXPECT_EQ(Find<CMirrorRenCmd>(RootView().GetMainList()).size(), 1u);
    renRenderScene();
    pmr->Hide();
  }
  // Mirrors off: no command at all.
  PlaceWallMirror(TRUE);
  ren_bMirrors = FALSE;
  renPrepareScene();
  EXPECT_TRUE(Find<CMirrorRenCmd>(RootView().GetMainList()).empty());
  renRenderScene();
}

TEST_F(MirrorFrameTest, AQualityProductOfAFiftiethGivesTheSmallestCanvas) {
  CMirrorRenderable *pmr = PlaceWallMirror(FALSE);
  pmr->mr_fReflectionQuality = 0.5f;
  ren_fMirrorQuality = 0.1f;
  renPrepareScene();
  const std::vector<CMirrorViewRenCmd *> apmv = Find<CMirrorViewRenCmd>(GlobalList());
  ASSERT_EQ(apmv.size(), 1u);
  // 96 x 54 pixels clamp to 128 x 128.
  EXPECT_EQ(apmv[0]->vrc_dpDrawPort.GetFullWidth(), 128);
  EXPECT_EQ(apmv[0]->vrc_dpDrawPort.GetFullHeight(), 128);
  renRenderScene();
}

TEST(MirrorSettings, CanvasSizesFollowTheParentAndTheQuality) {
  struct { PIX pixW, pixH; FLOAT fScale; PIX pixExpectedW, pixExpectedH; } aCases[] = {
    {1920, 1080, 0.05f, 128, 128},  {1920, 1080, 1.0f, 1920, 1080}, {1920, 1080, 0.75f, 1440, 808},
    {1000, 700, 0.5f, 496, 344},    {4000, 3000, 1.0f, 2048, 2048}, {0, 0, 1.0f, 512, 256},
  };
  for (const auto &c : aCases) {
    PIX pixW = 0, pixH = 0;
    renGetMirrorCanvasSize(c.pixW, c.pixH, c.fScale, pixW, pixH);
    EXPECT_EQ(pixW, c.pixExpectedW) << c.pixW << " x " << c.fScale;
    EXPECT_EQ(pixH, c.pixExpectedH) << c.pixH << " x " << c.fScale;
  }
  // The global quality is clamped and written back.
  const FLOAT fSaved = ren_fMirrorQuality;
  for (const auto &q : {std::pair<FLOAT, FLOAT>(0.05f, 0.1f), {5.0f, 1.0f}, {0.5f, 0.5f}}) {
    ren_fMirrorQuality = q.first;
    EXPECT_FLOAT_EQ(renGetMirrorQuality(), q.second);
    EXPECT_FLOAT_EQ(ren_fMirrorQuality, q.second);
  }
  ren_fMirrorQuality = fSaved;
}

namespace {
// Records the first cascade radii of the frame's first shadow buffer when
// the view runs its commands.
FLOAT _afSeenRadii[3] = {0, 0, 0};
void RecordRadii(void *pvShadowBuffer) {
  const CShadowBufferCmd *psbc = static_cast<const CShadowBufferCmd *>(pvShadowBuffer);
  for (INDEX i = 0; i < 3; i++) _afSeenRadii[i] = psbc->sbc_spParams.sp_afCascadeRadii[i];
}
}  // namespace

TEST_F(MirrorFrameTest, AWallMirrorsViewSkipsTheNearCascadesAndAFloorMirrorsDoesNot) {
  for (const BOOL bWall : {TRUE, FALSE}) {
    SCOPED_TRACE(bWall ? "wall" : "floor");
    CMirrorRenderable *pmr = bWall ? PlaceWallMirror(FALSE)
                                   : Place(tstCreateMirror(Vector3f(0, -2, -5), Vector3f(0, 1, 0), 4.0f, 4.0f, FALSE));
    renPrepareScene();
    // A shadow buffer of the frame with its cascade radii.
    CShadowBufferCmd *psbc = renNewRenCmd<CDistantShadowBufferCmd>();
    psbc->SetListKind(RCL_SHADOWBUFFERS);
    const FLOAT afRadii[4] = {4.0f, 16.0f, 64.0f, 0.5f};
    for (INDEX i = 0; i < 4; i++) psbc->sbc_spParams.sp_afCascadeRadii[i] = afRadii[i];
    ren_rfFrame.rf_lrcShadowBuffers.Push(psbc);
    std::vector<CMirrorViewRenCmd *> apmv = Find<CMirrorViewRenCmd>(GlobalList());
    ASSERT_EQ(apmv.size(), 1u);
    EXPECT_EQ(apmv[0]->mvrc_bNonHorizontal, bWall);
    // A command of the mirror's view that looks at the radii while it runs.
    CViewRenCmd *pvrcOld = renSetCurrentView(apmv[0]);
    renAddCallbackRenCmd(RCK_OPAQUE, 0.0f, RecordRadii, psbc);
    renSetCurrentView(pvrcOld);
    for (FLOAT &f : _afSeenRadii) f = -1.0f;
    apmv[0]->Execute();
    for (INDEX i = 0; i < 3; i++) EXPECT_FLOAT_EQ(_afSeenRadii[i], bWall ? 0.001f : afRadii[i]);
    for (INDEX i = 0; i < 4; i++) EXPECT_FLOAT_EQ(psbc->sbc_spParams.sp_afCascadeRadii[i], afRadii[i]);
    ren_rfFrame.rf_lrcShadowBuffers.PopAll();
    renRenderScene();
    pmr->Hide();
  }
}

TEST_F(MirrorFrameTest, TheViewsMirrorLevelComesFromTheRunningPlatformsEntry) {
  CMirrorRenderable *pmr = PlaceWallMirror(FALSE);
  // No entry: 100 whatever the bias.
  ren_iMirrorLevelBias = -10;
  EXPECT_EQ(pmr->GetMaxMirrorLevel(), 100);
  CPlatformMirrorLevel &pmlXenon = pmr->pml_apmlPlatformMirrorLevels.Push();
  pmlXenon.pml_ulPlatform = PLA_XENON;
  pmlXenon.pml_mlMirrorLevel = ML_CHARACTERS;
  EXPECT_EQ(pmr->GetMaxMirrorLevel(), 100);
  CPlatformMirrorLevel &pmlPC = pmr->pml_apmlPlatformMirrorLevels.Push();
  pmlPC.pml_ulPlatform = PLA_PC | PLA_CELL;
  pmlPC.pml_mlMirrorLevel = ML_ARCHITECTURE;
  struct { INDEX iBias, iLevel; } aCases[] = {{0, 2}, {1, 3}, {-10, 0}, {500, 100}};
  for (const auto &c : aCases) {
    ren_iMirrorLevelBias = c.iBias;
    EXPECT_EQ(pmr->GetMaxMirrorLevel(), c.iLevel) << c.iBias;
  }
  // The view carries it: a box of level 3 stays out of it, one of level 2 is in.
  ren_iMirrorLevelBias = 0;
  CBoxRenderable *pbrDestructable = Place(tstCreateBoxRenderable(Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), 0xFFFFFFFFUL));
  pbrDestructable->re_mlMirrorLevel = ML_DESTRUCTABLES;
  pbrDestructable->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -2)));
  CBoxRenderable *pbrWall = Place(tstCreateBoxRenderable(Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), 0xFFFFFFFFUL));
  pbrWall->re_mlMirrorLevel = ML_ARCHITECTURE;
  pbrWall->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, -2)));
  renPrepareScene();
  const std::vector<CMirrorViewRenCmd *> apmv = Find<CMirrorViewRenCmd>(GlobalList());
  ASSERT_EQ(apmv.size(), 1u);
  EXPECT_EQ(apmv[0]->vrc_iMaxMirrorLevel, 2);
  // Each box is collected in the root view; only the wall in the mirror's.
  EXPECT_EQ(pbrDestructable->br_ctCollected, 1);
  EXPECT_EQ(pbrWall->br_ctCollected, 2);
  renRenderScene();
}
