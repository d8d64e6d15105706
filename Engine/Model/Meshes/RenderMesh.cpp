/*
 * Holds the run-time behaviour of render meshes: repairing data after a read or copy, choosing a
 * level by distance, and giving access to the bytes of vertex and index elements. A render mesh
 * owns levels, a level owns surfaces, and a surface names its data by element paths, each a buffer
 * number, an offset and a type code that the render mesh resolves through its buffer holders.
 * After a read, a level first converts old sections, then corrects the surfaces' counts, then
 * links master surfaces. Those links point into the level's own surface array, so they must be
 * made again when the array is copied.
 */
#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Model/Meshes/TriangleRayTree.h"
#include <utility>
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/ShaderState.h"

namespace {
struct SElementKind {
  INDEX ek_iSize;
  GfxUsageType ek_gutUsage;
};
// Indexed by type code, so the rows must keep the order of the RMET_ values. Sizes are in bytes
// per element, for example 8 for the four 16-bit parts of GFX_SWORD4N.
constexpr SElementKind _aekElementKinds[RMET_COUNT] = {
  {4, GFX_UBYTE4N}, {4, GFX_SWORD2N}, {8, GFX_SWORD4N}, {4, GFX_FLOAT}, {8, GFX_FLOAT2},
  {12, GFX_FLOAT3}, {16, GFX_FLOAT4}, {2, GFX_UWORD}, {4, GFX_ULONG}, {4, GFX_UBYTE4},
  {4, GFX_COLOR}, {4, GFX_UNDEFINED}, {8, GFX_UNDEFINED},
};

// Takes the pointer by reference and clears it, so a second call does nothing.
void DeleteModifiers(CShaderModifierList *&psml) {
  if (psml != nullptr) memDeleteTypedObject(psml, mdTypeOf<CShaderModifierList>());
  psml = nullptr;
}

// The buffer of a holder, a reloaded one replaced by its successor.
CVertexBuffer *HolderBuffer(CStaticArray<VBufferHolder> &avb, INDEX iBuffer) {
  if (iBuffer < 0 || iBuffer >= avb.Count()) return nullptr;
  return avb[iBuffer].vbh_vb.Get();
}
}  // namespace

// An unknown code gives size 0, which GetElementBytes takes as a reason to return null.
INDEX mdlGetElementSize(INDEX iTypeCode) {
  return iTypeCode >= 0 && iTypeCode < RMET_COUNT ? _aekElementKinds[iTypeCode].ek_iSize : 0;
}

GfxUsageType mdlGetElementUsage(INDEX iTypeCode) {
  return iTypeCode >= 0 && iTypeCode < RMET_COUNT ? _aekElementKinds[iTypeCode].ek_gutUsage : GFX_UNDEFINED;
}

// ---- surfaces

CRenderMeshSurface::~CRenderMeshSurface() {
  DeleteModifiers(rms_psmlModifiers);
  memDeleteObject(rms_ptrtRayTree);
}

void CRenderMeshSurface::mdVerify(void) { BindUVMaps(); }

// Binds the names on the surface's own preset, not the master's. It does nothing when the names
// are all empty, and passes at most RMS_MAX_MAPS maps.
void CRenderMeshSurface::BindUVMaps(void) {
  CShaderPreset *psp = rms_pspShaderPreset.Get();
  if (psp == nullptr || rms_ctUVMaps <= 0) return;
  BOOL bNamed = FALSE;
  for (const IDENT &id : rms_aidUVMapIDs) bNamed |= !id.IsEmpty();
  if (!bNamed) return;
  const INDEX ctMaps = rms_ctUVMaps < RMS_MAX_MAPS ? rms_ctUVMaps : RMS_MAX_MAPS;
  shaBindPresetUVMaps(psp, ctMaps, rms_aidUVMapIDs);
}

