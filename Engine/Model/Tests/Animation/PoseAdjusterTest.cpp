// The pose adjuster: the nine recordings blended by the look direction
// (corners, centre, halfway, disabled directions, empty ranges), the entry
// that matches the current state, bones an entry does not have, and
// recording a query's results into an entry.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/Adjusters/PoseAdjuster.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>

namespace {

const char *const _strPatNoPose = "Current pose has not been recorded with the pose adjuster\n";

Quaternion PatRotY(FLOAT fAngle) { return Quaternion(0, std::sin(fAngle / 2), 0, std::cos(fAngle / 2)); }
Quaternion PatRotZ(FLOAT fAngle) { return Quaternion(0, 0, std::sin(fAngle / 2), std::cos(fAngle / 2)); }

// The head's recording of a look direction: left turns it by +0.3 heading,
// up by +0.2 pitch, and every recording is banked by 0.1.
Quaternion PatHead(INDEX iDir) {
  const INDEX iRow = iDir / 3, iColumn = iDir % 3;
  return mthAnglesToQuaternion(Vector3f(0.3f * (FLOAT)(1 - iColumn), 0.2f * (FLOAT)(1 - iRow), 0.1f));
}
// The spine's: a turn about z that grows with the index.
Quaternion PatSpine(INDEX iDir) { return PatRotZ(0.05f * (FLOAT)iDir); }

void PatExpectQuat(const Quaternion &q, const Quaternion &qExpected, const std::string &strWhat) {
  EXPECT_NEAR(q.x, qExpected.x, 1e-5f) << strWhat;
  EXPECT_NEAR(q.y, qExpected.y, 1e-5f) << strWhat;
  EXPECT_NEAR(q.z, qExpected.z, 1e-5f) << strWhat;
  EXPECT_NEAR(q.w, qExpected.w, 1e-5f) << strWhat;
}

class PoseAdjuster : public CAnimTestFixture {
protected:
  CPoseAdjuster pat_pa;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    svcStartConsole();
    dbgRearmCodeGuardSites();
    pat_pa.pa_ulPose = 0x3;
    pat_pa.pa_ulLean = 0x1;
    pat_pa.pa_ulWeaponPos = 0x4;
    // An entry of another pose first, then the one that matches.
    AddEntry(0x8, 0x1, 0x4);
    AddEntry(0x2, 0x1, 0x6);
  }
  void TearDown() override {
    svcStopConsole();
    CAnimTestFixture::TearDown();
  }

  CPosePlacements &Entry(void) { return pat_pa.pa_appPoses[1]; }

  // An entry with all nine recordings of the head and the spine.
  CPosePlacements &AddEntry(ULONG ulPose, ULONG ulLean, ULONG ulWeaponPos) {
    CPosePlacements &pp = pat_pa.pa_appPoses.Push();
    pp.pp_ulPose = ulPose;
    pp.pp_ulLean = ulLean;
    pp.pp_ulWeaponPos = ulWeaponPos;
    pp.pp_fMinH = -0.5f;
    pp.pp_fMaxH = 0.5f;
    pp.pp_fMinP = -0.4f;
    pp.pp_fMaxP = 0.4f;
    pp.pp_ulDisabledDirs = PDF_NONE;
    for (INDEX iDir = 0; iDir < POSE_LOOK_DIRECTIONS; iDir++) {
      CPoseLookPlacements &plp = pp.pp_plpLookPlacements.Push();
      CBonePlacement &bpHead = plp.plp_abpBones.Push();
      bpHead.bp_idName = IDENT("Head");
      bpHead.bp_qRotation = PatHead(iDir);
      CBonePlacement &bpSpine = plp.plp_abpBones.Push();
      bpSpine.bp_idName = IDENT("Spine");
      bpSpine.bp_qRotation = PatSpine(iDir);
    }
    return pp;
  }

  // What the adjuster makes of an animated rotation of the bone.
  BOOL Adjust(const char *strBone, Quaternion &q) {
    return pat_pa.AdjustRotation(IDENT(strBone), Quaternion::Identity(), q);
  }
  // The head's result for the look direction, from an animated turn of 0.7
  // about z.
  Quaternion HeadAt(FLOAT fHeading, FLOAT fPitch) {
    pat_pa.pa_vRelLookDirEul = Vector3f(fHeading, fPitch, 0);
    Quaternion q = PatRotZ(0.7f);
    EXPECT_TRUE(Adjust("Head", q));
    return q;
  }
  // The result when the head takes the recording fully.
  static Quaternion HeadFully(INDEX iDir) { return PatRotZ(0.7f) * (PatHead(4).Conjugate() * PatHead(iDir)); }

