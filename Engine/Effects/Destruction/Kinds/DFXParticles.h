#pragma once
// Particle effects at the placements of a breaking object: one weighted
// entry per placement, spread over the placements in proportion to the
// weights without repetition, shuffled by the random base.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Effects/Instances/Effect.h"

struct CWeightedParticlesEffect {
  INDEX wpe_iWeight = 1;
  Ptr<CEffect> wpe_pefEffect;
  FLOAT wpe_fStretch = 1.0f;
};

class CDFXParticles : public CBaseDFX {
public:
  BOOL dfxp_bMultiplyWithModelStretch = FALSE;
  CStaticStackArray<CWeightedParticlesEffect> dfxp_awpefWeightedParticleEffects;
  FLOAT dfxp_fRndBase = 0.0f;

  CDFXParticles() { dfxp_awpefWeightedParticleEffects.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
  void Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *pdfxSubstitute) override;
  // Markers at the placements for the editing interface.
  void RenderInEditor(CModelRenderable *pmr) override;
  // A cube of a 120th of the model box's diagonal at every placement.
  Box3f GetEditorBox(INDEX iSeed, const Box3f &boxModel) override;

  // The sum of the weights (those below 0 count as 0).
  SQUAD GetTotalWeight(void) const;
  // The entry for placement i of a total weight; -1 for none (no entries,
  // or every weight 0).
  INDEX ChooseEffect(INDEX iPlacement, SQUAD sqTotalWeight) const;
};
