/*
 * Computes a clear-sky colour for any direction from turbidity and sun position, and bakes it into
 * six cube face textures. texMakeSkylightModel turns turbidity and sun zenith into coefficients
 * and zenith values, and SkyColorOfModel scales those by direction and converts them to linear
 * RGB. The sun angles are shared state: SetSunPlacement has to run before BakeFaces for the faces
 * to show the new sun.
 */
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightGenerator.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A cubic in the sun's zenith angle (highest power first).
FLOAT SkyCubic(FLOAT a3, FLOAT a2, FLOAT a1, FLOAT a0, FLOAT fTheta) {
  return ((a3 * fTheta + a2) * fTheta + a1) * fTheta + a0;
}

// The sky's colour in a direction from a model made once for the sun.
Vector3f SkyColorOfModel(const CSkylightGenerator &sg, const SSkylightModel &sm, const Vector3f &vDirection) {
  Vector3f v = vDirection;
  const FLOAT fLength = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (fLength > 0.0f) v = v * (1.0f / fLength);
  // The absolute value mirrors the sky below the horizon, so a downward direction gets the colour
  // of its upward twin. The minimum height bounds the angle near the horizon, and a zero direction
  // ends up looking at the zenith.
  const FLOAT fHeight = std::max(std::fabs(v.y), TEX_SKYLIGHT_MIN_HEIGHT);
  const FLOAT fTheta = std::atan2(std::sqrt(v.x * v.x + v.z * v.z), fHeight);
  const FLOAT fPhi = std::atan2(v.z, v.x);
  const FLOAT fGamma = mthSkyAngleBetween(fTheta, fPhi, sg.sg_fSunZenith, sg.sg_fSunAzimuth);
  const FLOAT fLuminance = sm.sm_fZenithLuminance * sg.GetRelativeDistribution(sm.sm_pcLuminance, fTheta, fGamma);
  const FLOAT fX = sm.sm_fZenithX * sg.GetRelativeDistribution(sm.sm_pcX, fTheta, fGamma);
  const FLOAT fY = sm.sm_fZenithY * sg.GetRelativeDistribution(sm.sm_pcY, fTheta, fGamma);
  return colChromaticityToLinearRGB(fX, fY, fLuminance);
}

}  // namespace

SSkylightModel texMakeSkylightModel(FLOAT fTurbidity, FLOAT fSunZenith) {
  const FLOAT T = fTurbidity;
  const FLOAT fThetaS = fSunZenith;
  SSkylightModel sm;
  sm.sm_pcLuminance = {0.1787f * T - 1.4630f, -0.3554f * T + 0.4275f, -0.0227f * T + 5.3251f,
                       0.1206f * T - 2.5771f, -0.0670f * T + 0.3703f};
  sm.sm_pcX = {-0.0193f * T - 0.2592f, -0.0665f * T + 0.0008f, -0.0004f * T + 0.2125f,
               -0.0641f * T - 0.8989f, -0.0033f * T + 0.0452f};
  sm.sm_pcY = {-0.0167f * T - 0.2608f, -0.0950f * T + 0.0092f, -0.0079f * T + 0.2102f,
               -0.0441f * T - 1.6537f, -0.0109f * T + 0.0529f};
  // With turbidity 2 and the sun overhead, fChi is about 1.344 and the zenith luminance about
  // 15.5.
  const FLOAT fChi = (4.0f / 9.0f - T / 120.0f) * (3.1415927f - 2.0f * fThetaS);
  // The sum can turn negative: at turbidity 1 with the sun overhead it is about -2.35, which
  // becomes 2.35.
  sm.sm_fZenithLuminance = std::fabs((4.0453f * T - 4.9710f) * std::tan(fChi) - 0.2155f * T + 2.4192f);
  const FLOAT T2 = T * T;
  // Each zenith chromaticity is a quadratic in turbidity whose three factors are cubics in the
  // sun's zenith angle.
  sm.sm_fZenithX = T2 * SkyCubic(0.00166f, -0.00375f, 0.00209f, 0.0f, fThetaS) +
                   T * SkyCubic(-0.02903f, 0.06377f, -0.03202f, 0.00394f, fThetaS) +
                   SkyCubic(0.11693f, -0.21196f, 0.06052f, 0.25886f, fThetaS);
  sm.sm_fZenithY = T2 * SkyCubic(0.00275f, -0.00610f, 0.00317f, 0.0f, fThetaS) +
                   T * SkyCubic(-0.04214f, 0.08970f, -0.04153f, 0.00516f, fThetaS) +
                   SkyCubic(0.15346f, -0.26756f, 0.06670f, 0.26688f, fThetaS);
  return sm;
}

