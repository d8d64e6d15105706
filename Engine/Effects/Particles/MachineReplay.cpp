// Replay of a prebaked machine particle effect: each frame draws the
// records of the baked frame at the instance's phase of the loop,
// interpolated within the frame, with gravity added in closed form.

#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Recorded placements of moving emitters lie this far apart, newest first.
constexpr FLOAT MPE_REPLAY_PLACEMENT_TICK = 0.05f;

// Reverses the quantising: with minimum -2 and a step of 0.01 the stored number 150 becomes -0.5.
Vector3f ReplayDequantise(const Vector3f &vMin, const Vector3f &vMul, FLOAT fX, FLOAT fY, FLOAT fZ) {
  return Vector3f(vMin.x + fX * vMul.x, vMin.y + fY * vMul.y, vMin.z + fZ * vMul.z);
}

}  // namespace

// Thins particles by the low three bits of their number. Factor 1 shows them all; factor 0.5 gives
// a threshold of 3, hiding numbers 0 to 3 and showing 4 to 7; at 0.45 it is 3.4, and number 4 is
// 0.6 visible.
FLOAT pfxBakedVisibility(UBYTE ubID, FLOAT fEmitFactor) {
  const FLOAT fThin = (1.0f - fEmitFactor) * 8.0f - 1.0f;
  return std::clamp((FLOAT)(ubID & 7) - fThin, 0.0f, 1.0f);
}

