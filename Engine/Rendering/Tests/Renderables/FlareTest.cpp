// Lens flares: the measured square and its visibility, the distance fade
// with its cut-off, the qualities, the glare, and flares collected in child
// views drawn in the root view's pass with their own view's matrices.
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <gtest/gtest.h>
#include <limits>
#include <vector>

TEST(FlareMeasure, SmallCoverageIsMeasuredWithAFourPixelSquare) {
  // 0.01 units at 0.1 units per pixel: 0.2 pixels, raised to 4.
  const SFlareTestSquare fts = renGetFlareTestSquare(0.01f, 0.1f);
  EXPECT_FLOAT_EQ(fts.fts_fPixels, 4.0f);
  EXPECT_FLOAT_EQ(fts.fts_fHalfSize, 0.2f);
  EXPECT_FLOAT_EQ(fts.fts_fArea, 16.0f);
  EXPECT_NEAR(renGetFlareExpectedCoverage(fts), 0.725f, 1e-6f);
  EXPECT_FLOAT_EQ(renGetFlareVisibility(fts, 16), 1.0f);
  EXPECT_NEAR(renGetFlareVisibility(fts, 8), 0.5f / 0.725f, 1e-6f);
  EXPECT_FLOAT_EQ(renGetFlareVisibility(fts, 0), 0.0f);
  // Large enough: the coverage is the half-size.
  const SFlareTestSquare ftsLarge = renGetFlareTestSquare(1.0f, 0.1f);
  EXPECT_FLOAT_EQ(ftsLarge.fts_fPixels, 20.0f);
  EXPECT_FLOAT_EQ(ftsLarge.fts_fHalfSize, 1.0f);
  // No pixel size (a degenerate projection) never divides by it, and
  // coverages of any value from a configuration give a square of a size.
  EXPECT_FLOAT_EQ(renGetFlareTestSquare(1.0f, 0.0f).fts_fPixels, 4.0f);
  for (const FLOAT fCoverage : {-1.0f, 1e30f, std::numeric_limits<FLOAT>::infinity(),
                                std::numeric_limits<FLOAT>::quiet_NaN()}) {
    const SFlareTestSquare ftsOdd = renGetFlareTestSquare(fCoverage, 0.1f);
    EXPECT_GE(ftsOdd.fts_fPixels, 4.0f) << fCoverage;
    EXPECT_LE(ftsOdd.fts_fPixels, FLARE_MAX_SQUARE_PIXELS) << fCoverage;
    const FLOAT fV = renGetFlareVisibility(ftsOdd, 16);
    EXPECT_TRUE(fV >= 0.0f && fV <= 1.0f) << fCoverage;
  }
}

TEST(FlareMeasure, DistanceFadeRunsFromTheHotSpotToTheFallOff) {
  struct SCase { FLOAT fHot, fFall, fDistance, fFade; } acase[] = {
    {100, 160, 0, 1}, {100, 160, 100, 1}, {100, 160, 130, 0.5f}, {100, 160, 160, 0}, {100, 160, 500, 0},
    // No fading range: full up to the hot spot, nothing beyond.
    {100, 100, 100, 1}, {100, 100, 100.5f, 0}, {100, 50, 80, 1}, {100, 50, 120, 0},
  };
  for (const SCase &c : acase) {
    EXPECT_FLOAT_EQ(renGetFlareDistanceFade(c.fHot, c.fFall, c.fDistance), c.fFade)
      << c.fHot << " " << c.fFall << " " << c.fDistance;
  }
}

TEST(FlareMeasure, QualitiesPickPartsAndTheGlare) {
  EXPECT_TRUE(renIsFlarePartDrawn(1, 1.0f));
  EXPECT_TRUE(renIsFlarePartDrawn(1, 1.0009f));
  EXPECT_FALSE(renIsFlarePartDrawn(1, 1.002f));
  EXPECT_FALSE(renIsFlarePartDrawn(1, 0.5f));
  EXPECT_TRUE(renIsFlarePartDrawn(2, 0.5f));
  EXPECT_TRUE(renIsFlarePartDrawn(3, 2.0f));
  for (INDEX iQuality = 0; iQuality <= 2; iQuality++) EXPECT_EQ(renGetFlareGlareAlpha(iQuality, 1, 0, 1, 1), 0);
  EXPECT_EQ(renGetFlareGlareAlpha(3, 1, 0, 1, 1), 255);
  EXPECT_EQ(renGetFlareGlareAlpha(3, 2, 0.1f, 1, 1), 128);  // glaring limited to 1
  EXPECT_EQ(renGetFlareGlareAlpha(3, 1, 0.2f, 1, 1), 0);
  EXPECT_EQ(renGetFlareGlareAlpha(3, 0, 0, 1, 1), 0);
  EXPECT_EQ(renGetFlareGlareAlpha(3, 1, 0, std::numeric_limits<FLOAT>::quiet_NaN(), 1), 0);
  EXPECT_EQ(renGetFlareGlareAlpha(3, 1, 0, 1e30f, 1), 255);
  EXPECT_EQ(renAddFlareGlare(0, 128), 0x80FFFFFFu);
  EXPECT_EQ(renAddFlareGlare(0xC0102030u, 128), 0xFFFFFFFFu);
}

