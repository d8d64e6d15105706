#pragma once
// A loose octree over the triangles of one mesh surface: each node lists
// the triangles (three vertex indices each, a range of one shared array)
// that lie in its loosened cube. Mesh tools build it; meshes store it with
// their surfaces. The box query gathers the indices of every node whose
// cube meets a box:
//
//   CGlobalStackArray<UWORD> auwIndices;
//   if (rms.rms_tcOctTree.FindTriangles(auwIndices, boxModel)) ...
//
// Octrees come from mesh files: child links that do not lead forward or
// leave the node array, and index ranges outside the index list, are
// skipped, so a query always ends.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/GlobalStackArray.h"

class CDataType;

class CTCNode {
public:
  Vector3f tcn_vCenter = Vector3f(0, 0, 0);
  FLOAT tcn_fSize = 0.0f;
  INDEX tcn_aiChild[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  // The node's polygons: tcn_iSize entries from tcn_iOffset on.
  INDEX tcn_iOffset = 0;
  INDEX tcn_iSize = 0;
  CDataType *mdGetDataType(void) const;
};

class CTriangleClassifier {
public:
  Box3f tc_boxEnvelope = Box3f::Empty();
  CStaticStackArray<UWORD> tc_auwClassifiedPolygons;
  CStaticStackArray<CTCNode> tc_atcnNodes;
  FLOAT tc_fLooseness = 2.0f;
  BOOL tc_bFirstPass = TRUE;  // not stored
  CDataType *mdGetDataType(void) const;

  // An octree without nodes holds nothing.
  BOOL IsEmpty(void) const { return tc_atcnNodes.Count() == 0; }
  // 0 for an empty octree (the output untouched); otherwise runs the query
  // and returns 1.
  BOOL FindTriangles(CGlobalStackArray<UWORD> &auwOut, const Box3f &box) const;
  // The output (on top of its thread's global stack) gets the indices of
  // every node reached: a child's cube wholly inside the box gives its whole
  // subtree, children before parents; one that meets the box (faces
  // included) is visited; the root's own indices always come last.
  void QueryBox(CGlobalStackArray<UWORD> &auwOut, const Box3f &box) const;
};
