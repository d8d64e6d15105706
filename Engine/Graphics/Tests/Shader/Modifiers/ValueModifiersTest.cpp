// The modifiers that compute a value: where gradients and curves are read,
// how the texture animator walks an atlas (counts from content included),
// how a constant re-targets an outer override, and that copies own their
// curves.
#include "Engine/Graphics/Tests/Shader/Modifiers/ModifierTestKit.h"
#include "Engine/Graphics/Shader/Modifiers/AnimatorShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/GradientShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/GraphShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/ModifierCopies.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <cmath>

namespace {

// Black at 0 to white at 1, so the colour tells where it was read.
CGradient ValueTestGradient(void) {
  CGradient gr;
  gr.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF000000UL;
  CColorKeyFrame &ckf = gr.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 1.0f;
  ckf.ckf_colColor = 0xFFFFFFFFUL;
  return gr;
}

CGradientShaderModifier *NewValueTestGradient(const char *strInput, FLOAT fLoop) {
  CGradientShaderModifier *psm = memNewTypedObject<CGradientShaderModifier>(mdTypeOf<CGradientShaderModifier>());
  psm->gsm_idDst = IDENT("base color");
  psm->gsm_idInputValue = IDENT(strInput);
  psm->gsm_fLoopPeriod = fLoop;
  psm->gsm_gradGradient = ValueTestGradient();
  return psm;
}

COLOR ReadValueTestColor(const char *strName) {
  CShaderArgValCOLOR savc(0x12345678UL);
  shaApplyArgumentOverride(IDENT(strName), savc);
  return savc.value;
}

CConstantShaderModifier *NewValueTestConstant(const char *strSrc, const char *strDst, FLOAT f) {
  CConstantShaderModifier *psm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
  psm->csm_idSrc = IDENT(strSrc);
  psm->csm_idDst = IDENT(strDst);
  psm->csm_psav = memNewTypedObject<CShaderArgValFLOAT>(mdTypeOf<CShaderArgValFLOAT>(), f);
  return psm;
}

struct SAtlasReadout {
  FLOAT ar_fOffsetU, ar_fOffsetV, ar_fStretchU, ar_fStretchV;
};

SAtlasReadout ApplyValueTestAnimator(INDEX ctFrames, INDEX ctX, INDEX ctY, FLOAT fLoop, BOOL bRandom) {
  CTextureAnimatorModifier *psm = memNewTypedObject<CTextureAnimatorModifier>(mdTypeOf<CTextureAnimatorModifier>());
  psm->tam_ctFrames = ctFrames;
  psm->tam_ctFramesX = ctX;
  psm->tam_ctFramesY = ctY;
  psm->tam_fLoopPeriod = fLoop;
  psm->tam_bRandomizeAnimation = bRandom;
  SAtlasReadout ar{};
  const INDEX ct = modApplyAndRead({psm}, [&]() {
    ar = {modReadFloat("base offset U"), modReadFloat("base offset V"), modReadFloat("base stretch U"),
          modReadFloat("base stretch V")};
  });
  EXPECT_EQ(ct, 4);
  return ar;
}

}  // namespace

TEST_F(ShaderModifiers, GradientReadsAtTheLoopPhaseOrAtItsNamedInput) {
  timSetCurrentTime(modSeconds(3.5));
  const CGradient grExpected = ValueTestGradient();
  struct {
    const char *strInput;
    FLOAT fLoop;
    FLOAT fInput;  // written as "phase" before the gradient; NaN: not written
    FLOAT fAt;
  } aCases[] = {
    {"", 2.0f, NAN, 0.75f},         // 3.5 s in a loop of 2 s
    {"", 0.0f, NAN, 0.0f},          // no loop: always the start
    {"phase", 2.0f, NAN, 0.0f},     // the input is missing
    {"phase", 2.0f, 3.0f, 0.5f},    // 3 wraps into the loop of 2
    {"phase", 0.0f, 0.25f, 0.25f},  // no loop: the input as it is
  };
  for (const auto &c : aCases) {
    std::vector<CShaderModifier *> apsm;
    if (!std::isnan(c.fInput)) apsm.push_back(NewValueTestConstant("", "phase", c.fInput));
    apsm.push_back(NewValueTestGradient(c.strInput, c.fLoop));
    COLOR col = 0;
    modApplyAndRead(apsm, [&]() { col = ReadValueTestColor("base color"); });
    EXPECT_EQ(col, grExpected.GetColorAt(c.fAt)) << c.strInput << " " << c.fLoop << " " << c.fInput;
  }
}

