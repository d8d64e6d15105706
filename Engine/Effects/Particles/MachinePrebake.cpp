// Prebaking of the machine particle effect: the effect is simulated once
// with the live update into a recording of raw particle records, which is
// cut into frames of ten steps and quantised into 36-byte records that
// every instance replays.

#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Particles/ParticleRecording.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>


namespace {

// One particle gathered into a frame.
struct SPrebakeGathered {
  INDEX g_iFirstStep = 0, g_iLastStep = 0;
  INDEX g_iFirstRecord = 0, g_iLastRecord = 0;
};

// The frame values of the effect render, kept across the recording.
struct SPrebakeFrameValues {
  // The initialisers copy the globals as the object is built, so it must be built before Prebake
  // sets its own values, and Restore must run on every way out after that.
  FLOAT sfv_fDeltaTime = pfc_fDeltaTime, sfv_fStretch = pfc_fStretch, sfv_fSizeFactor = pfc_fSizeFactor;
  COLOR sfv_colFade = pfc_colFade;
  FLOAT sfv_fEmitFactor = pfc_fEmitFactor, sfv_fAge = pfc_fAge, sfv_fLifeRatio = pfc_fLifeRatio;
  CModelRenderable *sfv_pmrParent = pfc_pmrParent;
  Vector3f sfv_vGravity = prt_vParticleGravity;
  Time sfv_tmNow = tim_tmCurrentTime;
  void Restore(void) const {
    pfc_fDeltaTime = sfv_fDeltaTime;
    pfc_fStretch = sfv_fStretch;
    pfc_fSizeFactor = sfv_fSizeFactor;
    pfc_colFade = sfv_colFade;
    pfc_fEmitFactor = sfv_fEmitFactor;
    pfc_fAge = sfv_fAge;
    pfc_fLifeRatio = sfv_fLifeRatio;
    pfc_pmrParent = sfv_pmrParent;
    prt_vParticleGravity = sfv_vGravity;
    timSetCurrentTime(sfv_tmNow);
  }
};

// The range of one quantised value: its minimum and maximum over every
// particle, and the step per unit of the stored number.
struct SPrebakeQuantiser {
  FLOAT q_fMin = 0.0f, q_fMax = 0.0f;
  // Until the first value comes in, the zeros of the range don't count: 5 and 7 give 5 to 7, not 0
  // to 7.
  BOOL q_bAny = FALSE;
  void Include(FLOAT f) {
    q_fMin = q_bAny ? std::min(q_fMin, f) : f;
    q_fMax = q_bAny ? std::max(q_fMax, f) : f;
    q_bAny = TRUE;
  }
  // Size of one stored step: a range from 2 to 12 over 255 steps gives about 0.039.
  FLOAT Mul(FLOAT fSteps) const { return (q_fMax - q_fMin) / fSteps; }
};

// A square's rotation angle as a byte: a full turn in 255 steps.
UBYTE PrebakeAngleByte(FLOAT fAngle) {
  const FLOAT fTurn = 2.0f * std::numbers::pi_v<FLOAT>;
  FLOAT fMod = std::fmod(fAngle, fTurn);
  // fmod keeps the sign of its input, so a negative angle is brought up by one turn: minus a
  // quarter turn becomes three quarters, 191.25 steps, stored as 191.
  if (fMod < 0.0f) fMod += fTurn;
  if (!(fMod == fMod)) fMod = 0.0f;
  return (UBYTE)std::min(254.0f, std::trunc(fMod / fTurn * 255.0f));
}

FLOAT PrebakeComponent(const Vector3f &v, INDEX c) { return c == 0 ? v.x : (c == 1 ? v.y : v.z); }

}  // namespace

// fRange is the whole span, not the size of a step, so Prebake multiplies its stored factors by
// 255 again before the call. Value 3 with minimum 2 and span 4 gives 63.75, rounded to 64.
UBYTE prtQuantizeToByte(FLOAT fValue, FLOAT fMin, FLOAT fRange) {
  // A span near zero would blow up the division. Code 0 reads back as the minimum, which is then
  // as good as the value.
  if (!(std::abs(fRange) > 0.00001f)) return 0;
  // Values outside the range (and not a number) are held to its ends.
  const FLOAT f = std::nearbyint((fValue - fMin) / fRange * 255.0f);
  return f > 0.0f ? (UBYTE)std::min(f, 255.0f) : 0;
}

