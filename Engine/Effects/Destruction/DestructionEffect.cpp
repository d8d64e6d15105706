/*
 * Gives the destruction kinds their common ground: a repeatable seed, world placements for the
 * spawns, and a box by which the editor picks an effect. Placements come from whichever
 * distribution GetDistribution answers, with a seed derived from the effect's seed and the
 * placement's index, so nothing random has to be stored. Picking runs from TestEditorRay through
 * HitsEditorBox to the virtual GetEditorBox, so a kind that overrides only the box is picked by
 * its new box as well.
 */
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

FLOAT dfxBoxDiagonal(const Box3f &box) {
  // The comparisons are negated as a whole so that a NaN coordinate, which fails every comparison,
  // gives 0 just as an inverted box does.
  if (!(box.x1 >= box.x0 && box.y1 >= box.y0 && box.z1 >= box.z0)) return 0.0f;
  const FLOAT fDiagonal = Length(box.Size());
  // An infinite corner can pass the test above, and huge edges can overflow in the length, so the
  // result is tested too.
  return std::isfinite(fDiagonal) ? fDiagonal : 0.0f;
}

CBaseDFX::CBaseDFX() : bde_ulSerial(memNewObjectSerial()) {}

CBaseDFX::~CBaseDFX() {
  if (bde_pdepDistribution != nullptr) obDeleteObject(bde_pdepDistribution);
  bde_pdepDistribution = nullptr;
}

void CBaseDFX::RenderInEditor(CModelRenderable *) {}

CDFXDistribution *CBaseDFX::GetDistribution(void) const {
  // The default is handed out without being stored in bde_pdepDistribution, so the destructor
  // never deletes it.
  return bde_pdepDistribution != nullptr ? bde_pdepDistribution : dfxGetDefaultDistribution();
}

INDEX CBaseDFX::GetSeed(const CModelRenderable *pmr) const {
  // Serials, not addresses: the same on every run.
  const ULONG ulRenderable = pmr != nullptr ? pmr->re_ulSerial : 0;
  // Effect serial 7 and renderable serial 12 give seed 19; without a renderable the seed is the
  // effect's serial alone. The sum is unsigned, so it wraps instead of overflowing.
  return (INDEX)(bde_ulSerial + ulRenderable);
}

QuatVect CBaseDFX::GetSpawnPlacement(const CJorrDFXParams &dep, INDEX iPlacement, INDEX iSeed, BOOL bStretch) const {
  const CDFXDistribution *pdd = GetDistribution();
  QuatVect qvRelative;
  pdd->GetRelativePlacement(qvRelative, dep.dep_pmrModelRenderable);
  QuatVect qvPlacement;
  pdd->GetPlacement(qvPlacement, iPlacement, (INDEX)((ULONG)iSeed + (ULONG)iPlacement));
  QuatVect qvLocal = qvRelative * qvPlacement;
  // Scaled before the anchor is applied, so the stretch moves the spawn away from the model but
  // leaves the model's world position and all rotations alone: a local position of (0, 2, 0) at
  // stretch 1.5 becomes (0, 3, 0).
  if (bStretch) qvLocal.v = qvLocal.v * dep.dep_fModelStretch;
  const QuatVect qvAnchor =
    dep.dep_pmrModelRenderable != nullptr ? dep.dep_pmrModelRenderable->GetAbsolutePlacement() : QuatVect::Identity();
  return qvAnchor * qvLocal;
}

Box3f CBaseDFX::GetBoxAtPlacements(INDEX iSeed, const Box3f &boxAtEach) const {
  const CDFXDistribution *pdd = GetDistribution();
  const INDEX ctPlacements = pdd->GetPlacementCount();
  Box3f box = Box3f::Empty();
  for (INDEX i = 0; i < ctPlacements; i++) {
    QuatVect qv;
    pdd->GetPlacement(qv, i, dfxSeedSum(iSeed, i));
    box.Include(mthTransformBox(qv.ToMatrix(), boxAtEach));
  }
  return box;
}

Box3f CBaseDFX::GetEditorBox(INDEX iSeed, const Box3f &) {
  // Without placements the union would be empty and leave no box to pick the effect by.
  if (GetDistribution()->GetPlacementCount() < 1) return dfx_boxUnit;
  return GetBoxAtPlacements(iSeed, dfx_boxUnit);
}

BOOL CBaseDFX::HitsEditorBox(const Ray3f &ray, FLOAT fNearLimit, FLOAT fNearestHit, INDEX iSeed,
                             const Box3f &boxModel, FLOAT &fHit) {
  const Box1f boxHit = mthIntersectRayBox(ray, GetEditorBox(iSeed, boxModel));
  if (boxHit.x0 > boxHit.x1) return FALSE;
  fHit = boxHit.x0;
  // The distance is written even when the answer is FALSE, which is why TestEditorRay receives it
  // in a local and touches the caller's nearest hit only on success.
  return fHit > fNearLimit && fHit < fNearestHit;
}

BOOL CBaseDFX::TestEditorRay(const Ray3f &ray, FLOAT fNearLimit, FLOAT &fNearestHit, INDEX iSeed,
                             const Box3f &boxModel) {
  FLOAT fHit;
  if (!HitsEditorBox(ray, fNearLimit, fNearestHit, iSeed, boxModel, fHit)) return FALSE;
  fNearestHit = fHit;
  return TRUE;
}
