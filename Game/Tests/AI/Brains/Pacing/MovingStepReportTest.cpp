// The end of the brain's moving step: a new current area re-times the
// think-point oscillator, and the step's report in the debugging view.
#include "Game/Tests/AI/Brains/Pacing/PacingSupport.h"
#include "Game/Tests/AI/GenericBehaviors/GenericBehaviorTestSupport.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Movers/MovingStepReport.h"
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"

namespace {

class MovingStepReport : public PacingFixture {
protected:
  // The report's debug objects are kept under the brain and its type, so finding and removing them
  // both go through this handle.
  CMetaHandle Owner(void) const { return CMetaHandle(mf_pbr, mf_pbr->mdGetDataType()); }
  CDebugObject *Find(IDENT idCategory, const char *strLabel) {
    return dbgFindDebugObject(Owner(), idCategory, strLabel);
  }
  CString Text(IDENT idCategory, const char *strLabel) {
    CDebugObject *pdo = Find(idCategory, strLabel);
    return pdo != nullptr ? pdo->do_strText : CString("<missing>");
  }
  // The cast gives null both for a missing object and for one that is not a float. The odd number
  // returned then matches no value expected here.
  FLOAT Value(IDENT idCategory, const char *strLabel) {
    CDebugFloat *pdf = dynamic_cast<CDebugFloat *>(Find(idCategory, strLabel));
    return pdf != nullptr ? pdf->df_fValue : -12345.0f;
  }
  void TearDown(void) override {
    // Must come before the base class tears down, because Owner reads the brain.
    dbgRemoveDebugObjects(Owner(), IDENT(), IDENT());
    PacingFixture::TearDown();
  }
  // Writes the report alone, without a moving step, so that values a test has set by hand are what
  // gets reported.
  void Dump(void) {
    mf_pbr->DumpMovingStep(mf_pen->en_pcbCharacterBehavior.Get(), mf_pbr->en_asd.asd_pcbaCurrentArea, mf_pbr->en_mcd);
  }
};

// Debugging allowed with the report's three categories on, while in scope.
struct SAllReportCategories {
  // As members the three last exactly as long as the struct and end in reverse order.
  CGbtDebugging arc_dbgState{TRUE, dbg_idBrainMomentHandling};
  CGbtDebugging arc_dbgMover{TRUE, dbg_idCharacterMovers};
  CGbtDebugging arc_dbgThink{TRUE, dbg_idGenChaThinkData};
};

}  // namespace

// With areas reaching to 10 m and 100 m, a foe at 5 m is in Near, at 30 m in Far and at 500 m in
// none. The expected counts add up over the steps, so a step that must not tell the oscillator
// repeats the number before it.
TEST_F(MovingStepReport, OnlyAStepThatFindsANewAreaTellsTheOscilator) {
  AddArea("Near", 10.0f);
  AddArea("Far", 100.0f);
  CPctCountingOscilator *pto = NewOscilator<CPctCountingOscilator>();
  const struct {
    FLOAT fFoe;
    const char *strArea;
    INDEX ctChanges;
  } aSteps[] = {
    {30.0f, "Far", 1},   // from none into an area
    {35.0f, "Far", 1},   // the same area
    {5.0f, "Near", 2},   // another area
    {500.0f, "", 2},     // no area
    {5.0f, "Near", 3},   // an area after none
    {6.0f, "Near", 3},
  };
  for (const auto &s : aSteps) {
    SCOPED_TRACE(s.fFoe);
    SetFoeAt(Vector3f(0, 0, -s.fFoe));
    mf_pbr->MovingStep();
    EXPECT_EQ(mf_pbr->en_asd.asd_idCurrentArea, IDENT(s.strArea));
    EXPECT_EQ(pto->co_ctAreaChanges, s.ctChanges);
  }
  // Another behaviour hears nothing of it.
  mf_pbr->SetBehaviorEntity(nullptr);
  // Going from 6 m to 30 m changes the area from Near to Far, which would have raised the count to
  // 4 had the oscillator still been the behaviour.
  SetFoeAt(Vector3f(0, 0, -30));
  mf_pbr->MovingStep();
  EXPECT_EQ(pto->co_ctAreaChanges, 3);
}

