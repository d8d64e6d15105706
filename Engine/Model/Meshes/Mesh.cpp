/*
 * Looks after the parts a mesh owns, from creation to teardown, and the passes run on them around
 * reading, writing and copying. After a read, mdPostRead converts the render mesh, prepares the
 * collision mesh from it and queues a CFixMeshPostTask, whose Execute later drops unsupported
 * index data and refreshes the level flags. Finalize is a separate pass that strips a mesh down to
 * the levels and buffers the given platforms use. An editing interface, kept in one file-wide
 * pointer, is told about meshes with edit data; while none is set, those steps are skipped.
 */
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Model/Meshes/MeshEditing.h"
#include "Engine/Physics/Collision/CollisionMesh.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

namespace {
CModelEditingInterface *_pmeiEditing = nullptr;

// Takes the pointer by reference and clears it, so a second call on the same member does nothing.
template<class T> void DeleteOwned(T *&p) {
  if (p != nullptr) memDeleteTypedObject(p, mdTypeOf<T>());
  p = nullptr;
}
}  // namespace

CModelEditingInterface *mdlGetEditingInterface(void) { return _pmeiEditing; }
void mdlSetEditingInterface(CModelEditingInterface *pmei) { _pmeiEditing = pmei; }

CMesh *mdlNewMesh(void) { return new (mdTypeOf<CMesh>()) CMesh; }
CMesh *CMesh::CreateObject(void) { return mdlNewMesh(); }

CMesh::~CMesh() {
  // With an editing interface the edit mesh is handed over and the pointer cleared, so the
  // DeleteOwned below passes it by; without one it is deleted here with the rest.
  if (msh_pemEdit != nullptr && _pmeiEditing != nullptr) {
    _pmeiEditing->TakeEditMesh(this, msh_pemEdit);
    msh_pemEdit = nullptr;
  }
  DeleteOwned(msh_prmRender);
  DeleteOwned(msh_pcmCollision);
  DeleteOwned(msh_pemEdit);
  DeleteOwned(msh_pvmVisibility);
  DeleteOwned(msh_paivmAIVisibility);
  DeleteOwned(msh_pnsmNavigation);
}

CRenderMesh *CMesh::CreateRenderMesh(void) {
  // Any earlier render mesh is destroyed first, so pointers into it are invalid after this call.
  DeleteOwned(msh_prmRender);
  msh_prmRender = memNewTypedObject<CRenderMesh>(mdTypeOf<CRenderMesh>());
  return msh_prmRender;
}

void CMesh::mdPostRead(void) {
  if (_pmeiEditing != nullptr && msh_pemEdit != nullptr) _pmeiEditing->OnMeshRead(this);
  // Objects of a file run their post-reads in table order: the render
  // mesh's conversions (each runs once) must come before what reads them.
  if (msh_prmRender != nullptr) {
    msh_prmRender->mdPostRead();
    for (CRenderMeshLOD &rml : msh_prmRender->rm_aMeshLODs) rml.mdPostRead();
  }
  CCollisionMesh *pcm = msh_pcmCollision;
  // Fills in the normals' offset only for a collision mesh that shares the rendering geometry and
  // still holds 0xFFFFFFFF there; an offset already set is kept. It needs the converted render
  // mesh, hence its place after the post-reads above.
  if (pcm != nullptr && msh_prmRender != nullptr && pcm->cm_bUseRenderingGeometry && pcm->cm_ubVtxBufferIndex != 255 &&
      pcm->cm_ulPositionsOffset != 0xFFFFFFFFUL && pcm->cm_ctVertices > 0 && pcm->cm_ulNormalsOffset == 0xFFFFFFFFUL) {
    CRenderMeshLOD *prml = msh_prmRender->FindLOD(0.0f);
    CRenderMeshSurface *prms = nullptr;
    // The first surface inside rml_aOLD is preferred; the level's plain surface list serves only
    // when that is empty.
    if (prml != nullptr && prml->rml_aOLD.Count() > 0 && prml->rml_aOLD[0].rmsec_aOLD.Count() > 0) {
      prms = &prml->rml_aOLD[0].rmsec_aOLD[0];
    } else if (prml != nullptr && prml->rml_armsSurfaces.Count() > 0) {
      prms = &prml->rml_armsSurfaces[0];
    }
    if (prms != nullptr) pcm->cm_ulNormalsOffset = prms->rms_rmepNormals.rmep_ulOffset;
  }
  // Checked before any query can see it; the fix task names a broken one.
  if (pcm != nullptr) mdlPrepareReadCollisionMesh(*pcm);
  resAddResourceTask(this, new (mdTypeOf<CFixMeshPostTask>()) CFixMeshPostTask);
}

