// The shaped approaches: their reflected shape, defaults and clones, the
// checks after reading, the diamond's path and debug vectors, the curve's
// fades, the V's leg and the weave's angle.
#include "Game/Tests/AI/Movers/Approach/ApproachTestSupport.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

using ApproachMovers = ApproachFixture;

// Null survives the static_cast as null, so a name the registry does not know reaches the caller's
// null check. The cast itself checks nothing: a name that belongs to a type which is not a struct
// must not be passed.
const CDataType_Struct *StructNamed(const char *strName) {
  return static_cast<const CDataType_Struct *>(mdFindDataTypeByName(strName));
}

}  // namespace

// The movers of the table are never installed, so the loop deletes each one itself. The lone
// strife after the loop does go into the brain, to show that the override of 0.25 s arrives as the
// brain's own move period.
TEST_F(ApproachMovers, TheKindsAreOfferedUnderTheirTitlesAndNeedAFoe) {
  const struct {
    SMoveCharacter *pmc;
    const char *strClass;
    const char *strTitle;
    // What GetMovingPeriodOverride is expected to return; -1 where the kind brings no period of
    // its own.
    FLOAT fPeriod;
  } aKinds[] = {
    {NewMover<CMCDiamond>(), "CMCDiamond", "Diamond", -1.0f},
    {NewMover<CMCMellon>(), "CMCMellon", "Mellon", -1.0f},
    {NewMover<CMCStaticRandomVDistance>(), "CMCStaticRandomVDistance", "Static random V distance", -1.0f},
    {NewMover<CMCPatternMoving>(), "CMCPatternMoving", "Patern moving", -1.0f},
    {NewMover<CMCVQ1DampAngleStrife>(), "CMCVQ1DampAngleStrife", "VQ1 damp angle strife", 0.25f},
    {NewMover<CMCVQ1ParallelRandomDistance>(), "CMCVQ1ParallelRandomDistance", "VQ1 parallel random distance",
     0.25f},
  };
  for (const auto &k : aKinds) {
    SCOPED_TRACE(k.strClass);
    const CDataType_Struct *pdts = StructNamed(k.strClass);
    ASSERT_NE(pdts, nullptr);
    // Pointers are compared, so the type the object reports must be the very one found by name,
    // not just an equal description.
    EXPECT_EQ(k.pmc->mdGetDataType(), pdts);
    EXPECT_EQ(pdts->GetBaseStruct(), mdTypeOf<SMoveCharacter>());
    EXPECT_EQ(pdts->dtst_idDisplayName, IDENT(k.strTitle));
    EXPECT_EQ(k.pmc->GetDisplayName(), CString(k.strTitle));
    EXPECT_FALSE(k.pmc->CanWorkWithoutFoe());
    EXPECT_TRUE(k.pmc->CanUseNavigation());
    // The first-episode kinds keep their period at any distance.
    for (const FLOAT fDistance : {-1.0f, 0.0f, 25.0f, 1000.0f}) EXPECT_EQ(k.pmc->GetMovingPeriodOverride(fDistance), k.fPeriod);
    aiDeleteMover(k.pmc);
  }
  Install(NewMover<CMCVQ1DampAngleStrife>());
  EXPECT_FLOAT_EQ(mf_pbr->GetMovePeriod(), 0.25f);
}

// Members are matched by index, so swapping two declarations fails here just as a renamed member
// or a changed text does. A new member needs its entry at the same place in this table.
TEST_F(ApproachMovers, TheKindsDeclareTheirMembersInOrderWithTheirTexts) {
  using SMembers = std::vector<std::pair<const char *, const char *>>;
  const struct {
    const char *strClass;
    SMembers aMembers;
  } aKinds[] = {
    {"CMCDiamond",
     {{"mc_amdAllovedMovingDirections", "Allowed moving directions"},
      {"mc_fMinOffset", "Min offset"},
      {"mc_fMaxOffset", "Max offset"},
      {"mc_fRandomOffset", "Random offset"},
      {"mc_fRandomizeOffsetPeriod", "Randomize offset period"},
      {"mc_fDispersionDistance", "Dispersion distance"},
      {"mc_fFocusingDistance", "Focusing distance"},
      {"mc_fOffsetRnd", ""},
      {"mc_tmLastOffsetRandomization", ""}}},
    {"CMCMellon",
     {{"mc_amdAllovedMovingDirections", "Allowed moving directions"},
      {"mc_fMinAngle", "Min angle"},
      {"mc_fMaxAngle", "Max angle"},
      {"mc_bFadeOutOnTimer", "Fade out on timer"},
      {"mc_bFadeOutOnDistance", "Fade out on distance"}}},
    {"CMCStaticRandomVDistance",
     {{"mc_amdAllovedMovingDirections", "Allowed moving directions"},
      {"mc_fMinAngle", "Min angle"},
      {"mc_fMaxAngle", "Max angle"},
      {"mc_fMinDuration", "Min duration"},
      {"mc_fMaxDuration", "Max duration"}}},
    {"CMCPatternMoving",
     {{"pm_fPatternPeriodMin", "Pattern period min"},
      {"pm_fPatternPeriodMax", "Pattern period max"},
      {"pm_pgrHAngleMin", "FWD Angle over period (min)"},
      {"pm_pgrHAngleMax", "FWD Angle over period (max)"},
      {"pm_pgrPatternMultiplier", "Pattern power (over area ratio)"}}},
    {"CMCVQ1DampAngleStrife",
     {{"mc_fMinAngle", "Min angle"},
      {"mc_fMaxAngle", "Max angle"},
      {"mc_fTimeDamp", "Time damp"},
      {"mc_fDampFactor", "Damp factor"},
      {"mc_fInitialDistance", ""}}},
    {"CMCVQ1ParallelRandomDistance",
     {{"mc_fMinDistance", "Min distance"},
      {"mc_fMaxDistance", "Max distance"},
      {"mc_fMinAngle", "Min angle"},
      {"mc_fMaxAngle", "Max angle"},
      {"mc_fInitialDistance", ""}}},
  };
  for (const auto &k : aKinds) {
    SCOPED_TRACE(k.strClass);
    const CDataType_Struct *pdts = StructNamed(k.strClass);
    ASSERT_NE(pdts, nullptr);
    // Fatal on purpose: the loop below uses one index for both lists, and with differing counts it
    // could read past the end of aMembers.
    ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)k.aMembers.size());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
      EXPECT_EQ(stm.stm_idName, IDENT(k.aMembers[i].first));
      EXPECT_EQ(stm.stm_idDisplayName, IDENT(k.aMembers[i].second));
      // Only the weave's curves are owned.
      const bool bCurve = std::strncmp(k.aMembers[i].first, "pm_pgr", 6) == 0;
      // The flag must be set on the curve pointers and clear on the rest. The clone test below
      // depends on it in effect: there each curve has to come out as a copy, not as a shared
      // pointer.
      EXPECT_EQ((stm.stm_ulFlags & MDF_OWNS) != 0, bCurve) << k.aMembers[i].first;
    }
  }
  const struct {
    AllowedMovingDirections amd;
    const char *strName;
    const char *strText;
  } aDirections[] = {
    {AMD_LEFT, "AMD_LEFT", "Left"},
    {AMD_RIGHT, "AMD_RIGHT", "Right"},
    {AMD_LEFT_AND_RIGHT, "AMD_LEFT_AND_RIGHT", "Both left and right"},
  };
  CDataType *pdtDirections = mdFindDataTypeByName("AllowedMovingDirections");
  ASSERT_NE(pdtDirections, nullptr);
  // Has to hold before the static_cast in the loop, which would otherwise treat some other kind of
  // type as a value field.
  ASSERT_EQ(pdtDirections->dt_slKind, DTK_VALUEFIELD);
  for (const auto &d : aDirections) {
    SCOPED_TRACE(d.strName);
    const CDataType_ValueFieldEntry *pvfe = static_cast<CDataType_ValueField *>(pdtDirections)->FindEntryByValue(d.amd);
    ASSERT_NE(pvfe, nullptr);
    EXPECT_EQ(pvfe->vfe_strName, CString(d.strName));
    EXPECT_EQ(pvfe->vfe_strDisplayText, CString(d.strText));
    // Starts at a number that is not expected from the lookup, so a call that returns TRUE without
    // writing its result fails the comparison below.
    SLONG sl = -5;
    EXPECT_TRUE(mdFindEnumValueByText(IDENT("AllowedMovingDirections"), d.strText, sl));
    EXPECT_EQ(sl, (SLONG)d.amd);
  }
}

