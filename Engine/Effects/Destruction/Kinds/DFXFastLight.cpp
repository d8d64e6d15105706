/*
 * Creates a light entity at each placement and shows its reach in the editor. Spawn fills
 * short-lived properties from the effect's parameters, creates the entity from them and sets it to
 * end with its animation. The editor box and the sphere marker both take their size from DfxReach,
 * so a bad fall off is dealt with in one place.
 */
#include "Engine/Effects/Destruction/Kinds/DFXFastLight.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Environment/Lights/FastLightEntity.h"
#include <cmath>

CDFXFastLight::CDFXFastLight() {
  // A new effect starts with a parameter object already in place, yet the pointer can be cleared
  // later, so the editor functions test it.
  dfx_pflpFastLightParams = Ptr<CFastLightParams>(new (mdTypeOf<CFastLightParams>()) CFastLightParams);
}

void CDFXFastLight::Spawn(CDFXParams *pdp, BOOL, CBaseDFX *) {
  CJorrDFXParams *pdep = dfxJorrParams(pdp);
  if (pdep == nullptr) return;
  dfxForEachPlacement(*this, *pdep, FALSE, [&](INDEX, const QuatVect &qvPlacement) {
    CFastLightProperties *pflp = new (mdTypeOf<CFastLightProperties>()) CFastLightProperties;
    // The lights of one effect are all given this same parameter object, not one each.
    pflp->ep_pflpParams = dfx_pflpFastLightParams;
    pflp->ep_bClassify = FALSE;
    pflp->SetPlacement(qvPlacement);
    CFastLightEntity::EndWithAnimation(pflp->CreateEntity());
    // The properties serve only to create the entity, so they go once CreateEntity has returned;
    // one set is made and deleted per placement.
    obDeleteObject(pflp);
  });
}

namespace {
// The light's reach from its fall off as a file gives it: a fall off that is
// not finite, or below 0, reaches nowhere.
FLOAT DfxReach(const CFastLightParams &flp) {
  const FLOAT fFallOff = flp.flp_fFallOff;
  // The reach is the square root of the fall off, so a fall off of 9 reaches 3 units. Testing
  // first keeps a negative value from turning into NaN in the root.
  return std::isfinite(fFallOff) && fFallOff > 0.0f ? std::sqrt(fFallOff) : 0.0f;
}
}  // namespace

Box3f CDFXFastLight::GetEditorBox(INDEX iSeed, const Box3f &) {
  CFastLightParams *pflp = dfx_pflpFastLightParams.Get();
  if (pflp == nullptr) return Box3f::Empty();
  const FLOAT fHalf = DfxReach(*pflp) * 0.5f;
  return GetBoxAtPlacements(iSeed, Box3f(-fHalf, -fHalf, -fHalf, fHalf, fHalf, fHalf));
}

void CDFXFastLight::RenderInEditor(CModelRenderable *pmr) {
  CFastLightParams *pflp = dfx_pflpFastLightParams.Get();
  if (pflp == nullptr) return;
  const SDFXMarker dm = {GFX_SHAPE_SPHERE, Vector3f(DfxReach(*pflp), 0, 0), 0xFFFFFFFFUL, TRUE};
  dfxRenderMarkers(*this, pmr, GFU_BT_OPAQUE, &dm, 1);
}
