/*
 * Builds the world for projectile hit tests and the entities that record what reaches them. SetUp
 * adds a game information entity to the projectile world, and the game type and difficulty are
 * then written through it. The hulls made here go through AddHull, which stores the owner in the
 * hull and appends it to pwf_aphuWalls; RemoveHulls later finds them by that owner. ContactWith
 * fills a contact by hand, so a test can question a projectile without running a collision.
 */
#include "Game/Tests/Projectiles/ProjectileHitWorld.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

CDataType *CPjtBox::mdGetDataType(void) const { return mdTypeOf<CPjtBox>(); }

// Keeps a copy of the damage as it arrived. The handle is cleared before Delete, so damage that
// comes back during the deletion cannot delete the same entity twice.
void CPjtBox::ReceiveDamage(CDamage &dmg) {
  pb_admg.push_back(dmg);
  if (CEntity *pen = pb_henDeleteOnHit.Get()) {
    pb_henDeleteOnHit = nullptr;
    pen->Delete();
  }
}

// Amounts of 30 and 20 of two types give 50 for DMT_NONE and 30 for the first type alone. With no
// damage noted the sum is 0.
SLONG CPjtBox::Total(EDamageType dmt) const {
  SLONG sl = 0;
  for (const CDamage &dmg : pb_admg) {
    if (dmt == DMT_NONE || dmg.dmg_eType == dmt) sl += dmg.dmg_slAmount;
  }
  return sl;
}

CDataType *CPjtProjectile::mdGetDataType(void) const { return mdTypeOf<CPjtProjectile>(); }
void CPjtProjectile::SpawnExplosionEffect(const Vector3f &vHitPoint, const Vector3f &vNormal,
                                          const Vector3f &vDirection) {
  pp_avEffectNormals.push_back(vNormal);
  CBaseProjectileEntity::SpawnExplosionEffect(vHitPoint, vNormal, vDirection);
}
CDataType *CPjtAllContactsProjectile::mdGetDataType(void) const { return mdTypeOf<CPjtAllContactsProjectile>(); }
CDataType *CPjtSpawner::mdGetDataType(void) const { return mdTypeOf<CPjtSpawner>(); }

namespace {
// The bases are given as strings, so they must be kept in step with the class declarations by
// hand.
constexpr SDeclRecord _adrProjectileHitWorld[] = {
  mdStruct<CPjtBox>("CPjtBox").Base("SBaseEntity"),
  mdStruct<CPjtProjectile>("CPjtProjectile").Base("CBaseProjectileEntity"),
  mdStruct<CPjtAllContactsProjectile>("CPjtAllContactsProjectile").Base("CBaseProjectileEntity"),
  mdStruct<CPjtSpawner>("CPjtSpawner").Base("CSpawnerEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("PuppetWorldTest", "ProjectileHitTest", _adrProjectileHitWorld);

// The order matters: the base provides plf_pwie, and both setters write through phw_pgie.
void ProjectileHitWorld::SetUp(void) {
  ProjectileWorldFixture::SetUp();
  phw_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(phw_pgie);
  plf_pwie->en_henGameInfoEntity = phw_pgie;
  SetGameType(GT_SINGLEPLAYER);
  SetDifficulty(GD_NORMAL);
}

void ProjectileHitWorld::TearDown(void) {
  plf_pwie->en_henGameInfoEntity = nullptr;
  ProjectileWorldFixture::TearDown();
}

// Written in two places, the global project parameters and the entity's own, so that readers of
// either agree. SetUp sets single player again for each test.
void ProjectileHitWorld::SetGameType(EGameType gt) {
  ecf_game.pi_pppParams->sgp_gtGameType = gt;
  phw_pgie->en_gamGameParams.sgp_gtGameType = gt;
}

void ProjectileHitWorld::SetDifficulty(EGameDifficulty gd) {
  phw_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = gd;
}

CPjtBox *ProjectileHitWorld::NewBox(const Vector3f &vCenter, const Vector3f &vSize, const char *strCategory,
                                    FLOAT fYaw) {
  CPjtBox *pen = new (mdTypeOf<CPjtBox>()) CPjtBox;
  wldAddEntity(pen);
  pen->pb_qvPlacement = QuatVect(Quaternion::Identity(), vCenter);
  CPrimitiveHull *phu = AddHull(pen, vCenter, vSize, strCategory);
  const FLOAT fHalf = fYaw * 0.5f;
  // AddHull placed the hull unturned, so it is placed again here with the half-angle quaternion. A
  // yaw of pi/2 gives (0, 0.707, 0, 0.707). The entity's own placement stays unturned.
  phu->SetAbsolutePlacement(QuatVect(Quaternion(0, std::sin(fHalf), 0, std::cos(fHalf)), vCenter));
  return pen;
}

CPrimitiveHull *ProjectileHitWorld::AddHull(CEntity *pen, const Vector3f &vCenter, const Vector3f &vSize,
                                            const char *strCategory) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
  phu->SetCollisionType(CCollisionCategory(strCategory));
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCenter));
  // The owner is set before the hull is activated, so it never takes part without one.
  phu->as_penOwner = pen;
  phu->Activate();
  pwf_aphuWalls.push_back(phu);
  return phu;
}

void ProjectileHitWorld::RemoveHulls(CEntity *pen) {
  for (auto it = pwf_aphuWalls.begin(); it != pwf_aphuWalls.end();) {
    if ((*it)->as_penOwner == pen) {
      (*it)->DeleteSubtree();
      // Erasing invalidates the iterator, so the loop goes on from the one returned and steps
      // forward only in the other branch.
      it = pwf_aphuWalls.erase(it);
    } else {
      ++it;
    }
  }
}

CPlayerPuppetEntity *ProjectileHitWorld::NewPlayer(INDEX iSlot, const Vector3f &vPosition) {
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  // Must run before the brain is read from en_henBrain below.
  ppup->OnCreate(nullptr);
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  phw_pgie->AttachPlayer(iSlot, pbr, ppup);
  const QuatVect qv(Quaternion::Identity(), vPosition);
  ppup->SetPlacement(qv);
  if (pbr != nullptr) pbr->SetPlacement(qv);
  return ppup;
}

SContactNotification ProjectileHitWorld::ContactWith(CHull *phu, const Vector3f &vVelocity, const Vector3f &vPoint,
                                                     const Vector3f &vNormal) {
  SContactNotification cn;
  cn.cn_phuOther = phu;
  cn.cn_vVelocityThis = vVelocity;
  cn.cn_vPoint = vPoint;
  cn.cn_vNormal = vNormal;
  return cn;
}
