// The spine adjuster: listed bones turn by their share of the aim angles,
// the bone to reset goes back to its default, the root bone moves by the
// offset, and an inactive adjuster or an incomplete query changes nothing.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>

namespace {

// Each test fills an evaluation query by hand with known default and animated values, runs a spine
// adjuster over it, and compares the rotations, positions and changed marks left behind. The
// fixture's MakeQuery builds the query and ExpectUntouched states what an unaltered bone looks
// like, so a test only sets up the adjuster and names its bones. Later tests call AdjustRotation
// directly, run the adjuster as a motion handler on a model instance's queue, and send its
// settings through a metadata file. Because adjusting alters a query in place, MakeQuery has to be
// called again before each new run.
Quaternion SatRotZ(FLOAT fAngle) { return Quaternion(0, 0, std::sin(fAngle / 2), std::cos(fAngle / 2)); }

// Compares component by component, so a quaternion and its negation count as different here even
// though they describe the same rotation.
void SatExpectQuat(const Quaternion &q, const Quaternion &qExpected, const char *strWhat) {
  EXPECT_NEAR(q.x, qExpected.x, 1e-6f) << strWhat;
  EXPECT_NEAR(q.y, qExpected.y, 1e-6f) << strWhat;
  EXPECT_NEAR(q.z, qExpected.z, 1e-6f) << strWhat;
  EXPECT_NEAR(q.w, qExpected.w, 1e-6f) << strWhat;
}

// The default and the animated rotation differ on purpose, 0.3 against 0.5, so a bone put back to
// its default can be told from one that was left alone.
class SpineAdjuster : public CAnimTestFixture {
protected:
  // Every bone's default rotation turns about z by 0.3 and its animated one
  // by 0.5; positions are (1, 2, 3) throughout.
  static const Quaternion &Default(void) {
    static const Quaternion q = SatRotZ(0.3f);
    return q;
  }
  static const Quaternion &Animated(void) {
    static const Quaternion q = SatRotZ(0.5f);
    return q;
  }
  // Names, positions, rotations and lengths are parallel arrays: entry i of each belongs to the
  // i-th target. The query is cleared first, so one object can be refilled within a test. With
  // bLengths FALSE the length array stays empty while the others are filled, which is the
  // incomplete query that AdjustQuery refuses.
  static void MakeQuery(CEvaluationQuery &eq, std::initializer_list<const char *> astrTargets, BOOL bLengths = TRUE) {
    eq.Clear();
    for (const char *str : astrTargets) {
      eq.eq_aidEnvelopes.Push() = IDENT(str);
      eq.eq_apePositions.Push().Reset(Vector3f(1, 2, 3));
      CRotationEval &re = eq.eq_areRotations.Push();
      re.Reset(Default());
      // Written straight into the result after Reset, so the bone looks animated while its changed
      // mark is still 0, as ExpectUntouched requires.
      re.er_vResult = Animated();
      if (bLengths) eq.eq_afPosLengths.Push() = 1.0f;
    }
  }
  // The marks are checked as well as the values, because a turn by zero angles sets the mark
  // without altering the rotation.
  static void ExpectUntouched(const CEvaluationQuery &eq, INDEX i, const char *strWhat) {
    SatExpectQuat(eq.eq_areRotations[i].er_vResult, Animated(), strWhat);
    EXPECT_EQ(eq.eq_areRotations[i].er_ulChanged, 0u) << strWhat;
    EXPECT_EQ(eq.eq_apePositions[i].er_vResult, Vector3f(1, 2, 3)) << strWhat;
    EXPECT_EQ(eq.eq_apePositions[i].er_ulChanged, 0u) << strWhat;
  }
};

}  // namespace

TEST_F(SpineAdjuster, ListedBonesTurnByTheirShareOfTheAim) {
  CSpineAdjuster sa;
  EXPECT_TRUE(sa.sa_bActive);
  EXPECT_EQ(sa.sa_vAdjustAngle, Vector3f(0, 0, 0));
  // The lower spine takes a third of the aim, the upper two thirds; the
  // barrel takes only the pitch, onto its own heading axis. The animated
  // rotation comes first, the turn after it.
  sa.AddBone(IDENT("Spine1"), Matrix33f::Identity() * (1.0f / 3.0f));
  sa.AddBone(IDENT("Spine2"), Matrix33f::Identity() * (2.0f / 3.0f));
  // The only nonzero entry sits in the first row, second column, so the product with the aim is
  // (-0.3, 0, 0): the second angle moves into the first place and the other two are dropped.
  sa.AddBone(IDENT("Barrel"), Matrix33f(0, 1, 0, 0, 0, 0, 0, 0, 0));
  sa.sa_vAdjustAngle = Vector3f(0.6f, -0.3f, 0.15f);
  ASSERT_EQ(sa.sa_abarBones.Count(), 3);

  CEvaluationQuery eq;
  MakeQuery(eq, {"Spine1", "Spine2", "Barrel", "Leg"});
  EXPECT_TRUE(sa.AdjustQuery(eq));
  // A third of (0.6, -0.3, 0.15) is (0.2, -0.1, 0.05), and two thirds are (0.4, -0.2, 0.1).
  const Vector3f aExpected[3] = {Vector3f(0.2f, -0.1f, 0.05f), Vector3f(0.4f, -0.2f, 0.1f), Vector3f(-0.3f, 0, 0)};
  for (INDEX i = 0; i < 3; i++) {
    SatExpectQuat(eq.eq_areRotations[i].er_vResult, Animated() * mthAnglesToQuaternion(aExpected[i]),
                  eq.eq_aidEnvelopes[i].GetName());
    EXPECT_EQ(eq.eq_areRotations[i].er_ulChanged, 1u);
    // Turning a bone must not mark its position; only the root offset does that.
    EXPECT_EQ(eq.eq_apePositions[i].er_ulChanged, 0u);
  }
  ExpectUntouched(eq, 3, "unlisted bone");
}

