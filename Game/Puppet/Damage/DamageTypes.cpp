/*
 * Damage types are looked up by searching a constant table, because their values run from -1 to 35
 * with gaps and cannot serve as indices. Both getters read their field from the record the search
 * finds, so an unknown type logs an error and then acts like DMT_NONE: no push and no category.
 * dmtIsDefined uses its own switch and logs nothing, which suits values that may be bad.
 */
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Engine/Base/Log/Log.h"

// DMT_NONE must stay first, as it is the fallback record. A count larger than the rows would add
// zeroed records that answer to type 0.
static const SDamageTypeDescriptor _adtdDescriptors[DMT_DESCRIPTOR_COUNT] = {
  {DMT_NONE, "", 0.0f},
  {DMT_PIERCING, "Piercing", 0.0f},
  {DMT_CUT, "", 0.0f},
  {DMT_SAWING, "Saw", 0.0f},
  {DMT_PUNCH, "", 1.0f},
  {DMT_BLUNT, "", 2.0f},
  {DMT_CRUSHING, "Piercing", 0.0f},
  {DMT_KICKING, "", 0.0f},
  {DMT_IMPACT, "Explosion", 1.0f},
  {DMT_FALLING, "Piercing", 0.0f},
  {DMT_EXPLOSION, "Explosion", 1.5f},
  {DMT_SHOCKWAVE, "", 0.0f},
  {DMT_DROWNING, "", 0.0f},
  {DMT_HEAT, "", 0.0f},
  {DMT_COLD, "", 0.0f},
  {DMT_ELECTRICITY, "", 0.0f},
  {DMT_ACID, "", 0.0f},
  {DMT_PLASMA, "", 0.0f},
  {DMT_BULLET, "Bullet", 1.0f},
  {DMT_SNIPER_BULLET, "Bullet", 1.0f},
  {DMT_SLUG, "Bullet", 1.0f},
  {DMT_KILL_ALL_CHEAT, "", 0.0f},
  {DMT_BROVIK_BOMB, "", 0.0f},
  {DMT_KILLER, "", 0.0f},
  {DMT_ABYSS, "", 0.0f},
  {DMT_BURNING, "", 0.0f},
  {DMT_SPIKESTAB, "", 0.0f},
  {DMT_DAMAGER, "", 0.0f},
};

const SDamageTypeDescriptor &dmtGetDescriptor(INDEX iDamageType) {
  for (const SDamageTypeDescriptor &dtd : _adtdDescriptors) {
    if (dtd.dtd_iDamageType == iDamageType) return dtd;
  }
  conError("Damage type doesn't have descriptor!\n");
  return _adtdDescriptors[0];
}

FLOAT dmtGetImpulseFactor(INDEX iDamageType) { return dmtGetDescriptor(iDamageType).dtd_fImpulseFactor; }

const CString &dmtGetDestructionCategory(INDEX iDamageType) {
  return dmtGetDescriptor(iDamageType).dtd_strDestructionCategory;
}

BOOL dmtIsDefined(INDEX iDamageType) {
  // The switch is on an INDEX, so the compiler will not report a new damage type left out here.
  switch (iDamageType) {
    case DMT_NONE: case DMT_PIERCING: case DMT_CUT: case DMT_SAWING: case DMT_PUNCH: case DMT_BLUNT:
    case DMT_CRUSHING: case DMT_KICKING: case DMT_IMPACT: case DMT_FALLING: case DMT_EXPLOSION:
    case DMT_SHOCKWAVE: case DMT_DROWNING: case DMT_HEAT: case DMT_COLD: case DMT_ELECTRICITY: case DMT_ACID:
    case DMT_PLASMA: case DMT_BULLET: case DMT_SNIPER_BULLET: case DMT_SLUG: case DMT_KILL_ALL_CHEAT:
    case DMT_BROVIK_BOMB: case DMT_KILLER: case DMT_ABYSS: case DMT_BURNING: case DMT_SPIKESTAB:
    case DMT_DAMAGER:
      return TRUE;
    default:
      return FALSE;
  }
}
