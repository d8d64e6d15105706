// Drawing of one machine particle by its shape: a camera-facing square, a
// line stretched along its motion, a square in its own plane, or one section
// of a ribbon that joins consecutive particles. While the effect is being
// prebaked, squares and lines are recorded instead of drawn.

#include "Engine/Effects/Particles/MachineParticleDrawing.h"
#include "Engine/Effects/Particles/ParticleRecording.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include <cmath>

// The ribbon of continuous lines: the previous particle's edge, or, before
// the first particle, the emitter's point and axis when the effect joins its
// ribbon to the emitter.
struct SContinuousLineState {
  BOOL cls_bPrevious = FALSE;
  Vector3f cls_vPrevious0 = Vector3f(0, 0, 0), cls_vPrevious1 = Vector3f(0, 0, 0);
  Vector3f cls_vEmitter = Vector3f(0, 0, 0), cls_vEmitterAxis = Vector3f(0, 0, 0);
};
static SContinuousLineState _clsMachineLine;

void pfxStartContinuousLine(const Vector3f &vEmitter, const Vector3f &vEmitterAxis) {
  _clsMachineLine = SContinuousLineState();
  _clsMachineLine.cls_vEmitter = vEmitter;
  _clsMachineLine.cls_vEmitterAxis = vEmitterAxis;
}

// How far a line has grown into its stretch at an age: age / grow period
// while younger than it, else 1 (a grow period of 0 gives 1 at once).
static FLOAT MachineLineGrowth(FLOAT fAge, FLOAT fGrowPeriod) {
  return fGrowPeriod > 0.0f && fAge < fGrowPeriod ? fAge / fGrowPeriod : 1.0f;
}

// Appends the baked sample of a square or a line to the recording.
static void RecordBakedSample(SParticleRecording &pr, const CParticleInstance &pi, const Vector3f &vPos, FLOAT fSize,
                              FLOAT fAngleOrStretch, COLOR col, COLOR colIllum, FLOAT fAge) {
  SRawParticleRecord &rpr = pr.pr_arprRecords.Push();
  rpr.rpr_iID = pi.pi_iIndex;
  rpr.rpr_vPosition = vPos;
  rpr.rpr_fSize = fSize;
  rpr.rpr_fAngleOrStretch = fAngleOrStretch;
  rpr.rpr_colColor = col;
  rpr.rpr_colIllumRGBE = colIllum;
  rpr.rpr_fAge = fAge;
  rpr.rpr_fWeight = pi.pi_fWeight;
  rpr.rpr_fSpeed = pi.pi_fVelocity;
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
  SParticleRecording *ppr = prtGetRecording();

  switch (mpe_pesShape) {
    case PS_FACE_FORWARD_SQUARE: {
      if (ppr != nullptr) {
        RecordBakedSample(*ppr, pi, vPos, fSize, pi.pi_fSpinAngle, col, colIllum, fAge);
        return;
      }
      prtAddParticleQuad(vPos, fSize, pi.pi_fSpinAngle, iFrame, col, colIllum);
      return;
    }
    case PS_LINE: {
      // A line stretches with its speed, by the particle's own size.
      const FLOAT fStretch = mpe_pcCollision.pc_fElastic * MachineLineGrowth(fAge, mpe_pcCollision.pc_fElasticityGrow);
      if (ppr != nullptr) {
        RecordBakedSample(*ppr, pi, vPos, fSize, fStretch, col, colIllum, fAge);
        return;
      }
      const Vector3f vD = vFront * ((fStretch * pi.pi_fVelocity + 1.0f) * pi.pi_fSize);
      // Behind: the particle is the head of its trail.
      const Vector3f vFrom = mpe_bLineIsBehind ? vPos - vD : vPos;
      const Vector3f vTo = mpe_bLineIsBehind ? vPos : vPos + vD;
      prtAddParticleLine(vFrom, vTo, mpe_fLineRatio != 0.0f ? fSize / mpe_fLineRatio : 0.0f, iFrame, col, colIllum);
      return;
    }
    case PS_3D:
    case PS_CONTINUOUS_3D_LINE: break;
    default: return;
  }
  // Prebaking records only squares and lines.
  if (ppr != nullptr) return;

  // A square in the particle's own plane, turned about its front by the spin.
  Vector3f vW = Cross(vFront, vUp);
  Vector3f vU = vUp;
  if (pi.pi_fSpinAngle != 0.0f) {
    const FLOAT fSin = std::sin(pi.pi_fSpinAngle), fCos = std::cos(pi.pi_fSpinAngle);
    const Vector3f vTurned = vW * fCos + vU * fSin;
    vU = vU * fCos - vW * fSin;
    vW = vTurned;
  }
  vW *= fSize * 0.5f;
  vU *= fSize * 0.5f;
  if (mpe_pesShape == PS_3D) {
    const Vector3f av[4] = {vPos - vW + vU, vPos - vW - vU, vPos + vW - vU, vPos + vW + vU};
    prtAddParticleCorners(av, iFrame, col, colIllum);
    return;
  }
  const Vector3f vEdge0 = vPos - vW, vEdge1 = vPos + vW;
  SContinuousLineState &cls = _clsMachineLine;
  if (cls.cls_bPrevious) {
    const Vector3f av[4] = {vEdge0, cls.cls_vPrevious0, cls.cls_vPrevious1, vEdge1};
    prtAddParticleCorners(av, iFrame, col, colIllum);
  } else if (mpe_bConnectContinuousLinesWithEmitter) {
    const Vector3f vHalf = cls.cls_vEmitterAxis * (pi.pi_fSize * 0.5f);
    const Vector3f av[4] = {vEdge0, cls.cls_vEmitter - vHalf, cls.cls_vEmitter + vHalf, vEdge1};
    prtAddParticleCorners(av, iFrame, col, colIllum);
  }
  cls.cls_bPrevious = TRUE;
  cls.cls_vPrevious0 = vEdge0;
  cls.cls_vPrevious1 = vEdge1;
}
