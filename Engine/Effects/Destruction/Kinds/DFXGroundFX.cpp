#include "Engine/Effects/Destruction/Kinds/DFXGroundFX.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Game/Materials/MaterialHitEffects.h"

void CDFXGroundFX::Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *) {
  CJorrDFXParams *pdep = dfxJorrParams(pdp);
  if (pdep == nullptr) return;
  dfxForEachPlacement(*this, *pdep, FALSE, [&](INDEX, const QuatVect &qvPlacement) {
    CCollisionRayCaster crc;
    crc.SetRay(qvPlacement.v, Vector3f(0, -1, 0));
    crc.SetMaxDistance(DFX_GROUND_REACH);
    crc.SetRayType(CCollisionCategory("bullet"));
    if (bIgnoreCollisionWithOwner) crc.SetIgnoredEntity(pdep->dep_penOwner);
    if (!crc.CastRay()) return;
    matSpawnHitEffect(dfxg_idGroundEffect, nullptr, crc.GetHitMaterial(), crc.GetHitPoint(), qvPlacement.q,
                      Vector3f(0, -1, 0), Vector3f(0, 1, 0), 1.0f, 1.0f, 1, 1.0f, 1.0f);
  });
}

void CDFXGroundFX::RenderInEditor(CModelRenderable *pmr) {
  const SDFXMarker dm = {GFX_SHAPE_BOX, Vector3f(0.2f, 0.2f, 0.2f), 0x8000FFFFUL};
  dfxRenderMarkers(*this, pmr, GFU_BT_OPAQUE, &dm, 1);
}
