/*
 * Runs a mono reverb sample by sample, in place. SetParameters clamps its input and either applies
 * it at once or leaves it for ApplyPending; both end in Configure, which turns seconds and gains
 * into the sample delays and coefficients that Process reads. One input line feeds the early taps
 * and, further back, the diffusers and the four late lines. All lines share one write counter, and
 * their sizes are fixed at construction for the longest delays Configure can give.
 */
#include "Platform/Audio/AudioReverb.h"
#include "Platform/Audio/AudioEngine.h"
#include <algorithm>
#include <cmath>

// Delays of the late lines and the early taps at full density, in seconds;
// lines of mutually prime lengths keep their echoes from lining up.
static const FLOAT aud_afReverbLateBases[4] = {0.0313f, 0.0379f, 0.0431f, 0.0477f};
static const FLOAT aud_afReverbTapOffsets[4] = {0.0f, 0.0031f, 0.0073f, 0.0119f};
static const FLOAT aud_afReverbTapWeights[4] = {0.62f, 0.5f, 0.42f, 0.36f};
static const FLOAT aud_afReverbDiffuserDelays[2] = {0.0047f, 0.0017f};
#define AUD_REVERB_MAX_EARLY 0.3f
#define AUD_REVERB_MAX_LATE 0.1f

bool SAudioReverbParams::operator==(const SAudioReverbParams &rp) const {
  return rp_fReflectionsGain == rp.rp_fReflectionsGain && rp_fReflectionsDelay == rp.rp_fReflectionsDelay &&
         rp_fLateGain == rp.rp_fLateGain && rp_fLateDelay == rp.rp_fLateDelay &&
         rp_fDecayTime == rp.rp_fDecayTime && rp_fDecayHFRatio == rp.rp_fDecayHFRatio &&
         rp_fRoomHFGain == rp.rp_fRoomHFGain && rp_fHFReference == rp.rp_fHFReference &&
         rp_fDiffusion == rp.rp_fDiffusion && rp_fDensity == rp.rp_fDensity;
}

FLOAT pltOnePolePoleFor(FLOAT fRatio, FLOAT fOmega) {
  // Negated so that a NaN also gives 0. It also keeps dA above 0 for the division below.
  if (!(fRatio < 1.0f)) return 0.0f;
  const DOUBLE dR2 = (DOUBLE)std::max(fRatio, 0.001f) * std::max(fRatio, 0.001f);
  // At low rates the reference can lie above half the rate, where the cosine would fold back; the
  // clamp holds the angle just below pi.
  const DOUBLE dCos = cos(std::clamp<DOUBLE>(fOmega, 0.001, 3.1));
  // |(1 - p) / (1 - p e^-iw)| = r, solved for the root below 1.
  const DOUBLE dA = 1.0 - dR2, dB = 1.0 - dR2 * dCos;
  // Squaring the equation gives dA p^2 - 2 dB p + dA = 0, whose roots multiply to 1, so the
  // smaller one is the stable pole. A ratio of 0.5 at pi/2 gives dA = 0.75, dB = 1 and p of about
  // 0.45.
  const DOUBLE dP = (dB - sqrt(std::max(dB * dB - dA * dA, 0.0))) / dA;
  return (FLOAT)std::clamp(dP, 0.0, 0.9999);
}

void CAudioReverb::SReverbLine::Allocate(INDEX ctMaxDelay) {
  // A power of two lets At wrap with a mask, even when the unsigned counter minus a delay wraps
  // below 0 at the start. A delay of 1381 needs 1383 slots and gets 2048.
  UQUAD uqSize = 1;
  while (uqSize < (UQUAD)ctMaxDelay + 2) uqSize <<= 1;
  rl_af.assign((size_t)uqSize, 0.0f);
  rl_uqMask = uqSize - 1;
}

CAudioReverb::CAudioReverb(CAudioEngine *pae, ULONG ulRate) : rv_pae(pae), rv_ulRate(ulRate) {
  const FLOAT fRate = (FLOAT)ulRate;
  // The late delay counts from the first reflection, so the line must reach back 0.3 + 0.1 s. That
  // also covers the last tap at its widest spread, 0.3 + 2 * 0.0119 s.
  const FLOAT fEarlyMax = AUD_REVERB_MAX_EARLY + aud_afReverbTapOffsets[3] + AUD_REVERB_MAX_LATE;
  rv_rlInput.Allocate((INDEX)ceilf(fEarlyMax * fRate));
  for (INDEX i = 0; i < 2; i++) rv_arlDiffusers[i].Allocate((INDEX)ceilf(aud_afReverbDiffuserDelays[i] * fRate));
  for (INDEX i = 0; i < 4; i++) rv_arlLate[i].Allocate((INDEX)ceilf(aud_afReverbLateBases[i] * fRate));
  Configure();
}

// A parameter clamped, or its default when it is not a number.
static FLOAT AudReverbClamp(FLOAT f, FLOAT fLo, FLOAT fHi, FLOAT fDefault) {
  // std::clamp would let a NaN through. An infinite value takes the default too, not the nearest
  // bound.
  if (!std::isfinite(f)) return fDefault;
  return std::clamp(f, fLo, fHi);
}

