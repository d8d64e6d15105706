// Fast lights without a device: the fade by projected size, the choice of
// program variant, the looping phases, the colour over the animation and
// the parameters a light shares or copies.
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/FastLights/FastLightRenCmd.h"
#include "Engine/Rendering/FastLights/FastLightShaderService.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

class FastLights : public testing::Test {
protected:
  // Taken when the fixture is constructed, before SetUp and the test body can move the clock. The
  // clock is global, so a time left behind would reach later tests.
  Time fl_tmSaved = tim_tmCurrentTime;
  // The type declarations come first because the tests allocate their objects through mdTypeOf.
  // The random table is needed by the randomised phase in the colour test.
  void SetUp(void) override {
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mthInitRandomVectorTable();
  }
  void TearDown(void) override { timSetCurrentTime(fl_tmSaved); }

  // A fixed phase unless a test randomises it.
  static Ptr<CFastLightParams> NewParams(void) {
    Ptr<CFastLightParams> pflp(new (mdTypeOf<CFastLightParams>()) CFastLightParams);
    pflp->flp_bRandomizeAnimation = FALSE;
    return pflp;
  }
  // Answers a raw pointer that the test owns; each test that calls this ends with DeleteSubtree.
  static CFastLightRenderable *NewLight(void) {
    return new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
  }
};

// The second argument is the squared distance. With a fall-off of 1, e is fFOVTan / d², and the
// fade rises linearly from 0 at e = 0.0001 to 1 at e = 0.0025. At distance 30 that is (0.00111 -
// 0.0001) / 0.0024 = 0.4213. Doubling fFOVTan doubles e to 0.00222 and gives 0.8843. Below the
// range the answer is -1, not 0, which tells a dropped light from a faint one.
TEST_F(FastLights, FadeFollowsTheProjectedSize) {
  struct { FLOAT fFallOff, fDistance, fFOVTan, fFade; } const acases[] = {
    {1000.0f, 0.05f, 1.0f, 1.0f},    // d² = 0.0025: near the viewer any size keeps 1
    {0.001f, 0.05f, 1.0f, 1.0f},
    {1.0f, 20.0f, 1.0f, 1.0f},       // e = 0.0025
    {1.0f, 30.0f, 1.0f, 0.42130f},   // e = 0.00111
    {1.0f, 101.0f, 1.0f, -1.0f},     // e < 0.0001: dropped
    {1.0f, 30.0f, 2.0f, 0.88426f},   // a wider view sees it larger
  };
  for (const auto &c : acases) {
    const FLOAT fFade = renGetFastLightFade(c.fFallOff, c.fDistance * c.fDistance, c.fFOVTan);
    EXPECT_NEAR(fFade, c.fFade, 0.0005f) << c.fFallOff << " at " << c.fDistance;
  }
  // A distance that is not a number gives the full fade, not the -1 of a dropped light.
  EXPECT_EQ(renGetFastLightFade(1.0f, NAN, 1.0f), 1.0f);
}

TEST_F(FastLights, SmoothnessAndProjectorChooseTheVariant) {
  Ptr<CStaticTexture> ptxCube = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // The formats differ in their alpha channel: RGB8 has none, and only the RGBA8 cube map below
  // brings in PROJECTOR_DEPTH.
  ptxCube->Initialize(4, 4, TXF_RGB8, TXF_CUBEMAP);
  Ptr<CStaticTexture> ptxCubeAlpha = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxCubeAlpha->Initialize(4, 4, TXF_RGBA8, TXF_CUBEMAP);
  Ptr<CStaticTexture> ptxFlat = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxFlat->Initialize(4, 4, TXF_RGBA8, 0);
  // Smoothness near 0 or near 1 picks a special fall-off, and anything between takes the general
  // program without a macro. The 0.01 row pins the lower limit: that value itself is already
  // general. The strings are compared whole, so the order of the macros counts too.
  struct { FLOAT fSmoothness; CTexture *ptx; const char *strMacros; } const acases[] = {
    {0.005f, nullptr, "QUAD_FALLOFF=1;"},
    {0.995f, nullptr, "LIN_FALLOFF=1;"},
    {0.5f, nullptr, ""},
    {0.01f, nullptr, ""},
    {0.005f, ptxCube.Get(), "HAS_PROJECTOR=1;QUAD_FALLOFF=1;"},
    {0.5f, ptxCubeAlpha.Get(), "HAS_PROJECTOR=1;PROJECTOR_DEPTH=1;"},
    {0.995f, ptxCubeAlpha.Get(), "HAS_PROJECTOR=1;PROJECTOR_DEPTH=1;LIN_FALLOFF=1;"},
    {0.5f, ptxFlat.Get(), ""},       // only a cube map projects
  };
  for (const auto &c : acases) {
    const INDEX iVariant = renChooseFastLightVariant(c.fSmoothness, c.ptx);
    // Both bounds are asserted, not just expected, because the index goes straight into the macro
    // table.
    ASSERT_GE(iVariant, 0);
    ASSERT_LT(iVariant, FLS_VARIANTS);
    EXPECT_STREQ(ren_astrFastLightVariantMacros[iVariant], c.strMacros) << c.fSmoothness;
  }
}

