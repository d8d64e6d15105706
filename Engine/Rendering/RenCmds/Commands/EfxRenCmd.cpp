/*
 * Culls an effect against the viewer's position, runs it when its turn in the view comes, and
 * works out how strongly a box acts on a point. CullEffect reads the parent view, so the command
 * must be activated first. On success it stores the renderable, which Execute later fetches. The
 * strength functions are free-standing and keep no state.
 */
#include "Engine/Rendering/RenCmds/Commands/EfxRenCmd.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include <cmath>

static FLOAT Clamp01(FLOAT f) {
  // Written as a negated test so that a NaN also gives 0.
  if (!(f > 0.0f)) return 0.0f;
  return f < 1.0f ? f : 1.0f;
}

// One axis of the box shrunk by f: both ends at the middle where they would
// cross.
static void ShrinkAxis(FLOAT &f0, FLOAT &f1, FLOAT fBy) {
  // Taken before the ends move: 0..10 shrunk by 6 would become 6..4, so both ends land on 5.
  const FLOAT fMid = (f0 + f1) * 0.5f;
  f0 += fBy;
  f1 -= fBy;
  if (f0 > f1) f0 = f1 = fMid;
}

// How far the point lies beyond [f0, f1] on one axis (0 within).
static FLOAT Outside(FLOAT f, FLOAT f0, FLOAT f1) {
  if (f < f0) return f0 - f;
  if (f > f1) return f - f1;
  return 0.0f;
}

Box3f renShrinkEffectBox(const Box3f &boxInfluence, FLOAT fFadeDistance) {
  const FLOAT f = fFadeDistance >= 0.001f ? fFadeDistance : 0.001f;
  Box3f box = boxInfluence;
  ShrinkAxis(box.x0, box.x1, f);
  ShrinkAxis(box.y0, box.y1, f);
  ShrinkAxis(box.z0, box.z1, f);
  return box;
}

FLOAT renEffectVolumeStrength(const Box3f &boxInfluence, FLOAT fFadeDistance, const Vector3f &vViewerLocal) {
  const FLOAT f = fFadeDistance >= 0.001f ? fFadeDistance : 0.001f;
  // A box that is not a number (a damaged world) adds nothing.
  const FLOAT afBox[6] = {boxInfluence.x0, boxInfluence.y0, boxInfluence.z0,
                          boxInfluence.x1, boxInfluence.y1, boxInfluence.z1};
  for (FLOAT fCoordinate : afBox) {
    if (!std::isfinite(fCoordinate)) return 0.0f;
  }
  const Box3f box = renShrinkEffectBox(boxInfluence, f);
  const Vector3f vOut(Outside(vViewerLocal.x, box.x0, box.x1), Outside(vViewerLocal.y, box.y0, box.y1),
                      Outside(vViewerLocal.z, box.z0, box.z1));
  // Nor does a viewer that is not a number.
  const FLOAT fDistance = Length(vOut);
  // With an axis 0..10 and fade 2 the shrunk box is 2..8: a viewer at 9 is 1 outside and gets 0.5.
  return std::isfinite(fDistance) ? 1.0f - Clamp01(fDistance / f) : 0.0f;
}

void CEfxRenCmd::Execute(void) {
  if (renOffscreenBakeActive && (rc_ulSortKey & RCK_ORDERMASK) > REN_OFFSCREEN_MAX_KEY) return;
  CRenderable *pre = GetRenderable();
  // Still null when CullEffect has not accepted a renderable.
  if (pre == nullptr) return;
  if (pre->as_ulFlags & ASF_NOTIFY_ON_RENDERED) pre->NotifyRendered();
  pre->RenderEffect(this);
}

BOOL CEfxRenCmd::CullEffect(CRenderable *pre) {
  static const IDENT idCulling("Effect culling");
  const BOOL bProfile = prfIsProfilingActive();
  if (bProfile) prfBeginScope(idCulling);
  erc_qvPlacement = pre->as_qvAbsPlacement;
  erc_boxLocal = pre->GetBoundingBox();
  const Vector3f vViewer = rc_pvrcParent != nullptr ? rc_pvrcParent->vrc_vViewerPosition : Vector3f(0, 0, 0);
  // The conjugate undoes the placement's rotation, so the viewer can be compared with the
  // unrotated local box.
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
