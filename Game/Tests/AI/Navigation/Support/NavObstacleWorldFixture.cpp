/*
 * Lays out flat ground for obstacle tests in the current world's own navigation mesh. SetUp looks
 * up the domain and its mesh once, and MakeStrip, Step and TearDown work through those pointers.
 * MakeStrip clears the mesh first, so each call replaces the strip before it.
 */
#include "Game/Tests/AI/Navigation/Support/NavObstacleWorldFixture.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

QuatVect nowfPlacement(const Vector3f &vAt, FLOAT fHeading, FLOAT fPitch, FLOAT fBank) {
  return QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, fPitch, fBank)), vAt);
}

void NavObstacleWorldFixture::SetUp(void) {
  EntityCommandsFixture::SetUp();
  CNavObstacleTestEntity::DeclareTypes();
  nowf_pnd = wldGetCurrentWorld()->wo_pndNavigation;
  ASSERT_NE(nowf_pnd, nullptr);
  nowf_ptnm = nowf_pnd->nd_ptnmTriNavMesh;
  ASSERT_NE(nowf_ptnm, nullptr);
}

void NavObstacleWorldFixture::TearDown(void) {
  // The obstacles leave the domain before the mesh goes.
  CWorld *pwo = wldGetCurrentWorld();
  while (pwo != nullptr && pwo->wo_cenEntities.Count() > 0) pwo->wo_cenEntities[0]->Delete();
  // Null when SetUp stopped at one of its assertions, since TearDown runs even then.
  if (nowf_ptnm != nullptr) nowf_ptnm->Clear();
  EntityCommandsFixture::TearDown();
}

void NavObstacleWorldFixture::MakeStrip(INDEX ctQuads) {
  CTriangularNavMesh &tnm = *nowf_ptnm;
  tnm.Clear();
  for (INDEX i = 0; i < ctQuads; i++) {
    const FLOAT fX = i * 10.0f;
    const UWORD uwA = tnm.AddVertex(Vector3f(fX, 0.0f, 0.0f));
    const UWORD uwB = tnm.AddVertex(Vector3f(fX, 0.0f, 10.0f));
    const UWORD uwC = tnm.AddVertex(Vector3f(fX + 10.0f, 0.0f, 0.0f));
    const UWORD uwD = tnm.AddVertex(Vector3f(fX + 10.0f, 0.0f, 10.0f));
    const UWORD uwT0 = tnm.AddTriangle(uwA, uwB, uwC, (UWORD)(i * 2));
    const UWORD uwT1 = tnm.AddTriangle(uwB, uwD, uwC, (UWORD)(i * 2 + 1));
    // Edges: a-b left, b-c diagonal, c-a front; b-d back, d-c right, c-b.
    tnm.tnm_auwNodeLinks[uwT0 * 3 + 0] = i > 0 ? (UWORD)(uwT0 - 1) : (UWORD)NAV_NONE;
    tnm.tnm_auwNodeLinks[uwT0 * 3 + 1] = uwT1;
    // Links sit at triangle * 3 + edge, and this one names a triangle the next pass adds. With two
    // quads, triangle 1 leads over its right edge to 2, and 2 over its left edge back to 1; edge 0
    // of triangle 0 and edge 1 of triangle 3, the ends of the strip, get NAV_NONE.
    tnm.tnm_auwNodeLinks[uwT1 * 3 + 1] = i + 1 < ctQuads ? (UWORD)(uwT1 + 1) : (UWORD)NAV_NONE;
    tnm.tnm_auwNodeLinks[uwT1 * 3 + 2] = uwT0;
  }
  tnm.MarkCurrentAsStatic();
}

CNavObstacleTestEntity *NavObstacleWorldFixture::NewObstacle(const Vector3f &vAt, FLOAT fHeading) {
  return CNavObstacleTestEntity::Create(Box3f(-0.5f, 0.0f, -0.5f, 0.5f, 1.0f, 0.5f), nowfPlacement(vAt, fHeading));
}

void NavObstacleWorldFixture::Step(void) { nowf_pnd->Step(); }
