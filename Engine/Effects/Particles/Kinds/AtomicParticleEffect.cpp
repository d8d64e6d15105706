/*
 * Draws an atom: particles trailing along tilted orbits round one centre. UpdateAndRender turns
 * the time since emission started into seconds, and WriteParticles computes positions, colours and
 * sizes from that time and the effect's settings, so no particle is stored between frames. The
 * count methods bound the work: the trail limit depends on the number of ellipses, and
 * GetOrbitParticleCount can thin the trail further. Drawing is set up before the quads are added,
 * and prtRenderParticles comes last.
 */
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

static constexpr FLOAT APE_2PI = 6.28318530717959f;
// However many ellipses and trails a file asks for, an atom draws at most
// this many particles.
static constexpr INDEX APE_MAX_PARTICLES = 65536;

CDataType *CAtomicParticleEffectInstance::mdGetDataType(void) const {
  return mdTypeOf<CAtomicParticleEffectInstance>();
}

CAtomicParticleEffect::CAtomicParticleEffect() {
  // Grey and opaque at first: WriteParticles takes only the colour bits from the first gradient
  // and only the alpha bits from the second.
  ape_grdTrailColor.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF7F7F7FUL;
  ape_grdTrailAlpha.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF000000UL;
}

CDataType *CAtomicParticleEffect::mdGetDataType(void) const { return mdTypeOf<CAtomicParticleEffect>(); }

INDEX CAtomicParticleEffect::GetEllipseCount(void) const { return GetContentCount(ape_ctEllipses, APE_MAX_PARTICLES); }

INDEX CAtomicParticleEffect::GetTrailCount(void) const {
  // The limit is shared among the ellipses: 3 of them leave at most 21845 trail particles each,
  // 65535 in all. The lower bound of 1 avoids a division by zero.
  return GetContentCount(ape_ctTrails, APE_MAX_PARTICLES / std::max<INDEX>(GetEllipseCount(), 1));
}

INDEX CAtomicParticleEffect::GetParticleCount(CParticleEffectInstance &) { return GetEllipseCount() * GetTrailCount(); }

INDEX CAtomicParticleEffect::GetOrbitParticleCount(void) const {
  const INDEX ctTrail = GetTrailCount();
  if (!(pe_ulDAFFlags & DAF_EMIT_FREQ)) return ctTrail;
  const FLOAT f = ctTrail * pfc_fEmitFactor;
  // A factor of 0.25 on 40 particles draws 10; one above 1 still draws 40, and a negative or NaN
  // product draws none.
  return f > 0.0f ? (INDEX)std::min(f, (FLOAT)ctTrail) : 0;
}

void CAtomicParticleEffect::WriteParticles(const QuatVect &qvPlacement, FLOAT fSeconds, Box3f &boxAbs) {
  const INDEX ctOrbits = GetEllipseCount(), ctTrail = GetTrailCount();
  if (ctOrbits <= 0 || ctTrail <= 0) return;
  const Matrix33f mAxes = mthAnglesToMatrix(mthQuaternionToAngles(qvPlacement.q));
  const Vector3f vX = mAxes.Column(0), vY = mAxes.Column(1), vZ = mAxes.Column(2);
  const Vector3f &vO = qvPlacement.v;
  // The angle between neighbours on a trail: speed 2, ratio 0.5 and 10 particles give 0.1 radians.
  // It uses the full count, not the drawn one, so a lower emit factor shortens the trail instead
  // of spreading it out.
  const FLOAT fStep = ape_fFlyingSpeed / ctTrail * ape_fTrailCircleRatio;
  const FLOAT fSizeFactor = (pe_ulDAFFlags & DAF_SIZE) ? pfc_fSizeFactor : 1.0f;
  const INDEX ctDrawn = GetOrbitParticleCount();
  for (INDEX e = 0; e < ctOrbits; e++) {
    const FLOAT fHead = APE_2PI / ctOrbits * e + ape_fFlyingSpeed * fSeconds;
    // Counting from 1 gives the last ellipse a full turn, where the sine is 0 and the cosine 1, so
    // a single ellipse lies in the plane of vY and vZ.
    const FLOAT fTilt = APE_2PI / ctOrbits * (e + 1);
    const Vector3f vU = vX * std::sin(fTilt) + vY * std::cos(fTilt);
    const Vector3f vW = vX * std::sin(fTilt) + vZ * std::cos(fTilt);
    for (INDEX k = 0; k < ctDrawn; k++) {
      const FLOAT fPhi = fHead - k * fStep;
      // The loop ratio changes only the sine's pace: at 1 both parts take one turn together, at 2
      // the vW part swings twice in that turn.
      const Vector3f vPos = vO + (vU * std::cos(fPhi) + vW * std::sin(ape_fLoopRatio * fPhi)) * ape_fSize;
      // Runs from 0 at the head to just under 1: with 10 drawn, the last value is 0.9. A thinned
      // trail therefore still spans the gradients.
      const FLOAT fRatio = (FLOAT)k / ctDrawn;
      const COLOR col = (ape_grdTrailColor.GetColorAt(fRatio) & 0x00FFFFFFUL) |
                        (ape_grdTrailAlpha.GetColorAt(fRatio) & 0xFF000000UL);
      const COLOR colIllum = ape_grdIllumination.GetColorAt(fRatio);
      const FLOAT fSize = ape_ghTrailWidth.GetValueAt(fRatio) * fSizeFactor * 0.2f;
      // Life ratio 0.25, trail ratio 0.5 and 2 loops roll the particle by 1.5 turns.
      const FLOAT fAngle = (pfc_fLifeRatio + fRatio) * ape_fTrailLoopsOverLife * APE_2PI;
      const INDEX iFrame = GetFrameAt(fSeconds, k + e);
      prtAddParticleQuad(vPos, fSize, fAngle, iFrame, col, colIllum);
      boxAbs.Include(vPos);
    }
  }
}

