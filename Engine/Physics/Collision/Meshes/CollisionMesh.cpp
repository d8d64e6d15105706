// The collision mesh's structure check, its positions and its validation.

#include "Engine/Physics/Collision/CollisionMesh.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include <cmath>
#include <vector>

void CCollisionMesh::AddDefaultSurface(void) {
  cm_aubSurfaceIndices.New(1);
  cm_aubSurfaceIndices[0] = 0;
  cm_acmsSurfaces.New(1);
  cm_acmsSurfaces[0].cms_bDoubleSided = FALSE;
  cm_acmsSurfaces[0].cms_pmaAttributes = nullptr;
}

namespace {

// The count of vertices the corners may address: the render buffer's count
// as stated (its bound is checked when the positions are read), else the
// mesh's own positions.
INDEX AddressableVertices(const CCollisionMesh &cm) {
  return cm.cm_bUseRenderingGeometry ? cm.cm_ctVertices : cm.cm_avPositions.Count();
}

BOOL Fail(CString &strFault, const CString &str) {
  strFault = str;
  return FALSE;
}

BOOL CheckTree(const CCollisionMesh &cm, CString &strFault) {
  const INDEX ctNodes = cm.cm_aNodes.Count();
  const INDEX ctListed = cm.cm_aiTriangles.Count();
  // Every node, reached from the root or not (the debug drawing lists any
  // node's triangles by number).
  for (INDEX iNode = 0; iNode < ctNodes; iNode++) {
    const CCollisionMeshNode &nd = cm.cm_aNodes[iNode];
    if ((INDEX)nd.mnd_iFirstTri + (INDEX)nd.mnd_ctTriCount > ctListed) {
      return Fail(strFault, CString::PrintF("triangles of node %1 lie outside the triangle list", iNode));
    }
    if (!nd.IsLeaf() && (INDEX)nd.mnd_uwFrontNodeIndex + 1 >= ctNodes) {
      return Fail(strFault, CString::PrintF("children of node %1 lie outside", iNode));
    }
  }
  std::vector<bool> abReached((size_t)ctNodes, false);
  std::vector<INDEX> aiStack;
  if (ctNodes > 0) aiStack.push_back(0);
  while (!aiStack.empty()) {
    const INDEX iNode = aiStack.back();
    aiStack.pop_back();
    if (abReached[(size_t)iNode]) return Fail(strFault, CString::PrintF("node %1 is reached twice", iNode));
    abReached[(size_t)iNode] = true;
    const CCollisionMeshNode &nd = cm.cm_aNodes[iNode];
    if (nd.IsLeaf()) continue;
    const INDEX iChild = nd.mnd_uwFrontNodeIndex;
    aiStack.push_back(iChild + 1);
    aiStack.push_back(iChild);
  }
  return TRUE;
}

}  // namespace

BOOL CCollisionMesh::CheckStructure(CString &strFault) {
  cm_iCheck = CMC_BROKEN;
  if (!CheckTree(*this, strFault)) return FALSE;
  const INDEX ctTriangles = GetTriangleCount();
  for (INDEX i = 0; i < cm_aiTriangles.Count(); i++) {
    if (cm_aiTriangles[i] < 0 || cm_aiTriangles[i] >= ctTriangles) {
      return Fail(strFault, CString::PrintF("listed triangle %1 does not exist", cm_aiTriangles[i]));
    }
  }
  // A mesh that names its vertex count only through the render buffer and
  // has no collision data reports that when it is queried.
  if (!(cm_bUseRenderingGeometry && cm_ctVertices == -1)) {
    const INDEX ctVertices = AddressableVertices(*this);
    for (INDEX i = 0; i < ctTriangles * 3; i++) {
      const INDEX iCorner = GetCorner(i);
      if (iCorner < 0 || iCorner >= ctVertices) {
        return Fail(strFault, CString::PrintF("corner %1 addresses vertex %2 of %3", i, iCorner, ctVertices));
      }
    }
  }
  if (ctTriangles > 0) {
    if (cm_acmsSurfaces.Count() == 0) return Fail(strFault, CString("it has no surfaces"));
    if (GetStoredSurface(ctTriangles - 1) < 0) return Fail(strFault, CString("surface numbers are missing"));
  }
  cm_iCheck = CMC_SOUND;
  return TRUE;
}

void mdlPrepareReadCollisionMesh(CCollisionMesh &cm) {
  // The default surface is set once here, so that shared meshes never
  // change while rays and collision threads read them.
  if (cm.cm_aubSurfaceIndices.Count() == 0) cm.AddDefaultSurface();
  CString strFault;
  cm.CheckStructure(strFault);
}

void mdlWarnBrokenCollisionMesh(const CCollisionMesh &cm, const char *strFile) {
  if (cm.cm_iCheck != CMC_BROKEN) return;
  // Checked again only to describe the fault; the mesh stays broken.
  CCollisionMesh &cmCheck = const_cast<CCollisionMesh &>(cm);
  CString strFault;
  cmCheck.CheckStructure(strFault);
  conWarning("Collision mesh of \"%1\" is damaged (%2); it has no collision.\n", strFile, strFault);
}

// ---- positions

