// Text queues: the life of a text through its phases, fading clears, letter
// delays, the background's fades, replacing texts, and the text box in 3D.

#include "Engine/Rendering/Tests/Text/TextTestFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/RenCmds/Commands/EfxRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/TextRenderables.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include <cmath>

namespace {

// A letter effect that only delays.
class CTqDelayEffect : public CLetterEffect {
public:
  INDEX tq_ctApplied = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTqDelayEffect>(); }
  void ApplyEffect(CTextEffectLetter &, FLOAT) override { tq_ctApplied++; }
  CString mdGetName(void) override { return "Delay"; }
};
// A background effect that halves the picture.
class CTqHalfBcgFX : public CTextBcgFX {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTqHalfBcgFX>(); }
  void ApplyEffect(CTextBcgContext &tbc, FLOAT fFactor) override { tbc.tbc_fSizeFactor = 0.5f * fFactor; }
};
constexpr SDeclRecord _adrTextQueueTest[] = {
  mdStruct<CTqDelayEffect>("CTqDelayEffect").Base("CLetterEffect"),
  mdStruct<CTqHalfBcgFX>("CTqHalfBcgFX").Base("CTextBcgFX"),
};

class TextQueue : public TextFixture {
protected:
  Ptr<CTextEffectConfiguration> tq_ptfxc;
  Ptr<CTextEffectConfiguration> tq_ptfxcOther;
  void SetUp() override {
    TextFixture::SetUp();
    tq_ptfxc = NewConfig(1.0f, 2.0f, 1.0f);
    tq_ptfxcOther = NewConfig(1.0f, 2.0f, 1.0f);
  }
  void TearDown() override {
    tq_ptfxc = nullptr;
    tq_ptfxcOther = nullptr;
    TextFixture::TearDown();
  }
  Ptr<CTextEffectConfiguration> NewConfig(FLOAT fAppear, FLOAT fStay, FLOAT fDisappear) {
    CTextEffectConfiguration *ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
    ptfxc->tfxc_fAppearTime = fAppear;
    ptfxc->tfxc_fStayTime = fStay;
    ptfxc->tfxc_fDisappearTime = fDisappear;
    ptfxc->tfxc_fiFontInstance.SetFont(tf_pfnt.Get());
    return ptfxc;
  }
  // Draws the queue at a moment; whether any letter was drawn.
  BOOL DrawnAt(CTextQueue &tq, DOUBLE dSeconds) {
    At(dSeconds);
    tf_rd.trd_adDraws.clear();
    tq.RenderTexts2D(FALSE);
    return !tf_rd.trd_adDraws.empty();
  }
};

TEST_F(TextQueue, ATextLivesThroughItsThreePhasesAndIsRemoved) {
  CTextQueue tq;
  ASSERT_EQ(tq.AddText(tq_ptfxc.Get(), "Hello", FALSE), 1);
  for (DOUBLE d : {0.0, 0.5, 1.5, 3.5, 3.99, 4.0}) {
    EXPECT_TRUE(DrawnAt(tq, d)) << d;
    EXPECT_EQ(tq.tq_cTexts.Count(), 1) << d;
  }
  EXPECT_FALSE(DrawnAt(tq, 4.01));
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
}

TEST_F(TextQueue, StayForeverLoopsInTheStayPhaseUntilAFadingClear) {
  CTextQueue tq;
  tq.AddText(tq_ptfxc.Get(), "Sign", TRUE);
  for (DOUBLE d : {0.5, 2.0, 3.5, 10.25, 100.0}) {
    EXPECT_TRUE(DrawnAt(tq, d)) << d;
    const STextTiming tt = txtGetTextTiming(*tq.tq_cTexts[0]);
    EXPECT_GE(tt.tt_fTime, d < 1.0 ? 0.0f : 1.0f) << d;
    EXPECT_LE(tt.tt_fTime, 3.0f) << d;
  }
  At(10.25);
  EXPECT_NEAR(txtGetTextTiming(*tq.tq_cTexts[0]).tt_fTime, 2.25f, 1e-3f);
  // The clear moves it to the start of its disappear phase.
  tq.ClearTextFade(tq_ptfxc.Get());
  ASSERT_EQ(tq.tq_cTexts.Count(), 1);
  EXPECT_TRUE(tq.tq_cTexts[0]->tiq_bFadingOut);
  EXPECT_FALSE(tq.tq_cTexts[0]->tiq_bStayForever);
  EXPECT_TRUE(DrawnAt(tq, 11.2));
  // Clearing again while it fades does not restart it.
  tq.ClearTextFade(tq_ptfxc.Get());
  EXPECT_TRUE(DrawnAt(tq, 11.25));
  EXPECT_FALSE(DrawnAt(tq, 11.26));
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
}