  static void MakeQuery(CEvaluationQuery &eq, std::initializer_list<const char *> astrTargets) {
    eq.Clear();
    for (const char *str : astrTargets) {
      eq.eq_aidEnvelopes.Push() = IDENT(str);
      eq.eq_apePositions.Push().Reset(Vector3f(0, 1, 0));
      eq.eq_areRotations.Push().Reset(Quaternion::Identity());
    }
  }
};

}  // namespace

TEST_F(PoseAdjuster, ANewOneIsActiveAndNotRecording) {
  CPoseAdjuster pa;
  EXPECT_TRUE(pa.pa_bActive);
  EXPECT_EQ(pa.pa_iRecordPose, -1);
  EXPECT_EQ(pa.pa_vRelLookDirEul, Vector3f(0, 0, 0));
  EXPECT_EQ(pa.pa_appPoses.Count(), 0);
  CBonePlacement bp;
  EXPECT_EQ(bp.bp_qRotation, Quaternion::Identity());
  EXPECT_EQ(bp.bp_vPosition, Vector3f(0, 0, 0));
  EXPECT_TRUE(bp.bp_idName.IsEmpty());
}

TEST_F(PoseAdjuster, TheFirstEntrySharingABitWithEachMaskIsCurrent) {
  EXPECT_EQ(pat_pa.FindCurrentPose(), &Entry());
  // Now the first entry matches too, and wins.
  pat_pa.pa_ulPose = 0x8;
  EXPECT_EQ(pat_pa.FindCurrentPose(), &pat_pa.pa_appPoses[0]);
  pat_pa.pa_ulPose = 0x3;
  pat_pa.pa_ulWeaponPos = 0x1;
  EXPECT_EQ(pat_pa.FindCurrentPose(), nullptr);
}

TEST_F(PoseAdjuster, StraightAheadAddsTheIdentity) {
  const Quaternion q = HeadAt(0, 0);
  PatExpectQuat(q, PatRotZ(0.7f), "straight ahead");
  // Through a query the bone is marked changed.
  CEvaluationQuery eq;
  MakeQuery(eq, {"Spine", "Head"});
  EXPECT_TRUE(pat_pa.AdjustQuery(eq));
  for (INDEX i = 0; i < 2; i++) {
    PatExpectQuat(eq.eq_areRotations[i].er_vResult, Quaternion::Identity(), "query");
    EXPECT_EQ(eq.eq_areRotations[i].er_ulChanged, 1u);
    EXPECT_EQ(eq.eq_apePositions[i].er_ulChanged, 0u);
  }
}

TEST_F(PoseAdjuster, LookingPastTheRangesTakesTheCornerRecordings) {
  // Past every range, and exactly 0 on an axis (which goes left or up by
  // nothing).
  const struct {
    FLOAT fHeading, fPitch;
    INDEX iDir;
  } aCases[] = {
    {1.0f, 1.0f, 0}, {0.0f, 1.0f, 1}, {-1.0f, 1.0f, 2},
    {1.0f, 0.0f, 3}, {0.0f, 0.0f, 4}, {-1.0f, 0.0f, 5},
    {1.0f, -1.0f, 6}, {0.0f, -1.0f, 7}, {-1.0f, -1.0f, 8},
    {0.5f, 0.4f, 0}, {-0.5f, -0.4f, 8},  // exactly at the ranges
  };
  for (const auto &c : aCases) {
    PatExpectQuat(HeadAt(c.fHeading, c.fPitch), HeadFully(c.iDir),
                  "heading " + std::to_string(c.fHeading) + " pitch " + std::to_string(c.fPitch));
  }
  // The spine blends its own recordings the same way.
  pat_pa.pa_vRelLookDirEul = Vector3f(-2.0f, 2.0f, 0);
  Quaternion q = Quaternion::Identity();
  EXPECT_TRUE(Adjust("Spine", q));
  PatExpectQuat(q, PatSpine(4).Conjugate() * PatSpine(2), "spine up right");
}