void CAudioReverb::SetParameters(const SAudioReverbParams &rp, BOOL bDeferred) {
  const SAudioReverbParams rpDefault;
  SAudioReverbParams rpNew;
  rpNew.rp_fReflectionsGain = AudReverbClamp(rp.rp_fReflectionsGain, 0.0f, 4.0f, rpDefault.rp_fReflectionsGain);
  rpNew.rp_fReflectionsDelay =
    AudReverbClamp(rp.rp_fReflectionsDelay, 0.0f, AUD_REVERB_MAX_EARLY, rpDefault.rp_fReflectionsDelay);
  rpNew.rp_fLateGain = AudReverbClamp(rp.rp_fLateGain, 0.0f, 4.0f, rpDefault.rp_fLateGain);
  rpNew.rp_fLateDelay = AudReverbClamp(rp.rp_fLateDelay, 0.0f, AUD_REVERB_MAX_LATE, rpDefault.rp_fLateDelay);
  rpNew.rp_fDecayTime = AudReverbClamp(rp.rp_fDecayTime, 0.1f, 20.0f, rpDefault.rp_fDecayTime);
  rpNew.rp_fDecayHFRatio = AudReverbClamp(rp.rp_fDecayHFRatio, 0.1f, 2.0f, rpDefault.rp_fDecayHFRatio);
  rpNew.rp_fRoomHFGain = AudReverbClamp(rp.rp_fRoomHFGain, 0.0f, 1.0f, rpDefault.rp_fRoomHFGain);
  rpNew.rp_fHFReference = AudReverbClamp(rp.rp_fHFReference, 20.0f, 20000.0f, rpDefault.rp_fHFReference);
  rpNew.rp_fDiffusion = AudReverbClamp(rp.rp_fDiffusion, 0.0f, 1.0f, rpDefault.rp_fDiffusion);
  rpNew.rp_fDensity = AudReverbClamp(rp.rp_fDensity, 0.0f, 1.0f, rpDefault.rp_fDensity);
  rv_rpPending = rpNew;
  if (bDeferred && rv_pae != nullptr) {
    rv_bDirty = TRUE;
    return;
  }
  // The applied parameters and all that Configure derives from them change within one hold of the
  // lock. ApplyPending takes no lock itself, as its caller holds it.
  if (rv_pae != nullptr) rv_pae->Lock();
  rv_rpApplied = rv_rpPending;
  rv_bDirty = FALSE;
  Configure();
  if (rv_pae != nullptr) rv_pae->Unlock();
}

void CAudioReverb::ApplyPending(void) {
  if (!rv_bDirty) return;
  rv_rpApplied = rv_rpPending;
  rv_bDirty = FALSE;
  Configure();
}

// The write counter stays where it is: with every slot at 0 its position makes no difference.
void CAudioReverb::Clear(void) {
  for (FLOAT &f : rv_rlInput.rl_af) f = 0.0f;
  for (SReverbLine &rl : rv_arlDiffusers) {
    for (FLOAT &f : rl.rl_af) f = 0.0f;
  }
  for (SReverbLine &rl : rv_arlLate) {
    for (FLOAT &f : rl.rl_af) f = 0.0f;
  }
  for (FLOAT &f : rv_afLateStates) f = 0.0f;
  rv_fRoomState = 0.0f;
}

