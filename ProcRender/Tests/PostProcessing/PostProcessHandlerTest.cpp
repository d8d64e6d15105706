// The frame list's order, the volumes' weights and priorities, and the
// handler's choice between a layer's own set and the blend.
#include "ProcRender/PostProcessing/PostProcessHandler.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

struct SShaderRun {
  INDEX sr_ctRuns = 0;
  CPostProcessParams *sr_ppp = nullptr;
  ULONG sr_ulLevel = 0;
};
SShaderRun _srHeard;
void HearShaderRun(CDrawPort *, CDrawPort *, CPostProcessParams *ppp, ULONG ulLevel) {
  _srHeard.sr_ctRuns++;
  _srHeard.sr_ppp = ppp;
  _srHeard.sr_ulLevel = ulLevel;
}

class PostProcessHandler : public testing::Test {
protected:
  FPostProcessingShaderRun pph_pfSaved = nullptr;
  void SetUp() override {
    pph_pfSaved = renGetPostProcessingShaderRun();
    renClearPostProcessParams();
    _srHeard = SShaderRun();
  }
  void TearDown() override {
    renClearPostProcessParams();
    renSetPostProcessingShaderRun(pph_pfSaved);
  }
};

// A set that overrides only the members of the flags.
CPostProcessParams Overriding(ULONG ulFlags) {
  CPostProcessParams ppp;
  ppp.ppp_ulFlags = ulFlags;
  return ppp;
}

}  // namespace

TEST_F(PostProcessHandler, LayersSortByPriorityAndEqualOnesKeepTheirOrder) {
  CPostProcessParams apppSets[5];
  renAddPostProcessParams(1.0f, 0.5f, &apppSets[0]);
  renAddPostProcessParams(1.0f, 0.0f, &apppSets[1]);
  renAddPostProcessParams(1.0f, 0.5f, &apppSets[2]);
  renAddPostProcessParams(1.0f, 200000.0f, &apppSets[3]);
  renAddPostProcessParams(1.0f, 0.25f, &apppSets[4]);
  const CStaticStackArray<CPostProcessingLayer> &appl = renGetPostProcessLayers();
  ASSERT_EQ(appl.Count(), 5);
  const CPostProcessParams *apppExpected[5] = {&apppSets[1], &apppSets[4], &apppSets[0], &apppSets[2], &apppSets[3]};
  for (INDEX i = 0; i < 5; i++) EXPECT_EQ(appl[i].ppl_pppParams, apppExpected[i]) << i;
  // The end of a frame empties the list.
  renEndHDRFrame();
  EXPECT_EQ(renGetPostProcessLayers().Count(), 0);
}

TEST_F(PostProcessHandler, AWholeFullLayerIsUsedDirectly) {
  CPostProcessHandler pph;
  EXPECT_EQ(pph.ChooseParams(), nullptr);  // an empty list: the shader's defaults
  CPostProcessParams pppLow, pppTop;
  pppTop.ppp_fGammaCorrection = 1.5f;
  renAddPostProcessParams(0.3f, 0.0f, &pppLow);
  renAddPostProcessParams(1.0f, 0.9f, &pppTop);
  EXPECT_EQ(pph.ChooseParams(), &pppTop);
  // No blend, so no ramp canvas was leased.
  EXPECT_EQ(pph.pph_pctRamp->tx_iCanvas, 0);
  EXPECT_EQ(pph.pph_pppBlended.ppp_fGammaCorrection, 2.2f);
  // Not quite whole, or not every flag: blended.
  pppTop.ppp_ulFlags = PPPF_ALL & ~PPPF_COLORRAMP;
  EXPECT_EQ(pph.ChooseParams(), &pph.pph_pppBlended);
  renClearPostProcessParams();
  CPostProcessParams pppAlmost = Overriding(PPPF_GAMMA);
  renAddPostProcessParams(0.999f, 1.0f, &pppAlmost);
  EXPECT_EQ(pph.ChooseParams(), &pph.pph_pppBlended);
}

