/*
 * Keeps the deformed vertices of each precached surface between ray tests, so that a surface whose
 * inputs have not changed is not morphed and skinned again. A test gathers the inputs of the
 * selected surface, compares them with those stored in its pose, and deforms anew on a difference.
 * The kept positions are then put into the shared draw state. The ray goes through a triangle tree
 * fitted to them where there is one, and otherwise through the plain triangle loop. Both ways
 * narrow the same ray query and record the triangle in the same hit record.
 */
#include "Engine/Model/Precache/PrecachedSurfacePoses.h"
#include "Engine/Model/Precache/PrecachedRayTest.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Precache/SurfaceDeform.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Model/Meshes/TriangleRayTree.h"
#include "Engine/Physics/Rays/RayCleanup.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

// Fewer triangles than this are tested one by one: a tree would not pay.
constexpr INDEX _ctPoseTreeTriangles = 32;

// Everything but the palette and morph weights that decides a surface's
// deformed vertices and triangles, compared as bytes.
struct SPoseInputs {
  const CRenderMeshSurface *pi_prmsSurface;
  // Addresses are compared, not what they point to. Data rewritten in place, with the same count
  // and type, looks unchanged until mdlForgetPrecachedSurfacePoses is called.
  const void *pi_apvStreams[4];  // indices, positions, bone weights, bone indices
  INDEX pi_actStreamItems[4];
  INDEX pi_aiStreamTypes[4];
  INDEX pi_ctVertices, pi_ctTriangles;
  INDEX pi_iFirstSurfaceBone, pi_ctSurfaceBones, pi_iFirstMorph, pi_ctMorphs;
  BOOL pi_bActiveMorphs, pi_bAnimated;
  INDEX pi_ctModelBones;
  BOOL pi_bHardwareSkinning;
  INDEX pi_iGPUBoneLimit, pi_ctMaxInfluences;
  ULONG pi_ulAllowedLockMask;
};
static_assert(std::is_trivially_copyable_v<SPoseInputs>, "compared as bytes");

// One surface's cached result with the inputs it was made from. The palette and morphs are copies,
// because the precache tables they come from are cleared and refilled between queries.
struct SSurfacePose {
  BOOL sp_bMade = FALSE;
  ULONG sp_ulGeneration = 0;
  SPoseInputs sp_pi;
  CStaticStackArray<Matrix34f> sp_amPalette;  // the surface's share
  CStaticStackArray<SMorphTarget> sp_amtMorphs;
  // The deformed positions, and the tree fitted to them (when it could be).
  CStaticStackArray<Vector3f> sp_avPositions;
  BOOL sp_bTreeFits = FALSE;
  CTriangleRayTreePose sp_trtp;
};

// Poses by surface record; storage is kept from one precache to the next.
CStaticStackArray<SSurfacePose *> _apspSurfacePoses;
// Starts at 1 while a new pose holds 0, so a pose that was never made cannot match.
ULONG _ulPoseGeneration = 1;

// The sum is widened before the addition, so large values cannot wrap past the check. With 8
// items, a run of 3 from 5 fits (5 + 3 = 8) and a run of 4 does not; an empty run at 8 passes.
template<class T> BOOL PoseRunInside(const CStaticStackArray<T> &a, INDEX iFirst, INDEX ct) {
  return iFirst >= 0 && ct >= 0 && (SQUAD)iFirst + ct <= a.Count();
}

void PoseStream(SPoseInputs &pi, INDEX i, const SLockedElement &le) {
  pi.pi_apvStreams[i] = le.le_pvData;
  pi.pi_actStreamItems[i] = le.le_ctItems;
  pi.pi_aiStreamTypes[i] = le.le_iTypeCode;
}

