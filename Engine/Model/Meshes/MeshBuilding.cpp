// Building a mesh in memory: the default mesh, tests and tools lay out its
// levels, surfaces and buffers through these.

#include "Engine/Model/Meshes/Mesh.h"

void CMesh::NewLODs(INDEX ctLODs) {
  CRenderMesh *prm = msh_prmRender != nullptr ? msh_prmRender : CreateRenderMesh();
  prm->rm_aMeshLODs.New(ctLODs);
}

void CMesh::NewSurfaces(INDEX iLOD, INDEX ctSurfaces, FLOAT fMaxDistance, const Box3f &boxLOD) {
  CRenderMeshLOD &rml = msh_prmRender->rm_aMeshLODs[iLOD];
  rml.rml_fMaxDistance = fMaxDistance;
  rml.rml_boxBoundingBox = boxLOD;
  rml.rml_armsSurfaces.New(ctSurfaces);
}

namespace {
// Appends a new buffer of the bytes to a holder array.
INDEX AppendBuffer(CStaticArray<VBufferHolder> &avb, GfxUsageType gut, const void *pvData, SLONG slSize) {
  const INDEX iBuffer = avb.Count();
  avb.Resize(iBuffer + 1);
  CVertexBuffer *pvb = vbNewVertexBuffer();
  avb[iBuffer].vbh_vb = pvb;
  // Kept in memory until Finish uploads it.
  pvb->vb_eType = GFX_STATIC;
  pvb->vb_eFormat = gut;
  pvb->SetContent(pvData, slSize);
  return iBuffer;
}
}  // namespace

INDEX CMesh::AddIndexBuffer(GfxUsageType gut, const void *pvData, SLONG slSize) {
  if (msh_prmRender == nullptr) CreateRenderMesh();
  return AppendBuffer(msh_prmRender->rm_avbIndexBuffers, gut, pvData, slSize);
}

INDEX CMesh::AddVertexBuffer(const void *pvData, SLONG slSize) {
  if (msh_prmRender == nullptr) CreateRenderMesh();
  return AppendBuffer(msh_prmRender->rm_avbVertexBuffers, GFX_UNDEFINED, pvData, slSize);
}

CRenderMeshSurface &CMesh::GetRenderSurface(INDEX iLOD, INDEX iSurface) {
  return msh_prmRender->rm_aMeshLODs[iLOD].rml_armsSurfaces[iSurface];
}

void CMesh::Finish(void) {
  if (msh_prmRender == nullptr) return;
  for (CStaticArray<VBufferHolder> *pavb : {&msh_prmRender->rm_avbIndexBuffers, &msh_prmRender->rm_avbVertexBuffers}) {
    for (VBufferHolder &vbh : *pavb) {
      if (vbh.vbh_vb != nullptr) vbh.vbh_vb->Upload(0, 0);
    }
  }
}
