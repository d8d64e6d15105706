#include "Game/Puppet/Damage/DamageTypes.h"
#include "Engine/Base/Log/Log.h"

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