// What the current surface is deformed from.
void GatherPoseInputs(INDEX iSurface, SPoseInputs &pi, const Matrix34f *&amPalette, INDEX &ctPalette,
                      const SPrecachedMorph *&apmrMorphs, INDEX &ctMorphs) {
  // Clears the padding between fields too, since the whole struct is compared with memcmp. It also
  // gives the model fields a fixed value of zero when the mesh or model index below is out of
  // range.
  memset(&pi, 0, sizeof(pi));
  const SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  SModelPrecache &mp = mdlGetPrecache();
  const SPrecachedSurface &psu = mp.mp_apsuSurfaces[iSurface];
  pi.pi_prmsSurface = pds.pds_prmsSurface;
  PoseStream(pi, 0, pds.pds_leIndices);
  PoseStream(pi, 1, pds.pds_lePositions);
  PoseStream(pi, 2, pds.pds_leBoneWeights);
  PoseStream(pi, 3, pds.pds_leBoneIndices);
  pi.pi_ctVertices = pds.pds_ctVertices;
  pi.pi_ctTriangles = pds.pds_ctTriangles;
  pi.pi_iFirstSurfaceBone = psu.psu_iFirstSurfaceBone;
  pi.pi_ctSurfaceBones = psu.psu_ctSurfaceBones;
  pi.pi_iFirstMorph = psu.psu_iFirstMorph;
  pi.pi_ctMorphs = psu.psu_ctMorphs;
  pi.pi_bActiveMorphs = psu.psu_bActiveMorphs;
  const INDEX iMesh = psu.psu_iMesh;
  if (iMesh >= 0 && iMesh < mp.mp_apmeMeshes.Count()) {
    const INDEX iModel = mp.mp_apmeMeshes[iMesh].pme_iModel;
    if (iModel >= 0 && iModel < mp.mp_apmModels.Count()) {
      pi.pi_bAnimated = mp.mp_apmModels[iModel].pm_bAnimated;
      pi.pi_ctModelBones = mp.mp_apmModels[iModel].pm_ctBones;
    }
  }
  pi.pi_bHardwareSkinning = pds.pds_bHardwareSkinning;
  pi.pi_iGPUBoneLimit = pds.pds_iGPUBoneLimit;
  pi.pi_ctMaxInfluences = pds.pds_ctMaxInfluences;
  pi.pi_ulAllowedLockMask = pds.pds_ulAllowedLockMask;
  amPalette = nullptr;
  ctPalette = 0;
  // The pointer leads straight into the shared palette and is good only while the tables stay as
  // they are. A run that does not fit yields null and a count of 0.
  if (PoseRunInside(mp.mp_amBonePalette, psu.psu_iFirstSurfaceBone, psu.psu_ctSurfaceBones)) {
    amPalette = mp.mp_amBonePalette.sa_pItems + psu.psu_iFirstSurfaceBone;
    ctPalette = psu.psu_ctSurfaceBones;
  }
  apmrMorphs = nullptr;
  ctMorphs = 0;
  if (PoseRunInside(mp.mp_apmrMorphs, psu.psu_iFirstMorph, psu.psu_ctMorphs)) {
    apmrMorphs = mp.mp_apmrMorphs.sa_pItems + psu.psu_iFirstMorph;
    ctMorphs = psu.psu_ctMorphs;
  }
}

// Compares bits, not float values: a NaN matches the same NaN, while 0.0 and -0.0 differ and
// merely cost another deformation.
BOOL PoseStillHolds(const SSurfacePose &sp, const SPoseInputs &pi, const Matrix34f *amPalette, INDEX ctPalette,
                    const SPrecachedMorph *apmrMorphs, INDEX ctMorphs) {
  if (!sp.sp_bMade || sp.sp_ulGeneration != _ulPoseGeneration) return FALSE;
  if (memcmp(&sp.sp_pi, &pi, sizeof(pi)) != 0) return FALSE;
  // Equal counts must be established first, as the comparisons below index both sides with the new
  // counts.
  if (sp.sp_amPalette.Count() != ctPalette || sp.sp_amtMorphs.Count() != ctMorphs) return FALSE;
  if (ctPalette > 0 && memcmp(sp.sp_amPalette.sa_pItems, amPalette, sizeof(Matrix34f) * (size_t)ctPalette) != 0) {
    return FALSE;
  }
  for (INDEX i = 0; i < ctMorphs; i++) {
    const SMorphTarget &mt = sp.sp_amtMorphs[i];
    if (memcmp(&mt.mt_fWeight, &apmrMorphs[i].pmr_fWeight, sizeof(FLOAT)) != 0) return FALSE;
    if (mt.mt_psmmMap != apmrMorphs[i].pmr_psmmMap) return FALSE;
  }
  return TRUE;
}