// The objects are built directly on the stack, so this sees what the constructors set, before any
// reading or installing. Exact comparison is fine because the values are stored as given and not
// computed.
TEST_F(ApproachMovers, NewKindsHoldTheirDefaults) {
  const CMCDiamond md;
  EXPECT_EQ(md.mc_amdAllovedMovingDirections, AMD_LEFT_AND_RIGHT);
  EXPECT_EQ(md.mc_fMinOffset, 5.0f);
  EXPECT_EQ(md.mc_fMaxOffset, 10.0f);
  EXPECT_EQ(md.mc_fRandomOffset, 5.0f);
  EXPECT_EQ(md.mc_fRandomizeOffsetPeriod, -1.0f);
  EXPECT_EQ(md.mc_fDispersionDistance, 5.0f);
  EXPECT_EQ(md.mc_fFocusingDistance, 5.0f);
  // Outside the range [-0.5, 0.5] of a drawn share, so it can stand for "nothing drawn yet". Taken
  // as a share it would shrink the usual 7.5 m offset by 5 m to 2.5 m, which the diamond tests
  // would notice.
  EXPECT_EQ(md.mc_fOffsetRnd, -1.0f);
  // A hundred seconds before time zero, so once a period is set the first draw is due at once, as
  // long as the period is shorter than that.
  EXPECT_EQ(md.mc_tmLastOffsetRandomization.value, -100 * TIM_ONESECOND);
  const CMCMellon mm;
  EXPECT_EQ(mm.mc_amdAllovedMovingDirections, AMD_LEFT_AND_RIGHT);
  EXPECT_EQ(mm.mc_fMinAngle, 10.0f);
  EXPECT_EQ(mm.mc_fMaxAngle, 60.0f);
  EXPECT_TRUE(mm.mc_bFadeOutOnTimer);
  EXPECT_TRUE(mm.mc_bFadeOutOnDistance);
  const CMCStaticRandomVDistance mv;
  EXPECT_EQ(mv.mc_amdAllovedMovingDirections, AMD_LEFT_AND_RIGHT);
  EXPECT_EQ(mv.mc_fMinAngle, 10.0f);
  EXPECT_EQ(mv.mc_fMaxAngle, 60.0f);
  EXPECT_EQ(mv.mc_fMinDuration, 1.0f);
  EXPECT_EQ(mv.mc_fMaxDuration, 5.0f);
  const CMCPatternMoving mp;
  EXPECT_EQ(mp.pm_fPatternPeriodMin, 5.0f);
  EXPECT_EQ(mp.pm_fPatternPeriodMax, 10.0f);
  // Without curves a new weave has an angle of 0 and heads straight at the foe, which the test of
  // straight headings uses.
  EXPECT_EQ(mp.pm_pgrHAngleMin, nullptr);
  EXPECT_EQ(mp.pm_pgrHAngleMax, nullptr);
  EXPECT_EQ(mp.pm_pgrPatternMultiplier, nullptr);
  const CMCVQ1DampAngleStrife ms;
  // With zero angles a new strife goes straight at the foe; the test of straight headings installs
  // it just as it is built.
  for (const FLOAT f : {ms.mc_fMinAngle, ms.mc_fMaxAngle, ms.mc_fTimeDamp, ms.mc_fDampFactor, ms.mc_fInitialDistance}) {
    EXPECT_EQ(f, 0.0f);
  }
  const CMCVQ1ParallelRandomDistance mr;
  for (const FLOAT f : {mr.mc_fMinDistance, mr.mc_fMaxDistance, mr.mc_fMinAngle, mr.mc_fMaxAngle, mr.mc_fInitialDistance}) {
    EXPECT_EQ(f, 0.0f);
  }
}