// The pointer is cleared first, so an index of -1, one out of range or one naming the surface
// itself leaves it without a master.
void CRenderMeshSurface::ResolveMasterSurface(CRenderMeshLOD &rml) {
  rms_prmsMasterSurface = nullptr;
  if (rms_iMasterSurface == -1) return;
  const INDEX ctSurfaces = rml.rml_armsSurfaces.Count();
  if (CODEGUARD_CHECK(rms_iMasterSurface < 0 || rms_iMasterSurface >= ctSurfaces)) return;
  CRenderMeshSurface *prmsMaster = &rml.rml_armsSurfaces[rms_iMasterSurface];
  if (CODEGUARD_CHECK(prmsMaster == this)) return;
  rms_prmsMasterSurface = prmsMaster;
}

// Follows one step only: a master's own master is not consulted.
CShaderPreset *CRenderMeshSurface::GetShaderPreset(void) {
  if (rms_prmsMasterSurface != nullptr) return rms_prmsMasterSurface->rms_pspShaderPreset.Get();
  return rms_pspShaderPreset.Get();
}

// Map kinds also store the name. The map counts are not raised here, so the caller has to set
// rms_ctUVMaps and rms_ctColorMaps.
void CRenderMeshSurface::SetElementPath(INDEX iKind, const CRenderMeshElementPath &rmep, INDEX iMap, const IDENT &idMap) {
  switch (iKind) {
    case RMSK_INDICES: rms_rmepIndices = rmep; break;
    case RMSK_POSITIONS: rms_rmepPositions = rmep; break;
    case RMSK_NORMALS: rms_rmepNormals = rmep; break;
    case RMSK_TANGENTS: rms_rmepTangents = rmep; break;
    case RMSK_POSPIVOTS: rms_rmepPosPivots = rmep; break;
    case RMSK_BONEWEIGHTS: rms_rmepBoneWeights = rmep; break;
    case RMSK_BONEINDICES: rms_rmepBoneIndices = rmep; break;
    case RMSK_UVMAP:
      if (CODEGUARD_CHECK(iMap < 0 || iMap >= RMS_MAX_MAPS)) return;
      rms_armepUVMaps[iMap] = rmep;
      rms_aidUVMapIDs[iMap] = idMap;
      break;
    case RMSK_COLORMAP:
      if (CODEGUARD_CHECK(iMap < 0 || iMap >= RMS_MAX_MAPS)) return;
      rms_armepColorMaps[iMap] = rmep;
      rms_aidColorMapIDs[iMap] = idMap;
      break;
    default: break;
  }
}

// A null psml keeps the present modifiers, an empty list removes them, and any other list is
// cloned. It must not be the surface's own list, which is deleted before psml is read.
void CRenderMeshSurface::SetShaderPreset(CShaderPreset *psp, const CShaderModifierList *psml) {
  rms_pspShaderPreset = psp;
  if (psml == nullptr) return;
  DeleteModifiers(rms_psmlModifiers);
  if (psml->Count() == 0) return;
  rms_psmlModifiers = memNewTypedObject<CShaderModifierList>(mdTypeOf<CShaderModifierList>());
  for (INDEX i = 0; i < psml->Count(); i++) rms_psmlModifiers->Add((*psml)[i]->Clone());
}

// ---- levels

CRenderMeshLOD::~CRenderMeshLOD() { DeleteModifiers(rml_psmlModifiers); }

void CRenderMeshLOD::mdPostRead(void) {
  if (rml_aOLD.Count() > 0) {
    // The first section's surfaces move over; the others are dropped.
    CStaticArray<CRenderMeshSurface> &armsFirst = rml_aOLD[0].rmsec_aOLD;
    rml_armsSurfaces = std::move(armsFirst);
    rml_aOLD.Clear();
  }
  // The surfaces' counts are checked before anything reads them.
  for (CRenderMeshSurface &rms : rml_armsSurfaces) rms.mdPostRead();
  // Runs after the move above, since the links must point into the final array.
  for (CRenderMeshSurface &rms : rml_armsSurfaces) rms.ResolveMasterSurface(*this);
}

// Copied links may still point into the source level, so they are made anew before UpdateFlags
// reads presets through them.
void CRenderMeshLOD::mdPostCopy(void) {
  for (CRenderMeshSurface &rms : rml_armsSurfaces) rms.ResolveMasterSurface(*this);
  UpdateFlags();
}