namespace {

// Counts the textured (part) draws and remembers the view matrix of each.
class CFlareDevice : public CRecordingDevice {
public:
  INDEX fd_ctParts = 0;
  std::vector<Matrix34f> fd_amViews;
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    if (gfu_gssCurrentLayout == GFU_SHD_POS_TEX) {
      fd_ctParts++;
      fd_amViews.push_back(gd_mView);
    }
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
  }
};

// A root view at the origin looking down -z over a 200 x 100 canvas, and a
// flare 10 units ahead with parts at offsets 1 and 0.5.
class FlareViews : public testing::Test {
protected:
  CGfxDevice *fv_pgdPrevious = nullptr;
  GfxAPI fv_gaPrevious = GFX_API_NULL;
  CFlareDevice fv_dev;
  CTextureCanvas *fv_pcv = nullptr;
  CViewRenCmd *fv_pvrcRoot = nullptr;
  CFlareRenderable *fv_pfr = nullptr;
  Ptr<CStaticTexture> fv_ptx;
  Matrix44f fv_mProjection;
  INDEX fv_iQuality = efx_iLensFlareQuality;
  COLOR fv_colOverlay = 0;
  void SetUp() override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    fv_pgdPrevious = gfx_pGfxDevice;
    fv_gaPrevious = gfx_gaCurrentAPI;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    fv_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &fv_dev;
    fv_pcv = fv_dev.CreateTextureCanvas(200, 100, FALSE, GFX_RGBA8, GFX_D24S8, 0);
    ASSERT_NE(fv_pcv, nullptr);
    fv_dev.SetDrawPort(fv_pcv->cv_pdpDrawPort, 0);
    fv_colOverlay = ren_sfFrame.sf_colOverlay;
    ren_sfFrame.sf_colOverlay = 0;
    renClampFrameSettings();
    mthFrustumMatrix(fv_mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    renSetCurrentView(nullptr);
    fv_pvrcRoot = MakeView(Matrix34f::Identity(), 0x1234);
    ren_sfFrame.sf_pvrcRootView = fv_pvrcRoot;

    fv_ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    fv_ptx->tx_pixWidth = fv_ptx->tx_pixHeight = 16;
    fv_ptx->tx_iGfxTexture = 77;
    Ptr<CFlareConfiguration> pfc = new (mdTypeOf<CFlareConfiguration>()) CFlareConfiguration;
    pfc->fc_fGlaring = 1.0f;
    pfc->fc_afpParts.New(2);
    for (CFlarePart &fp : pfc->fc_afpParts) {  // plain parts: no turn, fade or desaturation
      fp.fp_fRotationFactor = 0.0f;
      fp.fp_fLightDesaturation = 0.0f;
      fp.fp_ulFlags = 0;
    }
    pfc->fc_afpParts[0].fp_ptxTexture = fv_ptx;
    pfc->fc_afpParts[0].fp_fOffset = 1.0f;
    pfc->fc_afpParts[1].fp_ptxTexture = fv_ptx;
    pfc->fc_afpParts[1].fp_fOffset = 0.5f;
    fv_pfr = new (mdTypeOf<CFlareRenderable>()) CFlareRenderable;
    fv_pfr->as_ulFlags |= ASF_OWNERLESS;
    fv_pfr->re_pfcConfig = pfc;
    fv_pfr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -10)));
  }
  void TearDown() override {
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    ren_sfFrame.sf_pvrcRootView = nullptr;
    ren_sfFrame.sf_colOverlay = fv_colOverlay;
    efx_iLensFlareQuality = fv_iQuality;
    if (fv_pfr != nullptr) fv_pfr->DeleteSubtree();
    if (fv_ptx.Get() != nullptr) fv_ptx->tx_iGfxTexture = 0;  // not the device's
    fv_ptx = nullptr;
    fv_dev.SetDrawPort(nullptr, 0);
    if (fv_pcv != nullptr) fv_dev.DeleteCanvas(fv_pcv);
    GfxTestForgetTables();
    gfx_pGfxDevice = fv_pgdPrevious;
    gfx_gaCurrentAPI = fv_gaPrevious;
    gfx_ulCapabilities = 0;
  }
  // A view under the current one (none: a view of its own), made current.
  CViewRenCmd *MakeView(const Matrix34f &mPlacement, ULONG ulKey) {
    CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
    pvrc->Activate();
    pvrc->Setup(mPlacement, fv_mProjection, *fv_pcv->cv_pdpDrawPort, 0.0f, 1.0f, ulKey);
    pvrc->Apply();
    return pvrc;
  }
  // Collects the flare in the current view and submits what it gives.
  CFlareObjRenCmd *Collect(void) {
    CObjRenCmd *porc = fv_pfr->CollectRenderCommands();
    if (porc != nullptr) porc->Submit();
    return static_cast<CFlareObjRenCmd *>(porc);
  }
  // Two frames of the command: the first only measures, the second draws
  // with the previous answer. Returns the parts drawn in the second.
  INDEX DrawTwice(CFlareObjRenCmd *pforc) {
    fv_pvrcRoot->SetupScene();
    pforc->Execute();
    fv_dev.fd_ctParts = 0;
    fv_dev.fd_amViews.clear();
    pforc->Execute();
    return fv_dev.fd_ctParts;
  }
};


