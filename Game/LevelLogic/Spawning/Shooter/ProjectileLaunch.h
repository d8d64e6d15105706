#pragma once
// Launching a generic projectile from a muzzle on behalf of an entity: what
// stands between the entity and the muzzle is hit first, so a projectile
// never starts inside a wall. Simulation thread only.
//
//   CGenericProjectileProperties *pgpp = llNewProjectileLaunch(this, qvMuzzle, pParams, FALSE);
//   FillDamageInflictor(this, pgpp->bpp_diInflictor);
//   CEntity *penProjectile = llLaunchProjectile(pgpp);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CBaseEntity;
class CEntity;
class CEntityParams;
class CGenericProjectileProperties;

// A new record of a projectile of the parameters placed at the muzzle. When
// the bullet ray from penShooter to the muzzle hits something, the record
// starts half the ray's offset before the hit point and the entity hit
// there is hit at once (with bSolidHitsOnly only when the hull it hit is
// solid). Without a shooter no ray is cast.
CGenericProjectileProperties *llNewProjectileLaunch(CBaseEntity *penShooter, const QuatVect &qvMuzzle,
                                                    CEntityParams *pParams, BOOL bSolidHitsOnly);
// Creates the projectile of the record and deletes the record; the new
// projectile, or null.
CEntity *llLaunchProjectile(CGenericProjectileProperties *pgpp);
