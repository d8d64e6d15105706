// The ear-clipping triangulator: ears first, a fan (reported once) for a
// ring without ears, an error for fewer than three points, and degenerate
// triangles dropped on request.

#include "Game/AI/Navigation/Obstacles/Cutting/NavMeshCutter.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cmath>
#include <thread>
#include <vector>

namespace {

class PolygonTriangulator : public ::testing::Test {
protected:
  void SetUp(void) override {
    rttDeclareCore("Engine");
    svcStartConsole();
  }
  void TearDown(void) override { svcStopConsole(); }
};

std::vector<Vector3f> Ring(std::initializer_list<std::pair<FLOAT, FLOAT>> axz) {
  std::vector<Vector3f> av;
  for (const auto &xz : axz) av.push_back(Vector3f(xz.first, 0.0f, xz.second));
  return av;
}

// The x/z area of the triangles, positive in the mesh's winding.
DOUBLE Area(const std::vector<Vector3f> &av, const CStaticStackArray<INDEX> &ai, BOOL &bAllPositive) {
  DOUBLE dArea = 0;
  bAllPositive = TRUE;
  for (INDEX i = 0; i + 2 < ai.Count(); i += 3) {
    const Vector3f &v0 = av[ai[i]], &v1 = av[ai[i + 1]], &v2 = av[ai[i + 2]];
    const DOUBLE d = 0.5 * ((DOUBLE)(v1.z - v0.z) * (v2.x - v0.x) - (DOUBLE)(v1.x - v0.x) * (v2.z - v0.z));
    bAllPositive &= d > 0;
    dArea += d;
  }
  return dArea;
}

}  // namespace

TEST_F(PolygonTriangulator, FewerThanThreePointsAreAnError) {
  CLogLines ll(LL_ERROR);
  const std::vector<Vector3f> av = Ring({{0, 0}, {1, 0}});
  CStaticStackArray<INDEX> ai;
  navTriangulatePolygon(av.data(), 2, Vector3f(0, 1, 0), ai, FALSE);
  EXPECT_EQ(ai.Count(), 0);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Could not triple polygon with 2 vertices\n"});
  navTriangulatePolygon(av.data(), 0, Vector3f(0, 1, 0), ai, FALSE);
  EXPECT_TRUE(ll.Has("Could not triple polygon with 0 vertices\n"));
}