// The first argument is an offset in the same unit as the time, added before the division: (0.25 +
// 1) / 2 = 0.625. Only the fraction is kept, and it is never negative: -0.5 + 0.25 = -0.25 becomes
// 0.75.
TEST_F(FastLights, LoopPhasesWrapAndAPeriodNotAboveZeroGivesPhaseZero) {
  EXPECT_NEAR(renGetFastLightLoopPhase(0.25f, 1.0f, 2.0f), 0.625f, 1e-6f);
  EXPECT_NEAR(renGetFastLightLoopPhase(0.5f, 3.75f, 1.0f), 0.25f, 1e-6f);
  EXPECT_NEAR(renGetFastLightLoopPhase(-0.5f, 0.25f, 1.0f), 0.75f, 1e-6f);
  for (FLOAT fPeriod : {0.0f, -1.0f, NAN}) EXPECT_EQ(renGetFastLightLoopPhase(0.3f, 7.0f, fPeriod), 0.0f);
  // An infinite time has no usable fraction, so it must give 0 as well and not NaN.
  EXPECT_EQ(renGetFastLightLoopPhase(0.3f, INFINITY, 1.0f), 0.0f);
}

TEST_F(FastLights, ColourFollowsTheAnimationAndHoldsAtTheEndUnlessLooping) {
  Ptr<CFastLightParams> pflp = NewParams();
  pflp->flp_gradColor = CGradient4f(0.0f, 0.0f, 0.0f, 1.0f);
  CColor4fKeyFrame &ckf = pflp->flp_gradColor.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 1.0f;
  ckf.ckf_vcolColor = Color4f(2.0f, 4.0f, 8.0f, 1.0f);
  ckf.UpdateCode();
  pflp->flp_fAnimationDuration = 2.0f;
  CFastLightRenderable *pflre = NewLight();
  pflre->SetParams(pflp.Get(), 1.0f);
  // No start time: phase 0.
  EXPECT_NEAR(pflre->GetColor().r, 0.0f, 1e-6f);
  // Started at 10 s with a duration of 2 s, the light is at phase 0.5 when the clock shows 11 s,
  // so green is half of 4.
  pflre->flre_tmStart = Time{10 * TIM_ONESECOND};
  timSetCurrentTime(Time{11 * TIM_ONESECOND});
  EXPECT_NEAR(pflre->GetColor().g, 2.0f, 1e-5f);
  // Past the duration both end types hold phase 1 ...
  timSetCurrentTime(Time{15 * TIM_ONESECOND});
  for (FastLightAnimType flat : {FLAT_STOP_ON_END, FLAT_DISAPPEAR_ON_END}) {
    // Set through the light's own pointer, so the change reaches the light whether SetParams
    // shared the parameters or copied them.
    pflre->flre_pflpParams->flp_flatAnimType = flat;
    EXPECT_NEAR(pflre->GetColor().b, 8.0f, 1e-5f) << flat;
  }
  // ... a looping one takes the fraction: 5 s of 2 s is phase 0.5.
  pflre->flre_pflpParams->flp_flatAnimType = FLAT_LOOPING;
  EXPECT_NEAR(pflre->GetColor().r, 1.0f, 1e-5f);
  // Randomised, the serial number's table entry shifts it.
  pflre->flre_pflpParams->flp_bRandomizeAnimation = TRUE;
  // The low ten bits of the serial number choose one of the entries 0 to 1023. Subtracting the
  // floor brings the sum back into 0 to 1, even if the entry is negative.
  FLOAT fPhase = 0.5f + mthGetRandomVector((INDEX)(pflre->re_ulSerial & 0x3FF)).x;
  fPhase -= std::floor(fPhase);
  // Red runs linearly from 0 to 2 over the gradient, so it is twice the phase.
  EXPECT_NEAR(pflre->GetColor().r, 2.0f * fPhase, 1e-4f);
  // A gradient without keys gives the gradient's own answer.
  pflre->flre_pflpParams->flp_gradColor.grad_ackfColorKeyFrames.PopAll();
  CGradient4f gradEmpty;
  gradEmpty.grad_ackfColorKeyFrames.PopAll();
  const Color4f colExpected = gradEmpty.GetColor4fAt(0.5f);
  const Color4f col = pflre->GetColor();
  // NaN does not equal itself, so two NaN answers have to be accepted explicitly.
  EXPECT_TRUE(col.r == colExpected.r || (std::isnan(col.r) && std::isnan(colExpected.r)));
  pflre->DeleteSubtree();
}

