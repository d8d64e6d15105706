/*
 * Carries one precached surface from its buffers in the render mesh to data that can be drawn or
 * ray-tested. Selection looks up the surface and mesh records, checks the indices and fills the
 * locked-stream records; upload derives typed views from them, lets morphing and skinning redirect
 * those views to scratch arrays, and creates device buffers for the views that moved. Release ends
 * the locks, and reset then drops the temporary buffers and scratch contents. The steps share a
 * single draw state, so one surface has to be released and reset before the next is selected.
 */
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Precache/SurfaceDeform.h"
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
SPrecacheDrawState _pdsDrawState;
SSurfaceScratch _ssScratch;

// An index out of range gives null, which lets callers chain surface, mesh and model lookups and
// test the result once.
template<class T> T *FindRecord(CStaticStackArray<T> &a, INDEX i) { return i >= 0 && i < a.Count() ? &a[i] : nullptr; }

// The element's data as an array of T when its items are exactly T and the
// data lies at T's alignment; null otherwise.
template<class T> const T *PlainItems(const SLockedElement &le, INDEX iTypeCode) {
  // A stream in another element format gets no typed view, because reading it as floats would give
  // garbage.
  if (le.le_pvData == nullptr || le.le_iTypeCode != iTypeCode || le.le_iItemSize != (INDEX)sizeof(T)) return nullptr;
  // The path's byte offset decides where the data starts, so the address may not suit T even when
  // the format does.
  if (reinterpret_cast<uintptr_t>(le.le_pvData) % alignof(T) != 0) return nullptr;
  return static_cast<const T *>(le.le_pvData);
}

// Where the stream's path names a buffer and has its in-buffer bit: the
// streams that are meant to be locked.
BOOL IsLockable(const CRenderMeshElementPath &rmep) { return rmep.IsPresent() && rmep.IsInBuffer(); }

// The model's file name for warnings about the mesh record's data.
CString MeshOwnerName(INDEX iMesh) {
  SModelPrecache &mp = mdlGetPrecache();
  const SPrecachedMesh *ppme = FindRecord(mp.mp_apmeMeshes, iMesh);
  const SPrecachedModel *ppm = ppme != nullptr ? FindRecord(mp.mp_apmModels, ppme->pme_iModel) : nullptr;
  if (ppm == nullptr || ppm->pm_pmiInstance == nullptr) return CString("Unknown");
  return ppm->pm_pmiInstance->GetConfigurationName();
}

// Locks one stream of the current surface; a lockable path that does not
// fit its buffer is reported once per render mesh.
void LockStream(SLockedElement &le, CRenderMesh &rm, CStaticArray<VBufferHolder> &avb,
                const CRenderMeshElementPath &rmep, SQUAD sqItems, INDEX iMesh) {
  // The lock attempt runs first, as the leftmost operand. Absent paths, paths without the
  // in-buffer bit and empty streams fail silently; what is left is worth a warning.
  if (mdlLockElement(le, avb, rmep, sqItems) || !IsLockable(rmep) || sqItems <= 0) return;
  if (!rm.rm_bStreamWarned) {
    rm.rm_bStreamWarned = TRUE;
    conWarning("Model '%1': a surface stream lies outside its buffer and is not used.\n", MeshOwnerName(iMesh));
  }
}

// The largest index of the surface's index stream, read from the buffer's
// memory copy; -1 when there is no copy to read or the path does not fit.
SQUAD LargestIndex(CRenderMesh &rm, const CRenderMeshSurface &rms) {
  // Scans the memory copy alone, without locking or downloading. A result of -1 means unknown, not
  // invalid, and the caller must keep the two apart.
  const CRenderMeshElementPath &rmep = rms.rms_rmepIndices;
  if (!rmep.IsPresent() || rmep.rmep_ubIndex >= rm.rm_avbIndexBuffers.Count()) return -1;
  CVertexBuffer *pvb = rm.rm_avbIndexBuffers[rmep.rmep_ubIndex].vbh_vb.Get();
  if (pvb == nullptr) return -1;
  const CStaticArray<UBYTE> &aub = pvb->vb_aubContent;
  const INDEX iSize = mdlGetElementSize(rmep.GetTypeCode());
  const GfxUsageType gut = mdlGetElementUsage(rmep.GetTypeCode());
  if (gut != GFX_UWORD && gut != GFX_ULONG) return -1;
  const SQUAD sqItems = (SQUAD)rms.rms_ctTriangles * 3;
  // The whole range is checked before the scan: 2 triangles of 2-byte indices at offset 100 need
  // 100 + 6 * 2 = 112 bytes in the copy.
  if (aub.Count() == 0 || sqItems <= 0 || (SQUAD)rmep.rmep_ulOffset + sqItems * iSize > (SQUAD)aub.Count()) return -1;
  const UBYTE *pub = aub.sa_pItems + rmep.rmep_ulOffset;
  SQUAD sqLargest = 0;
  for (SQUAD i = 0; i < sqItems; i++) {
    if (gut == GFX_UWORD) {
      UWORD uw;
      // Copied bytewise because the stream's offset need not be a multiple of the index size.
      memcpy(&uw, pub + i * 2, 2);
      sqLargest = std::max<SQUAD>(sqLargest, uw);
    } else {
      ULONG ul;
      memcpy(&ul, pub + i * 4, 4);
      sqLargest = std::max<SQUAD>(sqLargest, ul);
    }
  }
  return sqLargest;
}

