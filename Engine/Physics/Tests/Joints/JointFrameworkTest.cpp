// The joint framework: a new joint's values, attaching, detaching and the
// joint lists of bodies, deleting attached joints, targets that changed, the
// warm-start bookkeeping of ReadSolution and WriteWarmStart, and the checks
// on joints read from saved games.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/TestJoints.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The base joint alone: no anchors, rows, drive or drawing of its own.
class CBaseOnlyJoint : public CJoint {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CJoint>(); }
};

}  // namespace

class JointFrameworkTest : public PhysicsFixture {
protected:
  static BOOL IsAwake(const CBody *pbo) { return (pbo->as_ulFlags & ASF_ACTIVE) != 0; }
  static void SleepAll(std::initializer_list<CBody *> apbo) {
    for (CBody *pbo : apbo) pbo->Sleep();
  }
  // The joints of the body's list, in order.
  static std::vector<CJoint *> ListOf(const CBody *pbo) {
    std::vector<CJoint *> apjo;
    for (CJoint *pjo = pbo->bo_pjoFirst; pjo != nullptr && apjo.size() < 16; pjo = pjo->GetNextJoint(pbo)) {
      apjo.push_back(pjo);
    }
    return apjo;
  }
};

TEST_F(JointFrameworkTest, ANewJointNeverOverloadsAndHoldsNothing) {
  CTestPointJoint jo;
  EXPECT_EQ(jo.jo_fBreakForce, -1.0f);
  EXPECT_EQ(jo.jo_ulFlags, 0u);
  EXPECT_EQ(jo.jo_pboSrc, nullptr);
  EXPECT_EQ(jo.jo_pboDst, nullptr);
  EXPECT_EQ(jo.jo_qvPosInSrc, QuatVect::Identity());
  EXPECT_EQ(jo.jo_qvPosInDst, QuatVect::Identity());
  EXPECT_EQ(jo.jo_uwActiveEquation, 0);
  for (FLOAT f : jo.jo_afSolution) EXPECT_EQ(f, 0.0f);
  // The base joint writes no rows, keeps no anchors and draws nothing.
  CBaseOnlyJoint joBase;
  EXPECT_EQ(joBase.jo_fBreakForce, -1.0f);
  EXPECT_EQ(joBase.GetMaxEquations(), 0);
  EXPECT_EQ(joBase.GetBilateralEquations(), 0);
  EXPECT_EQ(joBase.GetPlacementInSource(), QuatVect::Identity());
  // A joint with neither body: Detach does nothing at all.
  joBase.SetEnabled(TRUE);
  joBase.Detach();
  EXPECT_TRUE(joBase.IsEnabled());
  joBase.Unlink();
  EXPECT_FALSE(joBase.IsEnabled());
}

TEST_F(JointFrameworkTest, AttachingAnAttachedJointDetachesItFirstAndWakesItsOldBodies) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 2, 0));
  CDynamicBody *pboC = NewBody(Vector3f(5, 0, 0));
  CDynamicBody *pboD = NewBody(Vector3f(5, 2, 0));
  CTestPointJoint jo;
  const QuatVect qvFrame(Quaternion::Identity(), Vector3f(0, 1, 0));
  jo.Attach(nullptr, pboA, pboB, qvFrame);
  EXPECT_EQ(jo.GetPlacementInSource().v, Vector3f(0, 1, 0));
  EXPECT_EQ(jo.jo_qvPosInDst.v, Vector3f(0, -1, 0));
  SleepAll({pboA, pboB, pboC, pboD});
  jo.Attach(nullptr, pboC, pboD, qvFrame);
  // The old bodies woke and lost it; the new ones hold it at their heads.
  EXPECT_TRUE(IsAwake(pboA));
  EXPECT_TRUE(IsAwake(pboB));
  EXPECT_EQ(pboA->bo_pjoFirst, nullptr);
  EXPECT_EQ(pboB->bo_pjoFirst, nullptr);
  EXPECT_EQ(pboC->bo_pjoFirst, &jo);
  EXPECT_EQ(pboD->bo_pjoFirst, &jo);
  EXPECT_TRUE(IsAwake(pboC));
  EXPECT_TRUE(IsAwake(pboD));
  EXPECT_TRUE(jo.IsEnabled());
  EXPECT_EQ(jo.jo_qvPosInSrc.v, Vector3f(-5, 1, 0));
  // Detached: both bodies woken, the joint out of the lists and disabled.
  SleepAll({pboC, pboD});
  jo.Detach();
  EXPECT_TRUE(IsAwake(pboC));
  EXPECT_TRUE(IsAwake(pboD));
  EXPECT_EQ(pboC->bo_pjoFirst, nullptr);
  EXPECT_FALSE(jo.IsEnabled());
  EXPECT_EQ(jo.jo_pboSrc, nullptr);
  EXPECT_EQ(jo.jo_pboDst, nullptr);
}

