// Motion handlers: the list on a model instance's queue, the order in which
// handlers see an evaluation's results, the base dispatch to the per-channel
// operations and the inverse-kinematics handler.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/IKMotionHandler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

// Handlers are exercised two ways here: directly through AdjustQuery, and through the queue of a
// model instance, where the query is evaluated between a begin and an end call. Queries start from
// known default values, and a recording handler logs each per-channel call it gets, so the tests
// can compare the log, the results and the er_ulChanged marks. Handlers are locals registered by
// address on an instance that outlives them, so a test that registers them also removes them
// before it returns.
Quaternion MhtRotZ(FLOAT fAngle) { return Quaternion(0, 0, std::sin(fAngle / 2), std::cos(fAngle / 2)); }

// Records which operations ran and what rotation it found; optionally
// imposes a rotation.
class CMhtHandler : public CMotionHandler {
public:
  // Filled in call order and not cleared between evaluations, so a test that compares the whole
  // log needs a fresh handler.
  std::vector<std::string> mh_astrCalls;
  Quaternion mh_qSeen = Quaternion::Identity();
  BOOL mh_bImpose = FALSE;
  Quaternion mh_qImpose = Quaternion::Identity();

  BOOL AdjustPosition(const IDENT &, const Vector3f &, Vector3f &) override {
    mh_astrCalls.push_back("position");
    return FALSE;
  }
  // Returns TRUE where AdjustPosition returns FALSE, so the change mark also tells which of the
  // two ran. A length of 2 logs "scaled 2" and gives (0, 2, 0); the cast drops fractions.
  BOOL AdjustScaledPosition(const IDENT &, const Vector3f &, Vector3f &vResult, FLOAT fLength) override {
    mh_astrCalls.push_back("scaled " + std::to_string((int)fLength));
    vResult = Vector3f(0, fLength, 0);
    return TRUE;
  }
  BOOL AdjustRotation(const IDENT &, const Quaternion &, Quaternion &qResult) override {
    mh_astrCalls.push_back("rotation");
    // Read before the imposed rotation is written, because qResult is both input and output: on
    // entry it holds what the handlers before this one left.
    mh_qSeen = qResult;
    if (!mh_bImpose) return FALSE;
    qResult = mh_qImpose;
    return TRUE;
  }
};

class MotionHandlers : public CAnimTestFixture {
protected:
  CModelInstance mht_mi;
  CAnimQueueImp &Imp(void) { return *mht_mi.mi_aqAnimQueue.aq_paqi; }
  const CDynamicContainer<CMotionHandler> &Handlers(void) { return Imp().aq_amhMotionHandlers; }
  // A query of the targets with the channels asked for, their values the
  // defaults.
  static void MakeQuery(CEvaluationQuery &eq, std::initializer_list<const char *> astrTargets, BOOL bPositions,
                        BOOL bRotations, BOOL bLengths) {
    // Clearing first lets one query serve several runs; a channel not asked for stays empty
    // instead of keeping its former entries.
    eq.Clear();
    for (const char *str : astrTargets) {
      eq.eq_aidEnvelopes.Push() = IDENT(str);
      if (bPositions) eq.eq_apePositions.Push().Reset(Vector3f(1, 2, 3));
      if (bRotations) eq.eq_areRotations.Push().Reset(Quaternion::Identity());
      if (bLengths) eq.eq_afPosLengths.Push() = 2.0f;
    }
  }
  // The query run through the instance's queue with its handlers.
  void Evaluate(CEvaluationQuery &eq) {
    // A failed begin returns from here at once, so the end call runs only after a begin that
    // succeeded.
    ASSERT_TRUE(mdlBeginEvaluation(&mht_mi.mi_aqAnimQueue));
    mdlEvaluateEnvelopes(eq);
    mdlEndEvaluation(&mht_mi.mi_aqAnimQueue);
  }
};

