#pragma once
// Bullets that hit at once: a "bullet" line-of-sight ray from a shooter's
// origin towards a point, and the damage of one bullet delivered to what
// the ray hits. Main thread, inside the world step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Puppet/Damage/DamageTypes.h"

class CBaseEntity;
class CLOSRequest;

// Casts from the origin through the target as far as the reach (the
// target's distance when the reach is not positive); the shooter's own
// hulls are skipped. The request holds the hit.
void CastBulletRay(CBaseEntity *penShooter, const Vector3f &vOrigin, const Vector3f &vTarget, FLOAT fReach,
                   CLOSRequest &lrq);
// The same from the entity's own origin: a puppet's shooting placement,
// another entity's eye placement; the request's direction is the whole
// ray, target minus origin.
void CastBulletRay(CBaseEntity *penShooter, const Vector3f &vTarget, CLOSRequest &lrq);
// One bullet: the ray, then the damage of that type to the entity hit, in
// the ray's direction, blamed on the shooter. The entity hit; null for none.
CBaseEntity *FireBulletRay(CBaseEntity *penShooter, const Vector3f &vOrigin, const Vector3f &vTarget, FLOAT fReach,
                           SLONG slDamage, EDamageType dmt);