TEST_F(ApproachMovers, ACloneOfAWeaveOwnsCopiesOfItsCurves) {
  CMCPatternMoving *pmcTemplate = NewMover<CMCPatternMoving>();
  pmcTemplate->pm_pgrHAngleMin = grNewGraph<CValueGraph>(10.0f);
  pmcTemplate->pm_pgrHAngleMax = grNewGraph<CValueGraph>(30.0f);
  pmcTemplate->pm_pgrPatternMultiplier = grNewGraph<CValueGraph>(0.5f);
  pmcTemplate->pm_fPatternPeriodMin = 3.0f;
  // The brain takes a copy and leaves the template to the caller. That is why the mover is fetched
  // from the brain again and why the template is deleted by hand further down.
  mf_pbr->SetMover(pmcTemplate, MR_FORCED);
  CMCPatternMoving *pmc = static_cast<CMCPatternMoving *>(mf_pbr->en_hmcCharacterMover);
  ASSERT_NE(pmc, nullptr);
  ASSERT_NE(pmc, pmcTemplate);
  const struct {
    CGraph *pgrClone, *pgrTemplate;
    FLOAT fValue;
  } aCurves[] = {
    {pmc->pm_pgrHAngleMin, pmcTemplate->pm_pgrHAngleMin, 10.0f},
    {pmc->pm_pgrHAngleMax, pmcTemplate->pm_pgrHAngleMax, 30.0f},
    {pmc->pm_pgrPatternMultiplier, pmcTemplate->pm_pgrPatternMultiplier, 0.5f},
  };
  for (const auto &c : aCurves) {
    ASSERT_NE(c.pgrClone, nullptr);
    // Equal values alone would also pass if both movers pointed at one graph, so the addresses are
    // compared too.
    EXPECT_NE(c.pgrClone, c.pgrTemplate);
    EXPECT_EQ(c.pgrClone->Evaluate(0.3f), c.fValue);
  }
  EXPECT_EQ(pmc->pm_fPatternPeriodMin, 3.0f);
  // The clone lives on without its template.
  aiDeleteMover(pmcTemplate);
  // The step has to evaluate the clone's curves after the template is gone; a curve shared with
  // the template would show up here.
  EXPECT_EQ(Step(), CMR_OK);
  mf_pbr->StopMover();
}

TEST_F(ApproachMovers, AfterReadingUnknownDirectionsBendEitherWayAndNumbersWithoutValueCountAsZero) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // Runs the after-reading operation directly on a mover, without a stream. It starts from the
  // mover's own type, so the checks of the kind and those of its base both run, as the speed
  // multiplier of the diamond shows.
  const auto PostRead = [](SMoveCharacter *pmc) {
    mdApplyOperation(DTO_POSTREAD, pmc->mdGetDataType(), pmc, DTOB(DTO_POSTREAD), 0);
  };
  CMCDiamond *pmd = NewMover<CMCDiamond>();
  // A number none of the three directions has. The other kinds try -1 and 1000, so values below
  // and far above the range are covered as well.
  pmd->mc_amdAllovedMovingDirections = (AllowedMovingDirections)3;
  pmd->mc_fMinOffset = fNaN;
  pmd->mc_fMaxOffset = fInf;
  pmd->mc_fRandomOffset = -fInf;
  pmd->mc_fRandomizeOffsetPeriod = fNaN;
  pmd->mc_fDispersionDistance = fInf;
  pmd->mc_fFocusingDistance = fNaN;
  pmd->mc_fOffsetRnd = fNaN;
  pmd->mc_fSpeedMultiplier = fNaN;
  PostRead(pmd);
  EXPECT_EQ(pmd->mc_amdAllovedMovingDirections, AMD_LEFT_AND_RIGHT);
  for (const FLOAT f : {pmd->mc_fMinOffset, pmd->mc_fMaxOffset, pmd->mc_fRandomOffset, pmd->mc_fRandomizeOffsetPeriod,
                        pmd->mc_fDispersionDistance, pmd->mc_fFocusingDistance}) {
    // A NaN left in place fails too, since NaN compares unequal to everything, zero included.
    EXPECT_EQ(f, 0.0f);
  }
  // Back to -1 and not to 0: zero lies within [-0.5, 0.5] and would pass for a share that had
  // really been drawn.
  EXPECT_EQ(pmd->mc_fOffsetRnd, -1.0f);
  // The base's own numbers are checked as well.
  EXPECT_EQ(pmd->mc_fSpeedMultiplier, 1.0f);
  aiDeleteMover(pmd);

  CMCMellon *pmm = NewMover<CMCMellon>();
  pmm->mc_amdAllovedMovingDirections = (AllowedMovingDirections)-1;
  pmm->mc_fMinAngle = fNaN;
  pmm->mc_fMaxAngle = fInf;
  PostRead(pmm);
  EXPECT_EQ(pmm->mc_amdAllovedMovingDirections, AMD_LEFT_AND_RIGHT);
  // The angles of the curve, and of the V below, fall back to their defaults of 10 and 60 degrees;
  // the durations of the V and the remaining numbers of the kinds become 0.
  EXPECT_EQ(pmm->mc_fMinAngle, 10.0f);
  EXPECT_EQ(pmm->mc_fMaxAngle, 60.0f);
  aiDeleteMover(pmm);

  CMCStaticRandomVDistance *pmv = NewMover<CMCStaticRandomVDistance>();
  pmv->mc_amdAllovedMovingDirections = (AllowedMovingDirections)1000;
  pmv->mc_fMinAngle = -fInf;
  pmv->mc_fMinDuration = fNaN;
  pmv->mc_fMaxDuration = fInf;
  PostRead(pmv);
  EXPECT_EQ(pmv->mc_amdAllovedMovingDirections, AMD_LEFT_AND_RIGHT);
  EXPECT_EQ(pmv->mc_fMinAngle, 10.0f);
  EXPECT_EQ(pmv->mc_fMinDuration, 0.0f);
  EXPECT_EQ(pmv->mc_fMaxDuration, 0.0f);
  aiDeleteMover(pmv);

  CMCPatternMoving *pmp = NewMover<CMCPatternMoving>();
  pmp->pm_fPatternPeriodMin = fNaN;
  pmp->pm_fPatternPeriodMax = -fInf;
  PostRead(pmp);
  EXPECT_EQ(pmp->pm_fPatternPeriodMin, 0.0f);
  EXPECT_EQ(pmp->pm_fPatternPeriodMax, 0.0f);
  aiDeleteMover(pmp);

  CMCVQ1DampAngleStrife *pms = NewMover<CMCVQ1DampAngleStrife>();
  pms->mc_fMinAngle = fNaN;
  pms->mc_fMaxAngle = fInf;
  pms->mc_fTimeDamp = fNaN;
  pms->mc_fDampFactor = -fInf;
  pms->mc_fInitialDistance = fNaN;
  PostRead(pms);
  for (const FLOAT f : {pms->mc_fMinAngle, pms->mc_fMaxAngle, pms->mc_fTimeDamp, pms->mc_fDampFactor,
                        pms->mc_fInitialDistance}) {
    EXPECT_EQ(f, 0.0f);
  }
  aiDeleteMover(pms);

  CMCVQ1ParallelRandomDistance *pmr = NewMover<CMCVQ1ParallelRandomDistance>();
  pmr->mc_fMinDistance = fNaN;
  pmr->mc_fMaxDistance = fInf;
  pmr->mc_fMinAngle = -fInf;
  pmr->mc_fMaxAngle = fNaN;
  pmr->mc_fInitialDistance = fInf;
  PostRead(pmr);
  for (const FLOAT f : {pmr->mc_fMinDistance, pmr->mc_fMaxDistance, pmr->mc_fMinAngle, pmr->mc_fMaxAngle,
                        pmr->mc_fInitialDistance}) {
    EXPECT_EQ(f, 0.0f);
  }
  aiDeleteMover(pmr);
}

