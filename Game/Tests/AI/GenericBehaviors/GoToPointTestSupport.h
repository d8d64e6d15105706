#pragma once
// For the tests of the go-to-point behaviours: the mover fixture's walker
// and brain, a world information that counts the straight-move questions
// (and may answer them all with no), and a floor of 10 m squares along z
// in the current world's mesh.

#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/World/Worlds/CurrentWorld.h"

class CGtpCountingWorldInfo : public CTestWorldInfo {
public:
  INDEX cwi_ctMoveTests = 0;
  BOOL cwi_bBlocked = FALSE;
  BOOL CanMoveFromAToB(const Vector3f &vA, const Vector3f &vB, FLOAT fFallHeight, FLOAT fJumpHeight) override {
    cwi_ctMoveTests++;
    return !cwi_bBlocked && CTestWorldInfo::CanMoveFromAToB(vA, vB, fFallHeight, fJumpHeight);
  }
};

class GoToPointFixture : public MoverFixture {
protected:
  CGtpCountingWorldInfo gtp_wi;
  CTriangularNavMesh *gtp_ptnm = nullptr;

  void SetUp(void) override {
    MoverFixture::SetUp();
    wldSetWorldInfo(&gtp_wi);
    gtp_ptnm = wldGetNavigationMesh(wldGetCurrentWorld());
    ASSERT_NE(gtp_ptnm, nullptr);
    NewWalker(Vector3f(1, 0, 1));
    // The scripting clock to the game's, which the mover fixture set back.
    StepTo(Now());
  }
  void TearDown(void) override {
    gtp_ptnm->Clear();
    MoverFixture::TearDown();
  }
  // Squares from z = 10 iFirst on, each (a, b, c) and (b, d, c) with
  // a = (0, 10i), b = (0, 10i + 10), c = (10, 10i), d = (10, 10i + 10),
  // linked along the strip; a gap of one square after iGap (none for -1)
  // leaves two unlinked pieces.
  void MakeFloor(INDEX ctSquares, INDEX iGap = -1) {
    gtp_ptnm->Clear();
    for (INDEX i = 0; i < ctSquares; i++) {
      const FLOAT fZ = (iGap >= 0 && i > iGap ? i + 1 : i) * 10.0f;
      for (const Vector3f &v : {Vector3f(0, 0, fZ), Vector3f(0, 0, fZ + 10), Vector3f(10, 0, fZ), Vector3f(10, 0, fZ + 10)}) {
        gtp_ptnm->tnm_avVertices.Push() = v;
      }
      const UWORD uwA = (UWORD)(4 * i), uwB = uwA + 1, uwC = uwA + 2, uwD = uwA + 3;
      for (UWORD uw : {uwA, uwB, uwC, uwB, uwD, uwC}) gtp_ptnm->tnm_auwNodeVertices.Push() = uw;
      const UWORD uwT0 = (UWORD)(2 * i), uwT1 = uwT0 + 1;
      const BOOL bBefore = i > 0 && i != iGap + 1, bAfter = i + 1 < ctSquares && i != iGap;
      const UWORD uwBefore = bBefore ? (UWORD)(uwT0 - 1) : (UWORD)NAV_NONE;
      const UWORD uwAfter = bAfter ? (UWORD)(uwT1 + 1) : (UWORD)NAV_NONE;
      // Sides a-b, b-c, c-a of the first triangle; b-d, d-c, c-b of the second.
      for (UWORD uw : {(UWORD)NAV_NONE, uwT1, uwBefore, uwAfter, (UWORD)NAV_NONE, uwT0}) {
        gtp_ptnm->tnm_auwNodeLinks.Push() = uw;
      }
    }
    gtp_ptnm->FillGrid(12, 4096.0f);
    gtp_ptnm->MarkCurrentAsStatic();
  }
};
