// Simple animators: the value before and after the start, with and without
// a curve, the fade-out after a stop, the playing animation by name, and
// animators read from damaged bytes.
#include "Engine/Model/Animators/SimpleAnimator.h"
#include "Engine/Model/Fuzz/SimpleAnimatorFuzzing.h"
#include "Engine/Model/Tests/Resources/ModelConfigTestSupport.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include <string>
#include <vector>

namespace {

class SimpleAnimator : public CModelConfigTest {
protected:
  Time sa_tmSaved{0};
  Ptr<CSimpleAnimator> sa_psar;

  void SetUp() override {
    CModelConfigTest::SetUp();
    sa_tmSaved = tim_tmCurrentTime;
    sa_psar = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
  }
  void TearDown() override {
    sa_psar = nullptr;
    timSetCurrentTime(sa_tmSaved);
    CModelConfigTest::TearDown();
  }
  static Time At(DOUBLE dSeconds) { return mdlFuzzAnimatorSeconds(dSeconds); }
  FLOAT ValueAt(DOUBLE dSeconds) {
    timSetCurrentTime(At(dSeconds));
    return sa_psar->GetValue();
  }
  // An animation whose curve (when asked for) gives x + 2 from 0 to 10.
  CSimpleAnimation &Add(const char *strName, BOOL bCurve, FLOAT fFade) {
    CSimpleAnimation &san = sa_psar->sar_agaAnimations.Push();
    san.san_idAnimation = IDENT(strName);
    san.san_fFadeOutTime = fFade;
    if (bCurve) {
      const Vector2f av[2] = {Vector2f(0, 2), Vector2f(10, 12)};
      san.san_pgrEnvelope = new (mdTypeOf<CLinearGraph>()) CLinearGraph(av, 2);
    }
    return san;
  }
};

TEST_F(SimpleAnimator, BeforeItsStartItGivesTheCurveAtZeroAndAfterItTheSecondsOrTheCurve) {
  // No animations at all: 0, then the elapsed seconds.
  EXPECT_EQ(sa_psar->FindPlayingAnimation(), nullptr);
  EXPECT_EQ(ValueAt(100.0), 0.0f);
  sa_psar->sar_tmStarted = At(100.0);
  EXPECT_FLOAT_EQ(ValueAt(103.0), 3.0f);

  // A started animation without a curve: the seconds since the start.
  Add("Plain", FALSE, 1.0f);
  EXPECT_FLOAT_EQ(ValueAt(103.5), 3.5f);
  Add("Curve", TRUE, 2.0f);
  sa_psar->sar_idPlayingAnimation = IDENT("Curve");
  EXPECT_EQ(sa_psar->FindPlayingAnimation(), &sa_psar->sar_agaAnimations[1]);
  EXPECT_FLOAT_EQ(ValueAt(103.0), 5.0f);
  sa_psar->sar_tmStarted = SAR_NO_TIME;
  EXPECT_FLOAT_EQ(ValueAt(103.0), 2.0f);
  // An empty name plays the first; an unknown one plays none.
  sa_psar->sar_idPlayingAnimation = IDENT();
  EXPECT_EQ(ValueAt(103.0), 0.0f);
  sa_psar->sar_idPlayingAnimation = IDENT("Missing");
  EXPECT_EQ(sa_psar->FindPlayingAnimation(), nullptr);
  sa_psar->sar_tmStarted = At(100.0);
  EXPECT_FLOAT_EQ(ValueAt(104.0), 4.0f);
}

TEST_F(SimpleAnimator, AnAnimatedFloatIsItsConstantUntilACurveReplacesIt) {
  SAnimatedFloat af;
  af.af_fValue = 7.0f;
  EXPECT_EQ(af.GetValueAt(3.0f), 7.0f);
  af.af_pgrGraph = Add("Curve", TRUE, 0.0f).san_pgrEnvelope;
  EXPECT_FLOAT_EQ(af.GetValueAt(3.0f), 5.0f);
}

TEST_F(SimpleAnimator, AStopFadesTheValueOutOverTheFadeOutTime) {
  Add("Curve", TRUE, 2.0f);
  sa_psar->sar_tmStarted = At(100.0);
  sa_psar->sar_tmStopped = At(103.0);
  // A stop at the present time leaves the value unfaded.
  EXPECT_FLOAT_EQ(ValueAt(103.0), 5.0f);
  // One second later: half the curve (which gives 6 at 4 s).
  EXPECT_FLOAT_EQ(ValueAt(104.0), 3.0f);
  EXPECT_EQ(ValueAt(105.0), 0.0f);
  EXPECT_EQ(ValueAt(107.0), 0.0f);
  // A fade-out of 0 gives 0 as soon as the stop lies in the past.
  sa_psar->sar_agaAnimations[0].san_fFadeOutTime = 0.0f;
  EXPECT_FLOAT_EQ(ValueAt(103.0), 5.0f);
  EXPECT_EQ(ValueAt(103.0001), 0.0f);
  // A negative fade-out counts as 0.
  sa_psar->sar_agaAnimations[0].san_fFadeOutTime = -4.0f;
  EXPECT_EQ(ValueAt(103.5), 0.0f);
}

TEST_F(SimpleAnimator, DamagedBytesAreRefusedOrPlayByTheRules) {
  CSimpleAnimation &san = Add("Glow", TRUE, 0.5f);
  san.san_fAnimationLength = 2.0f;
  Add("Dark", FALSE, 3.0f);
  sa_psar->sar_idPlayingAnimation = IDENT("Glow");
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CSimpleAnimator>(), sa_psar.Get());
  ASSERT_FALSE(ec.HasException());
  const SLONG slSize = strm.GetSize();
  std::vector<UBYTE> aubWritten((size_t)slSize);
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, aubWritten.data(), slSize);
  ASSERT_FALSE(ec.HasException());
  // The whole file reads back and plays as written.
  Ptr<CSimpleAnimator> psarRead = mdlFuzzReadSimpleAnimator(aubWritten.data(), aubWritten.size());
  ASSERT_NE(psarRead.Get(), nullptr);
  ASSERT_EQ(psarRead->sar_agaAnimations.Count(), 2);
  EXPECT_EQ(psarRead->sar_agaAnimations[1].san_pgrEnvelope, nullptr);
  psarRead->sar_tmStarted = At(100.0);
  timSetCurrentTime(At(101.0));
  EXPECT_FLOAT_EQ(psarRead->GetValue(), 3.0f);
  EXPECT_TRUE(mdlFuzzSimpleAnimator(aubWritten.data(), aubWritten.size()));

  // Cut short, and bytes over the whole file flipped one at a time.
  for (SLONG slVariant = 0; slVariant < 96; slVariant++) {
    std::vector<UBYTE> aub = aubWritten;
    if (slVariant < 32) {
      aub.resize((size_t)(slSize * slVariant / 32));
    } else {
      aub[(size_t)((slVariant - 32) * slSize / 64)] ^= 0xA5;
    }
    EXPECT_TRUE(mdlFuzzSimpleAnimator(aub.data(), aub.size())) << slVariant;
  }
}

}  // namespace
