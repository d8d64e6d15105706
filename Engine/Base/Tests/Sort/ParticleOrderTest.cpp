// Particles ordered along the view: by their rounded distance apart along
// the sort direction.
#include "Engine/Base/Sort/ParticleOrder.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

namespace {

// A particle record whose first three floats are its position.
struct SPotParticle {
  FLOAT pp_afPosition[3];
  FLOAT pp_fSize;
};

class ParticleOrder : public testing::Test {
protected:
  std::vector<SPotParticle> po_app;
  void TearDown() override { mthSetParticleOrder(nullptr, 0, Vector3f(0, 0, 0)); }
  void Add(FLOAT fX, FLOAT fY, FLOAT fZ) { po_app.push_back(SPotParticle{{fX, fY, fZ}, 1.0f}); }
  void Use(const Vector3f &vDirection) {
    mthSetParticleOrder(po_app.data(), sizeof(SPotParticle), vDirection);
  }
};

TEST_F(ParticleOrder, ParticlesCloserThanHalfAUnitCompareEqual) {
  Add(0, 0, 0);
  Add(0, 0, -0.4f);
  Add(0, 0, -0.6f);
  Add(5, 7, -3.0f);
  Use(Vector3f(0, 0, -1));
  EXPECT_EQ(mthCompareParticlesAlongView(1, 0), 0);
  EXPECT_EQ(mthCompareParticlesAlongView(2, 0), 1);
  EXPECT_EQ(mthCompareParticlesAlongView(0, 2), -1);
  // Only the distance along the direction counts.
  EXPECT_EQ(mthCompareParticlesAlongView(3, 0), 3);
}

TEST_F(ParticleOrder, SortingIndicesGivesIncreasingDistanceAlongTheDirection) {
  for (FLOAT fZ : {-4.0f, -1.0f, -9.0f, -2.0f, -6.0f}) Add(1, 2, fZ);
  Use(Vector3f(0, 0, -1));
  std::vector<INDEX> ai = {0, 1, 2, 3, 4};
  qsort(ai.data(), ai.size(), sizeof(INDEX), mthCompareParticleIndices);
  EXPECT_EQ(ai, (std::vector<INDEX>{1, 3, 0, 4, 2}));
  // Far beyond the integer range only the sign remains.
  Add(0, 0, -1e30f);
  Use(Vector3f(0, 0, -1));
  EXPECT_EQ(mthCompareParticlesAlongView(5, 0), 1);
}

}  // namespace