void CAudioReverb::Configure(void) {
  const SAudioReverbParams &rp = rv_rpApplied;
  const FLOAT fRate = (FLOAT)rv_ulRate;
  const FLOAT fOmega = 2.0f * 3.14159265f * rp.rp_fHFReference / fRate;
  // The input's colour at the reference frequency.
  rv_fRoomCoefficient = 1.0f - pltOnePolePoleFor(rp.rp_fRoomHFGain, fOmega);
  // Early taps, spread wider as the room gets less dense; their energy sums
  // to the reflections' gain.
  const FLOAT fSpread = 1.0f + (1.0f - rp.rp_fDensity);
  FLOAT fNorm = 0.0f;
  for (INDEX i = 0; i < 4; i++) fNorm += aud_afReverbTapWeights[i] * aud_afReverbTapWeights[i];
  // The squared weights sum to 0.9404, so the factor is about 1.031, and the squared tap gains
  // then sum to the square of the reflections' gain.
  fNorm = 1.0f / sqrtf(fNorm);
  for (INDEX i = 0; i < 4; i++) {
    const FLOAT fDelay = rp.rp_fReflectionsDelay + aud_afReverbTapOffsets[i] * fSpread;
    rv_aiTapDelays[i] = std::max<INDEX>(1, (INDEX)(fDelay * fRate));
    rv_afTapGains[i] = aud_afReverbTapWeights[i] * fNorm * rp.rp_fReflectionsGain;
  }
  rv_iLateDelay = std::max<INDEX>(1, (INDEX)((rp.rp_fReflectionsDelay + rp.rp_fLateDelay) * fRate));
  for (INDEX i = 0; i < 2; i++) {
    rv_aiDiffuserDelays[i] = std::max<INDEX>(1, (INDEX)(aud_afReverbDiffuserDelays[i] * fRate));
  }
  // Staying at 0.65 or below keeps the diffusers' feedback under 1, so they die away.
  rv_fDiffuserGain = 0.65f * rp.rp_fDiffusion;
  // Each late line loses 60 dB over the decay time, and faster at the
  // reference frequency when the ratio is below 1.
  const FLOAT fHFDecay = rp.rp_fDecayTime * std::min(rp.rp_fDecayHFRatio, 1.0f);
  for (INDEX i = 0; i < 4; i++) {
    const FLOAT fSeconds = aud_afReverbLateBases[i] * (0.4f + 0.6f * rp.rp_fDensity);
    // A delay of 0 would read a slot before this sample is written to it, hence at least 1. At
    // 44100 Hz the first line has 552 samples at density 0.
    rv_aiLateDelays[i] = std::max<INDEX>(1, (INDEX)(fSeconds * fRate));
    // Taken from the truncated delay, so the decay fits the length the line really has.
    const FLOAT fLength = (FLOAT)rv_aiLateDelays[i] / fRate;
    // 60 dB is a factor of 10^-3: a line of 0.0313 s with a decay time of 1 s keeps about 0.81 of
    // its level per pass.
    const FLOAT fLow = powf(10.0f, -3.0f * fLength / rp.rp_fDecayTime);
    const FLOAT fHigh = powf(10.0f, -3.0f * fLength / fHFDecay);
    const FLOAT fPole = pltOnePolePoleFor(fHigh / fLow, fOmega);
    rv_afLatePoles[i] = fPole;
    // The damping filter in Process gains 1 / (1 - pole) at low frequencies; this factor cancels
    // that, leaving fLow.
    rv_afLateGains[i] = fLow * (1.0f - fPole);
  }
}

void CAudioReverb::Process(FLOAT *pf, INDEX ctFrames) {
  const FLOAT fLateGain = rv_rpApplied.rp_fLateGain * 0.5f;
  const FLOAT fG = rv_fDiffuserGain;
  for (INDEX i = 0; i < ctFrames; i++) {
    const UQUAD w = rv_uqWrite;
    rv_fRoomState += rv_fRoomCoefficient * (pf[i] - rv_fRoomState);
    // Written before the taps read, so a delay of 1 means the sample just before this one.
    rv_rlInput.At(w) = rv_fRoomState;
    FLOAT fEarly = 0.0f;
    for (INDEX t = 0; t < 4; t++) fEarly += rv_afTapGains[t] * rv_rlInput.At(w - (UQUAD)rv_aiTapDelays[t]);
    // The late input through two all-pass diffusers.
    FLOAT fLateIn = rv_rlInput.At(w - (UQUAD)rv_iLateDelay);
    for (INDEX d = 0; d < 2; d++) {
      SReverbLine &rl = rv_arlDiffusers[d];
      const FLOAT fDelayed = rl.At(w - (UQUAD)rv_aiDiffuserDelays[d]);
      // Together with the write below this is an all-pass: it smears echoes in time but leaves the
      // level of every frequency alone. With a diffusion of 0 it is a plain delay.
      const FLOAT fOut = fDelayed - fG * fLateIn;
      rl.At(w) = fLateIn + fG * fOut;
      fLateIn = fOut;
    }
    FLOAT afDamped[4];
    FLOAT fSum = 0.0f;
    for (INDEX l = 0; l < 4; l++) {
      const FLOAT fDelayed = rv_arlLate[l].At(w - (UQUAD)rv_aiLateDelays[l]);
      rv_afLateStates[l] = rv_afLateGains[l] * fDelayed + rv_afLatePoles[l] * rv_afLateStates[l];
      afDamped[l] = rv_afLateStates[l];
      fSum += afDamped[l];
    }
    // Householder feedback: each line gets the others' energy back.
    const FLOAT fHalf = 0.5f * fSum;
    // All four lines must be read before any is written, as each needs the full sum. A lone 1 in
    // the first line comes back as 0.5, -0.5, -0.5, -0.5, whose squares still sum to 1, so the
    // decay comes from the damping filters alone.
    for (INDEX l = 0; l < 4; l++) rv_arlLate[l].At(w) = fLateIn + afDamped[l] - fHalf;
    const FLOAT fLate = afDamped[0] - afDamped[1] + afDamped[2] - afDamped[3];
    pf[i] = fEarly + fLate * fLateGain;
    rv_uqWrite = w + 1;
  }
  // Nothing tiny or runaway stays in the filters.
  for (FLOAT &f : rv_afLateStates) {
    // A NaN fails the first comparison and an infinity the second. Clearing tiny values keeps a
    // fading tail out of slow denormal arithmetic.
    if (!(std::fabs(f) > 1e-20f) || !std::isfinite(f)) f = 0.0f;
  }
  if (!(std::fabs(rv_fRoomState) > 1e-20f) || !std::isfinite(rv_fRoomState)) rv_fRoomState = 0.0f;
}