// A flag is set only if every surface's shader state allows it, so one surface without instancing
// clears it for the level. A level with no surfaces gets both flags; other bits are kept.
void CRenderMeshLOD::UpdateFlags(void) {
  BOOL bInstancing = TRUE;
  BOOL bNoDynamicLight = TRUE;
  for (CRenderMeshSurface &rms : rml_armsSurfaces) {
    SShaderState ss;
    shaGetCombinedShaderState(rms.GetShaderPreset(), &ss);
    bInstancing &= ss.bInstancing;
    bNoDynamicLight &= ss.bFullBright;
  }
  ULONG ulFlags = rml_ulFlags & ~(ULONG)(RMLODF_INSTANCING | RMLODF_NODYNAMICLIGHT);
  if (bInstancing) ulFlags |= RMLODF_INSTANCING;
  if (bNoDynamicLight) ulFlags |= RMLODF_NODYNAMICLIGHT;
  rml_ulFlags = (MeshLODFlags)ulFlags;
}

// ---- the render mesh

CRenderMesh::~CRenderMesh() { DeleteModifiers(rm_psmlModifiers); }

// One filled old array is enough to rebuild both holder arrays. Buffers keep their positions, so
// the buffer numbers in element paths stay valid.
void CRenderMesh::mdPostRead(void) {
  if (rm_aIB_OLD.Count() == 0 && rm_aVB_OLD.Count() == 0) return;
  const CString strFile = mdGetCurrentReadStreamName();
  const CString strOwner = CString::FromObjectAddress(this, "CRenderMesh");
  struct { CStaticArray<CVertexBuffer> *pavbOld; CStaticArray<VBufferHolder> *pavbNew; } aConvert[] = {
    {&rm_aIB_OLD, &rm_avbIndexBuffers}, {&rm_aVB_OLD, &rm_avbVertexBuffers}};
  for (auto &c : aConvert) {
    const INDEX ct = c.pavbOld->Count();
    c.pavbNew->Clear();
    c.pavbNew->New(ct);
    for (INDEX i = 0; i < ct; i++) {
      CVertexBuffer *pvb = vbNewVertexBuffer();
      pvb->CopyFrom((*c.pavbOld)[i]);
      (*c.pavbNew)[i].vbh_vb = pvb;
    }
    c.pavbOld->Clear();
  }
  conLog("Model \"%1\" (of %2) was loaded from old format; please recreate ASAP!\n", strFile, strOwner);
}

// Picks the smallest maximum distance above fDistance, in whatever order the levels stand, or null
// if there is none. With maxima 10, 50, 20 and distance 15 it returns the third level.
CRenderMeshLOD *CRenderMesh::FindLOD(FLOAT fDistance) {
  CRenderMeshLOD *prmlFound = nullptr;
  FLOAT fBest = 3e38f;
  for (INDEX i = 0; i < rm_aMeshLODs.Count(); i++) {
    const FLOAT fMax = rm_aMeshLODs[i].rml_fMaxDistance;
    // "<=" lets the later of equal maximum distances win.
    if (fMax > fDistance && fMax <= fBest) {
      fBest = fMax;
      prmlFound = &rm_aMeshLODs[i];
    }
  }
  return prmlFound;
}

// Takes the first match in array order, so it agrees with FindLOD only for ascending maxima: 10,
// 50, 20 at distance 15 gives index 1. Past the last maximum it returns the last level, and -1
// when there are no levels.
INDEX CRenderMesh::FindLODIndex(FLOAT fDistance) const {
  const INDEX ctLODs = rm_aMeshLODs.Count();
  for (INDEX i = 0; i < ctLODs; i++) {
    if (rm_aMeshLODs[i].rml_fMaxDistance > fDistance) return i;
  }
  return ctLODs - 1;
}

CVertexBuffer *CRenderMesh::GetIndexBuffer(INDEX iBuffer) { return HolderBuffer(rm_avbIndexBuffers, iBuffer); }
CVertexBuffer *CRenderMesh::GetVertexBuffer(INDEX iBuffer) { return HolderBuffer(rm_avbVertexBuffers, iBuffer); }

