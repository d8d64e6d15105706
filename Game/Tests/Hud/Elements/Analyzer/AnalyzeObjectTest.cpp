// The object analyser on the screen: the frame closing in on the object from
// the edges or from a source point, the sound at the end of the
// post-processing's rise, the object behind the viewer, the post-processing
// weights, the end of an analysis and the object's scripts, and timelines
// whose windows last nothing.
#include "Game/Tests/Hud/Elements/Analyzer/AnalyzerWorldSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Game/Hud/Elements/DefaultPresentationParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// The script of the analysed object: it handles "Analyzed" and keeps who
// analysed it.
class CAnalyzedEvents : public CRecordingEvents {
public:
  std::vector<CEntity *> ae_apenAnalyzers;
  using CRecordingEvents::CRecordingEvents;
  void SignalEvent(const ULONG *pul, CScriptEvent *pse) override {
    if (CAnalyzedScriptEvent *pase = dynamic_cast<CAnalyzedScriptEvent *>(pse)) {
      ae_apenAnalyzers.push_back(pase->se_henAnalyzer.Get());
    }
    CRecordingEvents::SignalEvent(pul, pse);
  }
};

class AnalyzeObject : public AnalyzerWorldFixture {
protected:
  // The overlay fill: the quad draw in the overlay's colour.
  const SHudDraw *Fill(void) const {
    for (const SHudDraw &hd : Quads()) {
      if ((hd.hd_col & 0x00FFFFFFUL) == (awf_paop->aop_col2DOverlayMin & 0x00FFFFFFUL)) return &hd;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(AnalyzeObject, TheFrameShrinksFromTheEdgesOrGrowsFromTheSourceOntoTheObject) {
  // Where the object lies: the frame at the end of focusing.
  StartedAgo(awf_paop->aop_fPPIntroduce + awf_paop->aop_fFocusingDuration);
  Frame();
  ASSERT_TRUE(awf_pao->ao_bOnScreen);
  const Box2f boxTarget(awf_pao->ao_fTargetLeft, awf_pao->ao_fTargetTop, awf_pao->ao_fTargetRight,
                        awf_pao->ao_fTargetBottom);
  // A unit box 5 m ahead sits in the middle, well inside the screen.
  EXPECT_NEAR((boxTarget.x0 + boxTarget.x1) / 2, 320.0f, 0.5f);
  EXPECT_NEAR((boxTarget.y0 + boxTarget.y1) / 2, 240.0f, 0.5f);
  EXPECT_GT(boxTarget.x0, 100.0f);
  EXPECT_LT(boxTarget.x1, 540.0f);
  const struct {
    Vector2f vSource;
    Box2f boxStart;  // the frame when the analysis starts
  } _aCases[] = {
    {Vector2f(-1, -1), Box2f(0, 0, 640, 480)},
    {Vector2f(0.5f, 0.5f), Box2f(320, 240, 320, 240)},
    {Vector2f(1.5f, 0.5f), Box2f(0, 0, 640, 480)},
  };
  const FLOAT fFocused = awf_paop->aop_fPPIntroduce + awf_paop->aop_fFocusingDuration;
  for (const auto &c : _aCases) {
    SCOPED_TRACE(testing::Message() << c.vSource.x << ", " << c.vSource.y);
    awf_paop->aop_vFocuseSource = c.vSource;
    for (FLOAT fPart : {0.0f, 0.5f, 1.0f}) {
      StartedAgo(fFocused * fPart);
      Frame();
      EXPECT_NEAR(awf_pao->ao_fFocusFraction, fPart, 1e-3f);
      const SHudDraw *phd = Fill();
      ASSERT_NE(phd, nullptr) << fPart;
      const Box2f boxExpected(c.boxStart.x0 + (boxTarget.x0 - c.boxStart.x0) * fPart,
                              c.boxStart.y0 + (boxTarget.y0 - c.boxStart.y0) * fPart,
                              c.boxStart.x1 + (boxTarget.x1 - c.boxStart.x1) * fPart,
                              c.boxStart.y1 + (boxTarget.y1 - c.boxStart.y1) * fPart);
      EXPECT_NEAR(phd->hd_box.x0, boxExpected.x0, 0.1f) << fPart;
      EXPECT_NEAR(phd->hd_box.y0, boxExpected.y0, 0.1f) << fPart;
      EXPECT_NEAR(phd->hd_box.x1, boxExpected.x1, 0.1f) << fPart;
      EXPECT_NEAR(phd->hd_box.y1, boxExpected.y1, 0.1f) << fPart;
      // The four lines across the draw port pass through the frame's edges.
      ASSERT_GE(awf_ad.ad_aal.size(), 4u);
      EXPECT_EQ(awf_ad.ad_aal[0].al_v0.x, std::floor(boxExpected.x0 + 1e-3f) + 0.5f);
      EXPECT_EQ(awf_ad.ad_aal[0].al_v0.y, 0.5f);
      EXPECT_EQ(awf_ad.ad_aal[0].al_v1.y, 480.5f);
      EXPECT_EQ(awf_ad.ad_aal[3].al_v0.x, 0.5f);
      EXPECT_EQ(awf_ad.ad_aal[3].al_v1.x, 640.5f);
    }
  }
  awf_paop->aop_vFocuseSource = Vector2f(-1, -1);
}

TEST_F(AnalyzeObject, TheScanLinesFillEverySecondRowAndEachPartIsOneDraw) {
  StartedAgo(awf_paop->aop_fPPIntroduce + awf_paop->aop_fFocusingDuration + awf_paop->aop_fScanningDuration / 2);
  Frame();
  ASSERT_TRUE(awf_pao->ao_bOnScreen);
  // The frame's lines, the scan lines and the two outlines: three draws.
  ASSERT_EQ(awf_ad.ad_actLinesPerDraw.size(), 3u);
  EXPECT_EQ(awf_ad.ad_actLinesPerDraw[0], 4);
  EXPECT_EQ(awf_ad.ad_actLinesPerDraw[2], 8);
  const FLOAT fT = awf_pao->ao_fTargetTop, fB = awf_pao->ao_fTargetBottom;
  INDEX ctRows = 0;
  for (FLOAT fY = std::floor(fT); fY < fB; fY += 2.0f) ctRows++;
  EXPECT_EQ(awf_ad.ad_actLinesPerDraw[1], ctRows);
  // Halfway through the scan the rows just above the edge shine in the edge's
  // colour; the rows far from it keep the interlace colour.
  const FLOAT fScanPos = fT + (fB - fT) * 0.5f - 1.0f;
  COLOR colFar = 0, colNear = 0;
  for (size_t i = 4; i < 4 + (size_t)ctRows; i++) {
    const FLOAT fRow = awf_ad.ad_aal[i].al_v0.y - 0.5f;
    const FLOAT fD = fScanPos - fRow;
    if (fD > 0.0f && fD < 2.0f) colNear = awf_ad.ad_aal[i].al_col;
    if (fD < -20.0f) colFar = awf_ad.ad_aal[i].al_col;
  }
  EXPECT_EQ(colFar, awf_paop->aop_col2DOverlayInterlace);
  EXPECT_NE(colNear, colFar);
  // The border keeps its colour without a modified colour property.
  EXPECT_EQ(awf_ad.ad_aal.back().al_col, awf_paop->aop_colFocusBorder);
}

TEST_F(AnalyzeObject, TheSoundPlaysOnceOnTheFrameThatCrossesTheEndOfThePostProcessingRise) {
  Ptr<CStaticSound> pss = sndtestStaticSound(1.0f);
  awf_paop->aop_pbsAnalyze = pss.Get();
  ASSERT_NE(awf_pao->ao_pssSound, nullptr);
  CSoundChannel &sc = *awf_pao->ao_pssSound->ss_pscChannel;
  const FLOAT fStep = prjGetTimeStep();
  ASSERT_GT(fStep, 0.0f);
  const FLOAT P = awf_paop->aop_fPPIntroduce;
  std::vector<FLOAT> afPlayedAt;
  // Frames at a quarter of a step off the steps' grid.
  for (INDEX i = 0; i < 40; i++) {
    const FLOAT t = fStep * ((FLOAT)i + 0.25f);
    StartedAgo(t);
    Frame();
    if (sc.sc_pbsPlaying.Get() == pss.Get()) {
      afPlayedAt.push_back(t);
      sc.Stop();
    }
  }
  ASSERT_EQ(afPlayedAt.size(), 1u);
  EXPECT_GT(afPlayedAt[0], P);
  EXPECT_LE(afPlayedAt[0] - fStep, P + 1e-4f);
  EXPECT_EQ(sc.sc_ulFlags, (ULONG)SCF_VOLUMETRIC);
  EXPECT_EQ(sc.sc_penOwner, nullptr);
  awf_paop->aop_pbsAnalyze = nullptr;
}

TEST_F(AnalyzeObject, AnObjectBehindTheViewerIsNotDrawnButItsAnalysisStillEnds) {
  awf_pen->att_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 5));
  StartedAgo(1.0);
  Frame();
  EXPECT_FALSE(awf_pao->ao_bOnScreen);
  EXPECT_TRUE(Quads().empty());
  EXPECT_TRUE(awf_ad.ad_aal.empty());
  EXPECT_NEAR(awf_pao->ao_fFocusFraction, 1.0f, 1e-6f);
  StartedAgo(3.8);
  Frame();
  EXPECT_EQ(awf_pbr->en_henAnalyzedEntity.Get(), nullptr);
  EXPECT_EQ(awf_pen->att_ctAnalyzed, 1);
  // The next frames have nothing to analyse.
  awf_phud->Render(FALSE, 1.0f);
  EXPECT_FALSE(awf_pao->he_bIsVisible);
  Frame();
  EXPECT_EQ(awf_pen->att_ctAnalyzed, 1);
}

TEST_F(AnalyzeObject, APresetAddsTheRisingAndFallingPostProcessingAndNoPresetStillDraws) {
  Ptr<CPostProcessingPreset> pppp = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
  awf_paop->aop_pppAnalyze = pppp.Get();
  // A preset of one configuration without a shader: the post-processing
  // comes, the model has nothing to be drawn with.
  Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->ResizeConfigs(1);
  const struct {
    BOOL bPreset;
    DOUBLE dAgo;
    FLOAT fWeight;  // -1: no layer
  } _aCases[] = {
    {FALSE, 0.25, -1.0f}, {TRUE, 0.25, 0.5f}, {TRUE, 1.0, 1.0f}, {TRUE, 3.5, 0.25f}, {TRUE, 3.25, 0.5f},
  };
  for (const auto &c : _aCases) {
    SCOPED_TRACE(testing::Message() << c.bPreset << " " << c.dAgo);
    awf_paop->aop_pspShaderPreset = c.bPreset ? psp.Get() : nullptr;
    renClearPostProcessParams();
    StartedAgo(c.dAgo);
    Frame();
    const CStaticStackArray<CPostProcessingLayer> &appl = renGetPostProcessLayers();
    if (c.fWeight < 0.0f) {
      EXPECT_EQ(appl.Count(), 0);
    } else {
      ASSERT_EQ(appl.Count(), 1);
      EXPECT_EQ(appl[0].ppl_pppParams, &pppp->ppp_ppp);
      EXPECT_EQ(appl[0].ppl_fPriority, 9999.0f);
      EXPECT_NEAR(appl[0].ppl_fWeight, c.fWeight, 1e-4f);
    }
    EXPECT_NE(Fill(), nullptr);
  }
  renClearPostProcessParams();
  awf_paop->aop_pspShaderPreset = nullptr;
  awf_paop->aop_pppAnalyze = nullptr;
}

TEST_F(AnalyzeObject, TheEndClearsTheRecordAndTellsAScriptThatHandlesAnalyzed) {
  for (BOOL bHandler : {FALSE, TRUE}) {
    SCOPED_TRACE(bHandler);
    CAnalyzedEvents ae(bHandler ? std::initializer_list<const char *>{"Analyzed"}
                                : std::initializer_list<const char *>{});
    awf_pen->att_ctAnalyzed = 0;
    awf_pbr->en_henAnalyzedEntity = awf_pen;
    StartedAgo(3.74);
    Frame();
    EXPECT_EQ(awf_pbr->en_henAnalyzedEntity.Get(), awf_pen);
    EXPECT_EQ(awf_pen->att_ctAnalyzed, 0);
    StartedAgo(3.76);
    Frame();
    EXPECT_EQ(awf_pbr->en_henAnalyzedEntity.Get(), nullptr);
    EXPECT_EQ(awf_pen->att_ctAnalyzed, 1);
    if (bHandler) {
      EXPECT_EQ(ae.ae_apenAnalyzers, std::vector<CEntity *>{awf_ppup});
    } else {
      EXPECT_TRUE(ae.ae_apenAnalyzers.empty());
    }
  }
}

TEST_F(AnalyzeObject, WindowsOfNoLengthCountAsPassedOnceReachedAndNeverGiveNaN) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    FLOAT t, fStart, fLength, fExpected;
  } _aFractions[] = {
    {0.0f, 0.0f, 0.0f, 1.0f}, {-0.01f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f, 1.0f},
    {0.49f, 0.5f, 0.0f, 0.0f}, {0.75f, 0.5f, 0.5f, 0.5f}, {2.0f, 0.5f, 0.5f, 1.0f},
  };
  for (const auto &c : _aFractions) {
    EXPECT_EQ(SAnalyzeTimeline::Fraction(c.t, c.fStart, c.fLength), c.fExpected) << c.t << " " << c.fStart;
  }
  // Every duration 0, not finite or below 0; counts below 0.
  for (FLOAT fBad : {0.0f, fNaN, std::numeric_limits<FLOAT>::infinity(), -2.0f}) {
    SCOPED_TRACE(fBad);
    for (FLOAT *pf : {&awf_paop->aop_fFocusingDuration, &awf_paop->aop_fScanningDuration,
                      &awf_paop->aop_f2DPulsatingDuration, &awf_paop->aop_f3DPulsatingDuration,
                      &awf_paop->aop_fFadeOutDuration, &awf_paop->aop_fPPIntroduce, &awf_paop->aop_fPPRemove}) {
      *pf = fBad;
    }
    awf_paop->aop_ct3DPulsating = -3;
    awf_paop->aop_ctHighlightedEdges = -1;
    const SAnalyzeTimeline at = SAnalyzeTimeline::FromParams(*awf_paop);
    EXPECT_EQ(at.at_fEnd, 0.0f);
    for (FLOAT t : {-1.0f, 0.0f}) EXPECT_TRUE(std::isfinite(at.PostProcessingWeight(t))) << t;
    // Started now: every window has been reached and none has ended the
    // analysis yet (it ends after the end).
    awf_pbr->en_henAnalyzedEntity = awf_pen;
    StartedAgo(0.0);
    Frame();
    for (FLOAT f : {awf_pao->ao_fOverallFraction, awf_pao->ao_fFocusFraction, awf_pao->ao_fScanFraction,
                    awf_pao->ao_f2DPulsationFraction, awf_pao->ao_f3DPulsationFraction}) {
      EXPECT_EQ(f, 1.0f);
    }
    EXPECT_EQ(awf_pao->ao_fFadeFactor, 0.0f);
    EXPECT_EQ(awf_pbr->en_henAnalyzedEntity.Get(), awf_pen);
    StartedAgo(0.05);
    Frame();
    EXPECT_EQ(awf_pbr->en_henAnalyzedEntity.Get(), nullptr);
  }
}

