// The effect render: every particle effect of an effect for one instance,
// each frame: the deferred start, the distance fade, the frame time and the
// age, the stretch, the orientation and relative motion of each particle
// effect, and the frame context its kind reads.

#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include <algorithm>
#include <cmath>

// A looping effect whose frame took longer than this skips the gap.
#define EF_LONGEST_FRAME 0.2f

// The fade with the viewer's distance (before the bias and the power): 1 up
// to the hot spot, 0 from the fall off, linear between. Equal distances
// give 1 up to the fall off and 0 beyond; a stretch not above 0 is fully
// faded.
static FLOAT EffectDistanceFade(const CEffect &ef, FLOAT fFadingDistance, FLOAT fStretch) {
  if (!(fStretch > 0.0f)) return 0.0f;
  const FLOAT fDistance = fFadingDistance / fStretch;
  const FLOAT fRange = ef.ef_fFallOffDistance - ef.ef_fHotSpotDistance;
  if (!(fRange > 0.0f)) return fDistance <= ef.ef_fFallOffDistance ? 1.0f : 0.0f;
  const FLOAT f = (ef.ef_fFallOffDistance - fDistance) / fRange;
  return f > 0.0f ? std::min(f, 1.0f) : 0.0f;
}

// The rotation that looks along a direction (heading and pitch, no banking);
// none for a zero direction. The direction is normalised exactly: the
// one-step estimate of the inverse square root is off by up to 0.2 %, which
// would tip a direction straight up to a pitch of about 87 degrees.
static BOOL OrientAlong(const Vector3f &vDirection, Quaternion &q) {
  const FLOAT fLen2 = vDirection.x * vDirection.x + vDirection.y * vDirection.y + vDirection.z * vDirection.z;
  if (!(fLen2 > 0.0f)) return FALSE;
  const Vector3f v = vDirection * (1.0f / std::sqrt(fLen2));
  const FLOAT fPitch = std::asin(std::clamp(v.y, -1.0f, 1.0f));
  const FLOAT fHeading = (v.y > 0.99999f || v.y < -0.99999f) ? 0.0f : std::atan2(-v.x, -v.z);
  q = mthAnglesToQuaternion(Vector3f(fHeading, fPitch, 0.0f));
  return TRUE;
}

// A relative placement composed under a placement.
static QuatVect ComposeRelative(const QuatVect &qvParent, const QuatVect &qvRelative) {
  return QuatVect(qvParent.q * qvRelative.q, qvParent.TransformPoint(qvRelative.v));
}

// A fade as a byte: round(f x 255) within 0..255.
static ULONG FadeByte(FLOAT f) {
  if (!(f > 0.0f)) return 0;
  return (ULONG)std::lround(std::min(f, 1.0f) * 255.0f);
}

// The distance-acceptance values of a particle effect for a fade.
static void SetDistanceAcceptance(ULONG ulFlags, FLOAT fFade) {
  pfc_fSizeFactor = (ulFlags & DAF_SIZE) ? fFade : 1.0f;
  pfc_colFade = 0xFFFFFFFFUL;
  if (ulFlags & DAF_COLOR) {
    // Black blended to white by the fade.
    const ULONG ulGrey = FadeByte(fFade);
    pfc_colFade = 0xFF000000UL | ulGrey << 16 | ulGrey << 8 | ulGrey;
  }
  if (ulFlags & DAF_ALPHA) pfc_colFade = (pfc_colFade & 0x00FFFFFFUL) | (FadeByte(fFade) << 24);
  pfc_fEmitFactor = (ulFlags & DAF_EMIT_FREQ) ? fFade : 1.0f;
}

