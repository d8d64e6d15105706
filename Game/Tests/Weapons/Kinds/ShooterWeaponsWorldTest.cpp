// The shooter weapons in a world with their real shooters: a player fires
// the colt at a damageable box ahead, whose damages and trails are counted.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"
#include "Game/Weapons/Kinds/Shooters/SingleShotgunWeapon.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Projectiles/Bullets/BulletEntity.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Projectiles/Bullets/BulletTrailEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include <vector>

// Fires the single shotgun and the colt at a box entity that records each damage it gets with the
// time it came, then compares the records with the shots. The fixture supplies the bullets'
// parameters and model, steps the world and puts the box on the weapon's fire line. The shotgun's
// pellets are entities that have to fly, so that test steps the physics too; the colt's damage
// arrives with entity steps alone. The order is weapon, box, shot, because the box is placed from
// the weapon's fire placement.
class CKwwBox : public SBaseEntity {
public:
  std::vector<CDamage> kb_admg;
  std::vector<Time> kb_atm;
  CDataType *mdGetDataType(void) const override;
  void OnReceiveDamage(CDamage &dmg) override {
    kb_admg.push_back(dmg);
    kb_atm.push_back(prjGetCurrentTime());
  }
};

namespace {

constexpr const char *KWW_BULLET_MODEL_FILE = "Temp/ShooterWeaponsWorld/Bullet.mdl";

constexpr SDeclRecord _adrShooterWeaponsWorld[] = {
  mdStruct<CKwwBox>("CKwwBox").Base("SBaseEntity"),
};

// The parameters source is a plain function without arguments, so it reaches the running fixture's
// parameters through this pointer. It is set in SetUp and null between tests.
CBulletParameters *_pbpKww = nullptr;
CBulletParameters *KwwBulletParameters(void) { return _pbpKww; }

}  // namespace
MD_DECLARE_BLOCK("ShooterWeaponsWorldTest", "ShooterWeaponsWorldTest", _adrShooterWeaponsWorld);

CDataType *CKwwBox::mdGetDataType(void) const { return mdTypeOf<CKwwBox>(); }

namespace {

class ShooterWeaponsWorld : public TestKindWeaponWorld {
protected:
  // As a member it is built before SetUp and destroyed after TearDown, so it spans the writing,
  // use and freeing of the bullet model.
  CCoreFileTypesScope kww_cft;
  CBulletParameters kww_bp;
  Ptr<CResource> kww_presModel;
  CPrimitiveHull *kww_phuBox = nullptr;
  CKwwBox *kww_penBox = nullptr;
  CSimulation kww_simPhysics;

  // Set in the constructor so that it already holds when the base's SetUp runs.
  ShooterWeaponsWorld() { tkw_bRecordingShooters = FALSE; }

  void SetUp(void) override {
    TestKindWeaponWorld::SetUp();
    // SetUp runs for each test in one process: the first declares the module, later ones find it
    // and declare its blocks again.
    if (modFindModule("ShooterWeaponsWorldTest") == nullptr) mdDeclareModule("ShooterWeaponsWorldTest");
    else mdDeclareModuleBlocks("ShooterWeaponsWorldTest");
    prjRegisterCollisionCategories();
    RegisterClass("CBulletEntity", "CBulletProperties", 0x16014);
    RegisterClass("CBulletTrailEntity", "CBulletTrailProperties", 0x13006);
    _pbpKww = &kww_bp;
    renSetBulletParametersSource(KwwBulletParameters);
    bulResetVolleyState();
    // The flying bullet's model: a small box whose mechanism is "Default".
    Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.05f);
    // The raw mesh and mechanism pointers outlast pmc because pres still holds the configuration
    // they belong to.
    CResource *pmesh = pmc->GetMesh(0);
    CResource *pmth = pmc->mc_pmthMechanisms.Get();
    Ptr<CResource> pres(pmc.Get());
    pmc = nullptr;
    kww_presModel = tstWriteResourceFile(KWW_BULLET_MODEL_FILE, pres, {pmesh, pmth});
    resClearReplaceHistory();
    resAddFileNameReplacement(strSkipFileNameMarker(bul_strBulletModel), KWW_BULLET_MODEL_FILE);
  }
  void TearDown(void) override {
    // Goes from the end, so a deletion that shortens the container does not shift entities still
    // to be visited.
    for (INDEX i = ecf_pwo->wo_cenEntities.Count() - 1; i >= 0; i--) {
      CEntity *pen = ecf_pwo->wo_cenEntities[i];
      if (pen == nullptr || pen->IsBeingDeleted()) continue;
      if (dynamic_cast<CBulletEntity *>(pen) != nullptr || dynamic_cast<CBulletTrailEntity *>(pen) != nullptr ||
          dynamic_cast<CKwwBox *>(pen) != nullptr) {
        pen->Delete();
      }
    }
    // Null if the test ended before NewBoxAhead made the hull.
    if (kww_phuBox != nullptr) kww_phuBox->DeleteSubtree();
    kww_phuBox = nullptr;
    bulResetVolleyState();
    // The source is unset before its pointer: kww_bp dies with the fixture, and nothing may read
    // it afterwards.
    renSetBulletParametersSource(nullptr);
    _pbpKww = nullptr;
    TestKindWeaponWorld::TearDown();
    // This reference has to go before the unused stock is freed, or the model would still count as
    // used.
    kww_presModel = nullptr;
    resClearReplaceHistory();
    resFreeUnusedStock();
    CExceptionContext ec;
    if (filFileExists(KWW_BULLET_MODEL_FILE)) filDeleteFile_t(ec, KWW_BULLET_MODEL_FILE);
  }
  // A step of the entities, then of the physics and what follows it. The
  // physics reports touches only while a simulation times it: one stands in
  // for the step, at the fixture's time and world.
  void StepWithPhysics(FLOAT fStep) {
    StepBy(fStep);
    CSimulation *psimBefore = simGetCurrentSimulation();
    kww_simPhysics.sim_pwoWorld = ecf_pwo;
    // Read after StepBy, so the physics runs at the time the entities have just reached.
    kww_simPhysics.sim_tmCurrent = Now();
    kww_simPhysics.sim_fLastTickLength = fStep;
    simSetCurrentSimulation(&kww_simPhysics);
    if (ecf_pwo->wo_ppdPhysics != nullptr) ecf_pwo->wo_ppdPhysics->Step();
    ecf_pwo->wo_psdScripting->PostPhysicsStep();
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
    // Holds the world through the switch back to the earlier simulation, until it is made current
    // again.
    const Ptr<CWorld> pwoKeep(ecf_pwo);
    simSetCurrentSimulation(psimBefore);
    wldSetCurrentWorld(ecf_pwo, TRUE);
    kww_simPhysics.sim_pwoWorld = nullptr;
  }
  // A solid 2 m box whose centre is 5 m ahead of the weapon's fire placement.
  void NewBoxAhead(CBaseWeaponEntity *pen) {
    QuatVect qvFire;
    pen->GetFirePlacement(qvFire);
    // Forward is -Z in the weapon's own space; an unrotated weapon gives a box centre at qvFire.v
    // + (0, 0, -5).
    const Vector3f vAhead = qvFire.ToMatrix().Rotation() * Vector3f(0, 0, -1);
    kww_penBox = new (mdTypeOf<CKwwBox>()) CKwwBox;
    wldAddEntity(kww_penBox);
    kww_phuBox = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    kww_phuBox->SetShape(CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f));
    kww_phuBox->SetCollisionType(CCollisionCategory("solid"));
    // With half of the 2 m side towards the weapon, the near face is 5 - 1 = 4 m ahead when the
    // view runs along an axis.
    kww_phuBox->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), qvFire.v + vAhead * 5.0f));
    kww_phuBox->as_penOwner = kww_penBox;
    kww_phuBox->Activate();
  }
};

