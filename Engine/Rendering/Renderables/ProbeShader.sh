// A light probe drawn as a small sphere lit by the probe's own nine
// spherical-harmonics coefficients (order 1, x, y, z, xz, yz, xy,
// 3z^2 - 1, x^2 - y^2).
//   vertex  c0-c3  c_mObjToClip  object to clip space
//           c4-c6  c_mObjToAbs   object to absolute space
//   pixel   c0     c_vEyePosition  the viewer in absolute space
//           c1-c9  c_avProbeSH     the coefficients (colour in rgb)
//           b0     b_bReflection   show the reflection cube of sampler 0
//                                  (relative to the ambient colour) instead
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_ProbeVS
#include <Engine/Graphics/Shader/Include/BasicTransformations.hs>
in vec4 TEXCOORD0;   // a point of the unit sphere
out vec3 v_vNormal;
out vec3 v_vPosition;
void main() {
  gl_Position = PositionToClip(TEXCOORD0.xyz);
  v_vNormal = DirectionToAbs(TEXCOORD0.xyz);
  v_vPosition = PositionToAbs(TEXCOORD0.xyz);
}
#endif

#ifdef run_ProbePS
#include <Engine/Graphics/Shader/Include/Misc.hs>
#define c_vEyePosition REG(0)
#define c_avProbeSH(i) REG(1 + i)
#define b_bReflection BREG(0)
uniform samplerCube s0;   // the probe's reflection cube (RGBE), with b_bReflection
in vec3 v_vNormal;
in vec3 v_vPosition;
void main() {
  vec3 vN = normalize(v_vNormal);
  vec3 v = c_avProbeSH(0).rgb;
  v += c_avProbeSH(1).rgb * vN.x + c_avProbeSH(2).rgb * vN.y + c_avProbeSH(3).rgb * vN.z;
  v += c_avProbeSH(4).rgb * (vN.x * vN.z) + c_avProbeSH(5).rgb * (vN.y * vN.z) + c_avProbeSH(6).rgb * (vN.x * vN.y);
  v += c_avProbeSH(7).rgb * (3.0 * vN.z * vN.z - 1.0) + c_avProbeSH(8).rgb * (vN.x * vN.x - vN.y * vN.y);
  v = max(v, vec3(0.0));
  if (b_bReflection) {
    // The reflection map holds light relative to the probe's ambient colour.
    vec3 vReflected = reflect(normalize(v_vPosition - c_vEyePosition.xyz), vN);
    v = c_avProbeSH(0).rgb * UnpackRGBE(texture(s0, vReflected));
  }
  o_vColor = vec4(v, 1.0);
}
#endif