TEST_F(TextQueue, AFadingClearLeavesATextThatIsAlreadyDisappearing) {
  CTextQueue tq;
  tq.AddText(tq_ptfxc.Get(), "Bye", FALSE);
  At(3.5);
  tq.ClearTexts(nullptr, TRUE);
  EXPECT_FALSE(tq.tq_cTexts[0]->tiq_bFadingOut);
  EXPECT_EQ(tq.tq_cTexts[0]->tiq_tmStartTime, tf_tmStart);
  // Without fading, all go at once.
  tq.AddText(tq_ptfxcOther.Get(), "Other", FALSE);
  tq.ClearTexts(nullptr, FALSE);
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
}

TEST_F(TextQueue, ALetterDelayExtendsTheLife) {
  CTqDelayEffect *plfx = new (mdTypeOf<CTqDelayEffect>()) CTqDelayEffect;
  plfx->lfx_fLetterDelay = 0.1f;
  tq_ptfxc->tfxc_clfxEffects.Add(plfx);
  CTextQueue tq;
  tq.AddText(tq_ptfxc.Get(), "abcdefghij", FALSE);
  EXPECT_NEAR(txtGetTextTiming(*tq.tq_cTexts[0]).tt_fEnd, 5.0f, 1e-5f);
  EXPECT_TRUE(DrawnAt(tq, 4.99));
  EXPECT_GT(plfx->tq_ctApplied, 0);
  EXPECT_FALSE(DrawnAt(tq, 5.01));
  // An inactive effect delays nothing.
  plfx->lfx_bActive = FALSE;
  tq.AddText(tq_ptfxc.Get(), "abcdefghij", FALSE);
  EXPECT_NEAR(txtGetTextTiming(*tq.tq_cTexts[0]).tt_fEnd, 4.0f, 1e-5f);
}

TEST_F(TextQueue, TimingNeverDividesByZero) {
  CTextQueue tq;
  // Phases of length 0 (negative times count as 0) are complete at once.
  Ptr<CTextEffectConfiguration> ptfxcZero = NewConfig(-1.0f, 0.0f, -2.0f);
  tq.AddText(ptfxcZero.Get(), "Flash", FALSE);
  STextTiming tt = txtGetTextTiming(*tq.tq_cTexts[0]);
  EXPECT_EQ(tt.tt_fTotal, 0.0f);
  EXPECT_EQ(tt.tt_fProgress, 1.0f);
  EXPECT_FALSE(tt.tt_bRunOut);
  INDEX iPhase = 0;
  FLOAT fFraction = -1.0f;
  txtGetTextPhase(tt, 0.0f, iPhase, fFraction);
  EXPECT_EQ(iPhase, 3);
  EXPECT_EQ(fFraction, 1.0f);
  EXPECT_TRUE(DrawnAt(tq, 0.0));
  EXPECT_FALSE(DrawnAt(tq, 0.01));
  // Stay-forever without a stay phase holds where appearing ends.
  Ptr<CTextEffectConfiguration> ptfxcNoStay = NewConfig(1.0f, 0.0f, 1.0f);
  At(0.0);
  tq.AddText(ptfxcNoStay.Get(), "Hold", TRUE);
  At(50.0);
  tt = txtGetTextTiming(*tq.tq_cTexts[0]);
  EXPECT_EQ(tt.tt_fTime, 1.0f);
  EXPECT_FALSE(tt.tt_bRunOut);
  txtGetTextPhase(tt, tt.tt_fTime, iPhase, fFraction);
  EXPECT_TRUE(std::isfinite(fFraction));
  EXPECT_TRUE(DrawnAt(tq, 50.0));
}

