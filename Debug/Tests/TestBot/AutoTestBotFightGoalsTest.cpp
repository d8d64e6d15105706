// The fight and collect goals: a fight is given up when the target's
// health stops changing and the next one strafes the other way; the
// strafe goes to the side the mesh leaves room for and the target can see,
// and stands close to the target; an item not picked in its time is given
// up for good, and the collect goal ends when the item cannot be picked.
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Debug/TestBot/AutoTestBotGoalsFight.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include <cmath>
#include <vector>

namespace {

// An item that stands where the test puts it, without a model.
class CAfgPlacedItem : public CBaseItemEntity {
public:
  QuatVect pi_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBaseItemEntity>(); }
  void SetPlacement(const QuatVect &qv) override { pi_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = pi_qvPlacement; }
};

class AutoTestBotFightGoals : public AutoTestBotFixture {
protected:
  CAutoTestBotEntity *afg_pbot = nullptr;
  std::vector<CPrimitiveHull *> afg_aphu;

  void SetUp(void) override {
    AutoTestBotFixture::SetUp();
    afg_pbot = NewBot();
  }
  void TearDown(void) override {
    RemoveHulls();
    AutoTestBotFixture::TearDown();
  }
  // A bot running on a far marker that leaves enemies and items to the
  // test.
  void StartOnFarMarker(void) {
    CAutoTestBotMarkerEntity *pen = NewMarker(Vector3f(35, 0, 35));
    pen->en_ulMarkerFlags = ATBMF_IGNORE_ENEMIES | ATBMF_IGNORE_ITEMS;
    SetFirstMarker(pen);
    afg_pbot->Start();
    afg_pbot->OnStep();
  }
  CWitFoePuppet *NewTarget(const Vector3f &v) {
    CWitFoePuppet *pen = NewPuppet(BA_EVIL);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    return pen;
  }
  // A solid ball that blocks the sight, part of the entity's body when one
  // is given.
  void NewBall(const Vector3f &v, FLOAT fRadius, CEntity *penOwner = nullptr) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = penOwner;
    phu->SetShape(CPrimitiveDesc(PRT_SPHERE, 2.0f * fRadius, 0, 0));
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    phu->Activate();
    afg_aphu.push_back(phu);
  }
  void RemoveHulls(void) {
    for (CPrimitiveHull *phu : afg_aphu) phu->DeleteSubtree();
    afg_aphu.clear();
  }
  CBaseItemEntity *NewItem(const Vector3f &v) {
    CBaseItemEntity *pen = new (mdTypeOf<CBaseItemEntity>()) CAfgPlacedItem;
    wldAddEntity(pen);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    return pen;
  }
  CBaseGoalInfo *Top(void) { return afg_pbot->GetTopGoal(); }
  static std::string Where(const Vector3f &v) { return CString::FromWorldLocation(v).ConstData(); }
};

}  // namespace

// The puppet 4 m from the mesh's left edge, the target 10 m ahead: the
// right has more room, so the first fight strafes right.
TEST_F(AutoTestBotFightGoals, ATargetUnhurtForFiveSecondsEndsTheFightAndTheNextStrafesTheOtherWay) {
  MakeFlatMesh(4);
  MovePlayer(Vector3f(4, 0, 30));
  StartOnFarMarker();
  CWitFoePuppet *penTarget = NewTarget(Vector3f(4, 0, 10));
  afg_pbot->PushGoal(afg_pbot->NewEliminateTarget(atf_ppup, penTarget));
  // The puppet keeps moving, so it is never stuck.
  const struct {
    FLOAT fTime;
    SLONG slHealth;
    BOOL bFighting;
  } acase[] = {{100.0f, 100, TRUE}, {103.0f, 90, TRUE}, {108.0f, 90, TRUE}, {108.5f, 90, FALSE}};
  FLOAT fZ = 30.0f;
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fTime);
    SetTime(c.fTime);
    MovePlayer(Vector3f(4, 0, fZ -= 1.0f));
    penTarget->SetHealth(c.slHealth);
    afg_pbot->OnStep();
    ASSERT_EQ(Top()->bgi_gkKind, c.bFighting ? ATBGK_ELIMINATE_TARGET : ATBGK_FOLLOW_PATH_MARKERS);
    if (c.bFighting) {
      EXPECT_EQ(static_cast<CEliminateTarget *>(Top())->bgi_acsdCircleStrafeDirection, ACSD_RIGHT);
      EXPECT_EQ(afg_pbot->en_vGoalPoint, Vector3f(6, 0, fZ));
    }
  }
  EXPECT_EQ(afg_pbot->en_acsdLastBadCircleStrafeDirection, ACSD_RIGHT);
  ASSERT_EQ(afg_pbot->en_eaSuspendedTargets.Count(), 1);
  EXPECT_EQ(afg_pbot->en_eaSuspendedTargets[0].Get(), penTarget);
  // The next fight, whatever the target, starts to the left.
  afg_pbot->PushGoal(afg_pbot->NewEliminateTarget(atf_ppup, NewTarget(Vector3f(4, 0, 10))));
  SetTime(109.0f);
  MovePlayer(Vector3f(4, 0, 20));
  afg_pbot->OnStep();
  ASSERT_EQ(Top()->bgi_gkKind, ATBGK_ELIMINATE_TARGET);
  EXPECT_EQ(static_cast<CEliminateTarget *>(Top())->bgi_acsdCircleStrafeDirection, ACSD_LEFT);
  EXPECT_EQ(afg_pbot->en_acsdLastBadCircleStrafeDirection, ACSD_NONE);
  EXPECT_EQ(afg_pbot->en_vGoalPoint, Vector3f(2, 0, 20));
}

