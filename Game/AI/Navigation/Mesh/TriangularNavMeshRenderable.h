#pragma once
// The debugging displays of the navigation mesh. The world information owns
// one CTriangularNavMeshRenderable: while editor objects are shown it draws
// the current world's triangles in use, solid and wired over the floor, and
// a rebuild request from the editor builds the mesh again. CNavMeshRenderable
// is an inert stand-in that has no box and draws nothing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Rendering/Renderables/Renderable.h"

// The mesh's look and its place among the translucent objects.
#define NAV_RENDER_SORT_KEY 0x0008012CUL
#define NAV_RENDER_SOLID_COLOR 0xFF003F00UL
#define NAV_RENDER_WIRE_COLOR 0xFFFFFF00UL

// The second switch of the mesh display, on unless someone turns it off.
extern BOOL nav_bShowNavigationMesh;

class CTriangularNavMeshRenderable : public CRenderable {
public:
  // After each rebuild: every triangle's centroid, and a pair (triangle,
  // neighbour) for every link.
  CStaticStackArray<Vector3f> nmr_avTriangleCenters;
  CStaticStackArray<UWORD> nmr_auwLinkIndices;

  CTriangularNavMeshRenderable();
  ~CTriangularNavMeshRenderable() override;
  CDataType *mdGetDataType(void) const override;
  // The mesh lies anywhere in the world.
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // One command while editor objects are shown, else none.
  CObjRenCmd *CollectRenderCommands(void) override;
  // Rebuilds the current world's mesh with statistics and refreshes the
  // centroids and link pairs; the code guard without a world.
  void RequestRebuild(void) override;
  void Render(CObjRenCmd *porc) override;
};

class CNavMeshRenderable : public CRenderable {
public:
  ~CNavMeshRenderable() override;
  CDataType *mdGetDataType(void) const override;
  // Empty: never culled in, never drawn.
  Box3f GetBoundingBox(void) const override { return Box3f(3e38f, 3e38f, 3e38f, -3e38f, -3e38f, -3e38f); }
  FLOAT TestRay(void) override { return 0.0f; }
};
