// Projectiles fired through a puppet carry its hit description, and only the
// machine that owns the simulation makes them.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {
// How far in front of what stands in the way a weapon's projectile appears.
constexpr FLOAT PULL_BACK_DISTANCE = 0.5f;

// The "bullet" ray from the puppet's view to the placement's position; an
// entity on the way pulls the position back towards the puppet. The hit
// entity, null for none; with bSolidOnly a hull of another collision type
// is not hit at once (the position still moves).
CEntity *PullBackInFrontOfObstacle(CPuppetEntity *pen, QuatVect &qvPlacement, BOOL bSolidOnly) {
  const QuatVect qvView = pen->GetOriginPlacement(0);
  // A position at the eyes (or not a number) gives the ray no direction.
  if (!(Length(qvPlacement.v - qvView.v) > 0.0f)) return nullptr;
  CLOSRequest lrq;
  lrq.lrq_henFromEntity = pen;
  lrq.TestPoints(qvView.v, qvPlacement.v, IDENT("bullet"), IDENT("bullet"));
  CBaseEntity *penHit = lrq.lrq_henHitEntity.Get();
  if (penHit == nullptr) return nullptr;
  qvPlacement.v = lrq.lrq_vHitPoint - lrq.lrq_vDirection * PULL_BACK_DISTANCE;
  if (!bSolidOnly) return penHit;
  static const CCollisionCategory caSolid("solid");
  const CHull *phu = lrq.lrq_phlHitHull.Get();
  return phu != nullptr && phu->hu_caCategory == caSolid ? penHit : nullptr;
}
}  // namespace

CGenericProjectileProperties *CPuppetEntity::CreateProjectileProperties(Ptr<CEntityParams> pgppParams,
                                                                        const QuatVect &qvPlacement,
                                                                        FLOAT fFireingPower, FLOAT fLaunchVelocity,
                                                                        const IDENT &idWeapon) {
  if (pgppParams == nullptr) return nullptr;
  CGenericProjectileProperties *pgpp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
  pgpp->ep_pgppProjectileParams = pgppParams;
  pgpp->SetPlacement(qvPlacement);
  pgpp->bpp_fFireingPower = fFireingPower;
  pgpp->bpp_fLaunchVelocity = fLaunchVelocity;
  pgpp->bpp_diInflictor = GetIdentity();
  pgpp->bpp_idDamageInflictorWeapon = idWeapon;
  return pgpp;
}

void CPuppetEntity::SpawnProjectile(Ptr<CEntityParams> pgppParams, const QuatVect &qvPlacement, FLOAT fFireingPower,
                                    FLOAT fLaunchVelocity, CEntity *penImmediatellyHit, const IDENT &idWeapon) {
  if (netIsClient()) return;
  CGenericProjectileProperties *pgpp =
    CreateProjectileProperties(pgppParams, qvPlacement, fFireingPower, fLaunchVelocity, idWeapon);
  if (pgpp == nullptr) return;
  pgpp->bpp_henImmediatellyHit = penImmediatellyHit;
  pgpp->CreateEntity();
  obDeleteObject(pgpp);
}

void CPuppetEntity::ScriptSpawnProjectile(Ptr<CEntityParams> pgppParams, const QuatVect &qvPlacement,
                                          FLOAT fFireingPower, FLOAT fLaunchVelocity,
                                          const Handle<CEntity> &henImmediatellyHit, const IDENT &idWeapon) {
  SpawnProjectile(pgppParams, qvPlacement, fFireingPower, fLaunchVelocity, henImmediatellyHit.Get(), idWeapon);
}

void CPuppetEntity::SpawnWeaponProjectile(Ptr<CEntityParams> pgppParams, const QuatVect &qvPlacement,
                                          const IDENT &idWeapon) {
  QuatVect qv = qvPlacement;
  CEntity *penHit = PullBackInFrontOfObstacle(this, qv, FALSE);
  SpawnProjectile(pgppParams, qv, 1.0f, -1.0f, penHit, idWeapon);
}

void CPuppetEntity::SpawnWeaponProjectileBehindCover(Ptr<CEntityParams> pgppParams, const QuatVect &qvPlacement,
                                                     FLOAT fFireingPower, FLOAT fLaunchVelocity,
                                                     const IDENT &idWeapon) {
  QuatVect qv = qvPlacement;
  CEntity *penHit = PullBackInFrontOfObstacle(this, qv, TRUE);
  SpawnProjectile(pgppParams, qv, fFireingPower, fLaunchVelocity, penHit, idWeapon);
}
