/*
 * Culls and draws renderables that act on a whole view. CullEffect copies the placement and box
 * into the command and, on a hit, puts the renderable into rc_pvObject, where Execute finds it
 * later. A rejected effect leaves that pointer as it was.
 */
#include "Engine/Rendering/RenCmds/EfxRenCmd.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Rendering/RenCmds/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"

void CEfxRenCmd::Execute(void) {
  if (renOffscreenBakeActive && (rc_ulSortKey & RCK_ORDERMASK) > REN_OFFSCREEN_MAX_KEY) return;
  CRenderable *pre = GetRenderable();
  if (pre == nullptr) return;
  if (pre->as_ulFlags & ASF_NOTIFY_ON_RENDERED) pre->UpdatePlacementModifiers();
  pre->RenderEffect(this);
}

BOOL CEfxRenCmd::CullEffect(CRenderable *pre) {
  static const IDENT idCulling("Effect culling");
  const BOOL bProfile = prfIsProfilingActive();
  if (bProfile) prfBeginScope(idCulling);
  erc_qvPlacement = pre->as_qvAbsPlacement;
  erc_boxLocal = pre->GetBoundingBox();
  const Vector3f vViewer = rc_pvrcParent != nullptr ? rc_pvrcParent->vrc_vViewerPosition : Vector3f(0, 0, 0);
  // The viewer goes into the renderable's own space (subtract the position, then undo the
  // rotation), so a turned box still needs just six comparisons.
  const Vector3f v = erc_qvPlacement.q.Conjugate().Rotate(vViewer - erc_qvPlacement.v);
  const Box3f &b = erc_boxLocal;
  const BOOL bInside = v.x >= b.x0 && v.x <= b.x1 && v.y >= b.y0 && v.y <= b.y1 && v.z >= b.z0 && v.z <= b.z1;
  if (bInside) {
    rc_fDistance = 0.0f;
    rc_pvObject = pre;
  } else if (bProfile) {
    prfAddToScope(IDENT("Box rejected"), 1.0f);
  }
  if (bProfile) prfEndScope();
  return bInside;
}