TEST_F(ShaderModifiers, FourFloatGradientWritesTheColourAtTheParameter) {
  timSetCurrentTime(modSeconds(1.5));
  CGradientShaderModifier4f *psm = memNewTypedObject<CGradientShaderModifier4f>(mdTypeOf<CGradientShaderModifier4f>());
  EXPECT_EQ(psm->gsm_gradGradient.grad_ackfColorKeyFrames[0].ckf_vcolColor, Color4f(0.0f, 0.0f, 0.0f, 1.0f));
  psm->gsm_idDst = IDENT("light color");
  psm->gsm_fLoopPeriod = 2.0f;
  CColor4fKeyFrame &ckf = psm->gsm_gradGradient.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 1.0f;
  ckf.ckf_vcolColor = Color4f(4.0f, 2.0f, 0.0f, 1.0f);
  Color4f col(-1.0f, -1.0f, -1.0f, -1.0f);
  modApplyAndRead({psm}, [&]() {
    CShaderArgValColor4f savc;
    shaApplyArgumentOverride(IDENT("light color"), savc);
    col = savc.value;
  });
  EXPECT_EQ(col, Color4f(3.0f, 1.5f, 0.0f, 1.0f));
}

TEST_F(ShaderModifiers, TextureAnimatorWalksTheAtlasAndCountsFromContentNeverDivideByZero) {
  timSetCurrentTime(modSeconds(0.40));
  struct {
    INDEX ctFrames, ctX, ctY;
    FLOAT fLoop;
    BOOL bRandom;
    SAtlasReadout arExpected;
  } aCases[] = {
    {16, 4, 4, 1.0f, FALSE, {0.5f, 0.25f, 0.25f, 0.25f}},  // frame 6: row 1, column 2
    {16, 4, 4, 0.0f, TRUE, {0.0f, 0.0f, 0.25f, 0.25f}},    // no loop: frame 0, no random start
    {16, 0, 4, 1.0f, FALSE, {0.0f, 1.5f, 1.0f, 0.25f}},    // one column: frame 6 is row 6
    {16, 4, -2, 1.0f, FALSE, {0.5f, 1.0f, 0.25f, 1.0f}},   // one row high
    {0, 4, 4, 1.0f, FALSE, {0.0f, 0.0f, 0.25f, 0.25f}},    // no frames: frame 0
    {-5, 4, 4, 1.0f, FALSE, {0.0f, 0.0f, 0.25f, 0.25f}},
    {9, 3, 3, 1.0f, FALSE, {0.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}},  // frame 3 starts row 1
  };
  for (const auto &c : aCases) {
    const SAtlasReadout ar = ApplyValueTestAnimator(c.ctFrames, c.ctX, c.ctY, c.fLoop, c.bRandom);
    EXPECT_FLOAT_EQ(ar.ar_fOffsetU, c.arExpected.ar_fOffsetU) << c.ctFrames << " " << c.ctX << " " << c.ctY;
    EXPECT_FLOAT_EQ(ar.ar_fOffsetV, c.arExpected.ar_fOffsetV) << c.ctFrames << " " << c.ctX << " " << c.ctY;
    EXPECT_FLOAT_EQ(ar.ar_fStretchU, c.arExpected.ar_fStretchU);
    EXPECT_FLOAT_EQ(ar.ar_fStretchV, c.arExpected.ar_fStretchV);
  }
  // The largest count just before the end of a loop stays a frame of the
  // atlas (the product never overflows the frame index).
  timSetCurrentTime(Time{TIM_ONESECOND - 1});
  const SAtlasReadout ar = ApplyValueTestAnimator(0x7FFFFFFF, 65536, 65536, 1.0f, FALSE);
  EXPECT_GE(ar.ar_fOffsetU, 0.0f);
  EXPECT_LT(ar.ar_fOffsetU, 1.0f);
  EXPECT_GE(ar.ar_fOffsetV, 0.0f);
  EXPECT_LT(ar.ar_fOffsetV, 1.0f);
}

TEST_F(ShaderModifiers, RandomizedAnimatorStartsByItsSerialAndRepeatsIt) {
  timSetCurrentTime(modSeconds(0.0));
  CTextureAnimatorModifier tam;
  CShaderModifier *psmClone = tam.Clone();
  SAtlasReadout arA{}, arB{};
  for (SAtlasReadout *par : {&arA, &arB}) {
    CShaderModifier *psm = memNewTypedObject<CTextureAnimatorModifier>(mdTypeOf<CTextureAnimatorModifier>());
    psm->sm_ulSerial = tam.sm_ulSerial;
    modApplyAndRead({psm}, [&]() { *par = {modReadFloat("base offset U"), modReadFloat("base offset V"), 0, 0}; });
  }
  EXPECT_EQ(arA.ar_fOffsetU, arB.ar_fOffsetU);
  EXPECT_EQ(arA.ar_fOffsetV, arB.ar_fOffsetV);
  // The frame is the random start: r x 16 frames of a 4 x 4 atlas.
  const INDEX iFrame = (INDEX)(16.0f * std::fmod(mthGetRandomFloat((INDEX)tam.sm_ulSerial), 1.0f));
  EXPECT_FLOAT_EQ(arA.ar_fOffsetU, (FLOAT)(iFrame % 4) * 0.25f);
  EXPECT_FLOAT_EQ(arA.ar_fOffsetV, (FLOAT)(iFrame / 4) * 0.25f);
  obDeleteObject(psmClone);
}

