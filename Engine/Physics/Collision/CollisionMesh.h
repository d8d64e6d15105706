#pragma once
// The triangles model hulls collide with and rays hit, stored inside a mesh
// resource: per triangle a surface (material, sides) and edge and vertex
// flags, with a node tree over the mesh's box. Positions are the mesh's own
// or taken from a vertex buffer of the render mesh.
//
// Meshes come from content: CheckStructure runs once when a mesh is read
// (and when a hull takes a mesh built in memory), and a mesh that fails it
// answers no query. The queries themselves live in CollisionMeshQueries.h.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include <cstring>

class CDataType;
class CMaterialAttributes;
class CMesh;
class CRenderMesh;
class CVertexBuffer;

class CCollisionMeshSurface {
public:
  BOOL cms_bDoubleSided = FALSE;
  Ptr<CMaterialAttributes> cms_pmaAttributes;
  CDataType *mdGetDataType(void) const;
};

// Above 0xBFFF a leaf; else the top two bits the split axis and the low 14
// the split as a fraction of the mesh box.
class CCollisionMeshNode {
public:
  UWORD mnd_uwSplitOffset = 0xFFFF;
  UWORD mnd_uwFrontNodeIndex = 0;
  UWORD mnd_ctTriCount = 0;
  UWORD mnd_iFirstTri = 0;
  CDataType *mdGetDataType(void) const;

  BOOL IsLeaf(void) const { return mnd_uwSplitOffset > 0xBFFF; }
  INDEX GetSplitAxis(void) const { return mnd_uwSplitOffset >> 14; }
  INDEX GetSplitValue(void) const { return mnd_uwSplitOffset & 0x3FFF; }
};

// Edge and vertex flags of a triangle.
enum CollisionMeshEdgeVtxFlags : UBYTE {
  CMEV_VERTEX0 = 1, CMEV_VERTEX1 = 2, CMEV_VERTEX2 = 4,
  CMEV_EDGE01 = 8, CMEV_EDGE12 = 16, CMEV_EDGE20 = 32,
};

// How a mesh fared in its structure check (not stored).
enum CollisionMeshCheck : INDEX {
  CMC_UNCHECKED = 0,
  CMC_SOUND = 1,
  CMC_BROKEN = -1,   // answers no query
};

// Edge kinds of the tools' edge records.
enum eEdgeType : INDEX {
  ETY_INVALID = 0, ETY_CONVEX = 1, ETY_CONCAVE = 2, ETY_INTERIOR = 3, ETY_BOUNDARY = 4,
};

// A record of the tools that build collision meshes; only declared here.
class CCollisionMeshEdge {
public:
  INDEX cme_iVtx0 = -1;
  INDEX cme_iVtx1 = -1;
  INDEX cme_iTri = -1;
  eEdgeType cme_etyType = ETY_INVALID;
  UBYTE cme_ubEdgeInTriangle = 0;
  BOOL cme_bProcessed = FALSE;
  CDataType *mdGetDataType(void) const;
};

class CCollisionMesh {
public:
  CStaticArray<Vector3f> cm_avPositions;
  CStaticArray<UWORD> cm_auwIndices;
  CStaticArray<ULONG> cm_aulIndices;  // used whenever it is not empty
  CStaticArray<UBYTE> cm_aubSurfaceIndices;
  CStaticArray<CCollisionMeshSurface> cm_acmsSurfaces;
  CStaticStackArray<UBYTE> cm_aubEdgeVtxBits;
  CStaticArray<CCollisionMeshNode> cm_aNodes;
  CStaticArray<INDEX> cm_aiTriangles;
  Box3f cm_boxMesh = Box3f::Empty();
  BOOL cm_bUseRenderingGeometry = FALSE;
  UBYTE cm_ubVtxBufferIndex = 0;
  ULONG cm_ulPositionsOffset = 0;
  ULONG cm_ulNormalsOffset = 0xFFFFFFFFUL;
  // -1 in a mesh that uses the render geometry but has no collision data.
  INDEX cm_ctVertices = 0;
  // Not reflected: the result of the structure check.
  CollisionMeshCheck cm_iCheck = CMC_UNCHECKED;