CDataType *CSkylightGenerator::mdGetDataType(void) const { return mdTypeOf<CSkylightGenerator>(); }

// A size of zero or less gives 0, which the bake methods take as nothing to do.
INDEX CSkylightGenerator::GetFaceSize(void) const { return std::clamp<INDEX>(sg_iTextureSize, 0, TEX_SKYLIGHT_MAX_SIZE); }

FLOAT CSkylightGenerator::GetRelativeDistribution(const SPerezCoefficients &pc, FLOAT fTheta, FLOAT fGamma) const {
  return mthPerezRelativeDistribution(pc, fTheta, fGamma, sg_fSunZenith);
}

// Builds the model anew on each call; BakeFace avoids that cost by making it once for all its
// texels.
Vector3f CSkylightGenerator::GetSkyColor(const Vector3f &vDirection) const {
  return SkyColorOfModel(*this, texMakeSkylightModel(sg_fTurbidity, sg_fSunZenith), vDirection);
}

void CSkylightGenerator::BakeFace(CStaticTexture *ptxFace, const Vector3f &vCorner, const Vector3f &vU,
                                  const Vector3f &vV) {
  if (CODEGUARD_CHECK(ptxFace == nullptr)) return;
  const INDEX ctSize = GetFaceSize();
  if (ctSize < 1) return;
  const SSkylightModel sm = texMakeSkylightModel(sg_fTurbidity, sg_fSunZenith);
  std::vector<ULONG> aulTexels((size_t)ctSize * ctSize);
  for (INDEX i = 0; i < ctSize; i++) {
    for (INDEX j = 0; j < ctSize; j++) {
      // The direction is left unnormalised, as SkyColorOfModel does that. For size 4 the north
      // face starts at (-2, 2, -2), and its next texel looks along (-1, 2, -2).
      const Vector3f vDirection = vCorner + vU * (FLOAT)j + vV * (FLOAT)i;
      const Vector3f vColor = SkyColorOfModel(*this, sm, vDirection);
      aulTexels[(size_t)i * ctSize + j] = gfxEncodeRGBE8(vColor.x, vColor.y, vColor.z);
    }
  }
  ptxFace->Initialize(ctSize, ctSize, TXF_RGBE8, 0);
  ptxFace->SetContent((const UBYTE *)aulTexels.data(), FALSE);
  // Without a device the texture keeps its content for a later upload.
  ptxFace->Upload();
}

void CSkylightGenerator::BakeFaces(void) {
  if (GetFaceSize() < 1) return;
  // Half the side in texels, so that the unit axes passed below step exactly one texel. Each call
  // gives the face's first corner, then the direction of its columns and of its rows; the four
  // side faces run downwards from the top. A face without a texture is passed over and the others
  // are still baked.
  const FLOAT h = (FLOAT)GetFaceSize() / 2.0f;
  const Vector3f vX(1, 0, 0), vY(0, 1, 0), vZ(0, 0, 1);
  BakeFace(sg_ptxSkylightN.Get(), Vector3f(-h, h, -h), vX, -vY);
  BakeFace(sg_ptxSkylightS.Get(), Vector3f(h, h, h), -vX, -vY);
  BakeFace(sg_ptxSkylightW.Get(), Vector3f(-h, h, h), -vZ, -vY);
  BakeFace(sg_ptxSkylightE.Get(), Vector3f(h, h, -h), vZ, -vY);
  BakeFace(sg_ptxSkylightC.Get(), Vector3f(-h, h, h), vX, -vZ);
  BakeFace(sg_ptxSkylightF.Get(), Vector3f(-h, -h, -h), vX, vZ);
}

void CSkylightGenerator::SetSunPlacement(const QuatVect &qvSun) {
  // The sun lies along the placement's rotated +Z axis; its position plays no part. The azimuth is
  // filled in before the zenith, so the argument order matters.
  mthDirectionToSunAngles(qvSun.q.Rotate(Vector3f(0.0f, 0.0f, 1.0f)), sg_fSunAzimuth, sg_fSunZenith);
}
