// The state-variable low-pass: open passes the signal untouched, closed
// passes nothing, and between them high frequencies lose more than low.

#include "Platform/Audio/AudioFilter.h"
#include "Platform/Tests/Audio/AudioTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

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

TEST(AudioFilter, ItFiltersAsTheOneStepRecurrenceDoesWhateverTheLengthsOfTheCalls) {
  // Noise through the filter in calls of these lengths, against the filter's
  // step taken one sample at a time with the state carried over.
  const INDEX actLengths[] = {1, 3, 4, 5, 7, 256, 1001, 2};
  std::vector<FLOAT> afIn;
  ULONG ulSeed = 12345;
  for (INDEX ct : actLengths) {
    for (INDEX i = 0; i < ct; i++) {
      ulSeed = ulSeed * 1664525u + 1013904223u;
      afIn.push_back((FLOAT)(ulSeed >> 8) / 8388608.0f - 1.0f);
    }
  }
  for (const FLOAT fFrequency : {0.0f, 0.05f, 0.5f, 0.95f}) {
    for (const FLOAT fOneOverQ : {0.75f, 0.1f, 1.0f}) {
      SAudioFilterParams fp;
      fp.fp_fFrequency = fFrequency;
      fp.fp_fOneOverQ = fOneOverQ;
      std::vector<FLOAT> af = afIn;
      CAudioLowPass lp;
      size_t iAt = 0;
      for (INDEX ct : actLengths) {
        lp.Process(2, af.data() + iAt, ct, fp);
        iAt += (size_t)ct;
      }
      DOUBLE dLow = 0.0, dBand = 0.0;
      for (size_t i = 0; i < afIn.size(); i++) {
        dLow += fFrequency * dBand;
        dBand += fFrequency * (afIn[i] - dLow - fOneOverQ * dBand);
        ASSERT_NEAR(af[i], dLow, 2e-4 * (1.0 + std::fabs(dLow))) << fFrequency << " " << fOneOverQ << " " << i;
      }
    }
  }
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
