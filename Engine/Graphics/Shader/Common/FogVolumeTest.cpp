/*
 * Decides whether the current fog volume affects the object being drawn and, if so, hands out its
 * values. The tests run from cheap to costly: viewer inside the fog, object meeting the fog, then
 * up to nine sight lines. The object's box and placement come from the draw state, and the
 * viewer's position from the device, so these must be current before the call.
 */
#include "Engine/Graphics/Shader/Common/FogVolumeTest.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Rendering/RenCmds/Surroundings/FogVolumeState.h"
#include <cmath>

// Inclusive on every axis; a NaN coordinate is outside.
static BOOL IsPointInBox(const Vector3f &p, const Box3f &box) {
  return box.x0 <= p.x && p.x <= box.x1 && box.y0 <= p.y && p.y <= box.y1 && box.z0 <= p.z && p.z <= box.z1;
}

// Touching faces count as overlapping.
static BOOL DoBoxesOverlap(const Box3f &a, const Box3f &b) {
  return a.x1 >= b.x0 && b.x1 >= a.x0 && a.y1 >= b.y0 && b.y1 >= a.y0 && a.z1 >= b.z0 && b.z1 >= a.z0;
}

// Whether the fog lies on the sight line from the viewer (p, fog space) to
// one of the object's centre and corners.
static BOOL IsFogOnSightLines(const SFogVolume &fv, const Vector3f &p) {
  const Box3f &box = shaGetObjectBox();
  const Vector3f vMin = box.Min(), vMax = box.Max();
  Vector3f avPoints[9];
  avPoints[0] = (vMin + vMax) * 0.5f;
  for (INDEX i = 0; i < 8; i++) {
    // The three low bits of i choose the maximum on x, y and z: i = 5 gives max x, min y, max z.
    avPoints[1 + i] = Vector3f((i & 1) ? vMax.x : vMin.x, (i & 2) ? vMax.y : vMin.y, (i & 4) ? vMax.z : vMin.z);
  }
  // Applied right to left: object space to absolute space, then to fog space, where the fog is an
  // axis-aligned box.
  const Matrix34f mObjectToFog = fv.fv_mAbsoluteToFog * shaGetObjectPlacement();
  for (const Vector3f &v : avPoints) {
    const Vector3f d = mObjectToFog * v - p;
    const FLOAT fLength = std::sqrt(Dot(d, d));
    // The viewer itself gives no direction.
    if (!(fLength > 0.0f)) continue;
    const Box1f boxHit = mthIntersectRayBox(Ray3f(p, d * (1.0f / fLength)), fv.fv_boxFogSpace);
    // The direction has unit length, so x0 is the distance at which the ray enters the fog and
    // compares directly with fLength. Fog entered at 10 covers a point 25 away but not one 8 away.
    // The entry must also lie in front of the viewer.
    if (boxHit.x0 > 0.0f && fLength > boxHit.x0) return TRUE;
  }
  return FALSE;
}

static BOOL IsObjectFogged(const SFogVolume &fv) {
  // With testing off, each object counts as fogged.
  if (!renFogVolumeState.fvs_bTest) return TRUE;
  // The viewer is moved into fog space once and reused for the sight lines.
  const Vector3f p = fv.fv_mAbsoluteToFog * gfx_pGfxDevice->gd_vViewPosition;
  if (IsPointInBox(p, fv.fv_boxFogSpace)) return TRUE;
  const Box3f boxObject = mthTransformBox(shaGetObjectPlacement(), shaGetObjectBox());
  // The axis-aligned bounds can overlap where the real boxes do not, so they only filter; the
  // oriented boxes decide.
  if (DoBoxesOverlap(boxObject, fv.fv_boxAbsoluteBounds) && OBox3f::Intersects(shaGetObjectOBox(), fv.fv_obAbsolute)) {
    return TRUE;
  }
  return IsFogOnSightLines(fv, p);
}

BOOL shaGetObjectFogVolume(Vector4f &vColor, Matrix34f &mPlacement, Box3f &boxFog, FLOAT &fDensity,
                           FLOAT &fGradient, FLOAT &fMultiplyMask, FLOAT &fAlphaMask) {
  // The defaults are written before any early return, so the outputs are valid even when the
  // result is FALSE.
  vColor = Vector4f(0, 0, 0, 0);
  mPlacement = Matrix34f::Identity();
  boxFog = Box3f::Empty();
  fDensity = 0.0f;
  fGradient = 0.0f;
  fMultiplyMask = 1.0f;
  fAlphaMask = 1.0f;
  const SFogVolume *pfv = renFogVolumeState.fvs_pfvCurrent;
  if (!renFogVolumeState.fvs_bFog || pfv == nullptr) return FALSE;
  if (!IsObjectFogged(*pfv)) return FALSE;
  vColor = Vector4f(pfv->fv_afColor[0], pfv->fv_afColor[1], pfv->fv_afColor[2], pfv->fv_afColor[3]);
  mPlacement = pfv->fv_mAbsoluteToFog;
  boxFog = pfv->fv_boxFogSpace;
  fDensity = pfv->fv_fDensity;
  fGradient = pfv->fv_fGradient;
  // Must follow the colour assignment, since it may replace the RGB just copied, for instance with
  // 0 under additive blending.
  shaAdjustColorForBlend(vColor, fMultiplyMask, fAlphaMask);
  return TRUE;
}