// Unlike the byte version this cuts off the fraction, so 16383.75 is stored as 16383 and reads
// back up to one step low.
UWORD prtQuantizeToWord(FLOAT fValue, FLOAT fMin, FLOAT fRange) {
  if (!(std::abs(fRange) > 0.00001f)) return 0;
  const FLOAT f = std::trunc((fValue - fMin) / fRange * 65535.0f);
  return f > 0.0f ? (UWORD)std::min(f, 65535.0f) : 0;
}

// RenderBaked indexes frames and records with these numbers without checks of its own, so this has
// to hold before it runs. A frame with no particles is valid.
BOOL CMachineParticleEffect::HasValidPrebakedFrames(void) const {
  const FLOAT fLoop = mpe_pbBaking.pb_fLoopDuration;
  if (mpe_abfiFrameInfo.Count() == 0 || !std::isfinite(fLoop) || !(fLoop > 0.0f)) return FALSE;
  const SQUAD sqRecords = mpe_abpdBakedFrames.Count();
  for (INDEX i = 0; i < mpe_abfiFrameInfo.Count(); i++) {
    const CBakedFrameInfo &bfi = mpe_abfiFrameInfo[i];
    if (bfi.bfi_iFrameOffset < 0 || bfi.bfi_ctParticlesInFrame < 0) return FALSE;
    // The sum is made in SQUAD so that a large offset and count can't overflow INDEX and slip
    // under the limit.
    if ((SQUAD)bfi.bfi_iFrameOffset + (SQUAD)bfi.bfi_ctParticlesInFrame > sqRecords) return FALSE;
  }
  return TRUE;
}

