#pragma once
// The triangles model hulls collide with and rays hit, stored inside a mesh
// resource: per triangle a surface (material, sides) and edge and vertex
// flags, with a node tree over the mesh's box. Positions are the mesh's own
// or taken from a vertex buffer of the render mesh.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Ptr.h"

class CDataType;
class CMaterialAttributes;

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

  CDataType *mdGetDataType(void) const;
};
