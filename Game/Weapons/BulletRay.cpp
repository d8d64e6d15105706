/*
 * Traces a straight ray from a shooter towards a target point and, in the firing variant, turns
 * the first struck entity into a damage record delivered to it; the cast alone leaves its result
 * in the caller's request.
 */
#include "Game/Weapons/BulletRay.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <cmath>

void CastBulletRay(CBaseEntity *penShooter, const Vector3f &vOrigin, const Vector3f &vTarget, FLOAT fReach,
                   CLOSRequest &lrq) {
  static const IDENT idBullet("bullet");
  lrq.lrq_henFromEntity = penShooter;
  const Vector3f vDelta = vTarget - vOrigin;
  // A positive, finite reach replaces the distance to the target: with the target 30 away, reach
  // 100 tests 100 units, while 0, a negative, infinite or NaN reach tests just 30.
  const FLOAT fDistance = fReach > 0.0f && std::isfinite(fReach) ? fReach : Length(vDelta);
  lrq.TestAlongDirection(vOrigin, Normalize(vDelta), idBullet, idBullet, fDistance);
}

CBaseEntity *FireBulletRay(CBaseEntity *penShooter, const Vector3f &vOrigin, const Vector3f &vTarget, FLOAT fReach,
                           SLONG slDamage, EDamageType dmt) {
  CLOSRequest lrq;
  CastBulletRay(penShooter, vOrigin, vTarget, fReach, lrq);
  CBaseEntity *penHit = lrq.lrq_henHitEntity.Get();
  // A miss and a hit on the shooter both count as no hit, so nobody is damaged.
  if (penHit == nullptr || penHit == penShooter) return nullptr;
  SDamage dmg;
  dmg.dmg_henInflictor = penShooter;
  dmg.dmg_vDirection = lrq.lrq_vDirection;
  dmg.dmg_vHitPosition = lrq.lrq_vHitPoint;
  dmg.dmg_slAmount = slDamage;
  dmg.dmg_eType = dmt;
  dmg.dmg_hasHitObject = lrq.lrq_phlHitHull.Get();
  penHit->ReceiveDamage(dmg);
  return penHit;
}