TEST_F(AutoTestBotFightGoals, TheStrafeTakesTheSideWithRoomThatTheTargetSeesAndStandsCloseToIt) {
  enum { MESH_NONE, MESH_WIDE, MESH_NARROW };
  const Vector3f vUndefined = atbUndefinedVector();
  // The puppet at (4, 0, 20) looks at a target on -z: its right is +x.
  const Vector3f vRightBall(5, 0, 19.5f), vLeftBall(3, 0, 19.5f), vEyeBall(4, 0, 15);
  // A ball of 0.3 m anywhere, or of 0.5 m as a body: about the owner's eye,
  // or a part of the target 1 m towards the owner.
  const Vector3f vOwnersBody(1e6f, 0, 0), vTargetsBody(-1e6f, 0, 0);
  const struct {
    const char *strCase;
    INDEX iMesh;
    Vector3f vOwner, vTarget;
    std::vector<Vector3f> avBalls;
    ATBCircleStrafeDirection acsdLastBad, acsdExpected;
    Vector3f vExpected;
  } acase[] = {
    {"more room right", MESH_WIDE, {4, 0, 20}, {4, 0, 10}, {}, ACSD_NONE, ACSD_RIGHT, {6, 0, 20}},
    {"right hidden", MESH_WIDE, {4, 0, 20}, {4, 0, 10}, {vRightBall}, ACSD_NONE, ACSD_LEFT, {2, 0, 20}},
    {"both hidden", MESH_WIDE, {4, 0, 20}, {4, 0, 10}, {vRightBall, vLeftBall}, ACSD_NONE, ACSD_NONE, vUndefined},
    // Sides are only looked into when the target sees the eye.
    {"eye hidden", MESH_WIDE, {4, 0, 20}, {4, 0, 10}, {vEyeBall, vRightBall}, ACSD_NONE, ACSD_RIGHT, {6, 0, 20}},
    // The target's own body and the owner's do not hide the owner's eye,
    // so the sides are looked into.
    {"right hidden, bodies between", MESH_WIDE, {4, 0, 20}, {4, 0, 10}, {vOwnersBody, vTargetsBody, vRightBall},
     ACSD_NONE, ACSD_LEFT, {2, 0, 20}},
    {"close", MESH_WIDE, {4, 0, 20}, {4, 0, 17.5f}, {}, ACSD_NONE, ACSD_NONE, vUndefined},
    {"straight above", MESH_WIDE, {4, 0, 20}, {4, 10, 20}, {}, ACSD_NONE, ACSD_RIGHT, {6, 0, 20}},
    {"after a bad right", MESH_WIDE, {4, 0, 20}, {4, 0, 10}, {}, ACSD_RIGHT, ACSD_LEFT, {2, 0, 20}},
    // Left first, but the edge leaves no room there.
    {"after a bad right at the edge", MESH_WIDE, {0.3f, 0, 20}, {0.3f, 0, 10}, {}, ACSD_RIGHT, ACSD_RIGHT,
     {2.3f, 0, 20}},
    {"no room", MESH_NARROW, {0.75f, 0, 0.75f}, {0.75f, 0, -9.25f}, {}, ACSD_NONE, ACSD_NONE, vUndefined},
    {"no navigation", MESH_NONE, {4, 0, 20}, {4, 0, 10}, {}, ACSD_NONE, ACSD_NONE, vUndefined},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    if (c.iMesh == MESH_WIDE) MakeFlatMesh(4);
    else if (c.iMesh == MESH_NARROW) MakeFlatMesh(1, {}, 1.5f);
    else wldGetNavigationMesh(ecf_pwo)->Clear();
    MovePlayer(c.vOwner);
    afg_pbot->en_acsdLastBadCircleStrafeDirection = c.acsdLastBad;
    CWitFoePuppet *penTarget = NewTarget(c.vTarget);
    for (const Vector3f &v : c.avBalls) {
      if (v == vOwnersBody) NewBall(c.vOwner, 0.5f, atf_ppup);
      else if (v == vTargetsBody) NewBall(c.vTarget + Vector3f(0, 0, 1), 0.5f, penTarget);
      else NewBall(v, 0.3f);
    }
    CEliminateTarget *pgi = static_cast<CEliminateTarget *>(afg_pbot->NewEliminateTarget(atf_ppup, penTarget));
    pgi->Update();
    EXPECT_EQ(pgi->bgi_acsdCircleStrafeDirection, c.acsdExpected);
    const Vector3f vNext = pgi->GetNextGoalPoint();
    if (atbIsDefined(c.vExpected)) {
      EXPECT_NEAR(vNext.x, c.vExpected.x, 1e-4f);
      EXPECT_NEAR(vNext.y, c.vExpected.y, 1e-4f);
      EXPECT_NEAR(vNext.z, c.vExpected.z, 1e-4f);
    } else {
      EXPECT_FALSE(atbIsDefined(vNext));
    }
    EXPECT_FALSE(pgi->IsCompleted());
    // Killed: completed, and valid so that the bot does not suspend it.
    penTarget->en_pnfNetFlags &= ~PNF_ALIVE;
    EXPECT_TRUE(pgi->IsCompleted());
    EXPECT_TRUE(pgi->IsValid());
    obDeleteObject(pgi);
    penTarget->Delete();
    RemoveHulls();
  }
}

