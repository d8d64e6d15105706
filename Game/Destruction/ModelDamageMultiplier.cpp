/*
 * Works out the factor a destructible model applies to a hit. The body type and damage type first
 * give a base of 0, 1.5 or 1 from two fixed lists, which is then scaled by at most one factor for
 * the group of damage and one for a damager that is not a player. Sawing on wood by a non-player,
 * for example, gives 1.5 times the cutting factor times the non-player factor.
 */
#include "Game/Destruction/ModelDamageMultiplier.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

// The declaration alone is enough, since the class is used here just to name its type slot.
class CPlayerPuppetEntity;

namespace {

// Both ends count as inside. The result rests on the numeric order of EDamageType, so moving or
// inserting a damage type there changes what rock, metal and hard wood ignore.
bool IsBetween(EDamageType damage, EDamageType dmtFirst, EDamageType dmtLast) {
  return damage >= dmtFirst && damage <= dmtLast;
}

// Damage a body type takes nothing from.
bool IsImmune(ModelBodyType body, EDamageType damage) {
  switch (body) {
    case MBT_ROCK:
      return damage == DMT_PIERCING || damage == DMT_CUT || IsBetween(damage, DMT_DROWNING, DMT_SLUG);
    case MBT_BONES:
    case MBT_ICE:
      return damage == DMT_COLD;
    case MBT_WOOD:
      return damage == DMT_DROWNING || damage == DMT_COLD;
    case MBT_METAL:
      return damage == DMT_PIERCING || damage == DMT_CUT || damage == DMT_SAWING || damage == DMT_BLUNT ||
             damage == DMT_CRUSHING || damage == DMT_FALLING || IsBetween(damage, DMT_DROWNING, DMT_SLUG) ||
             damage == DMT_ABYSS;
    case MBT_HARD_WOOD:
      return damage == DMT_DROWNING || IsBetween(damage, DMT_COLD, DMT_SLUG);
    default:
      return false;
  }
}

// Damage a body type is weak against.
bool IsWeak(ModelBodyType body, EDamageType damage) {
  switch (body) {
    case MBT_WOOD:
      return damage == DMT_SAWING;
    case MBT_HARD_WOOD:
      return damage == DMT_SAWING || damage == DMT_HEAT;
    default:
      return false;
  }
}

// Exactly the player class, not a class derived from it. The type slot
// follows the class's declaration, so a type declared again still matches.
bool IsExactlyPlayer(const CEntity *pen) {
  const CDataType *pdtPlayer = mdTypeOf<CPlayerPuppetEntity>();
  return pdtPlayer != nullptr && pen->mdGetDataType() == pdtPlayer;
}

}  // namespace

FLOAT GetModelBodyBaseDamageMultiplier(ModelBodyType body, EDamageType damage) {
  // Immunity is tested before weakness, so a damage type that falls in both lists for a body would
  // give 0, not 1.5.
  if (IsImmune(body, damage)) return 0.0f;
  if (IsWeak(body, damage)) return 1.5f;
  return 1.0f;
}

FLOAT GetModelDamageMultiplier(ModelBodyType body, EDamageType damage, CEntity *damager) {
  // Being static, the defaults are built once and outlive the call, so the reference below can
  // bind to either source without a copy.
  static const CDamageMultipliers dmDefaults;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const CDamageMultipliers &dm = pggp != nullptr ? pggp->gpp_dmDamageMultipliers : dmDefaults;

  FLOAT fMultiplier = GetModelBodyBaseDamageMultiplier(body, damage);
  switch (damage) {
    case DMT_SAWING:
      fMultiplier *= dm.msr_fCuttingDamageMultiplier;
      break;
    case DMT_IMPACT:
    case DMT_EXPLOSION:
    case DMT_SHOCKWAVE:
      fMultiplier *= dm.msr_fExplosionDamageMultiplier;
      break;
    case DMT_BLUNT:
    case DMT_CRUSHING:
    case DMT_KICKING:
    case DMT_ABYSS:
      fMultiplier *= dm.msr_fKickingDamageMultiplier;
      break;
    default:
      break;
  }
  // A null damager is ruled out first because IsExactlyPlayer dereferences its argument.
  if (damager != nullptr && !IsExactlyPlayer(damager)) {
    fMultiplier *= dm.msr_fNonPlayerVSModelDamageMultiplier;
  }
  return fMultiplier;
}
