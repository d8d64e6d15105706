// One bullet of a shooter: the check from the owner, a flying bullet or
// the ray that hits at once.
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Projectiles/Bullets/BulletEntity.h"
#include "Game/Projectiles/Bullets/BulletFiringSteps.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Projectiles/Bullets/BulletRay.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <cmath>

namespace {
// An own ride is passed at most this many times.
constexpr INDEX MAX_RIDE_PASSES = 10;

void CreateFlyingBullet(const SBulletShot &bs) {
  const CShooterEntity &she = *bs.bs_pshe;
  CBulletProperties *pbp = new (mdTypeOf<CBulletProperties>()) CBulletProperties;
  pbp->SetPlacement(QuatVect(mthMatrixToQuaternion(shoRotationFacing(bs.bs_vDirection)), bs.bs_vOrigin));
  pbp->ep_diInflictor = bs.bs_diOwner;
  // Flying bullets carry the plain damage; the multiplier is the owner's
  // and travels in the inflictor.
  pbp->ep_fDamage = (FLOAT)she.en_slBulletDamage;
  pbp->ep_fMaxDistance = she.en_fBulletShootDistance;
  pbp->ep_fVelocity = she.en_fBulletVelocity;
  pbp->ep_vStretch = Vector3f(1, 1, 1);
  pbp->ep_fBulletImpulse = she.en_fBulletImpulse;
  pbp->ep_btBulletType = bs.bs_dmtType;
  pbp->ep_bPlaySound = bs.bs_bPlayHitSound;
  pbp->CreateEntity();
  obDeleteObject(pbp);
}

CEntity *OwnersRide(CEntity *penOwner) {
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(penOwner);
  return penPuppet != nullptr ? penPuppet->en_henRide.Get() : nullptr;
}
}  // namespace

void CShooterEntity::FireOneBullet(const Vector3f &vOrigin, const Vector3f &vDirection, BOOL bPlayHitSound,
                                   FLOAT fDamageMultiplier, BOOL bCheckFromOwner, BOOL &bShooterGone) {
  bShooterGone = FALSE;
  // A damaged origin or direction would send the ray nowhere sensible.
  if (!mthIsFiniteVector(vOrigin) || !mthIsFiniteVector(vDirection)) return;
  SBulletShot bs;
  bs.bs_pshe = this;
  bs.bs_penOwner = en_henOwner.Get();
  FillDamageInflictor(bs.bs_penOwner, bs.bs_diOwner);
  bs.bs_vOrigin = vOrigin;
  bs.bs_vDirection = vDirection;
  bs.bs_btType = bulSafeBulletType(en_btBulletType);
  bs.bs_dmtType = bulSafeDamageType(en_dtDamageType);
  bs.bs_bPlayHitSound = bPlayHitSound;
  bs.bs_fDamageMultiplier = fDamageMultiplier;
  CBaseEntity *penOwner = dynamic_cast<CBaseEntity *>(bs.bs_penOwner);

  CLOSRequest lrq;
  BOOL bCheckHit = FALSE;
  if (bCheckFromOwner && penOwner != nullptr) {
    // Something between the owner and the muzzle takes the bullet first.
    CastBulletRay(penOwner, vOrigin, lrq);
    bCheckHit = lrq.lrq_phlHitHull.Get() != nullptr || lrq.lrq_henHitEntity.Get() != nullptr;
  }
  if (bs.bs_btType == BT_PHYSICAL && !bCheckHit) {
    CreateFlyingBullet(bs);
    return;
  }
  if (!bCheckHit) {
    const FLOAT fReach = std::isfinite(en_fBulletShootDistance) ? en_fBulletShootDistance : 0.0f;
    lrq.Reset();
    lrq.lrq_hmechAvatar = nullptr;
    lrq.lrq_henFromEntity = penOwner;
    lrq.lrq_fRayRadius = std::isfinite(en_fRayRadius) && en_fRayRadius > 0.0f ? en_fRayRadius : 0.0f;
    // Surfaces that let bullets pass are reported, so that they show the
    // hit and the bullet goes on through them.
    lrq.lrq_bConsiderPassNotifications = TRUE;
    lrq.TestPoints(vOrigin, vOrigin + vDirection * fReach, bulRayCategory(), bulRayThickCategory());
    CEntity *penRide = OwnersRide(bs.bs_penOwner);
    for (INDEX iPass = 0; iPass < MAX_RIDE_PASSES; iPass++) {
      if (penRide == nullptr || lrq.lrq_henHitEntity.Get() != penRide) break;
      lrq.Recast();
    }
  }
  if (!VerifyBulletRayHit(lrq, bulRayCategory(), bulRayThickCategory())) return;
  bulProcessRayHits(bs, lrq, bShooterGone);
}