TEST_F(JointFrameworkTest, RemovingTheMiddleOfThreeJointsKeepsTheOtherTwoInOrderWhicheverSideTheyAreOn) {
  // Every choice of side (source or destination) of the shared body for
  // each of the three joints.
  for (INDEX iSides = 0; iSides < 8; iSides++) {
    SCOPED_TRACE(iSides);
    CDynamicBody *pbo = NewBody(Vector3f(0, 0, 0));
    CDynamicBody *apboOther[3] = {NewBody(Vector3f(1, 0, 0)), NewBody(Vector3f(2, 0, 0)), NewBody(Vector3f(3, 0, 0))};
    CTestPointJoint ajo[3];
    for (INDEX i = 0; i < 3; i++) {
      const BOOL bSource = (iSides >> i) & 1;
      ajo[i].Attach(nullptr, bSource ? pbo : apboOther[i], bSource ? apboOther[i] : pbo, QuatVect::Identity());
    }
    // New joints go to the head.
    ASSERT_EQ(ListOf(pbo), (std::vector<CJoint *>{&ajo[2], &ajo[1], &ajo[0]}));
    ajo[1].Detach();
    EXPECT_EQ(ListOf(pbo), (std::vector<CJoint *>{&ajo[2], &ajo[0]}));
    EXPECT_EQ(ListOf(apboOther[1]), std::vector<CJoint *>{});
    EXPECT_EQ(ListOf(apboOther[0]), std::vector<CJoint *>{&ajo[0]});
    // Unlinking a joint in no list changes nothing.
    ajo[1].Unlink();
    EXPECT_EQ(ListOf(pbo), (std::vector<CJoint *>{&ajo[2], &ajo[0]}));
    for (CTestPointJoint &jo : ajo) jo.Detach();
    for (CBody *pboDelete : {(CBody *)pbo, (CBody *)apboOther[0], (CBody *)apboOther[1], (CBody *)apboOther[2]}) {
      pboDelete->DeleteSubtree();
    }
  }
}

TEST_F(JointFrameworkTest, DeletingAnAttachedJointWakesBothBodiesAndUnlinksIt) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 2, 0));
  CTestPointJoint joStays;
  joStays.Attach(nullptr, pboA, nullptr, QuatVect::Identity());
  CTestPointJoint *pjo = new (mdTypeOf<CTestPointJoint>()) CTestPointJoint;
  pjo->Attach(nullptr, pboA, pboB, QuatVect::Identity());
  SleepAll({pboA, pboB});
  mdDeleteObject(pjo->mdGetDataType(), pjo);
  EXPECT_TRUE(IsAwake(pboA));
  EXPECT_TRUE(IsAwake(pboB));
  EXPECT_EQ(ListOf(pboA), std::vector<CJoint *>{&joStays});
  EXPECT_EQ(pboB->bo_pjoFirst, nullptr);
}

