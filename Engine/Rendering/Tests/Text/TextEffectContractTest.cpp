// The power every effect of a queued text gets, frame by frame, as the
// drawn letters show it: a text without effects, skipped inactive effects,
// exact blend ends, letters waiting for their delay, stay-forever texts,
// a random side that keeps its start, the background's effects and times
// that are no numbers.

#include "Engine/Rendering/Tests/Text/TextTestFixture.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Text/TextEffectPower.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Game/Hud/TextEffects/BackgroundEffects.h"
#include "Game/Hud/TextEffects/LetterEffectKinds.h"
#include "Game/Hud/TextEffects/TextEffectKinds.h"
#include <limits>

namespace {

// A curve of constant 1 that counts its evaluations.
class CTfxCountingGraph : public CValueGraph {
public:
  INDEX cg_ctEvaluated = 0;
  CTfxCountingGraph() : CValueGraph(1.0f) {}
  // The type found here is the one the record table below describes, with CValueGraph as its base.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTfxCountingGraph>(); }
  // Counts the call and then lets the base class answer, so an effect using this curve still gets
  // the constant 1 while a test can see whether the curve was asked at all.
  FLOAT Evaluate(FLOAT fX) override {
    cg_ctEvaluated++;
    return CValueGraph::Evaluate(fX);
  }
};
constexpr SDeclRecord _adrTextEffectContractTest[] = {
  mdStruct<CTfxCountingGraph>("CTfxCountingGraph").Base("CValueGraph"),
};

// A ramp through (0, 0) and (1, 1): the power shows the phase fraction.
CGraph *NewRamp(void) {
  const Vector2f av[] = {Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)};
  // The count must match the number of points in av. Between them the curve is a straight line, so
  // a phase three quarters over gives a power of 0.75.
  return grNewGraph<CLinearGraph>(av, (INDEX)2);
}

// Gives each test one configuration with the fixture's font. A test adds effects to it, queues a
// text with it and reads the result through DrawAt. The queued text keeps following the
// configuration, so a change made after AddText shows in the next frame.
class TextEffectContract : public TextFixture {
protected:
  Ptr<CTextEffectConfiguration> tec_ptfxc;
  // Set only when SetUp filled the random table itself, so that TearDown leaves a table that was
  // already filled as it found it.
  BOOL tec_bFilledTable = FALSE;

  void SetUp() override {
    TextFixture::SetUp();
    // Random sides read the random table.
    if (!mthIsRandomVectorTableFilled()) {
      mthInitRandomVectorTable();
      tec_bFilledTable = TRUE;
    }
    tec_ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
    tec_ptfxc->tfxc_fiFontInstance.SetFont(tf_pfnt.Get());
  }
  void TearDown() override {
    // The configuration's font instance was given the fixture's font, so it is let go before the
    // base class tears down.
    tec_ptfxc = nullptr;
    if (tec_bFilledTable) mthClearRandomVectorTable();
    TextFixture::TearDown();
  }
  // The new effect goes into the configuration's list of whole-text effects. The returned pointer
  // is for setting its fields, before or after the text is queued; the tests do not delete it.
  template<class T> T *AddTextEffect(void) {
    T *p = new (mdTypeOf<T>()) T;
    tec_ptfxc->tfxc_ctfxEffects.Add(p);
    return p;
  }
  template<class T> T *AddLetterEffect(void) {
    T *p = new (mdTypeOf<T>()) T;
    tec_ptfxc->tfxc_clfxEffects.Add(p);
    return p;
  }
  // Draws the queue at a moment; the one draw of letters, or null.
  const CTextRecordingDevice::SDraw *DrawAt(CTextQueue &tq, DOUBLE dSeconds) {
    At(dSeconds);
    // Emptying the record first makes a null result mean that this very frame drew nothing. It
    // also ends the life of the pointer returned by the previous call, so values needed later must
    // be copied out before drawing again.
    tf_rd.trd_adDraws.clear();
    tq.RenderTexts2D(FALSE);
    // The last draw is taken because a background quad, when there is one, is recorded before the
    // letters.
    return tf_rd.trd_adDraws.empty() ? nullptr : &tf_rd.trd_adDraws.back();
  }
};

