#pragma once
// CSecretEntity: a secret place of a level; the world information lists the
// world's secrets when the world starts.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

enum SecretEntityState : SLONG {
  SES_NONE = 0,
  SES_FULFILLED = 1,
};

class CSecretProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSecretEntity : public SBaseEntity {
public:
  SecretEntityState en_sesState = SES_NONE;

  CDataType *mdGetDataType(void) const override;
};