// ---- Heading straight at the foe ----

TEST_F(ApproachMovers, StrafeVAndWeaveWithoutAnglesHeadStraightAtTheFoe) {
  // With both durations 0 the leg is over at the first step, whatever random number is used, so
  // the V's default angles of 10 to 60 degrees never come into play.
  CMCStaticRandomVDistance *pmcV = NewMover<CMCStaticRandomVDistance>();
  pmcV->mc_fMinDuration = 0.0f;
  pmcV->mc_fMaxDuration = 0.0f;
  const struct {
    SMoveCharacter *pmc;
    const char *strKind;
    Vector3f vGoal;
  } aKinds[] = {
    // The strafe aims at the foe itself, and so does the V once its leg is
    // over.
    {NewMover<CMCVQ1DampAngleStrife>(), "damp angle strife", Vector3f(0, 0, -30)},
    {pmcV, "static random V", Vector3f(0, 0, -30)},
    // The weave steps one period of running (0.5 s at 4 m/s) along the way.
    {NewMover<CMCPatternMoving>(), "pattern", Vector3f(0, 0, -2)},
  };
  for (const auto &k : aKinds) {
    SCOPED_TRACE(k.strKind);
    Install(k.pmc);
    // From the first step on, at any time, and from wherever the walker
    // stands on the way.
    for (const DOUBLE dSeconds : {10.0, 10.1, 13.7, 60.0}) {
      ASSERT_EQ(Step(dSeconds), CMR_OK);
      EXPECT_TRUE(SentThrough(k.vGoal)) << dSeconds;
    }
    MoveWalkerTo(Vector3f(0, 0, -10));
    ASSERT_EQ(Step(61.0), CMR_OK);
    // Two kinds aim at the foe, so their goal stays at z = -30 from anywhere on the way. The
    // weave's goal moves along with the walker: from z = -10 it is 2 m further on, at -12.
    EXPECT_TRUE(SentThrough(k.vGoal.z == -30.0f ? k.vGoal : Vector3f(0, 0, -12)));
    // The next mover takes its start point from where the walker stands, so the walker goes back
    // to the origin first.
    MoveWalkerTo(Vector3f(0, 0, 0));
    mf_pbr->StopMover();
  }
}

// ---- The diamond ----

namespace {

class ApproachDiamond : public ApproachFixture {
protected:
  // A diamond bending to the side, started at the origin.
  CMCDiamond *StartDiamond(AllowedMovingDirections amd) {
    CMCDiamond *pmc = NewMover<CMCDiamond>();
    pmc->mc_amdAllovedMovingDirections = amd;
    // The returned mover is the one at work in the brain. Later changes to members must go through
    // this pointer, because the brain works on a copy.
    pmc = Install(pmc);
    // EXPECT and not ASSERT: the fatal checks of GoogleTest return without a value and do not
    // compile in a function that returns one.
    EXPECT_EQ(Step(), CMR_OK);
    return pmc;
  }
};

}  // namespace

// The offset is 5 + (10 - 5) x 0.5 = 7.5 m. How far the walker has come is its straight distance
// from the start: at (7.5, -5) that is the root of 56.25 + 25, about 9.0139 m, or 0.3005 of the 30
// m. Adding 0.1 gives a goal at z = -12.01. At (7.5, -25.5) it is 26.58 m, past the 25 m where
// focusing begins, so the goal is the foe.
TEST_F(ApproachDiamond, DispersesToTheCornerRunsAlongTheOffsetLineAndFocusesOnTheFoe) {
  // The walker's random number 0.5: an offset of 7.5 m; the foe lies along
  // -z, so the right-hand side is +x. The corner is 5 m along and 7.5 m out.
  const struct {
    Vector3f vWalker;
    Vector3f vGoal;
    const char *strLeg;
  } aLegs[] = {
    {Vector3f(0, 0, 0), Vector3f(7.5f, 0, -5), "dispersing"},
    {Vector3f(3, 0, -2), Vector3f(7.5f, 0, -5), "still dispersing"},
    // A tenth of the way ahead of how far it has come, on the offset line.
    {Vector3f(7.5f, 0, -5), Vector3f(7.5f, 0, -30 * (9.0139f / 30 + 0.1f)), "on the offset line"},
    {Vector3f(7.5f, 0, -20), Vector3f(7.5f, 0, -30 * (21.3600f / 30 + 0.1f)), "further on"},
    {Vector3f(7.5f, 0, -25.5f), Vector3f(0, 0, -30), "focusing"},
  };
  for (const AllowedMovingDirections amd : {AMD_RIGHT, AMD_LEFT}) {
    // The left-hand diamond is the mirror image, so one table serves both sides with the sign of x
    // turned.
    const FLOAT fSide = amd == AMD_RIGHT ? 1.0f : -1.0f;
    StartDiamond(amd);
    for (const auto &l : aLegs) {
      SCOPED_TRACE(testing::Message() << l.strLeg << ", side " << fSide);
      MoveWalkerTo(Vector3f(l.vWalker.x * fSide, 0, l.vWalker.z));
      ASSERT_EQ(Step(), CMR_OK);
      // Wider than the default tolerance because the distances 9.0139 and 21.3600 in the table are
      // rounded.
      EXPECT_TRUE(SentThrough(Vector3f(l.vGoal.x * fSide, 0, l.vGoal.z), 2e-3f));
    }
    MoveWalkerTo(Vector3f(0, 0, 0));
  }
}

