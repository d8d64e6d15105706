// The state-variable low-pass: open passes the signal untouched, closed
// passes nothing, and between them high frequencies lose more than low.

#include "Platform/Audio/AudioFilter.h"
#include "Platform/Tests/Audio/AudioTestSupport.h"
#include <gtest/gtest.h>

namespace {

// The level of a filtered tone after the filter has settled.
DOUBLE AftFilteredRMS(FLOAT fHz, FLOAT fFrequency) {
  std::vector<FLOAT> af(44100);
  for (size_t i = 0; i < af.size(); i++) af[i] = 0.5f * sinf(2.0f * 3.14159265f * fHz * (FLOAT)i / 44100.0f);
  CAudioLowPass lp;
  SAudioFilterParams fp;
  fp.fp_fFrequency = fFrequency;
  lp.Process(0, af.data(), (INDEX)af.size(), fp);
  return attRMS(std::vector<FLOAT>(af.begin() + 22050, af.end()));
}

}  // namespace

TEST(AudioFilter, OpenPassesTheSignalAsItIsAndClosedPassesNothing) {
  std::vector<FLOAT> af = {0.1f, -0.7f, 0.3f, 1.0f};
  const std::vector<FLOAT> afIn = af;
  CAudioLowPass lp;
  SAudioFilterParams fp;
  lp.Process(1, af.data(), 4, fp);
  EXPECT_EQ(af, afIn);
  fp.fp_fFrequency = 0.0f;
  lp.Process(1, af.data(), 4, fp);
  EXPECT_EQ(af, std::vector<FLOAT>(4, 0.0f));
}

TEST(AudioFilter, BetweenThemHighFrequenciesLoseMoreThanLowOnes) {
  // 0.2 is a cut-off near 1.4 kHz at 44100 Hz.
  const DOUBLE dLow = AftFilteredRMS(200.0f, 0.2f), dHigh = AftFilteredRMS(8000.0f, 0.2f);
  EXPECT_NEAR(dLow, 0.3535, 0.03);
  EXPECT_LT(dHigh, 0.05 * dLow);
  // A higher frequency setting lets more of the high tone through.
  EXPECT_GT(AftFilteredRMS(8000.0f, 0.9f), 5.0 * dHigh);
}

TEST(AudioFilter, ParametersAreBroughtIntoRange) {
  const struct {
    FLOAT fFrequency, fOneOverQ, fFrequencyOut, fOneOverQOut;
  } acase[] = {
    {-0.3f, 0.75f, 0.0f, 0.75f}, {1.7f, 3.0f, 1.0f, 1.0f}, {NAN, NAN, 0.0f, 0.001f}, {0.4f, 0.0f, 0.4f, 0.001f},
  };
  for (const auto &c : acase) {
    SAudioFilterParams fp;
    fp.fp_fFrequency = c.fFrequency;
    fp.fp_fOneOverQ = c.fOneOverQ;
    const SAudioFilterParams fpOut = pltClampFilterParams(fp);
    EXPECT_EQ(fpOut.fp_fFrequency, c.fFrequencyOut);
    EXPECT_EQ(fpOut.fp_fOneOverQ, c.fOneOverQOut);
  }
}