TEST_F(MovingStepReport, TheMoverLineNamesReasonClassAndTimeOrNullWithoutAMover) {
  SAllReportCategories arc;
  SetFoeAt(Vector3f(0, 0, -30));
  // A mover that is done leaves the step without one.
  CMvtCountingMover *pmcTemplate = NewMover<CMvtCountingMover>();
  pmcTemplate->cm_cmrAnswer = CMR_REPLACE_ME;
  mf_pbr->SetMover(pmcTemplate, MR_FORCED);
  // The test owns the template and deletes it. The step below must work without it.
  aiDeleteMover(pmcTemplate);
  mf_pbr->MovingStep();
  ASSERT_EQ(mf_pbr->en_hmcCharacterMover, nullptr);
  // The number is the game's time, which the fixture's SetUp put at 10 s.
  EXPECT_EQ(Text(dbg_idCharacterMovers, "Current mover"), CString("Null (10)"));
  SyncTo(12.5);
  // This step begins without a mover and finds one itself, hence the reason and class in the line
  // below.
  mf_pbr->MovingStep();
  ASSERT_NE(mf_pbr->en_hmcCharacterMover, nullptr);
  EXPECT_EQ(Text(dbg_idCharacterMovers, "Current mover"), CString("Area, Towards foe(12.5)"));
  EXPECT_EQ(Text(dbg_idBrainMomentHandling, "Current state"), CString("Default"));
}

TEST_F(MovingStepReport, TheThinkValuesShowWhatPacesTheDecisions) {
  SAllReportCategories arc;
  CCustomBehaviorArea *pcba = AddArea("Hunt", 100.0f);
  SetFoeAt(Vector3f(0, 0, -30));
  // Finds the current area first. The values below are set by hand afterwards, and each is
  // different, so that a mixed-up label shows.
  PrepareStep();
  mf_pbr->en_tmLastActionTime = Time{7 * TIM_ONESECOND};
  mf_pbr->en_mcd.mcd_fMovePeriod = 0.75f;
  CActionSelectionData &asd = mf_pbr->en_asd;
  asd.asd_fAreaRatio = 0.25f;
  asd.asd_fDistanceRatio = 0.5f;
  asd.asd_fInnerAreaDistance = 1.0f;
  asd.asd_fAreaDistance = 2.0f;
  asd.asd_fOuterAreaDistance = 3.0f;
  asd.asd_fHealthRatio = 0.125f;
  // Rises from 2 to 6, so at the area ratio of 0.25 it gives 2 + 0.25 x 4 = 3. Divided by the
  // think frequency of 2 this is the 1.5 s expected below.
  const Vector2f avRise[] = {Vector2f(0, 2), Vector2f(1, 6)};
  // The area holds a plain pointer to its curve, so the old one is deleted before it is replaced.
  grDeleteGraph(pcba->cba_pgrActionFrequencyOverAreaRatio);
  pcba->cba_pgrActionFrequencyOverAreaRatio = grNewGraph<CLinearGraph>(avRise, 2);
  SetThinkFrequency(2.0f);
  // The action period and the area's name both depend on this area, so without it the rest would
  // mean nothing.
  ASSERT_EQ(asd.asd_pcbaCurrentArea, pcba);
  Dump();
  const struct {
    const char *strLabel;
    FLOAT fValue;
  } aValues[] = {
    {"en_tmLastActionTime", 7.0f},
    {"fMovePeriod", 0.75f},
    {"fActionPeriod (no rnd)", 3.0f / 2.0f},
    {"asd_fAreaRatio", 0.25f},
    {"asd_fDistanceRatio", 0.5f},
    {"asd_fInnerAreaDistance", 1.0f},
    {"asd_fAreaDistance", 2.0f},
    {"asd_fOuterAreaDistance", 3.0f},
    {"asd_fHealthRatio", 0.125f},
  };
  for (const auto &v : aValues) EXPECT_FLOAT_EQ(Value(dbg_idGenChaThinkData, v.strLabel), v.fValue) << v.strLabel;
  EXPECT_EQ(Text(dbg_idGenChaThinkData, "Current area"), CString("Hunt"));
  // The oscillator's time is a label without a value.
  EXPECT_EQ(Find(dbg_idGenChaThinkData, "fOscilatorTime"), nullptr);
  EXPECT_TRUE(aiIsMovingStepLabelRegistered(dbg_idGenChaThinkData, "fOscilatorTime"));
  // A frequency not above 0 counts as 1; without a curve or a puppet there
  // is no action period.
  SetThinkFrequency(0.0f);
  Dump();
  EXPECT_FLOAT_EQ(Value(dbg_idGenChaThinkData, "fActionPeriod (no rnd)"), 3.0f);
  const Handle<CPuppetEntity> henPuppet = mf_pbr->en_henPuppet;
  mf_pbr->en_henPuppet = nullptr;
  Dump();
  EXPECT_FLOAT_EQ(Value(dbg_idGenChaThinkData, "fActionPeriod (no rnd)"), -1.0f);
  // Put back before the curve is taken away, so that the next -1 comes from the missing curve
  // alone.
  mf_pbr->en_henPuppet = henPuppet;
  grDeleteGraph(pcba->cba_pgrActionFrequencyOverAreaRatio);
  // The report reads this pointer, so it must not be left pointing at the deleted curve.
  pcba->cba_pgrActionFrequencyOverAreaRatio = nullptr;
  Dump();
  EXPECT_FLOAT_EQ(Value(dbg_idGenChaThinkData, "fActionPeriod (no rnd)"), -1.0f);
  asd.asd_pcbaCurrentArea = nullptr;
  Dump();
  EXPECT_EQ(Text(dbg_idGenChaThinkData, "Current area"), CString("None"));
  // The medium by name.
  const struct {
    INDEX dc;
    const char *strName;
  } aContents[] = {{DC_LAND, "Land"}, {DC_AIR, "Air"}, {DC_WATER, "Water"}, {7, "None"}};
  for (const auto &c : aContents) {
    // The table holds plain numbers and casts them here, which lets its last row try 7, a content
    // without a name of its own that is reported as None.
    asd.asd_dcDipContent = (DipContent)c.dc;
    Dump();
    EXPECT_EQ(Text(dbg_idGenChaThinkData, "Current content"), CString(c.strName)) << c.dc;
  }
}

