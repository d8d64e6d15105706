#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Environment/Sounds/SoundEffectEntity.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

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

namespace {
// A cone of that full angle from the source along its forward axis, its
// slant as long as the reach; past 180 degrees it stays a flat disc.
SDFXMarker DfxSoundCone(INDEX iAngle, FLOAT fReach, COLOR col) {
  const FLOAT fHalf = std::clamp((FLOAT)iAngle * 0.5f, 0.0f, 90.0f) * std::numbers::pi_v<FLOAT> / 180.0f;
  const FLOAT fHeight = fReach * std::cos(fHalf);
  // The shape's apex (+y) turned back along +z and moved to the source.
  const Matrix34f mCone(Matrix33f(1, 0, 0, 0, 0, -1, 0, 1, 0), Vector3f(0, 0, -fHeight * 0.5f));
  return SDFXMarker{GFX_SHAPE_CONE, Vector3f(2 * fReach * std::sin(fHalf), fHeight, 0), col, TRUE, mCone};
}
}  // namespace

void CDFXSound::RenderInEditor(CModelRenderable *pmr) {
  const SDFXMarker dmSource = {GFX_SHAPE_BOX, Vector3f(0.5f, 0.5f, 0.5f), 0xFF3F7FFFUL};
  dfxRenderMarkers(*this, pmr, GFU_BT_OPAQUE, &dmSource, 1);
  if (!dfxs_bShowRange) return;
  // The ranges as the sound plays them; values that are not finite reach
  // nowhere. A sphere's size is its diameter.
  const FLOAT fHotSpot = std::isfinite(dfxs_fHotSpot) && dfxs_fHotSpot > 0.0f ? dfxs_fHotSpot : 0.0f;
  const FLOAT fFallOff = std::isfinite(dfxs_fFallOff) && dfxs_fFallOff > fHotSpot ? dfxs_fFallOff : fHotSpot;
  std::vector<SDFXMarker> adm = {{GFX_SHAPE_SPHERE, Vector3f(2 * fHotSpot, 0, 0), 0x40FF3F3FUL},
                                 {GFX_SHAPE_SPHERE, Vector3f(2 * fFallOff, 0, 0), 0x203F3FFFUL}};
  // A directional sound shows its cone of full volume inside the soft one.
  const INDEX iCone = std::clamp(dfxs_iConeAngle, (INDEX)0, (INDEX)360);
  const INDEX iSoft = std::clamp(dfxs_iSoftAngle, iCone, (INDEX)360);
  if (iCone < 360) {
    adm.push_back(DfxSoundCone(iCone, fFallOff, 0x40FFBF3FUL));
    adm.push_back(DfxSoundCone(iSoft, fFallOff, 0x20FFFF3FUL));
  }
  dfxRenderMarkers(*this, pmr, GFU_BT_TRANSLUCENT, adm.data(), (INDEX)adm.size());
}
