// Morphing and skinning of the current surface: the records it reads from
// the precache tables and the scratch arrays it writes.

#include "Engine/Model/Precache/SurfaceDeform.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include <algorithm>
#include <type_traits>

namespace {

// An index below zero or at or past the count gives null, so a chain of lookups needs only null
// tests.
template<class T> T *FindRecord(CStaticStackArray<T> &a, INDEX i) { return i >= 0 && i < a.Count() ? &a[i] : nullptr; }
template<class T> BOOL RunInside(const CStaticStackArray<T> &a, INDEX iFirst, INDEX ct) {
  // The sum is formed in SQUAD so that a large first index plus a large count cannot wrap round
  // and pass. An empty run may start right at the end: first 8, count 0 in a table of 8 gives 8 <=
  // 8.
  return iFirst >= 0 && ct >= 0 && (SQUAD)iFirst + ct <= a.Count();
}

// The surface record and its model record; both null when either is missing.
BOOL FindSurfaceAndModel(INDEX iSurface, SPrecachedSurface *&ppsu, SPrecachedModel *&ppm) {
  SModelPrecache &mp = mdlGetPrecache();
  // Follows the indices from surface to mesh to model; each step runs only when the one before
  // found its record.
  ppsu = FindRecord(mp.mp_apsuSurfaces, iSurface);
  SPrecachedMesh *ppme = ppsu != nullptr ? FindRecord(mp.mp_apmeMeshes, ppsu->psu_iMesh) : nullptr;
  ppm = ppme != nullptr ? FindRecord(mp.mp_apmModels, ppme->pme_iModel) : nullptr;
  // A surface whose mesh or model is missing is treated as missing itself, so callers never hold
  // one record without the other.
  if (ppm == nullptr) ppsu = nullptr;
  return ppm != nullptr;
}

// The scratch array holding the vertex count of items, grown when needed
// (never shrunk); null when the stream it takes is absent.
template<class T> T *GrowScratch(CStaticStackArray<T> &a, const T *avSource, INDEX ctVertices) {
  static_assert(std::is_trivially_copyable_v<T>, "scratch items are written over, never constructed");
  if (avSource == nullptr) return nullptr;
  a.PopAll();
  if (a.sa_ctCapacity < ctVertices) a.Reallocate(ctVertices);
  // The count is set directly, without constructing or clearing anything, so the items hold
  // whatever was there before and the caller must write all ctVertices of them. After a surface of
  // 500 vertices, one of 100 keeps the capacity and only sets the count to 100.
  a.sa_ctCount = ctVertices;
  return a.sa_pItems;
}
// The same, with the stream copied in.
template<class T> T *CopyToScratch(CStaticStackArray<T> &a, const T *av, INDEX ctVertices) {
  // The source must not lie in this same scratch array: growing could free it before the copy, and
  // std::copy does not allow the output to start inside its input.
  T *aScratch = GrowScratch(a, av, ctVertices);
  if (aScratch != nullptr) std::copy(av, av + ctVertices, aScratch);
  return aScratch;
}

}  // namespace

INDEX mdlGetSurfaceSkinBones(INDEX iSurface) {
  SPrecachedSurface *ppsu;
  SPrecachedModel *ppm;
  if (!FindSurfaceAndModel(iSurface, ppsu, ppm)) return 0;
  // Each of these cases answers 0, which mdlDecideSkinning turns into SSK_NONE.
  if (!ppm->pm_bAnimated || ppm->pm_ctBones <= 0 || ppsu->psu_ctSurfaceBones <= 0) return 0;
  // The palette must hold the surface's share.
  if (!RunInside(mdlGetPrecache().mp_amBonePalette, ppsu->psu_iFirstSurfaceBone, ppsu->psu_ctSurfaceBones)) return 0;
  return ppsu->psu_ctSurfaceBones;
}

SurfaceSkinning mdlDecideSkinning(INDEX iSurface) {
  const INDEX ctBones = mdlGetSurfaceSkinBones(iSurface);
  if (ctBones <= 0) return SSK_NONE;
  const SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  // The bone count must be strictly below the limit: with a limit of 64, 63 bones go to the GPU
  // and 64 to the processor. This is decided before the influences are looked at, so a surface
  // that fits is SSK_GPU even when the influence setting is 0.
  if (pds.pds_bHardwareSkinning && ctBones < pds.pds_iGPUBoneLimit) return SSK_GPU;
  // Without influences nothing is skinned.
  if (std::clamp<INDEX>(pds.pds_ctMaxInfluences, 0, 4) == 0) return SSK_NONE;
  return SSK_PROCESSOR;
}