TEST_F(SpineAdjuster, AZeroAimLeavesRotationsButMarksThemChanged) {
  CSpineAdjuster sa;
  sa.AddBone(IDENT("Spine"), Matrix33f::Identity());
  CEvaluationQuery eq;
  MakeQuery(eq, {"Spine"});
  EXPECT_TRUE(sa.AdjustQuery(eq));
  // Compared exactly rather than within a tolerance: a zero aim must not disturb the result at
  // all.
  EXPECT_EQ(eq.eq_areRotations[0].er_vResult, Animated());
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 1u);
}

TEST_F(SpineAdjuster, TheBoneToResetTakesItsDefaultAndNoRootOffset) {
  CSpineAdjuster sa;
  sa.AddBone(IDENT("Hips"), Matrix33f::Identity());
  sa.AddBone(IDENT("Pelvis"), Matrix33f::Identity());
  sa.sa_vAdjustAngle = Vector3f(0.4f, 0, 0);
  // Hips is listed, reset and root at once, which shows that the reset wins over both the turn and
  // the offset.
  sa.sa_idBoneToReset = IDENT("Hips");
  sa.sa_idRootBone = IDENT("Hips");
  sa.sa_vRootOffset = Vector3f(0, -0.5f, 0);

  CEvaluationQuery eq;
  MakeQuery(eq, {"Hips", "Pelvis"});
  EXPECT_TRUE(sa.AdjustQuery(eq));
  EXPECT_EQ(eq.eq_areRotations[0].er_vResult, Default());
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 1u);
  EXPECT_EQ(eq.eq_apePositions[0].er_vResult, Vector3f(1, 2, 3));
  EXPECT_EQ(eq.eq_apePositions[0].er_ulChanged, 0u);

  // A root bone that is not the one to reset moves by the offset, and turns
  // too when it is listed.
  sa.sa_idRootBone = IDENT("Pelvis");
  // Refilled because the first run has already changed the rotations and marks.
  MakeQuery(eq, {"Hips", "Pelvis"});
  EXPECT_TRUE(sa.AdjustQuery(eq));
  // Only y moves: 2 - 0.5 = 1.5.
  EXPECT_EQ(eq.eq_apePositions[1].er_vResult, Vector3f(1, 1.5f, 3));
  EXPECT_EQ(eq.eq_apePositions[1].er_ulChanged, 1u);
  SatExpectQuat(eq.eq_areRotations[1].er_vResult, Animated() * mthAnglesToQuaternion(Vector3f(0.4f, 0, 0)),
                "listed root");

  // An unlisted root bone only moves.
  sa.sa_idRootBone = IDENT("Root");
  MakeQuery(eq, {"Root"});
  // The query holds neither a listed bone nor the one to reset, yet moving the root alone is
  // enough for TRUE.
  EXPECT_TRUE(sa.AdjustQuery(eq));
  EXPECT_EQ(eq.eq_apePositions[0].er_vResult, Vector3f(1, 1.5f, 3));
  EXPECT_EQ(eq.eq_areRotations[0].er_vResult, Animated());
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 0u);
}

TEST_F(SpineAdjuster, InactiveOrIncompleteQueriesChangeNothing) {
  CSpineAdjuster sa;
  sa.AddBone(IDENT("Spine"), Matrix33f::Identity());
  sa.sa_vAdjustAngle = Vector3f(0.4f, 0.2f, 0);
  sa.sa_idBoneToReset = IDENT("Hips");
  sa.sa_idRootBone = IDENT("Root");
  sa.sa_vRootOffset = Vector3f(0, 1, 0);

  CEvaluationQuery eq;
  sa.Deactivate();
  MakeQuery(eq, {"Spine", "Hips", "Root"});
  EXPECT_FALSE(sa.AdjustQuery(eq));
  for (INDEX i = 0; i < 3; i++) ExpectUntouched(eq, i, "deactivated");
  Quaternion q = Animated();
  // The single-rotation call obeys the active flag as well: it returns FALSE and leaves q as it
  // was.
  EXPECT_FALSE(sa.AdjustRotation(IDENT("Spine"), Default(), q));
  EXPECT_EQ(q, Animated());

  // Active again, a query without position lengths is still left alone.
  sa.Activate();
  MakeQuery(eq, {"Spine", "Hips", "Root"}, FALSE);
  EXPECT_FALSE(sa.AdjustQuery(eq));
  for (INDEX i = 0; i < 3; i++) ExpectUntouched(eq, i, "no lengths");

  // The same settings with a complete query do take effect, so the two refusals above came from
  // the flag and the missing lengths.
  MakeQuery(eq, {"Spine", "Hips", "Root"});
  EXPECT_TRUE(sa.AdjustQuery(eq));
  EXPECT_EQ(eq.eq_areRotations[1].er_vResult, Default());
  EXPECT_EQ(eq.eq_apePositions[2].er_vResult, Vector3f(1, 3, 3));
}

