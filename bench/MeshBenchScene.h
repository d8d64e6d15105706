#pragma once
// The level geometry of the collision-mesh benchmarks: a floor of 100,000
// triangles (250 x 200 cells of 1 m, x from -125 to 125, z from -100 to
// 100, at height 0, facing up). One collision mesh's 16-bit node fields
// address fewer listed triangles, so the floor is held by several
// collision meshes (leaves of up to four triangles: eight meshes of
// 12,500), each a model hull; Bullet gets all triangles in one
// btBvhTriangleMeshShape.

#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include <vector>

class CModelHull;

#define MBS_CELLS_X 250
#define MBS_CELLS_Z 200
#define MBS_HALF_X 125.0f
#define MBS_HALF_Z 100.0f
#define MBS_LEAF 4

struct SMeshBenchFloor {
  std::vector<Vector3f> mbf_av;
  std::vector<SMeshTestTriangle> mbf_att;
  std::vector<Ptr<CModelConfiguration>> mbf_apmc;  // one per collision mesh
};

// Declares the reflected types once and builds the floor on first use.
const SMeshBenchFloor &benchMeshFloor(void);
// Model hulls of the floor's collision meshes at the origin (deleted by the
// caller with obDeleteObject).
std::vector<CModelHull *> benchNewMeshFloorHulls(void);