BOOL CEffect::RenderInstance(CEffectInstance &ei, Box3f &boxAbs, const QuatVect &qvPlacement, const Vector3f &vVelocity,
                             FLOAT fViewerDistance, FLOAT fFadingDistance, CModelRenderable *pmrParent) {
  // The age's period and the life ratio divide by the life time.
  if (!(ef_fEffectLifeTime > 0.0f)) return FALSE;
  const Time tmNow = tim_tmCurrentTime;
  if (ei.ei_tmStartedEmitting == EI_TIME_DEFERRED) ei.LatchDeferredStart();

  prt_fParticleBias = std::clamp(prt_fParticleBias, 0.1f, 10.0f);
  if (!(prt_fParticleBias == prt_fParticleBias)) prt_fParticleBias = 1.0f;
  // Particle vertices are in absolute coordinates.
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity());

  FLOAT fFade = EffectDistanceFade(*this, fFadingDistance, ei.ei_fEffectStretch) * ren_fLODBias * ei.ei_fEffectPower;
  if (!(fFade == fFade)) fFade = 0.0f;
  if (!ef_bUsesCustomFading && fFade == 0.0f) return FALSE;

  const INDEX ct = std::min(ef_cpeParticleEffects.Count(), ei.ei_cpeiParticleEffectInstances.Count());
  boxAbs = mthTransformBox(qvPlacement.ToMatrix(), ef_boxInitialBoundingBox);

  FLOAT fDeltaTime = timToSeconds(tmNow - ei.ei_tmLastFrame);
  ei.ei_tmLastFrame = tmNow;
  if (!(fDeltaTime > 0.0f)) fDeltaTime = 0.0f;
  if (fDeltaTime > EF_LONGEST_FRAME && ef_fxltLifeType == FXLT_LOOPING) {
    ei.ShiftParticleTimes(fDeltaTime);
    fDeltaTime = 0.0f;
  }
  pfc_fDeltaTime = fDeltaTime;

  const BOOL bOnce = ef_fxltLifeType == FXLT_ONCE;
  const FLOAT fAge = bOnce ? timToSeconds(tmNow - ei.ei_tmStartedEmitting) : timPhaseOfPeriod(tmNow, ef_fEffectLifeTime);
  const FLOAT fLifeRatio = fAge / ef_fEffectLifeTime;
  pfc_fEffectAge = fAge;
  pfc_fEffectLifeRatio = fLifeRatio;

  // A stretch curve that gives no number sizes nothing.
  const FLOAT fStretch = ef_ghStretchOverLife.GetValueAt(fLifeRatio) * ei.ei_fEffectStretch;
  pfc_fStretch = ef_ghStretchOverDistance.GetValueAt(fViewerDistance) * fStretch;
  if (!std::isfinite(pfc_fStretch)) pfc_fStretch = 0.0f;
  pfc_pmrParent = pmrParent;

  BOOL bEmitting = TRUE;
  if (bOnce && fLifeRatio > 1.0f && fAge > ef_fEffectLifeTime + GetLargestStartDelay(ct)) bEmitting = FALSE;

  const QuatVect qvEffectRelative = ef_rpRelPlacement.Apply(ei.ei_qvPlacement, fLifeRatio, pfc_fStretch);
  const Vector3f vEffectGravity =
    prt_vParticleGravity * (0.5f * ef_rpRelPlacement.rp_ghWeight.GetValueAt(fLifeRatio) * fAge * fAge);

  BOOL bDrawn = FALSE;
  for (INDEX i = 0; i < ct; i++) {
    CParticleEffect *ppe = ef_cpeParticleEffects[i];
    CParticleEffectInstance *ppei = ei.ei_cpeiParticleEffectInstances[i];
    if (ppe == nullptr || ppei == nullptr) continue;
    QuatVect qv = qvPlacement;
    if (ef_bUsesCustomFading && ppe->CustomFade(fFade, fViewerDistance) == 0.0f) continue;
    if (!ppe->pe_bActive) continue;
    pfc_fLifeRatio = fLifeRatio;
    pfc_fAge = fAge;
    if (bOnce) {
      pfc_fAge = fAge - ppe->pe_fStartDelay;
      pfc_fLifeRatio = pfc_fAge / ef_fEffectLifeTime;
      if (pfc_fAge < 0.0f) continue;
    }

    Vector3f vDirection(0, 0, 0);
    BOOL bDirected = TRUE;
    switch (ppe->pe_peoOrientation) {
      case PEO_ABSOLUTE: qv.q = Quaternion::Identity(); bDirected = FALSE; break;
      case PEO_PARENT_REN_VEL: vDirection = pmrParent != nullptr ? vVelocity : ei.ei_vCollisionPenetration; break;
      case PEO_COL_NORMAL: vDirection = ei.ei_vCollisionNormal; break;
      case PEO_COL_REFLECTED: vDirection = ei.ei_vCollisionReflection; break;
      case PEO_PENETRATION: vDirection = ei.ei_vCollisionPenetration; break;
      default: bDirected = FALSE; break;
    }
    if (bDirected) OrientAlong(vDirection, qv.q);

    qv = ComposeRelative(qv, qvEffectRelative);
    qv.v += vEffectGravity;
    const CRelativePlacement &rp = ppe->pe_rpRelativePlacement;
    qv = ComposeRelative(qv, rp.Apply(ppei->pei_qvPlacement, pfc_fLifeRatio, pfc_fStretch));
    qv.v += prt_vParticleGravity * (0.5f * rp.rp_ghWeight.GetValueAt(pfc_fLifeRatio) * pfc_fAge * pfc_fAge);

    SetDistanceAcceptance(ppe->pe_ulDAFFlags, fFade);

    BOOL bParticleEmitting = bEmitting;
    if (bOnce && (pfc_fLifeRatio < 0.0f || pfc_fLifeRatio > 1.0f)) bParticleEmitting = FALSE;
    if (ppe->UpdateAndRender(ei, *ppei, boxAbs, qv, vVelocity, bParticleEmitting, pmrParent != nullptr,
                             fViewerDistance)) {
      bDrawn = TRUE;
    }
  }
  pfc_pmrParent = nullptr;
  return bDrawn;
}
