// HDR colours packed into four bytes: a shared exponent E in alpha and the
// mantissas in colour, value = mantissa * 2^(E * 32 / 255 - 16), the
// engine's RGBE8 texels.
#ifndef RGBECONVERSION_HS
#define RGBECONVERSION_HS
#include <Engine/Graphics/Shader/Include/Macros.hs>

vec4 PackRGBE(vec3 vColor) {
  float fMax = max(max(vColor.r, vColor.g), vColor.b);
  if (fMax <= exp2(-16.0)) return vec4(0.0);
  // The smallest exponent step whose scale holds the largest channel.
  float fE = clamp(ceil((log2(fMax) + 16.0) * (255.0 / 32.0)), 0.0, 255.0);
  float fScale = exp2(fE * (32.0 / 255.0) - 16.0);
  return vec4(Saturate(vColor / fScale), fE / 255.0);
}

#endif
