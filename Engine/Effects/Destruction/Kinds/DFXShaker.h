#pragma once
// A camera shake at every placement of a breaking object.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Rendering/ViewEffects/ShakerRenderable.h"

class CDFXShaker : public CBaseDFX {
public:
  CShakingParams dfxs_spShakingParams;
  Ptr<CVibrationFX> dfxs_pvfxShakingVibration;

  CDataType *mdGetDataType(void) const override;
  void Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *pdfxSubstitute) override;
  // Markers at the placements for the editing interface.
  void RenderInEditor(CModelRenderable *pmr) override;
};