TEST_F(AnalyzeObject, TheDefaultDatabaseHoldsTheRecordWithItsDefaults) {
  Ptr<CHudElementsParamsDatabase> phed(new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase);
  hudAddDefaultAnalyzerParams(phed.Get());
  ASSERT_EQ(phed->hed_chepHudElementsParams.Count(), 1);
  const CAnalyzeObjectParams *paop = dynamic_cast<CAnalyzeObjectParams *>(phed->hed_chepHudElementsParams[0]);
  ASSERT_NE(paop, nullptr);
  EXPECT_EQ(paop->aop_pspShaderPreset.Get(), nullptr);
  EXPECT_EQ(paop->aop_idModifiedColorProperty, IDENT());
  const FLOAT afDurations[] = {paop->aop_fFocusingDuration,   paop->aop_fScanningDuration,
                               paop->aop_f2DPulsatingDuration, paop->aop_f3DPulsatingDuration,
                               paop->aop_fFadeOutDuration,     paop->aop_fPPIntroduce,
                               paop->aop_fPPRemove};
  const FLOAT afExpected[] = {0.5f, 0.5f, 0.25f, 1.0f, 0.5f, 0.5f, 1.0f};
  for (INDEX i = 0; i < 7; i++) EXPECT_EQ(afDurations[i], afExpected[i]) << i;
  EXPECT_EQ(paop->aop_ct2DPulsating, 1);
  EXPECT_EQ(paop->aop_ct3DPulsating, 3);
  EXPECT_EQ(paop->aop_ctHighlightedEdges, 10);
  EXPECT_EQ(paop->aop_vFocuseSource, Vector2f(-1, -1));
  EXPECT_EQ(paop->aop_col3DOverlay, 0xFFFF0000UL);
  EXPECT_EQ(paop->aop_colScanEdge, 0x40BFBFFFUL);
  EXPECT_EQ(paop->aop_colNoiseMax, 0x807F7FFFUL);
  // The record makes the element.
  CHudElement *phe = paop->CreateElement();
  EXPECT_NE(dynamic_cast<CAnalyzeObject *>(phe), nullptr);
  obDeleteObject(phe);
}

