/*
 * Turns a handful of hulls placed in code into a navigation mesh and lets a test read the result
 * back. AddFloor puts the geometry into the current world and Seed stores start positions in the
 * mesh, so both must come before Build, which runs a temporary builder on that same mesh. Corner
 * and CountConnected then read its flat arrays, three entries to a triangle. World and mesh are
 * made afresh for each test.
 */
#pragma once
// For the tests of the navigation mesh builder: a current world whose model
// hulls are flat floors made in code, and checks over the built mesh.

#include "Game/AI/Navigation/Builder/NavMeshBuilder.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

class NavMeshBuilderFixture : public ::testing::Test {
protected:
  CWorld *nbf_pwo = nullptr;
  CTriangularNavMesh *nbf_ptnm = nullptr;

  void SetUp(void) override {
    sltDeclareScriptLua("Engine");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    nbf_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(nbf_pwo, FALSE);
    nbf_ptnm = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  }
  void TearDown(void) override {
    obDeleteObject(nbf_ptnm);
    nbf_ptnm = nullptr;
    // Deleting a hull has to take it off this list, or the loop would not end. The count is read
    // anew each time, as a subtree may hold more than one hull.
    CCollisionDomain *pcd = nbf_pwo->wo_pcdCollision;
    while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
  }
  // A level floor from (x0, z0) to (x1, z1) at height y, as a model hull of
  // nx x nz quads.
  CModelHull *AddFloor(FLOAT fX0, FLOAT fZ0, FLOAT fX1, FLOAT fZ1, FLOAT fY, INDEX nx = 2, INDEX nz = 2) {
    // The mesh is made around the origin from half sizes and then placed by its middle: a floor
    // from (20, 0) to (30, 10) has half sizes of 5 and stands at x = 25, z = 5.
    std::vector<Vector3f> av;
    std::vector<SMeshTestTriangle> att;
    phytMakeFloor(nx, nz, (fX1 - fX0) * 0.5f, (fZ1 - fZ0) * 0.5f, 0.0f, av, att);
    CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
    phu->SetModelConfiguration(phytNewMeshConfiguration(phytNewCollisionMesh(av, att)));
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->SetAbsolutePlacement(
      QuatVect(Quaternion::Identity(), Vector3f((fX0 + fX1) * 0.5f, fY, (fZ0 + fZ1) * 0.5f)));
    phu->Activate();
    return phu;
  }
  void Seed(const Vector3f &v) { nbf_ptnm->tnm_avStartingPositions.Push(v); }
  void Build(void) { CNavMeshBuilder(nbf_ptnm).Run(); }

  INDEX TriangleCount(void) const { return nbf_ptnm->GetTriangleCount(); }
  Vector3f Corner(INDEX t, INDEX c) const {
    return nbf_ptnm->tnm_avVertices[nbf_ptnm->tnm_auwNodeVertices[t * 3 + c]];
  }
  // Every triangle reachable through links from triangle 0.
  INDEX CountConnected(void) const {
    // The list of found triangles is also the queue. It grows while it is walked, so it is walked
    // by index. A result equal to TriangleCount means the mesh is in one piece.
    const INDEX ct = TriangleCount();
    if (ct == 0) return 0;
    std::vector<BOOL> ab((size_t)ct, FALSE);
    std::vector<INDEX> ai = {0};
    ab[0] = TRUE;
    for (size_t i = 0; i < ai.size(); i++) {
      for (INDEX j = 0; j < 3; j++) {
        const UWORD uw = nbf_ptnm->tnm_auwNodeLinks[ai[i] * 3 + j];
        if (uw == NAV_NONE || ab[uw]) continue;
        ab[uw] = TRUE;
        ai.push_back(uw);
      }
    }
    return (INDEX)ai.size();
  }
};
