#pragma once
// How much of a hit a destructible model takes: the damage dealt times the
// multiplier of its body type against the damage type, scaled by the game's
// global damage multipliers.
//
//   const FLOAT fTaken = fDamage * GetModelDamageMultiplier(pmdcd->mdcd_mbtBodyType, dmt, penInflictor);

#include "Engine/Base/Types.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/Puppet/Damage/DamageTypes.h"

class CEntity;

// The body type's own multiplier for the damage type: 0 for damage the body
// shrugs off, 1.5 for damage it is weak against, 1 otherwise (and for any
// body type outside the known ones).
FLOAT GetModelBodyBaseDamageMultiplier(ModelBodyType body, EDamageType damage);

// The multiplier a model of the body type takes the damage with. Sawing
// gets the cutting factor; impacts, explosions and shock waves the
// explosion factor; blunt, crushing, kicking and abyss damage the kicking
// factor. A damager that is not exactly a player adds the factor of
// non-players against models; no damager adds nothing. Without global game
// parameters their default values are used.
FLOAT GetModelDamageMultiplier(ModelBodyType body, EDamageType damage, CEntity *damager);