TEST_F(TextEffectContract, WithoutEffectsATextStandsStillForItsThreePhases) {
  CTextQueue tq;
  ASSERT_EQ(tq.AddText(tec_ptfxc, "Still", FALSE), 1);
  const CTextRecordingDevice::SDraw *pd = DrawAt(tq, 0.0);
  ASSERT_NE(pd, nullptr);
  // Copies, since the next DrawAt clears the draws that pd points into.
  const std::vector<Vector3f> avFirst = pd->d_avPositions;
  const std::vector<COLOR> acolFirst = pd->d_acolColors;
  // Appear 0.5 + stay 2 + disappear 0.5 of a new configuration.
  for (DOUBLE d : {0.25, 1.0, 2.75, 3.0}) {
    pd = DrawAt(tq, d);
    ASSERT_NE(pd, nullptr) << d;
    EXPECT_EQ(pd->d_avPositions, avFirst) << d;
    EXPECT_EQ(pd->d_acolColors, acolFirst) << d;
  }
  // The end itself still belongs to the text: it is drawn at 3.0 and gone at 3.01. The same draw
  // call takes it out of the queue, which the count below confirms.
  EXPECT_EQ(DrawAt(tq, 3.01), nullptr);
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
}

TEST_F(TextEffectContract, AnInactiveEffectIsSkippedAndItsCurvesAreNotEvaluated) {
  CBlendTextEffect *pbtfx = AddTextEffect<CBlendTextEffect>();
  CSizeLetterTextEffect *psltfx = AddLetterEffect<CSizeLetterTextEffect>();
  std::vector<CTfxCountingGraph *> apcg;
  // The order matters for the indices used at the end of the test: 0 to 3 are the blend's appear,
  // stay, disappear and life curves, 4 to 7 the same four of the size effect. Pointers to the
  // slots let the loop replace the curves in place.
  for (CGraph **ppgr : {&pbtfx->tfx_pgrAppearPower, &pbtfx->tfx_pgrStayPower, &pbtfx->tfx_pgrDisappearPower,
                        &pbtfx->tfx_pgrLifePower, &psltfx->lfx_pgrAppearPower, &psltfx->lfx_pgrStayPower,
                        &psltfx->lfx_pgrDisappearPower, &psltfx->lfx_pgrLifePower}) {
    // The old curve is deleted before its slot is overwritten, as afterwards nothing would point
    // to it.
    grDeleteGraph(*ppgr);
    CTfxCountingGraph *pcg = grNewGraph<CTfxCountingGraph>();
    *ppgr = pcg;
    apcg.push_back(pcg);
  }
  // With equal ends the result does not depend on the power, so any use of the effect shows as
  // this one colour; the size effect below is set up the same way.
  pbtfx->btfx_colMin = pbtfx->btfx_colMax = 0xFF102030UL;
  psltfx->sltfx_fMinSizeMulX = psltfx->sltfx_fMaxSizeMulX = 3.0f;
  pbtfx->tfx_bActive = FALSE;
  psltfx->lfx_bActive = FALSE;
  psltfx->lfx_fLetterDelay = 10.0f;  // an inactive effect delays nothing either
  CTextQueue tq;
  tq.AddText(tec_ptfxc, "Off", FALSE);
  const CTextRecordingDevice::SDraw *pd = DrawAt(tq, 0.25);
  ASSERT_NE(pd, nullptr);
  const std::vector<Vector3f> avOff = pd->d_avPositions;
  for (COLOR col : pd->d_acolColors) EXPECT_EQ(col, tec_ptfxc->tfxc_fiFontInstance.fi_colDefault);
  for (CTfxCountingGraph *pcg : apcg) EXPECT_EQ(pcg->cg_ctEvaluated, 0);
  // If the inactive delay counted, the end would be 3 + 10 x 3 letters = 33.
  EXPECT_NEAR(txtGetTextTiming(*tq.tq_cTexts[0]).tt_fEnd, 3.0f, 1e-6f);

  pbtfx->tfx_bActive = TRUE;
  psltfx->lfx_bActive = TRUE;
  pd = DrawAt(tq, 1.0);
  ASSERT_NE(pd, nullptr);
  for (COLOR col : pd->d_acolColors) EXPECT_EQ(col, 0xFF102030UL);
  EXPECT_NE(pd->d_avPositions, avOff);
  // At 1.0 s the text is in its stay phase (0.5 to 2.5), and so is the first letter, which has no
  // delay. Hence the stay and life curves of both effects must have been asked.
  for (CTfxCountingGraph *pcg : {apcg[1], apcg[3], apcg[5], apcg[7]}) EXPECT_GT(pcg->cg_ctEvaluated, 0);
}