TEST_F(PoseAdjuster, HalfTheRangeBlendsHalfway) {
  // Between the centre and the left recording, which differ by a heading
  // of 0.3 applied on top.
  PatExpectQuat(HeadAt(0.25f, 0), PatRotZ(0.7f) * PatHead(4).Conjugate() * PatRotY(0.15f) * PatHead(4), "left");
  PatExpectQuat(HeadAt(-0.25f, 0), PatRotZ(0.7f) * PatHead(4).Conjugate() * PatRotY(-0.15f) * PatHead(4), "right");
}

TEST_F(PoseAdjuster, DisabledDirectionsUseTheMiddleRowOrColumn) {
  const struct {
    ULONG ulDisabled;
    FLOAT fHeading, fPitch;
    INDEX iDir;
  } aCases[] = {
    {PDF_UP, 0.0f, 1.0f, 4},      {PDF_UP, 1.0f, 1.0f, 3},     {PDF_UP, 1.0f, -1.0f, 6},
    {PDF_DOWN, -1.0f, -1.0f, 5},  {PDF_LEFT, 1.0f, 1.0f, 1},   {PDF_RIGHT, -1.0f, -1.0f, 7},
    {PDF_LEFT | PDF_RIGHT | PDF_UP | PDF_DOWN, 1.0f, 1.0f, 4},
  };
  for (const auto &c : aCases) {
    Entry().pp_ulDisabledDirs = c.ulDisabled;
    PatExpectQuat(HeadAt(c.fHeading, c.fPitch), HeadFully(c.iDir), "disabled " + std::to_string(c.ulDisabled));
  }
}

TEST_F(PoseAdjuster, AnEmptyRangeGivesNothingAtZeroAndAllPastIt) {
  Entry().pp_fMaxH = 0.0f;
  Entry().pp_fMinP = 0.0f;
  const struct {
    FLOAT fHeading, fPitch;
    INDEX iDir;
  } aCases[] = {{0.0f, 0.0f, 4}, {0.01f, 0.0f, 3}, {0.0f, -0.01f, 7}, {0.01f, -0.01f, 6}};
  for (const auto &c : aCases) {
    const Quaternion q = HeadAt(c.fHeading, c.fPitch);
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
    PatExpectQuat(q, HeadFully(c.iDir), "empty range " + std::to_string(c.iDir));
  }
}

TEST_F(PoseAdjuster, WithoutACurrentEntryNothingChangesAndItIsReportedOnce) {
  pat_pa.pa_ulLean = 0x2;
  CLogLines ll(LL_INFO);
  CEvaluationQuery eq;
  for (INDEX i = 0; i < 2; i++) {
    MakeQuery(eq, {"Head", "Spine"});
    EXPECT_FALSE(pat_pa.AdjustQuery(eq));
    for (INDEX j = 0; j < 2; j++) {
      EXPECT_EQ(eq.eq_areRotations[j].er_vResult, Quaternion::Identity());
      EXPECT_EQ(eq.eq_areRotations[j].er_ulChanged, 0u);
    }
  }
  EXPECT_EQ(ll.Count(LL_INFO, _strPatNoPose), 1);
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST_F(PoseAdjuster, AnInactiveAdjusterOrAnIncompleteQueryChangesNothing) {
  pat_pa.pa_vRelLookDirEul = Vector3f(1, 1, 0);
  pat_pa.pa_bActive = FALSE;
  Quaternion q = Quaternion::Identity();
  EXPECT_FALSE(Adjust("Head", q));
  EXPECT_EQ(q, Quaternion::Identity());

  pat_pa.pa_bActive = TRUE;
  CEvaluationQuery eq;
  MakeQuery(eq, {"Head"});
  eq.eq_apePositions.Clear();
  EXPECT_FALSE(pat_pa.AdjustQuery(eq));
  EXPECT_EQ(eq.eq_areRotations[0].er_vResult, Quaternion::Identity());
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 0u);
}

