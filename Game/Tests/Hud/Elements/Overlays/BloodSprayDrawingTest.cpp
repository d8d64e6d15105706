// The stains on the screen: how long each lives (and the stains no number
// describes), when the element shows, and each stain as drawn: its place
// and size stretched with the screen, its mirror and turn, its colour of the
// moment, its alpha threshold and its blending.

#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Game/Project/Running/ProjectGame.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// What the device held at each draw: the alpha test and its reference and
// the blending.
struct SStainDrawState {
  BOOL sds_bAlphaTest = FALSE;
  FLOAT sds_fAlphaRef = 0.0f;
  BOOL sds_bAlphaBlend = FALSE;
  GfxBlend sds_gbSrc = GFX_ONE, sds_gbDst = GFX_ZERO;
};

class CStainDevice : public CHudQuadDevice {
public:
  std::vector<SStainDrawState> sd_asds;
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CHudQuadDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp == GFX_QUADS) sd_asds.push_back({gd_bAlphaTest, gd_fAlphaRef, gd_bAlphaBlend, gd_gbBlendSrc, gd_gbBlendDst});
  }
};

constexpr FLOAT _fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
constexpr FLOAT _fInf = std::numeric_limits<FLOAT>::infinity();

class BloodSprayDrawing : public HudDrawingFixture {
protected:
  CStainDevice bsd_sd;
  GfxTestCanvas bsd_pcv;
  CBloodSprayHudElement *bsd_pbshe = nullptr;
  CGraph *bsd_pgrThreshold = nullptr;

  void SetUp(void) override {
    HudDrawingFixture::SetUp();
    bsd_pbshe = memNewTypedObject<CBloodSprayHudElement>(mdTypeOf<CBloodSprayHudElement>());
    const Vector2f av[2] = {Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)};
    bsd_pgrThreshold = grNewGraph<CLinearGraph>(av, 2);
  }
  void TearDown(void) override {
    obDeleteObject(bsd_pbshe);
    grDeleteGraph(bsd_pgrThreshold);
    if (bsd_pcv != nullptr) {
      bsd_sd.SetDrawPort(nullptr, 0);
      bsd_pcv.reset();
      gfxClearDrawPortStack();
    }
    HudDrawingFixture::TearDown();
  }
  // The stain device current with a draw port of that size.
  void UseScreen(PIX pixW, PIX pixH) { bsd_pcv = gfxTestMakeCurrentWithCanvas(bsd_sd, pixW, pixH); }
  CStaticTexture *NewStainTexture(PIX pixW, PIX pixH) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(pixW, pixH, TXF_RGBA8, 0);
    ptx->tx_iGfxTexture = bsd_sd.CreateTexture(pixW, pixH, 1, FALSE, GFX_RGBA8);
    hdf_aptx.push_back(ptx);
    return ptx.Get();
  }
  // A stain made now (the simulation's time) lasting that long.
  CRenderedBloodSprayStain &AddStain(FLOAT fDuration, const Vector2f &vPosition = Vector2f(320.0f, 240.0f)) {
    CRenderedBloodSprayStain &rbss = bsd_pbshe->he_arbssRenderedBloodSprayStains.Push();
    rbss.rbss_fDuration = fDuration;
    rbss.rbss_vPosition = vPosition;
    rbss.rbss_tmCreated = prjGetCurrentTime();
    return rbss;
  }
  std::vector<SHudQuad> StainQuads(const CStaticTexture *ptx) const {
    std::vector<SHudQuad> ahq;
    for (const SHudQuad &hq : bsd_sd.hqd_ahq) {
      if (hq.hq_iTexture == ptx->tx_iGfxTexture) ahq.push_back(hq);
    }
    return ahq;
  }
  std::vector<FLOAT> Durations(void) const {
    std::vector<FLOAT> af;
    for (INDEX i = 0; i < bsd_pbshe->he_arbssRenderedBloodSprayStains.Count(); i++) {
      af.push_back(bsd_pbshe->he_arbssRenderedBloodSprayStains[i].rbss_fDuration);
    }
    return af;
  }
};

}  // namespace

