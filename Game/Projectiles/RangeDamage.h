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
struct CDamageInflictor;

// The damage's five source fields from the inflictor.
void dmgSetInflictor(CDamage &dmg, const CDamageInflictor &di);
// A float amount as a hit's amount: truncated towards zero, saturated at
// the SLONG limits; not a number gives 0.
SLONG dmgTruncateAmount(DOUBLE dAmount);

// The inflictor (who is to blame: its handle is the owner) is copied into
// every hit. penExcluded is skipped (an entity the caller damages itself);
// the owner is hit outside deathmatch only with bApplyToOwner; penSource,
// the centre, is never hit. The amount DMG_KILL_AMOUNT reaches everything
// in range unchanged. The force impulse and its up ratio are the callers'
// to hand along; nothing is pushed by them.
void InflictRangeDamage(const CDamageInflictor &diInflictor, CEntity *penExcluded, BOOL bApplyToOwner,
                        CEntity *penSource, SLONG slDamage, EDamageType dmt, const IDENT &idWeapon, FLOAT fHotSpot,
                        FLOAT fFallOff, FLOAT fForceImpulse = -1.0f, FLOAT fForceImpulseUpRatio = 0.5f);
// The share of the full damage at a distance within the fall-off: 1 inside
// the hot spot, falling linearly to 0 at the fall-off; 1 everywhere when
// both radii are equal, 0 when the hot spot lies beyond the fall-off.
FLOAT dmgRangeDamageRatio(FLOAT fDistance, FLOAT fHotSpot, FLOAT fFallOff);
