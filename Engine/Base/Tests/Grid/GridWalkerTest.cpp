#include "Engine/Base/Grid/GridWalker.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>
#include <set>
#include <utility>

namespace {

struct SWalkerRaster {
  std::set<std::pair<INDEX, INDEX>> wr_setCells;  // (column, row)
  FLOAT wr_fWorstDepthError = 0.0f;
};

// Depth of the test plane at a point.
FLOAT WalkerPlane(FLOAT x, FLOAT y) { return 0.25f * x - 0.5f * y + 3.0f; }

void WalkerFillSpan(void *pv, INDEX iRow, INDEX iFirst, INDEX iLast, FLOAT fDepth, FLOAT fStep) {
  SWalkerRaster *pwr = (SWalkerRaster *)pv;
  for (INDEX c = iFirst; c <= iLast; c++) {
    EXPECT_TRUE(pwr->wr_setCells.insert({c, iRow}).second) << "cell filled twice";
    const FLOAT fExpected = WalkerPlane(c + 0.5f, iRow + 0.5f);
    pwr->wr_fWorstDepthError = std::fmax(pwr->wr_fWorstDepthError, std::fabs(fDepth + fStep * (c - iFirst) - fExpected));
  }
}

Vector3f WalkerPoint(FLOAT x, FLOAT y) { return Vector3f(x, y, WalkerPlane(x, y)); }

}  // namespace

TEST(GridWalker, NewWalkerWalksNothingAndIsOpenOnEverySide) {
  CGridWalker gw;
  EXPECT_EQ(gw.gw_ctCount, 0);
  EXPECT_EQ(gw.gw_ulStepSign, 0x80000000UL);
  EXPECT_EQ(gw.gw_fExtentLeft, FLT_MAX);
  EXPECT_EQ(gw.gw_fExtentRight, FLT_MAX);
  EXPECT_EQ(gw.gw_fExtentUp, FLT_MAX);
  EXPECT_EQ(gw.gw_fExtentDown, FLT_MAX);
  CGridWalker gwOther;
  SWalkerRaster wr;
  EXPECT_EQ(CGridWalker::WalkPair(gw, gwOther, WalkerFillSpan, &wr), 0);
  EXPECT_TRUE(wr.wr_setCells.empty());
}

// The two halves of a triangle filled between its long edge and each short
// edge cover exactly the cells whose centres lie inside, with the depth of
// the triangle's plane.
TEST(GridWalker, PairsOfEdgesFillATriangleByCellCentres) {
  const Vector3f avTriangles[][3] = {
    {WalkerPoint(2.3f, 0.2f), WalkerPoint(7.9f, 3.6f), WalkerPoint(0.4f, 9.1f)},
    {WalkerPoint(-3.5f, -4.5f), WalkerPoint(6.5f, 1.5f), WalkerPoint(1.0f, 5.5f)},
  };
  for (const auto &av : avTriangles) {
    // Top, middle and bottom by y.
    const Vector3f &vTop = av[0], &vMid = av[1], &vBottom = av[2];
    CGridWalker gwLong, gwUpper, gwLower;
    gwLong.Setup(vTop, vBottom);
    gwUpper.Setup(vMid, vTop);  // either order
    gwLower.Setup(vMid, vBottom);
    EXPECT_EQ(gwUpper.gw_ulStepSign, 0UL);  // both upper edges run to higher x
    SWalkerRaster wr;
    const INDEX ctUpper = CGridWalker::WalkPair(gwLong, gwUpper, WalkerFillSpan, &wr);
    const INDEX ctLower = CGridWalker::WalkPair(gwLong, gwLower, WalkerFillSpan, &wr);
    EXPECT_EQ(ctUpper + ctLower, (INDEX)(std::ceil(vBottom.y - 0.5f) - std::ceil(vTop.y - 0.5f)));
    std::set<std::pair<INDEX, INDEX>> setExpected;
    for (INDEX r = -10; r < 20; r++) {
      for (INDEX c = -10; c < 20; c++) {
        const FLOAT x = c + 0.5f, y = r + 0.5f;
        if (y < vTop.y || y >= vBottom.y) continue;
        // Between the long edge and the short edge of the row's half.
        const Vector3f &vA = y < vMid.y ? vTop : vMid;
        const Vector3f &vB = y < vMid.y ? vMid : vBottom;
        const FLOAT fLong = vTop.x + (vBottom.x - vTop.x) * (y - vTop.y) / (vBottom.y - vTop.y);
        const FLOAT fShort = vA.x + (vB.x - vA.x) * (y - vA.y) / (vB.y - vA.y);
        if (x >= std::fmin(fLong, fShort) && x < std::fmax(fLong, fShort)) setExpected.insert({c, r});
      }
    }
    EXPECT_EQ(wr.wr_setCells, setExpected);
    EXPECT_LT(wr.wr_fWorstDepthError, 1e-4f);
  }
}

TEST(GridWalker, ExtentsClipTheSpansAndWalkersOnOtherRowsWalkNothing) {
  CGridWalker gwA, gwB;
  gwA.Setup(WalkerPoint(0.0f, 0.0f), WalkerPoint(0.0f, 10.0f));
  gwB.Setup(WalkerPoint(10.0f, 0.0f), WalkerPoint(10.0f, 10.0f));
  gwA.gw_fExtentRight = 4.0f;   // columns up to 4
  gwA.gw_fExtentDown = 2.0f;    // rows up to 2
  gwA.gw_fExtentLeft = -1.0f;   // columns from 1
  SWalkerRaster wr;
  EXPECT_EQ(CGridWalker::WalkPair(gwA, gwB, WalkerFillSpan, &wr), 10);
  std::set<std::pair<INDEX, INDEX>> setExpected;
  for (INDEX r = 0; r <= 2; r++) {
    for (INDEX c = 1; c <= 4; c++) setExpected.insert({c, r});
  }
  EXPECT_EQ(wr.wr_setCells, setExpected);

  CGridWalker gwC, gwD;
  gwC.Setup(WalkerPoint(0.0f, 0.0f), WalkerPoint(0.0f, 5.0f));
  gwD.Setup(WalkerPoint(5.0f, 2.0f), WalkerPoint(5.0f, 5.0f));
  EXPECT_EQ(CGridWalker::WalkPair(gwC, gwD, WalkerFillSpan, &wr), 0);
  EXPECT_EQ(gwC.gw_ctCount, 5);  // untouched
}