// Compares component by component, so q and -q count as different although they turn a bone the
// same way.
void MhtExpectQuat(const Quaternion &q, const Quaternion &qExpected, const char *strWhat) {
  EXPECT_NEAR(q.x, qExpected.x, 1e-6f) << strWhat;
  EXPECT_NEAR(q.y, qExpected.y, 1e-6f) << strWhat;
  EXPECT_NEAR(q.z, qExpected.z, 1e-6f) << strWhat;
  EXPECT_NEAR(q.w, qExpected.w, 1e-6f) << strWhat;
}

}  // namespace

TEST_F(MotionHandlers, RemovingKeepsTheOrderAndAddingTwiceIsRefused) {
  CMhtHandler mhA, mhB, mhC, mhOther;
  // Ages are compared with this starting value, so the test does not depend on what age a new
  // queue has.
  const ULONG ulAge0 = Imp().aq_ulAge;
  mht_mi.AddMotionHandler(&mhA);
  mht_mi.AddMotionHandler(&mhB);
  mht_mi.AddMotionHandler(&mhC);
  EXPECT_EQ(Imp().aq_ulAge, ulAge0 + 3);

  // The same handler again: one code-guard report, no entry, same age.
  dbgRearmCodeGuardSites();
  // Only the difference matters, so reports made earlier in the run do not disturb the check.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  mht_mi.AddMotionHandler(&mhB);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(Handlers().Count(), 3);
  EXPECT_EQ(Imp().aq_ulAge, ulAge0 + 3);

  mht_mi.RemoveMotionHandler(&mhA);
  ASSERT_EQ(Handlers().Count(), 2);
  // The order matters because handlers run in list order; moving the last entry into the gap would
  // give mhC before mhB.
  EXPECT_EQ(Handlers()[0], &mhB);
  EXPECT_EQ(Handlers()[1], &mhC);
  // A removal that takes effect counts as a change too: three additions and one removal make 4.
  EXPECT_EQ(Imp().aq_ulAge, ulAge0 + 4);

  // One that is not listed: nothing happens.
  mht_mi.RemoveMotionHandler(&mhOther);
  EXPECT_EQ(Handlers().Count(), 2);
  EXPECT_EQ(Imp().aq_ulAge, ulAge0 + 4);

  mht_mi.RemoveMotionHandler(&mhB);
  mht_mi.RemoveMotionHandler(&mhC);
  EXPECT_EQ(Handlers().Count(), 0);
}

TEST_F(MotionHandlers, ASecondHandlerSeesTheFirstOnesResults) {
  CMhtHandler mhFirst, mhSecond;
  mhFirst.mh_bImpose = TRUE;
  mhFirst.mh_qImpose = MhtRotZ(0.5f);
  mht_mi.AddMotionHandler(&mhFirst);
  mht_mi.AddMotionHandler(&mhSecond);
  CEvaluationQuery eq;
  MakeQuery(eq, {"Bone"}, FALSE, TRUE, FALSE);
  Evaluate(eq);
  MhtExpectQuat(mhFirst.mh_qSeen, Quaternion::Identity(), "first sees the evaluation");
  MhtExpectQuat(mhSecond.mh_qSeen, MhtRotZ(0.5f), "second sees the first's result");
  // The second handler returned FALSE, which does not take back the mark set for the first one.
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 1u);
  // In the other order the adjuster comes last and the recorder sees none
  // of it.
  mht_mi.RemoveMotionHandler(&mhFirst);
  // Adding appends, so the list is now mhSecond, then mhFirst.
  mht_mi.AddMotionHandler(&mhFirst);
  // Built anew because the query still holds the imposed rotation and its mark from the first run.
  MakeQuery(eq, {"Bone"}, FALSE, TRUE, FALSE);
  Evaluate(eq);
  // mh_qSeen held the 0.5 turn from the first run, so the identity here must come from this
  // evaluation.
  MhtExpectQuat(mhSecond.mh_qSeen, Quaternion::Identity(), "recorder first");
  mht_mi.RemoveMotionHandler(&mhFirst);
  mht_mi.RemoveMotionHandler(&mhSecond);
}

