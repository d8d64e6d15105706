// Aspect placement trees: composition of placements, re-parenting, change
// notifications, moves, deletion of subtrees, and the repair of broken trees
// read from content.

#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/AspectTreeCheck.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Tests/Properties/PropertiesTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Kept outside the aspects because it must outlive them: a destructor can only leave its trace
// here. Names within one test must differ, since teardown takes a listed name as a sign that its
// aspect is gone.
std::vector<std::string> ast_astrDeleted;  // names of deleted test aspects, in order

// An aspect that records what reaches it.
class CAstAspect : public CAspect {
public:
  std::string ast_strName;
  INDEX ast_ctNotified = 0;
  QuatVect ast_qvNotifiedOld = QuatVect::Identity();
  QuatVect ast_qvNotifiedNew = QuatVect::Identity();
  std::vector<QuatVect> ast_aqvMovedTo;
  INDEX ast_ctWakeUps = 0;
  INDEX ast_ctParentChanges = 0;
  // Starts at the aspect itself and not at null, because null is a real value for the hook: it is
  // what an aspect hears when it becomes a root.
  CAspect *ast_pasHookNewParent = this;  // what the parent-change hook last heard
  Vector3f ast_vVelocity = Vector3f(0, 0, 0);
  // Tells a velocity set by the test from none at all; while it is FALSE the base class answers.
  BOOL ast_bHasVelocity = FALSE;

  ~CAstAspect() override { ast_astrDeleted.push_back(ast_strName); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CAstAspect>(); }
  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override {
    ast_ctNotified++;
    ast_qvNotifiedOld = qvOld;
    ast_qvNotifiedNew = qvNew;
    CAspect::OnPlacementChanged(qvOld, qvNew);
  }
  void CheckMove(const QuatVect &qvOld, const QuatVect &qvNew, CCollisionRayCaster *prc, SContactNotification *pcn,
                 CStaticStackArray<SPairNotification> *pacn) override {
    // Noted before the base class runs, so an aspect's own target is stored before the base can do
    // anything further with the move.
    ast_aqvMovedTo.push_back(qvNew);
    CAspect::CheckMove(qvOld, qvNew, prc, pcn, pacn);
  }
  void WakeUp(void) override {
    ast_ctWakeUps++;
    CAspect::WakeUp();
  }
  void OnParentChanging(CAspect *, CAspect *pasNew) override {
    ast_ctParentChanges++;
    ast_pasHookNewParent = pasNew;
  }
  Vector3f GetLinearVelocity(void) const override {
    return ast_bHasVelocity ? ast_vVelocity : CAspect::GetLinearVelocity();
  }
};

// The base is named so that reflection knows the test type as a CAspect; the member variables are
// left undeclared.
constexpr SDeclRecord _adrAspectTest[] = {
  mdStruct<CAstAspect>("CAstAspect").Base("CAspect"),
};
// The test aspect lives in a module of its own, declared by the fixture;
// the block's line must differ from the blocks of the other test files
// compiled in the same unity batch.
MD_DECLARE_BLOCK("AspectTest", "AspectTest", _adrAspectTest);

// A placement turned about an axis and moved.
QuatVect AstPlacement(FLOAT fX, FLOAT fY, FLOAT fZ, FLOAT fAngle, const Vector3f &vPos) {
  // Scales the axis to unit length, so callers can pass plain directions: (1, 1, 0) has length
  // 1.414 and becomes about (0.707, 0.707, 0). The axis must not be zero, as the division would
  // then give no usable rotation.
  const FLOAT fLen = std::sqrt(fX * fX + fY * fY + fZ * fZ);
  return QuatVect(mthAxisAngleToQuaternion(fX / fLen, fY / fLen, fZ / fLen, fAngle), vPos);
}

class AspectTree : public ::testing::Test {
protected:
  std::vector<CAstAspect *> m_apas;  // deleted at the end unless gone
  std::vector<CBaseEntity *> m_apen;