// Checks the surface's indices once: a surface whose indices address
// vertices it does not have is not drawn.
void CheckIndicesOnce(CRenderMesh &rm, CRenderMeshSurface &rms, INDEX iMesh) {
  // The verdict is stored in the surface itself, so later selections skip the scan.
  if (rms.rms_ubIndexCheck != RMSIC_UNCHECKED) return;
  const SQUAD sqLargest = LargestIndex(rm, rms);
  // The state stays unchecked here, so a later selection tries again, for instance after locking a
  // stream has downloaded a memory copy of the index buffer.
  if (sqLargest < 0) return;
  // Indices count from 0: with 4 vertices a largest index of 3 is valid and 4 is not.
  if (sqLargest < rms.rms_ctVertices) {
    rms.rms_ubIndexCheck = RMSIC_VALID;
    return;
  }
  rms.rms_ubIndexCheck = RMSIC_INVALID;
  conWarning("Model '%1': surface '%2' has indices beyond its %3 vertices and is not drawn.\n", MeshOwnerName(iMesh),
             rms.rms_idName, rms.rms_ctVertices);
}

// Clears the record, counts and typed views but leaves the locked-stream records alone; unlocking
// those is the work of mdlReleaseSurfaceStreams.
void ForgetCurrentSurface(SPrecacheDrawState &pds) {
  pds.pds_iSurface = -1;
  pds.pds_prmsSurface = nullptr;
  pds.pds_ctTriangles = 0;
  pds.pds_ctVertices = 0;
  pds.pds_avPositions = nullptr;
  pds.pds_avNormals = nullptr;
  pds.pds_avTangents = nullptr;
}

// A dynamic device buffer holding the stream; -1 when none could be made.
INDEX UploadStream(const void *pv, INDEX ctVertices, INDEX iItemSize) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pv == nullptr || ctVertices <= 0) return -1;
  const INDEX iBuffer = pgd->CreateBuffer(GFX_DYNAMIC, GFX_UNDEFINED, ctVertices * iItemSize, pv);
  // Failure is folded into -1, the value that marks an empty override slot.
  return iBuffer > 0 ? iBuffer : -1;
}

}  // namespace

SPrecacheDrawState &mdlGetPrecacheDrawState(void) { return _pdsDrawState; }
SSurfaceScratch &mdlGetSurfaceScratch(void) { return _ssScratch; }

IDENT mdlGetCurrentSurfaceName(void) {
  const CStaticStackArray<SPrecachedSurface> &apsu = mdlGetPrecache().mp_apsuSurfaces;
  const INDEX iSurface = _pdsDrawState.pds_iSurface;
  // The precache tables can be emptied while a surface is still current, so the remembered index
  // is checked against the present count.
  if (_pdsDrawState.pds_prmsSurface == nullptr || iSurface < 0 || iSurface >= apsu.Count()) return IDENT();
  return apsu[iSurface].psu_idName;
}

