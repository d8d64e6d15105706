#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"

CMesh *mdlNewMesh(void) { return new (mdTypeOf<CMesh>()) CMesh; }

CShaderPreset *CMesh::GetSurfaceMaterial(INDEX iLOD, INDEX iSurface) {
  if (iLOD < 0 || iLOD >= me_amlodLODs.Count()) return nullptr;
  CMeshLOD &mlod = me_amlodLODs[iLOD];
  if (iSurface < 0 || iSurface >= mlod.mlod_amsuSurfaces.Count()) return nullptr;
  return mlod.mlod_amsuSurfaces[iSurface].msu_pmtrMaterial.Get();
}

IDENT CMesh::GetSurfaceName(INDEX iLOD, INDEX iSurface) const {
  if (iLOD < 0 || iLOD >= me_amlodLODs.Count()) return IDENT();
  const CMeshLOD &mlod = me_amlodLODs[iLOD];
  if (iSurface < 0 || iSurface >= mlod.mlod_amsuSurfaces.Count()) return IDENT();
  return mlod.mlod_amsuSurfaces[iSurface].msu_idName;
}

void CMesh::NewLODs(INDEX ctLODs) {
  me_amlodLODs.New(ctLODs);
  me_rmRenderMesh.rm_aMeshLODs.New(ctLODs);
}

void CMesh::NewSurfaces(INDEX iLOD, INDEX ctSurfaces, FLOAT fMaxDistance, const Box3f &boxLOD) {
  CRenderMeshLOD &rml = me_rmRenderMesh.rm_aMeshLODs[iLOD];
  rml.rml_fMaxDistance = fMaxDistance;
  rml.rml_boxBounds = boxLOD;
  rml.rml_arsSurfaces.New(ctSurfaces);
  me_amlodLODs[iLOD].mlod_amsuSurfaces.New(ctSurfaces);
}

namespace {
// Appends a new buffer of the bytes to a buffer table.
INDEX AppendBuffer(CStaticArray<Ptr<CVertexBuffer>> &avb, GfxUsageType gut, const void *pvData, SLONG slSize) {
  const INDEX iBuffer = avb.Count();
  avb.Resize(iBuffer + 1);
  CVertexBuffer *pvb = vbNewVertexBuffer();
  avb[iBuffer] = pvb;
  // Kept in memory until Finish uploads it.
  pvb->vb_eType = GFX_STATIC;
  pvb->vb_eFormat = gut;
  pvb->SetContent(pvData, slSize);
  return iBuffer;
}
}  // namespace

INDEX CMesh::AddIndexBuffer(GfxUsageType gut, const void *pvData, SLONG slSize) {
  return AppendBuffer(me_rmRenderMesh.rm_avbIndexBuffers, gut, pvData, slSize);
}

INDEX CMesh::AddVertexBuffer(const void *pvData, SLONG slSize) {
  return AppendBuffer(me_rmRenderMesh.rm_avbVertexBuffers, GFX_UNDEFINED, pvData, slSize);
}

CRenderMeshSurface &CMesh::GetRenderSurface(INDEX iLOD, INDEX iSurface) {
  return me_rmRenderMesh.rm_aMeshLODs[iLOD].rml_arsSurfaces[iSurface];
}

CMeshSurface &CMesh::GetSurface(INDEX iLOD, INDEX iSurface) { return me_amlodLODs[iLOD].mlod_amsuSurfaces[iSurface]; }

void CMesh::Finish(void) {
  for (CStaticArray<Ptr<CVertexBuffer>> *pavb : {&me_rmRenderMesh.rm_avbIndexBuffers, &me_rmRenderMesh.rm_avbVertexBuffers}) {
    for (Ptr<CVertexBuffer> &pvb : *pavb) {
      if (pvb != nullptr) pvb->Upload(0, 0);
    }
  }
  me_boxBounds = Box3f::Empty();
  for (const CRenderMeshLOD &rml : me_rmRenderMesh.rm_aMeshLODs) me_boxBounds.Include(rml.rml_boxBounds);
}
