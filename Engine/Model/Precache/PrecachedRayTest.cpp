// Rays against the precached hierarchy of a model: the editor's pick ray
// and the casters of decals and debris test the exact animated triangles.

#include "Engine/Model/Precache/PrecachedRayTest.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecachedSurfacePoses.h"
#include "Engine/Model/Precache/SurfaceDeform.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/MeshEditing.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Rays/RayCleanup.h"
#include <algorithm>
#include <cmath>
#include <cstring>

SPrecachedRayQuery mdl_prqRayQuery;

void mdlResetPrecachedRayQuery(void) { mdl_prqRayQuery = SPrecachedRayQuery(); }

namespace {

// The streams a ray test reads: indices, positions and what skins them.
constexpr ULONG _ulRayStreams = MDL_LOCK_INDICES | MDL_LOCK_POSITIONS | MDL_LOCK_BONEWEIGHTS | MDL_LOCK_BONEINDICES;

// Divides each component by the stretch's; a zero stretch component leaves
// the ray parallel to nothing it could hit (inf/NaN components miss).
Vector3f Unstretch(const Vector3f &v, const Vector3f &vStretch) {
  return Vector3f(v.x / vStretch.x, v.y / vStretch.y, v.z / vStretch.z);
}

// The ray in the record's model space, going down its chain of parents
// from the top model.
void RayIntoRecord(INDEX iModel, Vector3f &vOrigin, Vector3f &vDirection) {
  SModelPrecache &mp = mdlGetPrecache();
  INDEX aiChain[256];
  INDEX ctChain = 0;
  // Parents come before their children; anything else ends the walk.
  for (INDEX i = iModel; i >= 1 && i < mp.mp_apmModels.Count() && ctChain < 256;) {
    aiChain[ctChain++] = i;
    const INDEX iParent = mp.mp_apmModels[i].pm_iParent;
    if (iParent >= i) break;
    i = iParent;
  }
  for (INDEX k = ctChain - 1; k >= 0; k--) {
    const SPrecachedModel &pm = mp.mp_apmModels[aiChain[k]];
    if (pm.pm_pmccChild == nullptr) continue;
    Matrix34f mT = Matrix34f::Identity();
    if (pm.pm_iParentBone > 0) mdlGetPrecachedBonePlacement(pm.pm_iParentBone, mT);
    mT = mT * pm.pm_pmccChild->mcc_qvTargetOffset.ToMatrix();
    const Matrix34f mInverse = mthInvertAffineMatrix(mT);
    vOrigin = mInverse.TransformPoint(vOrigin);
    vDirection = mInverse.TransformDirection(vDirection);
    if (pm.pm_pmiInstance != nullptr) {
      const Vector3f &vStretch = pm.pm_pmiInstance->GetStretch();
      vOrigin = Unstretch(vOrigin, vStretch);
      vDirection = Unstretch(vDirection, vStretch);
    }
  }
}

// Keeps a hit in range: above the minimum and below the best so far.
BOOL Accept(FLOAT f) {
  SPrecachedRayQuery &prq = mdl_prqRayQuery;
  if (!(f > prq.prq_fMinDistance && f < prq.prq_fHitDistance)) return FALSE;
  prq.prq_fHitDistance = f;
  return TRUE;
}

}  // namespace

BOOL mdlRayTestPrecachedSurface(INDEX iSurface, const Vector3f &vOrigin, const Vector3f &vDirection) {
  (void)iSurface;
  const SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  const INDEX ctTriangles = pds.pds_ctTriangles, ctVertices = pds.pds_ctVertices;
  if (ctTriangles <= 0 || ctVertices <= 0) return FALSE;
  const Vector3f *avPositions = mdlGetPrecachedPositions();
  if (CODEGUARD_CHECK(avPositions == nullptr)) return FALSE;
  const SLockedElement &le = pds.pds_leIndices;
  const INDEX ctIndices = ctTriangles * 3;
  if (le.le_pvData == nullptr || le.le_ctItems < ctIndices) return FALSE;
  const UBYTE *pubIndices = static_cast<const UBYTE *>(le.le_pvData);
  const BOOL bWide = le.le_iTypeCode == RMET_ULONG;
  if (!bWide && le.le_iTypeCode != RMET_UWORD) return FALSE;
  const auto Index = [&](INDEX i) -> ULONG {
    if (bWide) {
      ULONG ul;
      memcpy(&ul, pubIndices + (size_t)i * 4, 4);
      return ul;
    }
    UWORD uw;
    memcpy(&uw, pubIndices + (size_t)i * 2, 2);
    return uw;
  };
  const Ray3f ray(vOrigin, vDirection);
  BOOL bHit = FALSE;
  for (INDEX iTriangle = 0; iTriangle < ctTriangles; iTriangle++) {
    const ULONG ul0 = Index(iTriangle * 3), ul1 = Index(iTriangle * 3 + 1), ul2 = Index(iTriangle * 3 + 2);
    // The index stream is data: a triangle that leaves the surface is skipped.
    if (ul0 >= (ULONG)ctVertices || ul1 >= (ULONG)ctVertices || ul2 >= (ULONG)ctVertices) continue;
    const FLOAT f = mthIntersectRayTriangle(ray, avPositions[ul0], avPositions[ul1], avPositions[ul2]);
    // Strictly nearer: of a tie the earlier triangle stays.
    if (Accept(f)) {
      phy_rmrhRenderMeshHit.rmrh_iTriangle = iTriangle;
      bHit = TRUE;
    }
  }
  return bHit;
}

