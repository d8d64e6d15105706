// Small helpers: raster positions, the Fresnel term, depth output for
// depth blending, RGBE texels and light maps.
#ifndef MISC_HS
#define MISC_HS
#include <Engine/Graphics/Shader/Include/Macros.hs>

// A clip-space position as texture coordinates of the render target.
vec2 RasterPosition(vec4 vClipPos) { return vClipPos.xy / vClipPos.w * 0.5 + 0.5; }

// Schlick's approximation with a bias and a scale.
float Fresnel(vec3 vNormal, vec3 vToEye, float fBias, float fScale, float fPower) {
  return Saturate(fBias + fScale * pow(1.0 - Saturate(dot(vNormal, vToEye)), fPower));
}

// The colour with the view depth in alpha, as depth blending reads it.
vec4 DepthBlendOutput(vec3 vColor, float fViewDepth) {
  return vec4(vColor, Saturate(fViewDepth / DEPTH16_NORM));
}

// An RGBE8 texel as its HDR colour (see RGBEConversion.hs).
vec3 UnpackRGBE(vec4 vTexel) {
  if (vTexel.a <= 0.0) return vec3(0.0);
  return vTexel.rgb * exp2(vTexel.a * 32.0 - 16.0);
}
vec3 SampleRGBE(sampler2D s, vec2 vUV) { return UnpackRGBE(texture(s, vUV)); }
// An RGBE8 texel as an opaque colour to multiply by: the square root of its
// HDR colour where programs below 3.0 work in gamma space.
vec4 UnpackRGBETexel(vec4 vTexel) {
  vec3 vHDR = vTexel.rgb * exp2(vTexel.a * 32.0 - 16.0);
#if SHADER_VERSION < 30
  vHDR = sqrt(vHDR);
#endif
  return vec4(vHDR, 1.0);
}

// Light maps keep twice the light they can show: 0.5 is full light.
vec3 SampleLightMap(sampler2D s, vec2 vUV) { return texture(s, vUV).rgb * LINEAR_2; }

#endif
