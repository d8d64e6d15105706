#pragma once
// CDamageInflictor: the hit description, who is to blame for a damage. A damage
// record (CDamage) begins with the same five fields; bullets and
// projectiles carry their shooter's description to the damage they deal.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"

class CEntity;

struct CDamageInflictor {
  Handle<CEntity> dmi_henInflictor;   // the source; null when nobody is to blame
  IDENT dmi_idSourceCharacter;        // the source puppet's character; empty for others
  IDENT dmi_idSourceCharacterClass;   // the source puppet's character class
  SLONG dmi_slSourceAlignment = 0;    // EBrainAligment of the source
  FLOAT dmi_fDamageFactor = 1.0f;     // the source's damage multiplier
};
