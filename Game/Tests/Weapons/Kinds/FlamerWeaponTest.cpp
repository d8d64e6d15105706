// The flamer: its streams of flames and their list, the trail's walk over
// them, what the trails read of it, a flamer without projectile parameters,
// and a muzzle inside a wall.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Weapons/Fuzz/WeaponFiringFuzzing.h"
#include "Game/Weapons/Kinds/FlamerWeapon.h"
#include "Game/Projectiles/FlamerProjectile.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

class FlamerWeapon : public TestKindWeaponWorld {
protected:
  Ptr<CGenericProjectileParams> fw_pgpp;
  CPrimitiveHull *fw_phuWall = nullptr;
  FLOAT fw_fPeriodSaved = 0.0f, fw_fLifeSaved = 0.0f;

  void SetUp(void) override {
    TestKindWeaponWorld::SetUp();
    prjRegisterCollisionCategories();
    RegisterClass("CFlamerProjectileEntity", "CFlamerProjectileProperties", 0x16019);
    fw_fPeriodSaved = ren_fFlamerFiringPeriod;
    fw_fLifeSaved = ren_fFlamerProjectileLifeTime;
    // Reported once among the recent reports of a console of its own.
    svcStartConsole();
    fw_pgpp = new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams;
    fw_pgpp->bp_pmcModel = tstBoxMechanismModel(0.1f);
    fw_pgpp->bp_bExplodesOnFirstTouch = FALSE;
    fw_pgpp->bp_fLifeTime = 0.7f;
    Carry({WI_FLAMER}, 50);
  }
  void TearDown(void) override {
    for (CFlamerProjectileEntity *pen : EntitiesOf<CFlamerProjectileEntity>()) pen->Delete();
    if (fw_phuWall != nullptr) fw_phuWall->DeleteSubtree();
    fw_phuWall = nullptr;
    fw_pgpp = nullptr;
    ren_fFlamerFiringPeriod = fw_fPeriodSaved;
    ren_fFlamerProjectileLifeTime = fw_fLifeSaved;
    svcStopConsole();
    TestKindWeaponWorld::TearDown();
  }
  // A flamer firing the fixture's flames (none: without projectile
  // parameters).
  TTestKindWeapon<CFlamerWeaponEntity> *NewFlamer(BOOL bProjectiles = TRUE) {
    Ptr<CFlamerWeaponParams> pfwp = NewKindParams<CFlamerWeaponParams>();
    if (bProjectiles) pfwp->bwp_pgppProjectileParams = Ptr<CEntityParams>(fw_pgpp.Get());
    return NewKind<CFlamerWeaponEntity>(WI_FLAMER, Ptr<CBaseWeaponParams>(pfwp.Get()));
  }
  // The newest flame of the weapon.
  static CFlamerProjectileEntity *Shoot(CFlamerWeaponEntity *pen) {
    BOOL bStop = FALSE;
    EXPECT_TRUE(pen->FireOneShot(1.0f, &bStop));
    return prjGetFlame(pen->en_henProjectileListHead);
  }
};

}  // namespace