TEST_F(MotionHandlers, TheBaseDispatchesPresentChannelsAndMarksChanges) {
  // Positions with lengths go to the scaled operation instead of the plain one, and lengths alone
  // call nothing. Only the scaled case expects TRUE, since the recorder declines the other two
  // operations.
  struct SCase {
    BOOL bPositions, bRotations, bLengths;
    std::vector<std::string> astrCalls;
    BOOL bResult;
  } aCases[] = {
    {TRUE, FALSE, TRUE, {"scaled 2"}, TRUE},
    {TRUE, FALSE, FALSE, {"position"}, FALSE},
    {TRUE, TRUE, FALSE, {"position", "rotation"}, FALSE},
    {FALSE, FALSE, TRUE, {}, FALSE},
  };
  for (const SCase &c : aCases) {
    CMhtHandler mh;
    CEvaluationQuery eq;
    MakeQuery(eq, {"Bone"}, c.bPositions, c.bRotations, c.bLengths);
    EXPECT_EQ(mh.AdjustQuery(eq), c.bResult);
    EXPECT_EQ(mh.mh_astrCalls, c.astrCalls);
    if (c.bPositions) {
      // The mark is 1 exactly where the handler reported a change; without positions there is no
      // element 0 to look at.
      EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, (ULONG)c.bResult);
    }
  }
  // A channel array shorter than the targets takes no part.
  CMhtHandler mh;
  CEvaluationQuery eq;
  MakeQuery(eq, {"A", "B"}, TRUE, FALSE, FALSE);
  eq.eq_areRotations.Push().Reset(Quaternion::Identity());
  mh.AdjustQuery(eq);
  // One rotation for two targets drops the whole channel, even for "A", which has an entry, while
  // positions still run for both.
  EXPECT_EQ(mh.mh_astrCalls, (std::vector<std::string>{"position", "position"}));
}

TEST_F(MotionHandlers, TheIKHandlerImposesWhatItsRecordsName) {
  CIKMotionHandler ikmh;
  EXPECT_TRUE(ikmh.ikmh_idWorldEnvelope.IsEmpty());
  EXPECT_EQ(ikmh.ikmh_aikeEnvelopeData.Count(), 0);
  // Each record is filled through the reference from its own Push before the next Push, so no
  // reference is used after the array has grown.
  CIKEnvelopeData &ike = ikmh.ikmh_aikeEnvelopeData.Push();
  ike.ike_idEnvelope = IDENT("Other");
  ike.ike_qvEnvelope = QuatVect(MhtRotZ(1.0f), Vector3f(4, 5, 6));

  // Records naming envelopes the query lacks: nothing changes.
  CEvaluationQuery eq;
  MakeQuery(eq, {"Arm", "Leg"}, TRUE, TRUE, TRUE);
  EXPECT_FALSE(ikmh.AdjustQuery(eq));
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_EQ(eq.eq_apePositions[i].er_ulChanged, 0u);
    EXPECT_EQ(eq.eq_areRotations[i].er_ulChanged, 0u);
    EXPECT_EQ(eq.eq_apePositions[i].er_vResult, Vector3f(1, 2, 3));
    EXPECT_EQ(eq.eq_areRotations[i].er_vResult, Quaternion::Identity());
  }

  // Two records of one name: the later wins; the other target is untouched.
  CIKEnvelopeData &ikeFirst = ikmh.ikmh_aikeEnvelopeData.Push();
  ikeFirst.ike_idEnvelope = IDENT("Leg");
  ikeFirst.ike_qvEnvelope = QuatVect(MhtRotZ(0.25f), Vector3f(7, 7, 7));
  CIKEnvelopeData &ikeLast = ikmh.ikmh_aikeEnvelopeData.Push();
  ikeLast.ike_idEnvelope = IDENT("Leg");
  ikeLast.ike_qvEnvelope = QuatVect(MhtRotZ(0.75f), Vector3f(8, 9, 10));
  // One matching target is enough for TRUE; "Arm" still has no record.
  EXPECT_TRUE(ikmh.AdjustQuery(eq));
  EXPECT_EQ(eq.eq_apePositions[1].er_vResult, Vector3f(8, 9, 10));
  MhtExpectQuat(eq.eq_areRotations[1].er_vResult, MhtRotZ(0.75f), "last record");
  EXPECT_EQ(eq.eq_apePositions[1].er_ulChanged, 1u);
  EXPECT_EQ(eq.eq_areRotations[1].er_ulChanged, 1u);
  EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, 0u);

  // Without rotations (or positions) for every target it changes nothing.
  struct SCase {
    BOOL bPositions, bRotations;
  } aCases[] = {{TRUE, FALSE}, {FALSE, TRUE}};
  // The "Leg" records are still in place, so only the absent channel can explain the FALSE.
  for (const SCase &c : aCases) {
    MakeQuery(eq, {"Leg"}, c.bPositions, c.bRotations, FALSE);
    EXPECT_FALSE(ikmh.AdjustQuery(eq));
    if (c.bPositions) {
      EXPECT_EQ(eq.eq_apePositions[0].er_vResult, Vector3f(1, 2, 3));
    }
    if (c.bRotations) {
      EXPECT_EQ(eq.eq_areRotations[0].er_vResult, Quaternion::Identity());
    }
  }
}

