#pragma once
// Damage types and what a hit of each does to its target: the destruction
// category a corpse blown up by it shows and how strongly the hit pushes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

enum EDamageType : INDEX {
  DMT_NONE = -1,
  DMT_PIERCING = 1,
  DMT_CUT = 2,
  DMT_SAWING = 3,
  DMT_PUNCH = 4,
  DMT_BLUNT = 5,
  DMT_CRUSHING = 6,
  DMT_KICKING = 7,
  DMT_IMPACT = 8,
  DMT_FALLING = 9,
  DMT_EXPLOSION = 11,
  DMT_SHOCKWAVE = 12,
  DMT_DROWNING = 13,
  DMT_HEAT = 14,
  DMT_COLD = 15,
  DMT_ELECTRICITY = 16,
  DMT_ACID = 17,
  DMT_PLASMA = 18,
  DMT_BULLET = 19,
  DMT_SNIPER_BULLET = 20,
  DMT_SLUG = 21,
  DMT_KILL_ALL_CHEAT = 22,
  DMT_BROVIK_BOMB = 23,
  DMT_KILLER = 24,
  DMT_ABYSS = 25,
  DMT_BURNING = 29,
  DMT_SPIKESTAB = 34,
  DMT_DAMAGER = 35,
};

struct SDamageTypeDescriptor {
  INDEX dtd_iDamageType;
  CString dtd_strDestructionCategory;  // empty: the type destroys no model
  FLOAT dtd_fImpulseFactor;          // 0: no push
};

#define DMT_DESCRIPTOR_COUNT 28

// The record of the damage type; a type without one logs
// "Damage type doesn't have descriptor!" as an error and gives the first
// record (DMT_NONE's).
const SDamageTypeDescriptor &dmtGetDescriptor(INDEX iDamageType);
// The two things a type tells: the push of its hits and its destruction
// category.
FLOAT dmtGetImpulseFactor(INDEX iDamageType);
const CString &dmtGetDestructionCategory(INDEX iDamageType);
// Whether the value is one of the damage types above (values read from a
// damaged file may be anything).
BOOL dmtIsDefined(INDEX iDamageType);
