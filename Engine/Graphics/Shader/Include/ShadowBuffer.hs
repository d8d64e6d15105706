// Shadow buffers of the current light: variance shadow maps (two depth
// moments per texel) with optional filtering in the program, cascades for
// distant lights, cube maps for omni lights (shader model 3 only).
//   c32      c_vShadowFactors  min variance, darkness, light-bleed cut, trilinear span
//   c33-c49  c_ssi  ShaderShadowInfo: projector stretch .xy and offset .zw
//                   (cascade splits for distant lights, largest first),
//                   shadow-map edge, its inverse, the cascade quadrant's
//                   scale and step in the canvas, the light's
//                   view-projection (4 rows), three cascade view-projections
//                   (3 rows each), per-cascade depth scale and offset pairs
//   s14  t_sCascadeShd (distant), t_sCubeShd (omni) or t_sPlanarShd (spot)
//   s15  t_sCubeProj (omni) or t_sPlanarProj (spot)
// SHADOW_FORMAT 1, 3 and 5 keep each moment in two channels; SHADOW_QUALITY
// 2 filters the moments in the program.
#ifndef SHADOWBUFFER_HS
#define SHADOWBUFFER_HS
#include <Engine/Graphics/Shader/Include/Macros.hs>

#if SHADER_VERSION >= 30

struct ShaderShadowInfo {
  vec4 ssi_vProjectorMapping;
  vec4 ssi_vShadowSizeRange;
  mat4 ssi_mLightViewProjZNorm;
  mat3x4 ssi_mCascadedViewProjZNorm[3];
  vec4 ssi_avZMAdd[2];
};
#define c_vShadowFactors REG(32)
#define c_ssi ShaderShadowInfo(REG(33), REG(34), mat4(REG(35), REG(36), REG(37), REG(38)), mat3x4[3](mat3x4(REG(39), REG(40), REG(41)), mat3x4(REG(42), REG(43), REG(44)), mat3x4(REG(45), REG(46), REG(47))), vec4[2](REG(48), REG(49)))

// The cascade of a view depth: the splits are the radii of cascades 1 to 3,
// largest first, so the depth picks the smallest cascade that holds it; 0
// (the far cascade) beyond all of them.
int ShadowCascade(float fViewDepth) {
  // One map over the whole canvas: no near cascades.
  if (c_ssi.ssi_vShadowSizeRange.z >= 1.0) return 0;
  vec4 vSplits = c_ssi.ssi_vProjectorMapping;
  return int(fViewDepth < vSplits.x) + int(fViewDepth < vSplits.y) + int(fViewDepth < vSplits.z);
}

// Texture coordinates of a projected point, as the canvases hold what
// was drawn with that projection.
vec2 ShadowMapUV(vec2 vProjected) { return vec2(0.5, -0.5) * vProjected + 0.5; }

// A position in a cascade's shadow space: texture coordinates in the
// shadow canvas (cascade c in the quadrant at column c & 1, row c >> 1)
// and the linear depth over the cascade's depth range.
vec3 CascadeShadowPosition(vec3 vPosAbs, int iCascade) {
  ShaderShadowInfo ssi = c_ssi;
  // The cascade's values picked by constant indices: an array indexed by a
  // value that varies per pixel is copied to memory for every pixel.
  vec4 vPos = vec4(vPosAbs, 1.0);
  mat3x4 mCascade = iCascade == 1   ? ssi.ssi_mCascadedViewProjZNorm[0]
                    : iCascade == 2 ? ssi.ssi_mCascadedViewProjZNorm[1]
                                    : ssi.ssi_mCascadedViewProjZNorm[2];
  vec3 v = iCascade == 0 ? (vPos * ssi.ssi_mLightViewProjZNorm).xyz : vPos * mCascade;
  vec4 vZ = iCascade < 2 ? ssi.ssi_avZMAdd[0] : ssi.ssi_avZMAdd[1];
  vec2 vZMAdd = (iCascade % 2) == 0 ? vZ.xy : vZ.zw;
  vec2 vQuadrant = vec2(float(iCascade % 2), float(iCascade / 2));
  vec2 vUV = ShadowMapUV(v.xy) * ssi.ssi_vShadowSizeRange.z + vQuadrant * ssi.ssi_vShadowSizeRange.w;
  return vec3(vUV, v.z * vZMAdd.x + vZMAdd.y);
}

// How far behind the stored depth a receiver must lie to be shadowed, so
// that a surface that casts into its own shadow map does not darken
// itself: in linear depth for planar maps, as a fraction of the distance
// for cube maps (their stored depth is not linear).
#define SHADOW_DEPTH_BIAS 0.002
#define SHADOW_CUBE_BIAS 0.02

// Chebyshev's bound of the lit fraction, with the light bleeding cut off
// and the darkness as an exponent.
float ShadowVariance(vec2 vMoments, float fDepth) {
  if (fDepth <= vMoments.x) return 1.0;
  float fVariance = max(vMoments.y - vMoments.x * vMoments.x, c_vShadowFactors.x);
  float fD = fDepth - vMoments.x;
  float fLit = fVariance / (fVariance + fD * fD);
  fLit = Saturate((fLit - c_vShadowFactors.z) / max(1.0 - c_vShadowFactors.z, 1e-5));
  return pow(fLit, c_vShadowFactors.y);
}

