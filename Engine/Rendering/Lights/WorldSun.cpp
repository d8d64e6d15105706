/*
 * Finds the direction and colour of the current world's sun for a viewer by walking the rendering
 * domain's lights up to the first active distant one. Both outputs are cleared first, so a FALSE
 * answer leaves them zero.
 */
#include "Engine/Rendering/Lights/WorldSun.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// Whether the viewer is near enough to the light to be lit by it.
static BOOL IsViewerInRange(const CDistantLightSource &dls, const Vector3f &vViewer) {
  if (dls.ls_boxAbsolute.IsEmpty()) return FALSE;
  // Half the box diagonal serves as a radius around the light's position, not around the box
  // centre: a 2 x 4 x 4 box reaches 3.
  const FLOAT fHalfDiagonal = Length(dls.ls_boxAbsolute.Max() - dls.ls_boxAbsolute.Min()) * 0.5f;
  return Length(vViewer - dls.GetAbsolutePlacement().v) < fHalfDiagonal;
}

BOOL renGetWorldSun(const Vector3f &vViewer, Vector3f &vDirection, Vector3f &vColor) {
  vDirection = Vector3f(0, 0, 0);
  vColor = Vector3f(0, 0, 0);
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pwo->wo_prdRendering == nullptr) return FALSE;
  const CDynamicContainer<CLightSource> &cLights = pwo->wo_prdRendering->rd_cliLights;
  for (INDEX i = 0; i < cLights.Count(); i++) {
    const CDistantLightSource *pdls = dynamic_cast<const CDistantLightSource *>(cLights[i]);
    if (pdls == nullptr || !pdls->IsActive()) continue;
    // The first active one decides, lit or not.
    if (!IsViewerInRange(*pdls, vViewer)) return FALSE;
    // An unrotated light gives (0, 0, -1).
    vDirection = Normalize(-Normalize(pdls->GetAbsolutePlacement().q).Rotate(Vector3f(0, 0, 1)));
    const Color3f col = pdls->GetLightColor();
    vColor = Vector3f(col.r, col.g, col.b);
    return TRUE;
  }
  return FALSE;
}
