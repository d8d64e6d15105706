// The aim assistance's search: of the enemies whose box the view crosses,
// the nearest one that can be seen.

#include "Game/Tests/Player/Aim/AimWorldSupport.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <gtest/gtest.h>

namespace {

class AimTarget : public AimWorldFixture {
protected:
  // An enemy turret whose box centre lies on the view's axis that far
  // ahead, shifted up by the height.
  CPuppetEntity *NewEnemy(FLOAT fDistance, FLOAT fHeight) {
    const QuatVect qvView = awf_ppup->GetCameraPlacement();
    const Vector3f vForward = -qvView.q.Rotate(Vector3f(0, 0, 1));
    CPuppetEntity *pen = NewTurret(qvView.v + vForward * fDistance + Vector3f(0, fHeight, 0), 1);
    pen->en_baAlignment = BA_EVIL;
    const Box3f &box = pen->en_boxCachedMechBoundingBox;
    const Vector3f vCentre = pen->en_pmch->GetPlacement().TransformPoint(box.Center());
    pen->SetPlacement(QuatVect(qvView.q, pen->GetPlacement().v + (qvView.v + vForward * fDistance +
                                                                   Vector3f(0, fHeight, 0) - vCentre)));
    return pen;
  }
  // A small solid block halfway to the point (of no entity).
  void BlockHalfway(const Vector3f &vPoint) {
    const Vector3f vMiddle = (awf_ppup->GetCameraPlacement().v + vPoint) * 0.5f;
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 0.1f, 0.1f, 0.1f));
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vMiddle));
    phu->Activate();
    awf_aphuPanels.push_back(phu);
  }
};

TEST_F(AimTarget, TheNearestVisibleCandidateWinsAndOneBehindAWallLoses) {
  // The turrets' aim points lie above their boxes: the line to the far
  // one's passes over the near one and wide of the block put in front of
  // the near one's.
  CPuppetEntity *penNear = NewEnemy(4.0f, 0.0f);
  CPuppetEntity *penFar = NewEnemy(8.0f, 0.45f);
  ASSERT_TRUE(penNear->IsAutoAimable());
  ASSERT_TRUE(penFar->IsAutoAimable());
  awf_pbr->en_henAutoAimed = nullptr;
  awf_pbr->SearchAimTarget();
  EXPECT_EQ(awf_pbr->en_henAutoAimed.Get(), penNear);

  BlockHalfway(penNear->GetTargetPoint(1));
  awf_pbr->en_henAutoAimed = nullptr;
  awf_pbr->SearchAimTarget();
  EXPECT_EQ(awf_pbr->en_henAutoAimed.Get(), penFar);
}

TEST_F(AimTarget, TheNearerCandidateWinsWhateverOrderTheWorldListsThemIn) {
  // The far one is in the world's list first: only sorting by distance
  // picks the near one.
  CPuppetEntity *penFar = NewEnemy(8.0f, 0.45f);
  CPuppetEntity *penNear = NewEnemy(4.0f, 0.0f);
  ASSERT_TRUE(penFar->IsAutoAimable());
  ASSERT_TRUE(penNear->IsAutoAimable());
  awf_pbr->en_henAutoAimed = nullptr;
  awf_pbr->SearchAimTarget();
  EXPECT_EQ(awf_pbr->en_henAutoAimed.Get(), penNear);
}

TEST_F(AimTarget, WithoutWideningOnlyABoxOnTheViewCounts) {
  CPuppetEntity *penAside = NewEnemy(6.0f, 1.2f);
  ASSERT_TRUE(penAside->IsAutoAimable());
  awf_pbr->en_henAutoAimed = nullptr;
  awf_pbr->SearchAimTarget();
  EXPECT_EQ(awf_pbr->en_henAutoAimed.Get(), nullptr);
}

TEST_F(AimTarget, WithAutoAimingOffAndNoCheatAnEnemyInViewIsNotLocked) {
  CPuppetEntity *penEnemy = NewEnemy(5.0f, 0.0f);
  const ULONG ulCheatsSaved = awf_ppup->en_ulCheatFlags;
  const INDEX iSaved = awf_ppup->en_iAutoAiming;
  awf_ppup->en_iAutoAiming = 0;
  awf_ppup->en_ulCheatFlags &= ~PCF_AUTO_AIMING;
  EXPECT_FALSE(awf_pbr->IsAimAssistanceAllowed());
  awf_pbr->StepViewRay();
  EXPECT_EQ(awf_pbr->en_henEntityHitWithViewRay.Get(), penEnemy);
  EXPECT_EQ(awf_pbr->en_henAutoAimed.Get(), nullptr);
  EXPECT_EQ(awf_pbr->en_henLastAutoAimed.Get(), nullptr);
  awf_ppup->en_ulCheatFlags = ulCheatsSaved;
  awf_ppup->en_iAutoAiming = iSaved;
}

}  // namespace
