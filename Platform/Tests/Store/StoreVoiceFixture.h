#pragma once
// Synthetic voiced speech at 16 kHz for the voice tests and benchmark: a
// falling and wandering pitch, harmonics shaped by three formants that move
// from vowel to vowel, syllables with soft onsets, and pauses between
// phrases, scaled so that the loudest sample is dPeak of full scale. The
// same seconds give the same samples on every run.

#include "Engine/Base/Types.h"
#include <algorithm>
#include <cmath>
#include <vector>

inline std::vector<SWORD> stvSpeechFixture(double dSeconds, double dPeak = 0.4) {
  constexpr double dRate = 16000.0;
  constexpr double dPi = 3.14159265358979323846;
  // Formant frequencies of five vowels (Hz).
  static const double aadVowels[5][3] = {
    {730, 1090, 2440}, {270, 2290, 3010}, {300, 870, 2240}, {530, 1840, 2480}, {570, 840, 2410}};
  constexpr double dSyllable = 0.25, dVoiced = 0.19, dPhrase = 1.75, dPause = 0.35;
  const INDEX ct = (INDEX)(dSeconds * dRate);
  std::vector<double> ad((size_t)ct, 0.0);
  double dPhase = 0.0;
  for (INDEX i = 0; i < ct; i++) {
    const double t = i / dRate;
    const double tPhrase = std::fmod(t, dPhrase + dPause);
    if (tPhrase >= dPhrase) continue;
    const double tSyllable = std::fmod(tPhrase, dSyllable);
    const INDEX iSyllable = (INDEX)(t / dSyllable);
    // Pitch falls through each phrase and wanders a little.
    const double dF0 = 150.0 - 30.0 * tPhrase / dPhrase + 12.0 * std::sin(2 * dPi * 0.9 * t);
    dPhase += 2 * dPi * dF0 / dRate;
    if (tSyllable >= dVoiced) continue;
    const double dEnvelope = std::sin(dPi * tSyllable / dVoiced);
    // Formants glide from this syllable's vowel to the next one's.
    const double *pdA = aadVowels[iSyllable % 5];
    const double *pdB = aadVowels[(iSyllable + 1) % 5];
    const double dMix = tSyllable / dVoiced;
    double dSum = 0.0;
    for (INDEX h = 1; h * dF0 < 7000.0; h++) {
      const double dF = h * dF0;
      double dGain = 0.0;
      for (INDEX f = 0; f < 3; f++) {
        const double dFormant = pdA[f] + (pdB[f] - pdA[f]) * dMix;
        const double dBand = 60.0 + 40.0 * f;
        dGain += (1.0 / (f + 1)) / (1.0 + ((dF - dFormant) / dBand) * ((dF - dFormant) / dBand));
      }
      dSum += dGain * std::sin(h * dPhase) / std::sqrt((double)h);
    }
    ad[(size_t)i] = dSum * dEnvelope;
  }
  double dMax = 1e-9;
  for (double d : ad) dMax = std::max(dMax, std::fabs(d));
  std::vector<SWORD> asw((size_t)ct);
  for (size_t i = 0; i < ad.size(); i++) asw[i] = (SWORD)std::lround(ad[i] / dMax * dPeak * 32767.0);
  return asw;
}