TEST_F(TextEffectContract, BlendGivesExactlyItsEndColoursAtPowerZeroAndOne) {
  CBlendTextEffect *pbtfx = AddTextEffect<CBlendTextEffect>();
  pbtfx->btfx_colMin = 0x11223344UL;
  pbtfx->btfx_colMax = 0xAABBCCDDUL;
  CTextQueue tq;
  tq.AddText(tec_ptfxc, "Blend", FALSE);
  const struct {
    DOUBLE dAt;
    COLOR col;
  } acase[] = {
    {0.0, 0x11223344UL},                                   // appear, power 0
    {0.25, colLerp(0x11223344UL, 0xAABBCCDDUL, 128)},      // half way in: round(0.5 x 255)
    {1.5, 0xAABBCCDDUL},                                   // stay, power 1
    {3.0, 0x11223344UL},                                   // the end of disappearing
  };
  for (const auto &c : acase) {
    const CTextRecordingDevice::SDraw *pd = DrawAt(tq, c.dAt);
    ASSERT_NE(pd, nullptr) << c.dAt;
    // Without this an empty colour list would let the loop below pass without comparing anything.
    ASSERT_FALSE(pd->d_acolColors.empty());
    for (COLOR col : pd->d_acolColors) EXPECT_EQ(col, c.col) << c.dAt;
  }
}

TEST_F(TextEffectContract, ALetterWaitsForItsDelayAndTheTextLivesUntilTheLastLetterIsGone) {
  CColorizeLetterTextEffect *pcltfx = AddLetterEffect<CColorizeLetterTextEffect>();
  CStaticStackArray<CColorKeyFrame> &ackf = pcltfx->cltfx_gradColor.grad_ackfColorKeyFrames;
  ackf.PopAll();
  ackf.Push().ckf_colColor = 0xFF0000FFUL;
  CColorKeyFrame &ckfEnd = ackf.Push();
  ckfEnd.ckf_fRatio = 1.0f;
  ckfEnd.ckf_colColor = 0xFFFF0000UL;
  // Letter i starts i seconds late. At 0.5 s letter 0 has just finished its appearing phase of 0.5
  // s and has power 1, while letters 1 to 3 would start at 1, 2 and 3 s and are held at power 0.
  pcltfx->lfx_fLetterDelay = 1.0f;
  CTextQueue tq;
  tq.AddText(tec_ptfxc, "abcd", FALSE);
  const CTextRecordingDevice::SDraw *pd = DrawAt(tq, 0.5);
  ASSERT_NE(pd, nullptr);
  ASSERT_EQ(pd->d_ctQuads, 4);
  // The first letter has appeared; the others have not started.
  for (INDEX iCorner = 0; iCorner < 4; iCorner++) {
    EXPECT_EQ(pd->d_acolColors[iCorner], 0xFFFF0000UL);
    for (INDEX iLetter = 1; iLetter < 4; iLetter++) EXPECT_EQ(pd->d_acolColors[iLetter * 4 + iCorner], 0xFF0000FFUL);
  }
  // The timing is read at the moment the last DrawAt set, here 0.5 s, and stays a snapshot of it.
  const STextTiming tt = txtGetTextTiming(*tq.tq_cTexts[0]);
  EXPECT_EQ(txtGetLetterEffectPower(tt, *pcltfx, 0), 1.0f);
  for (INDEX i : {1, 2, 3}) EXPECT_EQ(txtGetLetterEffectPower(tt, *pcltfx, i), 0.0f) << i;
  // Total 3 plus the delay times the 4 bytes of the text.
  EXPECT_NEAR(tt.tt_fEnd, 7.0f, 1e-6f);
  EXPECT_NE(DrawAt(tq, 6.99), nullptr);
  EXPECT_EQ(DrawAt(tq, 7.01), nullptr);
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
}

