// Particle lives through a file, and the illumination a particle takes
// from the repeated gradients.
#include "Engine/Effects/Particles/ParticleLife.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>

namespace {

// Declares the core types and updates the bound ones before each test, so that a particle life can
// be created, written and read through its reflected type.
class ParticleLife : public testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore("Engine");
    mdUpdateBoundDataTypes();
  }
};

// An illumination key of the colour at the ratio, its code made.
void AddIllumination(CParticleLife &pl, FLOAT fRatio, const Color4f &col) {
  // The gradient starts with a black key of its own, so the first key added here is its second.
  // Push returns the new key in place, and the fields are filled through the reference.
  CColor4fKeyFrame &ckf = pl.pl_grdIllumination.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = fRatio;
  ckf.ckf_vcolColor = col;
  // The code doesn't follow the colour by itself, so it has to be made after the colour is set.
  ckf.UpdateCode();
}

}  // namespace

TEST_F(ParticleLife, AFileKeepsEveryValueAndTheKeysCodesAreMadeAgainFromTheirColours) {
  CParticleLife *ppl = new (mdTypeOf<CParticleLife>()) CParticleLife;
  ppl->pl_fRepeatColor = 3.0f;
  ppl->pl_bStartWithRndColor = TRUE;
  ppl->pl_ghRising.gh_fValue = 1.5f;
  ppl->pl_grdAlphaOverLife.grad_ackfColorKeyFrames[0].ckf_colColor = 0x80FFFFFFUL;
  AddIllumination(*ppl, 1.0f, Color4f(2.0f, 1.0f, 0.5f, 1.0f));
  // The read life is a second object beside the first, and the test deletes both.
  CParticleLife *pplRead = fxtWrittenAndRead(ppl);
  ASSERT_NE(pplRead, nullptr);
  EXPECT_EQ(pplRead->pl_fRepeatColor, 3.0f);
  EXPECT_EQ(pplRead->pl_bStartWithRndColor, TRUE);
  EXPECT_EQ(pplRead->pl_ghRising.gh_fValue, 1.5f);
  EXPECT_EQ(pplRead->pl_grdColorOverLife.GetColorAt(0.5f), 0xFF7F7F7FUL);
  EXPECT_EQ(pplRead->pl_grdAlphaOverLife.GetColorAt(0.5f), 0x80FFFFFFUL);
  // The codes are not stored: reading makes them from the colours.
  const CStaticStackArray<CColor4fKeyFrame> &ackf = pplRead->pl_grdIllumination.grad_ackfColorKeyFrames;
  // The black key of the new gradient comes first, the added one second. The assertion guards the
  // two indexed reads below.
  ASSERT_EQ(ackf.Count(), 2);
  EXPECT_EQ(ackf[0].ckf_ulCode, gfxEncodeRGBE8(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(ackf[1].ckf_ulCode, gfxEncodeRGBE8(2.0f, 1.0f, 0.5f));
  mdDeleteObject(ppl->mdGetDataType(), ppl);
  mdDeleteObject(pplRead->mdGetDataType(), pplRead);
}

TEST_F(ParticleLife, TheIlluminationRepeatsWithTheColourAndIsLeftAloneWithoutRepetition) {
  CParticleLife pl;
  AddIllumination(pl, 1.0f, Color4f(4.0f, 2.0f, 1.0f, 1.0f));
  const ULONG ulBlack = pl.GetIlluminationAt(0.0f), ulBright = pl.GetIlluminationAt(1.0f);
  // The expected codes use the ratio in parts of 256: 0.5 gives 128, 0.2 gives 51 and 0.25 gives
  // 64. In the third case a random start would have led to 0.25 + 0.9, wrapped to 0.15. A
  // repetition of 0 or below leaves the illumination alone, even with the random start switched
  // on.
  const struct {
    FLOAT fRepeat;
    FLOAT fLifeRatio;
    FLOAT fRnd;
    BOOL bRndStart;
    ULONG ulExpected;
  } aCases[] = {
    {2.0f, 0.75f, 0.0f, FALSE, colLerp(ulBlack, ulBright, 128)},  // at 0.5
    {1.0f, 0.8f, 0.4f, TRUE, colLerp(ulBlack, ulBright, 51)},     // at 0.2
    {1.0f, 0.25f, 0.9f, FALSE, colLerp(ulBlack, ulBright, 64)},   // the random value unused
    {0.0f, 0.5f, 0.0f, FALSE, 0x12345678UL},                      // as born
    {-1.0f, 0.5f, 0.0f, TRUE, 0x12345678UL},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fRepeat << " " << c.fLifeRatio);
    pl.pl_fRepeatColor = c.fRepeat;
    pl.pl_bStartWithRndColor = c.bRndStart;
    // colIllum starts at a recognisable value, so a case without repetition can show that
    // StepColor didn't write to it.
    COLOR col = 0xFF7F7F7FUL, colIllum = 0x12345678UL;
    pl.StepColor(c.fLifeRatio, c.fRnd, col, colIllum);
    EXPECT_EQ(colIllum, c.ulExpected);
  }
}