TEST_F(PoseAdjuster, BonesAnEntryLacksAreLeftAloneWithOneCodeGuardReport) {
  // The left recording lacks the spine (only the head is there), so looking
  // left cannot blend it; looking right can.
  Entry().pp_plpLookPlacements[3].plp_abpBones.Pop();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  Quaternion q = Quaternion::Identity();
  pat_pa.pa_vRelLookDirEul = Vector3f(0.3f, 0, 0);
  EXPECT_FALSE(Adjust("Spine", q));
  EXPECT_EQ(q, Quaternion::Identity());
  pat_pa.pa_vRelLookDirEul = Vector3f(-1.0f, 0, 0);
  EXPECT_TRUE(Adjust("Spine", q));
  PatExpectQuat(q, PatSpine(4).Conjugate() * PatSpine(5), "spine right");

  // A bone no recording has, and an entry short of its nine recordings.
  q = Quaternion::Identity();
  EXPECT_FALSE(Adjust("Leg", q));
  Entry().pp_plpLookPlacements.Pop();
  EXPECT_FALSE(Adjust("Head", q));
  EXPECT_EQ(q, Quaternion::Identity());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(PoseAdjuster, RecordingStoresTheQueryIntoTheChosenDirection) {
  pat_pa.pa_iRecordPose = 1;
  pat_pa.pa_iRecordLookDir = 2;
  CStaticStackArray<CBonePlacement> &abp = Entry().pp_plpLookPlacements[2].plp_abpBones;
  abp.Clear();
  CEvaluationQuery eq;
  MakeQuery(eq, {"Head", "Jaw"});
  eq.eq_areRotations[0].er_vResult = PatRotZ(0.2f);
  eq.eq_apePositions[1].er_vResult = Vector3f(0, 0, 5);
  EXPECT_FALSE(pat_pa.AdjustQuery(eq));
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 0u);
  EXPECT_EQ(eq.eq_areRotations[0].er_vResult, PatRotZ(0.2f));
  ASSERT_EQ(abp.Count(), 2);
  EXPECT_EQ(abp[0].bp_idName, IDENT("Head"));
  EXPECT_EQ(abp[0].bp_qRotation, PatRotZ(0.2f));
  EXPECT_EQ(abp[0].bp_vPosition, Vector3f(0, 1, 0));
  EXPECT_EQ(abp[1].bp_idName, IDENT("Jaw"));
  EXPECT_EQ(abp[1].bp_qRotation, Quaternion::Identity());
  EXPECT_EQ(abp[1].bp_vPosition, Vector3f(0, 0, 5));
  // The other recordings are untouched.
  EXPECT_EQ(Entry().pp_plpLookPlacements[1].plp_abpBones.Count(), 2);
  EXPECT_EQ(Entry().pp_plpLookPlacements[1].plp_abpBones[0].bp_qRotation, PatHead(1));

  // Again: the recording grows by as many, and its first ones take the new
  // pose.
  eq.eq_areRotations[0].er_vResult = PatRotZ(0.4f);
  EXPECT_FALSE(pat_pa.AdjustQuery(eq));
  ASSERT_EQ(abp.Count(), 4);
  EXPECT_EQ(abp[0].bp_qRotation, PatRotZ(0.4f));
  EXPECT_EQ(abp[1].bp_idName, IDENT("Jaw"));
  EXPECT_TRUE(abp[2].bp_idName.IsEmpty());
  EXPECT_EQ(abp[3].bp_qRotation, Quaternion::Identity());
}

TEST_F(PoseAdjuster, RecordingOutsideTheArraysRecordsNothing) {
  const struct {
    INDEX iPose, iDir;
  } aCases[] = {{2, 0}, {-2, 0}, {1, 9}, {1, -1}, {0, 100}};
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (const auto &c : aCases) {
    pat_pa.pa_iRecordPose = c.iPose;
    pat_pa.pa_iRecordLookDir = c.iDir;
    CEvaluationQuery eq;
    MakeQuery(eq, {"Head"});
    EXPECT_FALSE(pat_pa.AdjustQuery(eq));
    EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 0u);
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  for (INDEX iEntry = 0; iEntry < 2; iEntry++) {
    for (INDEX iDir = 0; iDir < POSE_LOOK_DIRECTIONS; iDir++) {
      EXPECT_EQ(pat_pa.pa_appPoses[iEntry].pp_plpLookPlacements[iDir].plp_abpBones.Count(), 2);
    }
  }
}

