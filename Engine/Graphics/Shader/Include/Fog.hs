// Fog volumes and haze.
//   c12  c_vColFog       fog colour
//   c13  c_vFogPosY      second row of the fog placement (height in the fog)
//   c14  c_vFogSizeMask  1 / fog height, fog centre height, multiply mask, alpha mask
//   c15  c_vFogParams    density, 0.5 / gradient, fog height, 0
//   c16  c_vColHaze      haze colour, its alpha the haze strength
//   c17  c_vHazeRange    start / (end - start), 1 / (end - start), multiply mask, alpha mask
//   b2   c_bHasFog       the object meets a fog volume
// Fog needs vertex programs 2.0 or pixel programs 3.0; below that it is 0.
#ifndef FOG_HS
#define FOG_HS
#include <Engine/Graphics/Shader/Include/Macros.hs>

#define c_vColFog REG(12)
#define c_vFogPosY REG(13)
#define c_vFogSizeMask REG(14)
#define c_vFogParams REG(15)
#define c_vColHaze REG(16)
#define c_vHazeRange REG(17)
#define c_bHasFog BREG(2)

#ifdef VS_VER
#if VS_VER >= 20
#define FOG_SUPPORTED
#endif
#endif
#ifdef PS_VER
#if PS_VER >= 30
#define FOG_SUPPORTED
#endif
#endif

// How much fog lies between the eye and a point: exponential in the
// distance, scaled by how deep the point lies in the fog (its gradient
// softens the top).
float FogAmount(vec3 vPosAbs, float fViewDistance) {
#ifdef FOG_SUPPORTED
  if (!c_bHasFog) return 0.0;
  float fHeight = dot(c_vFogPosY, vec4(vPosAbs, 1.0));
  float fDepth = Saturate((c_vFogParams.z - fHeight) * c_vFogParams.y);
  return Saturate((1.0 - exp(-c_vFogParams.x * fViewDistance)) * fDepth);
#else
  return 0.0;
#endif
}

// Haze grows linearly from its start to its end distance, up to its
// strength (the colour's alpha).
float HazeAmount(float fViewDistance) {
  return c_vColHaze.a * Saturate(fViewDistance * c_vHazeRange.y - c_vHazeRange.x);
}

// Blends a colour toward the fog and haze colours; the masks say what the
// current blending lets change (colour, alpha).
vec4 ApplyFogAndHaze(vec4 vColor, float fFog, float fHaze) {
  vec3 vRGB = mix(vColor.rgb, c_vColHaze.rgb, fHaze * c_vHazeRange.z);
  float fAlpha = vColor.a * (1.0 - fHaze * c_vHazeRange.w);
  vRGB = mix(vRGB, c_vColFog.rgb, fFog * c_vFogSizeMask.z);
  fAlpha *= 1.0 - fFog * c_vFogSizeMask.w;
  return vec4(vRGB, fAlpha);
}

#endif