TEST_F(PostProcessHandler, BlendingFollowsTheFlagsInListOrder) {
  CPostProcessHandler pph;
  // Without the gamma flag the gamma is never touched.
  CPostProcessParams pppNoGamma = Overriding(PPPF_EVSTEP | PPPF_STREAKS | PPPF_DEPTHOFFIELD);
  pppNoGamma.ppp_fGammaCorrection = 1.0f;
  pppNoGamma.ppp_fEVStep = 1.01f;
  pppNoGamma.ppp_fStreaksLength = 4.0f;
  pppNoGamma.ppp_fStreaksBrightness = 0.75f;
  pppNoGamma.ppp_fCueBlurEndDist = 200.0f;
  renAddPostProcessParams(0.5f, 0.0f, &pppNoGamma);
  CPostProcessParams *ppp = pph.ChooseParams();
  ASSERT_EQ(ppp, &pph.pph_pppBlended);
  EXPECT_FLOAT_EQ(ppp->ppp_fGammaCorrection, 2.2f);
  EXPECT_FLOAT_EQ(ppp->ppp_fEVStep, 0.51f);
  EXPECT_FLOAT_EQ(ppp->ppp_fStreaksLength, 2.0f);
  EXPECT_FLOAT_EQ(ppp->ppp_fStreaksBrightness, 0.5f);
  EXPECT_FLOAT_EQ(ppp->ppp_fCueBlurEndDist, 150.0f);
  EXPECT_FLOAT_EQ(ppp->ppp_fBloomRadius, 2.0f);

  // Later layers blend over earlier ones: 1 + 0.5 (3 - 1) = 2.
  renClearPostProcessParams();
  CPostProcessParams pppA = Overriding(PPPF_GAMMA), pppB = Overriding(PPPF_GAMMA);
  pppA.ppp_fGammaCorrection = 1.0f;
  pppB.ppp_fGammaCorrection = 3.0f;
  renAddPostProcessParams(1.0f, 0.5f, &pppA);
  renAddPostProcessParams(0.5f, 0.5f, &pppB);
  EXPECT_FLOAT_EQ(pph.ChooseParams()->ppp_fGammaCorrection, 2.0f);
  // Each frame starts from the defaults: B alone gives 2.2 + 0.5 (3 - 2.2).
  renClearPostProcessParams();
  renAddPostProcessParams(0.5f, 0.5f, &pppB);
  EXPECT_FLOAT_EQ(pph.ChooseParams()->ppp_fGammaCorrection, 2.6f);
}

TEST_F(PostProcessHandler, ApplyRunsTheShaderWithTheChosenSetOrCopies) {
  CCurrentDevice cd;
  CRecordingDevice &dev = cd.cd_rd;
  std::unique_ptr<CTextureCanvas> ptcSource(dev.CreateTextureCanvas(32, 16, FALSE, GFX_RGBA16F, GFX_FORMAT_NONE, 1));
  std::unique_ptr<CTextureCanvas> ptcTarget(dev.CreateTextureCanvas(32, 16, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1));
  CPostProcessHandler pph;
  CPostProcessParams ppp;
  renAddPostProcessParams(1.0f, 0.0f, &ppp);
  renSetPostProcessingShaderRun(nullptr);
  pph.Apply(ptcSource->cv_pdpDrawPort, ptcTarget->cv_pdpDrawPort, 30);
  ASSERT_EQ(dev.rd_arcCopies.size(), 1u);
  EXPECT_TRUE(dev.rd_arcCopies[0].rc_bFiltered);
  renSetPostProcessingShaderRun(HearShaderRun);
  pph.Apply(ptcSource->cv_pdpDrawPort, ptcTarget->cv_pdpDrawPort, 30);
  EXPECT_EQ(dev.rd_arcCopies.size(), 1u);
  EXPECT_EQ(_srHeard.sr_ctRuns, 1);
  EXPECT_EQ(_srHeard.sr_ppp, &ppp);
  EXPECT_EQ(_srHeard.sr_ulLevel, 30u);
}