// Needs frames for which HasValidPrebakedFrames returns TRUE. Returns FALSE, with nothing drawn,
// just when an effect of type FXLT_ONCE is past its loop; an instance without an effect replays as
// a loop.
BOOL CMachineParticleEffect::RenderBaked(CEffectInstance &ei, FLOAT fStretch, Box3f &boxAbs,
                                         const QuatVect &qvPlacement) {
  const CParticleBaking &pb = mpe_pbBaking;
  const FLOAT fLoop = pb.pb_fLoopDuration;
  const FLOAT fFrameTime = pb.pb_fRecordingFrequency;
  CEffect *pef = ei.GetEffect();
  const Time tmNow = tim_tmCurrentTime;
  const FLOAT fSinceStart = timToSeconds(tmNow - ei.ei_tmStartedEmitting);
  // 1.
  if (pef != nullptr && pef->ef_fxltLifeType == FXLT_ONCE && fSinceStart > fLoop) return FALSE;
  // 2. The frame at the phase of the loop, and where within it.
  const INDEX ctFrames = mpe_abfiFrameInfo.Count();
  const FLOAT fPhase = timPhaseOfPeriod(tmNow - ei.ei_tmStartedEmitting, fLoop);
  const INDEX iFrame = std::clamp((INDEX)((FLOAT)ctFrames * fPhase), 0, ctFrames - 1);
  // Position within the frame: 20 frames at phase 0.33 give 6.6, so frame 6 and u = 0.6.
  const FLOAT u = (FLOAT)ctFrames * fPhase - (FLOAT)iFrame;
  // 3.
  SetUpParticleDrawing();
  // 4.
  const BOOL bMoving = pef != nullptr && pef->ef_bMovableEmitter && ei.ei_amLastPlacements.Count() > 0;
  const Matrix34f mPlacement = qvPlacement.ToMatrix();
  // 5.
  const FLOAT s = fStretch;
  const FLOAT fSizeStep = mpe_fSizeMul * s;
  // Baked gravity is already in the positions, so adding it again would double the drop.
  const Vector3f vGravity = pb.pb_bBakeInGravity ? Vector3f(0, 0, 0) : prt_vParticleGravity;
  const INDEX ctTextureFrames = GetFrameCount();
  const FLOAT fFrameRate = pe_petEffectTexture.pet_fFramePeriod > 0.0f ? 1.0f / pe_petEffectTexture.pet_fFramePeriod : 0.0f;
  const FLOAT fRndFrame = pe_petEffectTexture.pet_bRndStartFrame ? 1.0f : 0.0f;
  const FLOAT fDamping = mpe_fDamping;

  const CBakedFrameInfo &bfi = mpe_abfiFrameInfo[iFrame];
  for (INDEX r = bfi.bfi_iFrameOffset; r < bfi.bfi_iFrameOffset + bfi.bfi_ctParticlesInFrame; r++) {
    const CBakedParticleData &bpd = mpe_abpdBakedFrames[r];
    const FLOAT fVisibility = pfxBakedVisibility(bpd.bpd_ubID, pfc_fEmitFactor);
    if (fVisibility == 0.0f) continue;
    // 7.
    const FLOAT w = (FLOAT)(bpd.bpd_ubID >> 3) / 32.0f;
    const FLOAT e = (FLOAT)bpd.bpd_ubFrameStopExistingRatio / 255.0f;
    if (u < w || u > e) continue;
    // The stored age belongs to the entry, so only the time since then is added: 1 s at w = 0.25
    // in a 0.5 s frame is 1.25 s at u = 0.75.
    const FLOAT fAge = (FLOAT)bpd.bpd_uwLivingDuration * fLoop / 65535.0f - w * fFrameTime + u * fFrameTime;
    // Birth is put two storage steps later so that rounding does not drop a particle born right at
    // the start. The test below keeps particles of a previous period out of the first loop, and
    // after the stop lets living ones finish while no new ones appear.
    const Time tmBirth = tmNow - pfxSecondsToTime(fAge - 2.0f * fLoop / 65535.0f);
    if (tmBirth > ei.ei_tmStoppedEmitting || tmBirth < ei.ei_tmStartedEmitting) continue;
    // 8.
    const FLOAT a = e > w ? (u - w) / (e - w) : 0.0f;
    const Vector3f vEnter = ReplayDequantise(mpe_vMinPos, mpe_vPosMul, bpd.bpd_auwPos[0], bpd.bpd_auwPos[1],
                                             bpd.bpd_auwPos[2]) * s;
    const Vector3f vDelta = ReplayDequantise(mpe_vMinPosDelta, mpe_vPosDeltaMul, bpd.bpd_aubNextPosDelta[0],
                                             bpd.bpd_aubNextPosDelta[1], bpd.bpd_aubNextPosDelta[2]) * s;
    const Vector3f vLocal = vEnter + vDelta * a;
    Vector3f vPos;
    Matrix34f mParticle = mPlacement;
    if (bMoving) {
      const CStaticStackArray<Matrix34f> &am = ei.ei_amLastPlacements;
      // A particle stays where the emitter was at its birth. At age 0.13 s the ticks are 2.6, so
      // placements 2 and 3 are blended with 0.6 of the older; ages beyond the list use the oldest
      // placement.
      const FLOAT fBirthAgo = std::round(std::max(0.0f, fAge) * 100.0f) / 100.0f;
      const FLOAT fTicks = fBirthAgo / MPE_REPLAY_PLACEMENT_TICK;
      const INDEX iNewer = std::min<INDEX>((INDEX)std::min(fTicks, 1e6f), am.Count() - 1);
      const INDEX iOlder = std::min<INDEX>(iNewer + 1, am.Count() - 1);
      const FLOAT f = std::clamp(fTicks - (FLOAT)iNewer, 0.0f, 1.0f);
      vPos = am[iNewer].TransformPoint(vLocal) * (1.0f - f) + am[iOlder].TransformPoint(vLocal) * f;
      mParticle = am[iNewer];
    } else {
      vPos = mPlacement.TransformPoint(vLocal);
    }
    // 9. The drop under gravity.
    const FLOAT fWeight = mpe_fMinWeight + (FLOAT)bpd.bpd_ubWeight * mpe_fWeightMul;
    FLOAT fGravityFactor = fAge;
    // A fall from rest with drag: damping 1 at age 1 gives 0.368 of gravity times weight, against
    // 0.5 without damping. The limit keeps the division by the squared damping away from zero.
    // fGravityFactor is the matching speed factor, used for line directions.
    if (fDamping > 0.00001f) {
      vPos.y += ((std::exp(-fDamping * fAge) + fDamping * fAge - 1.0f) * vGravity.y * fWeight / (fDamping * fDamping)) *
                mpe_fVelocityOverLife;
      fGravityFactor = (1.0f - std::exp(-fDamping * fAge)) / fDamping;
    } else {
      vPos.y += (fAge * fAge * vGravity.y * fWeight / 2.0f) * mpe_fVelocityOverLife;
    }
    // 10, 11.
    boxAbs.Include(vPos);
    const INDEX iA = (INDEX)std::round(a * 255.0f);
    const COLOR col = colLerp(bpd.bpd_colDiffuse, bpd.bpd_colDiffuseNext, iA);
    const COLOR colIllum = colLerp(bpd.bpd_colIllumRGBE, bpd.bpd_colIllumRGBENext, iA);
    // A partly visible particle is drawn smaller, not fainter.
    const FLOAT fSize = ((FLOAT)bpd.bpd_ubSize * (1.0f - a) + (FLOAT)bpd.bpd_ubNextSize * a) * fSizeStep * fVisibility;
    const FLOAT fFrame = std::trunc((FLOAT)bpd.bpd_ubID * fRndFrame + fAge * fFrameRate);
    INDEX iTexFrame = (INDEX)std::fmod(std::max(0.0f, fFrame), (FLOAT)ctTextureFrames);
    if (iTexFrame < 0 || iTexFrame >= ctTextureFrames) iTexFrame = 0;
    if (mpe_pesShape != PS_LINE) {
      // 12.
      const FLOAT fAngle = ((FLOAT)bpd.bpd_ubRotationAngle + a * (FLOAT)(SBYTE)bpd.bpd_ubRotationAngleDelta) *
                           (2.0f * std::numbers::pi_v<FLOAT> / 255.0f);
      prtAddParticleQuad(vPos, fSize, fAngle, iTexFrame, col, colIllum);
      continue;
    }
    // 13. Lines along their motion.
    Vector3f vDir = mParticle.TransformDirection(vDelta) + vGravity * (fWeight * fGravityFactor);
    // A zero vector can't be normalised, so the emitter's shift since its last recorded placement
    // serves instead, and failing that its negative third axis.
    if (Length(vDir) < 0.00001f) {
      vDir = qvPlacement.v - ei.ei_qvLastRecordedPlacement.v;
      if (Length(vDir) < 0.00001f) vDir = -mPlacement.Rotation().Column(2);
    }
    vDir = Normalize(vDir);
    const FLOAT fSpeed = mpe_fMinVelocity + ((FLOAT)bpd.bpd_ubVelocity * (1.0f - a) + (FLOAT)bpd.bpd_ubNextVelocity * a) *
                                              mpe_fVelocityMul;
    const FLOAT fLineStretch =
      ((FLOAT)bpd.bpd_ubRotationAngle * (1.0f - a) + (FLOAT)bpd.bpd_ubRotationAngleDelta * a) * mpe_fElasticityMul;
    // Speed 4 and stretch 0.5 make a line three sizes long; a stretch of zero leaves one size.
    const FLOAT fLength = fSize * (fSpeed * fLineStretch + 1.0f);
    const Vector3f vEnd = mpe_bLineIsBehind ? vPos - vDir * fLength : vPos + vDir * fLength;
    boxAbs.Include(vEnd);
    // The ends are passed rear first along vDir in both cases.
    prtAddParticleLine(mpe_bLineIsBehind ? vEnd : vPos, mpe_bLineIsBehind ? vPos : vEnd,
                       mpe_fLineRatio != 0.0f ? fSize / mpe_fLineRatio : 0.0f, iTexFrame, col, colIllum);
  }
  // 14.
  const FLOAT fGrow = 255.0f * fSizeStep;
  // The points went in without their size, so the box grows by 255 steps, the largest size a
  // record can hold.
  boxAbs = Box3f(boxAbs.Min() - Vector3f(fGrow, fGrow, fGrow), boxAbs.Max() + Vector3f(fGrow, fGrow, fGrow));
  prtRenderParticles();
  return TRUE;
}
