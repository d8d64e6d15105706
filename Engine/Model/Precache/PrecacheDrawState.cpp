#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Precache/PrecacheTables.h"

namespace {
SPrecacheDrawState _pdsDrawState;

// A dynamic device buffer holding a copy of the locked items when they are
// of the override's layout (12 or 16 bytes); -1 otherwise.
INDEX CopyIntoOverride(const SLockedElement &le, INDEX iItemSize) {
  if (le.le_pvData == nullptr || le.le_iItemSize != iItemSize || le.le_ctItems <= 0) return -1;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return -1;
  const INDEX iBuffer = pgd->CreateBuffer(GFX_DYNAMIC, GFX_UNDEFINED, le.le_ctItems * iItemSize, le.le_pvData);
  return iBuffer != 0 ? iBuffer : -1;
}
}  // namespace

SPrecacheDrawState &mdlGetPrecacheDrawState(void) { return _pdsDrawState; }

IDENT mdlGetCurrentSurfaceName(void) {
  const CStaticStackArray<SPrecachedSurface> &apsu = mdlGetPrecache().mp_apsuSurfaces;
  const INDEX iSurface = _pdsDrawState.pds_iSurface;
  if (_pdsDrawState.pds_prmsSurface == nullptr || iSurface < 0 || iSurface >= apsu.Count()) return IDENT();
  return apsu[iSurface].psu_idName;
}

void mdlUploadPrecachedSurface(void) {
  SPrecacheDrawState &pds = _pdsDrawState;
  // Morph targets and skeletons come with the model system; what is locked
  // is drawn as it is, from buffers of its own.
  const SLockedElement *aple[PCO_COUNT] = {&pds.pds_lePositions, &pds.pds_leNormals, &pds.pds_leTangents};
  const INDEX aiSize[PCO_COUNT] = {12, 12, 16};
  for (INDEX i = 0; i < PCO_COUNT; i++) {
    if (pds.pds_aiOverrides[i] >= 0) continue;
    pds.pds_aiOverrides[i] = CopyIntoOverride(*aple[i], aiSize[i]);
  }
}

void mdlReleaseSurfaceStreams(ULONG ulMask) {
  SPrecacheDrawState &pds = _pdsDrawState;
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
}

void mdlResetPrecacheBuffers(void) {
  SPrecacheDrawState &pds = _pdsDrawState;
  for (INDEX &iOverride : pds.pds_aiOverrides) {
    if (iOverride > 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteBuffer(iOverride);
    iOverride = -1;
  }
  pds.pds_iSurface = 0;
  pds.pds_prmsSurface = nullptr;
  pds.pds_ctTriangles = 0;
  pds.pds_ctVertices = 0;
}

void mdlUnlockElement(SLockedElement &le) {
  if (le.le_pvb != nullptr && le.le_pvData != nullptr) le.le_pvb->Unlock();
  le = SLockedElement();
}