// 20 m straight to the item: 5 s + 20 x 0.25 s.
TEST_F(AutoTestBotFightGoals, AnItemNotPickedInItsTimeIsReportedAndGivenUpForGood) {
  MakeFlatMesh(4);
  MovePlayer(Vector3f(4, 0, 20));
  StartOnFarMarker();
  CBaseItemEntity *penItem = NewItem(Vector3f(24, 0, 20));
  afg_pbot->PushGoal(afg_pbot->NewCollectItem(atf_ppup, penItem));
  SetTime(100.0f);
  afg_pbot->OnStep();
  ASSERT_EQ(Top()->bgi_gkKind, ATBGK_COLLECT_ITEM);
  EXPECT_EQ(static_cast<CCollectItem *>(Top())->bgi_tmBecomesInvalid.value, CAutoTestBotEntity::TimeIn(10.0f).value);
  EXPECT_EQ(afg_pbot->en_vGoalPoint, Vector3f(24, 0, 20));
  SetTime(102.5f);
  EXPECT_EQ(std::string(Top()->GetDescription().ConstData()), "Collect item (7.5 s remaining)");
  // Walking on (never stuck), the item still there at the deadline.
  for (FLOAT fTime : {104.0f, 107.0f, 110.0f}) {
    SetTime(fTime);
    MovePlayer(Vector3f(4 + (fTime - 100.0f), 0, 20));
    afg_pbot->OnStep();
    ASSERT_EQ(Top()->bgi_gkKind, ATBGK_COLLECT_ITEM);
  }
  SetTime(110.25f);
  CLogLines ll(LL_INFO);
  afg_pbot->OnStep();
  EXPECT_EQ(ll.Lines(),
            std::vector<std::string>{"Auto test bot couldn't pick up item at location " + Where(Vector3f(24, 0, 20)) +
                                     "!\n"});
  EXPECT_EQ(Top()->bgi_gkKind, ATBGK_FOLLOW_PATH_MARKERS);
  ASSERT_EQ(afg_pbot->en_eaUnreachableItems.Count(), 1);
  EXPECT_EQ(afg_pbot->en_eaUnreachableItems[0].Get(), penItem);
}

