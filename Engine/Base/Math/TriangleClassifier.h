#pragma once
// A loose octree over the triangles of one mesh surface: each node lists
// the triangles (as polygon numbers in one shared array) that lie in its
// loosened cube. Mesh tools build it; meshes store it with their surfaces.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Vector.h"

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
};