void mdlMorphSurfaceData(void) {
  static const IDENT idScope("mdlMorphSurfaceData()");
  CProfileScope ps(idScope);
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  SPrecachedSurface *ppsu;
  SPrecachedModel *ppm;
  if (!FindSurfaceAndModel(pds.pds_iSurface, ppsu, ppm)) return;
  if (!ppm->pm_bAnimated || !ppsu->psu_bActiveMorphs) return;
  SModelPrecache &mp = mdlGetPrecache();
  // Checked before any stream is touched, so a morph run that leaves the table changes nothing at
  // all rather than applying some of its targets.
  if (!RunInside(mp.mp_apmrMorphs, ppsu->psu_iFirstMorph, ppsu->psu_ctMorphs)) return;
  const INDEX ctVertices = pds.pds_ctVertices;
  if (ctVertices <= 0) return;

  SSurfaceScratch &ss = mdlGetSurfaceScratch();
  // The targets are added in place, so they work on copies and the source streams stay as they
  // were. An absent stream gives null here and stays null in the draw state.
  Vector3f *avPositions = CopyToScratch(ss.ss_avMorphedPositions, pds.pds_avPositions, ctVertices);
  Vector3f *avNormals = CopyToScratch(ss.ss_avMorphedNormals, pds.pds_avNormals, ctVertices);
  Vector4f *avTangents = CopyToScratch(ss.ss_avMorphedTangents, pds.pds_avTangents, ctVertices);
  pds.pds_avPositions = avPositions;
  pds.pds_avNormals = avNormals;
  pds.pds_avTangents = avTangents;

  for (INDEX i = 0; i < ppsu->psu_ctMorphs; i++) {
    // Targets build on each other in record order, which matters when they are not relative: from
    // 0, half way to 10 and then half way to 20 gives 5, then 12.5, while the other order gives
    // 10, then 10.
    const SPrecachedMorph &pmr = mp.mp_apmrMorphs[ppsu->psu_iFirstMorph + i];
    SMorphTarget mt;
    mt.mt_fWeight = pmr.pmr_fWeight;
    mt.mt_psmmMap = pmr.pmr_psmmMap;
    mdlApplyMorphTarget(ctVertices, avPositions, avNormals, avTangents, mt);
  }
  // Done once after the last target, since normalising between targets would change what the later
  // ones add to. It also runs when every weight was too small to apply.
  mdlRenormaliseMorphed(ctVertices, avNormals, avTangents);
}

void mdlSkinSurfaceData(void) {
  static const IDENT idScope("mdlSkinSurfaceData()");
  CProfileScope ps(idScope);
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  // SSK_PROCESSOR also vouches for what follows: the surface record exists, the palette holds its
  // share of bones and at least one influence is used. That is why the records below are indexed
  // without further tests.
  if (mdlDecideSkinning(pds.pds_iSurface) != SSK_PROCESSOR) return;
  const INDEX ctVertices = pds.pds_ctVertices;
  const SLockedElement &leBones = pds.pds_leBoneIndices, &leWeights = pds.pds_leBoneWeights;
  // Four bytes per vertex each.
  if (ctVertices <= 0 || leBones.le_pvData == nullptr || leWeights.le_pvData == nullptr) return;
  if (leBones.le_iItemSize != 4 || leWeights.le_iItemSize != 4) return;
  if (leBones.le_ctItems < ctVertices || leWeights.le_ctItems < ctVertices) return;

  SModelPrecache &mp = mdlGetPrecache();
  const SPrecachedSurface &psu = mp.mp_apsuSurfaces[pds.pds_iSurface];
  SSkinInput si;
  si.si_ctVertices = ctVertices;
  si.si_pubBones = static_cast<const UBYTE *>(leBones.le_pvData);
  si.si_pubWeights = static_cast<const UBYTE *>(leWeights.le_pvData);
  // The palette starts at the surface's own share, so bone bytes count from there: byte 5 of a
  // share that starts at 40 means palette matrix 45.
  si.si_amPalette = &mp.mp_amBonePalette[psu.psu_iFirstSurfaceBone];
  si.si_ctPalette = psu.psu_ctSurfaceBones;
  si.si_ctInfluences = std::clamp<INDEX>(pds.pds_ctMaxInfluences, 0, 4);

  SSurfaceScratch &ss = mdlGetSurfaceScratch();
  // The streams are not copied, because skinning writes every vertex of each present stream. The
  // skinned arrays are separate from the morphed ones, which may be the input here when morphing
  // ran first.
  Vector3f *avPositions = GrowScratch(ss.ss_avSkinnedPositions, pds.pds_avPositions, ctVertices);
  Vector3f *avNormals = GrowScratch(ss.ss_avSkinnedNormals, pds.pds_avNormals, ctVertices);
  Vector4f *avTangents = GrowScratch(ss.ss_avSkinnedTangents, pds.pds_avTangents, ctVertices);
  mdlSkinStreams(si, pds.pds_avPositions, avPositions, pds.pds_avNormals, avNormals, pds.pds_avTangents, avTangents);
  // Switched only after skinning, which still reads the old pointers as its source.
  pds.pds_avPositions = avPositions;
  pds.pds_avNormals = avNormals;
  pds.pds_avTangents = avTangents;
}
