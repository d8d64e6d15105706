#pragma once
// The particle effect entity: an entity that plays a particle effect,
// placed in a level or spawned by code (an animation event's effect). Here
// it is only the type that records of spawned effects refer to.

#include "Engine/Base/Types.h"
#include "Engine/World/Entities/SBaseEntity.h"

class CParticleEffectEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