TEST_F(AutoTestBotFightGoals, CollectingEndsWhenTheItemCannotBePickedAndAResumeForgetsTheDeadline) {
  const struct {
    const char *strCase;
    BOOL bHidden, bDeleted, bOwnerIsPlayer, bNowhere, bCompleted;
  } acase[] = {
    {"pickable", FALSE, FALSE, TRUE, FALSE, FALSE},
    {"hidden from the player", TRUE, FALSE, TRUE, FALSE, TRUE},
    {"gone", FALSE, TRUE, TRUE, FALSE, TRUE},
    {"owner no player", FALSE, FALSE, FALSE, FALSE, TRUE},
    // Level content: an item at a position that is not finite is no place
    // to walk to.
    {"placed nowhere", FALSE, FALSE, TRUE, TRUE, FALSE},
  };
  SetTime(100.0f);
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    CBaseItemEntity *penItem = NewItem(c.bNowhere ? Vector3f(std::nanf(""), 0, 0) : Vector3f(10, 0, 0));
    CWitFoePuppet *penOther = NewTarget(Vector3f(0, 0, 0));
    CPuppetEntity *penOwner = c.bOwnerIsPlayer ? (CPuppetEntity *)atf_ppup : penOther;
    CCollectItem *pgi = static_cast<CCollectItem *>(afg_pbot->NewCollectItem(penOwner, penItem));
    pgi->Update();
    EXPECT_TRUE((pgi->bgi_tmBecomesInvalid.value != -1));
    EXPECT_EQ(atbIsDefined(pgi->GetNextGoalPoint()), !c.bNowhere);
    if (c.bHidden) penItem->en_ulVisible = 0;
    if (c.bDeleted) penItem->Delete();
    EXPECT_EQ(pgi->IsCompleted(), c.bCompleted);
    EXPECT_EQ(atbIsDefined(pgi->GetGoalPosition()), !c.bDeleted && !c.bNowhere);
    pgi->Resume();
    EXPECT_FALSE((pgi->bgi_tmBecomesInvalid.value != -1));
    EXPECT_EQ(std::string(pgi->GetDescription().ConstData()), "Collect item");
    obDeleteObject(pgi);
    if (!c.bDeleted) penItem->Delete();
    penOther->Delete();
  }
}

// Across a 3 x 3 mesh of 10 m tiles, 20 m from the item: straight, or
// around the cut middle tile by a longer path.
TEST_F(AutoTestBotFightGoals, TheItemsTimeIsFiveSecondsAndAQuarterSecondAMetreOfTheWay) {
  const struct {
    const char *strCase;
    BOOL bCutMiddle;
  } acase[] = {{"straight", FALSE}, {"around a hole", TRUE}};
  SetTime(100.0f);
  MovePlayer(Vector3f(15, 0, 5));
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    if (c.bCutMiddle) MakeFlatMesh(3, {4});
    else MakeFlatMesh(3);
    CBaseItemEntity *penItem = NewItem(Vector3f(15, 0, 25));
    CCollectItem *pgi = static_cast<CCollectItem *>(afg_pbot->NewCollectItem(atf_ppup, penItem));
    pgi->Update();
    ASSERT_EQ(pgi->bgi_ptpfPathFinder != nullptr, c.bCutMiddle);
    const FLOAT fWay = c.bCutMiddle ? pgi->bgi_ptpfPathFinder->GetPathLength() : 20.0f;
    if (c.bCutMiddle) EXPECT_GT(fWay, 25.0f);
    EXPECT_EQ(pgi->bgi_tmBecomesInvalid.value, CAutoTestBotEntity::TimeIn(5.0f + 0.25f * fWay).value);
    // Set once: the way walked does not put it off.
    MovePlayer(Vector3f(15, 0, 6));
    pgi->Update();
    EXPECT_EQ(pgi->bgi_tmBecomesInvalid.value, CAutoTestBotEntity::TimeIn(5.0f + 0.25f * fWay).value);
    MovePlayer(Vector3f(15, 0, 5));
    obDeleteObject(pgi);
    penItem->Delete();
  }
}