// The index stream as the triangle test reads it: null when it cannot be.
const void *PoseIndices(const SPrecacheDrawState &pds, BOOL &bWide) {
  const SLockedElement &le = pds.pds_leIndices;
  bWide = le.le_iTypeCode == RMET_ULONG;
  // Three indices per triangle: 40 triangles need at least 120 items.
  if (le.le_pvData == nullptr || le.le_ctItems < pds.pds_ctTriangles * 3) return nullptr;
  if (!bWide && le.le_iTypeCode != RMET_UWORD) return nullptr;
  return le.le_pvData;
}

// Deforms the current surface as the ray test always has, keeps the result
// and fits the surface's tree to it.
void MakePose(SSurfacePose &sp, const SPoseInputs &pi, const Matrix34f *amPalette, INDEX ctPalette,
              const SPrecachedMorph *apmrMorphs, INDEX ctMorphs) {
  // Works on whichever surface the draw state has selected, morphing before skinning. The
  // positions are read from the draw state only after both calls.
  mdlMorphSurfaceData();
  mdlSkinSurfaceData();
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  // Set ahead of the early returns below, so a surface that yields no positions or no tree is also
  // remembered and not deformed again for the same inputs.
  sp.sp_bMade = TRUE;
  sp.sp_ulGeneration = _ulPoseGeneration;
  sp.sp_pi = pi;
  sp.sp_amPalette.PopAll();
  for (INDEX i = 0; i < ctPalette; i++) sp.sp_amPalette.Push(amPalette[i]);
  sp.sp_amtMorphs.PopAll();
  for (INDEX i = 0; i < ctMorphs; i++) {
    SMorphTarget &mt = sp.sp_amtMorphs.Push();
    mt.mt_fWeight = apmrMorphs[i].pmr_fWeight;
    mt.mt_psmmMap = apmrMorphs[i].pmr_psmmMap;
  }
  // Cleared first, so that an early return cannot leave the tree of the previous pose in use with
  // new positions.
  sp.sp_bTreeFits = FALSE;
  sp.sp_avPositions.PopAll();
  const Vector3f *avPositions = pds.pds_avPositions;
  const INDEX ctVertices = pds.pds_ctVertices, ctTriangles = pds.pds_ctTriangles;
  // Without positions there is nothing to keep: the plain test reports it.
  if (avPositions == nullptr || ctVertices <= 0) return;
  if (sp.sp_avPositions.sa_ctCapacity < ctVertices) sp.sp_avPositions.Reallocate(ctVertices);
  // The count is set directly because the copy below overwrites all ctVertices items.
  sp.sp_avPositions.sa_ctCount = ctVertices;
  std::copy(avPositions, avPositions + ctVertices, sp.sp_avPositions.sa_pItems);
  BOOL bWide;
  const void *pvIndices = PoseIndices(pds, bWide);
  if (pvIndices == nullptr || ctTriangles < _ctPoseTreeTriangles) return;
  CRenderMeshSurface &rms = *pds.pds_prmsSurface;
  if (rms.rms_ptrtRayTree == nullptr) rms.rms_ptrtRayTree = memNewObject<CTriangleRayTree>();
  CTriangleRayTree &trt = *rms.rms_ptrtRayTree;
  // The tree hangs on the mesh surface and is built again only when the triangle count differs.
  // Each pose refits it to its own positions, and a failed refit leaves the pose to the plain
  // loop.
  if (trt.trt_ctTriangles != ctTriangles) trt.Build(avPositions, ctVertices, pvIndices, bWide, ctTriangles);
  sp.sp_bTreeFits = sp.sp_trtp.Refit(trt, sp.sp_avPositions.sa_pItems, ctVertices, pvIndices, bWide);
}