TEST_F(TextQueue, TheBackgroundFadesInAndOut) {
  Ptr<CTextFXBcgConfig> ptfxbc = new (mdTypeOf<CTextFXBcgConfig>()) CTextFXBcgConfig;
  ptfxbc->tfxbc_ptxTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptfxbc->tfxbc_fFadeTime = 0.5f;
  ptfxbc->tfxbc_tbtsActiveState = TBTS_FADE_IN;
  ptfxbc->tfxbc_ctbfxEffects.Add(new (mdTypeOf<CTqHalfBcgFX>()) CTqHalfBcgFX);
  CTextQueue tq;
  // A background alone sets the background and keeps the texts.
  tq.AddText(tq_ptfxc.Get(), "Kept", TRUE);
  tq.SetText(nullptr, ptfxbc.Get(), "ignored", FALSE);
  EXPECT_EQ(tq.tq_ptfxbcBackCfg.Get(), ptfxbc.Get());
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_FADE_IN);
  ASSERT_EQ(tq.tq_cTexts.Count(), 1);
  EXPECT_STREQ(tq.tq_cTexts[0]->tiq_strText, "Kept");
  tq.ClearAllTexts();

  EXPECT_TRUE(DrawnAt(tq, 0.25));
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_FADE_IN);
  // Halfway in and halved by the effect: a quarter of the text space.
  ASSERT_EQ(tf_rd.trd_adDraws.size(), 1u);
  EXPECT_NEAR(tf_rd.trd_adDraws[0].d_avPositions[0].x, (1.0f - 0.25f) * 320.0f, 1e-3f);
  EXPECT_NEAR(tf_rd.trd_adDraws[0].d_avPositions[2].y, (1.0f + 0.25f) * 240.0f, 1e-3f);
  EXPECT_TRUE(DrawnAt(tq, 0.5));
  EXPECT_TRUE(DrawnAt(tq, 0.51));
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_STAY);
  EXPECT_TRUE(DrawnAt(tq, 5.0));

  tq.tq_tbtsBackFXState = TBTS_FADE_OUT;
  At(5.0);
  tq.tq_tmBackFXTriggered = tim_tmCurrentTime;
  EXPECT_TRUE(DrawnAt(tq, 5.5));
  EXPECT_FALSE(DrawnAt(tq, 5.51));
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_NONE);
}

TEST_F(TextQueue, SetTextReplacesTheTextsOfItsConfigurationOnly) {
  CTextQueue tq;
  tq.SetText(tq_ptfxc.Get(), nullptr, "one", FALSE);
  tq.SetText(tq_ptfxcOther.Get(), "other");
  tq.SetText(tq_ptfxc.Get(), "two");
  ASSERT_EQ(tq.tq_cTexts.Count(), 2);
  INDEX ctOfFirst = 0;
  for (INDEX i = 0; i < tq.tq_cTexts.Count(); i++) {
    const CTextInQueue &tiq = *tq.tq_cTexts[i];
    if (tiq.tiq_pTextFXCfg.Get() != tq_ptfxc.Get()) continue;
    ctOfFirst++;
    EXPECT_STREQ(tiq.tiq_strText, "two");
    EXPECT_FALSE(tiq.tiq_bStayForever);
  }
  EXPECT_EQ(ctOfFirst, 1);
  // Seeds count up from the queue's counter.
  EXPECT_EQ(tq.tq_cTexts[0]->tiq_iRnd + 2, tq.tq_iRndCounter);

  // Neither configuration: one report, no change; so for null clears.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  tq.SetText(nullptr, nullptr, "x", FALSE);
  tq.SetText(nullptr, "x");
  tq.ClearTextFade(nullptr);
  tq.ClearText(nullptr);
  EXPECT_EQ(tq.tq_cTexts.Count(), 2);
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports + 1);
  // An empty text is not queued, nor one without a configuration.
  EXPECT_EQ(tq.AddText(tq_ptfxc.Get(), "", FALSE), 0);
  EXPECT_EQ(tq.AddText(nullptr, "x", FALSE), 0);
  tq.ClearText(tq_ptfxcOther.Get());
  EXPECT_EQ(tq.tq_cTexts.Count(), 1);
  tq.ClearTextFade(tq_ptfxc.Get());
  EXPECT_EQ(tq.tq_cTexts.Count(), 1);
  EXPECT_TRUE(tq.tq_cTexts[0]->tiq_bFadingOut);
}