TEST_F(ApproachDiamond, BothWaysBendsByTheMoversOwnRandomNumber) {
  const struct {
    FLOAT fRnd;
    FLOAT fX;
  } aCases[] = {{0.25f, 7.5f}, {0.5f, 7.5f}, {0.75f, -7.5f}};
  CMCDiamond *pmc = StartDiamond(AMD_LEFT_AND_RIGHT);
  for (const auto &c : aCases) {
    // Taken up by the very next step, so the side is worked out anew at each step and not fixed at
    // the start.
    pmc->mc_fRnd = c.fRnd;
    ASSERT_EQ(Step(), CMR_OK);
    EXPECT_TRUE(SentThrough(Vector3f(c.fX, 0, -5))) << c.fRnd;
  }
}

TEST_F(ApproachDiamond, AFoeOnTheStartPointKeepsTheWalkerWhereItIs) {
  // Placed before the mover starts, so the way from start to foe has length zero from the first
  // step on. Shares of the way would then divide by zero, and the goal must still come out as a
  // proper point.
  SetFoeAt(Vector3f(0, 0, 0));
  CMCDiamond *pmc = StartDiamond(AMD_RIGHT);
  EXPECT_TRUE(SentThrough(Vector3f(0, 0, 0)));
  // With neither dispersion nor focusing the share of no way is the whole
  // way, which is still the start.
  pmc->mc_fDispersionDistance = 0.0f;
  pmc->mc_fFocusingDistance = 0.0f;
  ASSERT_EQ(Step(11.0), CMR_OK);
  EXPECT_TRUE(SentThrough(Vector3f(0, 0, 0)));
}

// With the default period of -1 nothing is drawn, and both the share and its time stamp keep their
// starting values however late the step comes.
TEST_F(ApproachDiamond, TheOffsetWandersOnlyWithAPeriod) {
  CMCDiamond *pmc = StartDiamond(AMD_RIGHT);
  for (const DOUBLE dSeconds : {10.5, 20.0, 500.0}) {
    ASSERT_EQ(Step(dSeconds), CMR_OK);
    EXPECT_TRUE(SentThrough(Vector3f(7.5f, 0, -5))) << dSeconds;
    EXPECT_EQ(pmc->mc_fOffsetRnd, -1.0f);
    EXPECT_EQ(pmc->mc_tmLastOffsetRandomization.value, -100 * TIM_ONESECOND);
  }
  // Every 2 s a new share of the random offset, in [-0.5, 0.5].
  pmc->mc_fRandomizeOffsetPeriod = 2.0f;
  ASSERT_EQ(Step(600.0), CMR_OK);
  const FLOAT fFirst = pmc->mc_fOffsetRnd;
  EXPECT_GE(fFirst, -0.5f);
  EXPECT_LE(fFirst, 0.5f);
  // The drawn share scales the random offset of 5 m and is added to the usual 7.5 m. A share of
  // 0.2, for example, puts the corner 8.5 m out.
  EXPECT_TRUE(SentThrough(Vector3f(7.5f + fFirst * 5.0f, 0, -5)));
  // Exactly one period after the draw at 600 s the old share still holds; a new one needs more
  // than 2 s, as at 602.5 s.
  ASSERT_EQ(Step(602.0), CMR_OK);
  EXPECT_EQ(pmc->mc_fOffsetRnd, fFirst);
  ASSERT_EQ(Step(602.5), CMR_OK);
  EXPECT_NE(pmc->mc_fOffsetRnd, fFirst);
  // The stamp is the time of the step that drew, not the moment the period ran out, so the next
  // period counts from 602.5 s.
  EXPECT_EQ(pmc->mc_tmLastOffsetRandomization.value, (SQUAD)(602.5 * TIM_ONESECOND));
}

namespace {

// Debugging state is global to the process, so this fixture saves what it finds, lets the test
// switch it freely and puts it back afterwards. Otherwise one test would change what later ones
// see.
class ApproachDiamondDebug : public ApproachDiamond {
protected:
  // Set only when this fixture started the configuration, so TearDown leaves alone one that was
  // already running.
  BOOL add_bStartedConfig = FALSE;
  BOOL add_bAllowed = FALSE;
  BOOL add_bActive = FALSE;

  void SetUp(void) override {
    ApproachDiamond::SetUp();
    // The configuration must exist before the lines below, which read its settings through the
    // pointer.
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      add_bStartedConfig = TRUE;
    }
    dbgRegisterDebugCategory(dbg_idCharacterMovers);
    add_bAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
    add_bActive = dbgIsCategoryActive(dbg_idCharacterMovers);
    dbgRemoveAllDebugObjects();
  }
  void TearDown(void) override {
    dbgRemoveAllDebugObjects();
    // Restored while the configuration still exists; stopping it comes after both settings are
    // back.
    dbgSetCategoryActive(dbg_idCharacterMovers, add_bActive);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = add_bAllowed;
    if (add_bStartedConfig) svcStopDebugConfig();
    ApproachDiamond::TearDown();
  }
  // The vectors are looked up under the brain, not under the mover. Null means that no such object
  // exists or that it is of another kind; the tests read it as "not shown".
  CDebugViewPointVector *Vector(const char *strName) {
    return dynamic_cast<CDebugViewPointVector *>(
      dbgFindDebugObject(CMetaHandle(mf_pbr, mf_pbr->mdGetDataType()), dbg_idCharacterMovers, strName));
  }
};

}  // namespace

