// Ambient light from nine spherical-harmonics coefficients, in the order 1,
// x, y, z, xz, yz, xy, 3z^2 - 1, x^2 - y^2 (colour in rgb).
//   c20-c28  c_avSHCs
#ifndef SPHERICALHARMONICS_HS
#define SPHERICALHARMONICS_HS
#include <Engine/Graphics/Shader/Include/Macros.hs>

#define c_avSHCs(i) REG(20 + (i))

// The irradiance toward a unit normal.
vec3 SHLighting(vec3 vN) {
  vec3 v = c_avSHCs(0).rgb;
  v += c_avSHCs(1).rgb * vN.x + c_avSHCs(2).rgb * vN.y + c_avSHCs(3).rgb * vN.z;
  v += c_avSHCs(4).rgb * (vN.x * vN.z) + c_avSHCs(5).rgb * (vN.y * vN.z) + c_avSHCs(6).rgb * (vN.x * vN.y);
  v += c_avSHCs(7).rgb * (3.0 * vN.z * vN.z - 1.0) + c_avSHCs(8).rgb * (vN.x * vN.x - vN.y * vN.y);
  return max(v, vec3(0.0));
}

#endif
