#pragma once
// Navigation obstacles: an aspect of a movable thing that tells the world's
// navigation domain where it stands. A free obstacle only sits in the
// domain's grid of moving obstacles, where navigation ray casts test it;
// once a ray cast hits it, it and every obstacle sharing a static triangle
// with it (its island) are cut out of the mesh at the next domain step, and
// uncut when one of them moves.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/World/Aspects/Aspect.h"

class CTriangularNavMesh;

// The obstacle's bits of its aspect flags; ASF_ADDEDTODOMAIN marks it
// registered with the domain.
enum NavigationObstacleFlags : ULONG {
  ASF_MOVED = 0x10000,     // its placement changed since the last step
  ASF_RAY_HIT = 0x20000,   // a navigation ray cast hit it since the last step
};

// An oriented box: centre, three unit axes and the half extents along them.
struct SNavObstacleBox {
  Vector3f nob_vCenter = Vector3f(0, 0, 0);
  Vector3f nob_avAxes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
  Vector3f nob_vHalfExtents = Vector3f(0, 0, 0);
};

class CNavObstacle : public CAspect {
public:
  // The static triangles the footprint touches, and their neighbours.
  CStaticStackArray<UWORD> no_auwStaticTriangles;
  // Its entry in the domain's grid of moving obstacles; -1 while it belongs
  // to a cut island or is not registered.
  INDEX no_iGridEntry = -1;
  // Not reflected: the fixed x/z footprint of the older registration.
  Box2f no_boxFootprint = Box2f(0, 0, 0, 0);

  CNavObstacle();
  // Leaves the domain.
  ~CNavObstacle() override;
  CDataType *mdGetDataType(void) const override;
  // The aspect's activation, then registration with the current world's
  // domain.
  void Activate(void) override;
  // The aspect's behaviour, then ASF_MOVED.
  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override;

  BOOL IsRegistered(void) const { return (as_ulFlags & ASF_ADDEDTODOMAIN) != 0; }
  // The owner's bounding box grown by 0.2 on every side; (-1..1) without an
  // owner.
  Box3f GetLocalBox(void) const;
  // The x/z range of the local box turned and moved by the absolute
  // placement.
  Box2f GetGridRect(void) const;
  // The local box turned and moved by the absolute placement.
  SNavObstacleBox GetOrientedBox(void) const;
  // The four corners of the footprint rectangle in x/z (y 0), always in
  // the same turn about the vertical.
  void GetFootprint(Vector3f avCorners[4]) const;
  // The static triangles of the mesh that the footprint touches, and
  // their neighbours, into no_auwStaticTriangles.
  void RecomputeStaticTriangles(const CTriangularNavMesh &tnm);
};

// The footprint rectangle of an oriented box (see CNavObstacle).
void navGetBoxFootprint(const SNavObstacleBox &nob, Vector3f avCorners[4]);

class CNavObstacleIsland : public CObject {
public:
  CDynamicContainer<CNavObstacle> noi_cnoObstacles;   // not owned
  BOOL noi_bDirty = FALSE;   // not reflected: dissolved at the next step

  CNavObstacleIsland() { noi_cnoObstacles.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
};