  CDataType *mdGetDataType(void) const;

  // Three corner indices per triangle (the trailing one or two ignored).
  INDEX GetTriangleCount(void) const { return GetIndexCount() / 3; }
  INDEX GetIndexCount(void) const {
    return cm_aulIndices.Count() > 0 ? cm_aulIndices.Count() : cm_auwIndices.Count();
  }
  INDEX GetCorner(INDEX iIndex) const {
    return cm_aulIndices.Count() > 0 ? (INDEX)cm_aulIndices[iIndex] : (INDEX)cm_auwIndices[iIndex];
  }
  // The surface number of a triangle as stored: every triangle of a mesh
  // with one surface uses it; -1 for a triangle the array does not reach.
  INDEX GetStoredSurface(INDEX iTriangle) const {
    if (cm_acmsSurfaces.Count() == 1 && cm_aubSurfaceIndices.Count() <= 1) return 0;
    return iTriangle < cm_aubSurfaceIndices.Count() ? (INDEX)cm_aubSurfaceIndices[iTriangle] : -1;
  }
  // The edge and vertex flags of a triangle; 0xFF beyond the array.
  UBYTE GetEdgeVtxFlags(INDEX iTriangle) const {
    return iTriangle < cm_aubEdgeVtxBits.Count() ? cm_aubEdgeVtxBits[iTriangle] : (UBYTE)0xFF;
  }
  // Whether queries may walk the mesh: checked sound, with nodes and a
  // triangle list.
  BOOL IsQueryable(void) const {
    return cm_iCheck != CMC_BROKEN && cm_aNodes.Count() > 0 && cm_aiTriangles.Count() > 0;
  }

  // A mesh without surface indices gets one surface (single sided, no
  // material) that all its triangles use.
  void AddDefaultSurface(void);
  // Checks that the queries can walk the mesh without leaving an array: the
  // node tree lies inside its array and the walk from the root meets every
  // node at most once; node ranges lie inside the triangle list; listed
  // triangles and their corners inside the index and vertex counts;
  // surface numbers cover the triangles (one surface serves all). Sets
  // cm_iCheck; FALSE with the first fault described.
  BOOL CheckStructure(CString &strFault);
  // TRUE when the positions, vertices and triangles are valid; logs each
  // fault. The owner mesh holds the render geometry.
  BOOL Validate(CMesh *pmeshOwner);
};

// The positions of a collision mesh for one query: the mesh's own, or read
// from the render mesh's vertex buffer (which may be unaligned there).
struct SCollisionPositions {
  const UBYTE *cp_pubData = nullptr;
  INDEX cp_ctVertices = 0;
  CVertexBuffer *cp_pvbLocked = nullptr;  // to unlock after the query

  BOOL IsValid(void) const { return cp_pubData != nullptr; }
  Vector3f Get(INDEX iVertex) const {
    Vector3f v;
    memcpy(&v, cp_pubData + (size_t)iVertex * 12, 12);
    return v;
  }
};

// The positions of the mesh: with cm_bUseRenderingGeometry cm_ctVertices
// positions at the offset of the render mesh's vertex buffer, which must
// hold them all; else cm_avPositions. A buffer that lives only on the
// device is read (and its memory copy kept) on the main thread alone.
// FALSE with nothing locked when there are none.
BOOL mdlLockCollisionPositions(const CCollisionMesh &cm, CRenderMesh *prm, SCollisionPositions &cp);
void mdlUnlockCollisionPositions(SCollisionPositions &cp);

// The mesh's structure check after reading, with the default surface for a
// mesh without surface indices. The warning naming the file is the
// caller's (see mdlWarnBrokenCollisionMesh).
void mdlPrepareReadCollisionMesh(CCollisionMesh &cm);
// "Collision mesh of \"%1\" is damaged (%2); it has no collision.\n"
void mdlWarnBrokenCollisionMesh(const CCollisionMesh &cm, const char *strFile);
