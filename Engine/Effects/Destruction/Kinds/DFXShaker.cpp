/*
 * Creates one shaker entity per spawn placement through a short-lived properties object, and marks
 * the placements with boxes in the editor.
 */
#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Environment/Effects/ShakerEffectEntity.h"

void CDFXShaker::Spawn(CDFXParams *pdp, BOOL, CBaseDFX *) {
  CJorrDFXParams *pdep = dfxJorrParams(pdp);
  if (pdep == nullptr) return;
  // FALSE leaves the local positions unstretched by the model.
  dfxForEachPlacement(*this, *pdep, FALSE, [&](INDEX, const QuatVect &qvPlacement) {
    CShakerEffectProperties *psep = new (mdTypeOf<CShakerEffectProperties>()) CShakerEffectProperties;
    psep->SetPlacement(qvPlacement);
    // The placement must be set before this call, since the properties object is deleted right
    // after it.
    psep->CreateEffectEntity(this);
    obDeleteObject(psep);
  });
}

void CDFXShaker::RenderInEditor(CModelRenderable *pmr) {
  const SDFXMarker dm = {GFX_SHAPE_BOX, Vector3f(1, 1, 1), 0xFFFF7F3FUL};
  dfxRenderMarkers(*this, pmr, GFU_BT_OPAQUE, &dm, 1);
}
