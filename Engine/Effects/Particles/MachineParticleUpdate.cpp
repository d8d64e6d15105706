// The live simulation of the machine particle effect: each frame it emits
// the particles due from its emitter shape, steps every particle under its
// particle life and the particle gravity vector, and draws them by shape.

#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Particles/ParticleRecording.h"
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Base/Sort/FieldVector.h"
#include "Engine/Base/Sort/ParticleOrder.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

// However often an effect emits, an instance keeps at most this many living
// particles (content sets the frequencies).
#define MPE_MAX_LIVE_PARTICLES 16384

static constexpr FLOAT MPE_DEGREES = 3.14159265358979f / 180.0f;

// The ribbon of continuous lines: the previous particle's edge, or the
// emitter's edge for the first particle.
struct SContinuousLineState {
  BOOL cls_bPrevious = FALSE;
  Vector3f cls_vPrevious0 = Vector3f(0, 0, 0), cls_vPrevious1 = Vector3f(0, 0, 0);
  BOOL cls_bEmitter = FALSE;
  Vector3f cls_vEmitter = Vector3f(0, 0, 0), cls_vEmitterAxis = Vector3f(0, 0, 0);
};
static SContinuousLineState _clsMachineLine;
// The drawing order of sorted particles, reused from frame to frame.
static CStaticStackArray<INDEX> _aiMachineOrder;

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
  if (qLast.x * qNow.x + qLast.y * qNow.y + qLast.z * qNow.z + qLast.w * qNow.w < 0.0f) qNow = -qNow;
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
  FLOAT fFrequency = mpel.mpel_ghEmittingFreq.GetValueAt(fAt) * pfc_fEmitFactor * prt_fParticleBias;
  if (!(fFrequency >= 0.001f)) fFrequency = 0.001f;
  // The period in time units, so that the particles due are counted exactly.
  const SQUAD sqPeriod = pfxMachineEmitPeriod(fFrequency).value;
  const SQUAD sqElapsed = (tim_tmCurrentTime - mpei.mpei_tmLastSpawnedInLastFrame).value;
  const SQUAD sqDue = sqElapsed > 0 ? sqElapsed / sqPeriod : 0;
  SQUAD sqNew = sqDue;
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
  sqNew = std::min<SQUAD>(sqNew, MPE_MAX_LIVE_PARTICLES - api.Count());
  const INDEX ctNew = (INDEX)std::max<SQUAD>(sqNew, 0);
  CEmitterShape *pes = mpel.mpel_pesEmitterShape;
  if (pes != nullptr) pes->Prepare(pfc_pmrParent, ctNew);

  const CParticleLife &pl = mpe_plParticleLife;
  for (INDEX k = 0; k < ctNew; k++) {
    CParticleInstance &pi = api.Push();
    pi = CParticleInstance();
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
    pi.pi_fLifeTime = MachineLerp(mpel.mpel_ghEmittedParticleLifeMin, mpel.mpel_ghEmittedParticleLifeMax, fAt, mthRndF());
    pi.pi_fLaunchSize = MachineLerp(mpel.mpel_ghBirthSizeMin, mpel.mpel_ghBirthSizeMax, fAt, mthRndF());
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
  if (mpe_bWindInfulence) v += mthGetFieldVectorAt(pi.pi_vPosition);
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
  pi.pi_fSize = pl.pl_ghSizeMultiplier.GetValueAt(fL) * fScale * pi.pi_fLaunchSize;
  pi.pi_fSpin -= pi.pi_fSpin * pl.pl_ghSpinDamping.GetValueAt(fL) * fDt;
  pi.pi_fSpinAngle += pl.pl_ghSpinMultiplier.GetValueAt(fL) * pi.pi_fSpin * fDt;
  pl.StepColor(fL, pi.pi_fRnd, pi.pi_colColor, pi.pi_colIllumRGBE);
  return TRUE;
}