TEST_F(JointFrameworkTest, AChangedTargetWakesTheBodiesAndMarksThemMovedNow) {
  SetTime(123.5, 0.01f);
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 2, 0));
  CTestPointJoint jo;
  jo.Attach(nullptr, pboA, pboB, QuatVect::Identity());
  SleepAll({pboA, pboB});
  // Unchanged: nothing.
  jo.WakeIfTargetChanged();
  EXPECT_FALSE(IsAwake(pboA));
  EXPECT_EQ(pboA->bo_tmLastMove, Time{0});
  jo.tpj_bTargetChanged = TRUE;
  jo.WakeIfTargetChanged();
  EXPECT_TRUE(IsAwake(pboA));
  EXPECT_TRUE(IsAwake(pboB));
  EXPECT_EQ(pboA->bo_tmLastMove, simSecondsToTime(123.5));
  EXPECT_EQ(pboB->bo_tmLastMove, simSecondsToTime(123.5));
  // The base joint has no drive to change.
  SleepAll({pboA, pboB});
  CBaseOnlyJoint joBase;
  joBase.Link(pboA, pboB);
  SleepAll({pboA, pboB});
  joBase.WakeIfTargetChanged();
  EXPECT_FALSE(IsAwake(pboA));
  joBase.WakeBodies();
  EXPECT_TRUE(IsAwake(pboA));
  EXPECT_TRUE(IsAwake(pboB));
}

TEST_F(JointFrameworkTest, ReadSolutionKeepsTheForcesOfActiveRowsZeroesTheOthersAndClearsTheBitsItRead) {
  struct SCase {
    UWORD uwActive;
    FLOAT afKept[3];      // jo_afSolution after reading forces 10, 20, 30 ...
    UWORD uwAfter;
    FLOAT afWritten[3];   // what WriteWarmStart then writes, from the first row
  } acase[] = {
    {0x7, {10, 20, 30}, 0x0, {10, 20, 30}},
    // Kind 1 not written this substep: its force is 0; the rows are packed.
    {0x5, {10, 0, 20}, 0x0, {10, 20, -1}},
    {0x0, {0, 0, 0}, 0x0, {-1, -1, -1}},
    // Bits of kinds that are not warm-started are left alone.
    {0xF2, {0, 10, 0}, 0xF0, {10, -1, -1}},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.uwActive);
    CTestPointJoint jo;
    for (FLOAT &f : jo.jo_afSolution) f = 99.0f;
    jo.jo_afSolution[5] = 7.0f;
    jo.jo_uwActiveEquation = c.uwActive;
    const FLOAT afForces[6] = {-5, 10, 20, 30, 40, 50};
    jo.ReadSolution(afForces, 1);
    for (INDEX i = 0; i < 3; i++) EXPECT_EQ(jo.jo_afSolution[i], c.afKept[i]) << i;
    EXPECT_EQ(jo.jo_afSolution[5], 7.0f);
    EXPECT_EQ(jo.jo_uwActiveEquation, c.uwAfter);
    // Written back for the same rows in the next substep.
    jo.jo_uwActiveEquation = c.uwActive;
    FLOAT afOut[5] = {-1, -1, -1, -1, -1};
    jo.WriteWarmStart(afOut, 1);
    EXPECT_EQ(afOut[0], -1.0f);
    for (INDEX i = 0; i < 3; i++) EXPECT_EQ(afOut[1 + i], c.afWritten[i]) << i;
    EXPECT_EQ(afOut[4], -1.0f);
  }
}