// The fading set lets the old texts of the configuration run out beside the
// new one; the clears of all texts reach every configuration.
TEST_F(TextQueue, SetTextFadeKeepsTheOldTextFadingAndClearAllReachesEveryText) {
  CTextQueue tq;
  tq.SetText(tq_ptfxc.Get(), "old");
  tq.SetText(tq_ptfxcOther.Get(), "other");
  tq.SetTextFade(tq_ptfxc.Get(), "new", TRUE);
  ASSERT_EQ(tq.tq_cTexts.Count(), 3);
  for (INDEX i = 0; i < tq.tq_cTexts.Count(); i++) {
    const CTextInQueue &tiq = *tq.tq_cTexts[i];
    const BOOL bOld = strcmp(tiq.tiq_strText, "old") == 0;
    EXPECT_EQ(tiq.tiq_bFadingOut, bOld) << tiq.tiq_strText;
    EXPECT_EQ(tiq.tiq_bStayForever, strcmp(tiq.tiq_strText, "new") == 0) << tiq.tiq_strText;
  }
  tq.SetTextFade(nullptr, "x");  // the code guard; nothing changes
  EXPECT_EQ(tq.tq_cTexts.Count(), 3);
  tq.SetTextFade(tq_ptfxcOther.Get(), "");  // fades the old one, adds nothing
  EXPECT_EQ(tq.tq_cTexts.Count(), 3);

  tq.ClearAllTextsFade();
  ASSERT_EQ(tq.tq_cTexts.Count(), 3);
  for (INDEX i = 0; i < tq.tq_cTexts.Count(); i++) EXPECT_TRUE(tq.tq_cTexts[i]->tiq_bFadingOut) << i;
  tq.ClearAllTexts();
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
}

// A configuration without a font draws with the default font; without
// that neither nothing is drawn. Drawn or not, a text runs out on time, so
// a queue of texts that cannot be drawn does not grow without end.
TEST_F(TextQueue, ATextWithoutFontTakesTheDefaultOneAndRunsOutOnTime) {
  Ptr<CTextEffectConfiguration> ptfxcNoFont = NewConfig(0.0f, 0.1f, 0.0f);
  ptfxcNoFont->tfxc_fiFontInstance.SetFont(nullptr);
  CTextQueue tq;
  tq.AddText(ptfxcNoFont.Get(), "ghost", FALSE);
  EXPECT_TRUE(DrawnAt(tq, 0.05));
  gfxSetDefaultFont(nullptr);
  EXPECT_FALSE(DrawnAt(tq, 0.06));
  EXPECT_EQ(tq.tq_cTexts.Count(), 1);
  EXPECT_FALSE(DrawnAt(tq, 10.0));
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
  gfxSetDefaultFont(&tf_fi);
}

