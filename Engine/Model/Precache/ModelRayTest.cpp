// The pick ray against a model's triangles: the model is precached and
// every precached surface's triangles are tested in the space of its model
// record, from the processor copies of its index and position streams.

#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Base/Math/Inverse.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Intersection.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Rays/RayCleanup.h"
#include <cmath>

namespace {

// Distance along the ray to the triangle, or -1 for a miss (both sides).
FLOAT RayTriangle(const Vector3f &vOrigin, const Vector3f &vDir, const Vector3f &v0, const Vector3f &v1,
                  const Vector3f &v2) {
  // The Möller-Trumbore test. For the triangle (0,0,0), (1,0,0), (0,1,0) and a ray from
  // (0.25,0.25,5) along (0,0,-1), the determinant is 1, fU and fV are both 0.25, and the distance
  // is 5.
  const Vector3f vE1 = v1 - v0, vE2 = v2 - v0;
  const Vector3f vP = Cross(vDir, vE2);
  const FLOAT fDet = Dot(vE1, vP);
  // Near zero the ray runs parallel to the triangle or the triangle has no area, and the division
  // below would blow up.
  if (std::fabs(fDet) < 1e-12f) return -1.0f;
  const FLOAT fInv = 1.0f / fDet;
  const Vector3f vT = vOrigin - v0;
  const FLOAT fU = Dot(vT, vP) * fInv;
  if (fU < 0.0f || fU > 1.0f) return -1.0f;
  const Vector3f vQ = Cross(vT, vE1);
  const FLOAT fV = Dot(vDir, vQ) * fInv;
  if (fV < 0.0f || fU + fV > 1.0f) return -1.0f;
  // Counted in lengths of vDir, and negative for a triangle behind the origin; TestSurface() sorts
  // such hits out with its minimum.
  return Dot(vE2, vQ) * fInv;
}

// The nearest hit of the surface's triangles beyond the minimum, or 3e38.
FLOAT TestSurface(CRenderMesh &rm, const CRenderMeshSurface &rms, const Vector3f &vOrigin, const Vector3f &vDir,
                  FLOAT fMin) {
  FLOAT fNearest = 3e38f;
  const INDEX ctIndices = rms.rms_ctTriangles * 3, ctVertices = rms.rms_ctVertices;
  const UBYTE *pubIndices = rm.GetElementBytes(rms.rms_rmepIndices, TRUE, ctIndices);
  const UBYTE *pubPositions = rm.GetElementBytes(rms.rms_rmepPositions, FALSE, ctVertices);
  const INDEX iIndexType = rms.rms_rmepIndices.GetTypeCode();
  // Positions are read as three packed floats, so a surface in another format, or without
  // processor copies of its data, counts as not hit.
  if (pubIndices == nullptr || pubPositions == nullptr || rms.rms_rmepPositions.GetTypeCode() != RMET_FLOAT3) {
    return fNearest;
  }
  if (iIndexType != RMET_UWORD && iIndexType != RMET_ULONG) return fNearest;
  const auto Index = [&](INDEX i) -> ULONG {
    if (iIndexType == RMET_UWORD) {
      UWORD uw;
      // Copied byte by byte because the stream need not be aligned for the index type.
      memcpy(&uw, pubIndices + i * 2, 2);
      return uw;
    }
    ULONG ul;
    memcpy(&ul, pubIndices + i * 4, 4);
    return ul;
  };
  const auto Position = [&](ULONG ul) {
    Vector3f v;
    memcpy(&v.x, pubPositions + ul * 12, 12);
    return v;
  };
  for (INDEX i = 0; i + 2 < ctIndices; i += 3) {
    const ULONG ul0 = Index(i), ul1 = Index(i + 1), ul2 = Index(i + 2);
    // Content indices are checked against the vertex count.
    if (ul0 >= (ULONG)ctVertices || ul1 >= (ULONG)ctVertices || ul2 >= (ULONG)ctVertices) continue;
    const FLOAT f = RayTriangle(vOrigin, vDir, Position(ul0), Position(ul1), Position(ul2));
    if (f > fMin && f < fNearest) fNearest = f;
  }
  return fNearest;
}

// The nearest hit beyond the minimum of every precached surface of every
// model record, or 3e38.
FLOAT TestPrecachedTriangles(const Vector3f &vOriginWorld, const Vector3f &vDirWorld, FLOAT fMin) {
  SModelPrecache &mp = mdlGetPrecache();
  FLOAT fNearest = 3e38f;
  // Starts at 1, since record 0 carries only the outer placement and no meshes.
  for (INDEX iModel = 1; iModel < mp.mp_apmModels.Count(); iModel++) {
    const SPrecachedModel &pm = mp.mp_apmModels[iModel];
    // The placement is affine (it holds the stretch): distances along the
    // ray stay those of world space.
    const Matrix34f mInverse = mthInvertAffineMatrix(pm.pm_mPlacement);
    const Vector3f vOrigin = mInverse.TransformPoint(vOriginWorld);
    // The direction must not be normalized. Under a stretch of 2 a unit direction becomes 0.5
    // long, so a triangle 3 away in the model's space is hit at 3 / 0.5 = 6, its distance in the
    // world.
    const Vector3f vDir = mInverse.TransformDirection(vDirWorld);
    for (INDEX iMesh = pm.pm_iFirstMesh; iMesh < pm.pm_iFirstMesh + pm.pm_ctMeshes; iMesh++) {
      const SPrecachedMesh &pme = mp.mp_apmeMeshes[iMesh];
      if (pme.pme_prmMesh == nullptr) continue;
      for (INDEX iSurface = pme.pme_iFirstSurface; iSurface < pme.pme_iFirstSurface + pme.pme_ctSurfaces; iSurface++) {
        const SPrecachedSurface &psu = mp.mp_apsuSurfaces[iSurface];
        if (psu.psu_prmsSurface == nullptr) continue;
        fNearest = std::min(fNearest, TestSurface(*pme.pme_prmMesh, *psu.psu_prmsSurface, vOrigin, vDir, fMin));
      }
    }
  }
  return fNearest;
}

}  // namespace

