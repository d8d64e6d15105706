// The sniper rifle with its real shooter in a world: a player shoots a
// damageable box ahead from the hip and zoomed, and the box counts the
// damage of each shot.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Projectiles/Bullets/BulletTrailEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include <vector>

// A box entity stores each damage it receives, and the fixture puts it, with a solid hull, in
// front of a sniper rifle whose bullets really fly. The test fires three shots, stepping the world
// after each, and then reads the stored damages in the order of the shots. SetUp points a
// file-level pointer at the fixture's bullet parameters and installs a function that returns it;
// TearDown takes both away again before the base fixture closes the world.
class CSniperTargetBox : public SBaseEntity {
public:
  std::vector<CDamage> stb_admg;
  CDataType *mdGetDataType(void) const override;
  // Keeps a copy, so the records can still be read after the shots that made them are over.
  void OnReceiveDamage(CDamage &dmg) override { stb_admg.push_back(dmg); }
};

namespace {

constexpr SDeclRecord _adrSniperWorld[] = {
  mdStruct<CSniperTargetBox>("CSniperTargetBox").Base("SBaseEntity"),
};

CBulletParameters *_pbpSniperWorld = nullptr;
CBulletParameters *SniperWorldBulletParameters(void) { return _pbpSniperWorld; }

}  // namespace
MD_DECLARE_BLOCK("SniperWorldTest", "SniperWorldTest", _adrSniperWorld);

CDataType *CSniperTargetBox::mdGetDataType(void) const { return mdTypeOf<CSniperTargetBox>(); }

namespace {

class SniperWorld : public TestKindWeaponWorld {
protected:
  CBulletParameters sw_bp;
  CPrimitiveHull *sw_phuBox = nullptr;
  CSniperTargetBox *sw_penBox = nullptr;

  // Set in the constructor, which runs before SetUp, so that the rifle gets its real shooter and
  // not the recording one.
  SniperWorld() { tkw_bRecordingShooters = FALSE; }

  void SetUp(void) override {
    TestKindWeaponWorld::SetUp();
    Carry({WI_SNIPER}, 50);
    if (modFindModule("SniperWorldTest") == nullptr) mdDeclareModule("SniperWorldTest");
    else mdDeclareModuleBlocks("SniperWorldTest");
    prjRegisterCollisionCategories();
    RegisterClass("CBulletTrailEntity", "CBulletTrailProperties", 0x13006);
    _pbpSniperWorld = &sw_bp;
    renSetBulletParametersSource(SniperWorldBulletParameters);
    bulResetVolleyState();
  }
  void TearDown(void) override {
    // Goes from the end, so that an entity leaving the container on deletion cannot make the loop
    // pass over another one.
    for (INDEX i = ecf_pwo->wo_cenEntities.Count() - 1; i >= 0; i--) {
      CEntity *pen = ecf_pwo->wo_cenEntities[i];
      if (pen == nullptr || pen->IsBeingDeleted()) continue;
      if (dynamic_cast<CBulletTrailEntity *>(pen) != nullptr || dynamic_cast<CSniperTargetBox *>(pen) != nullptr) {
        pen->Delete();
      }
    }
    // Null when a test never called NewBoxAhead.
    if (sw_phuBox != nullptr) sw_phuBox->DeleteSubtree();
    sw_phuBox = nullptr;
    bulResetVolleyState();
    renSetBulletParametersSource(nullptr);
    _pbpSniperWorld = nullptr;
    TestKindWeaponWorld::TearDown();
  }
  // A solid 2 m box whose centre is 5 m ahead of the placement.
  void NewBoxAhead(const QuatVect &qvFire) {
    // Ahead is the placement's local -Z. With no rotation the box centre is at z = -5 and its near
    // face, half of 2 m closer, at z = -4.
    const Vector3f vAhead = qvFire.ToMatrix().Rotation() * Vector3f(0, 0, -1);
    sw_penBox = new (mdTypeOf<CSniperTargetBox>()) CSniperTargetBox;
    wldAddEntity(sw_penBox);
    sw_phuBox = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    sw_phuBox->SetShape(CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f));
    sw_phuBox->SetCollisionType(CCollisionCategory("solid"));
    sw_phuBox->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), qvFire.v + vAhead * 5.0f));
    // The owner ties the hull to the entity, so a bullet that strikes the hull damages the box.
    sw_phuBox->as_penOwner = sw_penBox;
    sw_phuBox->Activate();
  }
};

TEST_F(SniperWorld, AHipShotDeals75AndAZoomedShot300SniperBulletDamage) {
  auto *pen = NewKind<CSniperWeaponEntity>(WI_SNIPER, NewKindParams<CSniperWeaponParams>());
  QuatVect qvFire;
  pen->GetFirePlacement(qvFire);
  NewBoxAhead(qvFire);
  BOOL bStop = FALSE;
  ASSERT_TRUE(pen->FireOneShot(1.0f, &bStop));
  // Gives the bullet time to reach the box before the zoom changes.
  StepBy(0.1f);
  tww_ppl->FireButtonPressed(1, TRUE);
  ASSERT_TRUE(pen->en_bZoomActive);
  ASSERT_TRUE(pen->FireOneShot(1.0f, &bStop));
  StepBy(0.1f);
  tww_ppl->FireButtonReleased(1);
  tww_ppl->FireButtonPressed(1, TRUE);
  tww_ppl->FireButtonReleased(1);
  ASSERT_FALSE(pen->en_bZoomActive);
  ASSERT_TRUE(pen->FireOneShot(1.0f, &bStop));
  StepBy(0.1f);

  // Fatal, since the loop below indexes three records.
  ASSERT_EQ(sw_penBox->stb_admg.size(), 3u);
  // The zoomed shot deals four times the hip damage, 4 * 75 = 300. The third shot shows that the
  // factor goes away with the zoom.
  const SLONG aslDamage[] = {75, 300, 75};
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sw_penBox->stb_admg[i].dmg_eType, DMT_SNIPER_BULLET);
    EXPECT_EQ(sw_penBox->stb_admg[i].dmg_slAmount, aslDamage[i]);
    EXPECT_STREQ(sw_penBox->stb_admg[i].dmg_idWeapon.GetName(), "Sniper");
    // The inflictor is the player who carries the rifle, not the rifle.
    EXPECT_EQ(sw_penBox->stb_admg[i].dmg_henInflictor.Get(), tww_ppl);
  }
}

}  // namespace