BOOL mdlLockElement(SLockedElement &le, CStaticArray<VBufferHolder> &avb, const CRenderMeshElementPath &rmep,
                    SQUAD sqItems, BOOL bInBufferOnly) {
  // Emptying the record first means that each early return leaves it empty. It does not unlock, so
  // a lock still held in the record must be released before this call.
  le = SLockedElement();
  if (!rmep.IsPresent() || (bInBufferOnly && !rmep.IsInBuffer()) || rmep.rmep_ubIndex >= avb.Count()) return FALSE;
  // Reading the holder moves a reloaded buffer to its successor.
  CVertexBuffer *pvb = avb[rmep.rmep_ubIndex].vbh_vb.Get();
  const INDEX iSize = mdlGetElementSize(rmep.GetTypeCode());
  // The upper limit lets the count fit le_ctItems and keeps the byte product below within 64 bits.
  if (pvb == nullptr || iSize == 0 || sqItems <= 0 || sqItems > INT32_MAX) return FALSE;
  // Reading keeps a memory copy: the streams of one buffer are read side by
  // side, and a device buffer maps once at a time.
  if (pvb->vb_iBuffer != 0 && pvb->vb_aubContent.Count() == 0) pvb->Download();
  const BOOL bCopy = pvb->vb_aubContent.Count() > 0;
  const SQUAD sqBytes = sqItems * iSize;
  // The bound comes from the same place the data will be read from: the memory copy when there is
  // one, the device buffer otherwise.
  const SQUAD sqBufferSize = bCopy ? (SQUAD)pvb->vb_aubContent.Count() : (SQUAD)gfxGetBufferSize(pvb->vb_iBuffer);
  // The sum is made in 64 bits so that a large offset cannot wrap past the test. For example, 1000
  // items of 12 bytes at offset 4000 need 16000 bytes, and a buffer of 15999 is refused.
  if (sqBytes > INT32_MAX || (SQUAD)rmep.rmep_ulOffset + sqBytes > sqBufferSize) return FALSE;
  const void *pv = bCopy ? pvb->vb_aubContent.sa_pItems + rmep.rmep_ulOffset
                         : pvb->Lock(GFX_READ, (SLONG)sqBytes, (SLONG)rmep.rmep_ulOffset);
  if (pv == nullptr) return FALSE;
  // Nothing to unlock in the memory copy.
  le.le_pvb = bCopy ? nullptr : pvb;
  le.le_pvData = pv;
  le.le_ctItems = (INDEX)sqItems;
  le.le_iItemSize = iSize;
  le.le_iTypeCode = rmep.GetTypeCode();
  return TRUE;
}

void mdlUnlockElement(SLockedElement &le) {
  // A null le_pvb marks a view into the memory copy, which is simply forgotten. Since the record
  // is emptied afterwards, a second call does nothing.
  if (le.le_pvb != nullptr && le.le_pvData != nullptr) le.le_pvb->Unlock();
  le = SLockedElement();
}

void mdlCollectSurfaceResources(INDEX iMesh) {
  SPrecachedMesh *ppme = FindRecord(mdlGetPrecache().mp_apmeMeshes, iMesh);
  if (CODEGUARD_CHECK(ppme == nullptr || ppme->pme_prmMesh == nullptr)) return;
  mdlCollectRenderMeshResources(*ppme->pme_prmMesh);
}

void mdlCollectRenderMeshResources(CRenderMesh &rm) {
  SPrecacheDrawState &pds = _pdsDrawState;
  const auto Collect = [](CStaticArray<VBufferHolder> &avb, CStaticStackArray<INDEX> &aiHandles) {
    for (VBufferHolder &vbh : avb) {
      // Reading the reference moves it to a reloaded buffer's successor.
      CVertexBuffer *pvb = vbh.vbh_vb.Get();
      // A buffer without a device handle is uploaded now, because the handle is read on the next
      // line.
      if (pvb != nullptr && pvb->vb_iBuffer == 0) pvb->Upload(0, 0);
      // An empty holder still takes a place in the list, so that a path's rmep_ubIndex finds the
      // same buffer here as among the holders.
      aiHandles.Push(pvb != nullptr ? pvb->vb_iBuffer : 0);
    }
  };
  Collect(rm.rm_avbVertexBuffers, pds.pds_aiVertexBuffers);
  Collect(rm.rm_avbIndexBuffers, pds.pds_aiIndexBuffers);
}

// The collecting functions append, so without this call the next mesh's handles would start behind
// the previous ones and buffer indices would no longer match.
void mdlResetPrecacheCounters(void) {
  _pdsDrawState.pds_aiIndexBuffers.PopAll();
  _pdsDrawState.pds_aiVertexBuffers.PopAll();
}