  void SetUp() override {
    rttDeclareCore("Engine");
    // The module outlives a single test, so only the first test to get here declares it.
    if (modFindModule("AspectTest") == nullptr) mdDeclareModule("AspectTest");
    // Teardown of the test before also deletes aspects and so adds names; they must not count for
    // this test.
    ast_astrDeleted.clear();
  }
  void TearDown() override {
    for (CAstAspect *pas : m_apas) {
      if (std::find(ast_astrDeleted.begin(), ast_astrDeleted.end(), pas->ast_strName) == ast_astrDeleted.end()) {
        obDeleteObject(pas);
      }
    }
    // Entities go last, because aspects still alive until now may point at them through
    // as_penOwner.
    for (CBaseEntity *pen : m_apen) obDeleteObject(pen);
  }
  CAstAspect *NewAspect(const char *strName, const QuatVect &qvAbsolute = QuatVect::Identity(),
                        CAspect *pasParent = nullptr, CEntity *penOwner = nullptr) {
    CAstAspect *pas = new (mdTypeOf<CAstAspect>()) CAstAspect;
    pas->ast_strName = strName;
    pas->as_penOwner = penOwner;
    // The order matters: the aspect is placed while it is still a root, and SetParent then keeps
    // that absolute placement and works out the relative one. Under a parent at (4, 0, 0) without
    // rotation, an aspect made at (4, 1, 0) gets the relative position (0, 1, 0). Tests that want
    // a given relative placement set it afterwards.
    pas->SetAbsolutePlacement(qvAbsolute);
    // Called for a null parent too, so every aspect made here has already heard one parent change
    // before the test begins.
    pas->SetParent(pasParent);
    m_apas.push_back(pas);
    return pas;
  }
  CBaseEntity *NewEntity(ULONG ulID) {
    CBaseEntity *pen = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
    pen->en_ulEntityID = ulID;
    m_apen.push_back(pen);
    return pen;
  }
};

}  // namespace

TEST_F(AspectTree, ComposesPlacementsFromTheRootDown) {
  const QuatVect qvRoot = AstPlacement(0, 1, 0, 1.0f, Vector3f(1, 2, 3));
  const QuatVect qvRel = AstPlacement(1, 0, 0, 0.5f, Vector3f(0, 0, -4));
  CAstAspect *pasRoot = NewAspect("root", qvRoot);
  CAstAspect *pasChild = NewAspect("child", QuatVect::Identity(), pasRoot);
  pasChild->SetRelativePlacement(qvRel);
  // The composition is written out by hand, so that the test does not lean on the operator it
  // would otherwise share with the code under test: the rotations multiply parent first, and the
  // child's offset is turned by the parent before the parent's position is added.
  const QuatVect qvExpected(qvRoot.q * qvRel.q, qvRoot.v + qvRoot.q.Rotate(qvRel.v));
  EXPECT_TRUE(prtNear(pasChild->as_qvAbsPlacement, qvExpected));
  // The cache is not read on the way down: a stale root cache changes nothing.
  pasRoot->as_qvAbsPlacement = QuatVect::Identity();
  pasChild->as_qvAbsPlacement = QuatVect::Identity();
  pasChild->UpdateAbsolutePlacement();
  EXPECT_TRUE(prtNear(pasChild->as_qvAbsPlacement, qvExpected));
  // An absolute placement goes through the parent's space.
  const QuatVect qvWanted = AstPlacement(0, 0, 1, -2.0f, Vector3f(5, 5, 5));
  // Puts the root's cache back, so that the conversion into the parent's space below does not
  // start from the stale value.
  pasRoot->as_qvAbsPlacement = qvRoot;
  pasChild->SetAbsolutePlacement(qvWanted);
  EXPECT_TRUE(prtNear(pasChild->as_qvAbsPlacement, qvWanted));
  // Checks the relative placement itself: composing it with the parent must lead back to the
  // wanted absolute one.
  EXPECT_TRUE(prtNear(qvRoot * pasChild->as_qvRelPlacement, qvWanted));
}