TEST_F(MovingStepReport, WithEveryCategoryOffNothingIsWrittenButTheLabelsAreRegistered) {
  AddArea("Hunt", 100.0f);
  SetFoeAt(Vector3f(0, 0, -30));
  const INDEX ctBefore = dbgGetDebugObjectCount();
  {
    // Debugging as a whole stays allowed, so it is the categories alone that keep the report from
    // writing.
    CGbtDebugging dbg(TRUE);
    const IDENT aidCategories[] = {dbg_idBrainMomentHandling, dbg_idCharacterMovers, dbg_idGenChaThinkData};
    BOOL abWasActive[3];
    for (INDEX i = 0; i < 3; i++) {
      // The categories are shared by the whole program, so their state is kept and put back after
      // the steps.
      abWasActive[i] = dbgIsCategoryActive(aidCategories[i]);
      dbgSetCategoryActive(aidCategories[i], FALSE);
    }
    mf_pbr->MovingStep();
    // The second step reports the same labels again, which the counts at the end must not show.
    mf_pbr->MovingStep();
    for (INDEX i = 0; i < 3; i++) dbgSetCategoryActive(aidCategories[i], abWasActive[i]);
  }
  EXPECT_EQ(dbgGetDebugObjectCount(), ctBefore);
  const struct {
    IDENT idCategory;
    const char *strLabel;
  } aLabels[] = {
    {dbg_idBrainMomentHandling, "Current state"},
    {dbg_idCharacterMovers, "Current mover"},
    {dbg_idGenChaThinkData, "en_tmLastActionTime"},
    {dbg_idGenChaThinkData, "Current content"},
    {dbg_idGenChaThinkData, "Current area"},
    {dbg_idGenChaThinkData, "fMovePeriod"},
    {dbg_idGenChaThinkData, "fActionPeriod (no rnd)"},
    {dbg_idGenChaThinkData, "asd_fAreaRatio"},
    {dbg_idGenChaThinkData, "asd_fDistanceRatio"},
    {dbg_idGenChaThinkData, "asd_fInnerAreaDistance"},
    {dbg_idGenChaThinkData, "asd_fAreaDistance"},
    {dbg_idGenChaThinkData, "asd_fOuterAreaDistance"},
    {dbg_idGenChaThinkData, "asd_fHealthRatio"},
    {dbg_idGenChaThinkData, "fOscilatorTime"},
  };
  for (const auto &l : aLabels) EXPECT_TRUE(aiIsMovingStepLabelRegistered(l.idCategory, l.strLabel)) << l.strLabel;
  // Each once, however many steps report.
  EXPECT_EQ(aiCountMovingStepLabels(dbg_idGenChaThinkData), 12);
  EXPECT_EQ(aiCountMovingStepLabels(dbg_idCharacterMovers), 1);
}
