/*
 * Builds and evaluates diffuse lighting as nine colour coefficients over fixed polynomials of a
 * direction. A cube-map projection and directional lights both run their direction through the
 * same basis function, scale the results by a constant table and add them to one file-wide
 * accumulator. The sums carry over from call to call, so a new probe needs a reset first.
 * Evaluation takes its coefficients as an argument and doesn't touch the accumulator.
 */
#include "Engine/Graphics/Texture/Probes/SphericalHarmonics.h"
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include "Engine/Base/Color/RGBE8.h"
#include <cmath>

const FLOAT shc_afProjection[SHC_COEFFICIENTS] = {
  0.0795775f, 0.1591553f, 0.1591553f, 0.1591553f, 0.2984153f, 0.2984153f, 0.2984153f, 0.0248680f, 0.0746038f,
};
// The constants make a light give its full colour at the normal facing it. Along +z the basis
// leaves entries 0, 3 and 7: 0.2353 + 0.4706 + 0.0735 x 2 x 2 = 1.
const FLOAT shc_afDirectional[SHC_COEFFICIENTS] = {
  0.2352944f, 0.4705892f, 0.4705892f, 0.4705892f, 0.8823524f, 0.8823524f, 0.8823524f, 0.0735296f, 0.2205881f,
};

static Vector4f _avShcAccumulator[SHC_COEFFICIENTS];

void shcEvaluateBasis(const Vector3f &v, FLOAT afBasis[SHC_COEFFICIENTS]) {
  afBasis[0] = 1.0f;
  afBasis[1] = v.x;
  afBasis[2] = v.y;
  afBasis[3] = v.z;
  afBasis[4] = v.x * v.z;
  afBasis[5] = v.y * v.z;
  afBasis[6] = v.x * v.y;
  afBasis[7] = 3.0f * v.z * v.z - 1.0f;
  afBasis[8] = v.x * v.x - v.y * v.y;
}

Vector3f shcEvaluate(const Vector4f avCoefficients[SHC_COEFFICIENTS], const Vector3f &vNormal) {
  FLOAT afBasis[SHC_COEFFICIENTS];
  shcEvaluateBasis(vNormal, afBasis);
  Vector3f vSum(0, 0, 0);
  for (INDEX k = 0; k < SHC_COEFFICIENTS; k++) {
    const Vector4f &vc = avCoefficients[k];
    vSum += Vector3f(vc.x, vc.y, vc.z) * afBasis[k];
  }
  return vSum;
}

Vector4f *shcGetAccumulator(void) { return _avShcAccumulator; }

void shcResetAccumulator(void) {
  for (Vector4f &v : _avShcAccumulator) v = Vector4f(0, 0, 0, 0);
}

// The alpha byte of a non-HDR texel is ignored; red comes from bits 16 to 23.
static Vector3f DecodeShcTexel(ULONG ul, BOOL bHDR) {
  if (bHDR) {
    Vector3f v;
    gfxDecodeRGBE8(ul, v.x, v.y, v.z);
    return v;
  }
  return Vector3f((FLOAT)((ul >> 16) & 255), (FLOAT)((ul >> 8) & 255), (FLOAT)(ul & 255)) / 255.0f;
}

void shcProjectCubeMap(const ULONG *pulFaces, PIX pixWidth, PIX pixHeight, SQUAD sqFaceStride, BOOL bHDR,
                       FLOAT fWeight) {
  // Invalid input leaves the accumulator as it was; it also keeps dWeights above 0 for the
  // division below.
  if (pulFaces == nullptr || pixWidth < 1 || pixHeight < 1) return;
  DOUBLE adSum[SHC_COEFFICIENTS][3] = {};
  DOUBLE dWeights = 0.0;
  for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) {
    const ULONG *pulFace = pulFaces + iFace * sqFaceStride;
    for (PIX j = 0; j < pixHeight; j++) {
      // Samples sit at texel centres and v runs downwards: with 4 rows, row 0 gives 0.75 and row 3
      // gives -0.75.
      const FLOAT fQ = 1.0f - 2.0f * ((FLOAT)j + 0.5f) / (FLOAT)pixHeight;
      for (PIX i = 0; i < pixWidth; i++) {
        const FLOAT fP = 2.0f * ((FLOAT)i + 0.5f) / (FLOAT)pixWidth - 1.0f;
        const FLOAT fD2 = 1.0f + fP * fP + fQ * fQ;
        const Vector3f vDir = texCubeFaceVector(iFace, fP, fQ) * (1.0f / std::sqrt(fD2));
        // d^-3/4 rather than the solid angle's d^-3/2: the stored probes
        // were made with this weighting.
        const FLOAT fW = std::pow(1.0f / fD2, 0.75f);
        dWeights += fW;
        // fWeight scales the colour but stays out of dWeights, so the normalisation below doesn't
        // cancel it.
        const Vector3f vCol = DecodeShcTexel(pulFace[(SQUAD)j * pixWidth + i], bHDR) * (fW * fWeight);
        FLOAT afBasis[SHC_COEFFICIENTS];
        shcEvaluateBasis(vDir, afBasis);
        for (INDEX k = 0; k < SHC_COEFFICIENTS; k++) {
          const FLOAT fK = shc_afProjection[k] * afBasis[k];
          adSum[k][0] += vCol.x * fK;
          adSum[k][1] += vCol.y * fK;
          adSum[k][2] += vCol.z * fK;
        }
      }
    }
  }
  // Dividing by the summed weights makes the result independent of resolution. An all-white cube
  // with fWeight 1 gives coefficient 0 the value 0.0795775 x 4 pi = 1.
  const DOUBLE dNorm = 4.0 * M_PI / dWeights;
  for (INDEX k = 0; k < SHC_COEFFICIENTS; k++) {
    _avShcAccumulator[k].x += (FLOAT)(adSum[k][0] * dNorm);
    _avShcAccumulator[k].y += (FLOAT)(adSum[k][1] * dNorm);
    _avShcAccumulator[k].z += (FLOAT)(adSum[k][2] * dNorm);
  }
}

void shcAddDirectionalLight(const Vector3f &vColor, const Vector3f &vDirection) {
  FLOAT afBasis[SHC_COEFFICIENTS];
  shcEvaluateBasis(vDirection, afBasis);
  for (INDEX k = 0; k < SHC_COEFFICIENTS; k++) {
    const Vector3f v = vColor * (shc_afDirectional[k] * afBasis[k]);
    _avShcAccumulator[k] += Vector4f(v.x, v.y, v.z, 0.0f);
  }
}
