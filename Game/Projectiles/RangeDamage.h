#pragma once
// Area damage around an entity: an explosion, a destroyed model. Every
// entity with a hull within the fall-off radius that a ray from the centre
// reaches receives one hit, full inside the hot spot and falling linearly
// to nothing at the fall-off. Main thread, inside the world step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Puppet/Damage/DamageTypes.h"

class CEntity;
struct CDamage;

// dmgSource is the hit every entity receives (who is to blame, their
// character and factor); its direction, position, hull, amount, type and
// weapon are filled in per entity. penExcluded is skipped (an entity the
// caller damages itself); the owner (dmgSource's inflictor) is hit outside
// deathmatch only with bApplyToOwner. penCentre is never hit. The amount
// DMG_KILL_AMOUNT reaches everything in range unchanged. The force impulse
// and its up ratio are carried for the callers; the hits push through the
// receivers' own damage impulse.
void InflictRangeDamage(const CDamage &dmgSource, CEntity *penExcluded, BOOL bApplyToOwner, CEntity *penCentre,
                        SLONG slDamage, EDamageType dmt, const IDENT &idWeapon, FLOAT fForceImpulse,
                        FLOAT fForceImpulseUpRatio, FLOAT fHotSpot, FLOAT fFallOff);
// The share of the full damage at a distance within the fall-off: 1 inside
// the hot spot, falling linearly to 0 at the fall-off; 1 everywhere when
// both radii are equal, 0 when the hot spot lies beyond the fall-off.
FLOAT dmgRangeDamageRatio(FLOAT fDistance, FLOAT fHotSpot, FLOAT fFallOff);