TEST_F(FlareViews, QualityOneDrawsOnlyTheCentrePartAndOnlyQualityThreeGlares) {
  struct SCase { INDEX iQuality, ctParts; BOOL bGlare; } acase[] = {{1, 1, FALSE}, {2, 2, FALSE}, {3, 2, TRUE}};
  for (const SCase &c : acase) {
    efx_iLensFlareQuality = c.iQuality;
    ren_sfFrame.sf_colOverlay = 0;
    renSetCurrentView(fv_pvrcRoot);
    CFlareObjRenCmd *pforc = Collect();
    ASSERT_NE(pforc, nullptr);
    EXPECT_EQ(pforc->rc_ulSortKey, RCK_LENSFLARES);
    EXPECT_EQ(DrawTwice(pforc), c.ctParts) << c.iQuality;
    EXPECT_EQ(ren_sfFrame.sf_colOverlay != 0, c.bGlare) << c.iQuality;
  }
  efx_iLensFlareQuality = 0;
  renSetCurrentView(fv_pvrcRoot);
  EXPECT_EQ(Collect(), nullptr);
}

TEST_F(FlareViews, AFlareOfAChildViewIsDrawnInTheRootPassWithItsOwnMatrices) {
  const Matrix34f mChild(Matrix33f::Identity(), Vector3f(0.5f, 0.0f, 0.0f));
  renSetCurrentView(fv_pvrcRoot);
  CViewRenCmd *pvrcChild = MakeView(mChild, 0x5678);
  ASSERT_EQ(pvrcChild->GetParentView(), fv_pvrcRoot);
  CFlareObjRenCmd *pforc = Collect();
  ASSERT_NE(pforc, nullptr);
  EXPECT_EQ(pforc->forc_pvrcOwnView, pvrcChild);
  EXPECT_EQ(pforc->rc_pvrcParent, fv_pvrcRoot);
  const CRenCmdList &lrcRoot = fv_pvrcRoot->GetMainList();
  BOOL bInRoot = FALSE;
  for (INDEX i = 0; i < lrcRoot.Count(); i++) bInRoot |= lrcRoot[i] == pforc;
  EXPECT_TRUE(bInRoot);
  EXPECT_EQ(pvrcChild->GetMainList().Count(), 0);

  efx_iLensFlareQuality = 2;
  ASSERT_EQ(DrawTwice(pforc), 2);
  for (const Matrix34f &m : fv_dev.fd_amViews) EXPECT_EQ(m, mChild);
  // The root view's state is back afterwards.
  EXPECT_EQ(fv_dev.gd_mView, Matrix34f::Identity());
  // The occlusion query is keyed by the flare's serial and its own view.
  EXPECT_EQ(pforc->GetRenderable(), fv_pfr);
}

TEST_F(FlareViews, AFlareOfAViewOutsideTheRootChainIsNotDrawn) {
  renSetCurrentView(nullptr);
  CViewRenCmd *pvrcOther = MakeView(Matrix34f::Identity(), 0x9ABC);
  ASSERT_EQ(pvrcOther->GetParentView(), nullptr);
  EXPECT_EQ(Collect(), nullptr);
  // Nor a view under that one.
  MakeView(Matrix34f::Identity(), 0xDEF0);
  EXPECT_EQ(Collect(), nullptr);
}

}  // namespace

#include "Engine/Files/Resources/ResourceFileType.h"

TEST(FlareFileType, RegisteredWhileTheServiceRuns) {
  const BOOL bStarted = resGetBrowseInfo() == nullptr;
  if (bStarted) svcStartResourceBrowseInfo();
  auto Count = [](void) {
    INDEX ct = 0;
    const CStaticStackArray<SResourceBrowseInfo> &arbi = *resGetBrowseInfo();
    for (INDEX i = 0; i < arbi.Count(); i++) {
      ct += strcmp(arbi[i].rbi_strClass, "CFlareConfiguration") == 0 && strcmp(arbi[i].rbi_strTitle, "Flare") == 0 &&
            strcmp(arbi[i].rbi_strFilter, "*.lfx") == 0;
    }
    return ct;
  };
  const INDEX ctBefore = Count();
  svcStartFlareConfiguration();
  EXPECT_EQ(Count(), ctBefore + 1);
  svcStopFlareConfiguration();
  EXPECT_EQ(Count(), ctBefore);
  if (bStarted) svcStopResourceBrowseInfo();
  // Without the file types' list neither end complains.
  if (bStarted) {
    svcStartFlareConfiguration();
    svcStopFlareConfiguration();
  }
}
