// The water rippler without a device: its parameters kept in range, the
// ring of pending distortions, the wave constant's bound and the
// disruption sprite's texels.
#include "ProcRender/WaterRippler/WaterRippler.h"
#include "ProcRender/WaterRippler/WaterRipplerServices.h"
#include "ProcRender/ProcRenderModule.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// wr_ctMaxSources is filled as the fixture is constructed, ahead of SetUp and the test body, so
// TearDown can put back the capacity. AddDistortion writes the clamped capacity into the global,
// and without this a test that sets 0 would leave 1 for the tests after it.
class WaterRippler : public testing::Test {
protected:
  INDEX wr_ctMaxSources = wtr_ctMaxSources;
  void SetUp() override {
    rttDeclareCore("Engine");
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
  }
  void TearDown() override { wtr_ctMaxSources = wr_ctMaxSources; }
};

TEST_F(WaterRippler, ParametersAreKeptInRangeAfterAnEdit) {
  CWaterRipplerParams dsp;
  EXPECT_EQ(dsp.dsp_fWaveSpeed, 3.5f);
  EXPECT_EQ(dsp.dsp_slBumpMapHeight, -1);
  // Width and height get the same input. A height of -1 comes out as 16, not as the width, because
  // mdPostChange clamps it like any other number.
  struct { SLONG slIn, slOut; } const acases[] = {{8, 16}, {10000, 4096}, {-1, 16}, {256, 256}};
  for (const auto &c : acases) {
    dsp.dsp_slBumpMapWidth = c.slIn;
    dsp.dsp_slBumpMapHeight = c.slIn;
    dsp.mdPostChange();
    EXPECT_EQ(dsp.dsp_slBumpMapWidth, c.slOut) << c.slIn;
    EXPECT_EQ(dsp.dsp_slBumpMapHeight, c.slOut) << c.slIn;
  }
  dsp.dsp_fWaveSpeed = -2.0f;
  // NaN fails the test for at least 0 and so becomes 0.
  dsp.dsp_fDampingFactor = NAN;
  dsp.dsp_fRainDensity = 3.0f;
  dsp.dsp_fRainPower = -0.5f;
  dsp.mdPostChange();
  EXPECT_EQ(dsp.dsp_fWaveSpeed, 0.0f);
  EXPECT_EQ(dsp.dsp_fDampingFactor, 0.0f);
  EXPECT_EQ(dsp.dsp_fRainDensity, 1.0f);
  EXPECT_EQ(dsp.dsp_fRainPower, 0.0f);
  // Reading turns a height of -1 into the width and changes nothing else.
  CWaterRipplerParams dspRead;
  dspRead.dsp_slBumpMapWidth = 8;
  dspRead.mdPostRead();
  EXPECT_EQ(dspRead.dsp_slBumpMapHeight, 8);
  EXPECT_EQ(dspRead.dsp_slBumpMapWidth, 8);
}

TEST_F(WaterRippler, AFullRingOverwritesTheOldestDistortions) {
  CWaterRippler wr;
  wtr_ctMaxSources = 3;
  // Strengths 1, 2 and 3 fill the array. Then 4 overwrites slot 0 and 5 overwrites slot 1, which
  // leaves 3 as the oldest record and 2 as the next index.
  for (INDEX i = 1; i <= 5; i++) wr.AddDistortion(Vector2f(0.1f * i, 0.0f), Vector2f(1, 1), (FLOAT)i);
  ASSERT_EQ(wr.wr_avDistortions.Count(), 3);
  EXPECT_EQ(wr.wr_avDistortions[0].wd_fStrength, 4.0f);
  EXPECT_EQ(wr.wr_avDistortions[1].wd_fStrength, 5.0f);
  EXPECT_EQ(wr.wr_avDistortions[2].wd_fStrength, 3.0f);
  EXPECT_EQ(wr.wr_iDistortionWraparound, 2);
  // The capacity is clamped and written back as a distortion is added.
  wtr_ctMaxSources = 0;
  // The capacity of 0 becomes 1, so the second distortion replaces the first: the index goes from
  // 0 to (0 + 1) % 1 = 0.
  CWaterRippler wrOne;
  wrOne.AddDistortion(Vector2f(0, 0), Vector2f(1, 1), 1.0f);
  wrOne.AddDistortion(Vector2f(0, 0), Vector2f(1, 1), 2.0f);
  EXPECT_EQ(wtr_ctMaxSources, 1);
  ASSERT_EQ(wrOne.wr_avDistortions.Count(), 1);
  EXPECT_EQ(wrOne.wr_avDistortions[0].wd_fStrength, 2.0f);
  wtr_ctMaxSources = 5000;
  wrOne.AddDistortion(Vector2f(0, 0), Vector2f(1, 1), 3.0f);
  EXPECT_EQ(wtr_ctMaxSources, 999);
}

TEST_F(WaterRippler, TheWaveConstantNeverExceedsItsBound) {
  // 100 m of water over 256 texels at 60 steps a second.
  const Vector3f vExtent(100, 1, 100);
  const FLOAT fTexel = 100.0f / 256.0f;
  // The expected value is about 0.0034 / 0.1526 = 0.0223, well under the bound, so this checks the
  // formula and not the clamp.
  EXPECT_NEAR(CWaterRippler::GetWaveConstant(3.5f, 1.0f / 60, vExtent, 256),
              3.5f * 3.5f / 3600.0f / (fTexel * fTexel), 1e-5f);
  // The square of 1e20 overflows a FLOAT to infinity, which has to end at the bound as well.
  for (FLOAT fSpeed : {100.0f, 1e20f, INFINITY}) {
    for (FLOAT fStep : {0.1f, 10.0f}) EXPECT_LE(CWaterRippler::GetWaveConstant(fSpeed, fStep, vExtent, 256), 0.4999f);
  }
  // A flat box divides by 0.
  EXPECT_LE(CWaterRippler::GetWaveConstant(3.5f, 0.1f, Vector3f(0, 0, 0), 256), 0.4999f);
  // With speed 0 the flat box gives 0 / 0, a NaN, where the line above gave infinity.
  EXPECT_EQ(CWaterRippler::GetWaveConstant(0.0f, 0.1f, Vector3f(0, 0, 0), 256), 0.0f);
  EXPECT_NEAR(CWaterRippler::GetDamping(3.0f, 0.5f), std::exp(-1.5f), 1e-6f);
}

TEST_F(WaterRippler, TheSpriteIsZeroInTheCornersAnd254InTheCentre) {
  for (INDEX i : {0, 31}) {
    for (INDEX j : {0, 31}) EXPECT_EQ(prcGetDisruptionSpriteTexel(i, j), 0) << i << "," << j;
  }
  // The centre of 32 texels lies between 15 and 16, so four texels share the peak.
  for (INDEX i : {15, 16}) {
    for (INDEX j : {15, 16}) EXPECT_EQ(prcGetDisruptionSpriteTexel(i, j), 254) << i << "," << j;
  }
  // Along an edge's middle d = 240.25 + 0.25: clamped too.
  EXPECT_EQ(prcGetDisruptionSpriteTexel(0, 16), 0);
}

}  // namespace
