#include "Engine/Rendering/Lights/WorldSun.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// Whether the viewer is near enough to the light to be lit by it.
static BOOL IsViewerInRange(const CDistantLightSource &dls, const Vector3f &vViewer) {
  if (dls.ls_boxBounds.IsEmpty()) return FALSE;
  const FLOAT fHalfDiagonal = Length(dls.ls_boxBounds.Max() - dls.ls_boxBounds.Min()) * 0.5f;
  return Length(vViewer - dls.ls_vPosition) < fHalfDiagonal;
}

BOOL renGetWorldSun(const Vector3f &vViewer, Vector3f &vDirection, Vector3f &vColor) {
  vDirection = Vector3f(0, 0, 0);
  vColor = Vector3f(0, 0, 0);
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pwo->wo_prdRendering == nullptr) return FALSE;
  const CDynamicContainer<CLightSource> &cLights = pwo->wo_prdRendering->rd_cliLights;
  for (INDEX i = 0; i < cLights.Count(); i++) {
    const CDistantLightSource *pdls = dynamic_cast<const CDistantLightSource *>(cLights[i]);
    if (pdls == nullptr || !pdls->ls_bActive) continue;
    // The first active one decides, lit or not.
    if (!IsViewerInRange(*pdls, vViewer)) return FALSE;
    vDirection = Normalize(-Normalize(pdls->ls_qRotation).Rotate(Vector3f(0, 0, 1)));
    vColor = pdls->ls_vcolDiffuse;
    return TRUE;
  }
  return FALSE;
}
