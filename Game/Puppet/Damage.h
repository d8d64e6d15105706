#pragma once
// SDamage: one hit as it reaches an entity (ReceiveDamage, PreprocessDamage,
// OnReceiveDamage): where it came from and struck, how much, of which type,
// how strongly it lifts what it pushes, the object (a hull or body aspect)
// it hit and who dealt it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Vector.h"
#include "Game/Puppet/DamageTypes.h"

class CAspect;
class CEntity;

struct SDamage {
  Vector3f dmg_vDirection = Vector3f(0, 0, 0);
  Vector3f dmg_vHitPosition = Vector3f(0, 0, 0);
  SLONG dmg_slAmount = -1;
  EDamageType dmg_eType = DMT_NONE;
  FLOAT dmg_fLiftFactor = 1.0f;
  Handle<CAspect> dmg_hasHitObject;
  Handle<CEntity> dmg_henInflictor;  // null when nobody is to blame
};
