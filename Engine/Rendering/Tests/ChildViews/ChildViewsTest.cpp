// Camera monitors and background views: camera texture sides, a camera
// rendering once a frame into its texture as a global child view, and the
// background view squeezed behind its parent, active on its range's faces
// and never inside itself.
#include "Engine/Rendering/Tests/Support/RecordedViews.h"
#include "Engine/Rendering/Tests/Support/SimpleRenderables.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>

namespace {

// Each side is rounded to a power of two, going up only from three quarters of the way to the next
// one, and is then held between 32 and the given maximum. The table has both sides of the
// threshold, 447 and 448, and inputs that would break a logarithm or a doubling loop.
TEST(CameraTexture, SidesArePowersOfTwoWithinTheLimits) {
  struct SCase { PIX pixWanted, pixMax, pixSide; } acase[] = {
    {300, 2048, 256},   // (300 - 256) / 256 < 0.75
    {450, 2048, 512},   // (450 - 256) / 256 = 0.758
    {448, 2048, 512},   // exactly 0.75 doubles
    {447, 2048, 256},
    {256, 2048, 256}, {20, 2048, 32}, {4000, 2048, 2048}, {4000, 1024, 1024},
    // No power of two of sizes below 1.
    {0, 2048, 32}, {-5, 2048, 32}, {1, 2048, 32},
    {0x7FFFFFFF, 2048, 2048},
  };
  for (const SCase &c : acase) {
    EXPECT_EQ(renGetCameraTextureSide(c.pixWanted, c.pixMax), c.pixSide) << c.pixWanted << " " << c.pixMax;
  }
}

// Gives each test a current world with a rendering domain and one camera texture on top of the
// recorded root view. Settings the tests change are saved in the member initialisers, which run
// before SetUp, and are put back in TearDown.
class ChildViews : public CRecordedViewFixture {
protected:
  CWorld *cv_pwo = nullptr;
  INDEX cv_pixMaxSaved = ren_pixMaxCameraTextureSize;
  BOOL cv_bBackgroundsSaved = renSwitchBackgrounds;
  Ptr<CCanvasTexture> cv_pct;
  void SetUp() override {
    CRecordedViewFixture::SetUp();
    // The factory that hands out no script interface is installed before the world is created, so
    // the tests run without scripts.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    cv_pwo = new (mdTypeOf<CWorld>()) CWorld;
    cv_pwo->wo_prdRendering->SetGrid(8, 1024.0f);
    wldSetCurrentWorld(cv_pwo, FALSE);
    // The frame holds a plain pointer into the world, which is why TearDown clears it before the
    // current world is dropped.
    ren_sfFrame.sf_prdDomain = cv_pwo->wo_prdRendering;
    cv_pct = tstNewCameraTexture();
  }
  void TearDown() override {
    // The frame is closed first, while the texture, domain and world it may have used are still in
    // place.
    EndFrame();
    cv_pct = nullptr;
    ren_sfFrame.sf_prdDomain = nullptr;
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    ren_pixMaxCameraTextureSize = cv_pixMaxSaved;
    renSwitchBackgrounds = cv_bBackgroundsSaved;
    CRecordedViewFixture::TearDown();
  }
  static QuatVect At(FLOAT fX, FLOAT fY, FLOAT fZ) { return QuatVect(Quaternion::Identity(), Vector3f(fX, fY, fZ)); }
  // What the root view collects of the renderable, submitted.
  static CObjRenCmd *CollectAndSubmit(CRenderable *pre) {
    // A renderable with nothing to draw returns null; that is passed on unsubmitted so that tests
    // can check for it.
    CObjRenCmd *porc = pre->CollectRenderCommands();
    if (porc != nullptr) porc->Submit();
    return porc;
  }
  // The views in the frame's global list.
  static std::vector<CViewRenCmd *> GlobalViews(void) {
    // The list can hold commands of other kinds, so the cast picks out the views. The pointers
    // belong to the current frame, and tests fetch them again after each BeginFrame.
    std::vector<CViewRenCmd *> apvrc;
    CRenCmdList &lrc = ren_rfFrame.rf_lrcGlobal;
    for (INDEX i = 0; i < lrc.Count(); i++) {
      if (CViewRenCmd *pvrc = dynamic_cast<CViewRenCmd *>(lrc[i])) apvrc.push_back(pvrc);
    }
    return apvrc;
  }
};

// Both monitors ask for the same camera's picture, yet the global list must gain a single view.
// The second pass of the loop shows that the once-only rule is per frame and that the camera
// renders again in the next one.
TEST_F(ChildViews, ACameraShownOnTwoMonitorsRendersOnceAFrame) {
  CCameraRenderable *pcr = tstPlaceCamera(At(20, 0, 0), Vector2l(300, 450), cv_pct.Get());
  CMonitorRenderable *apmr[2] = {tstPlaceMonitor(pcr, Vector3f(2, 1, 0.1f), At(-2, 0, -10)),
                                 tstPlaceMonitor(pcr, Vector3f(2, 1, 0.1f), At(2, 0, -10))};
  for (INDEX iFrame = 0; iFrame < 2; iFrame++) {
    for (CMonitorRenderable *pmr : apmr) {
      CObjRenCmd *porc = CollectAndSubmit(pmr);
      ASSERT_NE(porc, nullptr);
      EXPECT_EQ(porc->rc_ulSortKey, RCK_OPAQUE);
    }
    const std::vector<CViewRenCmd *> apvrc = GlobalViews();
    ASSERT_EQ(apvrc.size(), 1u) << iFrame;
    const CViewRenCmd &vrc = *apvrc[0];
    // The camera's view hangs under no other view, since its texture serves any monitor that shows
    // it.
    EXPECT_EQ(vrc.GetParentView(), nullptr);
    // Width and height are rounded separately: 300 goes down to 256, while 450 is past 448 and
    // goes up to 512.
    EXPECT_EQ(vrc.vrc_dpDrawPort.GetFullWidth(), 256);
    EXPECT_EQ(vrc.vrc_dpDrawPort.GetFullHeight(), 512);
    // The picture is taken from the camera at x = 20, not from the monitors at -2 and 2.
    EXPECT_NEAR(vrc.vrc_vViewerPosition.x, 20.0f, 1e-4f);
    EXPECT_EQ(vrc.vrc_ulFlags & HDRL_CONVERTTOLDR, (ULONG)HDRL_CONVERTTOLDR);
    // The texture shows the leased canvas, and the root view is current again.
    EXPECT_TRUE(cv_pct->HasCanvas());
    EXPECT_EQ(cv_pct->GetWidth(), 256);
    // Rendering the camera makes another view current for a while. If the root were not restored,
    // whatever is collected next would land in the camera's view.
    EXPECT_EQ(renGetCurrentViewCmd(), rv_pvrcRoot);
    EXPECT_FALSE(ren_bNestedView);
    EndFrame();
    BeginFrame();
  }
  for (CMonitorRenderable *pmr : apmr) pmr->DeleteSubtree();
  pcr->DeleteSubtree();
}

// Covers the projection's aspect, the once-a-frame rule on direct calls, and the texture size
// limit, which the render call itself corrects when it is out of range.
TEST_F(ChildViews, ACameraTextureOfTwiceTheWidthRendersWithAspectTwoAndTheLimitIsClamped) {
  CCameraRenderable *pcr = tstPlaceCamera(At(0, 0, 5), Vector2l(512, 256), cv_pct.Get());
  pcr->RenderToTexture();
  std::vector<CViewRenCmd *> apvrc = GlobalViews();
  ASSERT_EQ(apvrc.size(), 1u);
  const Matrix44f &mP = apvrc[0]->vrc_mProjection;
  // In a perspective projection m00 is m11 divided by the aspect, so the ratio gives back 512 /
  // 256 = 2.
  EXPECT_NEAR(mP.m11 / mP.m00, 2.0f, 1e-5f);
  // The same frame renders no more.
  pcr->RenderToTexture();
  EXPECT_EQ(GlobalViews().size(), 1u);

  // The camera has already rendered in this frame, so a fresh frame is needed before the new limit
  // can show any effect.
  EndFrame();
  BeginFrame();
  ren_pixMaxCameraTextureSize = 5000;
  pcr->ct_vTextureSize = Vector2l(4000, 4000);
  pcr->RenderToTexture();
  // The setting itself is written back as 2048, and the wanted 4000 is then cut to that same
  // limit.
  EXPECT_EQ(ren_pixMaxCameraTextureSize, 2048);
  apvrc = GlobalViews();
  ASSERT_EQ(apvrc.size(), 1u);
  EXPECT_EQ(apvrc[0]->vrc_dpDrawPort.GetFullWidth(), 2048);

  EndFrame();
  BeginFrame();
  // The camera still wants 4000, so the limit, raised from 1 to 32, decides the size.
  ren_pixMaxCameraTextureSize = 1;
  pcr->RenderToTexture();
  EXPECT_EQ(ren_pixMaxCameraTextureSize, 32);
  apvrc = GlobalViews();
  ASSERT_EQ(apvrc.size(), 1u);
  EXPECT_EQ(apvrc[0]->vrc_dpDrawPort.GetFullWidth(), 32);
  pcr->DeleteSubtree();
}

// A monitor whose camera has no texture is still drawn but starts no view; once the camera is
// deleted it draws nothing at all.
TEST_F(ChildViews, AMonitorWithoutItsCameraOrACameraWithoutTextureMakesNoView) {
  CCameraRenderable *pcr = tstPlaceCamera(At(0, 0, 5), Vector2l(64, 64), nullptr);
  CMonitorRenderable *pmr = tstPlaceMonitor(pcr, Vector3f(1, 1, 1), At(0, 0, -5));
  ASSERT_NE(CollectAndSubmit(pmr), nullptr);
  EXPECT_TRUE(GlobalViews().empty());
  EXPECT_EQ(pcr->CollectRenderCommands(), nullptr);
  EXPECT_EQ(pcr->GetBoundingBox(), Box3f(-0.55f, -0.55f, -0.55f, 0.55f, 0.55f, 0.55f));
  // The camera goes first on purpose: the monitor must notice that its camera has gone and not
  // follow a stale pointer.
  pcr->DeleteSubtree();
  EXPECT_EQ(pmr->CollectRenderCommands(), nullptr);
  pmr->DeleteSubtree();
}

// The range includes its faces and corners: x = 10 is inside, 10.001 is not. It is given in world
// coordinates, as the background viewer stands at x = 1000 while the range lies around the origin.
TEST_F(ChildViews, AViewerOnAFaceOfTheActiveRangeGetsTheBackground) {
  CSimpleBackgroundViewerRenderable *pbv =
    tstPlaceBackgroundViewer(At(1000, 0, 0), 50.0f, Box3f(-10, -10, -10, 10, 10, 10));
  struct SCase { Vector3f vViewer; BOOL bBackground; } acase[] = {
    {Vector3f(10, 0, 0), TRUE}, {Vector3f(-10, -10, -10), TRUE}, {Vector3f(0, 10, 10), TRUE},
    {Vector3f(0, 0, 0), TRUE}, {Vector3f(10.001f, 0, 0), FALSE}, {Vector3f(0, 0, -10.5f), FALSE},
  };
  for (const SCase &c : acase) {
    // The viewer's position is fixed when a frame begins, so each case needs a frame of its own.
    EndFrame();
    BeginFrame(Matrix34f(Matrix33f::Identity(), c.vViewer));
    EXPECT_EQ(pbv->CollectRenderCommands() != nullptr, c.bBackground)
      << c.vViewer.x << " " << c.vViewer.y << " " << c.vViewer.z;
  }
  renSwitchBackgrounds = FALSE;
  EXPECT_EQ(pbv->CollectRenderCommands(), nullptr);
  pbv->DeleteSubtree();
}

// Follows one background view from collecting to its place in the parent's list, then checks its
// depth range, placement, projection and contents.
TEST_F(ChildViews, TheBackgroundViewLiesBehindItsParentAndNeverHoldsItsOwnBackground) {
  // The parent camera at (100, 0, 0) turned a quarter about y; the
  // background viewer elsewhere, unturned.
  const Matrix33f mTurn = mthAxisAngleToMatrix(0, 1, 0, 3.14159265f / 2);
  EndFrame();
  BeginFrame(Matrix34f(mTurn, Vector3f(100, 0, 0)));
  // The range is wide enough to hold the parent camera at x = 100, so the background is active.
  // The distance of 200 is what the far plane is checked against further down.
  CSimpleBackgroundViewerRenderable *pbv = tstPlaceBackgroundViewer(At(5, 6, 7), 200.0f,
                                                                    Box3f(-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f));
  // A sky box around the background viewer, seen in the background view.
  CTexture *const aptxNone[6] = {};
  CCubeRenderable *pcr = tstPlaceCube(100.0f, At(5, 6, 7), aptxNone);
  rv_pvrcRoot->vrc_ulFlags = 0;
  CObjRenCmd *porc = CollectAndSubmit(pbv);
  ASSERT_NE(porc, nullptr);
  EXPECT_TRUE(porc->IsSubmitted());
  // The flag must be down again once the nested view has been collected.
  EXPECT_FALSE(pbv->bv_bInRendering);

  // The parent's main list holds the background view, and nothing else of
  // the background viewer.
  CBackgroundViewRenCmd *pbvrc = nullptr;
  CRenCmdList &lrcMain = rv_pvrcRoot->GetMainList();
  for (INDEX i = 0; i < lrcMain.Count(); i++) {
    EXPECT_NE(lrcMain[i], porc);
    if (CBackgroundViewRenCmd *p = dynamic_cast<CBackgroundViewRenCmd *>(lrcMain[i])) {
      // Fails if a second background view turns up in the same list.
      EXPECT_EQ(pbvrc, nullptr);
      pbvrc = p;
    }
  }
  ASSERT_NE(pbvrc, nullptr);
  EXPECT_EQ(pbvrc->rc_ulSortKey, RCK_BACKGROUNDVIEW);
  EXPECT_EQ(pbvrc->GetParentView(), rv_pvrcRoot);
  EXPECT_FLOAT_EQ(pbvrc->vrc_fDepthMin, 0.9f);
  EXPECT_FLOAT_EQ(pbvrc->vrc_fDepthMax, 1.0f);
  // The parent gives up the last tenth of the depth range and the background takes just that part,
  // so the parent's own geometry lies in front of the background, however near the background's
  // objects are to its viewer.
  EXPECT_FLOAT_EQ(rv_pvrcRoot->vrc_fDepthMin, 0.0f);
  EXPECT_FLOAT_EQ(rv_pvrcRoot->vrc_fDepthMax, 0.9f);
  // From the background viewer's place with the parent's orientation, out
  // to twice its distance.
  EXPECT_NEAR(pbvrc->vrc_vViewerPosition.x, 5.0f, 1e-4f);
  EXPECT_NEAR(pbvrc->vrc_vViewerPosition.y, 6.0f, 1e-4f);
  EXPECT_NEAR(pbvrc->vrc_vViewerPosition.z, 7.0f, 1e-4f);
  const Matrix33f mChild = pbvrc->vrc_mPlacement.Rotation(), mParent = rv_pvrcRoot->vrc_mPlacement.Rotation();
  // Compares the rotations element by element, reading each matrix as nine floats in a row
  // starting at m00.
  for (INDEX i = 0; i < 9; i++) EXPECT_NEAR((&mChild.m00)[i], (&mParent.m00)[i], 1e-6f) << i;
  // The far plane is twice the distance of 200. With a near plane of 0.01, m22 comes to about
  // -1.00005 and m23 to about -0.02.
  const FLOAT fN = 0.01f, fF = 400.0f;
  EXPECT_NEAR(pbvrc->vrc_mProjection.m22, -(fF + fN) / (fF - fN), 1e-6f);
  EXPECT_NEAR(pbvrc->vrc_mProjection.m23, -2.0f * fF * fN / (fF - fN), 1e-6f);
  // The horizontal scale and the canvas are the parent's own, so the background lines up with the
  // picture in front of it.
  EXPECT_EQ(pbvrc->vrc_mProjection.m00, rv_pvrcRoot->vrc_mProjection.m00);
  EXPECT_EQ(pbvrc->vrc_dpDrawPort.dp_pcvCanvas, rv_pcv);

  // The background view collected the sky but no background of its own.
  INDEX ctSky = 0;
  CRenCmdList &lrcChild = pbvrc->GetMainList();
  for (INDEX i = 0; i < lrcChild.Count(); i++) {
    // The background viewer's range also holds its own position, so without a guard against
    // re-entry it would collect itself again inside its own view.
    EXPECT_EQ(dynamic_cast<CBackgroundViewRenCmd *>(lrcChild[i]), nullptr);
    CObjRenCmd *porcChild = dynamic_cast<CObjRenCmd *>(lrcChild[i]);
    if (porcChild != nullptr && porcChild->GetRenderable() == pcr) ctSky++;
  }
  // The sky box must be there exactly once, which also shows that the nested view really collected
  // the scene.
  EXPECT_EQ(ctSky, 1);
  pcr->DeleteSubtree();
  pbv->DeleteSubtree();
}

}  // namespace