TEST_F(TextEffectContract, AStayForeverTextGoesRoundInItsStayWindow) {
  tec_ptfxc->tfxc_fAppearTime = 1.0f;
  tec_ptfxc->tfxc_fStayTime = 2.0f;
  tec_ptfxc->tfxc_fDisappearTime = 1.0f;
  CBlendTextEffect *pbtfx = AddTextEffect<CBlendTextEffect>();
  // The ramp makes the colour tell the place within the stay window, which a constant power would
  // hide.
  grDeleteGraph(pbtfx->tfx_pgrStayPower);
  pbtfx->tfx_pgrStayPower = NewRamp();
  pbtfx->btfx_colMin = 0xFF000000UL;
  pbtfx->btfx_colMax = 0xFFFFFFFFUL;
  CTextQueue tq;
  tq.AddText(tec_ptfxc, "Sign", TRUE);
  // 10.5 s folds to 1 + fmod(9.5, 2) = 2.5: three quarters into the stay.
  for (DOUBLE d : {2.5, 10.5, 1000.5}) {
    const CTextRecordingDevice::SDraw *pd = DrawAt(tq, d);
    ASSERT_NE(pd, nullptr) << d;
    EXPECT_NEAR(txtGetTextTiming(*tq.tq_cTexts[0]).tt_fTime, 2.5f, 1e-3f) << d;
    // The power is 1.5 / 2 = 0.75, and 0.75 x 255 = 191.25 rounds to 191. For 1000.5 s the fold is
    // 1 + fmod(999.5, 2) = 2.5 again.
    EXPECT_EQ(pd->d_acolColors[0], colLerp(0xFF000000UL, 0xFFFFFFFFUL, 191)) << d;
  }
  // Without a stay window it holds where appearing ends.
  tec_ptfxc->tfxc_fStayTime = 0.0f;
  // A window of zero length cannot be folded into, since fmod by zero gives no number.
  EXPECT_NE(DrawAt(tq, 50.0), nullptr);
  EXPECT_EQ(txtGetTextTiming(*tq.tq_cTexts[0]).tt_fTime, 1.0f);
}

TEST_F(TextEffectContract, ARandomSideKeepsOneStartFromFrameToFrame) {
  tec_ptfxc->tfxc_fAppearTime = 1.0f;
  CAppearFromSideTextEffect *pafs = AddTextEffect<CAppearFromSideTextEffect>();
  pafs->afstfx_tsSide = TS_RANDOM;
  CTextQueue tq;
  tq.AddText(tec_ptfxc, "Wanderer", FALSE);
  // Uses EXPECT_NE because the ASSERT macros return without a value and cannot stand in a function
  // that returns one; a missing draw therefore yields a zero vector.
  auto FirstCorner = [&](DOUBLE d) {
    const CTextRecordingDevice::SDraw *pd = DrawAt(tq, d);
    EXPECT_NE(pd, nullptr) << d;
    return pd != nullptr ? pd->d_avPositions[0] : Vector3f(0, 0, 0);
  };
  // The resting place is taken in the stay phase, from 1 to 3 s. Going back to 0.0 afterwards
  // works because the text is still queued and its power follows from the clock.
  const Vector3f vPlace = FirstCorner(1.5);
  const Vector3f vStart = FirstCorner(0.0);
  // Were the two equal, the checks below would hold without any movement.
  EXPECT_NE(vStart, vPlace);
  // p = 0.25 and 0.75 on their way from the one start.
  for (INDEX iRound = 0; iRound < 3; iRound++) {
    for (FLOAT fPower : {0.25f, 0.75f}) {
      // Appearing takes exactly one second, so the power wanted can be passed as the moment to
      // draw. Switching between two moments over several rounds would expose a side chosen anew
      // for a frame.
      const Vector3f v = FirstCorner(fPower);
      EXPECT_NEAR(v.x, vStart.x + (vPlace.x - vStart.x) * fPower, 1e-2f) << fPower;
      EXPECT_NEAR(v.y, vStart.y + (vPlace.y - vStart.y) * fPower, 1e-2f) << fPower;
    }
  }
}

