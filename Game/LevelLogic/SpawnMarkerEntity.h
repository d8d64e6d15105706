#pragma once
// CSpawnMarkerEntity: a place where deathmatch players appear.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CSpawnMarkerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSpawnMarkerEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
