// The road fuzz body on a few inputs: its seed, a looping chain with broken
// values, bytes that stop early, and none.

#include "Game/Fuzz/Environment/RoadFuzzing.h"
#include "Game/Tests/Environment/Roads/RoadTestWorld.h"
#include <gtest/gtest.h>
#include <cstring>
#include <limits>
#include <string>

namespace {
class RoadFuzzSeeds : public RoadTestWorld {};
}  // namespace

TEST_F(RoadFuzzSeeds, SeedsBuildLayAndDeleteTheirRoads) {
  CRdtTerrainProperties *ptp = NewTerrain();
  Place(ptp);
  std::string strLoop = rdfFuzzRoadSeed();
  strLoop[strLoop.size() - 1] = 0;  // the last marker leads back to the first
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  memcpy(&strLoop[1 + 4 * 3], &fNaN, 4);  // subdivision distance
  std::string strHuge = rdfFuzzRoadSeed();
  const FLOAT fHuge = 3e38f;
  memcpy(&strHuge[1 + 4 * 5], &fHuge, 4);  // the first marker's x
  const FLOAT fFewKnots = 50.0f;
  memcpy(&strHuge[1 + 4 * 4], &fFewKnots, 4);  // a cap the runaway curve reaches soon
  // Ten markers at the origin after a road whose tangent is about 3e29: the
  // line runs to the largest knot count, which its arrays must reach without
  // being copied over at every step (that took minutes).
  const std::string strLongest("\x0a\x6c\x94\x93\x6c\xff\xff\xff\x32\x70\x70\x70\x70\x70\x70\x70\x70\x70\x70\x70\x70\x70\x70", 22);
  const std::string astr[] = {rdfFuzzRoadSeed(), strLoop, strHuge, rdfFuzzRoadSeed().substr(0, 30), std::string(1, 12),
                              strLongest};
  for (const std::string &str : astr) {
    SCOPED_TRACE(str.size());
    EXPECT_TRUE(rdfFuzzRoad(reinterpret_cast<const uint8_t *>(str.data()), str.size(), ptp, rtw_pdc));
  }
  EXPECT_FALSE(rdfFuzzRoad(nullptr, 0, ptp, rtw_pdc));
}
