// Normal maps and parallax offsets.
//   c18  c_vHeightMapSize  height map width, height and their inverses
//   c19  c_vBumpStrengths  normal strength, detail strength, parallax scale, parallax bias
// PARALLAX_METHOD: 0 none, 1 offset, 2 and 3 steep parallax with
// PARALLAX_STEPS (1..3) steps of 8; BAKING switches parallax off;
// without HAS_NORMAL_MAP the bumped normal is the vertex normal.
#ifndef BUMPOFFSETMAPPING_HS
#define BUMPOFFSETMAPPING_HS
#include <Engine/Graphics/Shader/Include/Macros.hs>

#define c_vHeightMapSize REG(18)
#define c_vBumpStrengths REG(19)

// A normal-map texel as a tangent-space normal: green comes from alpha
// where blue is set (two-channel compressed maps), and z is rebuilt.
vec3 DecodeNormal(vec4 vTexel, float fStrength) {
  vec2 vXY = vec2(1.0) - 2.0 * vec2(vTexel.r, vTexel.b > 0.0 ? vTexel.a : vTexel.g);
  vXY *= fStrength;
  return vec3(vXY, sqrt(Saturate(1.0001 - dot(vXY, vXY))));
}

// The normal in absolute space: the tangent-space normal through the
// tangent frame (rows tangent, bitangent, normal).
vec3 BumpedNormal(vec4 vNormalTexel, vec3 vTangent, vec3 vBitangent, vec3 vNormal) {
#ifdef HAS_NORMAL_MAP
  vec3 vN = DecodeNormal(vNormalTexel, c_vBumpStrengths.x);
  return normalize(vN.x * vTangent + vN.y * vBitangent + vN.z * vNormal);
#else
  return normalize(vNormal);
#endif
}

#ifdef PS_VER
// The texture-coordinate offset of a height map (height in red) for a
// tangent-space view direction pointing from the surface to the eye.
vec2 ParallaxOffset(sampler2D sHeight, vec2 vUV, vec3 vViewTS) {
#if defined(BAKING) || !defined(PARALLAX_METHOD)
  return vec2(0.0);
#else
#if PARALLAX_METHOD == 0
  return vec2(0.0);
#elif PARALLAX_METHOD == 1
  float fHeight = texture(sHeight, vUV).r * c_vBumpStrengths.z - c_vBumpStrengths.w;
  return fHeight * vViewTS.xy / max(vViewTS.z, 0.1);
#else
#ifdef PARALLAX_STEPS
  const int ctSteps = 8 * PARALLAX_STEPS;
#else
  const int ctSteps = 8;
#endif
  vec2 vStep = -vViewTS.xy / max(vViewTS.z, 0.1) * c_vBumpStrengths.z / float(ctSteps);
  float fLayer = 1.0, fStep = 1.0 / float(ctSteps);
  vec2 vOffset = vec2(0.0), vDx = dFdx(vUV), vDy = dFdy(vUV);
  for (int i = 0; i < ctSteps; i++) {
    if (textureGrad(sHeight, vUV + vOffset, vDx, vDy).r >= fLayer) break;
    vOffset += vStep;
    fLayer -= fStep;
  }
  return vOffset;
#endif
#endif
}
#endif

#endif