#ifdef SHADOW_FORMAT
#if SHADOW_FORMAT == 1 || SHADOW_FORMAT == 3 || SHADOW_FORMAT == 5
#define SHADOW_SPLIT_MOMENTS
#endif
#endif
#ifdef SHADOW_QUALITY
#if SHADOW_QUALITY == 2
#define SHADOW_FILTER_IN_PROGRAM
#endif
#endif

vec2 DecodeMoments(vec4 vTexel) {
#ifdef SHADOW_SPLIT_MOMENTS
  return vec2(vTexel.r + vTexel.g / 256.0, vTexel.b + vTexel.a / 256.0);
#else
  return vTexel.rg;
#endif
}

#ifdef PS_VER
#if defined(HAS_DISTANT_LIGHT)
uniform sampler2D s14;
#define t_sCascadeShd s14
#elif defined(HAS_OMNI_LIGHT)
uniform samplerCube s14;
uniform samplerCube s15;
#define t_sCubeShd s14
#define t_sCubeProj s15
#else
uniform sampler2D s14;
uniform sampler2D s15;
#define t_sPlanarShd s14
#define t_sPlanarProj s15
#endif

// The moments at a point of a planar shadow map; filtered here from four
// texels where the format cannot be filtered by the sampler.
vec2 SampleMoments(sampler2D s, vec2 vUV) {
#ifdef SHADOW_FILTER_IN_PROGRAM
  vec2 vSize = vec2(c_ssi.ssi_vShadowSizeRange.x), vTexel = vec2(c_ssi.ssi_vShadowSizeRange.y);
  vec2 vPos = vUV * vSize - 0.5, vFrac = fract(vPos);
  vec2 vBase = (floor(vPos) + 0.5) * vTexel;
  vec2 v00 = DecodeMoments(texture(s, vBase)), v10 = DecodeMoments(texture(s, vBase + vec2(vTexel.x, 0.0)));
  vec2 v01 = DecodeMoments(texture(s, vBase + vec2(0.0, vTexel.y))), v11 = DecodeMoments(texture(s, vBase + vTexel));
  return mix(mix(v00, v10, vFrac.x), mix(v01, v11, vFrac.x), vFrac.y);
#else
  return DecodeMoments(texture(s, vUV));
#endif
}

#if defined(HAS_DISTANT_LIGHT)
float CascadedShadow(vec3 vPosAbs, float fViewDepth) {
  vec3 v = CascadeShadowPosition(vPosAbs, ShadowCascade(fViewDepth));
  return ShadowVariance(SampleMoments(t_sCascadeShd, v.xy), v.z - SHADOW_DEPTH_BIAS);
}
#elif defined(HAS_OMNI_LIGHT)
// The cube faces hold the light's space with z turned around (the face of
// +z looks down the light's -z axis).
vec3 CubeShadowDirection(vec3 vLightToPos) {
  mat4 m = c_ssi.ssi_mLightViewProjZNorm;
  vec3 v = vec3(dot(m[0].xyz, vLightToPos), dot(m[1].xyz, vLightToPos), dot(m[2].xyz, vLightToPos));
  return vec3(v.x, v.y, -v.z);
}
// The shadow along the direction from the light. The faces store
// k - 0.01 k / z of the depth z along the major axis, k and -0.01 k being
// in the last row of the shadow matrix.
float CubeShadow(vec3 vLightToPos) {
  vec3 vDir = CubeShadowDirection(vLightToPos);
  float fZ = max(max(abs(vDir.x), abs(vDir.y)), max(abs(vDir.z), 1e-5)) * (1.0 - SHADOW_CUBE_BIAS);
  vec4 vK = c_ssi.ssi_mLightViewProjZNorm[3];
  return ShadowVariance(DecodeMoments(texture(t_sCubeShd, vDir)), vK.y + vK.x / fZ);
}
vec3 CubeProjector(vec3 vLightToPos) { return texture(t_sCubeProj, CubeShadowDirection(vLightToPos)).rgb; }
#else
// Planar shadows and projectors of spot lights: the projected point in
// texture coordinates, and the linear depth (row 2 is not projective).
vec3 PlanarShadowPosition(vec3 vPosAbs) {
  vec4 v = vec4(vPosAbs, 1.0) * c_ssi.ssi_mLightViewProjZNorm;
  return vec3(ShadowMapUV(v.xy / max(v.w, 1e-5)), v.z);
}
float PlanarShadow(vec3 vPosAbs) {
  vec3 v = PlanarShadowPosition(vPosAbs);
  return ShadowVariance(SampleMoments(t_sPlanarShd, v.xy), v.z - SHADOW_DEPTH_BIAS);
}
// The projector's own stretch and offset apply to its texture only.
vec3 PlanarProjector(vec3 vPosAbs) {
  vec2 vUV = PlanarShadowPosition(vPosAbs).xy * c_ssi.ssi_vProjectorMapping.xy + c_ssi.ssi_vProjectorMapping.zw;
  return texture(t_sPlanarProj, vUV).rgb;
}
#endif
#endif

#endif
#endif
