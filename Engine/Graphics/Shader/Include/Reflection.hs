// Reflection vectors and environment sampling.
#ifndef REFLECTION_HS
#define REFLECTION_HS
#include <Engine/Graphics/Shader/Include/Macros.hs>

// The direction the eye sees mirrored in the surface.
vec3 ReflectionVector(vec3 vToEye, vec3 vNormal) { return reflect(-vToEye, vNormal); }

vec3 SampleCubeReflection(samplerCube s, vec3 vReflected) { return texture(s, vReflected).rgb; }
vec3 SampleCubeReflectionLod(samplerCube s, vec3 vReflected, float fLod) {
  return textureLod(s, vReflected, fLod).rgb;
}

// The sphere map's coordinates of a view-space reflection.
vec2 SphereMapUV(vec3 vReflected) {
  float fM = 2.0 * sqrt(dot(vReflected.xy, vReflected.xy) + (vReflected.z + 1.0) * (vReflected.z + 1.0));
  return vReflected.xy / max(fM, 1e-5) + 0.5;
}
vec3 SampleSphereReflection(sampler2D s, vec3 vReflected) { return texture(s, SphereMapUV(vReflected)).rgb; }

#endif