TEST_F(AspectTree, ReparentingKeepsTheAbsolutePlacement) {
  CAstAspect *pasA = NewAspect("a", AstPlacement(0, 1, 0, 0.7f, Vector3f(10, 0, 0)));
  CAstAspect *pasB = NewAspect("b", AstPlacement(1, 1, 0, -1.3f, Vector3f(0, 4, -2)));
  const QuatVect qvChild = AstPlacement(0, 0, 1, 2.1f, Vector3f(3, -1, 7));
  CAstAspect *pasChild = NewAspect("child", qvChild);
  // The steps cover root to child, one parent to another, child back to root, and root to child
  // again.
  struct { CAspect *pasParent; } atc[] = {{pasA}, {pasB}, {nullptr}, {pasB}};
  for (const auto &tc : atc) {
    pasChild->SetParent(tc.pasParent);
    EXPECT_EQ(pasChild->as_pasParent, tc.pasParent);
    EXPECT_TRUE(prtNear(pasChild->as_qvAbsPlacement, qvChild));
    // For a root the parent space is the identity, so its relative placement must equal its
    // absolute one.
    const QuatVect qvParent = tc.pasParent != nullptr ? tc.pasParent->as_qvAbsPlacement : QuatVect::Identity();
    EXPECT_TRUE(prtNear(qvParent * pasChild->as_qvRelPlacement, qvChild));
    // Recomputes from the relative placement. The check before could pass on a cache merely left
    // alone; this one fails if the relative part was not adapted to the new parent.
    pasChild->UpdateAbsolutePlacement();
    EXPECT_TRUE(prtNear(pasChild->as_qvAbsPlacement, qvChild));
  }
  // The child left A's list and heads B's, ahead of the child attached before.
  EXPECT_EQ(pasA->as_pasFirstChild, nullptr);
  CAstAspect *pasOther = NewAspect("other", QuatVect::Identity(), pasB);
  // New children go to the head of the list: "other" was attached last and comes first, with
  // "child" behind it.
  EXPECT_EQ(pasB->as_pasFirstChild, pasOther);
  EXPECT_EQ(pasOther->as_pasNextSibling, pasChild);
  EXPECT_EQ(pasChild->ast_ctParentChanges, 5);  // one at its making, four above
  // Attached below an active parent, an aspect wakes up.
  pasA->as_ulFlags |= ASF_ACTIVE;
  pasChild->SetParent(pasA);
  // Exactly one, so the earlier attachments, all below parents without ASF_ACTIVE, woke nothing.
  EXPECT_EQ(pasChild->ast_ctWakeUps, 1);
  // "child" was the tail of B's list; once it has moved to A, its former neighbour must no longer
  // point at it.
  EXPECT_EQ(pasOther->as_pasNextSibling, nullptr);
}

TEST_F(AspectTree, ParentingBelowItsOwnDescendantLeavesARoot) {
  const QuatVect qvTop = AstPlacement(0, 1, 0, 0.4f, Vector3f(1, 1, 1));
  CAstAspect *pasTop = NewAspect("top", qvTop);
  CAstAspect *pasMid = NewAspect("mid", AstPlacement(1, 0, 0, 1.0f, Vector3f(2, 0, 0)), pasTop);
  CAstAspect *pasLow = NewAspect("low", QuatVect::Identity(), pasMid);
  // First the deepest descendant, two levels down, then the aspect itself as the shortest possible
  // loop. Neither may become the parent, and "top" keeps its placement as a root.
  for (CAspect *pasNew : {(CAspect *)pasLow, (CAspect *)pasTop}) {
    pasTop->SetParent(pasNew);
    EXPECT_EQ(pasTop->as_pasParent, nullptr);
    EXPECT_TRUE(prtNear(pasTop->as_qvAbsPlacement, qvTop));
  }
  // Walks low, mid, top and stops at the root. Had a loop been made, this call would not return.
  pasLow->UpdateAbsolutePlacement();  // ends
}