void CMachineParticleEffect::RecordParticles(SParticleRecording &pr, const CStaticStackArray<CParticleInstance> &api) {
  for (INDEX i = 0; i < api.Count(); i++) {
    const CParticleInstance &pi = api[i];
    SRawParticleRecord &rpr = pr.pr_arprRecords.Push();
    rpr.rpr_iID = pi.pi_iIndex;
    rpr.rpr_vPosition = pi.pi_vPosition;
    rpr.rpr_fSize = pi.pi_fSize;
    const FLOAT fAge = timToSeconds(tim_tmCurrentTime - pi.pi_tmBirthTime);
    if (mpe_pesShape == PS_LINE) {
      // The factor of the speed in the line's length, as the drawing takes it.
      const FLOAT fGrowPeriod = mpe_pcCollision.pc_fElasticityGrow;
      const FLOAT fGrow = (fAge < fGrowPeriod && fGrowPeriod > 0.0f) ? fAge / fGrowPeriod : 1.0f;
      rpr.rpr_fAngleOrStretch = mpe_pcCollision.pc_fElastic * fGrow;
    } else {
      rpr.rpr_fAngleOrStretch = pi.pi_fSpinAngle;
    }
    rpr.rpr_colColor = pi.pi_colColor;
    rpr.rpr_colIllumRGBE = pi.pi_colIllumRGBE;
    rpr.rpr_fAge = fAge;
    rpr.rpr_fWeight = pi.pi_fWeight;
    rpr.rpr_fSpeed = pi.pi_fVelocity;
  }
}

void CMachineParticleEffect::DrawParticle(const CParticleInstance &pi, const Matrix34f &mEmitter) {
  const COLOR col = colMultiply(pi.pi_colColor, pfc_colFade);
  const COLOR colIllum = pi.pi_colIllumRGBE;
  const FLOAT fSize = pi.pi_fSize * pfc_fSizeFactor;
  Vector3f vPos = pi.pi_vPosition, vFront = pi.pi_vFrontDir, vUp = pi.pi_vUpDir;
  if (mpe_bRelativeToEmiter) {
    vPos = mEmitter.TransformPoint(vPos);
    vFront = mEmitter.TransformDirection(vFront);
    vUp = mEmitter.TransformDirection(vUp);
  }
  const FLOAT fAge = timToSeconds(tim_tmCurrentTime - pi.pi_tmBirthTime);
  const INDEX iFrame = pe_petEffectTexture.GetFrame(fAge, pi.pi_fRnd);
  switch (mpe_pesShape) {
    case PS_LINE: {
      const FLOAT fGrow = (fAge < mpe_pcCollision.pc_fElasticityGrow && mpe_pcCollision.pc_fElasticityGrow > 0.0f)
                            ? fAge / mpe_pcCollision.pc_fElasticityGrow : 1.0f;
      const FLOAT fLength = (mpe_pcCollision.pc_fElastic * fGrow * pi.pi_fVelocity + 1.0f) * pi.pi_fSize;
      const Vector3f vD = vFront * fLength;
      const Vector3f vFrom = mpe_bLineIsBehind ? vPos - vD : vPos;
      const Vector3f vTo = mpe_bLineIsBehind ? vPos : vPos + vD;
      prtAddParticleLine(vFrom, vTo, mpe_fLineRatio != 0.0f ? fSize / mpe_fLineRatio : 0.0f, iFrame, col, colIllum);
      break;
    }
    case PS_3D:
    case PS_CONTINUOUS_3D_LINE: {
      Vector3f vW = Cross(vFront, vUp);
      Vector3f vU = vUp;
      if (pi.pi_fSpinAngle != 0.0f) {
        const FLOAT fSin = std::sin(pi.pi_fSpinAngle), fCos = std::cos(pi.pi_fSpinAngle);
        const Vector3f vW2 = vW * fCos + vU * fSin;
        vU = vU * fCos - vW * fSin;
        vW = vW2;
      }
      vW *= fSize * 0.5f;
      vU *= fSize * 0.5f;
      if (mpe_pesShape == PS_3D) {
        const Vector3f av[4] = {vPos - vW + vU, vPos - vW - vU, vPos + vW - vU, vPos + vW + vU};
        prtAddParticleCorners(av, iFrame, col, colIllum);
        break;
      }
      const Vector3f vEdge0 = vPos - vW, vEdge1 = vPos + vW;
      SContinuousLineState &cls = _clsMachineLine;
      if (cls.cls_bPrevious) {
        const Vector3f av[4] = {vEdge0, cls.cls_vPrevious0, cls.cls_vPrevious1, vEdge1};
        prtAddParticleCorners(av, iFrame, col, colIllum);
      } else if (cls.cls_bEmitter) {
        const Vector3f vHalf = cls.cls_vEmitterAxis * (pi.pi_fSize * 0.5f);
        const Vector3f av[4] = {vEdge0, cls.cls_vEmitter - vHalf, cls.cls_vEmitter + vHalf, vEdge1};
        prtAddParticleCorners(av, iFrame, col, colIllum);
      }
      cls.cls_bPrevious = TRUE;
      cls.cls_vPrevious0 = vEdge0;
      cls.cls_vPrevious1 = vEdge1;
      break;
    }
    default: prtAddParticleQuad(vPos, fSize, pi.pi_fSpinAngle, iFrame, col, colIllum); break;
  }
}

