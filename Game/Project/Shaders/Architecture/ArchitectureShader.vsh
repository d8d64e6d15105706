// The architecture shader's vertex program. Macros: HAS_NORMAL_MAP_1,
// HAS_DIFFUSE_2, HAS_NORMAL_MAP_2, BAKING (the surface is drawn onto its
// place in the light map), INSTANCING (per-instance placement and
// light-map mapping), HAS_SPHARMONICS (ambient light from the nine
// coefficients instead of the ambient modulator).
//
// Registers (vertex):
//   c0-c3    c_mObjToClip        object to clip (absolute to clip when
//                                instancing; the baking projection)
//   c4-c6    c_mObjToAbs         object to absolute
//   c7-c8    c_mDiffuse1Mapping  diffuse 1 UV transform (two rows)
//   c9       c_vNormal1Mapping   normal map 1 stretch U, V, offset U, V
//   c10-c11  c_mMaskMapping      mask UV transform
//   c12-c13  c_mDiffuse2Mapping  diffuse 2 UV transform
//   c14      c_vNormal2Mapping   normal map 2 stretch U, V, offset U, V
//   c15-c16  c_mShadeMapping     shade UV transform
//   c17      c_vLightMapping     light-map scale U, V, offset U, V
//   c18      c_vInstAO           vertex count of an instanced draw, ambient modulator
//   c19, c30-c34  planar-mapping selectors of diffuse 1, normal 1, mask,
//                 diffuse 2, normal 2 and shade (SelectUV)
//   c20-c28  c_avSHCs            ambient coefficients
// Inputs: 0 positions (the "Shadow" UV map when baking), 1 diffuse 1,
// 2 normal 1, 3 mask, 4 diffuse 2, 5 normal 2, 6 light-map and 7 shade UV
// maps, 8 normals, 9 tangents (w: bitangent sign), 10 the positions when
// baking, 10-13 the instance's placement rows and light-map mapping.

#include <Engine/Graphics/Shader/Include/BasicTransformations.hs>
#include <Engine/Graphics/Shader/Include/SphericalHarmonics.hs>

#define c_mDiffuse1Mapping0 REG(7)
#define c_mDiffuse1Mapping1 REG(8)
#define c_vNormal1Mapping REG(9)
#define c_mMaskMapping0 REG(10)
#define c_mMaskMapping1 REG(11)
#define c_mDiffuse2Mapping0 REG(12)
#define c_mDiffuse2Mapping1 REG(13)
#define c_vNormal2Mapping REG(14)
#define c_mShadeMapping0 REG(15)
#define c_mShadeMapping1 REG(16)
#define c_vLightMapping REG(17)
#define c_vInstAO REG(18)
#define c_vDif1MappingMask REG(19)
#define c_vNor1MappingMask REG(30)
#define c_vMaskMappingMask REG(31)
#define c_vDif2MappingMask REG(32)
#define c_vNor2MappingMask REG(33)
#define c_vShadMappingMask REG(34)

#ifdef BAKING
in vec2 TEXCOORD0;
in vec3 TEXCOORD10;
#else
in vec3 TEXCOORD0;
#ifdef INSTANCING
// Columns: the three placement rows and the light-map mapping.
in mat4 TEXCOORD10;
#endif
#endif
in vec2 TEXCOORD1;
in vec2 TEXCOORD2;
in vec2 TEXCOORD3;
in vec2 TEXCOORD4;
in vec2 TEXCOORD5;
in vec2 TEXCOORD6;
in vec2 TEXCOORD7;
in vec3 TEXCOORD8;
in vec4 TEXCOORD9;

// The same interface as the pixel program's, in the same order.
out vec3 v_vPosAbs;
out vec3 v_vNormal;
out vec4 v_vTangent;
out vec4 v_vUVDiffuse1Normal1;
out vec4 v_vUVMaskDiffuse2;
out vec4 v_vUVNormal2Light;
out vec2 v_vUVShade;
out vec3 v_vColor;

vec2 TransformUV(vec4 vRow0, vec4 vRow1, vec2 vUV) {
  vec4 v = vec4(vUV, 0.0, 1.0);
  return vec2(dot(vRow0, v), dot(vRow1, v));
}