TEST_F(JointFrameworkTest, AJointReadFromASavedGameKeepsOnlyItsRowKindsAndFiniteForces) {
  CTestPointJoint jo;
  jo.jo_uwActiveEquation = 0xFFFF;
  jo.jo_afSolution[0] = std::numeric_limits<FLOAT>::quiet_NaN();
  jo.jo_afSolution[1] = 5.0f;
  jo.jo_afSolution[2] = std::numeric_limits<FLOAT>::infinity();
  jo.jo_fBreakForce = 300.0f;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CTestPointJoint>(), &jo);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CTestPointJoint>());
  std::unique_ptr<CTestPointJoint, void (*)(CTestPointJoint *)> pjoRead(
      static_cast<CTestPointJoint *>(mp.mp_pvObject),
      [](CTestPointJoint *pjo) { mdDeleteObject(mdTypeOf<CTestPointJoint>(), pjo); });
  EXPECT_EQ(pjoRead->jo_uwActiveEquation, 0x7);
  EXPECT_EQ(pjoRead->jo_afSolution[0], 0.0f);
  EXPECT_EQ(pjoRead->jo_afSolution[1], 5.0f);
  EXPECT_EQ(pjoRead->jo_afSolution[2], 0.0f);
  EXPECT_EQ(pjoRead->jo_fBreakForce, 300.0f);
}

TEST_F(JointFrameworkTest, TheTableHoldsTheSixteenKindsWithTheirRowCounts) {
  struct SCase {
    JointKind jk;
    const char *strDisplay;
    INDEX ctMax, ctBilateral, ctWarm;
  } acase[] = {
    {JK_CONTACT, "Contact joint", 6, 0, 0},
    {JK_BALL, "Ball joint", 3, 3, 3},
    {JK_FIXED, "Fixed joint", 6, 6, 6},
    {JK_HINGE, "Hinge joint", 8, 5, 5},
    {JK_SLIDER, "Slider joint", 7, 5, 5},
    {JK_LINEAR_MOTION, "Linear motion joint", PHY_JOINT_ROWS_OF_ITS_OWN, 0, 0},
    {JK_ANGULAR_MOTION, "Angular motion joint", 3, 0, 0},
    {JK_CONE, "Cone joint", 11, 3, 3},
    {JK_WHEEL, "Wheel joint", 10, 4, 4},
    {JK_TURRET, "Turret joint", 10, 4, 0},
    {JK_HOVERCRAFT, "Hovercraft joint", 10, 0, 0},
    {JK_AIRCRAFT, "Aircraft joint", 12, 0, 0},
    {JK_BALANCE, "Balance joint", 3, 3, 0},
    {JK_PARACHUTING, "Parachuting joint", 1, 1, 0},
    {JK_GENERIC_MOTOR, "Generic motor joint", 12, 0, 0},
    {JK_MANIPULATOR, "Manipulator joint", 6, 6, 0},
  };
  ASSERT_EQ(std::size(acase), (size_t)JK_COUNT);
  for (const SCase &c : acase) {
    const SJointKind &jk = phyGetJointKind(c.jk);
    SCOPED_TRACE(jk.jk_strJointClass);
    EXPECT_STREQ(jk.jk_strDisplayName, c.strDisplay);
    EXPECT_EQ(jk.jk_ctMaxRows, c.ctMax);
    EXPECT_EQ(jk.jk_ctBilateralRows, c.ctBilateral);
    EXPECT_EQ(jk.jk_ctWarmStartedRows, c.ctWarm);
    // Found by either of its class names; the template's is the joint's
    // followed by "Template".
    EXPECT_EQ(phyFindJointKind(jk.jk_strJointClass), &jk);
    EXPECT_EQ(phyFindJointKind(jk.jk_strTemplateClass), &jk);
    EXPECT_EQ(std::string(jk.jk_strTemplateClass), std::string(jk.jk_strJointClass) + "Template");
  }
  EXPECT_EQ(phyFindJointKind("CJoint"), nullptr);
  EXPECT_EQ(phyFindJointKind(nullptr), nullptr);
  // The contact joint reads its counts from the table.
  CContactJoint cj;
  EXPECT_EQ(cj.GetMaxEquations(), 6);
  EXPECT_EQ(cj.GetBilateralEquations(), 0);
}
