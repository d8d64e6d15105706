// The texture-metrics view: a surface coloured by how its texels fall on
// the world, green where one texel covers the nominal size, red where the
// texture is stretched and blue where it is squeezed.
//   vertex  c0-c3  c_mModelViewProj    object to clip space
//           c4-c6  c_mModelToAbs       object to absolute space (3 rows)
//           c7     c_vTextureStretch   texture size x stretch, per axis
//   pixel   c0     c_vNominalMexelsExp nominal texels per metre, exposure
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_texmetVS
#define c_mModelViewProj mat4(REG(0), REG(1), REG(2), REG(3))
#define c_mModelToAbs mat3x4(REG(4), REG(5), REG(6))
#define c_vTextureStretch REG(7)

in vec4 TEXCOORD0;  // position
in vec2 TEXCOORD1;  // texture coordinates
out vec2 v_vTexels;
out vec3 v_vAbsPos;

void main() {
  vec4 vPos = vec4(TEXCOORD0.xyz, 1.0);
  gl_Position = vPos * c_mModelViewProj;
  v_vTexels = TEXCOORD1 * c_vTextureStretch.xy;
  v_vAbsPos = vPos * c_mModelToAbs;
}
#endif

#ifdef run_texmetPS
#define c_vNominalMexelsExp REG(0)

in vec2 v_vTexels;
in vec3 v_vAbsPos;

// Green at the nominal density, blending towards red (under-sampled) or
// blue (over-sampled) by the ratio.
vec3 MetricsColor(float fRatio) {
  float r = clamp(fRatio, 0.5, 2.0);
  vec3 vTarget;
  float fFactor;
  if (r < 1.0) {
    fFactor = 2.0 * r - 1.0;
    vTarget = vec3(1.0, 0.0, 0.0);
  } else {
    fFactor = 2.0 - r;
    vTarget = vec3(0.0, 0.0, 1.0);
  }
  fFactor = (1.0 - fFactor) * (1.0 - fFactor);
  return mix(vec3(0.0, 1.0, 0.0), vTarget, fFactor);
}

void main() {
  vec2 vTdx = dFdx(v_vTexels), vTdy = dFdy(v_vTexels);
  vec3 vPdx = dFdx(v_vAbsPos), vPdy = dFdy(v_vAbsPos);
  // Position per texel: the position derivatives times the inverse of the
  // texel derivatives.
  float fDet = vTdx.x * vTdy.y - vTdx.y * vTdy.x;
  float fInvDet = fDet != 0.0 ? 1.0 / fDet : 0.0;
  mat2 mInv = mat2(vTdy.y, -vTdx.y, -vTdy.x, vTdx.x) * fInvDet;
  vec3 vPerU = vPdx * mInv[0].x + vPdy * mInv[0].y;
  vec3 vPerV = vPdx * mInv[1].x + vPdy * mInv[1].y;
  vec3 vColorU = MetricsColor(length(vPerU) * c_vNominalMexelsExp.x);
  vec3 vColorV = MetricsColor(length(vPerV) * c_vNominalMexelsExp.x);
  vec3 vColor = vec3(max(vColorU.r, vColorV.r), min(vColorU.g, vColorV.g), max(vColorU.b, vColorV.b));
  o_vColor = vec4(vColor * c_vNominalMexelsExp.y, 0.5);
}
#endif