void main() {
#ifdef BAKING
  vec3 vPos = vec3(TEXCOORD0, 0.0);
  vec3 vObjectPos = TEXCOORD10;
#else
  vec3 vPos = TEXCOORD0;
  vec3 vObjectPos = TEXCOORD0;
#endif
  vec3 vNormal = TEXCOORD8;
  vec3 vTangent = TEXCOORD9.xyz;
  float fSign = TEXCOORD9.w < 0.0 ? -1.0 : 1.0;
  // Meshes without tangents would leave a zero tangent that normalises to
  // NaN: take one across the normal instead.
  if (dot(vTangent, vTangent) < 1e-12) {
    vec3 vAcross = abs(vNormal.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vTangent = cross(vAcross, vNormal);
  }
  vec4 vLightMapping = c_vLightMapping;
  vec3 vPosAbs;
#if defined(INSTANCING) && !defined(BAKING)
  // The instance's placement takes the object to absolute space, which
  // c_mObjToClip then takes to clip space.
  vec4 vP = vec4(vPos, 1.0);
  vPos = vec3(dot(TEXCOORD10[0], vP), dot(TEXCOORD10[1], vP), dot(TEXCOORD10[2], vP));
  vPosAbs = vPos;
  v_vNormal = vec3(dot(TEXCOORD10[0].xyz, vNormal), dot(TEXCOORD10[1].xyz, vNormal), dot(TEXCOORD10[2].xyz, vNormal));
  v_vTangent = vec4(dot(TEXCOORD10[0].xyz, vTangent), dot(TEXCOORD10[1].xyz, vTangent),
                    dot(TEXCOORD10[2].xyz, vTangent), fSign);
  vLightMapping = TEXCOORD10[3];
#else
  vPosAbs = PositionToAbs(vObjectPos);
  v_vNormal = DirectionToAbs(vNormal);
  v_vTangent = vec4(DirectionToAbs(vTangent), fSign);
#endif
  gl_Position = PositionToClip(vPos);
  v_vPosAbs = vPosAbs;

  vec2 vDiffuse1 = SelectUV(c_vDif1MappingMask, vPosAbs, TEXCOORD1);
  vec2 vShade = SelectUV(c_vShadMappingMask, vPosAbs, TEXCOORD7);
  v_vUVDiffuse1Normal1 = vec4(TransformUV(c_mDiffuse1Mapping0, c_mDiffuse1Mapping1, vDiffuse1), 0.0, 0.0);
#ifdef HAS_NORMAL_MAP_1
  vec2 vNormal1 = SelectUV(c_vNor1MappingMask, vPosAbs, TEXCOORD2);
  v_vUVDiffuse1Normal1.zw = vNormal1 * c_vNormal1Mapping.xy + c_vNormal1Mapping.zw;
#endif
  v_vUVMaskDiffuse2 = vec4(0.0);
  v_vUVNormal2Light = vec4(0.0, 0.0, TEXCOORD6 * vLightMapping.xy + vLightMapping.zw);
#ifdef HAS_DIFFUSE_2
  vec2 vMask = SelectUV(c_vMaskMappingMask, vPosAbs, TEXCOORD3);
  vec2 vDiffuse2 = SelectUV(c_vDif2MappingMask, vPosAbs, TEXCOORD4);
  v_vUVMaskDiffuse2 = vec4(TransformUV(c_mMaskMapping0, c_mMaskMapping1, vMask),
                           TransformUV(c_mDiffuse2Mapping0, c_mDiffuse2Mapping1, vDiffuse2));
#ifdef HAS_NORMAL_MAP_2
  vec2 vNormal2 = SelectUV(c_vNor2MappingMask, vPosAbs, TEXCOORD5);
  v_vUVNormal2Light.xy = vNormal2 * c_vNormal2Mapping.xy + c_vNormal2Mapping.zw;
#endif
#endif
  v_vUVShade = TransformUV(c_mShadeMapping0, c_mShadeMapping1, vShade);

  // The ambient light of the vertex: the modulator, or the coefficients
  // toward the absolute normal.
#ifdef HAS_SPHARMONICS
  v_vColor = SHLighting(normalize(v_vNormal));
#else
  v_vColor = vec3(c_vInstAO.y);
#endif
}
