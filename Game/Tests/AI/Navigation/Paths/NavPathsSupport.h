#pragma once
// For the tests of paths and navigation ray casts: the current world's mesh
// filled from plain lists (triangles wound as the builder winds them, links
// made from shared vertex pairs), or as a field of square cells.

#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <map>
#include <string>
#include <utility>
#include <vector>

class NavPathsFixture : public WorldInfoFixture {
protected:
  CWitWorldInfo *np_pwie = nullptr;
  CTriangularNavMesh *np_ptnm = nullptr;

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    np_pwie = NewWorldInfo();
    np_ptnm = wldGetNavigationMesh(wldGetCurrentWorld());
    ASSERT_NE(np_ptnm, nullptr);
  }
  void TearDown(void) override {
    np_ptnm->Clear();
    WorldInfoFixture::TearDown();
  }

  // The mesh of the vertices and the triangles (three vertex indices each);
  // triangles that share two vertices are linked.
  void MakeMesh(const std::vector<Vector3f> &av, const std::vector<UWORD> &auwTriangles) {
    np_ptnm->Clear();
    for (const Vector3f &v : av) np_ptnm->tnm_avVertices.Push() = v;
    for (UWORD uw : auwTriangles) np_ptnm->tnm_auwNodeVertices.Push() = uw;
    const INDEX ctTriangles = (INDEX)auwTriangles.size() / 3;
    std::map<std::pair<UWORD, UWORD>, INDEX> mEdges;
    for (INDEX t = 0; t < ctTriangles; t++) {
      for (INDEX e = 0; e < 3; e++) {
        np_ptnm->tnm_auwNodeLinks.Push() = NAV_NONE;
        const UWORD uw0 = auwTriangles[t * 3 + e], uw1 = auwTriangles[t * 3 + (e + 1) % 3];
        mEdges[{uw0, uw1}] = t;
      }
    }
    for (INDEX t = 0; t < ctTriangles; t++) {
      for (INDEX e = 0; e < 3; e++) {
        const UWORD uw0 = auwTriangles[t * 3 + e], uw1 = auwTriangles[t * 3 + (e + 1) % 3];
        auto it = mEdges.find({uw1, uw0});
        if (it != mEdges.end()) np_ptnm->tnm_auwNodeLinks[t * 3 + e] = (UWORD)it->second;
      }
    }
    np_ptnm->FillGrid(12, 4096.0f);
    np_ptnm->MarkCurrentAsStatic();
  }

  // Square cells of the size in rows along z and columns along x, from the
  // origin; a '#' in the plan is no cell, a digit gives the cell's height
  // in metres, anything else height 0. Each cell is two triangles: the
  // first over its -x/-z corner, the second over its +x/+z corner. Cells
  // at different heights do not share vertices, so they are linked by hand
  // (LinkSteps).
  void MakeField(const std::vector<std::string> &astrPlan, FLOAT fSize = 1.0f) {
    std::vector<Vector3f> av;
    std::vector<UWORD> auw;
    fl_aiCellTriangle.assign(astrPlan.size(), std::vector<INDEX>(astrPlan[0].size(), -1));
    std::map<std::pair<std::pair<INDEX, INDEX>, INDEX>, UWORD> mVertices;
    auto Vertex = [&](INDEX iX, INDEX iZ, INDEX iHeight) {
      auto key = std::make_pair(std::make_pair(iX, iZ), iHeight);
      auto it = mVertices.find(key);
      if (it != mVertices.end()) return it->second;
      av.push_back(Vector3f(iX * fSize, (FLOAT)iHeight, iZ * fSize));
      return mVertices[key] = (UWORD)(av.size() - 1);
    };
    for (INDEX iZ = 0; iZ < (INDEX)astrPlan.size(); iZ++) {
      for (INDEX iX = 0; iX < (INDEX)astrPlan[iZ].size(); iX++) {
        const char ch = astrPlan[iZ][iX];
        if (ch == '#') continue;
        const INDEX iH = ch >= '0' && ch <= '9' ? ch - '0' : 0;
        const UWORD uwA = Vertex(iX, iZ, iH), uwB = Vertex(iX, iZ + 1, iH), uwC = Vertex(iX + 1, iZ, iH);
        const UWORD uwD = Vertex(iX + 1, iZ + 1, iH);
        fl_aiCellTriangle[iZ][iX] = (INDEX)auw.size() / 3;
        for (UWORD uw : {uwA, uwB, uwC, uwB, uwD, uwC}) auw.push_back(uw);
      }
    }
    MakeMesh(av, auw);
  }
  // The first triangle of the cell.
  INDEX CellTriangle(INDEX iX, INDEX iZ) const { return fl_aiCellTriangle[iZ][iX]; }
  // Links the cell to its +x neighbour across their shared side whatever
  // their heights (the step between them).
  void LinkToNextInX(INDEX iX, INDEX iZ) {
    const INDEX t = CellTriangle(iX, iZ) + 1, tNext = CellTriangle(iX + 1, iZ);
    np_ptnm->tnm_auwNodeLinks[t * 3 + 1] = (UWORD)tNext;   // its d -> c side
    np_ptnm->tnm_auwNodeLinks[tNext * 3 + 0] = (UWORD)t;   // the neighbour's a -> b side
  }
  // The centre of a cell at the height of its plan.
  Vector3f CellCentre(INDEX iX, INDEX iZ, FLOAT fHeight = 0.0f, FLOAT fSize = 1.0f) const {
    return Vector3f((iX + 0.5f) * fSize, fHeight, (iZ + 0.5f) * fSize);
  }

private:
  std::vector<std::vector<INDEX>> fl_aiCellTriangle;
};
