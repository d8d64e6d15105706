#pragma once
// For the tests of the navigation mover: the mover test world with a floor
// of linked 10 m squares on the current world's navigation mesh, a world
// information whose straight ways reach only as far as the test says, and
// the mover installed on the walker's brain.

#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/World/Worlds/CurrentWorld.h"

// Straight ways over the mesh, but only those no longer (in x and z) than
// the reach; none with a negative reach.
class CNmtWorldInfo : public CTestWorldInfo {
public:
  FLOAT nw_fReach = 3e38f;
  BOOL CanMoveFromAToB(const Vector3f &vA, const Vector3f &vB, FLOAT fFall, FLOAT fJump) override {
    if (nw_fReach < 0.0f) return FALSE;
    const Vector3f vAB = vB - vA;
    if (vAB.x * vAB.x + vAB.z * vAB.z > nw_fReach * nw_fReach) return FALSE;
    return CTestWorldInfo::CanMoveFromAToB(vA, vB, fFall, fJump);
  }
};

class NavigationMoverFixture : public MoverFixture {
protected:
  CTriangularNavMesh *nm_ptnm = nullptr;
  CNmtWorldInfo nm_wi;

  void SetUp(void) override {
    MoverFixture::SetUp();
    wldSetWorldInfo(&nm_wi);
    nm_ptnm = wldGetNavigationMesh(wldGetCurrentWorld());
    ASSERT_NE(nm_ptnm, nullptr);
  }
  void TearDown(void) override {
    nm_ptnm->Clear();
    MoverFixture::TearDown();
  }
  // A floor of 10 m squares from z = 0 along +z (x from 0 to 10), linked
  // where they meet. Square i is triangles 2i (a, b, c) and 2i + 1
  // (b, d, c) with a = (0, 10i), b = (0, 10i + 10), c = (10, 10i) and
  // d = (10, 10i + 10) in x and z: 2i lies where x + z - 10i < 10.
  void MakeFloor(INDEX ctSquares) {
    nm_ptnm->Clear();
    for (INDEX i = 0; i <= ctSquares; i++) {
      nm_ptnm->tnm_avVertices.Push() = Vector3f(0, 0, i * 10.0f);
      nm_ptnm->tnm_avVertices.Push() = Vector3f(10, 0, i * 10.0f);
    }
    for (INDEX i = 0; i < ctSquares; i++) {
      const UWORD uwA = (UWORD)(2 * i), uwC = uwA + 1, uwB = uwA + 2, uwD = uwA + 3;
      for (UWORD uw : {uwA, uwB, uwC, uwB, uwD, uwC}) nm_ptnm->tnm_auwNodeVertices.Push() = uw;
      const UWORD uwT0 = (UWORD)(2 * i), uwT1 = uwT0 + 1;
      const UWORD uwBefore = i > 0 ? (UWORD)(uwT0 - 1) : (UWORD)NAV_NONE;
      const UWORD uwAfter = i + 1 < ctSquares ? (UWORD)(uwT1 + 1) : (UWORD)NAV_NONE;
      for (UWORD uw : {(UWORD)NAV_NONE, uwT1, uwBefore, uwAfter, (UWORD)NAV_NONE, uwT0}) {
        nm_ptnm->tnm_auwNodeLinks.Push() = uw;
      }
    }
    nm_ptnm->FillGrid(12, 4096.0f);
    nm_ptnm->MarkCurrentAsStatic();
  }
  // Cuts the link between square i and the next.
  void CutAfterSquare(INDEX i) {
    nm_ptnm->tnm_auwNodeLinks[(2 * i + 1) * 3 + 0] = NAV_NONE;
    nm_ptnm->tnm_auwNodeLinks[(2 * i + 2) * 3 + 2] = NAV_NONE;
  }
  // A fresh navigation mover on the walker's brain, the step record filled.
  CMNavigationMovingType *InstallNavigation(void) {
    CMNavigationMovingType *pmcTemplate = NewMover<CMNavigationMovingType>();
    mf_pbr->SetMover(pmcTemplate, MR_AREA);
    aiDeleteMover(pmcTemplate);
    PrepareStep();
    return static_cast<CMNavigationMovingType *>(mf_pbr->en_hmcCharacterMover);
  }
  const CTriangularPathFinder &Path(CMNavigationMovingType *pmc) { return *pmc->mc_ptpfPathFinder; }
};