TEST_F(AnalyzeObject, TheBorderPulsesOnlyWithAModifiedColorProperty) {
  Ptr<CShaderPreset> psp(tstNewStandardMaterial(0xFFFFFFFFUL));
  ASSERT_NE(psp.Get(), nullptr);
  ASSERT_GE(psp->sc_ascShaderConfigs.Count(), 1);
  awf_paop->aop_pspShaderPreset = psp.Get();
  const SAnalyzeTimeline at = SAnalyzeTimeline::FromParams(*awf_paop);
  const FLOAT fPulses = at.at_fPulsed3D - at.at_fPulsed2D;
  const struct {
    const char *strProperty;
    FLOAT fInto;        // seconds into the 3D pulsation
    ULONG ulBorderAlpha;
  } _aCases[] = {
    {"", 0.0f, 0x80},
    {"", fPulses / 6, 0x80},
    {"base color", 0.0f, 0x00},  // the pulse starts low
    {"base color", fPulses / 6, 0x80},  // a third pulse's top: the border's own
  };
  for (const auto &c : _aCases) {
    SCOPED_TRACE(testing::Message() << c.strProperty << " " << c.fInto);
    awf_paop->aop_idModifiedColorProperty = IDENT(c.strProperty);
    awf_pao->ao_colBorderFactor = 0xFFFFFFFFUL;
    StartedAgo(at.at_fPulsed2D + c.fInto);
    Frame();
    ASSERT_FALSE(awf_ad.ad_aal.empty());
    EXPECT_EQ(awf_ad.ad_aal.back().al_col >> 24, c.ulBorderAlpha);
    EXPECT_EQ(awf_ad.ad_aal.back().al_col & 0xFFFFFFUL, awf_paop->aop_colFocusBorder & 0xFFFFFFUL);
  }
  awf_paop->aop_idModifiedColorProperty = IDENT();
  awf_paop->aop_pspShaderPreset = nullptr;
}
