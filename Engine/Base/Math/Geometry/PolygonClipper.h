#pragma once
// Clipping a convex polygon against planes, with the attributes of its
// vertices carried along. The caller fills the input streams (one element
// per vertex), clips against one plane, then swaps so that the result is
// the input of the next plane:
//
//   pc.pc_csPositions.cs_aIn ... = the triangle's corners and attributes;
//   for each plane: { pc.ClipByPlane(pl); pc.TakeOutput(); if empty: stop }
//
// Positions and second positions are always clipped; the other streams
// only when they have input elements. The kept side is distance >= 0.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// Most bone influences a clipped vertex gathers (four from each corner of
// its source triangle).
#define PC_MAX_INFLUENCES 12

// The bone influences of one vertex; a count outside 0..12 is read as the
// nearest of them.
struct SBoneWeightRecord {
  SLONG bwr_aiIndices[PC_MAX_INFLUENCES];
  FLOAT bwr_afWeights[PC_MAX_INFLUENCES];
  INDEX bwr_ctCount;
};

template<class T> struct SClipStream {
  CStaticStackArray<T> cs_aIn;
  CStaticStackArray<T> cs_aOut;
};

class CPolygonClipper {
public:
  SClipStream<Vector3f> pc_csPositions;
  SClipStream<Vector3f> pc_csPositions2;
  SClipStream<Vector3f> pc_csNormals;
  SClipStream<SBoneWeightRecord> pc_csWeights;
  SClipStream<Vector2f> pc_csTexCoords;
  SClipStream<Vector2f> pc_csTexCoords2;

  // The polygon's vertex count: the positions' input count.
  INDEX GetVertexCount(void) const { return pc_csPositions.cs_aIn.Count(); }
  // Appends the part of the input polygon on the plane's kept side to the
  // outputs: the start vertex of every kept edge, and a new vertex where an
  // edge crosses the plane. A vertex exactly on the plane comes once.
  void ClipByPlane(const Plane4f &pl);
  // The outputs become the inputs; the outputs are emptied (storage kept).
  void TakeOutput(void);
  // Every input and output emptied, storage kept.
  void EmptyStreams(void);
  // Frees the storage of all twelve arrays (their steps stay).
  void Clear(void);
};
