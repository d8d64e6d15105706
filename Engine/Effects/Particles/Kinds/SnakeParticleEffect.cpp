/*
 * Draws a chain of particles whose places, colours, sizes and turns are worked out from scratch
 * every frame, with nothing kept in the instance. UpdateAndRender walks the chain from head to
 * tail and asks GetPosition for the path at a slightly earlier curve parameter for each particle.
 * GetPosition turns the three angle curves into a point around the placement. The quads are added
 * between SetUpParticleDrawing and prtRenderParticles, and that order must stay.
 */
#include "Engine/Effects/Particles/Kinds/SnakeParticleEffect.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

static constexpr FLOAT SPE_DEGREES = 3.1415927f * 0.0055555557f;
// No light of its own: zero mantissas in RGBE.
static constexpr COLOR SPE_NO_ILLUMINATION = 0x80000000UL;
static constexpr FLOAT SPE_2PI = 6.28318530717959f;
// However many particles a file asks for, a snake draws at most this many.
#define SPE_MAX_PARTICLES 65536

CDataType *CSnakeParticleEffectInstance::mdGetDataType(void) const { return mdTypeOf<CSnakeParticleEffectInstance>(); }

// A sine curve of Y stretch 360 whose first control point is (fX, 0).
static CGraph *NewSnakeAngleGraph(FLOAT fX) {
  CSineGraph *pgr = memNewTypedObject<CSineGraph>(mdTypeOf<CSineGraph>());
  pgr->SetStretchY(360.0f);
  pgr->SetControlPoint(0, fX, 0.0f, FALSE);
  return pgr;
}

// The three curves start at different X values so that their sines differ; with equal curves all
// three coordinates would match and the path would shrink to a straight diagonal.
CSnakeParticleEffect::CSnakeParticleEffect() {
  spe_grdTrailColor.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF7F7F7FUL;
  spe_ghAngleX.SetGraph(NewSnakeAngleGraph(0.2f));
  spe_ghAngleY.SetGraph(NewSnakeAngleGraph(0.4f));
  spe_ghAngleZ.SetGraph(NewSnakeAngleGraph(0.7f));
}

CDataType *CSnakeParticleEffect::mdGetDataType(void) const { return mdTypeOf<CSnakeParticleEffect>(); }

INDEX CSnakeParticleEffect::GetParticleCount(CParticleEffectInstance &) {
  return GetContentCount(spe_ctTrails, SPE_MAX_PARTICLES);
}

Vector3f CSnakeParticleEffect::GetPosition(const QuatVect &qvPlacement, FLOAT fCurveParameter) const {
  // Angles of 90, 0 and -90 degrees give the local point (1, 0, -1), which is then rotated and
  // moved by the placement.
  const Vector3f vLocal(std::sin(spe_ghAngleX.GetValueAt(fCurveParameter) * SPE_DEGREES),
                        std::sin(spe_ghAngleY.GetValueAt(fCurveParameter) * SPE_DEGREES),
                        std::sin(spe_ghAngleZ.GetValueAt(fCurveParameter) * SPE_DEGREES));
  const Matrix33f mRotation = mthAnglesToMatrix(mthQuaternionToAngles(qvPlacement.q));
  return qvPlacement.v + mRotation * vLocal;
}

BOOL CSnakeParticleEffect::UpdateAndRender(CEffectInstance &, CParticleEffectInstance &pei, Box3f &boxAbs,
                                           const QuatVect &qvPlacement, const Vector3f &, BOOL bEmitting, BOOL,
                                           FLOAT) {
  // When the effect is not emitting, the whole snake vanishes at once, because no particle lives
  // on from an earlier frame.
  if ((pe_bDisappearWithParent && pfc_pmrParent == nullptr) || !bEmitting) return FALSE;
  static const IDENT idScope("Snake particles");
  CProfileScope ps(idScope);
  SetUpParticleDrawing();
  const INDEX ct = GetParticleCount(pei);
  const FLOAT fL = pfc_fLifeRatio;
  for (INDEX i = 0; i < ct; i++) {
    // Runs from 0 to just below 1: with 50 particles the last has 0.98, so a lateness of 0.1 puts
    // it 0.098 of a life behind the head. Early in life the parameter given to GetPosition is
    // therefore negative. A count of 0 skips the loop and with it the division.
    const FLOAT fU = (FLOAT)i / ct;
    const Vector3f vPos = GetPosition(qvPlacement, fL - spe_fTrailLateness * fU);
    const COLOR col = (spe_grdTrailColor.GetColorAt(fU) & 0x00FFFFFFUL) |
                      (spe_grdTrailAlpha.GetColorAt(fU) & 0xFF000000UL);
    const FLOAT fSize = spe_ghTrailWidth.GetValueAt(fU) * 0.2f;
    // Halfway through the life, particle 25 of 50 stands at (0.5 + 0.5) * 1 loop, one full turn.
    const FLOAT fAngle = (fL + fU) * spe_fTrailLoopsOverLife * SPE_2PI;
    prtAddParticleQuad(vPos, fSize, fAngle, GetFrameAt(pfc_fAge, i), col, SPE_NO_ILLUMINATION);
    boxAbs.Include(vPos);
  }
  prtRenderParticles();
  return TRUE;
}

namespace {

// The type is given as text beside each member, so a member whose type changes needs its entry
// changed too.
constexpr SDeclMember _admSnake[] = {
  MD_MEMBER(CSnakeParticleEffect, spe_ctTrails, "INDEX").Display("Trails").Alias("1"),
  MD_MEMBER(CSnakeParticleEffect, spe_grdTrailColor, "CGradient").Display("Trail color").Alias("2"),
  MD_MEMBER(CSnakeParticleEffect, spe_grdTrailAlpha, "CGradient").Display("Trail alpha").Alias("3"),
  MD_MEMBER(CSnakeParticleEffect, spe_ghTrailWidth, "CGraphHolder").Display("Trail width"),
  MD_MEMBER(CSnakeParticleEffect, spe_fTrailLoopsOverLife, "FLOAT").Display("Trail loops over life").Alias("5"),
  MD_MEMBER(CSnakeParticleEffect, spe_fTrailLateness, "FLOAT").Display("Trail lateness").Alias("6"),
  MD_MEMBER(CSnakeParticleEffect, spe_ghAngleX, "CGraphHolder").Display("Angle X"),
  MD_MEMBER(CSnakeParticleEffect, spe_ghAngleY, "CGraphHolder").Display("Angle Y"),
  MD_MEMBER(CSnakeParticleEffect, spe_ghAngleZ, "CGraphHolder").Display("Angle Z"),
};

constexpr SDeclRecord _adrSnake[] = {
  mdStruct<CSnakeParticleEffectInstance>("CSnakeParticleEffectInstance").Base("CParticleEffectInstance"),
  mdStruct<CSnakeParticleEffect>("CSnakeParticleEffect").Base("CParticleEffect").Members(_admSnake),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/SnakeParticleEffect", _adrSnake);
