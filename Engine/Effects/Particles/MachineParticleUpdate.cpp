// The live simulation of the machine particle effect: each frame it emits
// the particles due from its emitter shape, steps every particle under its
// particle life and the particle gravity vector, and draws them by shape.

#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Particles/MachineParticleDrawing.h"
#include "Engine/Effects/Particles/ParticleRecording.h"
#include "Engine/Effects/Particles/ParticleWind.h"
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Sort/ParticleOrder.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

static constexpr FLOAT MPE_DEGREES = 3.14159265358979f / 180.0f;

// The drawing order of sorted particles, reused from frame to frame.
static CStaticStackArray<INDEX> _aiMachineOrder;
// The camera's view axis that sorted particles were last ordered along
// (prebaking keeps it: it draws for no camera).
static Vector3f _vMachineViewAxis(0, 0, 1);

// The instance's effect; while prebaking, the recorded effect (the
// recording's instance names none).
static CEffect *MachineEffectOf(CEffectInstance &ei) {
  CEffect *pef = ei.GetEffect();
  if (pef == nullptr && prtGetRecording() != nullptr) pef = prtGetRecording()->pr_pefRecorded;
  return pef;
}

static FLOAT MachineLerp(const CGraphHolder &ghMin, const CGraphHolder &ghMax, FLOAT fAt, FLOAT fFactor) {
  const FLOAT fMin = ghMin.GetValueAt(fAt);
  return fMin + (ghMax.GetValueAt(fAt) - fMin) * fFactor;
}

// The same for curves that size or time a particle: a value that is not
// finite counts as 0.
static FLOAT MachineFiniteLerp(const CGraphHolder &ghMin, const CGraphHolder &ghMax, FLOAT fAt, FLOAT fFactor) {
  const FLOAT fMin = ghMin.GetFiniteValueAt(fAt);
  return fMin + (ghMax.GetFiniteValueAt(fAt) - fMin) * fFactor;
}

// The unit vector by the bit-trick inverse square root with one Newton step.
static Vector3f MachineFastUnit(const Vector3f &v) {
  const FLOAT fLen2 = Dot(v, v);
  FLOAT fInv = std::bit_cast<FLOAT>(0x5F3759DF - (std::bit_cast<SLONG>(fLen2) >> 1));
  fInv = fInv * (1.5f - 0.5f * fLen2 * fInv * fInv);
  return v * fInv;
}

// The emitter placement a fraction of the way from the last to the current
// one (the rotation the short way).
static Matrix34f MachineBlendPlacement(const QuatVect &qvLast, const QuatVect &qvNow, FLOAT t) {
  Quaternion qNow = qvNow.q;
  const Quaternion &qLast = qvLast.q;
  // A product of exactly -0 turns the rotation too.
  if (std::signbit(qLast.x * qNow.x + qLast.y * qNow.y + qLast.z * qNow.z + qLast.w * qNow.w)) qNow = -qNow;
  Quaternion q = qLast + (qNow - qLast) * t;
  const FLOAT fLen = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  q = fLen > 0.0f ? q * (1.0f / fLen) : Quaternion::Identity();
  return QuatVect(q, qvLast.v + (qvNow.v - qvLast.v) * t).ToMatrix();
}

