#include "Engine/Rendering/Decals/RenderablesInCube.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>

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
  _cre.PopAll();
}
