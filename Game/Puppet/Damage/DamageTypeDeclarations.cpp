// The damage types as the reflection knows them; scripts and macros name a
// type by its display text.

#include "Game/Puppet/Damage/DamageTypes.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each row holds the value, its identifier and its display text. The text cannot be derived from
// the identifier: DMT_BROVIK_BOMB reads "Brovik damage". Changing a text breaks scripts and macros
// that name the type by it, and a new enum value needs a row here to be known by name.
static constexpr SDeclEnumEntry _adeeDamageType[] = {
  {DMT_NONE, "DMT_NONE", "None"},
  {DMT_PIERCING, "DMT_PIERCING", "Piercing"},
  {DMT_CUT, "DMT_CUT", "Cut"},
  {DMT_SAWING, "DMT_SAWING", "Sawing"},
  {DMT_PUNCH, "DMT_PUNCH", "Punch"},
  {DMT_BLUNT, "DMT_BLUNT", "Blunt"},
  {DMT_CRUSHING, "DMT_CRUSHING", "Crushing"},
  {DMT_KICKING, "DMT_KICKING", "Kicking"},
  {DMT_IMPACT, "DMT_IMPACT", "Impact"},
  {DMT_FALLING, "DMT_FALLING", "Falling"},
  {DMT_EXPLOSION, "DMT_EXPLOSION", "Explosion"},
  {DMT_SHOCKWAVE, "DMT_SHOCKWAVE", "Shock wave"},
  {DMT_DROWNING, "DMT_DROWNING", "Drowning"},
  {DMT_HEAT, "DMT_HEAT", "Heat"},
  {DMT_COLD, "DMT_COLD", "Cold"},
  {DMT_ELECTRICITY, "DMT_ELECTRICITY", "Electricity"},
  {DMT_ACID, "DMT_ACID", "Acid"},
  {DMT_PLASMA, "DMT_PLASMA", "Plasma"},
  {DMT_BULLET, "DMT_BULLET", "Bullet"},
  {DMT_SNIPER_BULLET, "DMT_SNIPER_BULLET", "Sniper bullet"},
  {DMT_SLUG, "DMT_SLUG", "Slug"},
  {DMT_KILL_ALL_CHEAT, "DMT_KILL_ALL_CHEAT", "Kill all cheat"},
  {DMT_BROVIK_BOMB, "DMT_BROVIK_BOMB", "Brovik damage"},
  {DMT_KILLER, "DMT_KILLER", "Killer"},
  {DMT_ABYSS, "DMT_ABYSS", "Abyss"},
  {DMT_BURNING, "DMT_BURNING", "Burning"},
  {DMT_SPIKESTAB, "DMT_SPIKESTAB", "Spike stab"},
  {DMT_DAMAGER, "DMT_DAMAGER", "Damager"},
};
static constexpr SDeclRecord _adrDamageType[] = {
  mdEnum<EDamageType>("EDamageType", _adeeDamageType),
};
// The name given to the block lacks the Damage folder of the header's path, so the one should not
// be derived from the other.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/DamageTypes", _adrDamageType);
