#pragma once
// Entities that act on an area of a level and that the world information
// lists when the world starts: environment damagers (areas that hurt) and
// speed controllers (areas that change how fast players move).

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Math/Box.h"

class CEnvironmentDamagerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

// What an environment damager does to those inside its box.
enum EnvironmentDamageType : INDEX {
  EDT_NONE = 0,
  EDT_FREEZING = 1,
};

class CEnvironmentDamagerEntity : public SBaseEntity {
public:
  Box3f en_boxEnvironment;
  EnvironmentDamageType en_edtType = EDT_NONE;
  BOOL en_bHealing = FALSE;  // heals instead of hurting
  CDataType *mdGetDataType(void) const override;
};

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
