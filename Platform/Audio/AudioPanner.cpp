/*
 * Turns positions and velocities into speaker gains and a pitch factor. The constructor sorts the
 * output's speakers, without the low-frequency one, into a ring by azimuth. Calculate puts the
 * emitter into the listener's frame, lets PanDirection share it between two neighbours on the ring
 * and copies the gains into each source row; the Doppler factor comes from the same relative
 * vector. Nothing changes after construction, so calls don't affect each other.
 */
#include "Platform/Audio/AudioPanner.h"
#include <algorithm>
#include <cmath>

#define AUD_TWO_PI 6.28318530718f
#define AUD_DEGREES (AUD_TWO_PI / 360.0f)

FLOAT pltSpeakerAzimuth(AudioSpeaker as, INDEX ctOutputChannels) {
  // Back speakers of a 5.1 layout sit at 110 degrees, of the others at 135.
  const FLOAT fBack = ctOutputChannels == 6 ? 110.0f : 135.0f;
  switch (as) {
    case AUS_FRONT_LEFT: return 330.0f * AUD_DEGREES;
    case AUS_FRONT_RIGHT: return 30.0f * AUD_DEGREES;
    case AUS_BACK_LEFT: return (360.0f - fBack) * AUD_DEGREES;
    case AUS_BACK_RIGHT: return fBack * AUD_DEGREES;
    default: return 0.0f;
  }
}

CAudioPanner::CAudioPanner(INDEX ctOutputChannels, FLOAT fSpeedOfSound)
    : ap_ctOutput(std::clamp<INDEX>(ctOutputChannels, 1, AUD_MAX_CHANNELS)), ap_fSpeedOfSound(fSpeedOfSound) {
  // The count is already clamped to 1..6, where a layout exists, so the pointer is not null.
  const AudioSpeaker *pas = pltGetSpeakerLayout(ap_ctOutput);
  for (INDEX c = 0; c < ap_ctOutput; c++) {
    if (pas[c] == AUS_LOW_FREQUENCY) continue;
    ap_aiRingChannels[ap_ctRing] = c;
    ap_afRingAzimuths[ap_ctRing] = pltSpeakerAzimuth(pas[c], ap_ctOutput);
    ap_ctRing++;
  }
  // Around the circle clockwise from the front.
  for (INDEX i = 1; i < ap_ctRing; i++) {
    // Channels move along with their azimuths: stereo comes in as 330, 30 degrees and ends as 30,
    // 330 with channels 1, 0.
    for (INDEX j = i; j > 0 && ap_afRingAzimuths[j] < ap_afRingAzimuths[j - 1]; j--) {
      std::swap(ap_afRingAzimuths[j], ap_afRingAzimuths[j - 1]);
      std::swap(ap_aiRingChannels[j], ap_aiRingChannels[j - 1]);
    }
  }
}

