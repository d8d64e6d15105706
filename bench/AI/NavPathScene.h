#pragma once
// The scene of the path search benchmark (bench/AI/NavPathBench.cpp): a flat
// terrain of 200 m x 200 m with 50 boxes of 2 to 10 m, 1 to 4 m high and
// turned about y, all static model hulls as the mesh builder samples them;
// the navigation mesh that Build makes of them from one seed in the middle;
// and 10,000 pairs of points on that mesh, each on a random triangle at a
// random barycentric place (fixed seeds).
//
// When Build leaves the mesh empty, or VIMO_BENCH_NAV_GRID=1 is set, the
// mesh is made here instead: a grid of 2 m quads over the terrain split
// into two triangles each, without the triangles a box stands on, cut to
// what the seed reaches and linked edge to edge, wound as the builder winds
// them. Either way the mesh's arrays are kept, so that every case loads the
// same triangles without building again.
//
//   const SNavBenchScene &nbs = navbScene();
//   navbLoadMesh(nbs, *wldGetNavigationMesh(pwo));

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <vector>

class CTriangularNavMesh;

struct SNavBenchPair {
  Vector3f nbp_vStart;
  Vector3f nbp_vEnd;
  UWORD nbp_uwStartTriangle;
  UWORD nbp_uwEndTriangle;
};

struct SNavBenchScene {
  std::vector<Vector3f> nbs_avVertices;
  std::vector<UWORD> nbs_auwTriangles;  // three vertex indices per triangle
  std::vector<UWORD> nbs_auwLinks;      // three per triangle, 0xFFFF on the border
  BOOL nbs_bFromBuilder = FALSE;        // else the grid mesh
  std::vector<SNavBenchPair> nbs_anbp;

  INDEX TriangleCount(void) const { return (INDEX)nbs_auwTriangles.size() / 3; }
};

constexpr INDEX NAVB_PAIRS = 10000;

// Made by the first call of the process (a world of its own, made and
// stopped again); the same afterwards.
const SNavBenchScene &navbScene(void);
// The scene's triangles as the mesh's static part, as Build leaves it: the
// arrays, every triangle in the grid in order, marked static.
void navbLoadMesh(const SNavBenchScene &nbs, CTriangularNavMesh &tnm);
