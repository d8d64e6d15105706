#pragma once
// Entities that act on an area of a level and that the world information
// lists when the world starts: environment damagers (areas that hurt) and
// speed controllers (areas that change how fast players move).

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEnvironmentDamagerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CEnvironmentDamagerEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSpeedControllerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSpeedControllerEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