TEST_F(BloodSprayDrawing, AStainGoesInTheFirstStepAfterItsDurationAndTheElementHidesWithoutStains) {
  At(100.0);
  bsd_pbshe->Step();
  EXPECT_FALSE(bsd_pbshe->he_bIsVisible);
  for (FLOAT f : {1.0f, 0.5f, 2.0f}) AddStain(f);
  // Stains no number describes, or of no duration, go at the next step.
  AddStain(0.0f);
  AddStain(-1.0f);
  AddStain(_fNaN);
  AddStain(_fInf);
  AddStain(3.0f, Vector2f(_fNaN, 10.0f));
  AddStain(3.0f, Vector2f(10.0f, _fInf));
  bsd_pbshe->he_arbssRenderedBloodSprayStains.Push() = bsd_pbshe->he_arbssRenderedBloodSprayStains[0];
  bsd_pbshe->he_arbssRenderedBloodSprayStains[9].rbss_fStretch = _fNaN;
  const struct {
    DOUBLE dAt;
    std::vector<FLOAT> afLeft;
    BOOL bVisible;
  } aCases[] = {
    {100.0, {1.0f, 0.5f, 2.0f}, TRUE},
    {100.5, {1.0f, 0.5f, 2.0f}, TRUE},   // exactly its duration: still there
    {100.51, {1.0f, 2.0f}, TRUE},        // the later ones keep their order
    {101.5, {2.0f}, TRUE},
    {102.01, {}, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.dAt);
    At(c.dAt);
    bsd_pbshe->Step();
    EXPECT_EQ(Durations(), c.afLeft);
    EXPECT_EQ(bsd_pbshe->he_bIsVisible, c.bVisible);
  }
  // Hidden with stains while the HUD shows nothing.
  AddStain(1.0f);
  hud_bShowInfo = FALSE;
  bsd_pbshe->Step();
  EXPECT_FALSE(bsd_pbshe->he_bIsVisible);
}

TEST_F(BloodSprayDrawing, StainsStretchWithTheScreenKeepTheirProportionsAndMirror) {
  UseScreen(1280, 720);
  CStaticTexture *ptx = NewStainTexture(40, 20);
  // The HUD's scale does not reach the stains.
  hud_fCustomScale = 3.0f;
  const struct {
    Vector2f vPosition;
    FLOAT fStretch, fRotation;
  } aStains[] = {{Vector2f(100.0f, 200.0f), 1.5f, 0.0f}, {Vector2f(320.0f, 240.0f), -1.0f, 0.0f},
                 {Vector2f(600.0f, 40.0f), 1.0f, 1.5707964f}};
  for (const auto &s : aStains) {
    CRenderedBloodSprayStain &rbss = AddStain(2.0f, s.vPosition);
    rbss.rbss_ptxStainTexture = ptx;
    rbss.rbss_fStretch = s.fStretch;
    rbss.rbss_fRotation = s.fRotation;
  }
  // A stain without a texture draws nothing.
  AddStain(2.0f);
  bsd_pbshe->Step();
  ASSERT_TRUE(bsd_pbshe->he_bIsVisible);
  EXPECT_EQ(bsd_pbshe->Render(nullptr, nullptr), 1);
  const std::vector<SHudQuad> ahq = StainQuads(ptx);
  ASSERT_EQ(ahq.size(), 3u);
  const FLOAT fSX = 2.0f, fSY = 1.5f;
  // Centred at the place scaled by each axis's factor, sized by the
  // horizontal one.
  EXPECT_NEAR(ahq[0].Centre().x, 100.0f * fSX, 1e-3f);
  EXPECT_NEAR(ahq[0].Centre().y, 200.0f * fSY, 1e-3f);
  EXPECT_NEAR(ahq[0].Width(), 40.0f * 1.5f * fSX, 1e-3f);
  EXPECT_NEAR(ahq[0].Height(), 20.0f * 1.5f * fSX, 1e-3f);
  // Mirrored: the same size, the texture the other way round.
  EXPECT_NEAR(ahq[1].Width(), 40.0f * fSX, 1e-3f);
  EXPECT_NEAR(ahq[1].Height(), 20.0f * fSX, 1e-3f);
  EXPECT_GT(ahq[0].hq_vTex2.x - ahq[0].hq_vTex0.x, 0.0f);
  EXPECT_LT(ahq[1].hq_vTex2.x - ahq[1].hq_vTex0.x, 0.0f);
  // A quarter turn stands the stain on its end.
  EXPECT_NEAR(ahq[2].Centre().x, 600.0f * fSX, 1e-3f);
  EXPECT_NEAR(ahq[2].Centre().y, 40.0f * fSY, 1e-3f);
  EXPECT_NEAR(ahq[2].Width(), 20.0f * fSX, 1e-2f);
  EXPECT_NEAR(ahq[2].Height(), 40.0f * fSX, 1e-2f);
}