BOOL mdlRayTestPrecachedRecord(const Vector3f &vOriginTop, const Vector3f &vDirectionTop, INDEX iModel) {
  SModelPrecache &mp = mdlGetPrecache();
  if (CODEGUARD_CHECK(iModel < 1 || iModel >= mp.mp_apmModels.Count())) return FALSE;
  Vector3f vOrigin = vOriginTop, vDirection = vDirectionTop;
  RayIntoRecord(iModel, vOrigin, vDirection);
  const SPrecachedModel &pm = mp.mp_apmModels[iModel];
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  BOOL bHit = FALSE;
  for (INDEX iMesh = pm.pm_iFirstMesh; iMesh < pm.pm_iFirstMesh + pm.pm_ctMeshes; iMesh++) {
    if (iMesh < 0 || iMesh >= mp.mp_apmeMeshes.Count()) break;
    SPrecachedMesh &pme = mp.mp_apmeMeshes[iMesh];
    if (pme.pme_prmMesh == nullptr) continue;
    CRenderMesh &rm = *pme.pme_prmMesh;
    mdlCollectSurfaceResources(iMesh);
    for (INDEX iSurface = pme.pme_iFirstSurface; iSurface < pme.pme_iFirstSurface + pme.pme_ctSurfaces; iSurface++) {
      if (iSurface < 0 || iSurface >= mp.mp_apsuSurfaces.Count()) break;
      SPrecachedSurface &psu = mp.mp_apsuSurfaces[iSurface];
      if (psu.psu_prmsSurface == nullptr) continue;
      mdlSelectPrecachedSurface(iSurface, _ulRayStreams);
      if (pds.pds_prmsSurface != nullptr) {
        // Deformed on the processor only, once per pose: nothing is sent to
        // the device.
        if (mdlRayTestPrecachedSurfacePose(iSurface, vOrigin, vDirection)) {
          SRenderMeshRayHit &rmrh = phy_rmrhRenderMeshHit;
          rmrh.rmrh_prmsSurface = psu.psu_prmsSurface;
          rmrh.rmrh_prmlLOD = pme.pme_iLOD >= 0 && pme.pme_iLOD < rm.rm_aMeshLODs.Count() ? &rm.rm_aMeshLODs[pme.pme_iLOD]
                                                                                           : nullptr;
          rmrh.rmrh_prmMesh = &rm;
          rmrh.rmrh_pmiInstance = pm.pm_pmiInstance;
          rmrh.rmrh_pmccChild = pm.pm_pmccChild;
          bHit = TRUE;
        }
      }
      mdlReleaseSurfaceStreams(_ulRayStreams);
      mdlResetPrecacheBuffers();
    }
    mdlResetPrecacheCounters();
  }
  CModelEditingInterface *pmei = mdlGetEditingInterface();
  for (INDEX iEdit = pm.pm_iFirstEditMesh; iEdit < pm.pm_iFirstEditMesh + pm.pm_ctEditMeshes; iEdit++) {
    if (iEdit < 0 || iEdit >= mp.mp_apemEditMeshes.Count()) break;
    const SPrecachedEditMesh &pem = mp.mp_apemEditMeshes[iEdit];
    if (pem.pem_pmesh == nullptr || pmei == nullptr) continue;
    FLOAT fDistance = 3e38f;
    if (pmei->RayTestMesh(pem.pem_pmesh, vOrigin, vDirection, fDistance) && Accept(fDistance)) {
      phy_rmrhRenderMeshHit = SRenderMeshRayHit();
      bHit = TRUE;
    }
  }
  return bHit;
}

BOOL mdlRayTestPrecachedModel(const Vector3f &vOrigin, const Vector3f &vDirection) {
  SModelPrecache &mp = mdlGetPrecache();
  BOOL bHit = FALSE;
  for (INDEX iModel = 1; iModel < mp.mp_apmModels.Count(); iModel++) {
    bHit |= mdlRayTestPrecachedRecord(vOrigin, vDirection, iModel);
  }
  // A model shown without render meshes is picked through its unit cube.
  if (mp.mp_apmeMeshes.Count() == 0 && mp.mp_apemEditMeshes.Count() == 0 && mp.mp_ctMeshesWithoutRenderData > 0) {
    const Box1f boxHit = mthIntersectRayBox(Ray3f(vOrigin, vDirection), Box3f(-1, -1, -1, 1, 1, 1));
    if (boxHit.x0 <= boxHit.x1 && Accept(boxHit.x0)) bHit = TRUE;
  }
  return bHit;
}