TEST_F(MotionHandlers, AnIKHandlerSurvivesASavedGameWithoutItsInstance) {
  CIKMotionHandler ikmh;
  ikmh.ikmh_idWorldEnvelope = IDENT("World");
  // Set to a real instance so that the null pointer after reading shows the link was not carried
  // over.
  ikmh.ikmh_pmi = &mht_mi;
  CIKEnvelopeData &ike = ikmh.ikmh_aikeEnvelopeData.Push();
  ike.ike_idEnvelope = IDENT("Leg");
  ike.ike_qvEnvelope = QuatVect(MhtRotZ(0.75f), Vector3f(8, 9, 10));
  ike.ike_fBoneLength = 0.5f;
  // Setting a single axis shows that the flags keep their places: axis 0 must read back FALSE.
  ike.ike_abIKControlledAxis[1] = TRUE;
  ike.ike_vEffectorLocal = Vector3f(0, 0, -1);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CIKMotionHandler>(), &ikmh);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the stream past the data, so it is rewound before reading.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CIKMotionHandler>());
  // The object arrives as an untyped pointer; the cast is valid only because the type was asserted
  // just before.
  CIKMotionHandler *pikmh = static_cast<CIKMotionHandler *>(mp.mp_pvObject);
  EXPECT_EQ(pikmh->ikmh_idWorldEnvelope, IDENT("World"));
  EXPECT_EQ(pikmh->ikmh_pmi, nullptr);  // the owner sets it again
  ASSERT_EQ(pikmh->ikmh_aikeEnvelopeData.Count(), 1);
  const CIKEnvelopeData &ikeRead = pikmh->ikmh_aikeEnvelopeData[0];
  EXPECT_EQ(ikeRead.ike_idEnvelope, IDENT("Leg"));
  EXPECT_EQ(ikeRead.ike_qvEnvelope, ike.ike_qvEnvelope);
  EXPECT_EQ(ikeRead.ike_fBoneLength, 0.5f);
  EXPECT_EQ(ikeRead.ike_abIKControlledAxis[0], FALSE);
  EXPECT_EQ(ikeRead.ike_abIKControlledAxis[1], TRUE);
  EXPECT_EQ(ikeRead.ike_vEffectorLocal, Vector3f(0, 0, -1));
  // The reader created this object for the test, which deletes it through the data type that came
  // with it.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}
