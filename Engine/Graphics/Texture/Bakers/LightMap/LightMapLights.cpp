/*
 * Gathers the lights near a model, has them draw into its light map, and holds the one
 * overhead-depth block. Collecting only appends to the caller's container; drawing then tests each
 * light's own influence box, so the two steps can be called separately. The depth block is a
 * single object for the whole process, with no locking here.
 */
#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapLights.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

namespace {

// Boxes that merely touch count as overlapping, because the comparisons include equality.
BOOL LightMapBoxesOverlap(const Box3f &a, const Box3f &b) {
  if (a.IsEmpty() || b.IsEmpty()) return FALSE;
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

SDepthReadback _drDepthReadback;

}  // namespace

void texCollectLightMapLights(CDynamicContainer<CLightSource> &cplsLights, const Box3f &boxModel) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || boxModel.IsEmpty()) return;
  pwo->FindLightsInBox(cplsLights, boxModel);
}

void texDrawLightsIntoLightMap(const CDynamicContainer<CLightSource> &cplsLights, const Box3f &boxModel,
                               SBakeTarget &bt, CTextureBakerLightMap &tblm) {
  CDynamicContainer<CLightSource> cplsDark;
  cplsDark.SetAllocationStep(16);
  for (INDEX i = 0; i < cplsLights.Count(); i++) {
    CLightSource *pls = cplsLights[i];
    if (pls == nullptr || !LightMapBoxesOverlap(pls->GetInfluenceBoxAbs(), boxModel)) continue;
    // Dark lights take away from what the others gave, so they come last.
    if (pls->ls_bDarkLight) {
      cplsDark.Add(pls);
    } else {
      pls->DrawIntoLightMap(bt, tblm);
    }
  }
  for (INDEX i = 0; i < cplsDark.Count(); i++) cplsDark[i]->DrawIntoLightMap(bt, tblm);
}

SDepthReadback &texGetDepthReadback(void) { return _drDepthReadback; }

void texReleaseDepthReadback(void) {
  if (_drDepthReadback.dr_pfDepths != nullptr) memFree(_drDepthReadback.dr_pfDepths);
  // Clearing the pointer makes a second release harmless; a copy of the old pointer kept elsewhere
  // is dangling from here on.
  _drDepthReadback.dr_pfDepths = nullptr;
  _drDepthReadback.dr_boxBounds = Box2f(0.0f, 0.0f, 0.0f, 0.0f);
}