namespace {

// Ray tests deform every surface on the processor, whatever the renderer
// left in the draw state; the state is put back afterwards.
class CRayDrawStateScope {
public:
  ULONG rds_ulMask;
  BOOL rds_bHardware;
  CRayDrawStateScope() {
    SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
    rds_ulMask = pds.pds_ulAllowedLockMask;
    rds_bHardware = pds.pds_bHardwareSkinning;
    pds.pds_ulAllowedLockMask = 0xFFFFFFFFUL;
    pds.pds_bHardwareSkinning = FALSE;
  }
  ~CRayDrawStateScope() {
    SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
    pds.pds_ulAllowedLockMask = rds_ulMask;
    pds.pds_bHardwareSkinning = rds_bHardware;
  }
  CRayDrawStateScope(const CRayDrawStateScope &) = delete;
  CRayDrawStateScope &operator=(const CRayDrawStateScope &) = delete;
};

// Precaches the model and tests the ray (given in the space of the
// placement) between the distances; the hit distance, or 3e38 for none.
FLOAT TestPrecachedModel(CModelInstance *pmi, const Matrix34f &mPlacement, const Vector3f &vOriginPlaced,
                         const Vector3f &vDirectionPlaced, FLOAT fMin, FLOAT fMax) {
  // The ray in the unscaled space of the top model.
  const Matrix34f mInverse = mthInvertAffineMatrix(mPlacement);
  const Vector3f &vStretch = pmi->GetStretch();
  const Vector3f vOrigin = Unstretch(mInverse.TransformPoint(vOriginPlaced), vStretch);
  const Vector3f vDirection = Unstretch(mInverse.TransformDirection(vDirectionPlaced), vStretch);

  SPrecacheSettings ps;
  ps.ps_tmTimeStamp = tim_tmCurrentTime;
  CPrecacheSettingsScope pss(ps);
  CRayDrawStateScope rds;
  mdlClearPrecacheTables();
  SModelRenderParams mrp;
  mdlPrecacheModelData(pmi, mPlacement, mrp);
  mdlBuildBonePalette();
  mdlResetPrecachedRayQuery();
  mdl_prqRayQuery.prq_fMinDistance = fMin;
  mdl_prqRayQuery.prq_fHitDistance = fMax;
  const SRenderMeshRayHit rmrhBefore = phy_rmrhRenderMeshHit;
  const BOOL bHit = mdlRayTestPrecachedModel(vOrigin, vDirection);
  mdlClearPrecacheTables();
  if (!bHit) {
    phy_rmrhRenderMeshHit = rmrhBefore;
    return 3e38f;
  }
  // The hit is kept beside the shared ray until its query ends.
  phy_mrcMeshRayCleanup.Link();
  return mdl_prqRayQuery.prq_fHitDistance;
}

}  // namespace

FLOAT mdlTestRay(CModelInstance *pmi, const Matrix34f &mPlacement, BOOL bEditMode) {
  (void)bEditMode;
  if (pmi == nullptr || pmi->GetConfiguration() == nullptr) return 0.0f;
  SEditorPickRay &epr = renEditorPickRay;
  const FLOAT fHit =
    TestPrecachedModel(pmi, mPlacement, epr.epr_vOrigin, epr.epr_vDirection, epr.epr_fMinDistance, epr.epr_fNearest);
  if (fHit >= 3e38f) return 0.0f;
  epr.epr_fNearest = fHit;
  return fHit;
}

FLOAT mdlTestRayCaster(CRayCaster &rc, CModelInstance *pmi, const Matrix34f &mPlacement, BOOL bForce) {
  if (pmi == nullptr) return 0.0f;
  CModelConfiguration *pmc = pmi->GetConfiguration();
  if (pmc == nullptr) return 0.0f;
  const Vector3f &vStretch = pmi->GetStretch();
  if (vStretch.x == 0.0f || vStretch.y == 0.0f || vStretch.z == 0.0f) return 0.0f;
  if (!bForce) {
    // The model's box first: a ray that misses it within reach is done.
    const Matrix34f mInverse = mthInvertAffineMatrix(mPlacement);
    const Vector3f vOrigin = Unstretch(mInverse.TransformPoint(rc.rca_vOrigin), vStretch);
    const Vector3f vDirection = Unstretch(mInverse.TransformDirection(rc.rca_vDirection), vStretch);
    const Box1f boxHit = mthIntersectRayBox(Ray3f(vOrigin, vDirection), pmc->GetBoundingBox());
    if (boxHit.x0 > boxHit.x1 || boxHit.x0 > rc.rca_fMaxDistance) return 0.0f;
  }
  const FLOAT fHit = TestPrecachedModel(pmi, mPlacement, rc.rca_vOrigin, rc.rca_vDirection, rc.rca_fMinDistance,
                                        std::min(rc.rca_fHitDistance, rc.rca_fMaxDistance));
  if (fHit >= 3e38f) return 0.0f;
  rc.rca_fHitDistance = fHit;
  return fHit;
}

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
      mPlacement = ppm->pm_mPlacement;
      bFound = TRUE;
    }
  }
  mdlClearPrecacheTables();
  return bFound;
}