INDEX CMachineParticleEffect::EmitParticles(CEffectInstance &ei, CMachineParticleEffectInstance &mpei,
                                            const QuatVect &qvPlacement, const Vector3f &vVelocity, FLOAT fScale) {
  const CMachineParticleEffectLife &mpel = mpe_mpelEffectLife;
  const FLOAT fAt = pfc_fLifeRatio;
  const QuatVect qvUnset(Quaternion(0, 0, 0, 0), Vector3f(0, 0, 0));
  if (mpei.mpei_qvLastFrameEmiterPos == qvUnset) mpei.mpei_qvLastFrameEmiterPos = qvPlacement;
  FLOAT fFrequency = mpel.mpel_ghEmittingFreq.GetFiniteValueAt(fAt) * pfc_fEmitFactor * prt_fParticleBias;
  if (!(fFrequency >= 0.001f) || !std::isfinite(fFrequency)) fFrequency = 0.001f;
  // The period in time units, so that the particles due are counted exactly.
  const SQUAD sqPeriod = pfxMachineEmitPeriod(fFrequency).value;
  const SQUAD sqElapsed = (tim_tmCurrentTime - mpei.mpei_tmLastSpawnedInLastFrame).value;
  const SQUAD sqDue = sqElapsed > 0 ? sqElapsed / sqPeriod : 0;
  SQUAD sqNew = sqDue;
  // The most particles to emit counts for effects that end; a looping one
  // would otherwise go out for good once it reached it.
  CEffect *pef = MachineEffectOf(ei);
  if (pe_ctMaxEmitCount > 0 && pef != nullptr && pef->ef_fxltLifeType == FXLT_ONCE) {
    sqNew = std::clamp<SQUAD>((SQUAD)pe_ctMaxEmitCount - mpei.mpei_ctEmittedParticles, 0, sqNew);
  }
  // More than a second of particles due: the backlog is dropped.
  if ((DOUBLE)sqNew > fFrequency) {
    sqNew = 0;
    mpei.mpei_tmLastSpawnedInLastFrame = tim_tmCurrentTime;
  }
  CStaticStackArray<CParticleInstance> &api = mpei.mpei_apiEmittedParticles;
  sqNew = std::min<SQUAD>({sqNew, MPE_MAX_EMITTED_PER_FRAME, MPE_MAX_LIVE_PARTICLES - (SQUAD)api.Count()});
  const INDEX ctNew = (INDEX)std::max<SQUAD>(sqNew, 0);
  CEmitterShape *pes = mpel.mpel_pesEmitterShape;
  if (pes != nullptr) pes->Prepare(pfc_pmrParent, ctNew);
  // The frame's particles at once: one growth (in whole steps) for them all.
  api.Reserve(ctNew);

  const CParticleLife &pl = mpe_plParticleLife;
  for (INDEX k = 0; k < ctNew; k++) {
    CParticleInstance &pi = api.Push();
    pi.pi_iIndex = mpei.mpei_ctEmittedParticles++;
    pi.pi_tmBirthTime = mpei.mpei_tmLastSpawnedInLastFrame + Time{(k + 1) * sqPeriod};
    const Matrix34f mEmitter = MachineBlendPlacement(mpei.mpei_qvLastFrameEmiterPos, qvPlacement,
                                                     (FLOAT)((DOUBLE)k / (DOUBLE)std::max<SQUAD>(sqDue, 1)));
    Matrix33f mLaunch = mpe_bRelativeToEmiter ? Matrix33f::Identity() : mEmitter.Rotation();
    pi.pi_vPosition = mpe_bRelativeToEmiter ? Vector3f(0, 0, 0) : mEmitter.Translation();
    if (pes != nullptr) {
      pes->GetEmitPlacement(fAt, (FLOAT)k / (FLOAT)ctNew, mEmitter, fScale, pi.pi_vPosition, mLaunch,
                            mpe_bRelativeToEmiter);
    }
    pi.pi_fVelocity = MachineLerp(mpel.mpel_ghEmitVelocityMin, mpel.mpel_ghEmitVelocityMax, fAt, mthRndF()) * fScale;
    const FLOAT fHeading = MachineLerp(mpel.mpel_ghEmitDirHMin, mpel.mpel_ghEmitDirHMax, fAt, mthRndF()) * MPE_DEGREES;
    const FLOAT fPitch = MachineLerp(mpel.mpel_ghEmitDirPMin, mpel.mpel_ghEmitDirPMax, fAt, mthRndF()) * MPE_DEGREES;
    if (fHeading != 0.0f || fPitch != 0.0f) {
      const Matrix33f mBasis = mLaunch * mthAnglesToMatrix(Vector3f(fHeading, fPitch, 0.0f));
      pi.pi_vFrontDir = MachineFastUnit(-mBasis.Column(2));
      pi.pi_vUpDir = MachineFastUnit(mBasis.Column(1));
    } else {
      pi.pi_vFrontDir = -mLaunch.Column(2);
      pi.pi_vUpDir = mLaunch.Column(1);
    }
    if (mpe_bAddEmitterVelocity) {
      const Vector3f v = vVelocity + pi.pi_vFrontDir * pi.pi_fVelocity;
      pi.pi_fVelocity = Length(v);
      if (pi.pi_fVelocity > 0.001f) pi.pi_vFrontDir = MachineFastUnit(v);
    }
    pi.pi_fLifeTime =
      MachineFiniteLerp(mpel.mpel_ghEmittedParticleLifeMin, mpel.mpel_ghEmittedParticleLifeMax, fAt, mthRndF());
    pi.pi_fLaunchSize = MachineFiniteLerp(mpel.mpel_ghBirthSizeMin, mpel.mpel_ghBirthSizeMax, fAt, mthRndF());
    pi.pi_fRnd = mthRndF();
    if (!(pl.pl_fRepeatColor > 0.0f)) {
      const FLOAT fStart = pl.pl_bStartWithRndColor ? pi.pi_fRnd : 0.0f;
      pi.pi_colColor = pl.GetColorAt(fStart);
      pi.pi_colIllumRGBE = pl.GetIlluminationAt(fStart);
    }
    if (mpel.mpel_bEmitRndB) pi.pi_fSpinAngle = mthRndF() * 2.0f * 3.14159265358979f;
    pi.pi_fSpin = MachineLerp(mpel.mpel_ghLaunchSpinMin, mpel.mpel_ghLaunchSpinMax, fAt, mthRndF()) * MPE_DEGREES;
  }
  mpei.mpei_tmLastSpawnedInLastFrame = mpei.mpei_tmLastSpawnedInLastFrame + Time{ctNew * sqPeriod};
  mpei.mpei_qvLastFrameEmiterPos = qvPlacement;
  return ctNew;
}

