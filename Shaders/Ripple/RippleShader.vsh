// The ripple shader's vertex program "main": the clip position and its
// projective texture coordinates, the absolute position, the four bump
// layers' coordinates, the weights and the tangent frame in absolute space.
// The device's clip space already runs down the canvas, as textures do, so
// the projective coordinates take clip y as it is.
//   inputs 0 position, 1 normal, 2 tangent (w: bitangent sign), 3 weights
//          (x the bumps, y the reflection), 4-7 bump UVs of layers 1 to 4
//   c0-c3  c_mModelViewProj   object to clip
//   c4-c6  c_mObjToAbs        object to absolute
//   c7     c_vWeightsMask     weights x mask.x + mask.y
//   c8-c15 c_mBumpMapping     the four layers' 4 x 2 mappings
#include <Engine/Graphics/Shader/Include/Macros.hs>

#define c_mModelViewProj mat4(REG(0), REG(1), REG(2), REG(3))
#define c_mObjToAbs mat3x4(REG(4), REG(5), REG(6))
#define c_vWeightsMask REG(7)
#define c_vBumpMapping(i) REG(8 + (i))

in vec3 TEXCOORD0;
in vec3 TEXCOORD1;
in vec4 TEXCOORD2;
in vec2 TEXCOORD3;
in vec2 TEXCOORD4;
in vec2 TEXCOORD5;
in vec2 TEXCOORD6;
in vec2 TEXCOORD7;

out vec4 v_vProjective;
out vec3 v_vPosAbs;
out vec4 v_vBumpUV12;
out vec4 v_vBumpUV34;
out vec2 v_vWeights;
out vec3 v_vTangentAbs;
out vec3 v_vBitangentAbs;
out vec3 v_vNormalAbs;

vec2 MapBumps(int iLayer, vec2 vUV) {
  vec4 v = vec4(vUV, 0.0, 1.0);
  return vec2(dot(c_vBumpMapping(iLayer * 2), v), dot(c_vBumpMapping(iLayer * 2 + 1), v));
}

void main() {
  gl_Position = vec4(TEXCOORD0, 1.0) * c_mModelViewProj;
  v_vProjective = vec4(0.5 * gl_Position.x + 0.5 * gl_Position.w, 0.5 * gl_Position.y + 0.5 * gl_Position.w,
                       0.5 * gl_Position.w, gl_Position.w);
  v_vPosAbs = vec4(TEXCOORD0, 1.0) * c_mObjToAbs;
  v_vBumpUV12 = vec4(MapBumps(0, TEXCOORD4), MapBumps(1, TEXCOORD5));
  v_vBumpUV34 = vec4(MapBumps(2, TEXCOORD6), MapBumps(3, TEXCOORD7));
  v_vWeights = TEXCOORD3 * c_vWeightsMask.x + c_vWeightsMask.y;
  vec3 vTangent = TEXCOORD2.xyz;
  vec3 vBitangent = cross(TEXCOORD1 * TEXCOORD2.w, vTangent);
  v_vTangentAbs = vec4(vTangent, 0.0) * c_mObjToAbs;
  v_vBitangentAbs = vec4(vBitangent, 0.0) * c_mObjToAbs;
  v_vNormalAbs = vec4(TEXCOORD1, 0.0) * c_mObjToAbs;
}
