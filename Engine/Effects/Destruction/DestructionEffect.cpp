#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Base/Math/Intersection.h"
#include "Engine/Base/Math/Inverse.h"
#include "Engine/Base/Math/Plane.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

CBaseDFX::CBaseDFX() : bde_ulSerial(memNewObjectSerial()) {}

CBaseDFX::~CBaseDFX() {
  if (bde_pdepDistribution != nullptr) obDeleteObject(bde_pdepDistribution);
  bde_pdepDistribution = nullptr;
}

void CBaseDFX::RenderInEditor(CModelRenderable *) {}

CDFXDistribution *CBaseDFX::GetDistribution(void) const {
  return bde_pdepDistribution != nullptr ? bde_pdepDistribution : dfxGetDefaultDistribution();
}

INDEX CBaseDFX::GetSeed(const CModelRenderable *pmr) const {
  // Serials, not addresses: the same on every run.
  const ULONG ulRenderable = pmr != nullptr ? pmr->re_ulSerial : 0;
  return (INDEX)(bde_ulSerial + ulRenderable);
}

QuatVect CBaseDFX::GetSpawnPlacement(const CJorrDFXParams &dep, INDEX iPlacement, INDEX iSeed, BOOL bStretch) const {
  const CDFXDistribution *pdd = GetDistribution();
  QuatVect qvRelative;
  pdd->GetRelativePlacement(qvRelative, dep.dep_pmrModelRenderable);
  QuatVect qvPlacement;
  pdd->GetPlacement(qvPlacement, iPlacement, (INDEX)((ULONG)iSeed + (ULONG)iPlacement));
  QuatVect qvLocal = qvRelative * qvPlacement;
  if (bStretch) qvLocal.v = qvLocal.v * dep.dep_fModelStretch;
  const QuatVect qvAnchor =
    dep.dep_pmrModelRenderable != nullptr ? dep.dep_pmrModelRenderable->GetAbsolutePlacement() : QuatVect::Identity();
  return qvAnchor * qvLocal;
}

Box3f CBaseDFX::GetEditorBox(INDEX iSeed) {
  const Box3f boxUnit(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
  const CDFXDistribution *pdd = GetDistribution();
  const INDEX ctPlacements = pdd->GetPlacementCount();
  if (ctPlacements < 1) return boxUnit;
  Box3f box = Box3f::Empty();
  for (INDEX i = 0; i < ctPlacements; i++) {
    QuatVect qv;
    pdd->GetPlacement(qv, i, (INDEX)((ULONG)iSeed + (ULONG)i));
    box.Include(mthTransformBox(qv.ToMatrix(), boxUnit));
  }
  return box;
}

BOOL CBaseDFX::TestEditorRay(const Ray3f &ray, FLOAT fNearLimit, FLOAT &fNearestHit, INDEX iSeed) {
  const Box1f boxHit = mthIntersectRayBox(ray, GetEditorBox(iSeed));
  if (boxHit.x0 > boxHit.x1) return FALSE;
  const FLOAT fHit = boxHit.x0;
  if (!(fHit > fNearLimit && fHit < fNearestHit)) return FALSE;
  fNearestHit = fHit;
  return TRUE;
}
