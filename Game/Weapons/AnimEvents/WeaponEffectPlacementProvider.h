#pragma once
// Where a weapon's effects appear: at an attachment of the weapon's own
// model, placed where the weapon is.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Aspects/EffectPlacementProvider.h"

class CEntity;

class CWeaponEffectPlacementProvider : public CEffectPlacementProvider {
public:
  Handle<CEntity> wepp_henWeapon;

  CDataType *mdGetDataType(void) const override;
  // The attachment of that name of the weapon's model at the weapon's
  // placement; FALSE without a weapon, its model or the attachment.
  BOOL GetEffectPlacement(const IDENT &idEffect, QuatVect &qvPlacement) override;
};