TEST_F(FlamerWeapon, TwoShotsAReleaseAndAThirdMakeTwoStreamsTheTrailWalksOldestFirst) {
  auto *pen = NewFlamer();
  EXPECT_EQ(pen->en_wiWeaponIndex, WI_FLAMER);
  EXPECT_EQ(pen->en_fThreatSoundRange, 30.0f);
  EXPECT_TRUE(pen->HasLoopingFireSound());
  CFlamerProjectileEntity *penFirst = Shoot(pen);
  CFlamerProjectileEntity *penSecond = Shoot(pen);
  pen->FireReleased();
  EXPECT_TRUE(pen->en_henLastLaunchedFlamerProjectile.IsNull());
  CFlamerProjectileEntity *penThird = Shoot(pen);
  ASSERT_TRUE(penFirst != nullptr && penSecond != nullptr && penThird != nullptr);
  EXPECT_NE(penFirst, penSecond);
  const Handle<CEntity> henWeapon(pen);
  EXPECT_EQ(penFirst->en_henFollower.Get(), penSecond);
  EXPECT_EQ(penSecond->en_henFollower, henWeapon);
  EXPECT_EQ(penThird->en_henFollower, henWeapon);
  EXPECT_EQ(pen->en_henLastLaunchedFlamerProjectile.Get(), penThird);
  // The list, from its head: third, second, first.
  std::vector<CEntity *> apenList;
  for (CFlamerProjectileEntity *pff = prjGetFlame(pen->en_henProjectileListHead); pff != nullptr;
       pff = prjGetFlame(pff->en_henProjectileListNext)) {
    apenList.push_back(pff);
  }
  EXPECT_EQ(apenList, (std::vector<CEntity *>{penThird, penSecond, penFirst}));
  // Every flame was made by the shooter's hand, named by the weapon.
  for (CFlamerProjectileEntity *pff : {penFirst, penSecond, penThird}) {
    EXPECT_EQ(pff->en_diInflictor.di_henInflictor.Get(), tww_ppl);
    EXPECT_EQ(pff->en_idDamageInflictorWeapon, IDENT("Flamer"));
    EXPECT_EQ(pff->en_pbppProjectileParams.Get(), fw_pgpp.Get());
  }
  // The trail goes from the oldest flame on, each stream into its newer
  // flames, the newest of a stream into the weapon.
  std::vector<CFlamerFlame *> apff;
  for (CFlamerFlame *pff = pen->GetFirstFlame(); pff != nullptr && apff.size() < 10; pff = pff->GetNextFlame()) {
    apff.push_back(pff);
  }
  EXPECT_EQ(apff, (std::vector<CFlamerFlame *>{penFirst, penSecond, penThird}));
  EXPECT_EQ(penFirst->GetSuccessor(), static_cast<CFlamerFlame *>(penSecond));
  EXPECT_EQ(penSecond->GetSuccessor(), nullptr);
  EXPECT_EQ(std::vector<BOOL>({penFirst->TrailsIntoWeapon(), penSecond->TrailsIntoWeapon(), penThird->TrailsIntoWeapon()}),
            std::vector<BOOL>({FALSE, TRUE, TRUE}));
  // A gone flame ends the walk of what is older.
  penSecond->Delete();
  StepBy(0.01f);
  EXPECT_EQ(pen->GetFirstFlame(), static_cast<CFlamerFlame *>(penThird));
  EXPECT_EQ(penThird->GetNextFlame(), nullptr);
}

TEST_F(FlamerWeapon, WithoutProjectileParametersItReportsOnceFiresNothingAndStillSpendsNapalm) {
  auto *pen = NewFlamer(FALSE);
  const INDEX ctBefore = Ammo(AI_NAPALM);
  CLogLines ll(LL_ERROR);
  for (INDEX iShot = 0; iShot < 3; iShot++) {
    BOOL bStop = FALSE;
    EXPECT_FALSE(pen->FireOneShot(1.0f, &bStop)) << iShot;
  }
  const std::vector<std::string> astr = ll.Lines();
  EXPECT_EQ(std::count(astr.begin(), astr.end(), "Flamer can't fire because its projectile params are not set!\n"), 1);
  EXPECT_TRUE(EntitiesOf<CFlamerProjectileEntity>().empty());
  EXPECT_TRUE(pen->en_henProjectileListHead.IsNull());
  EXPECT_EQ(Ammo(AI_NAPALM), ctBefore - 3);
}

