#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Environment/ParticleEffectEntity.h"
#include <algorithm>

SQUAD CDFXParticles::GetTotalWeight(void) const {
  return dfxTotalWeight(dfxp_awpefWeightedParticleEffects.Count(),
                        [&](INDEX i) { return dfxp_awpefWeightedParticleEffects[i].wpe_iWeight; });
}

INDEX CDFXParticles::ChooseEffect(INDEX iPlacement, SQUAD sqTotalWeight) const {
  return dfxChooseWeighted(dfxp_fRndBase, iPlacement, GetDistribution()->GetPlacementCount(), sqTotalWeight,
                           dfxp_awpefWeightedParticleEffects.Count(),
                           [&](INDEX i) { return dfxp_awpefWeightedParticleEffects[i].wpe_iWeight; });
}

void CDFXParticles::Spawn(CDFXParams *pdp, BOOL, CBaseDFX *pdfxSubstitute) {
  CJorrDFXParams *pdep = dfxJorrParams(pdp);
  if (pdep == nullptr) return;
  const SQUAD sqTotal = GetTotalWeight();
  const FLOAT fStretchFactor = dfxp_bMultiplyWithModelStretch ? pdep->dep_fModelStretch : 1.0f;
  // Another effect of this kind lends its effects, chosen with this one's weights.
  CDFXParticles *pdfxpOther = nullptr;
  if (pdfxSubstitute != nullptr && pdfxSubstitute != this &&
      mdIsDerivedFrom(pdfxSubstitute->mdGetDataType(), mdTypeOf<CDFXParticles>())) {
    pdfxpOther = static_cast<CDFXParticles *>(pdfxSubstitute);
  }
  dfxForEachPlacement(*this, *pdep, TRUE, [&](INDEX i, const QuatVect &qvPlacement) {
    const INDEX iEntry = ChooseEffect(i, sqTotal);
    if (iEntry < 0) return;
    CWeightedParticlesEffect wpe = dfxp_awpefWeightedParticleEffects[iEntry];
    if (pdfxpOther != nullptr) {
      const INDEX iOther = pdfxpOther->ChooseEffect(i, sqTotal);
      if (iOther < 0 || iOther >= pdfxpOther->dfxp_awpefWeightedParticleEffects.Count()) return;
      wpe.wpe_pefEffect = pdfxpOther->dfxp_awpefWeightedParticleEffects[iOther].wpe_pefEffect;
    }
    CParticleEffectProperties *ppep = new (mdTypeOf<CParticleEffectProperties>()) CParticleEffectProperties;
    ppep->SetPlacement(qvPlacement);
    ppep->CreateEffectEntity(wpe, fStretchFactor);
    obDeleteObject(ppep);
  });
}

Box3f CDFXParticles::GetEditorBox(INDEX iSeed, const Box3f &boxModel) {
  if (GetDistribution()->GetPlacementCount() < 1) return dfx_boxUnit;
  const FLOAT fHalf = dfxBoxDiagonal(boxModel) / 120.0f;
  return GetBoxAtPlacements(iSeed, Box3f(-fHalf, -fHalf, -fHalf, fHalf, fHalf, fHalf));
}

void CDFXParticles::RenderInEditor(CModelRenderable *pmr) {
  // A yellow box with a magenta cone along the forward axis.
  const SDFXMarker adm[] = {{GFX_SHAPE_BOX, Vector3f(0.25f, 0.25f, 0.25f), 0x80FFFF00UL},
                            {GFX_SHAPE_CONE, Vector3f(0.1f, 0.4f, 0.0f), 0x80FF00FFUL}};
  dfxRenderMarkers(*this, pmr, GFU_BT_TRANSLUCENT, adm, 2);
}
