#pragma once
// CShooterEntity: the auxiliary entity that fires a puppet's projectiles
// and bullets on its behalf; the puppet makes it at creation and keeps it.

#include "Engine/World/Entities/SBaseEntity.h"

class CShooterEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henOwner;  // the puppet it shoots for

  CDataType *mdGetDataType(void) const override;
  virtual void SetOwner(CEntity *penOwner) { en_henOwner = penOwner; }
};
