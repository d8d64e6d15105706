#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Environment/SoundEffectEntity.h"

void CDFXSound::Spawn(CDFXParams *pdp, BOOL, CBaseDFX *) {
  CJorrDFXParams *pdep = dfxJorrParams(pdp);
  if (pdep == nullptr || !pdep->dep_bFirstLoopInCascade) return;
  dfxForEachPlacement(*this, *pdep, FALSE, [&](INDEX, const QuatVect &qvPlacement) {
    CSoundEffectProperties *psep = new (mdTypeOf<CSoundEffectProperties>()) CSoundEffectProperties;
    psep->SetPlacement(qvPlacement);
    psep->CreateEffectEntity(this);
    obDeleteObject(psep);
  });
}

void CDFXSound::RenderInEditor(CModelRenderable *pmr) {
  const SDFXMarker dmSource = {GFX_SHAPE_BOX, Vector3f(0.5f, 0.5f, 0.5f), 0xFF3F7FFFUL};
  dfxRenderMarkers(*this, pmr, GFU_BT_OPAQUE, &dmSource, 1);
  if (!dfxs_bShowRange) return;
  // The hot spot and fall-off spheres (a sphere's size is its diameter).
  const FLOAT fHotSpot = dfxs_fHotSpot > 0.0f ? dfxs_fHotSpot : 0.0f;
  const FLOAT fFallOff = dfxs_fFallOff > fHotSpot ? dfxs_fFallOff : fHotSpot;
  const SDFXMarker admRange[] = {{GFX_SHAPE_SPHERE, Vector3f(2 * fHotSpot, 0, 0), 0x40FF3F3FUL},
                                 {GFX_SHAPE_SPHERE, Vector3f(2 * fFallOff, 0, 0), 0x203F3FFFUL}};
  dfxRenderMarkers(*this, pmr, GFU_BT_TRANSLUCENT, admRange, 2);
}