TEST_F(FastLights, ScaledParametersAreAPrivateCopyAndTheSharedOnesStayUntouched) {
  Ptr<CFastLightParams> pflp = NewParams();
  pflp->flp_fFallOff = 4.0f;
  pflp->flp_fShadowHotSpot = 0.5f;
  pflp->flp_pgrOffsetX = grNewGraph<CValueGraph>(0.25f);
  CFastLightRenderable *pflre = NewLight();
  // Without parameters there is no fall-off to take a size from, and the box is empty.
  EXPECT_EQ(pflre->GetBoundingBox().IsEmpty(), TRUE);
  pflre->SetParams(pflp.Get(), 2.0f);
  CFastLightParams *pflpOwn = pflre->flre_pflpParams.Get();
  ASSERT_NE(pflpOwn, nullptr);
  EXPECT_NE(pflpOwn, pflp.Get());
  EXPECT_EQ(pflpOwn->flp_fFallOff, 8.0f);
  EXPECT_EQ(pflpOwn->flp_fShadowHotSpot, 1.0f);
  EXPECT_EQ(pflp->flp_fFallOff, 4.0f);
  // The copy owns a curve of its own.
  ASSERT_NE(pflpOwn->flp_pgrOffsetX, nullptr);
  EXPECT_NE(pflpOwn->flp_pgrOffsetX, pflp->flp_pgrOffsetX);
  // The scale applies to lengths such as the fall-off and the hot spot; the curve's value stays
  // 0.25 in the copy.
  EXPECT_EQ(pflpOwn->flp_pgrOffsetX->Evaluate(0.5f), 0.25f);
  const Box3f box = pflre->GetBoundingBox();
  // The box reaches the scaled fall-off each way: 4 * 2 = 8.
  EXPECT_EQ(box.Max(), Vector3f(8, 8, 8));
  EXPECT_EQ(box.Min(), Vector3f(-8, -8, -8));
  // None: none, at any scale.
  pflre->SetParams(nullptr, 1.0f);
  EXPECT_EQ(pflre->flre_pflpParams.Get(), nullptr);
  pflre->SetParams(pflp.Get(), 2.0f);
  // Here the light already holds a scaled copy, which clearing must let go of even though a scale
  // other than 1 is given.
  pflre->SetParams(nullptr, 2.0f);
  EXPECT_EQ(pflre->flre_pflpParams.Get(), nullptr);
  pflre->DeleteSubtree();
}

// A light ends only if it is not persistent, is of the disappearing type, has a duration above
// zero, was started, and has played for at least that duration. The start is at 10 s, so 11 s is 1
// s in and still playing, while 12 s is exactly 2 s in and ended. The later rows at 15 s each
// break one of the other conditions.
TEST_F(FastLights, AOneShotLightThatIsNotPersistentEndsAfterItsDuration) {
  Ptr<CFastLightParams> pflp = NewParams();
  pflp->flp_fAnimationDuration = 2.0f;
  CFastLightRenderable *pflre = NewLight();
  pflre->SetParams(pflp.Get(), 1.0f);
  CFastLightParams *pflpOwn = pflre->flre_pflpParams.Get();
  ASSERT_NE(pflpOwn, nullptr);
  struct { BOOL bPersistent; FastLightAnimType flat; FLOAT fDuration; INDEX iNow; BOOL bStarted; BOOL bEnded; } const acases[] = {
    {FALSE, FLAT_DISAPPEAR_ON_END, 2.0f, 11, TRUE, FALSE},   // still playing
    {FALSE, FLAT_DISAPPEAR_ON_END, 2.0f, 12, TRUE, TRUE},    // exactly at the end
    {FALSE, FLAT_DISAPPEAR_ON_END, 2.0f, 15, TRUE, TRUE},
    {TRUE, FLAT_DISAPPEAR_ON_END, 2.0f, 15, TRUE, FALSE},    // persistent lights stay
    {FALSE, FLAT_STOP_ON_END, 2.0f, 15, TRUE, FALSE},
    {FALSE, FLAT_LOOPING, 2.0f, 15, TRUE, FALSE},
    {FALSE, FLAT_DISAPPEAR_ON_END, 0.0f, 15, TRUE, FALSE},   // no duration: no end
    {FALSE, FLAT_DISAPPEAR_ON_END, 2.0f, 15, FALSE, FALSE},  // never started
  };
  for (const auto &c : acases) {
    pflre->flre_bPersistent = c.bPersistent;
    pflpOwn->flp_flatAnimType = c.flat;
    pflpOwn->flp_fAnimationDuration = c.fDuration;
    // The invalid time stands for a light that was never started, so the clock at 15 s must not be
    // taken as time played.
    pflre->flre_tmStart = c.bStarted ? Time{10 * TIM_ONESECOND} : FLRE_INVALID_TIME;
    timSetCurrentTime(Time{c.iNow * TIM_ONESECOND});
    EXPECT_EQ(pflre->HasEnded(), c.bEnded) << c.bPersistent << " " << c.flat << " " << c.fDuration << " " << c.iNow;
    if (c.bEnded) {
      // An ended light must also hand out no render commands.
      EXPECT_EQ(pflre->CollectRenderCommands(), nullptr);
    }
  }
  pflre->DeleteSubtree();
}

}  // namespace
