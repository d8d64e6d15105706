#pragma once
// Where a weapon's effects appear: for the player looking through the
// owner's eyes, at an attachment of the first-person weapon model; for
// everybody else, at the matching "_TP" attachment of the tool in the
// owner's hand.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Aspects/EffectPlacementProvider.h"

class CEntity;

class CWeaponEffectPlacementProvider : public CEffectPlacementProvider {
public:
  Handle<CEntity> wepp_henWeapon;

  CDataType *mdGetDataType(void) const override;
  // The absolute placement of the named attachment where the weapon is seen
  // now; FALSE without a weapon, a puppet owner, the model, the tool or
  // the attachment (a weapon whose parameters name no hand tool trips the
  // code guard).
  BOOL GetEffectPlacement(const IDENT &idEffect, QuatVect &qvPlacement) override;
};
