#pragma once
// CDamage: one hit as it reaches an entity (ReceiveDamage, PreprocessDamage,
// OnReceiveDamage): who dealt it (the entity, its character, class,
// alignment and damage factor), where it came from and struck, how much, of
// which type and weapon, how strongly it pushes what it hits, and the object
// (a hull or body aspect) it hit. Passed by address and never kept.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Puppet/Damage/DamageTypes.h"

class CAspect;
class CEntity;

// The amount that kills whatever it hits.
#define DMG_KILL_AMOUNT ((SLONG)0x7FFFFFFF)

struct CDamage {
  Handle<CEntity> dmg_henInflictor;   // the source; null when nobody is to blame
  IDENT dmg_idSourceCharacter;        // the source puppet's character; empty for others
  IDENT dmg_idSourceCharacterClass;   // the source puppet's character class
  SLONG dmg_slSourceAlignment = 0;    // EBrainAligment of the source
  FLOAT dmg_fDamageFactor = 1.0f;     // the source's damage multiplier
  Vector3f dmg_vDirection = Vector3f(0, 0, 0);
  Vector3f dmg_vHitPosition = Vector3f(0, 0, 0);
  SLONG dmg_slAmount = -1;            // negative heals; DMG_KILL_AMOUNT kills
  EDamageType dmg_eType = DMT_NONE;
  IDENT dmg_idWeapon;                 // the inflicting weapon
  FLOAT dmg_fLiftFactor = 1.0f;       // scale of the damage impulse
  Handle<CAspect> dmg_hasHitObject;   // the hull that was hit; shields read its part
};
