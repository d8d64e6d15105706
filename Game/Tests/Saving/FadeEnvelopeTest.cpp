// The fade envelope: its fade-in, the least hold after it, and a fade-out
// that starts from the value reached.
#include "Game/Saving/FadeEnvelope.h"
#include <gtest/gtest.h>

namespace {

// A start on the real-time clock's scale, where a FLOAT of whole seconds
// would lose the fraction.
const Time FE_START = {(SQUAD)150000000 << 32};

Time At(FLOAT fSeconds) { return FE_START + Time{(SQUAD)((DOUBLE)fSeconds * (DOUBLE)TIM_ONESECOND)}; }

struct SEnvelopeCase {
  const char *ec_strWhat;
  CFadeEnvelope ec_fe;
  BOOL ec_bFadeIn;
  FLOAT ec_fEnd;  // negative: not ended
  FLOAT ec_fNow;
  FLOAT ec_fValue;
  BOOL ec_bDone;
};

const CFadeEnvelope FE_MESSAGE(0.15f, 0.35f, 0.0f, 1.0f, 2.0f);
const CFadeEnvelope FE_DIMMING(0.05f, 0.35f, 0.0f, 0.7f, 0.5f);

TEST(FadeEnvelope, FadesInHoldsAndFadesOutFromWhatItReached) {
  const SEnvelopeCase aec[] = {
    // Ended at once: the dimming shows 0.05 + 0.5 s, then fades for 0.35 s.
    {"dimming starts", FE_DIMMING, TRUE, 0.0f, 0.0f, 0.0f, FALSE},
    {"dimming half in", FE_DIMMING, TRUE, 0.0f, 0.025f, 0.35f, FALSE},
    {"dimming held", FE_DIMMING, TRUE, 0.0f, 0.54f, 0.7f, FALSE},
    {"dimming half out", FE_DIMMING, TRUE, 0.0f, 0.725f, 0.35f, FALSE},
    {"dimming nearly out", FE_DIMMING, TRUE, 0.0f, 0.89f, 0.02f, FALSE},
    {"dimming out", FE_DIMMING, TRUE, 0.0f, 0.901f, 0.0f, TRUE},
    // The message shows 0.15 + 2.0 s, then fades for 0.35 s.
    {"message in", FE_MESSAGE, TRUE, 0.0f, 0.15f, 1.0f, FALSE},
    {"message held", FE_MESSAGE, TRUE, 0.0f, 2.14f, 1.0f, FALSE},
    {"message half out", FE_MESSAGE, TRUE, 0.0f, 2.325f, 0.5f, FALSE},
    {"message out", FE_MESSAGE, TRUE, 0.0f, 2.501f, 0.0f, TRUE},
    // Ended later than the hold: the end itself counts.
    {"message ended late", FE_MESSAGE, TRUE, 5.0f, 5.175f, 0.5f, FALSE},
    // Not ended: it stays full.
    {"message goes on", FE_MESSAGE, TRUE, -1.0f, 100.0f, 1.0f, FALSE},
    // Without fade-in it jumps to full and fades out the whole fade-out time.
    {"message jumps", FE_MESSAGE, FALSE, 0.0f, 0.0f, 1.0f, FALSE},
    {"dimming jumps", FE_DIMMING, FALSE, 0.0f, 0.0f, 0.7f, FALSE},
    {"dimming held without fade-in", FE_DIMMING, FALSE, 0.0f, 0.5f, 0.7f, FALSE},
    {"dimming out without fade-in", FE_DIMMING, FALSE, 0.0f, 0.851f, 0.0f, TRUE},
    // No hold, ended half-way into the fade-in: out from 0.5 in half the time.
    {"cut short", CFadeEnvelope(0.2f, 0.4f, 0.0f, 1.0f, -1.0f), TRUE, 0.1f, 0.1f, 0.5f, FALSE},
    {"cut short fading", CFadeEnvelope(0.2f, 0.4f, 0.0f, 1.0f, -1.0f), TRUE, 0.1f, 0.2f, 0.25f, FALSE},
    {"cut short out", CFadeEnvelope(0.2f, 0.4f, 0.0f, 1.0f, -1.0f), TRUE, 0.1f, 0.301f, 0.0f, TRUE},
    // A fade-out time of 0 ends at once.
    {"no fade-out at the end", CFadeEnvelope(0.1f, 0.0f, 0.0f, 1.0f, -1.0f), TRUE, 1.0f, 1.0f, 1.0f, FALSE},
    {"no fade-out past the end", CFadeEnvelope(0.1f, 0.0f, 0.0f, 1.0f, -1.0f), TRUE, 1.0f, 1.001f, 0.0f, TRUE},
    // A start value other than 0 is reached exactly.
    {"back to the start value", CFadeEnvelope(0.1f, 0.3f, 0.3f, 0.7f, -1.0f), TRUE, 1.0f, 1.301f, 0.3f, TRUE},
    // A fade-in time of 0 with fade-in asked for is full at once.
    {"zero fade-in", CFadeEnvelope(0.0f, 0.3f, 0.0f, 1.0f, -1.0f), TRUE, -1.0f, 0.0f, 1.0f, FALSE},
  };
  for (const SEnvelopeCase &ec : aec) {
    BOOL bDone = 2;
    const Time tmEnd = ec.ec_fEnd < 0.0f ? TIME_NEVER : At(ec.ec_fEnd);
    const FLOAT f = ec.ec_fe.Evaluate(At(ec.ec_fNow), FE_START, tmEnd, ec.ec_bFadeIn, bDone);
    EXPECT_NEAR(f, ec.ec_fValue, 0.002f) << ec.ec_strWhat;
    EXPECT_EQ(bDone, ec.ec_bDone) << ec.ec_strWhat;
    if (ec.ec_bDone) {
      EXPECT_EQ(f, ec.ec_fe.fe_fStartValue) << ec.ec_strWhat;
    }
  }
}

TEST(FadeEnvelope, TheDefaultsFadeInAndOutWithoutHold) {
  const CFadeEnvelope fe;
  EXPECT_EQ(fe.fe_fFadeInTime, 0.15f);
  EXPECT_EQ(fe.fe_fFadeOutTime, 0.35f);
  EXPECT_EQ(fe.fe_fStartValue, 0.0f);
  EXPECT_EQ(fe.fe_fFullValue, 1.0f);
  EXPECT_EQ(fe.fe_fHoldTime, -1.0f);
}

}  // namespace
