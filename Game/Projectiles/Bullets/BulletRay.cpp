#include "Game/Projectiles/Bullets/BulletRay.h"
#include "Game/Projectiles/Bullets/BulletEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Entities/BaseEntity.h"

namespace {
// A puppet's ray passes at most this many of its ride's and its own
// projectiles' hulls.
constexpr INDEX BULLET_RAY_MAX_OWN_PASSES = 10;

// What a puppet's own shot must not stop at: its ride, and a projectile or
// flying bullet it fired itself (a volley's pellets start at the muzzle,
// where the next pellet's check ray ends).
BOOL IsOwnObstacle(CPuppetEntity *pen, CBaseEntity *penHit) {
  if (penHit == nullptr) return FALSE;
  if (penHit == pen->en_henRide.Get()) return TRUE;
  if (const CBaseProjectileEntity *penProjectile = dynamic_cast<CBaseProjectileEntity *>(penHit)) {
    return penProjectile->en_diInflictor.di_henInflictor.Get() == pen;
  }
  const CBulletEntity *penBullet = dynamic_cast<CBulletEntity *>(penHit);
  return penBullet != nullptr && penBullet->en_diInflictor.di_henInflictor.Get() == pen;
}
}  // namespace

void CastBulletRay(CBaseEntity *penShooter, const Vector3f &vTarget, CLOSRequest &lrq) {
  static const IDENT idBullet("bullet");
  lrq.Reset();
  lrq.lrq_hmechAvatar = nullptr;
  lrq.lrq_henFromEntity = penShooter;
  if (penShooter == nullptr) return;
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(penShooter);
  const QuatVect qvShooter = penShooter->GetPlacement();
  Vector3f vOrigin;
  if (penPuppet != nullptr) {
    // From above the puppet's feet at the height of its eyes.
    vOrigin = Vector3f(qvShooter.v.x, penPuppet->GetOriginPlacement(0).v.y, qvShooter.v.z);
    lrq.lrq_hmechAvatar = penPuppet->en_pmch;
  } else {
    const Vector3f vUp = qvShooter.q.Rotate(Vector3f(0, 1, 0));
    vOrigin = qvShooter.v + vUp * Dot(vTarget - qvShooter.v, vUp);
  }
  lrq.TestPoints(vOrigin, vTarget, idBullet, IDENT());
  if (penPuppet == nullptr) return;
  for (INDEX iPass = 0; iPass < BULLET_RAY_MAX_OWN_PASSES; iPass++) {
    if (!IsOwnObstacle(penPuppet, lrq.lrq_henHitEntity.Get())) break;
    lrq.Recast();
  }
}