// Returns 0 for a miss. The pick ray's nearest distance is only ever lowered, so several models
// can be tested in turn and the closest one remains.
FLOAT mdlTestRay(CModelInstance *pmi, const Matrix34f &mPlacement, BOOL bEditMode) {
  (void)bEditMode;
  if (pmi == nullptr || pmi->GetConfiguration() == nullptr) return 0.0f;
  SPrecacheSettings ps;
  ps.ps_tmTimeStamp = tim_tmCurrentTime;
  CPrecacheSettingsScope pss(ps);
  // The precache needs empty tables, because its root record has to be record 0. They are emptied
  // again after the test, as the records point into the instance and its meshes.
  mdlClearPrecacheTables();
  SModelRenderParams mrp;
  mdlPrecacheModelData(pmi, mPlacement, mrp);
  SEditorPickRay &epr = renEditorPickRay;
  const FLOAT fNearest = TestPrecachedTriangles(epr.epr_vOrigin, epr.epr_vDirection, epr.epr_fMinDistance);
  mdlClearPrecacheTables();
  if (fNearest >= 3e38f) return 0.0f;
  if (fNearest < epr.epr_fNearest) epr.epr_fNearest = fNearest;
  return fNearest;
}

// First tests the bounding box in the model's space, which is cheap, and precaches the hierarchy
// only when that passes or bForce is set. Returns 0 for a miss.
FLOAT mdlTestRayCaster(CRayCaster &rc, CModelInstance *pmi, const Matrix34f &mPlacement, BOOL bForce) {
  if (pmi == nullptr) return 0.0f;
  CModelConfiguration *pmc = pmi->GetConfiguration();
  if (pmc == nullptr) return 0.0f;
  // The ray in the model's space: the placement's rotation undone, then the
  // stretch divided out per axis.
  const Matrix33f mRT = mPlacement.Rotation().Transposed();
  Vector3f vDir = mRT * rc.rca_vDirection;
  Vector3f vOrigin = mRT * (rc.rca_vOrigin - mPlacement.Translation());
  const Vector3f &vStretch = pmi->GetStretch();
  // A model flattened to nothing on an axis has no inverse, so it ends here before the divisions.
  if (vStretch.x == 0.0f || vStretch.y == 0.0f || vStretch.z == 0.0f) return 0.0f;
  vDir = Vector3f(vDir.x / vStretch.x, vDir.y / vStretch.y, vDir.z / vStretch.z);
  vOrigin = Vector3f(vOrigin.x / vStretch.x, vOrigin.y / vStretch.y, vOrigin.z / vStretch.z);
  phy_mrcMeshRayCleanup.Link();
  Ray3f ray;
  ray.pos = vOrigin;
  ray.dir = vDir;
  const Box1f boxHit = mthIntersectRayBox(ray, pmc->GetBoundingBox());
  // An empty interval means that the ray misses the box. The direction was divided but not
  // normalized, so the start of the interval compares directly with the maximum distance in the
  // world.
  if (!bForce && (boxHit.x0 > boxHit.x1 || boxHit.x0 > rc.rca_fMaxDistance)) return 0.0f;

  SPrecacheSettings ps;
  ps.ps_tmTimeStamp = tim_tmCurrentTime;
  CPrecacheSettingsScope pss(ps);
  mdlClearPrecacheTables();
  SModelRenderParams mrp;
  mdlPrecacheModelData(pmi, mPlacement, mrp);
  mdlBuildBonePalette();
  // Takes the ray in world space, not the one prepared for the box, because the test undoes each
  // record's placement itself.
  const FLOAT fNearest = TestPrecachedTriangles(rc.rca_vOrigin, rc.rca_vDirection, rc.rca_fMinDistance);
  mdlClearPrecacheTables();
  if (fNearest >= 3e38f || fNearest > rc.rca_fMaxDistance) return 0.0f;
  if (fNearest < rc.rca_fHitDistance) rc.rca_fHitDistance = fNearest;
  return fNearest;
}

// The result is relative to the model, since the precache runs with an identity placement. When
// the child is not found, mPlacement keeps the caller's value.
BOOL mdlGetChildPlacement(CModelInstance *pmi, const IDENT &idChild, Matrix34f &mPlacement) {
  if (CODEGUARD_CHECK(pmi == nullptr)) return FALSE;
  CPrecacheSettingsScope pss{SPrecacheSettings()};
  mdlClearPrecacheTables();
  SModelRenderParams mrp;
  const INDEX iRecord = mdlPrecacheModelDataForChild(pmi, idChild, Matrix34f::Identity(), mrp);
  BOOL bFound = FALSE;
  if (iRecord != -1) {
    SPrecachedModel *ppm = mdlGetPrecachedSurface(iRecord);
    if (ppm != nullptr) {
      // Copied out before the tables are cleared, because ppm points into them.
      mPlacement = ppm->pm_mPlacement;
      bFound = TRUE;
    }
  }
  mdlClearPrecacheTables();
  return bFound;
}
