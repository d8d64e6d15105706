#include "Engine/Effects/Particles/Kinds/SnakeParticleEffect.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

static constexpr FLOAT SPE_DEGREES = 3.14159265358979f / 180.0f;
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

CSnakeParticleEffect::CSnakeParticleEffect() {
  spe_grdTrailColor.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF7F7F7FUL;
  spe_ghAngleX.SetGraph(NewSnakeAngleGraph(0.2f));
  spe_ghAngleY.SetGraph(NewSnakeAngleGraph(0.4f));
  spe_ghAngleZ.SetGraph(NewSnakeAngleGraph(0.7f));
}

CDataType *CSnakeParticleEffect::mdGetDataType(void) const { return mdTypeOf<CSnakeParticleEffect>(); }

INDEX CSnakeParticleEffect::GetParticleCount(CParticleEffectInstance &) { return spe_ctTrails; }

Vector3f CSnakeParticleEffect::GetPosition(const QuatVect &qvPlacement, FLOAT fRatio, FLOAT fStretch) const {
  const Vector3f vAngles(spe_ghAngleX.GetValueAt(fRatio), spe_ghAngleY.GetValueAt(fRatio),
                         spe_ghAngleZ.GetValueAt(fRatio));
  // The angles turn a unit reach ahead of the placement.
  const Vector3f vReach = mthAnglesToMatrix(vAngles * SPE_DEGREES) * Vector3f(0.0f, 0.0f, -1.0f);
  return qvPlacement.TransformPoint(vReach * fStretch);
}

BOOL CSnakeParticleEffect::UpdateAndRender(CEffectInstance &, CParticleEffectInstance &, Box3f &boxAbs,
                                           const QuatVect &qvPlacement, const Vector3f &, BOOL bEmitting, BOOL,
                                           FLOAT) {
  if (pe_bDisappearWithParent && pfc_pmrParent == nullptr) return FALSE;
  const INDEX ct = std::min<INDEX>(spe_ctTrails, SPE_MAX_PARTICLES);
  if (!bEmitting || ct <= 0) return FALSE;
  static const IDENT idScope("Snake particles");
  CProfileScope ps(idScope);
  SetUpParticleDrawing();
  const FLOAT fSizeFactor = (pe_ulDAFFlags & DAF_SIZE) ? pfc_fSizeFactor : 1.0f;
  for (INDEX k = 0; k < ct; k++) {
    const FLOAT fTrail = (FLOAT)k / ct;
    const Vector3f vPos = GetPosition(qvPlacement, pfc_fLifeRatio - k * spe_fTrailLateness, pfc_fStretch);
    const COLOR col = colMultiply((spe_grdTrailColor.GetColorAt(fTrail) & 0x00FFFFFFUL) |
                                    (spe_grdTrailAlpha.GetColorAt(fTrail) & 0xFF000000UL), pfc_colFade);
    const FLOAT fSize = spe_ghTrailWidth.GetValueAt(fTrail) * fSizeFactor * pfc_fStretch;
    const FLOAT fAngle = (pfc_fLifeRatio + fTrail) * spe_fTrailLoopsOverLife * SPE_2PI;
    prtAddParticleQuad(vPos, fSize, fAngle, k, col, 0);
    boxAbs.Include(vPos);
  }
  prtRenderParticles();
  return TRUE;
}

namespace {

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