void mdlSelectPrecachedSurface(INDEX iSurface, ULONG ulStreamBits) {
  SPrecacheDrawState &pds = _pdsDrawState;
  SModelPrecache &mp = mdlGetPrecache();
  SPrecachedSurface *ppsu = FindRecord(mp.mp_apsuSurfaces, iSurface);
  SPrecachedMesh *ppme = ppsu != nullptr ? FindRecord(mp.mp_apmeMeshes, ppsu->psu_iMesh) : nullptr;
  // A broken chain of records leaves no current surface, which makes mdlIsPrecachedSurfaceDrawable
  // return FALSE.
  if (CODEGUARD_CHECK(ppsu == nullptr || ppsu->psu_prmsSurface == nullptr || ppme == nullptr)) {
    ForgetCurrentSurface(pds);
    return;
  }
  CRenderMeshSurface &rms = *ppsu->psu_prmsSurface;
  pds.pds_iSurface = iSurface;
  pds.pds_prmsSurface = &rms;
  pds.pds_ctTriangles = rms.rms_ctTriangles;
  pds.pds_ctVertices = rms.rms_ctVertices;
  if (ppme->pme_prmMesh == nullptr) return;
  CRenderMesh &rm = *ppme->pme_prmMesh;
  const INDEX iMesh = ppsu->psu_iMesh;
  // Checked before the mask is applied, so the indices are examined even when the caller locks no
  // streams.
  CheckIndicesOnce(rm, rms, iMesh);

  // The caller's mask can hold back requested streams, for example when the processor does not
  // need them.
  const ULONG ulMask = ulStreamBits & _pdsDrawState.pds_ulAllowedLockMask;
  if (ulMask == 0) return;
  const SQUAD sqVertices = rms.rms_ctVertices;
  if (ulMask & MDL_LOCK_INDICES) {
    // Widened before the multiplication, so a huge triangle count cannot overflow on its way to
    // the bounds check.
    LockStream(pds.pds_leIndices, rm, rm.rm_avbIndexBuffers, rms.rms_rmepIndices, (SQUAD)rms.rms_ctTriangles * 3, iMesh);
  }
  CStaticArray<VBufferHolder> &avb = rm.rm_avbVertexBuffers;
  if (ulMask & MDL_LOCK_POSITIONS) LockStream(pds.pds_lePositions, rm, avb, rms.rms_rmepPositions, sqVertices, iMesh);
  if (ulMask & MDL_LOCK_NORMALS) LockStream(pds.pds_leNormals, rm, avb, rms.rms_rmepNormals, sqVertices, iMesh);
  if (ulMask & MDL_LOCK_BONEWEIGHTS) {
    LockStream(pds.pds_leBoneWeights, rm, avb, rms.rms_rmepBoneWeights, sqVertices, iMesh);
  }
  if (ulMask & MDL_LOCK_BONEINDICES) {
    LockStream(pds.pds_leBoneIndices, rm, avb, rms.rms_rmepBoneIndices, sqVertices, iMesh);
  }
  if (ulMask & MDL_LOCK_TANGENTS) LockStream(pds.pds_leTangents, rm, avb, rms.rms_rmepTangents, sqVertices, iMesh);
  if (ulMask & MDL_LOCK_UVMAPS) {
    // The clamp keeps the loop inside pds_aleUVMaps, and the stored count tells the release how
    // many maps to unlock.
    pds.pds_ctLockedUVMaps = std::clamp<INDEX>(rms.rms_ctUVMaps, 0, RMS_MAX_MAPS);
    for (INDEX i = 0; i < pds.pds_ctLockedUVMaps; i++) {
      LockStream(pds.pds_aleUVMaps[i], rm, avb, rms.rms_armepUVMaps[i], sqVertices, iMesh);
    }
  }
  // A stream that was not locked, or is not stored as plain floats, gives a null view here.
  pds.pds_avPositions = PlainItems<Vector3f>(pds.pds_lePositions, RMET_FLOAT3);
  pds.pds_avNormals = PlainItems<Vector3f>(pds.pds_leNormals, RMET_FLOAT3);
  pds.pds_avTangents = PlainItems<Vector4f>(pds.pds_leTangents, RMET_FLOAT4);
}

BOOL mdlIsPrecachedSurfaceDrawable(void) {
  const SPrecacheDrawState &pds = _pdsDrawState;
  const CRenderMeshSurface *prms = pds.pds_prmsSurface;
  if (prms == nullptr) return FALSE;
  // A surface whose indices could not be read yet is still unchecked and passes; a failed check is
  // what excludes it.
  return prms->rms_rmepIndices.IsPresent() && prms->rms_rmepPositions.IsPresent() &&
         prms->rms_ubIndexCheck != RMSIC_INVALID;
}

