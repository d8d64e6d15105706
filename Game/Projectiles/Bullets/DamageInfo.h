#pragma once
// CDamageInflictor: the hit description, who is to blame for a damage. A damage
// record (CDamage) begins with the same five fields; bullets and
// projectiles carry their shooter's description to the damage they deal.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"

class CEntity;

struct CDamageInflictor {
  Handle<CEntity> di_henInflictor;   // the source; null when nobody is to blame
  IDENT di_idCharacter;              // the source puppet's character; empty for others
  IDENT di_idCharacterClass;         // the source puppet's character class
  INDEX di_iAlignment = 0;           // EBrainAligment of the source
  FLOAT di_fDamageMultiplier = 1.0f; // the source's damage multiplier
};

// Describes pen as an inflictor: any entity gives its handle, a puppet also
// its character, class, alignment and damage multiplier. A null entity
// leaves the description untouched.
void FillDamageInflictor(CEntity *pen, CDamageInflictor &di);
