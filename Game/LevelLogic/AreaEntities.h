#pragma once
// The speed controller: an area of a level that changes how fast players
// move inside it; the world information lists them when the world starts.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Math/Box.h"

class CSpeedControllerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSpeedControllerEntity : public SBaseEntity {
public:
  Vector3f en_vSize = Vector3f(0, 0, 0);  // extent of its box
  FLOAT en_fSpeed = 1.0f;                 // the speed of players inside
  CDataType *mdGetDataType(void) const override;
};
