#pragma once
// The level geometry of the collision-mesh benchmarks: a floor of 100,000
// triangles (250 x 200 cells of 1 m, x from -125 to 125, z from -100 to
// 100, at height 0, facing up). One collision mesh's 16-bit node fields
// address fewer listed triangles, so the floor is held by several
// collision meshes (leaves of up to four triangles: eight meshes of
// 12,500), each a model hull; Bullet gets all triangles in one
// btBvhTriangleMeshShape.

#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include <memory>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

class CModelHull;
class CHull;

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
// Model hulls of the floor's collision meshes at the origin with their
// boxes, deleted with it; Collide runs the pair test of a primitive hull
// against each floor hull whose box meets the primitive's box, as the
// collision grid pairs them.
struct SMeshFloorHulls {
  std::vector<CModelHull *> mfh_aphu;
  std::vector<Box3f> mfh_abox;
  SMeshFloorHulls(void);
  ~SMeshFloorHulls(void);
  SMeshFloorHulls(const SMeshFloorHulls &) = delete;
  SMeshFloorHulls &operator=(const SMeshFloorHulls &) = delete;
  void Collide(SCollisionThreadContext &ctc, CHull *phu, FPrimitivePairTest pfTest, const Box3f &boxPrimitive) const;
};

// Whether two axis-aligned boxes meet, as the collision grid pairs hulls.
inline BOOL benchBoxesOverlap(const Box3f &a, const Box3f &b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

#if VIMO_BENCH_BULLET
// The floor's triangles in one btBvhTriangleMeshShape, as an object of a
// collision world of its own; PairContacts counts the contacts of Bullet's
// pair test of an object against it.
struct SBulletMeshFloor {
  std::vector<int> bmf_aiIndices;
  std::vector<btScalar> bmf_afVertices;
  std::unique_ptr<btTriangleIndexVertexArray> bmf_ptiva;
  std::unique_ptr<btBvhTriangleMeshShape> bmf_pshMesh;
  btDefaultCollisionConfiguration bmf_cfg;
  btCollisionDispatcher bmf_dispatcher{&bmf_cfg};
  btDbvtBroadphase bmf_broadphase;
  btCollisionWorld bmf_world{&bmf_dispatcher, &bmf_broadphase, &bmf_cfg};
  btCollisionObject bmf_coMesh;

  SBulletMeshFloor(void);
  ~SBulletMeshFloor(void);
  SQUAD PairContacts(btCollisionObject &co);
};
#endif