BOOL CMachineParticleEffect::StepParticle(CParticleInstance &pi, FLOAT fScale) {
  const FLOAT fAge = timToSeconds(tim_tmCurrentTime - pi.pi_tmBirthTime);
  FLOAT fLifeRatio = 0.0f;
  if (pi.pi_fLifeTime < 0.0f) {
    if (fAge < 0.0f) return FALSE;
  } else {
    // (A life time that is not a number ages out at once.)
    if (fAge < 0.0f || !(fAge <= pi.pi_fLifeTime)) return FALSE;
    fLifeRatio = pi.pi_fLifeTime > 0.0f ? fAge / pi.pi_fLifeTime : 1.0f;
  }
  const CParticleLife &pl = mpe_plParticleLife;
  const FLOAT fL = fLifeRatio;
  const FLOAT fDt = std::min(pfc_fDeltaTime, fAge);
  pi.pi_fWeight = MachineLerp(pl.pl_ghWeightMin, pl.pl_ghWeightMax, fL, pi.pi_fRnd) * fScale;
  const FLOAT fDamping = std::exp(-pl.pl_ghVelocityDamping.GetValueAt(fL) * fDt);
  Vector3f v = (pi.pi_vFrontDir * pi.pi_fVelocity + prt_vParticleGravity * (pi.pi_fWeight * fDt)) * fDamping;
  if (mpe_bWindInfulence) v += prtGetWindAt(pi.pi_vPosition);
  pi.pi_fVelocity = Length(v);
  if (pi.pi_fVelocity > 0.001f) pi.pi_vFrontDir = v * (1.0f / pi.pi_fVelocity);
  const FLOAT fMultiplier = pl.pl_ghVelocityMultiplier.GetValueAt(fL);

  // The up direction kept across the front one.
  Vector3f vSide = Cross(pi.pi_vFrontDir, pi.pi_vUpDir);
  if (Dot(vSide, vSide) < 0.001f) {
    const Vector3f &f = pi.pi_vFrontDir;
    if (std::fabs(f.x) > std::fabs(f.y) && std::fabs(f.x) > std::fabs(f.z)) {
      vSide.y = 1.0f;
    } else if (std::fabs(f.y) > std::fabs(f.z)) {
      vSide.z = 1.0f;
    } else {
      vSide.x = 1.0f;
    }
  }
  pi.pi_vUpDir = MachineFastUnit(Cross(vSide, pi.pi_vFrontDir));

  const FLOAT fH = pl.pl_ghHModifier.GetValueAt(fL), fP = pl.pl_ghPModifier.GetValueAt(fL);
  const FLOAT fB = pl.pl_ghBModifier.GetValueAt(fL);
  if (fH != 0.0f || fP != 0.0f || fB != 0.0f) {
    const Vector3f vRight = Cross(pi.pi_vFrontDir, pi.pi_vUpDir);
    const Matrix33f mFrame = Matrix33f::FromColumns(vRight, pi.pi_vUpDir, -pi.pi_vFrontDir);
    const Matrix33f mTurned = mFrame * mthAnglesToMatrix(Vector3f(fH, fP, fB) * (MPE_DEGREES * fDt));
    pi.pi_vFrontDir = -mTurned.Column(2);
    pi.pi_vUpDir = mTurned.Column(1);
  }
  pi.pi_vPosition += pi.pi_vFrontDir * (fDt * fMultiplier * pi.pi_fVelocity);
  pi.pi_vPosition.y += fScale * fDt * pl.pl_ghRising.GetValueAt(fL);
  pi.pi_fSize = pl.pl_ghSizeMultiplier.GetFiniteValueAt(fL) * fScale * pi.pi_fLaunchSize;
  pi.pi_fSpin -= pi.pi_fSpin * pl.pl_ghSpinDamping.GetValueAt(fL) * fDt;
  pi.pi_fSpinAngle += pl.pl_ghSpinMultiplier.GetValueAt(fL) * pi.pi_fSpin * fDt;
  pl.StepColor(fL, pi.pi_fRnd, pi.pi_colColor, pi.pi_colIllumRGBE);
  return TRUE;
}

