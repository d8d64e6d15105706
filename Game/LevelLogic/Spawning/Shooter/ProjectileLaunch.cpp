/*
 * Launches in two steps: the first casts the ray and fills a record, the second creates the entity
 * from it. In between the caller owns the record and can add to it.
 */
#include "Game/LevelLogic/Spawning/Shooter/ProjectileLaunch.h"
#include "Game/Projectiles/Bullets/BulletRay.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Declare/Declare.h"

CGenericProjectileProperties *llNewProjectileLaunch(CBaseEntity *penShooter, const QuatVect &qvMuzzle,
                                                    CEntityParams *pParams, BOOL bSolidHitsOnly) {
  CLOSRequest lrq;
  CastBulletRay(penShooter, qvMuzzle.v, lrq);
  CGenericProjectileProperties *pgpp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
  QuatVect qvStart = qvMuzzle;
  if (CBaseEntity *penHit = lrq.lrq_henHitEntity.Get()) {
    // The start moves back for any hit, even one that bSolidHitsOnly keeps out of the record.
    qvStart.v = lrq.lrq_vHitPoint - lrq.lrq_vDirection * 0.5f;
    static const CCollisionCategory caSolid("solid");
    const CHull *phu = lrq.lrq_phlHitHull.Get();
    if (!bSolidHitsOnly || (phu != nullptr && phu->hu_caCategory == caSolid)) pgpp->bpp_henImmediatellyHit = penHit;
  }
  pgpp->SetPlacement(qvStart);
  pgpp->ep_pgppProjectileParams = Ptr<CEntityParams>(pParams);
  return pgpp;
}

CEntity *llLaunchProjectile(CGenericProjectileProperties *pgpp) {
  if (pgpp == nullptr) return nullptr;
  CEntity *pen = pgpp->CreateEntity();
  // The record is deleted even when no entity was created, so the caller must not use it
  // afterwards.
  obDeleteObject(pgpp);
  return pen;
}