TEST_F(FlamerWeapon, TheTrailHangsUnderTheOwnerAndReadsTheRecoilAndTheFlamesLifeTime) {
  ren_fFlamerFiringPeriod = 0.1f;
  ren_fFlamerProjectileLifeTime = 0.5f;
  auto *pen = NewFlamer();
  CFlamerTrailRenderable *pftr = pen->en_hreFlamerTrailRenderable.Get();
  ASSERT_NE(pftr, nullptr);
  EXPECT_EQ(pftr->re_pftsWeapon, static_cast<CFlamerTrailSource *>(pen));
  EXPECT_EQ(pftr->as_pasParent, tww_ppl->GetModelRenderable());
  EXPECT_TRUE(pftr->IsInitialized());
  // No recoil yet: the 0.3 s fire animation sets the pace.
  EXPECT_FLOAT_EQ(ren_fFlamerFiringPeriod, 0.3f);
  EXPECT_FLOAT_EQ(ren_fFlamerProjectileLifeTime, 0.7f);
  // A recoil that is set wins; a life time that is no number is not taken.
  Ptr<CFlamerWeaponParams> pfwp = NewKindParams<CFlamerWeaponParams>();
  pfwp->bwp_fMinRecoilDuration = 0.05f;
  pfwp->bwp_fMaxRecoilDuration = 0.05f;
  Ptr<CGenericProjectileParams> pgpp(new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams);
  pgpp->bp_fLifeTime = std::numeric_limits<FLOAT>::quiet_NaN();
  pfwp->bwp_pgppProjectileParams = Ptr<CEntityParams>(pgpp.Get());
  auto *penOther = NewKind<CFlamerWeaponEntity>(WI_FLAMER, Ptr<CBaseWeaponParams>(pfwp.Get()), FALSE);
  EXPECT_FLOAT_EQ(ren_fFlamerFiringPeriod, 0.05f);
  EXPECT_FLOAT_EQ(ren_fFlamerProjectileLifeTime, 0.7f);
  // Deleted, the weapon takes its trail along.
  const Handle<CFlamerTrailRenderable> hftr(penOther->en_hreFlamerTrailRenderable);
  ASSERT_NE(hftr.Get(), nullptr);
  penOther->Delete();
  StepBy(0.01f);
  EXPECT_EQ(hftr.Get(), nullptr);
}

TEST_F(FlamerWeapon, AMuzzleInsideAWallStartsTheFlameHalfAMetreInFrontOfIt) {
  auto *pen = NewFlamer();
  QuatVect qvFire;
  pen->GetFirePlacement(qvFire);
  const Vector3f vFrom(tww_ppl->GetPlacement().v.x, tww_ppl->GetOriginPlacement(0).v.y, tww_ppl->GetPlacement().v.z);
  const Vector3f vDirection = Normalize(qvFire.v - vFrom);
  // An upright slab 0.4 m thick about the muzzle, across the view.
  const FLOAT fHalf = 0.2f;
  fw_phuWall = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  fw_phuWall->SetShape(CPrimitiveDesc(PRT_BOX, 10.0f, 10.0f, 2.0f * fHalf));
  fw_phuWall->SetCollisionType(CCollisionCategory("solid"));
  fw_phuWall->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), qvFire.v));
  fw_phuWall->as_penOwner = gi_pwie;
  fw_phuWall->Activate();
  ASSERT_LT(vDirection.z, -0.5f);
  CFlamerProjectileEntity *penFlame = Shoot(pen);
  ASSERT_NE(penFlame, nullptr);
  // The ray meets the slab's near face.
  const FLOAT fHit = (qvFire.v.z + fHalf - vFrom.z) / vDirection.z;
  const Vector3f vExpected = vFrom + vDirection * (fHit - 0.5f);
  const Vector3f vFlame = penFlame->GetPosition();
  EXPECT_NEAR(vFlame.x, vExpected.x, 0.01f);
  EXPECT_NEAR(vFlame.y, vExpected.y, 0.01f);
  EXPECT_NEAR(vFlame.z, vExpected.z, 0.01f);
  // Without the wall it starts at the muzzle.
  fw_phuWall->DeleteSubtree();
  fw_phuWall = nullptr;
  CFlamerProjectileEntity *penFree = Shoot(pen);
  ASSERT_NE(penFree, nullptr);
  EXPECT_NEAR(Length(penFree->GetPosition() - qvFire.v), 0.0f, 0.01f);
}