BOOL CMachineParticleEffect::UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &pei, Box3f &boxAbs,
                                             const QuatVect &qvPlacement, const Vector3f &vVelocity, BOOL bEmitting,
                                             BOOL, FLOAT fDistance) {
  // Prebaked frames replay, except while they are being recorded.
  if (mpe_pbBaking.pb_bForcePrebaking && prtGetRecording() == nullptr && HasValidPrebakedFrames()) {
    return ReplayPrebaked(ei, boxAbs, qvPlacement);
  }
  CMachineParticleEffectInstance *pmpei = dynamic_cast<CMachineParticleEffectInstance *>(&pei);
  if (pmpei == nullptr) return FALSE;
  const FLOAT fDistanceStretch = mpe_ghStretchOverDistance.GetValueAt(fDistance);
  if (!(std::fabs(fDistanceStretch) > 0.0f)) return FALSE;
  if (pe_bDisappearWithParent && pfc_pmrParent == nullptr) {
    pmpei->Clear();
    return FALSE;
  }
  const FLOAT fScale = pfc_fStretch * fDistanceStretch;
  CStaticStackArray<CParticleInstance> &api = pmpei->mpei_apiEmittedParticles;
  {
    static const IDENT idMove("Machine particles (move)");
    CProfileScope ps(idMove);
    mthSetBaseFieldVector(Vector3f(0, 0, 0));
    _clsMachineLine = SContinuousLineState();
    if (mpe_pesShape == PS_CONTINUOUS_3D_LINE && mpe_bConnectContinuousLinesWithEmitter) {
      _clsMachineLine.cls_bEmitter = TRUE;
      _clsMachineLine.cls_vEmitter = qvPlacement.v;
      _clsMachineLine.cls_vEmitterAxis = qvPlacement.TransformDirection(Vector3f(1, 0, 0));
    }
    // A once effect's particle effect keeps its own start delay to the end
    // of its life.
    CEffect *pef = MachineEffectOf(ei);
    const BOOL bOnce = pef != nullptr && pef->ef_fxltLifeType == FXLT_ONCE;
    const Time tmDelay = pfxSecondsToTime(pe_fStartDelay);
    Time tmStop = ei.ei_tmStoppedEmitting;
    if (bOnce && tmStop != EI_TIME_NEVER) tmStop = tmStop + tmDelay;
    const Time tmNow = tim_tmCurrentTime;
    if (bEmitting && ei.ei_tmStartedEmitting != EI_TIME_NEVER && tmNow >= ei.ei_tmStartedEmitting + tmDelay &&
        tmNow < tmStop && (!mpe_mpelEffectLife.mpel_bEmitOnlyOnGround || ei.ei_bOnGround)) {
      EmitParticles(ei, *pmpei, qvPlacement, vVelocity, fScale);
    }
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
  }
  if (SParticleRecording *ppr = prtGetRecording(); ppr != nullptr) {
    RecordParticles(*ppr, api);
    return FALSE;
  }
  const INDEX ct = api.Count();
  if (ct == 0) return FALSE;

  static const IDENT idRender("Machine particles (render)"), idParticles("Particles");
  CProfileScope ps(idRender);
  if (prfIsProfilingActive()) prfAddToScope(idParticles, (FLOAT)ct);
  SetUpParticleDrawing();
  const Matrix34f mEmitter = qvPlacement.ToMatrix();
  if (pe_roRenderOrder == RO_INVERT_ORDERED) {
    for (INDEX i = ct - 1; i >= 0; i--) DrawParticle(api[i], mEmitter);
  } else if (pe_roRenderOrder == RO_SORTED) {
    _aiMachineOrder.PopAll();
    for (INDEX i = 0; i < ct; i++) _aiMachineOrder.Push(i);
    mthSetParticleOrder(&api[0], sizeof(CParticleInstance), renGetCurrentView().vrc_mPlacement.Rotation().Row(2));
    std::qsort(&_aiMachineOrder[0], (size_t)ct, sizeof(INDEX), mthCompareParticleIndices);
    mthSetParticleOrder(nullptr, 0, Vector3f(0, 0, 0));
    for (INDEX i = 0; i < ct; i++) DrawParticle(api[_aiMachineOrder[i]], mEmitter);
    _aiMachineOrder.PopAll();
  } else {
    for (INDEX i = 0; i < ct; i++) DrawParticle(api[i], mEmitter);
  }
  prtRenderParticles();
  return TRUE;
}