BOOL mdlLockCollisionPositions(const CCollisionMesh &cm, CRenderMesh *prm, SCollisionPositions &cp) {
  cp = SCollisionPositions();
  if (!cm.cm_bUseRenderingGeometry) {
    if (cm.cm_avPositions.Count() == 0) return FALSE;
    cp.cp_pubData = reinterpret_cast<const UBYTE *>(cm.cm_avPositions.sa_pItems);
    cp.cp_ctVertices = cm.cm_avPositions.Count();
    return TRUE;
  }
  if (prm == nullptr || cm.cm_ctVertices <= 0 || cm.cm_ubVtxBufferIndex >= prm->rm_avbVertexBuffers.Count()) {
    return FALSE;
  }
  CVertexBuffer *pvb = prm->rm_avbVertexBuffers[cm.cm_ubVtxBufferIndex].vbh_vb.Get();
  if (pvb == nullptr) return FALSE;
  const SQUAD sqBytes = (SQUAD)cm.cm_ctVertices * 12;
  const SQUAD sqEnd = (SQUAD)cm.cm_ulPositionsOffset + sqBytes;
  // A buffer kept in memory is read directly, from any thread.
  if (pvb->vb_aubContent.Count() > 0) {
    if (sqEnd > (SQUAD)pvb->vb_aubContent.Count()) return FALSE;
    cp.cp_pubData = pvb->vb_aubContent.sa_pItems + cm.cm_ulPositionsOffset;
    cp.cp_ctVertices = cm.cm_ctVertices;
    return TRUE;
  }
  // A device buffer is read on the main thread only (the device belongs to
  // it); the copy then stays for the collision threads.
  if (pvb->vb_iBuffer == 0 || (!thrIsMainThread() && thrGetMainThreadID() != THR_NO_THREAD_ID)) return FALSE;
  if (sqEnd > (SQUAD)gfxGetBufferSize(pvb->vb_iBuffer)) return FALSE;
  pvb->Download();
  if (sqEnd > (SQUAD)pvb->vb_aubContent.Count()) return FALSE;
  cp.cp_pubData = pvb->vb_aubContent.sa_pItems + cm.cm_ulPositionsOffset;
  cp.cp_ctVertices = cm.cm_ctVertices;
  return TRUE;
}

void mdlUnlockCollisionPositions(SCollisionPositions &cp) {
  if (cp.cp_pvbLocked != nullptr) cp.cp_pvbLocked->Unlock();
  cp = SCollisionPositions();
}

// ---- validation

namespace {

BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The unit normal at a corner from the two edges that leave it.
Vector3f CornerNormal(const Vector3f &vCorner, const Vector3f &vNext, const Vector3f &vPrev) {
  const Vector3f n = Cross(vNext - vCorner, vPrev - vCorner);
  const FLOAT fLength = std::sqrt(Dot(n, n));
  return n * std::min(1.0f / fLength, 3e38f);
}

BOOL IsBadNormal(const Vector3f &n) { return !IsFinite(n) || Dot(n, n) <= 1e-10f; }

}  // namespace

BOOL CCollisionMesh::Validate(CMesh *pmeshOwner) {
  const CString strMesh = pmeshOwner != nullptr && !pmeshOwner->GetFileName().IsEmpty()
                              ? CString::PrintF("\"%1\"", pmeshOwner->GetFileName())
                              : CString("<unnamed>");
  SCollisionPositions cp;
  if (!mdlLockCollisionPositions(*this, pmeshOwner != nullptr ? pmeshOwner->GetRenderMesh() : nullptr, cp)) {
    conWarning("Collision mesh %1 has no collision vertices; please reinitialize!\n", strMesh);
    return FALSE;
  }
  BOOL bValid = TRUE;
  const INDEX ctVertices = cm_bUseRenderingGeometry ? cm_ctVertices : cm_avPositions.Count();
  for (INDEX i = 0; i < ctVertices; i++) {
    const Vector3f v = cp.Get(i);
    if (IsFinite(v)) continue;
    conWarning("Collision mesh %1 has invalid vertex %2 (%3,%4,%5).\n", strMesh, i, v.x, v.y, v.z);
    bValid = FALSE;
  }
  for (INDEX iTri = 0; iTri < GetTriangleCount(); iTri++) {
    const INDEX ai[3] = {GetCorner(iTri * 3), GetCorner(iTri * 3 + 1), GetCorner(iTri * 3 + 2)};
    // A corner outside the vertices is a fault of its own; nothing to read.
    if (ai[0] < 0 || ai[0] >= ctVertices || ai[1] < 0 || ai[1] >= ctVertices || ai[2] < 0 || ai[2] >= ctVertices) {
      conWarning("Collision mesh %1 has triangle %2 with a corner outside its %3 vertices.\n", strMesh, iTri,
                 ctVertices);
      bValid = FALSE;
      continue;
    }
    const Vector3f v0 = cp.Get(ai[0]), v1 = cp.Get(ai[1]), v2 = cp.Get(ai[2]);
    if (!IsBadNormal(CornerNormal(v0, v1, v2)) && !IsBadNormal(CornerNormal(v1, v2, v0)) &&
        !IsBadNormal(CornerNormal(v2, v0, v1))) {
      continue;
    }
    const CString strCorners =
        CString::PrintF("(%1,%2,%3), (%4,%5,%6), (%7,%8,%9)", v0.x, v0.y, v0.z, v1.x, v1.y, v1.z, v2.x, v2.y, v2.z);
    conWarning("Collision mesh %1 has invalid triangle at coordinates %2.\n", strMesh, strCorners);
    bValid = FALSE;
  }
  mdlUnlockCollisionPositions(cp);
  return bValid;
}