TEST_F(TextQueue, ATextBoxInTheWorldMapsTheTextSpaceByItsWidth) {
  CTextQueue tq;
  tq.AddText(tq_ptfxc.Get(), "3D", FALSE);
  At(1.5);
  tf_rd.trd_adDraws.clear();
  const QuatVect qv(Quaternion::Identity(), Vector3f(10, 20, 30));
  tq.RenderTexts3D(qv, Box3f(-3.2f, -2.4f, 0.0f, 3.2f, 2.4f, 0.0f), FALSE, FALSE, FALSE);
  ASSERT_EQ(tf_rd.trd_adDraws.size(), 1u);
  const Matrix34f &m = tf_rd.trd_adDraws[0].d_mObject;
  const Vector3f vCentre = m * Vector3f(320, 240, 0);
  EXPECT_NEAR(vCentre.x, 10.0f, 1e-4f);
  EXPECT_NEAR(vCentre.y, 20.0f, 1e-4f);
  EXPECT_NEAR(vCentre.z, 30.0f, 1e-4f);
  const Vector3f vRight = m * Vector3f(420, 240, 0);
  EXPECT_NEAR(Length(vRight - vCentre), 1.0f, 1e-4f);  // 100 text units are 1 unit
  EXPECT_NEAR(Length(m * Vector3f(320, 340, 0) - vCentre), 1.0f, 1e-4f);
  // Back faces are culled again afterwards, and the placement restored.
  EXPECT_EQ(tf_rd.gd_gpfCullFace, GFX_BACK);
  EXPECT_EQ(tf_rd.gd_mObject, Matrix34f::Identity());
  // Double-sided text draws without culling.
  tf_rd.trd_adDraws.clear();
  tq.RenderTexts3D(qv, Box3f(-3.2f, -2.4f, 0.0f, 3.2f, 2.4f, 0.0f), FALSE, TRUE, FALSE);
  ASSERT_FALSE(tf_rd.rd_ardDraws.empty());
  EXPECT_EQ(tf_rd.rd_ardDraws.back().rd_gpfCull, GFX_NONE);
}

TEST_F(TextQueue, EffectCommandsNeedTheViewerInsideTheBox) {
  CTextRenderable2D *ptr = new (mdTypeOf<CTextRenderable2D>()) CTextRenderable2D;
  CTextRenderable2D &tr = *ptr;
  EXPECT_EQ(tr.GetBoundingBox(), Box3f(-1, -1, -1, 1, 1, 1));
  EXPECT_FALSE(tr.trfx_bRenderTextRegion);
  CViewRenCmd vrc;
  CEfxRenCmd erc;
  erc.rc_pvrcParent = &vrc;
  vrc.vrc_vViewerPosition = Vector3f(0.5f, 1.0f, -1.0f);
  EXPECT_TRUE(erc.CullEffect(&tr));
  EXPECT_EQ(erc.GetRenderable(), &tr);
  vrc.vrc_vViewerPosition = Vector3f(0.0f, 1.01f, 0.0f);
  CEfxRenCmd ercOut;
  ercOut.rc_pvrcParent = &vrc;
  EXPECT_FALSE(ercOut.CullEffect(&tr));
  // Executing draws the queue over the screen.
  tr.trfx_tqTextQueue.AddText(tq_ptfxc.Get(), "Overlay", FALSE);
  tf_rd.trd_adDraws.clear();
  erc.Execute();
  EXPECT_EQ(tf_rd.trd_adDraws.size(), 1u);
  obDeleteObject(ptr);
}

TEST_F(TextQueue, DrawingOverTheScreenLeavesTheDevicesMatricesAsItFoundThem) {
  CTextQueue tq;
  tq.AddText(tq_ptfxc.Get(), "Hello", FALSE);
  Matrix34f mObject = Matrix34f::Identity(), mView = Matrix34f::Identity();
  mObject.m03 = 7.0f;
  mView.m13 = -3.0f;
  Matrix44f mProjection = Matrix44f::Identity();
  mProjection.m00 = 0.25f;
  tf_rd.SetObjectPlacement(mObject);
  tf_rd.SetViewPlacement(mView);
  tf_rd.SetProjection(mProjection);
  EXPECT_TRUE(DrawnAt(tq, 1.5));
  EXPECT_EQ(tf_rd.gd_mObject, mObject);
  EXPECT_EQ(tf_rd.gd_mView, mView);
  EXPECT_EQ(tf_rd.gd_mProjection, mProjection);
}

}  // namespace
MD_DECLARE_BLOCK("Engine", "Tests/TextQueue", _adrTextQueueTest);