BOOL CMachineParticleEffect::UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &pei, Box3f &boxAbs,
                                             const QuatVect &qvPlacement, const Vector3f &vVelocity, BOOL, BOOL,
                                             FLOAT fDistance) {
  CMachineParticleEffectInstance *pmpei = dynamic_cast<CMachineParticleEffectInstance *>(&pei);
  if (pmpei == nullptr) return FALSE;
  // A stretch of 0 at this distance holds the effect: nothing moves or draws.
  const FLOAT fDistanceStretch = mpe_ghStretchOverDistance.GetFiniteValueAt(fDistance);
  if (fDistanceStretch == 0.0f) return FALSE;
  if (pe_bDisappearWithParent && pfc_pmrParent == nullptr) {
    pmpei->Clear();
    return FALSE;
  }
  const FLOAT fScale = pfc_fStretch * fDistanceStretch;
  const BOOL bBaking = prtGetRecording() != nullptr;
  // Prebaked frames replay, except while they are being recorded; frames
  // that cannot be replayed (a prebake that failed, a damaged file) leave
  // the effect to run live.
  if (!bBaking && mpe_pbBaking.pb_bForcePrebaking && HasValidPrebakedFrames()) {
    static const IDENT idBaked("Render baked");
    CProfileScope ps(idBaked);
    return RenderBaked(ei, fScale, boxAbs, qvPlacement);
  }
  CStaticStackArray<CParticleInstance> &api = pmpei->mpei_apiEmittedParticles;
  {
    static const IDENT idMove("Machine particles (move)");
    CProfileScope ps(idMove);
    pfxStartContinuousLine(qvPlacement.v, qvPlacement.TransformDirection(Vector3f(1, 0, 0)));
    const Time tmNow = tim_tmCurrentTime;
    // (A start that is not set is never reached.)
    const BOOL bStarted = ei.ei_tmStartedEmitting != EI_TIME_NEVER;
    if (bStarted && tmNow >= ei.ei_tmStartedEmitting + pfxSecondsToTime(pe_fStartDelay) &&
        tmNow < ei.ei_tmStoppedEmitting && (!mpe_mpelEffectLife.mpel_bEmitOnlyOnGround || ei.ei_bOnGround)) {
      EmitParticles(ei, *pmpei, qvPlacement, vVelocity, fScale);
    }
    if (mpe_bWindInfulence) prtCollectWindHulls(boxAbs);
    const Matrix34f mEmitter = mpe_bRelativeToEmiter ? qvPlacement.ToMatrix() : Matrix34f::Identity();
    const BOOL bKeepOrder = pe_roRenderOrder == RO_ORDERED || pe_roRenderOrder == RO_INVERT_ORDERED;
    for (INDEX i = 0; i < api.Count();) {
      if (!StepParticle(api[i], fScale)) {
        if (bKeepOrder) {
          api.RemoveAtKeepOrder(i);
        } else {
          api.RemoveAt(i);
        }
        continue;
      }
      const Vector3f p = mEmitter.TransformPoint(api[i].pi_vPosition);
      const Vector3f vSize(api[i].pi_fSize, api[i].pi_fSize, api[i].pi_fSize);
      boxAbs.Include(p - vSize);
      boxAbs.Include(p + vSize);
      i++;
    }
    // The hulls may go with their world before the next frame.
    if (mpe_bWindInfulence) prtClearWindHulls();
  }
  const INDEX ct = api.Count();
  if (ct == 0) return FALSE;

  static const IDENT idRender("Machine particles (render)"), idParticles("Particles");
  CProfileScope ps(idRender);
  if (prfIsProfilingActive()) prfAddToScope(idParticles, (FLOAT)ct);
  if (!bBaking) SetUpParticleDrawing();
  const Matrix34f mEmitter = qvPlacement.ToMatrix();
  if (pe_roRenderOrder == RO_INVERT_ORDERED) {
    for (INDEX i = ct - 1; i >= 0; i--) DrawParticle(api[i], mEmitter);
  } else if (pe_roRenderOrder == RO_SORTED) {
    // Farthest from the camera first.
    if (!bBaking) _vMachineViewAxis = renGetCurrentView().vrc_mPlacement.Rotation().Row(2);
    _aiMachineOrder.SetAllocationStep(16);
    _aiMachineOrder.PopAll();
    _aiMachineOrder.Reserve(ct);
    for (INDEX i = 0; i < ct; i++) _aiMachineOrder.Push(i);
    mthSetParticleOrder(&api[0], sizeof(CParticleInstance), _vMachineViewAxis);
    std::qsort(&_aiMachineOrder[0], (size_t)ct, sizeof(INDEX), mthCompareParticleIndices);
    mthSetParticleOrder(nullptr, 0, Vector3f(0, 0, 0));
    for (INDEX i = 0; i < ct; i++) DrawParticle(api[_aiMachineOrder[i]], mEmitter);
    _aiMachineOrder.PopAll();
  } else {
    for (INDEX i = 0; i < ct; i++) DrawParticle(api[i], mEmitter);
  }
  if (!bBaking) prtRenderParticles();
  return TRUE;
}