// The three vectors form one path: each begins where the one before ends, from the start by the
// corner at 5 m and the turn at 30 - 5 = 25 m to the foe.
TEST_F(ApproachDiamondDebug, ShowsItsThreeLegsOnlyWhileDebuggingTheMovers) {
  const struct {
    const char *strName;
    Vector3f vFrom, vTo;
  } aLegs[] = {
    {"Diamond: dispersion", Vector3f(0, 0, 0), Vector3f(7.5f, 0, -5)},
    {"Diamond: offset", Vector3f(7.5f, 0, -5), Vector3f(7.5f, 0, -25)},
    {"Diamond: focus", Vector3f(7.5f, 0, -25), Vector3f(0, 0, -30)},
  };
  // Both switches have to be on before the diamond starts, because the vectors are looked for
  // right after its first step.
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  dbgSetCategoryActive(dbg_idCharacterMovers, TRUE);
  CMCDiamond *pmc = StartDiamond(AMD_RIGHT);
  for (const auto &l : aLegs) {
    SCOPED_TRACE(l.strName);
    const CDebugViewPointVector *pdv = Vector(l.strName);
    ASSERT_NE(pdv, nullptr);
    EXPECT_LT(Length(pdv->dvpv_vPoint - l.vFrom), 1e-4f);
    // The object holds a point and a vector from it, so the end of a leg is their sum.
    EXPECT_LT(Length(pdv->dvpv_vPoint + pdv->dvpv_vVector - l.vTo), 1e-4f);
  }
  const Vector3f vShownGoal = Goal();
  // Off: the next step takes them away and moves the same way.
  dbgSetCategoryActive(dbg_idCharacterMovers, FALSE);
  // MoveStep is called directly, so time and walker stay as they were and the goal can be compared
  // exactly with the one sent while the vectors were shown.
  ASSERT_EQ(pmc->MoveStep(), CMR_OK);
  for (const auto &l : aLegs) EXPECT_EQ(Vector(l.strName), nullptr) << l.strName;
  EXPECT_EQ(Goal(), vShownGoal);
  // Not allowed: nothing, even with the category on.
  dbgGetDebugConfig()->dc_bDebuggingAllowed = FALSE;
  dbgSetCategoryActive(dbg_idCharacterMovers, TRUE);
  ASSERT_EQ(pmc->MoveStep(), CMR_OK);
  for (const auto &l : aLegs) EXPECT_EQ(Vector(l.strName), nullptr) << l.strName;
}

// ---- The curve ----

namespace {

class ApproachMellon : public ApproachFixture {
protected:
  // A curve bending right with mover random number 0.25: 22.5 degrees at
  // full angle.
  CMCMellon *StartMellon(BOOL bTimer, BOOL bDistance, FLOAT fAutoOffTime, FLOAT fAutoOffDistance) {
    CMCMellon *pmc = NewMover<CMCMellon>();
    pmc->mc_bFadeOutOnTimer = bTimer;
    pmc->mc_bFadeOutOnDistance = bDistance;
    pmc->mc_fAutoOffTime = fAutoOffTime;
    pmc->mc_fAutoOffDistance = fAutoOffDistance;
    pmc = Install(pmc);
    EXPECT_EQ(Step(), CMR_OK);
    // Set on the installed mover after its first step, so the steps of the test see it: 10 + (60 -
    // 10) x 0.25 = 22.5 degrees. Being below 0.5 it also picks the right-hand side.
    pmc->mc_fRnd = 0.25f;
    return pmc;
  }
  // One second of running from the walker, turned from the foe's direction
  // by the angle (x' = x cos a - z sin a, z' = x sin a + z cos a).
  Vector3f Expected(const Vector3f &vWalker, const Vector3f &vToFoe, FLOAT fDegrees) const {
    const FLOAT a = Rad(fDegrees);
    // For a foe along -z this gives (sin a, -cos a): a positive angle leads to +x, the right-hand
    // side. The factor 4 is one second at 4 m/s.
    return vWalker + Vector3f(vToFoe.x * std::cos(a) - vToFoe.z * std::sin(a), 0,
                              vToFoe.x * std::sin(a) + vToFoe.z * std::cos(a)) * 4.0f;
  }
};

}  // namespace