void CAudioPanner::PanDirection(FLOAT fRight, FLOAT fUp, FLOAT fFront, FLOAT *pfGains) const {
  for (INDEX c = 0; c < ap_ctOutput; c++) pfGains[c] = 0.0f;
  if (ap_ctRing == 1) {
    pfGains[ap_aiRingChannels[0]] = 1.0f;
    return;
  }
  const FLOAT fSpread = 1.0f / (FLOAT)ap_ctRing;
  const FLOAT fLength2 = fRight * fRight + fUp * fUp + fFront * fFront;
  const FLOAT fHorizontal2 = fRight * fRight + fFront * fFront;
  // The comparisons are negated so that a NaN ends here too. With no usable azimuth, a ring of 4
  // gets sqrt(1/4) = 0.5 each, which keeps the total power at 1.
  if (!(fLength2 > 1e-12f) || !(fHorizontal2 > 1e-12f)) {
    for (INDEX i = 0; i < ap_ctRing; i++) pfGains[ap_aiRingChannels[i]] = sqrtf(fSpread);
    return;
  }
  // How much of the direction lies in the plane of the speakers.
  const FLOAT fLevel = std::min(fHorizontal2 / fLength2, 1.0f);
  FLOAT fAzimuth = atan2f(fRight, fFront);
  if (fAzimuth < 0.0f) fAzimuth += AUD_TWO_PI;
  // The pair of neighbouring speakers whose arc holds the azimuth.
  INDEX iA = ap_ctRing - 1;
  // An azimuth before the first speaker keeps the last one as iA, since the circle closes there:
  // in stereo, 0 degrees falls between 330 and 30.
  for (INDEX i = 0; i < ap_ctRing; i++) {
    if (ap_afRingAzimuths[i] <= fAzimuth) iA = i;
  }
  const INDEX iB = (iA + 1) % ap_ctRing;
  FLOAT fArc = ap_afRingAzimuths[iB] - ap_afRingAzimuths[iA];
  // An arc across the front comes out negative: 30 - 330 + 360 = 60 degrees. Azimuth 0 is then 30
  // degrees into it, fT is 0.5 and both speakers get 0.707.
  if (fArc <= 0.0f) fArc += AUD_TWO_PI;
  FLOAT fInto = fAzimuth - ap_afRingAzimuths[iA];
  if (fInto < 0.0f) fInto += AUD_TWO_PI;
  const FLOAT fT = std::clamp(fInto / fArc, 0.0f, 1.0f);
  const FLOAT fGainA = cosf(fT * 0.25f * AUD_TWO_PI), fGainB = sinf(fT * 0.25f * AUD_TWO_PI);
  for (INDEX i = 0; i < ap_ctRing; i++) {
    FLOAT fPanned = 0.0f;
    if (i == iA) fPanned = fGainA;
    if (i == iB) fPanned = fGainB;
    // Powers are blended, not amplitudes: the pair's squares sum to 1 and so do the even shares,
    // so the total stays 1 at any height.
    pfGains[ap_aiRingChannels[i]] = sqrtf(fLevel * fPanned * fPanned + (1.0f - fLevel) * fSpread);
  }
}

// The vector, or zero where a component is not a number.
static Vector3f AudFiniteOrZero(const Vector3f &v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : Vector3f(0, 0, 0);
}

void CAudioPanner::Calculate(const SAudioListener &al, const SAudioEmitter &ae, FLOAT fDopplerScaler,
                             FLOAT *pfMatrix, FLOAT &fDoppler) const {
  const Vector3f vRelative = AudFiniteOrZero(ae.ae_vPosition) - AudFiniteOrZero(al.al_vPosition);
  const Vector3f vFront = Normalize(AudFiniteOrZero(al.al_vFront));
  const Vector3f vTop = Normalize(AudFiniteOrZero(al.al_vTop));
  // The order of the operands matters: top +y and front +z give +x, and swapping them would mirror
  // left and right.
  const Vector3f vRight = Cross(vTop, vFront);
  FLOAT afGains[AUD_MAX_CHANNELS];
  PanDirection(Dot(vRelative, vRight), Dot(vRelative, vTop), Dot(vRelative, vFront), afGains);
  const INDEX ctChannels = std::clamp<INDEX>(ae.ae_ctChannels, 1, AUD_MAX_CHANNELS);
  for (INDEX s = 0; s < ctChannels; s++) {
    for (INDEX d = 0; d < ap_ctOutput; d++) pfMatrix[s * ap_ctOutput + d] = afGains[d];
  }

  fDoppler = 1.0f;
  const FLOAT fDistance = Length(vRelative);
  const FLOAT fScaler = std::isfinite(fDopplerScaler) ? fDopplerScaler : 0.0f;
  if (!(fDistance > 1e-6f) || fScaler == 0.0f) return;
  // Speeds count towards the listener: an emitter coming closer raises the
  // pitch, a listener going away lowers it.
  const Vector3f vLine = vRelative / -fDistance;
  const FLOAT fListener = fScaler * Dot(AudFiniteOrZero(al.al_vVelocity), vLine);
  const FLOAT fEmitter = fScaler * Dot(AudFiniteOrZero(ae.ae_vVelocity), vLine);
  // With a speed of sound of 340 and a scaler of 1, an emitter approaching at 34 gives 340 / 306,
  // about 1.11.
  const FLOAT fAbove = ap_fSpeedOfSound - fListener, fBelow = ap_fSpeedOfSound - fEmitter;
  if (!(fBelow > 0.0f)) {
    // The emitter outruns its own sound towards the listener.
    fDoppler = AUD_MAX_DOPPLER;
    return;
  }
  const FLOAT fFactor = fAbove / fBelow;
  // A listener fleeing faster than sound makes fAbove negative, which the clamp turns into 0.
  fDoppler = std::isfinite(fFactor) ? std::clamp(fFactor, 0.0f, AUD_MAX_DOPPLER) : 1.0f;
}
