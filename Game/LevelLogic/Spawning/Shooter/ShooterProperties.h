#pragma once
// The placed record from which a puppet makes its shooter, the entity that
// fires its projectiles.

#include "Engine/World/Properties/EntityProperties.h"

class CShooterProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