TEST_F(SpineAdjuster, ABoneListedTwiceUsesItsFirstEntry) {
  CSpineAdjuster sa;
  sa.AddBone(IDENT("Spine"), Matrix33f::Identity() * 0.5f);
  sa.AddBone(IDENT("Spine"), Matrix33f::Identity());
  sa.sa_vAdjustAngle = Vector3f(0, 0, 1.0f);
  // The first entry takes half of 1.0, so 0.5. The second entry alone would give 1.0, and both
  // together 1.5.
  const Quaternion qExpected = Animated() * mthAnglesToQuaternion(Vector3f(0, 0, 0.5f));
  CEvaluationQuery eq;
  MakeQuery(eq, {"Spine"});
  sa.AdjustQuery(eq);
  SatExpectQuat(eq.eq_areRotations[0].er_vResult, qExpected, "query");
  Quaternion q = Animated();
  EXPECT_TRUE(sa.AdjustRotation(IDENT("Spine"), Default(), q));
  SatExpectQuat(q, qExpected, "rotation");
  q = Animated();
  // An unlisted bone gives FALSE even while the adjuster is active.
  EXPECT_FALSE(sa.AdjustRotation(IDENT("Leg"), Default(), q));
  EXPECT_EQ(q, Animated());
}

TEST_F(SpineAdjuster, OnAModelsQueueItBendsEveryEvaluation) {
  CModelInstance mi;
  CSpineAdjuster sa;
  sa.AddBone(IDENT("Spine"), Matrix33f::Identity());
  sa.sa_vAdjustAngle = Vector3f(0, 0, 0.7f);
  mi.AddMotionHandler(&sa);
  CEvaluationQuery eq;
  MakeQuery(eq, {"Spine"});
  // Replaces the animated rotation with the identity, so the expected result is the adjuster's
  // turn alone.
  eq.eq_areRotations[0].Reset(Quaternion::Identity());
  // The handlers on the queue act on evaluations made between the begin and end calls, so the
  // query is evaluated inside that pair.
  ASSERT_TRUE(mdlBeginEvaluation(&mi.mi_aqAnimQueue));
  mdlEvaluateEnvelopes(eq);
  mdlEndEvaluation(&mi.mi_aqAnimQueue);
  SatExpectQuat(eq.eq_areRotations[0].er_vResult, SatRotZ(0.7f), "bank about z");
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 1u);
  // The adjuster is declared after the model instance and is therefore destroyed first, so it is
  // taken off before either goes out of scope.
  mi.RemoveMotionHandler(&sa);
}

TEST_F(SpineAdjuster, ItsBonesAndSettingsSurviveWritingAndReading) {
  CSpineAdjuster sa;
  sa.AddBone(IDENT("Cannon"), Matrix33f(0, 0, 0, 0, 1, 0, 0, 0, 0));
  sa.sa_vAdjustAngle = Vector3f(1, 2, 3);
  // Active is the default, so only the inactive state shows that the flag was really stored.
  sa.Deactivate();
  sa.sa_idBoneToReset = IDENT("Base");
  sa.sa_idRootBone = IDENT("Root");
  sa.sa_vRootOffset = Vector3f(0, 0.25f, 0);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CSpineAdjuster>(), &sa);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the stream position at the end; reading has to start from the beginning.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The object comes back as an untyped pointer, so its type is confirmed before the cast below.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CSpineAdjuster>());
  const CSpineAdjuster *psa = static_cast<CSpineAdjuster *>(mp.mp_pvObject);
  ASSERT_EQ(psa->sa_abarBones.Count(), 1);
  EXPECT_EQ(psa->sa_abarBones[0].bar_idBone, IDENT("Cannon"));
  EXPECT_EQ(psa->sa_abarBones[0].bar_mTransform, Matrix33f(0, 0, 0, 0, 1, 0, 0, 0, 0));
  EXPECT_EQ(psa->sa_vAdjustAngle, Vector3f(1, 2, 3));
  EXPECT_FALSE(psa->sa_bActive);
  EXPECT_EQ(psa->sa_idBoneToReset, IDENT("Base"));
  EXPECT_EQ(psa->sa_idRootBone, IDENT("Root"));
  EXPECT_EQ(psa->sa_vRootOffset, Vector3f(0, 0.25f, 0));
  // The object read back belongs to the caller and is deleted through its data type, since the
  // pointer itself carries none.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}
