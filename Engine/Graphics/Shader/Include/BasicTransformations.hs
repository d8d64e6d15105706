// The object's placement: matrices by rows, so that a register's dot
// product with a position gives one coordinate.
//   c0-c3  c_mObjToClip  object to clip space (4 rows)
//   c4-c6  c_mObjToAbs   object to absolute space (3 rows)
//   c7-c9  c_mObjToView  object to view space (3 rows)
#ifndef BASICTRANSFORMATIONS_HS
#define BASICTRANSFORMATIONS_HS
#include <Engine/Graphics/Shader/Include/Macros.hs>

#define c_mObjToClip mat4(REG(0), REG(1), REG(2), REG(3))
#define c_mObjToAbs mat3x4(REG(4), REG(5), REG(6))
#define c_mObjToView mat3x4(REG(7), REG(8), REG(9))

vec4 PositionToClip(vec3 vPos) { return vec4(vPos, 1.0) * c_mObjToClip; }
vec3 PositionToAbs(vec3 vPos) { return vec4(vPos, 1.0) * c_mObjToAbs; }
vec3 PositionToView(vec3 vPos) { return vec4(vPos, 1.0) * c_mObjToView; }
// Directions ignore the translation.
vec3 DirectionToAbs(vec3 vDir) { return vec4(vDir, 0.0) * c_mObjToAbs; }

// Texture coordinates from a planar mapping or a stream: vMapping is (1, 0,
// 1, 0) for the X plane, (0, 0, 1, 0) for Y, (0, 1, 1, 0) for Z and (0, 0, 0,
// 1) for a stream's coordinates.
vec2 SelectUV(vec4 vMapping, vec3 vPosAbs, vec2 vStreamUV) {
  vec2 vPlane = mix(vec2(vPosAbs.z, vPosAbs.x), vec2(vPosAbs.x, vPosAbs.y), vMapping.y);
  vPlane = mix(vPlane, vec2(vPosAbs.z, vPosAbs.y), vMapping.x);
  return vPlane * vMapping.z + vStreamUV * vMapping.w;
}

#endif