BOOL CAtomicParticleEffect::UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &, Box3f &boxAbs,
                                            const QuatVect &qvPlacement, const Vector3f &, BOOL bEmitting, BOOL,
                                            FLOAT) {
  // The early exits come before any drawing is set up, so they leave no quads behind.
  if (pe_bDisappearWithParent && pfc_pmrParent == nullptr) return FALSE;
  if (!bEmitting) return FALSE;
  // An instance that starts in the future (or has not started) shows nothing.
  if (ei.ei_tmStartedEmitting == EI_TIME_NEVER || tim_tmCurrentTime < ei.ei_tmStartedEmitting) return FALSE;
  const FLOAT fSeconds = timToSeconds(tim_tmCurrentTime - ei.ei_tmStartedEmitting);
  static const IDENT idScope("Atomic particles");
  CProfileScope ps(idScope);
  SetUpParticleDrawing();
  WriteParticles(qvPlacement, fSeconds, boxAbs);
  prtRenderParticles();
  return TRUE;
}

namespace {

constexpr SDeclMember _admAtomic[] = {
  MD_MEMBER(CAtomicParticleEffect, ape_ctEllipses, "INDEX").Display("Ellipses").Alias("1"),
  MD_MEMBER(CAtomicParticleEffect, ape_ctTrails, "INDEX").Display("Trails").Alias("2"),
  MD_MEMBER(CAtomicParticleEffect, ape_fSize, "FLOAT").Display("Size").Alias("3"),
  MD_MEMBER(CAtomicParticleEffect, ape_grdTrailColor, "CGradient").Display("Trail color").Alias("5"),
  MD_MEMBER(CAtomicParticleEffect, ape_grdTrailAlpha, "CGradient").Display("Trail alpha").Alias("6"),
  MD_MEMBER(CAtomicParticleEffect, ape_grdIllumination, "CGradient4f").Display("Illumination").Alias("12"),
  MD_MEMBER(CAtomicParticleEffect, ape_ghTrailWidth, "CGraphHolder").Display("Trail width"),
  MD_MEMBER(CAtomicParticleEffect, ape_fTrailLoopsOverLife, "FLOAT").Display("Trail loops over life").Alias("8"),
  MD_MEMBER(CAtomicParticleEffect, ape_fFlyingSpeed, "FLOAT").Display("Flying speed").Alias("9"),
  MD_MEMBER(CAtomicParticleEffect, ape_fLoopRatio, "FLOAT").Display("Loop H/W ratio").Alias("10"),
  MD_MEMBER(CAtomicParticleEffect, ape_fTrailCircleRatio, "FLOAT").Display("Trail/2PI ratio").Alias("11"),
};

constexpr SDeclRecord _adrAtomic[] = {
  mdStruct<CAtomicParticleEffectInstance>("CAtomicParticleEffectInstance").Base("CParticleEffectInstance"),
  mdStruct<CAtomicParticleEffect>("CAtomicParticleEffect").Base("CParticleEffect").Members(_admAtomic),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/AtomicParticleEffect", _adrAtomic);
