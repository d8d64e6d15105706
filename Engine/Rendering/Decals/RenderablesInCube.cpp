/*
 * Asks the current world for the renderables in a box, keeps the models among them and appends
 * these to the caller's array, which is not emptied first. One query takes a cube that ignores the
 * placement's rotation and filters by flags; the other takes the upright box around the turned
 * decal and looks at boxes alone, so it also passes models flagged invisible or closed to dynamic
 * decals. Each holds its candidates in a static container, so neither may be entered again while
 * it runs.
 */
#include "Engine/Rendering/Decals/RenderablesInCube.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <cmath>

// Sizes 2 and 1 give 2 * 1.733 * 0.5 = 1.733, just over the 1.732 from the centre to a corner of a
// cube of side 2.
FLOAT renCubeHalfSide(FLOAT fSizeA, FLOAT fSizeB) { return std::max(fSizeA, fSizeB) * 1.733f * 0.5f; }

void FindRenderablesInCube(FLOAT fSizeA, FLOAT fSizeB, const Matrix34f &mPlacement,
                           CStaticStackArray<CModelRenderable *> &apmrOut) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return;
  const FLOAT fHalf = renCubeHalfSide(fSizeA, fSizeB);
  const Vector3f vCentre = mPlacement.Translation();
  const Vector3f vMax = vCentre + Vector3f(fHalf, fHalf, fHalf);
  const Box3f boxCube(vCentre - Vector3f(fHalf, fHalf, fHalf), vMax);
  // Kept for the run of the program so that a query allocates nothing.
  static CDynamicContainer<CRenderable> _cre;
  _cre.PopAll();
  pwo->FindRenderablesInBox(_cre, boxCube);
  for (INDEX i = 0; i < _cre.Count(); i++) {
    CModelRenderable *pmr = dynamic_cast<CModelRenderable *>(_cre[i]);
    if (pmr == nullptr) continue;
    if (!(pmr->as_ulFlags & ASF_DYNAMIC_DECALS) || (pmr->as_ulFlags & ASF_INVISIBLE)) continue;
    const Vector3f vCorner = pmr->GetBoundingBoxAbs().Min();
    if (vCorner.x > vMax.x || vCorner.y > vMax.y || vCorner.z > vMax.z) continue;
    apmrOut.Push(pmr);
  }
  // The container outlives the call, so emptying it here leaves no renderable pointers behind
  // between queries.
  _cre.PopAll();
}

void renCollectDecalRenderables(CDecalConfig *pdc, const Matrix34f &mPlacement,
                                CStaticStackArray<CModelRenderable *> &apmrOut) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr) || pdc == nullptr) return;
  // A negative size spans the same extent as its positive, so only the magnitude counts.
  const FLOAT fHalfWidth = std::fabs(pdc->dc_vSize.x) * 0.5f;
  const FLOAT fHalfHeight = std::fabs(pdc->dc_vSize.y) * 0.5f;
  const FLOAT fHalfDepth = std::max(fHalfWidth, fHalfHeight);
  Box3f boxDecal = Box3f::Empty();
  // The bits of i choose the side on x, y and z: i = 5 is (+width, -height, +depth). All eight
  // corners are needed because a turned placement can make any of them the extreme one.
  for (INDEX i = 0; i < 8; i++) {
    const Vector3f vCorner((i & 1) ? fHalfWidth : -fHalfWidth, (i & 2) ? fHalfHeight : -fHalfHeight,
                           (i & 4) ? fHalfDepth : -fHalfDepth);
    boxDecal.Include(mPlacement.TransformPoint(vCorner));
  }
  // A placement that is not finite meets nothing.
  if (!(boxDecal.x0 <= boxDecal.x1 && boxDecal.y0 <= boxDecal.y1 && boxDecal.z0 <= boxDecal.z1)) return;
  static CDynamicContainer<CRenderable> _cre;
  _cre.PopAll();
  pwo->FindRenderablesInBox(_cre, boxDecal);
  for (INDEX i = 0; i < _cre.Count(); i++) {
    CModelRenderable *pmr = dynamic_cast<CModelRenderable *>(_cre[i]);
    if (pmr == nullptr) continue;
    const Box3f box = pmr->GetBoundingBoxAbs();
    // Boxes that merely touch still count as meeting, since only a strict gap on some axis rejects
    // the model.
    if (box.x0 > boxDecal.x1 || box.y0 > boxDecal.y1 || box.z0 > boxDecal.z1 || box.x1 < boxDecal.x0 ||
        box.y1 < boxDecal.y0 || box.z1 < boxDecal.z0) {
      continue;
    }
    apmrOut.Push(pmr);
  }
  _cre.PopAll();
}