void CMesh::mdPreWrite(void) {
  // Validation only produces a warning; nothing here stops the write.
  if (msh_pcmCollision == nullptr || msh_pcmCollision->Validate(this)) return;
  conWarning("A collision mesh for resource %1:%2 has errors!\n", GetFileName(), rs_iID);
}

void CMesh::mdPostCopy(void) {
  if (_pmeiEditing != nullptr && msh_pemEdit != nullptr) _pmeiEditing->OnMeshCopied(this);
}

// ---- fixing a read mesh on the main thread

namespace {
// Frees every level and buffer of a mesh written with 32-bit indices.
BOOL DropLongIndices(CRenderMesh &rm) {
  if (rm.rm_iFileVersion >= 7) return FALSE;
  for (const CRenderMeshLOD &rml : rm.rm_aMeshLODs) {
    for (const CRenderMeshSurface &rms : rml.rml_armsSurfaces) {
      if (rms.rms_rmepIndices.GetTypeCode() == RMET_ULONG) {
        // One surface with long indices costs the mesh all its levels, not just that surface. The
        // return must follow at once, because both loops are walking the arrays just cleared.
        rm.rm_aMeshLODs.Clear();
        rm.rm_avbIndexBuffers.Clear();
        rm.rm_avbVertexBuffers.Clear();
        return TRUE;
      }
    }
  }
  return FALSE;
}
}  // namespace

void CFixMeshPostTask::Execute(CResource *pres) {
  CMesh *pmesh = dynamic_cast<CMesh *>(pres);
  if (pmesh == nullptr) return;
  // Comes before the render mesh test so that a mesh with collision alone still gets its warning.
  if (pmesh->msh_pcmCollision != nullptr) mdlWarnBrokenCollisionMesh(*pmesh->msh_pcmCollision, pmesh->GetFileName());
  if (pmesh->msh_prmRender == nullptr) return;
  CRenderMesh &rm = *pmesh->msh_prmRender;
  if (DropLongIndices(rm)) {
    conWarning("Mesh %1 used long indices which are no longer supported by system. Please recreate this mesh.\n",
               pmesh->GetFileName());
  }
  for (CRenderMeshLOD &rml : rm.rm_aMeshLODs) rml.UpdateFlags();
}

// ---- finalizing for platforms

namespace {
// The display names of the platform bits, joined by ",".
CString PlatformNames(ULONG ulPlatforms) {
  CString str;
  CDataType *pdt = mdFindDataType(IDENT("EPlatform"));
  if (pdt == nullptr || pdt->dt_slKind != DTK_VALUEFIELD) return CString("<unknown_platform>");
  CDataType_ValueField *pdtvf = static_cast<CDataType_ValueField *>(pdt);
  // Bits without an entry in the enum are left out. With bits 0 and 2 set and named A and B the
  // result is "A,B"; if no bit has a name, the placeholder is returned.
  for (INDEX i = 0; i < 32; i++) {
    if (!(ulPlatforms & (1UL << i))) continue;
    const CDataType_ValueFieldEntry *pvfe = pdtvf->FindEntryByValue((SLONG)(1UL << i));
    if (pvfe == nullptr) continue;
    if (!str.IsEmpty()) str += ",";
    str += pvfe->vfe_strDisplayText;
  }
  return str.IsEmpty() ? CString("<unknown_platform>") : str;
}

// Marks the buffer of a path stored in a buffer whose index lies among the
// holders; a stored index may point anywhere.
void MarkPath(const CRenderMeshElementPath &rmep, CStaticArray<BOOL> &abMarks) {
  if (!rmep.IsInBuffer()) return;
  if (rmep.rmep_ubIndex >= abMarks.Count()) return;
  abMarks[rmep.rmep_ubIndex] = TRUE;
}

void ReleaseUnmarked(CStaticArray<VBufferHolder> &avb, const CStaticArray<BOOL> &abMarks) {
  for (INDEX i = 0; i < avb.Count(); i++) {
    // Only the buffer is let go and its slot stays, so the indices stored in the remaining
    // surfaces' paths still fit.
    if (!abMarks[i]) avb[i].vbh_vb = nullptr;
  }
}
}  // namespace