TEST_F(ShooterWeaponsWorld, ASingleShotgunShotLandsSevenSlugsOfTenOnTheBoxAndLeavesNoBullet) {
  auto *pen = NewKind<CSingleShotgunWeaponEntity>(WI_SINGLE_SHOTGUN, NewKindParams<CSingleShotgunWeaponParams>());
  NewBoxAhead(pen);
  BOOL bStop = FALSE;
  const Time tmShot = Now();
  ASSERT_TRUE(pen->FireOneShot(0.0f, &bStop));
  EXPECT_EQ(EntitiesOf<CBulletEntity>().size(), 7u);
  // The pellets fly at 100 m/s; the box is 4 m off the muzzle.
  for (INDEX iStep = 0; iStep < 10; iStep++) StepWithPhysics(0.01f);
  ASSERT_EQ(kww_penBox->kb_admg.size(), 7u);
  for (size_t i = 0; i < kww_penBox->kb_admg.size(); i++) {
    EXPECT_EQ(kww_penBox->kb_admg[i].dmg_eType, DMT_SLUG) << i;
    EXPECT_EQ(kww_penBox->kb_admg[i].dmg_slAmount, 10) << i;
    EXPECT_LE(kww_penBox->kb_atm[i], tmShot + timFromSeconds(0.1f)) << i;
  }
  EXPECT_TRUE(EntitiesOf<CBulletEntity>().empty());
}

TEST_F(ShooterWeaponsWorld, ThreeColtShotsDealFiveEachAndLeaveTrailsGoneASecondAfterTheirShots) {
  auto *pen = NewKind<CColtWeaponEntity>(WI_COLT, NewKindParams<CColtWeaponParams>());
  NewBoxAhead(pen);
  std::vector<Time> atmShots;
  for (INDEX iShot = 0; iShot < 3; iShot++) {
    BOOL bStop = FALSE;
    ASSERT_TRUE(pen->FireOneShot(0.0f, &bStop)) << iShot;
    atmShots.push_back(Now());
    // Spacing the shots by 0.1 s spaces the ends of their trails too: about 1.0, 1.1 and 1.2 s
    // after the first shot. At the count below only 0.3 s have passed, so all three remain.
    StepBy(0.1f);
  }
  ASSERT_EQ(kww_penBox->kb_admg.size(), 3u);
  for (const CDamage &dmg : kww_penBox->kb_admg) {
    EXPECT_EQ(dmg.dmg_eType, DMT_BULLET);
    EXPECT_EQ(dmg.dmg_slAmount, 5);
    EXPECT_STREQ(dmg.dmg_idWeapon.GetName(), "Colt");
    EXPECT_EQ(dmg.dmg_henInflictor.Get(), tww_ppl);
  }
  EXPECT_EQ(EntitiesOf<CBulletTrailEntity>().size(), 3u);
  // Each trail goes 1 s after its shot: one less after each.
  for (INDEX iShot = 0; iShot < 3; iShot++) {
    while (Now() < atmShots[iShot] + timFromSeconds(1.0f)) StepBy(0.05f);
    // One step past the deadline lets the trail go, yet stays short of the next: about 1.05 s for
    // the first, with the second due at 1.1 s.
    StepBy(0.05f);
    EXPECT_EQ(EntitiesOf<CBulletTrailEntity>().size(), (size_t)(2 - iShot)) << iShot;
  }
}

}  // namespace
