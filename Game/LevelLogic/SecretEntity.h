#pragma once
// CSecretEntity: a secret place of a level; the world information lists the
// world's secrets when the world starts.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CSecretProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSecretEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