// Rings in the mesh's winding give n - 2 triangles in that winding that
// cover the ring.
TEST_F(PolygonTriangulator, EarsCoverTheRingInItsWinding) {
  struct {
    const char *strCase;
    std::vector<Vector3f> av;
    DOUBLE dArea;
  } aCases[] = {
      {"triangle", Ring({{0, 0}, {0, 10}, {10, 0}}), 50},
      {"square", Ring({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 100},
      {"L shape", Ring({{0, 0}, {0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}}), 64},
      {"comb", Ring({{0, 0}, {0, 10}, {2, 10}, {2, 2}, {4, 2}, {4, 10}, {6, 10}, {6, 0}}), 44},
      {"collinear point", Ring({{0, 0}, {0, 5}, {0, 10}, {10, 0}}), 50},
  };
  CLogLines ll(LL_ALL);
  for (const auto &c : aCases) {
    CStaticStackArray<INDEX> ai;
    navTriangulatePolygon(c.av.data(), (INDEX)c.av.size(), Vector3f(0, 1, 0), ai, FALSE);
    EXPECT_EQ(ai.Count(), ((INDEX)c.av.size() - 2) * 3) << c.strCase;
    BOOL bPositive;
    EXPECT_NEAR(Area(c.av, ai, bPositive), c.dArea, 1e-4) << c.strCase;
    EXPECT_TRUE(bPositive) << c.strCase;
  }
  EXPECT_FALSE(ll.HasSubstring("Generating fan")) << "every ring above has ears";
  // The first ear is clipped first: the triangle's single (0, 1, 2).
  CStaticStackArray<INDEX> ai;
  navTriangulatePolygon(aCases[0].av.data(), 3, Vector3f(0, 1, 0), ai, FALSE);
  EXPECT_EQ(std::vector<INDEX>(&ai[0], &ai[0] + 3), (std::vector<INDEX>{0, 1, 2}));
}

// A ring turned the other way has no convex vertex, so no ear: it is closed
// as a fan from its first vertex, and the fan is reported once.
TEST_F(PolygonTriangulator, ARingWithoutAnEarBecomesAFanReportedOnce) {
  CLogLines ll(LL_ALL);
  const std::vector<Vector3f> av = Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  CStaticStackArray<INDEX> ai;
  navTriangulatePolygon(av.data(), 4, Vector3f(0, 1, 0), ai, FALSE);
  navTriangulatePolygon(av.data(), 4, Vector3f(0, 1, 0), ai, FALSE);
  ASSERT_EQ(ai.Count(), 12);
  EXPECT_EQ(std::vector<INDEX>(&ai[0], &ai[0] + 6), (std::vector<INDEX>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(ll.Count(LL_ALL, "Generating fan\n"), 1);
  EXPECT_EQ(ll.Count(2, "Generating fan\n"), 1);
}

// Another normal projects onto another plane: a ring upright in x/y.
TEST_F(PolygonTriangulator, TheLargestNormalComponentIsDropped) {
  std::vector<Vector3f> av = {Vector3f(0, 0, 0), Vector3f(10, 0, 0), Vector3f(10, 10, 0), Vector3f(0, 10, 0)};
  CLogLines ll(LL_ALL);
  CStaticStackArray<INDEX> ai;
  navTriangulatePolygon(av.data(), 4, Vector3f(0.1f, 0.2f, -1.0f), ai, FALSE);
  EXPECT_EQ(ai.Count(), 6);
  EXPECT_FALSE(ll.HasSubstring("Generating fan"));
}

TEST_F(PolygonTriangulator, DegenerateTrianglesAreDroppedOnlyOnRequest) {
  const FLOAT fNaN = std::nanf("");
  struct {
    const char *strCase;
    std::vector<Vector3f> av;
    INDEX ctKept;
  } aCases[] = {
      {"sound square", Ring({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 2},
      {"repeated point", Ring({{0, 0}, {0, 10}, {0, 10}, {10, 0}}), 1},
      {"all on a line", Ring({{0, 0}, {0, 5}, {0, 10}, {0, 20}}), 0},
      {"not a number", Ring({{0, 0}, {0, 10}, {fNaN, 10}, {10, 0}}), 1},
  };
  for (const auto &c : aCases) {
    CStaticStackArray<INDEX> aiAll, aiKept;
    navTriangulatePolygon(c.av.data(), (INDEX)c.av.size(), Vector3f(0, 1, 0), aiAll, FALSE);
    navTriangulatePolygon(c.av.data(), (INDEX)c.av.size(), Vector3f(0, 1, 0), aiKept, TRUE);
    EXPECT_EQ(aiAll.Count(), ((INDEX)c.av.size() - 2) * 3) << c.strCase;
    EXPECT_EQ(aiKept.Count(), c.ctKept * 3) << c.strCase;
  }
}

// Each call keeps its own working lists: calls side by side give what calls
// one after the other give.
TEST_F(PolygonTriangulator, CallsSideBySideAgree) {
  const std::vector<Vector3f> av = Ring({{0, 0}, {0, 10}, {2, 10}, {2, 2}, {4, 2}, {4, 10}, {6, 10}, {6, 0}});
  CStaticStackArray<INDEX> aiAlone;
  navTriangulatePolygon(av.data(), (INDEX)av.size(), Vector3f(0, 1, 0), aiAlone, FALSE);
  const std::vector<INDEX> aiExpected(&aiAlone[0], &aiAlone[0] + aiAlone.Count());
  std::vector<std::vector<INDEX>> aaiResults(4);
  std::vector<std::thread> ath;
  for (size_t t = 0; t < aaiResults.size(); t++) {
    ath.emplace_back([&, t]() {
      for (INDEX n = 0; n < 200; n++) {
        CStaticStackArray<INDEX> ai;
        navTriangulatePolygon(av.data(), (INDEX)av.size(), Vector3f(0, 1, 0), ai, FALSE);
        aaiResults[t].assign(&ai[0], &ai[0] + ai.Count());
        if (aaiResults[t] != aiExpected) return;
      }
    });
  }
  for (std::thread &th : ath) th.join();
  for (const std::vector<INDEX> &ai : aaiResults) EXPECT_EQ(ai, aiExpected);
}