TEST_F(PoseAdjuster, PosesRecordedOnAModelsQueueAreBlendedAfterwards) {
  // Record the nine directions of a fresh entry from evaluations whose
  // rotations the test sets through a handler ahead of the adjuster.
  class CPatPoser : public CMotionHandler {
  public:
    Quaternion pp_q = Quaternion::Identity();
    BOOL AdjustRotation(const IDENT &, const Quaternion &, Quaternion &qResult) override {
      qResult = pp_q;
      return TRUE;
    }
  } poser;
  CPoseAdjuster pa;
  pa.pa_ulPose = pa.pa_ulLean = pa.pa_ulWeaponPos = 1;
  CPosePlacements &pp = pa.pa_appPoses.Push();
  pp.pp_ulPose = pp.pp_ulLean = pp.pp_ulWeaponPos = 1;
  pp.pp_fMinH = pp.pp_fMinP = -1.0f;
  pp.pp_fMaxH = pp.pp_fMaxP = 1.0f;
  for (INDEX iDir = 0; iDir < POSE_LOOK_DIRECTIONS; iDir++) pp.pp_plpLookPlacements.Push();

  CModelInstance mi;
  mi.AddMotionHandler(&poser);
  mi.AddMotionHandler(&pa);
  CEvaluationQuery eq;
  for (INDEX iDir = 0; iDir < POSE_LOOK_DIRECTIONS; iDir++) {
    pa.pa_iRecordPose = 0;
    pa.pa_iRecordLookDir = iDir;
    poser.pp_q = PatHead(iDir);
    MakeQuery(eq, {"Head"});
    ASSERT_TRUE(mdlBeginEvaluation(&mi.mi_aqAnimQueue));
    mdlEvaluateEnvelopes(eq);
    mdlEndEvaluation(&mi.mi_aqAnimQueue);
  }
  // Playing: the animation holds the straight pose, looking up and left
  // turns it into the up-left recording.
  pa.pa_iRecordPose = -1;
  pa.pa_vRelLookDirEul = Vector3f(3, 3, 0);
  poser.pp_q = PatHead(4);
  MakeQuery(eq, {"Head"});
  ASSERT_TRUE(mdlBeginEvaluation(&mi.mi_aqAnimQueue));
  mdlEvaluateEnvelopes(eq);
  mdlEndEvaluation(&mi.mi_aqAnimQueue);
  PatExpectQuat(eq.eq_areRotations[0].er_vResult, PatHead(4) * PatHead(4).Conjugate() * PatHead(0), "up left");
  mi.RemoveMotionHandler(&pa);
  mi.RemoveMotionHandler(&poser);
}

TEST_F(PoseAdjuster, TheBlendTakesTheShorterArcAndLerpsCloseRotations) {
  const Quaternion qA = PatRotZ(0.2f), qB = PatRotZ(1.2f);
  PatExpectQuat(mdlPoseSlerp(qA, -qB, 0.5f), PatRotZ(0.7f), "shorter arc");
  PatExpectQuat(mdlPoseSlerp(qA, qB, 0.25f), PatRotZ(0.45f), "quarter");
  // Within the lerp threshold the result is not normalised.
  const Quaternion q = mdlPoseSlerp(Quaternion::Identity(), PatRotZ(0.1f), 0.5f);
  EXPECT_FLOAT_EQ(q.z, std::sin(0.05f) * 0.5f);
  EXPECT_FLOAT_EQ(q.w, (1.0f + std::cos(0.05f)) * 0.5f);
  EXPECT_LT(Length(q), 1.0f);
}

TEST_F(PoseAdjuster, ItsEntriesSurviveWritingAndReading) {
  pat_pa.pa_iRecordLookDir = 3;
  Entry().pp_ulDisabledDirs = PDF_DOWN;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CPoseAdjuster>(), &pat_pa);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CPoseAdjuster>());
  CPoseAdjuster *ppa = static_cast<CPoseAdjuster *>(mp.mp_pvObject);
  EXPECT_EQ(ppa->pa_iRecordLookDir, 3);
  EXPECT_EQ(ppa->pa_ulWeaponPos, 0x4u);
  ASSERT_EQ(ppa->pa_appPoses.Count(), 2);
  const CPosePlacements &pp = ppa->pa_appPoses[1];
  EXPECT_EQ(pp.pp_ulDisabledDirs, (ULONG)PDF_DOWN);
  EXPECT_EQ(pp.pp_fMinP, -0.4f);
  ASSERT_EQ(pp.pp_plpLookPlacements.Count(), POSE_LOOK_DIRECTIONS);
  EXPECT_EQ(pp.pp_plpLookPlacements[6].plp_abpBones[0].bp_qRotation, PatHead(6));
  ppa->pa_vRelLookDirEul = Vector3f(-1, -1, 0);
  Quaternion q = PatRotZ(0.7f);
  EXPECT_TRUE(ppa->AdjustRotation(IDENT("Head"), Quaternion::Identity(), q));
  // Down is disabled: the right recording of the level row.
  PatExpectQuat(q, HeadFully(5), "read back");
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}