TEST_F(AspectTree, OnlyInitializedAspectsHearPlacementChanges) {
  CAstAspect *pasRoot = NewAspect("root");
  CAstAspect *pasQuiet = NewAspect("quiet", QuatVect::Identity(), pasRoot);
  CAstAspect *pasHearing = NewAspect("hearing", QuatVect::Identity(), pasRoot);
  // Offsets on different axes keep the two children apart: after the root's move to (-3, 0, 0)
  // they must stand at (-3, 1, 0) and (-3, 0, 1).
  pasQuiet->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  pasHearing->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 1)));
  pasHearing->Activate();
  EXPECT_TRUE(pasHearing->as_ulFlags & ASF_INITIALIZED);
  // Not initialised: the root's placements change and nothing is told.
  const QuatVect qvMoved = AstPlacement(0, 1, 0, 1.5f, Vector3f(7, 0, 0));
  pasRoot->SetRelativePlacement(qvMoved);
  EXPECT_EQ(pasRoot->ast_ctNotified, 0);
  EXPECT_TRUE(prtNear(pasRoot->as_qvAbsPlacement, qvMoved));
  // This child is initialised itself, yet hears nothing: a root that is not initialised does not
  // pass its change on.
  EXPECT_EQ(pasHearing->ast_ctNotified, 0);
  // Initialised: both children are recomputed; only the initialised one hears.
  pasRoot->Activate();
  // Read right before the move, so the check of the old placement does not depend on what the
  // root's earlier move did to this cache.
  const QuatVect qvOld = pasHearing->as_qvAbsPlacement;
  const QuatVect qvNew = QuatVect(Quaternion::Identity(), Vector3f(-3, 0, 0));
  pasRoot->SetAbsolutePlacement(qvNew);
  // One notification in all, so activating the root did not count as a placement change.
  EXPECT_EQ(pasRoot->ast_ctNotified, 1);
  EXPECT_TRUE(prtNear(pasQuiet->as_qvAbsPlacement, QuatVect(Quaternion::Identity(), Vector3f(-3, 1, 0))));
  EXPECT_EQ(pasQuiet->ast_ctNotified, 0);
  ASSERT_EQ(pasHearing->ast_ctNotified, 1);
  EXPECT_TRUE(prtNear(pasHearing->ast_qvNotifiedOld, qvOld));
  EXPECT_TRUE(prtNear(pasHearing->ast_qvNotifiedNew, QuatVect(Quaternion::Identity(), Vector3f(-3, 0, 1))));
  // Re-activation leaves the domain and activates again.
  pasRoot->as_ulFlags |= ASF_ADDEDTODOMAIN;
  pasRoot->Reactivate();
  // One comparison covers both flags: ASF_ADDEDTODOMAIN must be gone and ASF_INITIALIZED set
  // again.
  EXPECT_EQ(pasRoot->as_ulFlags & (ASF_ADDEDTODOMAIN | ASF_INITIALIZED), ASF_INITIALIZED);
}

TEST_F(AspectTree, MovesReachInitializedChildrenInTheirOwnPlacement) {
  CAstAspect *pasRoot = NewAspect("root");
  const QuatVect qvRel = AstPlacement(0, 1, 0, 0.5f, Vector3f(1, 0, 0));
  // The root stands at the identity, so the absolute placement given here is also the child's
  // relative one.
  CAstAspect *pasChild = NewAspect("child", qvRel, pasRoot);
  CAstAspect *pasQuiet = NewAspect("quiet", QuatVect::Identity(), pasRoot);
  CAstAspect *pasGrandChild = NewAspect("grandchild", QuatVect::Identity(), pasChild);
  pasGrandChild->SetRelativePlacement(qvRel);
  pasChild->Activate();
  pasGrandChild->Activate();
  const QuatVect qvTo = AstPlacement(1, 0, 0, 1.0f, Vector3f(0, 5, 0));
  // The root is never activated in this test, yet its move reaches the children. Unlike a
  // placement change, a move depends on the flag of the child that receives it.
  pasRoot->CheckMove(QuatVect::Identity(), qvTo, nullptr, nullptr, nullptr);
  ASSERT_EQ(pasChild->ast_aqvMovedTo.size(), 1u);
  EXPECT_TRUE(prtNear(pasChild->ast_aqvMovedTo[0], qvTo * qvRel));
  ASSERT_EQ(pasGrandChild->ast_aqvMovedTo.size(), 1u);
  // The grandchild gets its target through the child, so the relative placement enters twice: once
  // for each level below the root.
  EXPECT_TRUE(prtNear(pasGrandChild->ast_aqvMovedTo[0], qvTo * qvRel * qvRel));
  EXPECT_TRUE(pasQuiet->ast_aqvMovedTo.empty());
  // Velocities come from the parent; a root without its own has none.
  pasRoot->ast_bHasVelocity = TRUE;
  pasRoot->ast_vVelocity = Vector3f(1, 2, 3);
  // Neither the child nor the grandchild has a velocity of its own, so the question climbs two
  // levels and the root's value comes back unchanged.
  EXPECT_EQ(pasGrandChild->GetLinearVelocity(), Vector3f(1, 2, 3));
  EXPECT_EQ(pasGrandChild->GetAngularVelocity(), Vector3f(0, 0, 0));
}