void mdlReleaseSurfaceStreams(ULONG ulStreamBits) {
  SPrecacheDrawState &pds = _pdsDrawState;
  // The allowed mask is applied again as in selection, so it must not change in between: a device
  // lock whose bit is missing now would be forgotten below without being unlocked.
  const ULONG ulMask = ulStreamBits & _pdsDrawState.pds_ulAllowedLockMask;
  // Current streams that still point into locked data go with it.
  if (pds.pds_avPositions == pds.pds_lePositions.le_pvData) pds.pds_avPositions = nullptr;
  if (pds.pds_avNormals == pds.pds_leNormals.le_pvData) pds.pds_avNormals = nullptr;
  if (pds.pds_avTangents == pds.pds_leTangents.le_pvData) pds.pds_avTangents = nullptr;
  // Unlocking clears le_pvData, so the comparisons above have to come first. Views that morphing
  // or skinning moved to scratch arrays differ from it and stay valid until
  // mdlResetPrecacheBuffers.
  if (ulMask & MDL_LOCK_INDICES) mdlUnlockElement(pds.pds_leIndices);
  if (ulMask & MDL_LOCK_POSITIONS) mdlUnlockElement(pds.pds_lePositions);
  if (ulMask & MDL_LOCK_NORMALS) mdlUnlockElement(pds.pds_leNormals);
  if (ulMask & MDL_LOCK_BONEWEIGHTS) mdlUnlockElement(pds.pds_leBoneWeights);
  if (ulMask & MDL_LOCK_BONEINDICES) mdlUnlockElement(pds.pds_leBoneIndices);
  if (ulMask & MDL_LOCK_TANGENTS) mdlUnlockElement(pds.pds_leTangents);
  if (ulMask & MDL_LOCK_UVMAPS) {
    for (INDEX i = 0; i < pds.pds_ctLockedUVMaps; i++) mdlUnlockElement(pds.pds_aleUVMaps[i]);
    pds.pds_ctLockedUVMaps = 0;
  }
  for (SLockedElement *ple : {&pds.pds_leIndices, &pds.pds_lePositions, &pds.pds_leNormals, &pds.pds_leTangents,
                              &pds.pds_leBoneWeights, &pds.pds_leBoneIndices}) {
    *ple = SLockedElement();
  }
  for (SLockedElement &le : pds.pds_aleUVMaps) le = SLockedElement();
}

void mdlUploadPrecachedSurface(void) {
  SPrecacheDrawState &pds = _pdsDrawState;
  // Starts again from the locked data, so that a repeated call does not deform the result of the
  // previous one.
  pds.pds_avPositions = PlainItems<Vector3f>(pds.pds_lePositions, RMET_FLOAT3);
  pds.pds_avNormals = PlainItems<Vector3f>(pds.pds_leNormals, RMET_FLOAT3);
  pds.pds_avTangents = PlainItems<Vector4f>(pds.pds_leTangents, RMET_FLOAT4);
  const void *apvLocked[PCO_COUNT] = {pds.pds_avPositions, pds.pds_avNormals, pds.pds_avTangents};
  // Morphing goes first because the bone matrices expect bind-pose vertices.
  mdlMorphSurfaceData();
  mdlSkinSurfaceData();
  const void *apvCurrent[PCO_COUNT] = {pds.pds_avPositions, pds.pds_avNormals, pds.pds_avTangents};
  // Bytes per vertex in PrecacheOverride order: three floats, three floats, four floats. They must
  // match the view types above.
  const INDEX aiSize[PCO_COUNT] = {12, 12, 16};
  for (INDEX i = 0; i < PCO_COUNT; i++) {
    // A changed pointer is the sign that a stream was deformed. Unchanged streams need no buffer
    // of their own, and a slot already filled is kept, so new data needs mdlResetPrecacheBuffers
    // first.
    if (apvCurrent[i] == apvLocked[i] || pds.pds_aiOverrides[i] >= 0) continue;
    pds.pds_aiOverrides[i] = UploadStream(apvCurrent[i], pds.pds_ctVertices, aiSize[i]);
  }
}

const Vector3f *mdlGetPrecachedPositions(void) { return _pdsDrawState.pds_avPositions; }

void mdlResetPrecacheBuffers(void) {
  SPrecacheDrawState &pds = _pdsDrawState;
  for (INDEX &iOverride : pds.pds_aiOverrides) {
    // UploadStream hands out positive handles or -1, so greater than 0 means there is a buffer to
    // delete. The slot is emptied even when the device is gone.
    if (iOverride > 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteBuffer(iOverride);
    iOverride = -1;
  }
  // Comes before the scratch arrays are emptied, because the current views may point into them.
  ForgetCurrentSurface(pds);
  SSurfaceScratch &ss = _ssScratch;
  ss.ss_avMorphedPositions.PopAll();
  ss.ss_avMorphedNormals.PopAll();
  ss.ss_avMorphedTangents.PopAll();
  ss.ss_avSkinnedPositions.PopAll();
  ss.ss_avSkinnedNormals.PopAll();
  ss.ss_avSkinnedTangents.PopAll();
}