TEST_F(ApproachMellon, FadesByTheAutoOffTimeAndDistanceOnlyWhereBothAreSetAndAsked) {
  const struct {
    BOOL bTimer, bDistance;
    FLOAT fAutoOffTime, fAutoOffDistance;
    // Clock time, with the mover started at 10 s. At 20 s it has used 10 of its 40 s, which leaves
    // 0.75 of the angle; at 50 s nothing is left.
    DOUBLE dSeconds;
    FLOAT fZ;  // where the walker stands
    FLOAT fDegrees;
    const char *strCase;
  } aCases[] = {
    {FALSE, FALSE, 40.0f, 2.0f, 30.0, -20.0f, 22.5f, "neither fade keeps the full angle to the end"},
    {TRUE, TRUE, -1.0f, -1.0f, 1000.0, -20.0f, 22.5f, "no auto-off settings, no fade"},
    {TRUE, FALSE, 40.0f, 2.0f, 20.0, -20.0f, 22.5f * 0.75f, "a quarter of the time gone"},
    {TRUE, FALSE, 40.0f, 2.0f, 50.0, 0.0f, 0.0f, "all of the time gone"},
    // (12.5 - 5) / 30 of the way past the auto-off distance.
    {FALSE, TRUE, 40.0f, 5.0f, 10.0, -12.5f, 22.5f * 0.75f, "a quarter of the way"},
    {FALSE, TRUE, 40.0f, 5.0f, 10.0, -4.0f, 22.5f, "not yet past the auto-off distance"},
    {TRUE, TRUE, 40.0f, 5.0f, 20.0, -12.5f, 22.5f * 0.75f * 0.75f, "both"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    StartMellon(c.bTimer, c.bDistance, c.fAutoOffTime, c.fAutoOffDistance);
    // Moved only after the first step, so the start stays at the origin and the distance come is
    // the walker's z without its sign.
    MoveWalkerTo(Vector3f(0, 0, c.fZ));
    ASSERT_EQ(Step(c.dSeconds), CMR_OK);
    EXPECT_TRUE(SentThrough(Expected(Vector3f(0, 0, c.fZ), Vector3f(0, 0, -1), c.fDegrees)));
    MoveWalkerTo(Vector3f(0, 0, 0));
    mf_pbr->StopMover();
  }
}

TEST_F(ApproachMellon, BendsToTheAllowedSideAndStraightensTowardsTheFoeFromWhereverTheWalkerIs) {
  const struct {
    AllowedMovingDirections amd;
    // One number gives both the size and, where both sides are allowed, the side: 0.6 means 10 +
    // 50 x 0.6 = 40 degrees, and to the left because it is above 0.5.
    FLOAT fRnd;
    FLOAT fDegrees;  // min 10 + 50 x the random number, signed
  } aCases[] = {
    {AMD_RIGHT, 0.9f, 55.0f},
    {AMD_LEFT, 0.1f, -15.0f},
    {AMD_LEFT_AND_RIGHT, 0.5f, 35.0f},
    {AMD_LEFT_AND_RIGHT, 0.6f, -40.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.amd << "/" << c.fRnd);
    CMCMellon *pmc = StartMellon(FALSE, FALSE, -1.0f, -1.0f);
    pmc->mc_amdAllovedMovingDirections = c.amd;
    pmc->mc_fRnd = c.fRnd;
    // Off the start line: the angle is taken from the walker's own way to
    // the foe (3-4-5 triangle).
    MoveWalkerTo(Vector3f(18, 0, -6));
    ASSERT_EQ(Step(), CMR_OK);
    // From (18, -6) the foe lies (-18, -24) away, 30 m, hence the direction (-0.6, -0.8). A curve
    // that kept to the line from the start would be turned from (0, -1) instead and miss this
    // goal.
    EXPECT_TRUE(SentThrough(Expected(Vector3f(18, 0, -6), Vector3f(-0.6f, 0, -0.8f), c.fDegrees)));
    MoveWalkerTo(Vector3f(0, 0, 0));
    mf_pbr->StopMover();
  }
}

TEST_F(ApproachMellon, AStartOnTheFoeDoesNotFadeByDistance) {
  CMCMellon *pmc = StartMellon(FALSE, TRUE, -1.0f, 5.0f);
  // Puts the start on the foe, so the length to divide by is zero. The walker is 10 m from that
  // start, beyond the auto-off distance of 5 m, so the fade is due and must be left out for the
  // zero length alone.
  pmc->mc_vStarted = Vector3f(0, 0, -30);
  MoveWalkerTo(Vector3f(0, 0, -20));
  ASSERT_EQ(Step(), CMR_OK);
  EXPECT_TRUE(SentThrough(Expected(Vector3f(0, 0, -20), Vector3f(0, 0, -1), 22.5f)));
}

// ---- The V ----

TEST_F(ApproachMovers, TheVRunsItsLegAtAFixedAngleToTheStartLineThenAtTheFoe) {
  const struct {
    AllowedMovingDirections amd;
    FLOAT fMinAngle, fMaxAngle;
    FLOAT fDegrees;  // with mover random number 0.25
  } aCases[] = {
    {AMD_RIGHT, 10.0f, 60.0f, 22.5f},
    {AMD_LEFT, 10.0f, 60.0f, -22.5f},
    // Only the sizes of the angles count.
    {AMD_RIGHT, -10.0f, -60.0f, 22.5f},
    {AMD_LEFT_AND_RIGHT, 10.0f, -60.0f, 22.5f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.amd << ": " << c.fMinAngle << " to " << c.fMaxAngle);
    CMCStaticRandomVDistance *pmc = NewMover<CMCStaticRandomVDistance>();
    pmc->mc_amdAllovedMovingDirections = c.amd;
    pmc->mc_fMinAngle = c.fMinAngle;
    pmc->mc_fMaxAngle = c.fMaxAngle;
    // Equal limits make the leg 2 s long whatever random number chooses between them.
    pmc->mc_fMinDuration = 2.0f;
    pmc->mc_fMaxDuration = 2.0f;
    pmc = Install(pmc);
    ASSERT_EQ(Step(10.0), CMR_OK);
    pmc->mc_fRnd = 0.25f;
    // Wherever the walker is, the leg keeps its direction to the start line.
    const FLOAT a = Rad(c.fDegrees);
    // The start line runs along -z, so this is (0, -1) turned by the angle, with positive angles
    // to the right.
    const Vector3f vLeg(std::sin(a), 0, -std::cos(a));
    for (const Vector3f &vWalker : {Vector3f(0, 0, 0), Vector3f(3, 0, -4), Vector3f(-6, 0, -1)}) {
      MoveWalkerTo(vWalker);
      ASSERT_EQ(Step(11.9), CMR_OK);
      EXPECT_TRUE(SentThrough(vWalker + vLeg * 4.0f));
    }
    ASSERT_EQ(Step(12.0), CMR_OK);
    EXPECT_TRUE(SentThrough(Vector3f(0, 0, -30)));
    MoveWalkerTo(Vector3f(0, 0, 0));
    mf_pbr->StopMover();
  }
}

// ---- The weave ----

namespace {

class ApproachPattern : public ApproachFixture {
protected:
  // A weave of period 4 s (2 to 6 by the walker's random number 0.5).
  CMCPatternMoving *StartPattern(CGraph *pgrMin, CGraph *pgrMax, CGraph *pgrMultiplier) {
    CMCPatternMoving *pmc = NewMover<CMCPatternMoving>();
    pmc->pm_fPatternPeriodMin = 2.0f;
    pmc->pm_fPatternPeriodMax = 6.0f;
    // The curves must be in place before Install, as the brain works with copies of them from then
    // on.
    pmc->pm_pgrHAngleMin = pgrMin;
    pmc->pm_pgrHAngleMax = pgrMax;
    pmc->pm_pgrPatternMultiplier = pgrMultiplier;
    pmc = Install(pmc);
    EXPECT_EQ(Step(10.0), CMR_OK);
    return pmc;
  }
  // One period's run (2 m) from the walker, the foe's direction turned the
  // weave's way: x' = x cos a + z sin a, z' = -x sin a + z cos a.
  Vector3f Expected(const Vector3f &vWalker, const Vector3f &vToFoe, FLOAT fDegrees) const {
    const FLOAT a = Rad(fDegrees);
    // Turns the other way round from the curve's helper: for a foe along -z it gives (-sin a, -cos
    // a), so a positive angle leads to -x, the left. The factor 2 is 0.5 s at 4 m/s.
    return vWalker + Vector3f(vToFoe.x * std::cos(a) + vToFoe.z * std::sin(a), 0,
                              -vToFoe.x * std::sin(a) + vToFoe.z * std::cos(a)) * 2.0f;
  }
  // A straight line over the phase from 0 to 1: Line(0, 40) gives 10 at phase 0.25.
  static CGraph *Line(FLOAT fAt0, FLOAT fAt1) {
    const Vector2f av[] = {Vector2f(0, fAt0), Vector2f(1, fAt1)};
    return grNewGraph<CLinearGraph>(av, 2);
  }
};

}  // namespace

// The phase counts from the start at 10 s: at 11 s it is 1 / 4 = 0.25, where the curves give 10
// and 50 and the blend 30 degrees. At 15 s it is 1.25 periods, so 0.25 again. A curve without its
// partner is used as it stands, not halved.
TEST_F(ApproachPattern, TheAngleFollowsTheCurvesOverThePhaseOfThePeriod) {
  const struct {
    BOOL bMin, bMax;
    DOUBLE dSeconds;
    FLOAT fDegrees;
    const char *strCase;
  } aCases[] = {
    // Min 0 to 40 and max 40 to 80 over the phase, blended by 0.5.
    {TRUE, TRUE, 10.0, 20.0f, "both at phase 0"},
    {TRUE, TRUE, 11.0, 30.0f, "both at phase 0.25"},
    {TRUE, TRUE, 15.0, 30.0f, "both a period later"},
    {TRUE, FALSE, 12.0, 20.0f, "the min curve alone at phase 0.5"},
    {FALSE, TRUE, 12.0, 60.0f, "the max curve alone at phase 0.5"},
    {FALSE, FALSE, 12.0, 0.0f, "none"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    StartPattern(c.bMin ? Line(0, 40) : nullptr, c.bMax ? Line(40, 80) : nullptr, nullptr);
    ASSERT_EQ(Step(c.dSeconds), CMR_OK);
    EXPECT_TRUE(SentThrough(Expected(Vector3f(0, 0, 0), Vector3f(0, 0, -1), c.fDegrees)));
    mf_pbr->StopMover();
  }
}

TEST_F(ApproachPattern, ThePowerCurveScalesByTheAreaRatioOrInATacticByTheShareOfTheWayLeft) {
  // The angle curve is constant and the power curve returns its input, so the angle is simply 40
  // degrees times the ratio fed in: 0.25 gives 10 degrees.
  CMCPatternMoving *pmc = StartPattern(grNewGraph<CValueGraph>(40.0f), nullptr, Line(0, 1));
  MoveWalkerTo(Vector3f(0, 0, -15));
  for (const FLOAT fAreaRatio : {0.0f, 0.25f, 1.0f}) {
    SCOPED_TRACE(fAreaRatio);
    SetSeconds(11.0);
    PrepareStep();
    // Written between the preparation and MoveStep, which is why the parts of a step are called
    // one by one here.
    mf_pbr->en_asd.asd_fAreaRatio = fAreaRatio;
    mf_pen->en_vLastReachedGoalPoint = Vector3f(1000, 0, 1000);
    ASSERT_EQ(pmc->MoveStep(), CMR_OK);
    EXPECT_TRUE(SentThrough(Expected(Vector3f(0, 0, -15), Vector3f(0, 0, -1), 40.0f * fAreaRatio)));
  }
  // Half of the start distance left.
  mf_pbr->en_mrMoverReason = MR_TACTIC;
  ASSERT_EQ(Step(11.0), CMR_OK);
  EXPECT_TRUE(SentThrough(Expected(Vector3f(0, 0, -15), Vector3f(0, 0, -1), 20.0f)));
  // Only the level distance counts.
  SetFoeAt(Vector3f(0, 8, -30));
  // Start and foe are both 8 m up while the walker stays at height 0. With height counted, the way
  // left would be 17 m and the angle about 22.7 degrees; the level 15 m keeps it at 20.
  pmc->mc_vStarted = Vector3f(0, 8, 0);
  ASSERT_EQ(Step(11.0), CMR_OK);
  EXPECT_TRUE(SentThrough(Expected(Vector3f(0, 0, -15), Vector3f(0, 0, -1), 20.0f)));
  mf_pbr->en_mrMoverReason = MR_FORCED;
}

// With a period of 4 s the step at 13.3 s would be at phase 0.825 and turn by 43 degrees. Without
// a period the phase must stay 0, with no division by it, so the curve gives its first value, 10
// degrees.
TEST_F(ApproachPattern, AWeaveWithoutAPeriodStaysAtPhaseZeroAndStepsAtLeastATenthOfAMetre) {
  CMCPatternMoving *pmc = StartPattern(Line(10, 50), nullptr, nullptr);
  pmc->pm_fPatternPeriodMin = 0.0f;
  pmc->pm_fPatternPeriodMax = 0.0f;
  mf_pen->mp_fSpeed = 0.0f;
  SetSeconds(13.3);
  PrepareStep();
  // Set after PrepareStep, so MoveStep sees a move period of 0 on top of the speed of 0. Their
  // product would put the goal on the walker itself.
  mf_pbr->en_mcd.mcd_fMovePeriod = 0.0f;
  mf_pen->en_vLastReachedGoalPoint = Vector3f(1000, 0, 1000);
  ASSERT_EQ(pmc->MoveStep(), CMR_OK);
  const FLOAT a = Rad(10.0f);
  // The goal lies 0.01 m from the walker. The tolerance is far below that, so a goal on the
  // walker, or one in the wrong direction, would not pass.
  EXPECT_TRUE(SentThrough(Vector3f(-std::sin(a), 0, -std::cos(a)) * 0.01f, 1e-5f));
}