const UBYTE *CRenderMesh::GetElementBytes(const CRenderMeshElementPath &rmep, BOOL bIndices, INDEX ctItems) {
  if (!rmep.IsPresent() || ctItems <= 0) return nullptr;
  CVertexBuffer *pvb = bIndices ? GetIndexBuffer(rmep.rmep_ubIndex) : GetVertexBuffer(rmep.rmep_ubIndex);
  if (pvb == nullptr) return nullptr;
  const INDEX iSize = mdlGetElementSize(rmep.GetTypeCode());
  const CStaticArray<UBYTE> &aub = pvb->GetData();
  // The sum is done in 64 bits so that it cannot wrap: 10 elements of 12 bytes at offset 100 need
  // 220 bytes in the buffer.
  if (iSize == 0 || (SQUAD)rmep.rmep_ulOffset + (SQUAD)ctItems * iSize > (SQUAD)aub.Count()) return nullptr;
  return &aub[0] + rmep.rmep_ulOffset;
}

Box3f CRenderMesh::GetBoundingBox(void) const {
  Box3f box = Box3f::Empty();
  for (const CRenderMeshLOD &rml : rm_aMeshLODs) box.Include(rml.rml_boxBoundingBox);
  return box;
}

void CRenderMeshSurface::mdPostRead(void) {
  // The name and path arrays hold RMS_MAX_MAPS; a larger count would make
  // their readers run past them.
  const CString strFile = mdGetCurrentReadStreamName();
  for (INDEX *pct : {&rms_ctUVMaps, &rms_ctColorMaps}) {
    if (*pct > RMS_MAX_MAPS) {
      conWarning("CRenderMeshSurface::mdPostRead(): Surface '%1' of %2 has %3 maps, only %4 are kept.\n",
                 rms_idName.GetName(), strFile, *pct, RMS_MAX_MAPS);
      *pct = RMS_MAX_MAPS;
    }
  }
  // Negative counts become 0, so loops and size sums over them do nothing.
  for (INDEX *pct : {&rms_ctTriangles, &rms_ctVertices, &rms_ctUVMaps, &rms_ctColorMaps}) {
    if (*pct < 0) {
      conWarning("CRenderMeshSurface::mdPostRead(): Surface '%1' of %2 has a negative count.\n", rms_idName.GetName(),
                 strFile);
      *pct = 0;
    }
  }
}

// Swapping hands the old contents to other, whose destructor then frees them; the modifier list
// keeps exactly one owner.
CRenderMeshLOD &CRenderMeshLOD::operator=(CRenderMeshLOD &&other) noexcept {
  if (this == &other) return *this;
  std::swap(rml_ulFlags, other.rml_ulFlags);
  std::swap(rml_idName, other.rml_idName);
  std::swap(rml_fMaxDistance, other.rml_fMaxDistance);
  std::swap(rml_plaPlatform, other.rml_plaPlatform);
  std::swap(rml_boxBoundingBox, other.rml_boxBoundingBox);
  std::swap(rml_psmlModifiers, other.rml_psmlModifiers);
  std::swap(rml_aOLD, other.rml_aOLD);
  std::swap(rml_armsSurfaces, other.rml_armsSurfaces);
  std::swap(rml_rmepShadows, other.rml_rmepShadows);
  return *this;
}

void CRenderMesh::RemoveLOD(INDEX iLOD) {
  const INDEX ctLODs = rm_aMeshLODs.Count();
  if (CODEGUARD_CHECK(iLOD < 0 || iLOD >= ctLODs)) return;
  // As the move is a swap, the removed level travels to the end, where Resize drops it: removing A
  // from A, B, C gives B, C, A and then B, C.
  for (INDEX i = iLOD; i < ctLODs - 1; i++) rm_aMeshLODs[i] = std::move(rm_aMeshLODs[i + 1]);
  rm_aMeshLODs.Resize(ctLODs - 1);
}
