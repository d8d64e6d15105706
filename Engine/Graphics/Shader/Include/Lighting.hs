// The current dynamic light and its terms.
//   c29-c31  c_sli  ShaderLightInfo: colour and 1 / cone range, position and
//                   outer cone, direction and falloff range
// HAS_DISTANT_LIGHT, HAS_SPOT_LIGHT or HAS_OMNI_LIGHT chooses LightTerm's kind.
#ifndef LIGHTING_HS
#define LIGHTING_HS
#include <Engine/Graphics/Shader/Include/Macros.hs>

struct ShaderLightInfo {
  vec4 sli_vColCones;   // colour, 1 / cone range
  vec4 sli_vPosOuter;   // position, outer cone
  vec4 sli_vDirRange;   // direction, falloff range
};
#define c_sli ShaderLightInfo(REG(29), REG(30), REG(31))

// Phong's specular highlight of a light direction seen from the eye.
float PhongSpecular(vec3 vNormal, vec3 vToLight, vec3 vToEye, float fPower) {
  vec3 vReflected = reflect(-vToLight, vNormal);
  return pow(Saturate(dot(vReflected, vToEye)), fPower);
}

// Diffuse light of a distant light: it shines along its direction.
vec3 DistantLight(ShaderLightInfo sli, vec3 vNormal, out vec3 vToLight) {
  vToLight = -normalize(sli.sli_vDirRange.xyz);
  return sli.sli_vColCones.rgb * Saturate(dot(vNormal, vToLight));
}

// Falloff of a point light: 1 at the light, 0 at its range, quadratic.
float LightFalloff(ShaderLightInfo sli, vec3 vPosAbs, out vec3 vToLight) {
  vec3 vDelta = sli.sli_vPosOuter.xyz - vPosAbs;
  float fDistance = length(vDelta);
  vToLight = vDelta / max(fDistance, 1e-5);
  float f = Saturate(1.0 - fDistance / max(sli.sli_vDirRange.w, 1e-5));
  return f * f;
}

vec3 OmniLight(ShaderLightInfo sli, vec3 vPosAbs, vec3 vNormal, out vec3 vToLight) {
  float fFalloff = LightFalloff(sli, vPosAbs, vToLight);
  return sli.sli_vColCones.rgb * Saturate(dot(vNormal, vToLight)) * fFalloff;
}

// A spot adds its cone: 0 outside the outer cone, 1 inside the inner one.
// The cone factor is 1 / (outer - inner) (cosines, negative for a spot) and
// the outer-cone value outer times it, so outer - cos times the factor runs
// from 0 at the outer cone to 1 at the inner one.
vec3 SpotLight(ShaderLightInfo sli, vec3 vPosAbs, vec3 vNormal, out vec3 vToLight) {
  float fFalloff = LightFalloff(sli, vPosAbs, vToLight);
  float fCos = dot(-vToLight, normalize(sli.sli_vDirRange.xyz));
  float fCone = Saturate(sli.sli_vPosOuter.w - fCos * sli.sli_vColCones.w);
  return sli.sli_vColCones.rgb * Saturate(dot(vNormal, vToLight)) * fFalloff * fCone;
}

// The light of the program's light kind; black without one.
vec3 LightTerm(vec3 vPosAbs, vec3 vNormal, out vec3 vToLight) {
#if defined(HAS_DISTANT_LIGHT)
  return DistantLight(c_sli, vNormal, vToLight);
#elif defined(HAS_SPOT_LIGHT)
  return SpotLight(c_sli, vPosAbs, vNormal, vToLight);
#elif defined(HAS_OMNI_LIGHT)
  return OmniLight(c_sli, vPosAbs, vNormal, vToLight);
#else
  vToLight = -FAKE_LIGHT_DIR;
  return vec3(0.0);
#endif
}

#endif
