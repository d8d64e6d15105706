/*
 * Turns a baked probe into weighted ambient light for the object being drawn. IsInfluencing tells
 * whether an object's centre lies in the influence box; GiveToShader weighs the probe at the
 * object's placement, flattens its coefficients and hands them to the shared light list. Both
 * measure in the light's own space, so the box turns with the light.
 */
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include <algorithm>
#include <cmath>

CProbeLightSource::CProbeLightSource() {
  ls_bDynamic = TRUE;
  ls_bNoShadows = TRUE;
  ls_bLightMap = FALSE;
}

CProbeLightSource::~CProbeLightSource() { ls_ppr = nullptr; }

// A point in the light's own space.
static Vector3f ToLightSpace(const QuatVect &qv, const Vector3f &vAbsolute) {
  // The conjugate undoes the rotation only if the quaternion has unit length.
  return qv.q.Conjugate().Rotate(vAbsolute - qv.v);
}

BOOL CProbeLightSource::IsInfluencing(const OBox3f &obox) const {
  const Box3f &b = ls_boxInfluence;
  if (b.IsEmpty()) return FALSE;
  const Vector3f p = ToLightSpace(GetAbsolutePlacement(), obox.Center());
  return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1 && p.z >= b.z0 && p.z <= b.z1;
}

FLOAT CProbeLightSource::GetWeightAt(const Vector3f &vAbsolute) const {
  const Box3f &b = ls_boxInfluence;
  if (b.IsEmpty()) return 0.0f;
  const Vector3f p = ToLightSpace(GetAbsolutePlacement(), vAbsolute);
  const Vector3f c = b.Center();
  const Vector3f h = b.Size() * 0.5f;
  const FLOAT afDist[3] = {std::fabs(p.x - c.x), std::fabs(p.y - c.y), std::fabs(p.z - c.z)};
  const FLOAT afHalf[3] = {h.x, h.y, h.z};
  FLOAT fD = 0.0f;
  for (INDEX i = 0; i < 3; i++) {
    // A flat axis: on it counts as the centre, off it as outside.
    const FLOAT fRatio = afHalf[i] > 0.0f ? afDist[i] / afHalf[i] : (afDist[i] > 0.0f ? 1.0f : 0.0f);
    fD = std::max(fD, fRatio);
  }
  // With a half extent of 4 on the deciding axis, a distance of 1 gives 1 - sqrt(0.25) = 0.5.
  // Beyond a face the ratio passes 1 and the clamp gives 0.
  return std::clamp(1.0f - std::sqrt(fD), 0.0f, 1.0f);
}

void CProbeLightSource::GiveToShader(void) {
  CProbeResource *ppr = ls_ppr.Get();
  if (ppr == nullptr || ls_boxInfluence.IsEmpty()) return;
  const FLOAT fW = GetWeightAt(shaGetObjectPlacement().Translation());
  const FLOAT fDiagonal = Length(ls_boxInfluence.Size());
  // Small boxes outweigh large ones: for fW 0.5, a diagonal of 5 gives 0.1 and one of 50 gives
  // 0.01.
  const FLOAT fWeight = fDiagonal > 0.0f ? fW / fDiagonal : 0.0f;
  Vector4f avCoefficients[SHC_COEFFICIENTS];
  ppr->GetScaledCoefficients(avCoefficients);
  FLOAT afCoefficients[OLL_AMBIENT_COEFFICIENTS];
  for (INDEX i = 0; i < SHC_COEFFICIENTS; i++) {
    afCoefficients[i * 4 + 0] = avCoefficients[i].x;
    afCoefficients[i * 4 + 1] = avCoefficients[i].y;
    afCoefficients[i * 4 + 2] = avCoefficients[i].z;
    afCoefficients[i * 4 + 3] = avCoefficients[i].w;
  }
  renAddShaderProbe(afCoefficients, ppr->pr_ptxEnvReflection.Get(), fWeight);
}
