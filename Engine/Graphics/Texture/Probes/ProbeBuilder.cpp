/*
 * Gathers the light at one probe along two paths: diffuse light in the accumulator behind the shc
 * functions, reflections in the builder's own face block. Setup clears both, AddCubeMap overwrites
 * level 0 and so has to run before AddLight, which adds highlights to the texels already there,
 * and Finish moves the results into the resource. The accumulator is not a member, so one build
 * should reach Finish before another calls Setup on the same thread.
 */
#include "Engine/Graphics/Texture/Probes/ProbeBuilder.h"
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include "Engine/Graphics/Texture/Kinds/DynamicLightMultiContentTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// The renderer's default light falls along (-0.57735, -1, 0.57735); a lit
// point sees it coming from the opposite way.
const Vector3f ren_vProbeDefaultLightDirection = Normalize(Vector3f(0.57735f, 1.0f, -0.57735f));

// The light's Z axis: the third column of its rotation.
static Vector3f ProbeLightAxisZ(const Matrix34f &m) { return Vector3f(m.m02, m.m12, m.m22); }

BOOL SProbeLight::GetIncidence(const Vector3f &vProbe, Vector3f &vColor, Vector3f &vDirection) const {
  vColor = Vector3f(pl_vColor.x, pl_vColor.y, pl_vColor.z);
  if (pl_iKind == PLK_DISTANT) {
    vDirection = ProbeLightAxisZ(pl_mPlacement);
    return TRUE;
  }
  if (pl_iKind != PLK_OMNI && pl_iKind != PLK_SPOT) return FALSE;
  const Vector3f v = vProbe - pl_mPlacement.Translation();
  const FLOAT fR = Length(v);
  Vector3f vFromLight;
  // Within this distance the light counts as sitting on the probe: its colour stays undimmed,
  // which avoids dividing by a zero length.
  if (fR > 0.00001f) {
    vFromLight = v / fR;
    vDirection = -vFromLight;
    vColor *= 1.0f / (fR * fR);
  } else {
    vDirection = ren_vProbeDefaultLightDirection;
    vFromLight = -vDirection;
  }
  if (pl_iKind == PLK_SPOT) {
    // A spot shines along its negative Z axis; fC is the cosine between that axis and the ray to
    // the probe, so a larger value is nearer the centre.
    const FLOAT fC = Dot(vFromLight, -ProbeLightAxisZ(pl_mPlacement));
    // Full light inside the hot spot's cone, none outside the outer cone
    // (hot spot and rim together), a linear fade between.
    const FLOAT fG = std::cos(pl_fHotSpotAngle / 2.0f);
    const FLOAT fF = std::cos((pl_fHotSpotAngle + pl_fFalloffWidth) / 2.0f);
    FLOAT fCone = 0.0f;
    if (fC > fG) {
      fCone = 1.0f;
    } else if (fF < fC) {
      // With a hot spot of 60 degrees and a rim of 30, fG is 0.866 and fF 0.707, so a cosine of
      // 0.8 gives about 0.58. With no rim both limits are equal and this branch is not reached, so
      // the divisor is not zero.
      fCone = (fF - fC) / (fF - fG);
    }
    vColor *= fCone;
  }
  return TRUE;
}

CProbeBuilder::~CProbeBuilder() { pb_ppr = nullptr; }

void CProbeBuilder::Setup(CProbeResource *ppr, PIX pixSize, const Vector3f &vPosition, BOOL bSeams, BOOL bReflection) {
  pb_ppr = ppr;
  pb_bSeams = bSeams;
  pb_bReflection = bReflection;
  pb_vPosition = vPosition;
  pb_cc = SCubeChain(pixSize);
  // While the block is empty, AddCubeMap, AddLightToReflection and the reflection half of Finish
  // return early; Finish still writes the coefficients.
  pb_aulFaces.assign((size_t)pb_cc.BlockTexels(), 0);
  shcResetAccumulator();
}

void CProbeBuilder::AddCubeMap(const ULONG *pulFaces) {
  if (pb_aulFaces.empty() || pulFaces == nullptr) return;
  const SQUAD sqFace = (SQUAD)pb_cc.cc_pixSize * pb_cc.cc_pixSize;
  for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) {
    // Source faces lie packed, but in the block each face is followed by its own lower levels: at
    // size 4 the source step is 16 texels and the target step 21.
    memcpy(pb_aulFaces.data() + iFace * pb_cc.cc_ctFaceTexels, pulFaces + iFace * sqFace, (size_t)sqFace * 4);
  }
  if (pb_bReflection) texFilterReflectionLevels(pb_aulFaces.data(), pb_cc);
  shcProjectCubeMap(pb_aulFaces.data(), pb_cc.cc_pixSize, pb_cc.cc_pixSize, pb_cc.cc_ctFaceTexels, TRUE, 1.0f);
}

void CProbeBuilder::AddLight(const SProbeLight &pl) {
  if (!pl.pl_bCounts) return;
  Vector3f vColor, vDirection;
  if (!pl.GetIncidence(pb_vPosition, vColor, vDirection)) return;
  // Drops lights too dim to matter, such as a spot whose cone misses the probe. A white omni light
  // falls below the limit beyond about 41.6 units.
  if (Length(vColor) < 0.001f) return;
  shcAddDirectionalLight(vColor, vDirection);
  if (pb_bReflection) AddLightToReflection(vColor, vDirection);
}

void CProbeBuilder::Finish(void) {
  if (pb_ppr == nullptr) return;
  Vector4f *pvActive = pb_ppr->GetActiveCoefficients();
  std::copy(shcGetAccumulator(), shcGetAccumulator() + SHC_COEFFICIENTS, pvActive);
  if (!pb_bReflection || pb_aulFaces.empty()) return;
  // Needs the coefficients copied above: number 0 is the ambient colour the reflection is divided
  // by.
  texDivideReflectionByAmbient(pb_aulFaces.data(), pb_cc, Vector3f(pvActive[0].x, pvActive[0].y, pvActive[0].z));
  if (pb_bSeams) texFixCubeSeams(pb_aulFaces.data(), pb_cc);
  StoreReflectionTexture();
}

void CProbeBuilder::StoreReflectionTexture(void) {
  // An existing texture object is refilled, so other holders of it see the new content.
  if (pb_ppr->pr_ptxEnvReflection == nullptr) {
    pb_ppr->pr_ptxEnvReflection =
      new (mdTypeOf<CDynamicLightMultiContentTexture>()) CDynamicLightMultiContentTexture;
  }
  CTexture *ptx = pb_ppr->pr_ptxEnvReflection.Get();
  ptx->Initialize(pb_cc.cc_pixSize, pb_cc.cc_pixSize, TXF_RGBE8, TXF_CUBEMAP | TXF_MIPMAPS);
  ptx->SetContent((const UBYTE *)pb_aulFaces.data(), TRUE);
}
