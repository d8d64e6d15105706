#include "Game/Projectiles/Bullets/BulletRay.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <cmath>

void CastBulletRay(CBaseEntity *penShooter, const Vector3f &vOrigin, const Vector3f &vTarget, FLOAT fReach,
                   CLOSRequest &lrq) {
  static const IDENT idBullet("bullet");
  lrq.lrq_henFromEntity = penShooter;
  const Vector3f vDelta = vTarget - vOrigin;
  const FLOAT fDistance = fReach > 0.0f && std::isfinite(fReach) ? fReach : Length(vDelta);
  lrq.TestAlongDirection(vOrigin, Normalize(vDelta), idBullet, idBullet, fDistance);
}

void CastBulletRay(CBaseEntity *penShooter, const Vector3f &vTarget, CLOSRequest &lrq) {
  static const IDENT idBullet("bullet");
  if (penShooter == nullptr) return;
  const LOSRequestPurpose lrp = dynamic_cast<CPuppetEntity *>(penShooter) != nullptr ? LRP_SHOOT : LRP_LOOK;
  lrq.lrq_henFromEntity = penShooter;
  const Vector3f vFrom = penShooter->GetLOSPlacement(lrp).v;
  lrq.TestPoints(vFrom, vTarget, idBullet, idBullet);
  // The cast leaves the unit direction; the callers measure the whole ray.
  lrq.lrq_vDirection = vTarget - vFrom;
}

CBaseEntity *FireBulletRay(CBaseEntity *penShooter, const Vector3f &vOrigin, const Vector3f &vTarget, FLOAT fReach,
                           SLONG slDamage, EDamageType dmt) {
  CLOSRequest lrq;
  CastBulletRay(penShooter, vOrigin, vTarget, fReach, lrq);
  CBaseEntity *penHit = lrq.lrq_henHitEntity.Get();
  if (penHit == nullptr || penHit == penShooter) return nullptr;
  CDamage dmg;
  dmg.dmg_henInflictor = penShooter;
  dmg.dmg_vDirection = lrq.lrq_vDirection;
  dmg.dmg_vHitPosition = lrq.lrq_vHitPoint;
  dmg.dmg_slAmount = slDamage;
  dmg.dmg_eType = dmt;
  dmg.dmg_hasHitObject = lrq.lrq_phlHitHull.Get();
  penHit->ReceiveDamage(dmg);
  return penHit;
}