TEST_F(AspectTree, DeletingASubtreeFreesChildrenOfTheOwnerAndLeavesOthersWhereTheyAre) {
  CBaseEntity *penA = NewEntity(1);
  CBaseEntity *penB = NewEntity(2);
  CAstAspect *pasRoot = NewAspect("root", AstPlacement(0, 1, 0, 0.9f, Vector3f(4, 0, 0)), nullptr, penA);
  CAstAspect *pasOwn = NewAspect("own", AstPlacement(1, 0, 0, 0.3f, Vector3f(4, 1, 0)), pasRoot, penA);
  // Hangs below an aspect that is deleted with the subtree, while "foreign" hangs directly below
  // the root. Together they show that ownership is judged at each level and not only for the
  // root's own children.
  CAstAspect *pasForeignLow = NewAspect("foreign-low", AstPlacement(0, 0, 1, 1.2f, Vector3f(4, 1, 2)), pasOwn, penB);
  CAstAspect *pasForeign = NewAspect("foreign", AstPlacement(0, 1, 1, -0.6f, Vector3f(0, 0, 9)), pasRoot, penB);
  const QuatVect qvForeignLow = pasForeignLow->as_qvAbsPlacement;
  const QuatVect qvForeign = pasForeign->as_qvAbsPlacement;
  // Forgets the change heard when the aspect was made, so that the count below covers the deletion
  // alone.
  pasForeignLow->ast_ctParentChanges = 0;
  pasRoot->DeleteSubtree();
  // Children go before their parent, and aspects owned by the other entity are not in the list.
  EXPECT_EQ(ast_astrDeleted, (std::vector<std::string>{"own", "root"}));
  for (CAstAspect *pas : {pasForeignLow, pasForeign}) {
    EXPECT_EQ(pas->as_pasParent, nullptr);
    EXPECT_EQ(pas->as_pasNextSibling, nullptr);
    EXPECT_EQ(pas->ast_pasHookNewParent, nullptr);
  }
  EXPECT_EQ(pasForeignLow->ast_ctParentChanges, 1);
  EXPECT_TRUE(prtNear(pasForeignLow->as_qvAbsPlacement, qvForeignLow));
  // A root's relative placement is its absolute one, so the old offset from the deleted parent
  // must have been replaced.
  EXPECT_TRUE(prtNear(pasForeignLow->as_qvRelPlacement, qvForeignLow));
  EXPECT_TRUE(prtNear(pasForeign->as_qvRelPlacement, qvForeign));
  // Deleting a single aspect makes its children roots at their placements.
  CAstAspect *pasLeaf = NewAspect("leaf", AstPlacement(1, 1, 1, 0.2f, Vector3f(1, 1, 1)), pasForeign);
  const QuatVect qvLeaf = pasLeaf->as_qvAbsPlacement;
  // Plain deletion, unlike DeleteSubtree, takes only the one aspect and spares its child.
  obDeleteObject(pasForeign);
  EXPECT_EQ(pasLeaf->as_pasParent, nullptr);
  EXPECT_TRUE(prtNear(pasLeaf->as_qvRelPlacement, qvLeaf));
}

