#pragma once
// For tests of navigation obstacles and the domain step: a current world
// (from the entity-command fixture) whose mesh is a strip of 10 m quads
// along x, each of two linked static triangles, and obstacle entities made
// on it. The world's entities and the mesh go with the test.
//
// Quad i spans x = 10 i .. 10 i + 10 and z = 0 .. 10; its triangles are
// 2i (the half with x + z below the quad's diagonal) and 2i + 1.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/AI/Navigation/Support/NavObstacleTestEntity.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include <vector>

class CNavigationDomain;
class CTriangularNavMesh;

class NavObstacleWorldFixture : public EntityCommandsFixture {
protected:
  CNavigationDomain *nowf_pnd = nullptr;
  CTriangularNavMesh *nowf_ptnm = nullptr;

  void SetUp(void) override;
  void TearDown(void) override;

  // The static strip of ctQuads quads, in its grid.
  void MakeStrip(INDEX ctQuads);
  // An obstacle entity of the default 1 x 1 x 1 bounds (0.2 more each
  // side for the obstacle) standing at the point, turned by the heading
  // (radians).
  CNavObstacleTestEntity *NewObstacle(const Vector3f &vAt, FLOAT fHeading = 0.0f);
  // The domain step.
  void Step(void);
};

// A placement at the point turned by heading, pitch and bank (radians).
QuatVect nowfPlacement(const Vector3f &vAt, FLOAT fHeading = 0.0f, FLOAT fPitch = 0.0f, FLOAT fBank = 0.0f);