TEST_F(BloodSprayDrawing, EachStainTakesItsColourThresholdAndBlendingOfTheMomentAndTheBlendingGoesBack) {
  UseScreen(640, 480);
  CStaticTexture *ptx = NewStainTexture(16, 16);
  At(50.0);
  CRenderedBloodSprayStain &rbssA = AddStain(4.0f);
  rbssA.rbss_ptxStainTexture = ptx;
  rbssA.rbss_btBlendType = GFU_BT_MULTIPLY;
  rbssA.rbss_grColorGradient.grad_ackfColorKeyFrames.PopAll();
  rbssA.rbss_grColorGradient.grad_ackfColorKeyFrames.Push() = {0.0f, 0xFFFF0000UL};
  rbssA.rbss_grColorGradient.grad_ackfColorKeyFrames.Push() = {1.0f, 0x000000FFUL};
  rbssA.rbss_pgrAlphaThresholdGraph = bsd_pgrThreshold;
  CRenderedBloodSprayStain &rbssB = AddStain(2.0f);
  rbssB = rbssA;
  rbssB.rbss_fDuration = 2.0f;
  rbssB.rbss_btBlendType = GFU_BT_ADD;
  rbssB.rbss_pgrAlphaThresholdGraph = nullptr;
  // A quarter of A's life and half of B's.
  At(51.0);
  bsd_pbshe->Step();
  ASSERT_EQ(bsd_pbshe->he_arbssRenderedBloodSprayStains.Count(), 2);
  bsd_sd.SetBlendType(GFU_BT_MULTIPLY);
  const SStainDrawState sdsMultiply{FALSE, 0.0f, bsd_sd.gd_bAlphaBlend, bsd_sd.gd_gbBlendSrc, bsd_sd.gd_gbBlendDst};
  bsd_sd.SetBlendType(GFU_BT_ADD);
  const SStainDrawState sdsAdd{FALSE, 0.0f, bsd_sd.gd_bAlphaBlend, bsd_sd.gd_gbBlendSrc, bsd_sd.gd_gbBlendDst};
  bsd_sd.SetBlendType(GFU_BT_TRANSLUCENT);
  const SStainDrawState sdsTranslucent{FALSE, 0.0f, bsd_sd.gd_bAlphaBlend, bsd_sd.gd_gbBlendSrc,
                                       bsd_sd.gd_gbBlendDst};
  bsd_sd.SetBlendType(GFU_BT_OPAQUE);
  bsd_sd.sd_asds.clear();
  bsd_pbshe->Render(nullptr, nullptr);
  const std::vector<SHudQuad> ahq = StainQuads(ptx);
  ASSERT_EQ(ahq.size(), 2u);
  ASSERT_EQ(bsd_sd.sd_asds.size(), 2u);
  const CGradient &grad = bsd_pbshe->he_arbssRenderedBloodSprayStains[0].rbss_grColorGradient;
  EXPECT_EQ(ahq[0].hq_col, grad.GetColorAt(0.25f));
  EXPECT_EQ(ahq[1].hq_col, grad.GetColorAt(0.5f));
  EXPECT_NE(ahq[0].hq_col, ahq[1].hq_col);
  // A's threshold is its graph's value at a quarter of its life.
  EXPECT_TRUE(bsd_sd.sd_asds[0].sds_bAlphaTest);
  EXPECT_FLOAT_EQ(bsd_sd.sd_asds[0].sds_fAlphaRef, 0.25f);
  EXPECT_FALSE(bsd_sd.sd_asds[1].sds_bAlphaTest);
  const auto Blending = [](const SStainDrawState &sds) {
    return std::to_string(sds.sds_bAlphaBlend) + " " + std::to_string(sds.sds_gbSrc) + " " +
           std::to_string(sds.sds_gbDst);
  };
  EXPECT_EQ(Blending(bsd_sd.sd_asds[0]), Blending(sdsMultiply));
  EXPECT_EQ(Blending(bsd_sd.sd_asds[1]), Blending(sdsAdd));
  // After the stains: no alpha test, translucent blending.
  EXPECT_FALSE(bsd_sd.gd_bAlphaTest);
  EXPECT_EQ(Blending({FALSE, 0.0f, bsd_sd.gd_bAlphaBlend, bsd_sd.gd_gbBlendSrc, bsd_sd.gd_gbBlendDst}),
            Blending(sdsTranslucent));
  EXPECT_NE(Blending(sdsMultiply), Blending(sdsAdd));
}