// A stretch component of zero turns a ray component into infinity or NaN (1 / 0, 0 / 0); such rays
// are kept away from the tree.
BOOL PoseFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void mdlForgetPrecachedSurfacePoses(void) {
  _ulPoseGeneration++;
  // Zero is skipped on wrap-around because it is the generation of a pose never made.
  if (_ulPoseGeneration == 0) _ulPoseGeneration = 1;
  for (INDEX i = 0; i < _apspSurfacePoses.Count(); i++) _apspSurfacePoses[i]->sp_bMade = FALSE;
}

BOOL mdlRayTestPrecachedSurfacePose(INDEX iSurface, const Vector3f &vOrigin, const Vector3f &vDirection) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  SModelPrecache &mp = mdlGetPrecache();
  // Anything but the surface just selected goes the plain way.
  if (pds.pds_prmsSurface == nullptr || pds.pds_iSurface != iSurface || iSurface < 0 ||
      iSurface >= mp.mp_apsuSurfaces.Count()) {
    mdlMorphSurfaceData();
    mdlSkinSurfaceData();
    return mdlRayTestPrecachedSurface(iSurface, vOrigin, vDirection);
  }
  while (_apspSurfacePoses.Count() <= iSurface) _apspSurfacePoses.Push(memNewObject<SSurfacePose>());
  // The table holds pointers, so growing it does not move existing poses. With 2 entries and
  // surface 4, three are added.
  SSurfacePose &sp = *_apspSurfacePoses[iSurface];
  SPoseInputs pi;
  const Matrix34f *amPalette;
  const SPrecachedMorph *apmrMorphs;
  INDEX ctPalette, ctMorphs;
  GatherPoseInputs(iSurface, pi, amPalette, ctPalette, apmrMorphs, ctMorphs);
  if (!PoseStillHolds(sp, pi, amPalette, ctPalette, apmrMorphs, ctMorphs)) {
    MakePose(sp, pi, amPalette, ctPalette, apmrMorphs, ctMorphs);
  }
  // The kept positions stand where the deformed ones would.
  pds.pds_avPositions = sp.sp_avPositions.Count() > 0 ? sp.sp_avPositions.sa_pItems : nullptr;

  const SPrecachedRayQuery &prq = mdl_prqRayQuery;
  // A NaN hit distance fails the <= comparison, so it needs no isnan test of its own.
  const BOOL bTree = sp.sp_bTreeFits && PoseFinite(vOrigin) && PoseFinite(vDirection) &&
                     !std::isnan(prq.prq_fMinDistance) && prq.prq_fHitDistance <= MTH_INFINITY;
  if (!bTree) return mdlRayTestPrecachedSurface(iSurface, vOrigin, vDirection);
  // Cast works on a copy, so a miss leaves the query's distance as it was.
  FLOAT fHit = prq.prq_fHitDistance;
  INDEX iTriangle = -1;
  if (!sp.sp_trtp.Cast(Ray3f(vOrigin, vDirection), prq.prq_fMinDistance, fHit, iTriangle)) return FALSE;
  // Later surfaces must now beat this distance. The caller fills in the surface, mesh and instance
  // of the hit when TRUE is returned.
  mdl_prqRayQuery.prq_fHitDistance = fHit;
  phy_rmrhRenderMeshHit.rmrh_iTriangle = iTriangle;
  return TRUE;
}