TEST_F(TextEffectContract, BackgroundEffectsShapeTheQuadAndLeaveTheTexts) {
  Ptr<CTextFXBcgConfig> ptfxbc = new (mdTypeOf<CTextFXBcgConfig>()) CTextFXBcgConfig;
  ptfxbc->tfxbc_ptxTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptfxbc->tfxbc_fFadeTime = 1.0f;
  ptfxbc->tfxbc_fStretch = 0.5f;
  // The offset moves the centre from (320, 240) to (330, 220).
  ptfxbc->tfxbc_vOffset = Vector2f(10.0f, -20.0f);
  ptfxbc->tfxbc_ctbfxEffects.Add(new (mdTypeOf<CFadeTextBcgFX>()) CFadeTextBcgFX);
  CStretchTextBcgFX *pstb = new (mdTypeOf<CStretchTextBcgFX>()) CStretchTextBcgFX;
  grDeleteGraph(pstb->stbfx_pgrStretch);
  pstb->stbfx_pgrStretch = NewRamp();
  ptfxbc->tfxbc_ctbfxEffects.Add(pstb);
  CTextQueue tq;
  // A new background configuration is shown at once, at full power.
  tq.SetText(tec_ptfxc, ptfxbc.Get(), "Over", FALSE);
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_STAY);
  DrawAt(tq, 1.0);
  ASSERT_EQ(tf_rd.trd_adDraws.size(), 2u);
  // Refers into the recorded draws, so it must not be used after the next DrawAt.
  const CTextRecordingDevice::SDraw &dQuad = tf_rd.trd_adDraws[0];
  // Centred on (330, 220), half extents (320, 240) x 0.5 x 1.
  EXPECT_NEAR(dQuad.d_avPositions[0].x, 330.0f - 160.0f, 1e-3f);
  EXPECT_NEAR(dQuad.d_avPositions[0].y, 220.0f - 120.0f, 1e-3f);
  EXPECT_NEAR(dQuad.d_avPositions[2].x, 330.0f + 160.0f, 1e-3f);
  EXPECT_NEAR(dQuad.d_avPositions[2].y, 220.0f + 120.0f, 1e-3f);
  EXPECT_EQ(dQuad.d_acolColors[0], 0xFFFFFFFFUL);

  // Half way out: half the stretch, and the gradient's colour at 0.5.
  tq.tq_tbtsBackFXState = TBTS_FADE_OUT;
  // The clock still stands at 1.0 from the last draw. With a fade time of 1 s the power is 0.5 at
  // 1.5 s, giving a half width of 320 x 0.5 x 0.5 = 80, and the fade is over after 2.0 s.
  tq.tq_tmBackFXTriggered = tim_tmCurrentTime;
  DrawAt(tq, 1.5);
  ASSERT_EQ(tf_rd.trd_adDraws.size(), 2u);
  EXPECT_NEAR(tf_rd.trd_adDraws[0].d_avPositions[0].x, 330.0f - 80.0f, 1e-3f);
  EXPECT_EQ(tf_rd.trd_adDraws[0].d_acolColors[0], colLerp(0x00FFFFFFUL, 0xFFFFFFFFUL, 128));
  for (COLOR col : tf_rd.trd_adDraws[1].d_acolColors) EXPECT_EQ(col, tec_ptfxc->tfxc_fiFontInstance.fi_colDefault);
  DrawAt(tq, 2.01);
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_NONE);
  // The one draw left is the letters: the text lives until 3.0 s and does not end with its
  // background.
  EXPECT_EQ(tf_rd.trd_adDraws.size(), 1u);
}

TEST_F(TextEffectContract, TimesThatAreNoNumbersCountAsZero) {
  tec_ptfxc->tfxc_fAppearTime = std::numeric_limits<FLOAT>::quiet_NaN();
  tec_ptfxc->tfxc_fStayTime = std::numeric_limits<FLOAT>::infinity();
  tec_ptfxc->tfxc_fDisappearTime = 1.0f;
  CSizeLetterTextEffect *psltfx = AddLetterEffect<CSizeLetterTextEffect>();
  // Counted as it stands, an infinite delay would put the end of the text at infinity and it would
  // never leave the queue. As zero it leaves the end at the total, 0 + 0 + 1.
  psltfx->lfx_fLetterDelay = std::numeric_limits<FLOAT>::infinity();
  CTextQueue tq;
  tq.AddText(tec_ptfxc, "Short", FALSE);
  const STextTiming tt = txtGetTextTiming(*tq.tq_cTexts[0]);
  EXPECT_EQ(tt.tt_fTotal, 1.0f);
  EXPECT_EQ(tt.tt_fEnd, 1.0f);
  const CTextRecordingDevice::SDraw *pd = DrawAt(tq, 0.5);
  ASSERT_NE(pd, nullptr);
  // At 0.5 s the text is half way through disappearing, its only phase with any length, so this
  // also checks that the zero-length phases and the delay bring no NaN or infinity into the
  // corners.
  for (const Vector3f &v : pd->d_avPositions) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_EQ(DrawAt(tq, 1.01), nullptr);
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
  // A background fade of no number ends at once.
  Ptr<CTextFXBcgConfig> ptfxbc = new (mdTypeOf<CTextFXBcgConfig>()) CTextFXBcgConfig;
  ptfxbc->tfxbc_ptxTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptfxbc->tfxbc_fFadeTime = std::numeric_limits<FLOAT>::infinity();
  // Starts from a fade in, so that the stay state expected below shows a fade that has ended.
  ptfxbc->tfxbc_tbtsActiveState = TBTS_FADE_IN;
  tq.SetText(nullptr, ptfxbc.Get(), "", FALSE);
  DrawAt(tq, 2.0);
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_STAY);
}

}  // namespace
// Hands the record table above to the reflection system under this block's name.
MD_DECLARE_BLOCK("Engine", "Tests/TextEffectContract", _adrTextEffectContractTest);