void CMesh::Finalize(ULONG ulPlatforms) { Finalize(ulPlatforms, GetFileName()); }

// Works in two stages: it first marks the buffers used by levels that stay, changing nothing, and
// only then removes levels and releases buffers. A buffer shared by a dropped and a kept level
// therefore survives.
void CMesh::Finalize(ULONG ulPlatforms, const char *strName) {
  if (msh_prmRender == nullptr) return;
  CRenderMesh &rm = *msh_prmRender;
  CStaticArray<BOOL> abIndexMarks, abVertexMarks;
  abIndexMarks.New(rm.rm_avbIndexBuffers.Count());
  abVertexMarks.New(rm.rm_avbVertexBuffers.Count());
  BOOL bAnyUnused = FALSE;
  for (const CRenderMeshLOD &rml : rm.rm_aMeshLODs) {
    // One common bit is enough to keep a level: 0x6 against 0x2 stays, 0x4 against 0x2 goes. A
    // ulPlatforms of 0 keeps none.
    if (!(rml.rml_plaPlatform & ulPlatforms)) {
      bAnyUnused = TRUE;
      continue;
    }
    for (const CRenderMeshSurface &rms : rml.rml_armsSurfaces) {
      MarkPath(rms.rms_rmepIndices, abIndexMarks);
      for (const CRenderMeshElementPath *prmep :
           {&rms.rms_rmepPositions, &rms.rms_rmepNormals, &rms.rms_rmepTangents, &rms.rms_rmepBoneWeights,
            &rms.rms_rmepBoneIndices, &rms.rms_rmepPosPivots}) {
        MarkPath(*prmep, abVertexMarks);
      }
      // The stored count is also capped by the array size, so a count that is too large cannot
      // read past the maps.
      for (INDEX i = 0; i < rms.rms_ctUVMaps && i < RMS_MAX_MAPS; i++) MarkPath(rms.rms_armepUVMaps[i], abVertexMarks);
      for (INDEX i = 0; i < rms.rms_ctColorMaps && i < RMS_MAX_MAPS; i++) {
        MarkPath(rms.rms_armepColorMaps[i], abVertexMarks);
      }
    }
  }
  // Collision reading the rendering geometry could lose its data with a dropped level, so the mesh
  // is left whole; this must be decided before the first removal.
  if (bAnyUnused && msh_pcmCollision != nullptr && msh_pcmCollision->cm_bUseRenderingGeometry) {
    conWarning("Can't finalize '%1' mesh for '%2' platform because it's rendering LODs are used by collision system.\n",
               strName, PlatformNames(ulPlatforms));
    return;
  }
  // Runs from the end so that removing a level does not shift those still to be visited.
  for (INDEX i = rm.rm_aMeshLODs.Count() - 1; i >= 0; i--) {
    if (rm.rm_aMeshLODs[i].rml_plaPlatform & ulPlatforms) continue;
    rm.RemoveLOD(i);
  }
  ReleaseUnmarked(rm.rm_avbVertexBuffers, abVertexMarks);
  ReleaseUnmarked(rm.rm_avbIndexBuffers, abIndexMarks);
}
