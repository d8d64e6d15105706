/*
 * Spawns one effect entity per spawn placement from a weighted list, and draws editor markers at
 * the placements. Spawn sums the weights once, then for each placement has ChooseEffect turn the
 * placement index, the random base and that total into an entry index. A copy of the entry goes to
 * a short-lived properties object, which creates the entity.
 */
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Effects/DebugArrows.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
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
  // The type test guards the static_cast below. A substitute of another kind, or this effect
  // itself, is ignored and the own effects are spawned.
  if (pdfxSubstitute != nullptr && pdfxSubstitute != this &&
      mdIsDerivedFrom(pdfxSubstitute->mdGetDataType(), mdTypeOf<CDFXParticles>())) {
    pdfxpOther = static_cast<CDFXParticles *>(pdfxSubstitute);
  }
  // TRUE stretches the local positions by the model's stretch whatever
  // dfxp_bMultiplyWithModelStretch says; that flag only decides fStretchFactor.
  dfxForEachPlacement(*this, *pdep, TRUE, [&](INDEX i, const QuatVect &qvPlacement) {
    const INDEX iEntry = ChooseEffect(i, sqTotal);
    if (iEntry < 0) return;
    // Taken by value, because the effect pointer may be replaced below and the member array must
    // keep its own.
    CWeightedParticlesEffect wpe = dfxp_awpefWeightedParticleEffects[iEntry];
    if (pdfxpOther != nullptr) {
      const INDEX iOther = pdfxpOther->ChooseEffect(i, sqTotal);
      // No usable index in the other effect means nothing spawns at this placement; there is no
      // fall-back to the own effect.
      if (iOther < 0 || iOther >= pdfxpOther->dfxp_awpefWeightedParticleEffects.Count()) return;
      // Only the effect is borrowed: weight and stretch stay those of this effect's entry.
      wpe.wpe_pefEffect = pdfxpOther->dfxp_awpefWeightedParticleEffects[iOther].wpe_pefEffect;
    }
    CParticleEffectProperties *ppep = new (mdTypeOf<CParticleEffectProperties>()) CParticleEffectProperties;
    ppep->SetPlacement(qvPlacement);
    ppep->CreateEffectEntity(&wpe, fStretchFactor);
    obDeleteObject(ppep);
  });
}

Box3f CDFXParticles::GetEditorBox(INDEX iSeed, const Box3f &boxModel) {
  if (GetDistribution()->GetPlacementCount() < 1) return dfx_boxUnit;
  // Half the edge, so a diagonal of 12 gives 0.1 and a cube 0.2 wide, the length fX has in
  // RenderInEditor.
  const FLOAT fHalf = dfxBoxDiagonal(boxModel) / 120.0f;
  return GetBoxAtPlacements(iSeed, Box3f(-fHalf, -fHalf, -fHalf, fHalf, fHalf, fHalf));
}

void CDFXParticles::RenderInEditor(CModelRenderable *pmr) {
  // Sized to the model: a yellow box, the three axes as cones and an arrow
  // along the forward axis, where the particles fly.
  const FLOAT fX = dfxBoxDiagonal(pmr != nullptr ? pmr->GetBoundingBox() : dfx_boxUnit) / 60.0f;
  // Indexed together with avAxes, so the orders must match: x red, y green, z blue.
  static const COLOR acolAxes[3] = {0x80FF0000UL, 0x8000FF00UL, 0x800000FFUL};
  static const Vector3f avAxes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
  dfxDrawAtPlacements(*this, pmr, GFU_BT_TRANSLUCENT, TRUE, [&](INDEX) {
    gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(fX, fX, fX)}, 0x80FFFF00UL, FALSE);
    // With fX at 0.2 each cone runs from 0.02 to 0.18 along its axis.
    for (INDEX iAxis = 0; iAxis < 3; iAxis++) {
      const Vector3f &vAxis = avAxes[iAxis];
      // All head: a cone of 0.8 X centred half an X out.
      dbgDrawArrow(vAxis * (0.1f * fX), vAxis * (0.9f * fX), 0.0f, 0.8f * fX, 1.0f, acolAxes[iAxis], FALSE);
    }
    // Forward is -z, so this arrow points away from the blue cone.
    dbgDrawArrow(Vector3f(0, 0, 0), Vector3f(0, 0, -fX), 0.03f * fX, 0.3f * fX, 1.0f, 0x80FF00FFUL, FALSE);
  });
}