// Works in stages: decide whether and how long to record, run UpdateAndRender step by step into a
// recording, pair each particle's first and last record within a frame, then quantise the pairs
// against ranges taken over all frames. Early returns leave boxOut as it came in. Without
// bReportEveryTime the first refusal message silences the later ones.
void CMachineParticleEffect::Prebake(CEffect &ef, BOOL bReportEveryTime, Box3f &boxOut) {
  // 1. Nothing of an earlier prebake stays.
  mpe_abpdBakedFrames.Clear();
  mpe_abfiFrameInfo.Clear();
  mpe_vMinPos = mpe_vPosMul = mpe_vMinPosDelta = mpe_vPosDeltaMul = Vector3f(0, 0, 0);
  mpe_fSizeMul = mpe_fElasticityMul = mpe_fMinWeight = mpe_fWeightMul = 0.0f;
  mpe_fDamping = mpe_fMinVelocity = mpe_fVelocityMul = mpe_fVelocityOverLife = 0.0f;
  CParticleBaking &pb = mpe_pbBaking;
  // Zero makes HasValidPrebakedFrames fail, so each early return below leaves the effect counted
  // as not prebaked.
  pb.pb_fLoopDuration = 0.0f;
  pb.pb_ulOccupiedMemory = 0;

  // 2. Only squares and lines replay.
  if (!pb.pb_bForcePrebaking || (mpe_pesShape != PS_FACE_FORWARD_SQUARE && mpe_pesShape != PS_LINE)) return;

  // 3. Gravity in closed form needs life graphs that do not vary.
  const CParticleLife &pl = mpe_plParticleLife;
  // Replay works out the drop from a particle's age with one damping, one weight and one velocity
  // multiplier, which can't follow values that change during life.
  if (!pb.pb_bBakeInGravity) {
    const char *strGraph = nullptr;
    if (!pl.pl_ghVelocityMultiplier.IsConstant()) {
      strGraph = "Velocity multiplier";
    } else if (!pl.pl_ghWeightMin.IsConstant() || !pl.pl_ghWeightMax.IsConstant()) {
      strGraph = "Weight min/max";
    } else if (!pl.pl_ghVelocityDamping.IsConstant()) {
      strGraph = "Velocity damping";
    }
    if (strGraph != nullptr) {
      if (!mpe_bPrebakingReported) {
        conInfo("Particle effect %1, sub effect \"%2\" can't be prebaked without gravity because it has variable \"%3\" "
                "graph.\n", ef.GetNameForMessages(), pe_strName, strGraph);
        if (!bReportEveryTime) mpe_bPrebakingReported = TRUE;
      }
      return;
    }
    mpe_fDamping = pl.pl_ghVelocityDamping.GetValueAt(0.0f);
  }
  // 4.
  mpe_fVelocityOverLife = pl.pl_ghVelocityMultiplier.GetValueAt(0.0f);

  // 5. The longest particle life.
  const CMachineParticleEffectLife &mpel = mpe_mpelEffectLife;
  const FLOAT fLongest =
    std::max(mpel.mpel_ghEmittedParticleLifeMax.GetMaxValue(), mpel.mpel_ghEmittedParticleLifeMin.GetMaxValue());
  if (!(fLongest >= 0.0f)) return;

  // 6. The loop and the periods recorded.
  const FLOAT fLife = ef.ef_fEffectLifeTime;
  // Emitting stops after the first period, so the second records only particles that outlive the
  // loop point. Laid over the first, they fill the start of the loop: with a 4 s loop, a particle
  // born at 3.5 s and living 2 s also shows from 0 to 1.5 s.
  INDEX ctPeriods = 2;
  FLOAT fLoop = fLife;
  if (ef.ef_fxltLifeType == FXLT_ONCE) {
    ctPeriods = 1;
    // 20 particles at 10 per second after a delay of 0.5 s take 2.5 s. With a lifetime of 2 s and
    // particles living up to 3 s the loop becomes 2 + 3 = 5 s.
    const FLOAT fEmission = (1.0f / mpel.mpel_ghEmittingFreq.GetMaxValue()) * (FLOAT)pe_ctMaxEmitCount + pe_fStartDelay;
    fLoop = std::min(fLife, fEmission) + fLongest;
  } else if (fLife < fLongest) {
    // Whole lifetimes, enough to outlast the longest particle: 2 s against 5 s gives 2 * (2 + 1) =
    // 6 s. A lifetime of zero gives a loop that is not a number.
    fLoop = fLife * (std::trunc(fLongest / fLife) + 1.0f);
  }
  // 7. (Written so that a loop that is not a number stops here too.)
  if (!(ctPeriods * fLoop <= MPE_MAX_LOOP_DURATION) || !(fLoop > 0.0f)) return;
  // The recording frequency is used as the length of one frame in seconds: 0.5 with ten steps per
  // frame records every 0.05 s.
  const FLOAT fStep = pb.pb_fRecordingFrequency / MPE_STEPS_PER_BAKED_FRAME;
  if (!(fStep > 0.0f) || !std::isfinite(fStep)) return;
  // 7a. A recording frequency far finer than the loop would step for ever.
  const DOUBLE dSteps = std::ceil((DOUBLE)ctPeriods * (DOUBLE)fLoop / (DOUBLE)fStep);
  if (dSteps > (DOUBLE)MPE_MAX_PREBAKE_STEPS) {
    if (!mpe_bPrebakingReported) {
      conWarning("Particle effect %1, sub effect \"%2\" can't be prebaked: recording %3 s every %4 s takes more than %5 "
                 "steps.\n", ef.GetNameForMessages(), pe_strName, ctPeriods * fLoop, fStep, (INDEX)MPE_MAX_PREBAKE_STEPS);
      if (!bReportEveryTime) mpe_bPrebakingReported = TRUE;
    }
    return;
  }
  pb.pb_fLoopDuration = fLoop;

  // 8. The recording set-up.
  const SPrebakeFrameValues sfv;
  CEffectInstance ei;
  ei.ei_tmStartedEmitting = Time{0};
  ei.ei_tmStoppedEmitting = pfxSecondsToTime(fLoop);
  CMachineParticleEffectInstance mpei;
  mpei.mpei_tmLastSpawnedInLastFrame =
    pfxSecondsToTime(pe_fStartDelay) - pfxMachineEmitPeriod(mpel.mpel_ghEmittingFreq.GetValueAt(0.0f));
  // Neutral values, because replay applies the stretch and emit factor of the instance itself;
  // another value here would count twice.
  pfc_fStretch = 1.0f;
  pfc_fSizeFactor = 1.0f;
  pfc_colFade = 0xFFFFFFFFUL;
  pfc_fEmitFactor = 1.0f;
  pfc_fDeltaTime = fStep;
  pfc_pmrParent = nullptr;
  // Replay adds the drop afterwards, so it must not be in the recorded positions as well.
  if (!pb.pb_bBakeInGravity) prt_vParticleGravity = Vector3f(0, 0, 0);
  SParticleRecording pr;
  pr.pr_arprRecords.SetAllocationStep(1024);
  pr.pr_pefRecorded = &ef;
  // The recorder now points at a local, so it has to be reset to null before this method returns.
  prtSetRecording(&pr);

  // 9. One step at a time over every period.
  const DOUBLE dEnd = (DOUBLE)ctPeriods * (DOUBLE)fLoop;
  for (INDEX iStep = 0; (DOUBLE)iStep * (DOUBLE)fStep < dEnd; iStep++) {
    const DOUBLE dNow = (DOUBLE)iStep * (DOUBLE)fStep;
    timSetCurrentTime(Time{(SQUAD)(dNow * (DOUBLE)TIM_ONESECOND)});
    pfc_fAge = (FLOAT)dNow;
    pfc_fLifeRatio = fLife > 0.0f ? (FLOAT)std::fmod(dNow, (DOUBLE)fLoop) / fLife : 0.0f;
    pr.pr_aiStepFirst.Push(pr.pr_arprRecords.Count());
    Box3f boxIgnored = Box3f::Empty();
    // Identity placement and zero velocity keep the positions in the emitter's own space; replay
    // applies the real placement.
    UpdateAndRender(ei, mpei, boxIgnored, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 0.0f);
    pr.pr_actStep.Push(pr.pr_arprRecords.Count() - pr.pr_aiStepFirst[pr.pr_aiStepFirst.Count() - 1]);
    // Many living particles over many steps: the recording has a budget too.
    if (pr.pr_arprRecords.Count() > MPE_MAX_PREBAKE_RECORDS) {
      prtSetRecording(nullptr);
      sfv.Restore();
      pb.pb_fLoopDuration = 0.0f;
      if (!mpe_bPrebakingReported) {
        conWarning("Particle effect %1, sub effect \"%2\" can't be prebaked: its recording holds more than %3 particle "
                   "records.\n", ef.GetNameForMessages(), pe_strName, (INDEX)MPE_MAX_PREBAKE_RECORDS);
        if (!bReportEveryTime) mpe_bPrebakingReported = TRUE;
      }
      return;
    }
  }
  prtSetRecording(nullptr);

  // 10. Frames of ten steps, the same phase of every period together.
  const INDEX ctSteps = pr.pr_aiStepFirst.Count();
  const INDEX ctStepsPerPeriod = ctSteps / ctPeriods;
  // Left-over steps make no frame: 403 steps in 2 periods are 201 each, so 20 frames. With fewer
  // than ten steps per period there is no frame, and the result does not pass as valid.
  const INDEX ctFrames = ctStepsPerPeriod / MPE_STEPS_PER_BAKED_FRAME;
  std::vector<std::vector<SPrebakeGathered>> aagFrames((size_t)ctFrames);
  for (INDEX iFrame = 0; iFrame < ctFrames; iFrame++) {
    std::unordered_map<INDEX, size_t> mapByID;
    std::vector<SPrebakeGathered> &ag = aagFrames[(size_t)iFrame];
    for (INDEX iPeriod = 0; iPeriod < ctPeriods; iPeriod++) {
      // Step ten is the first of the next frame, read so that movement in one frame ends where the
      // next begins.
      for (INDEX i = 0; i <= MPE_STEPS_PER_BAKED_FRAME; i++) {
        // Frame 3 of period 1 with 200 steps per period at i = 4 is step 30 + 200 + 4 = 234. The
        // remainder wraps the step after the last one to 0.
        const INDEX iStepAt = (iFrame * MPE_STEPS_PER_BAKED_FRAME + iPeriod * ctStepsPerPeriod + i) % ctSteps;
        const INDEX iFirst = pr.pr_aiStepFirst[iStepAt];
        for (INDEX r = iFirst; r < iFirst + pr.pr_actStep[iStepAt]; r++) {
          const INDEX iID = pr.pr_arprRecords[r].rpr_iID;
          auto it = mapByID.find(iID);
          if (it == mapByID.end()) {
            // Particles first met at step ten belong to the next frame, which meets them at its
            // step 0.
            if (i >= MPE_STEPS_PER_BAKED_FRAME) continue;
            mapByID.emplace(iID, ag.size());
            ag.push_back(SPrebakeGathered{i, i + 1, r, r});
          } else {
            // Seen again at a later step (or at the step after its first).
            SPrebakeGathered &g = ag[it->second];
            // A new particle already has the next step as its end, but still its own first record.
            // The second half of the test swaps in the record of that step once it turns up; if it
            // never does, the particle stands still for one step and stops.
            if (i > g.g_iLastStep || (i == g.g_iLastStep && r != g.g_iLastRecord)) {
              g.g_iLastStep = i;
              g.g_iLastRecord = r;
            }
          }
        }
      }
    }
  }

  // 13 (ranges first). Minima and maxima over every gathered particle.
  SPrebakeQuantiser aqPos[3], aqDelta[3], qSize, qStretch, qWeight, qSpeed;
  // Size and stretch have no stored minimum and are quantised from zero, so zero must be in their
  // range. With a largest size of 5.1 one step is then 0.02.
  qSize.Include(0.0f);
  qStretch.Include(0.0f);
  for (const std::vector<SPrebakeGathered> &ag : aagFrames) {
    for (const SPrebakeGathered &g : ag) {
      const SRawParticleRecord &rIn = pr.pr_arprRecords[g.g_iFirstRecord];
      const SRawParticleRecord &rOut = pr.pr_arprRecords[g.g_iLastRecord];
      const Vector3f vDelta = rOut.rpr_vPosition - rIn.rpr_vPosition;
      for (INDEX c = 0; c < 3; c++) {
        aqPos[c].Include(PrebakeComponent(rIn.rpr_vPosition, c));
        aqPos[c].Include(PrebakeComponent(rOut.rpr_vPosition, c));
        aqDelta[c].Include(PrebakeComponent(vDelta, c));
      }
      qSize.Include(rIn.rpr_fSize);
      qSize.Include(rOut.rpr_fSize);
      if (mpe_pesShape == PS_LINE) {
        qStretch.Include(rIn.rpr_fAngleOrStretch);
        qStretch.Include(rOut.rpr_fAngleOrStretch);
      }
      qWeight.Include(rIn.rpr_fWeight);
      qSpeed.Include(rIn.rpr_fSpeed);
      qSpeed.Include(rOut.rpr_fSpeed);
    }
  }
  mpe_vMinPos = Vector3f(aqPos[0].q_fMin, aqPos[1].q_fMin, aqPos[2].q_fMin);
  mpe_vPosMul = Vector3f(aqPos[0].Mul(65535.0f), aqPos[1].Mul(65535.0f), aqPos[2].Mul(65535.0f));
  mpe_vMinPosDelta = Vector3f(aqDelta[0].q_fMin, aqDelta[1].q_fMin, aqDelta[2].q_fMin);
  mpe_vPosDeltaMul = Vector3f(aqDelta[0].Mul(255.0f), aqDelta[1].Mul(255.0f), aqDelta[2].Mul(255.0f));
  mpe_fSizeMul = qSize.Mul(255.0f);
  mpe_fElasticityMul = qStretch.Mul(255.0f);
  mpe_fMinWeight = qWeight.q_fMin;
  mpe_fWeightMul = qWeight.Mul(255.0f);
  mpe_fMinVelocity = qSpeed.q_fMin;
  mpe_fVelocityMul = qSpeed.Mul(255.0f);

  // 11, 12, 13. One record per gathered particle, frame after frame.
  for (INDEX iFrame = 0; iFrame < ctFrames; iFrame++) {
    const std::vector<SPrebakeGathered> &ag = aagFrames[(size_t)iFrame];
    CBakedFrameInfo &bfi = mpe_abfiFrameInfo.Push();
    bfi.bfi_iFrameOffset = mpe_abpdBakedFrames.Count();
    bfi.bfi_ctParticlesInFrame = (INDEX)ag.size();
    Box3f boxFrame = Box3f::Empty();
    FLOAT fLargestSize = 0.0f;
    for (const SPrebakeGathered &g : ag) {
      const SRawParticleRecord &rIn = pr.pr_arprRecords[g.g_iFirstRecord];
      const SRawParticleRecord &rOut = pr.pr_arprRecords[g.g_iLastRecord];
      const Vector3f vDelta = rOut.rpr_vPosition - rIn.rpr_vPosition;
      CBakedParticleData &bpd = mpe_abpdBakedFrames.Push();
      bpd.bpd_colDiffuse = rIn.rpr_colColor;
      bpd.bpd_colDiffuseNext = rOut.rpr_colColor;
      bpd.bpd_colIllumRGBE = rIn.rpr_colIllumRGBE;
      bpd.bpd_colIllumRGBENext = rOut.rpr_colIllumRGBE;
      for (INDEX c = 0; c < 3; c++) {
        bpd.bpd_auwPos[c] = prtQuantizeToWord(PrebakeComponent(rIn.rpr_vPosition, c), PrebakeComponent(mpe_vMinPos, c),
                                              PrebakeComponent(mpe_vPosMul, c) * 65535.0f);
        bpd.bpd_aubNextPosDelta[c] = prtQuantizeToByte(PrebakeComponent(vDelta, c), PrebakeComponent(mpe_vMinPosDelta, c),
                                                       PrebakeComponent(mpe_vPosDeltaMul, c) * 255.0f);
      }
      // Age at entry, on a scale of the whole loop: 1.5 s in a 6 s loop is 16383.
      bpd.bpd_uwLivingDuration = prtQuantizeToWord(rIn.rpr_fAge, 0.0f, fLoop);
      if (mpe_pesShape == PS_LINE) {
        bpd.bpd_ubRotationAngle = prtQuantizeToByte(rIn.rpr_fAngleOrStretch, 0.0f, mpe_fElasticityMul * 255.0f);
        // For lines the second byte is the stretch at the end itself, not a difference;
        // RenderBaked blends the two.
        bpd.bpd_ubRotationAngleDelta =
          prtQuantizeToByte(rOut.rpr_fAngleOrStretch, 0.0f, mpe_fElasticityMul * 255.0f);
      } else {
        bpd.bpd_ubRotationAngle = PrebakeAngleByte(rIn.rpr_fAngleOrStretch);
        // Byte arithmetic wraps, which turns a jump over the full turn into a short step: from 250
        // to 5 is -245, stored as 11, and replay goes on from 250 to 261.
        bpd.bpd_ubRotationAngleDelta = (UBYTE)(SBYTE)(PrebakeAngleByte(rOut.rpr_fAngleOrStretch) - bpd.bpd_ubRotationAngle);
      }
      bpd.bpd_ubSize = prtQuantizeToByte(rIn.rpr_fSize, 0.0f, mpe_fSizeMul * 255.0f);
      bpd.bpd_ubNextSize = prtQuantizeToByte(rOut.rpr_fSize, 0.0f, mpe_fSizeMul * 255.0f);
      const FLOAT fStop = (FLOAT)g.g_iLastStep / MPE_STEPS_PER_BAKED_FRAME;
      const FLOAT fEnter = (FLOAT)g.g_iFirstStep / MPE_STEPS_PER_BAKED_FRAME;
      bpd.bpd_ubFrameStopExistingRatio = (UBYTE)std::clamp(std::round(fStop * 255.0f), 0.0f, 255.0f);
      // The top five bits hold the entry in 32nds of the frame, the low three bits part of the
      // particle's number. Entry at step 3 gives 9, number 13 gives 5, together 77.
      bpd.bpd_ubID = (UBYTE)((((ULONG)std::trunc(fEnter * 32.0f) & 31) << 3) | ((ULONG)rIn.rpr_iID & 7));
      bpd.bpd_ubWeight = prtQuantizeToByte(rIn.rpr_fWeight, mpe_fMinWeight, mpe_fWeightMul * 255.0f);
      bpd.bpd_ubVelocity = prtQuantizeToByte(rIn.rpr_fSpeed, mpe_fMinVelocity, mpe_fVelocityMul * 255.0f);
      bpd.bpd_ubNextVelocity = prtQuantizeToByte(rOut.rpr_fSpeed, mpe_fMinVelocity, mpe_fVelocityMul * 255.0f);
      boxFrame.Include(rIn.rpr_vPosition);
      boxFrame.Include(rOut.rpr_vPosition);
      fLargestSize = std::max({fLargestSize, rIn.rpr_fSize, rOut.rpr_fSize});
    }
    if (ag.empty()) {
      boxFrame = Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f);
    } else {
      const Vector3f vGrow(fLargestSize / 2, fLargestSize / 2, fLargestSize / 2);
      boxFrame = Box3f(boxFrame.Min() - vGrow, boxFrame.Max() + vGrow);
    }
    bfi.bfi_boxFrame = boxFrame;
    boxOut.Include(boxFrame);
  }

  // 14, 15.
  pb.pb_ulOccupiedMemory = (ULONG)(36 * mpe_abpdBakedFrames.Count());
  sfv.Restore();
  // A forced box replaces the result whole, along with whatever boxOut held before the call.
  if (!(pb.pb_boxForcedClassificationBB == Box3f::Empty())) boxOut = pb.pb_boxForcedClassificationBB;
}