TEST_F(PostProcessHandler, VolumeWeightsFadeOverTheFadeDistance) {
  const Box3f box(-50.0f, -50.0f, -50.0f, 50.0f, 50.0f, 50.0f);  // shrunk by 10: -40 .. 40
  struct SCase {
    Vector3f vViewer;
    FLOAT fFade, fWeight, fInner;
  } acs[] = {
    {Vector3f(0, 0, 0), 10.0f, 1.0f, 80.0f},
    {Vector3f(45, 0, 0), 10.0f, 0.5f, 80.0f},          // 5 m outside the shrunk box
    {Vector3f(0, -45, 0), 10.0f, 0.5f, 80.0f},
    {Vector3f(40, 0, 0), 10.0f, 1.0f, 80.0f},
    {Vector3f(50, 0, 0), 10.0f, 0.0f, 80.0f},
    {Vector3f(60, 0, 0), 10.0f, 0.0f, 80.0f},
    {Vector3f(49.9995f, 0, 0), 0.0f, 0.5f, 99.998f},   // the fade distance is raised to 0.001
  };
  for (const SCase &c : acs) {
    FLOAT fWeight = -1.0f, fPriority = -1.0f;
    renPostProcessVolumeWeight(box, c.fFade, c.vViewer, fWeight, fPriority);
    EXPECT_NEAR(fWeight, c.fWeight, 1e-3f) << c.vViewer.x << " " << c.vViewer.y;
    EXPECT_NEAR(fPriority, 1.0f - Length(Vector3f(c.fInner, c.fInner, c.fInner)) / 1e6f, 1e-6f);
  }
  // A damaged box or fade distance from a file adds nothing, or fades over
  // the least distance.
  FLOAT fW = -1.0f, fP = -1.0f;
  renPostProcessVolumeWeight(Box3f(NAN, 0, 0, 1, 1, 1), 10.0f, Vector3f(0, 0, 0), fW, fP);
  EXPECT_EQ(fW, 0.0f);
  renPostProcessVolumeWeight(box, NAN, Vector3f(49.9995f, 0, 0), fW, fP);
  EXPECT_NEAR(fW, 0.5f, 1e-3f);
  // A box thinner than twice the fade shrinks to its middle plane.
  FLOAT fWeight = 0.0f, fPriority = 0.0f;
  renPostProcessVolumeWeight(Box3f(-5, 0, 0, 5, 100, 100), 10.0f, Vector3f(0, 50, 50), fWeight, fPriority);
  EXPECT_FLOAT_EQ(fWeight, 1.0f);
  renPostProcessVolumeWeight(Box3f(-5, 0, 0, 5, 100, 100), 10.0f, Vector3f(5, 50, 50), fWeight, fPriority);
  EXPECT_FLOAT_EQ(fWeight, 0.5f);
  // The unbounded box has priority 0; smaller boxes win over larger ones.
  CPostProcessingEffect ppe;
  renPostProcessVolumeWeight(ppe.re_boxInfluence, ppe.re_fFadeDistance, Vector3f(0, 0, 0), fWeight, fPriority);
  EXPECT_EQ(fWeight, 1.0f);
  EXPECT_EQ(fPriority, 0.0f);
  FLOAT fSmall = 0.0f, fLarge = 0.0f;
  renPostProcessVolumeWeight(Box3f(-20, -20, -20, 20, 20, 20), 1.0f, Vector3f(0, 0, 0), fWeight, fSmall);
  renPostProcessVolumeWeight(Box3f(-900, -900, -900, 900, 900, 900), 1.0f, Vector3f(0, 0, 0), fWeight, fLarge);
  EXPECT_GT(fSmall, fLarge);
  EXPECT_GT(fLarge, 0.0f);
}
