#pragma once
// Dust, splinters and the like where a breaking object meets the ground:
// the hit effect that the static model under each placement gives for an
// event through its surface material.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"

// How far below a placement the ground is looked for.
#define DFX_GROUND_REACH 1.0f

class CDFXGroundFX : public CBaseDFX {
public:
  IDENT dfxg_idGroundEffect;

  CDataType *mdGetDataType(void) const override;
  void Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *pdfxSubstitute) override;
  // Markers at the placements for the editing interface.
  void RenderInEditor(CModelRenderable *pmr) override;
};