TEST_F(ShaderModifiers, ConstantWithASourceRenamesTheOuterOverrideAndAddsNothing) {
  CShaderModifierList smlOuter;
  smlOuter.Add(NewValueTestConstant("", "S", 2.0f));
  shaPushModifiers(&smlOuter);
  FLOAT fS = 0.0f, fD = 0.0f;
  const INDEX ct = modApplyAndRead({NewValueTestConstant("S", "D", 5.0f)}, [&]() {
    fS = modReadFloat("S");
    fD = modReadFloat("D");
  });
  shaPopModifiers();
  EXPECT_EQ(ct, 1);
  EXPECT_EQ(fD, 2.0f);     // the outer value under the new name
  EXPECT_EQ(fS, -999.0f);  // no record of the old name is left
  // Without a value nothing is written at all.
  CConstantShaderModifier *psmEmpty = NewValueTestConstant("", "D", 1.0f);
  obDeleteObject(psmEmpty->csm_psav);
  psmEmpty->csm_psav = nullptr;
  EXPECT_EQ(modApplyAndRead({psmEmpty}, nullptr), 0);
}

TEST_F(ShaderModifiers, CopiedFloatGraphOwnsAnIndependentCurve) {
  timSetCurrentTime(modSeconds(0.0));
  CFloatGraphShaderModifier fgsm;
  fgsm.fgsm_idDst = IDENT("alpha");
  static_cast<CValueGraph *>(fgsm.fgsm_pgrGraph)->vg_cpControlPoint.cp_vPos.y = 0.5f;
  CFloatGraphShaderModifier *psmCopy = static_cast<CFloatGraphShaderModifier *>(fgsm.Clone());
  ASSERT_NE(psmCopy->fgsm_pgrGraph, nullptr);
  EXPECT_NE(psmCopy->fgsm_pgrGraph, fgsm.fgsm_pgrGraph);
  static_cast<CValueGraph *>(psmCopy->fgsm_pgrGraph)->vg_cpControlPoint.cp_vPos.y = 0.75f;
  EXPECT_EQ(fgsm.fgsm_pgrGraph->Evaluate(0.0f), 0.5f);
  FLOAT f = 0.0f;
  modApplyAndRead({psmCopy}, [&]() { f = modReadFloat("alpha"); });
  EXPECT_EQ(f, 0.75f);
  // A copy from a modifier without a curve has none and writes nothing.
  CFloatGraphShaderModifier fgsmEmpty;
  grDeleteGraph(fgsmEmpty.fgsm_pgrGraph);
  fgsmEmpty.fgsm_pgrGraph = nullptr;
  CShaderModifier *psmEmptyCopy = fgsmEmpty.Clone();
  EXPECT_EQ(static_cast<CFloatGraphShaderModifier *>(psmEmptyCopy)->fgsm_pgrGraph, nullptr);
  EXPECT_EQ(modApplyAndRead({psmEmptyCopy}, nullptr), 0);
}

TEST_F(ShaderModifiers, DistanceAndLifeTimeFollowTheViewerAndTheClock) {
  timSetCurrentTime(modSeconds(10.0));
  CDistanceGraphShaderModifier *psmDistance =
    memNewTypedObject<CDistanceGraphShaderModifier>(mdTypeOf<CDistanceGraphShaderModifier>());
  psmDistance->dgsm_idDst = IDENT("fade");
  grDeleteGraph(psmDistance->dgsm_pgrGraph);
  const Vector2f avPoints[] = {Vector2f(0.0f, 0.0f), Vector2f(100.0f, 1.0f)};
  psmDistance->dgsm_pgrGraph = grNewGraph<CLinearGraph>(avPoints, (INDEX)2);
  CLifeDurationShaderModifier *psmLife =
    memNewTypedObject<CLifeDurationShaderModifier>(mdTypeOf<CLifeDurationShaderModifier>());
  psmLife->ldsm_idDst = IDENT("age");
  timSetCurrentTime(modSeconds(12.5));
  shaSetObjectDistance(25.0f);
  FLOAT fFade = 0.0f, fAge = 0.0f;
  modApplyAndRead({psmDistance, psmLife}, [&]() {
    fFade = modReadFloat("fade");
    fAge = modReadFloat("age");
  });
  shaSetObjectDistance(0.0f);
  EXPECT_FLOAT_EQ(fFade, 0.25f);
  EXPECT_FLOAT_EQ(fAge, 2.5f);
}