TEST_F(AspectTree, BrokenTreesAreCutWithOneErrorNamingTheEntity) {
  CBaseEntity *pen = NewEntity(7);
  struct STreeCase {
    const char *strCase;
    const char *strError;
  } atc[] = {
    {"parent loop", "wldCheckAspectTrees(): Aspect of entity (ID: 7) had a parent chain that loops; the link was cut.\n"},
    {"sibling loop", "wldCheckAspectTrees(): Aspect of entity (ID: 7) had a child chain that loops; the link was cut.\n"},
    {"missing child", "wldCheckAspectTrees(): Aspect of entity (ID: 7) had a child missing from its parent's chain; the link was cut.\n"},
    {"foreign child", "wldCheckAspectTrees(): Aspect of entity (ID: 7) had a child of another parent in its child chain; the link was cut.\n"},
  };
  for (const STreeCase &tc : atc) {
    SCOPED_TRACE(tc.strCase);
    // Each case uses the names a, b and c again, so names from the case before would make new
    // aspects look deleted.
    ast_astrDeleted.clear();
    CAstAspect *pasA = NewAspect("a", QuatVect::Identity(), nullptr, pen);
    CAstAspect *pasB = NewAspect("b", QuatVect(Quaternion::Identity(), Vector3f(0, 2, 0)), pasA, pen);
    // Attached last, c heads the chain of a: c, then b. The cases below break the tree starting
    // from this order.
    CAstAspect *pasC = NewAspect("c", QuatVect(Quaternion::Identity(), Vector3f(0, 0, 3)), pasA, pen);
    const std::string strCase = tc.strCase;
    if (strCase == "parent loop") {
      // a under b under a, each in the other's chain.
      pasA->as_pasParent = pasB;
      // With both links set, the child chains still agree with the parents, so the loop of parents
      // is the only thing to report.
      pasB->as_pasFirstChild = pasA;
    } else if (strCase == "sibling loop") {
      pasB->as_pasNextSibling = pasC;  // a: c, b, c, b ...
    } else if (strCase == "missing child") {
      pasA->as_pasFirstChild = pasB;   // c names a as parent but is not in its chain
      pasB->as_pasNextSibling = nullptr;
    } else {
      pasB->as_pasFirstChild = pasC;   // c is a's child, yet in b's chain too
    }
    CLogLines ll(LL_ERROR);
    CStaticStackArray<CAspect *> apas;
    for (CAspect *pas : {pasA, pasB, pasC}) apas.Push(pas);
    // One broken link must count as one repair, without follow-up errors from the other aspects
    // that the same link touches.
    EXPECT_EQ(asRepairAspectTrees(apas), 1);
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{tc.strError});
    // Every walk ends now, and the tree is well formed.
    for (CAstAspect *pas : {pasA, pasB, pasC}) {
      pas->UpdateAbsolutePlacement();
      INDEX ctInChain = 0;
      if (pas->as_pasParent != nullptr) {
        // Counts to the end of the chain and does not stop at the first match, so an aspect listed
        // twice fails as well as one that is missing.
        for (CAspect *pasIn = pas->as_pasParent->as_pasFirstChild; pasIn != nullptr; pasIn = pasIn->as_pasNextSibling) {
          ctInChain += pasIn == pas ? 1 : 0;
        }
        EXPECT_EQ(ctInChain, 1);
      }
    }
    // A second pass finds nothing, so the first repair did not leave or cause another break.
    EXPECT_EQ(asRepairAspectTrees(apas), 0);
    pasA->DeleteSubtree();
    for (CAstAspect *pas : {pasB, pasC}) {
      if (std::find(ast_astrDeleted.begin(), ast_astrDeleted.end(), pas->ast_strName) == ast_astrDeleted.end()) {
        pas->DeleteSubtree();
      }
    }
    // The aspects of this case are finished with; the fixture must not visit them again at
    // teardown.
    m_apas.clear();
  }
}

// Turns axis and angle into a quaternion and back. The same quaternion stands for angle 1 about y
// and angle -1 about -y, so the cases use positive angles to have one expected answer.
TEST(AspectMath, QuaternionToAxisAndAngle) {
  struct {
    Quaternion q;
    Vector3f vAxis;
    FLOAT fAngle;
  } atc[] = {
    {mthAxisAngleToQuaternion(0, 1, 0, 1.0f), Vector3f(0, 1, 0), 1.0f},
    {mthAxisAngleToQuaternion(0.6f, 0, -0.8f, 2.5f), Vector3f(0.6f, 0, -0.8f), 2.5f},
    // Too small an angle for an axis: the x axis.
    {Quaternion::Identity(), Vector3f(1, 0, 0), 0.0f},
    // w past 1 by rounding is clamped, never NaN.
    {Quaternion(0, 0, 0, 1.0000001f), Vector3f(1, 0, 0), 0.0f},
  };
  for (const auto &tc : atc) {
    // Left unset on purpose of the check: the function must write both results in every case, also
    // where the quaternion has no axis to give.
    Vector3f vAxis;
    FLOAT fAngle;
    mthQuaternionToAxisAngle(tc.q, vAxis, fAngle);
    EXPECT_NEAR(fAngle, tc.fAngle, 1e-3f);
    EXPECT_NEAR(vAxis.x, tc.vAxis.x, 1e-3f);
    EXPECT_NEAR(vAxis.y, tc.vAxis.y, 1e-3f);
    EXPECT_NEAR(vAxis.z, tc.vAxis.z, 1e-3f);
  }
}
