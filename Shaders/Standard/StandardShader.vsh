// The standard shader's vertex program. Macros: INSTANCING (per-instance
// placement and light-map mapping in input 10), BAKING (draws the surface
// into its "Shadow" UV map's texture space).
//
// Registers (vertex):
//   c0-c3    object to clip (the baking projection when baking)
//   c4-c9    object to absolute and object to view (BasicTransformations.hs)
//   c10-c11  c_mBaseMapping    base UV transform (two rows)
//   c12-c13  c_mNormalMapping  normal UV transform
//   c14-c15  c_mGlossMapping   gloss UV transform
//   c16      c_vDetailMapping  detail stretch U, V, offset U, V
//   c17-c18  c_mBlendMapping   blend-mask UV transform
//   c19      c_vCMapMaskInstData  colour-map mask (1, 0) or (0, 1); vertex count
//   c20      c_vLightMapping   light-map stretch U, V, offset U, V
//   c21-c25  planar mapping selectors of the blend, base, gloss, normal and
//            detail UV maps (SelectUV)
//   c26      c_vNorTanMasks    (0, 0, 0, 1) with normals and tangents,
//            (0, 1, -1, 0) without: the normal then points up, the tangent
//            along X and the bitangent's sign is -1
//   b0, c40- skinning (Skinning.hs)
// Inputs: 0 positions (the "Shadow" UV map when baking), 1 normals,
// 2 tangents (w: bitangent sign), 3 base, 4 normal, 5 light, 6 mask, 7 gloss,
// 8 detail UV maps, 9 colours, 10 and 11 bone indices and weights (or 10 the
// per-instance matrix, or 10 the positions when baking).

#include <Engine/Graphics/Shader/Include/BasicTransformations.hs>
#if !defined(INSTANCING) && !defined(BAKING)
#include <Engine/Graphics/Shader/Include/Skinning.hs>
#endif

#define c_mBaseMapping0 REG(10)
#define c_mBaseMapping1 REG(11)
#define c_mNormalMapping0 REG(12)
#define c_mNormalMapping1 REG(13)
#define c_mGlossMapping0 REG(14)
#define c_mGlossMapping1 REG(15)
#define c_vDetailMapping REG(16)
#define c_mBlendMapping0 REG(17)
#define c_mBlendMapping1 REG(18)
#define c_vCMapMaskInstData REG(19)
#define c_vLightMapping REG(20)
#define c_vPlanarBlend REG(21)
#define c_vPlanarBase REG(22)
#define c_vPlanarGloss REG(23)
#define c_vPlanarNormal REG(24)
#define c_vPlanarDetail REG(25)
#define c_vNorTanMasks REG(26)

#ifdef BAKING
in vec2 TEXCOORD0;
in vec3 TEXCOORD10;
#else
in vec3 TEXCOORD0;
#endif
in vec3 TEXCOORD1;
in vec4 TEXCOORD2;
in vec2 TEXCOORD3;
in vec2 TEXCOORD4;
in vec2 TEXCOORD5;
in vec2 TEXCOORD6;
in vec2 TEXCOORD7;
in vec2 TEXCOORD8;
in vec4 TEXCOORD9;
#ifdef INSTANCING
// Columns: the three placement rows and the light-map mapping.
in mat4 TEXCOORD10;
#elif !defined(BAKING)
in vec4 TEXCOORD10;
in vec4 TEXCOORD11;
#endif

// The same interface as the pixel program's, in the same order.
out vec3 v_vPosAbs;
out vec3 v_vNormal;
out vec4 v_vTangent;
out vec4 v_vUVBaseNormal;
out vec4 v_vUVGlossDetail;
out vec4 v_vUVMaskLight;
out vec4 v_vColor;
out vec3 v_vPosView;

vec2 TransformUV(vec4 vRow0, vec4 vRow1, vec2 vUV) {
  vec4 v = vec4(vUV, 0.0, 1.0);
  return vec2(dot(vRow0, v), dot(vRow1, v));
}

void main() {
#ifdef BAKING
  vec3 vPos = TEXCOORD10;
#else
  vec3 vPos = TEXCOORD0;
#endif
  // Missing normals and tangents are made up, so that lighting stays defined.
  vec4 vMasks = c_vNorTanMasks;
  vec3 vNormal = TEXCOORD1 * vMasks.w + vec3(0.0, vMasks.y, 0.0);
  vec3 vTangent = TEXCOORD2.xyz * vMasks.w + vec3(vMasks.y, 0.0, 0.0);
  float fSign = TEXCOORD2.w * vMasks.w + vMasks.z;
  // Normals without tangents (reported by the shader) would leave a zero
  // tangent that normalises to NaN: take one across the normal instead.
  if (dot(vTangent, vTangent) < 1e-12) {
    vec3 vAcross = abs(vNormal.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vTangent = cross(vAcross, vNormal);
    fSign = fSign < 0.0 ? -1.0 : 1.0;
  }
  vec4 vLightMapping = c_vLightMapping;

#if defined(INSTANCING)
  // The instance's placement takes the object to absolute space; the
  // device's object matrices then hold absolute space's.
  vec4 vP = vec4(vPos, 1.0);
  vPos = vec3(dot(TEXCOORD10[0], vP), dot(TEXCOORD10[1], vP), dot(TEXCOORD10[2], vP));
  vNormal = vec3(dot(TEXCOORD10[0].xyz, vNormal), dot(TEXCOORD10[1].xyz, vNormal), dot(TEXCOORD10[2].xyz, vNormal));
  vTangent = vec3(dot(TEXCOORD10[0].xyz, vTangent), dot(TEXCOORD10[1].xyz, vTangent), dot(TEXCOORD10[2].xyz, vTangent));
  vLightMapping = TEXCOORD10[3];
#elif !defined(BAKING)
  if (c_bMatrixSkinning) {
    mat3x4 mSkin = SkinningMatrix(TEXCOORD10, TEXCOORD11);
    vPos = SkinPosition(vPos, mSkin);
    vNormal = SkinDirection(vNormal, mSkin);
    vTangent = SkinDirection(vTangent, mSkin);
  }
#endif

  vec3 vPosAbs = PositionToAbs(vPos);
  vec3 vPosView = PositionToView(vPos);
#ifdef BAKING
  // The surface lands on its place in the light map's texture space.
  gl_Position = vec4(TEXCOORD0, 0.0, 1.0) * c_mObjToClip;
#else
  gl_Position = PositionToClip(vPos);
#endif
  v_vPosAbs = vPosAbs;
  v_vNormal = DirectionToAbs(vNormal);
  v_vTangent = vec4(DirectionToAbs(vTangent), fSign);

  vec2 vBase = SelectUV(c_vPlanarBase, vPosAbs, TEXCOORD3);
  vec2 vNormalUV = SelectUV(c_vPlanarNormal, vPosAbs, TEXCOORD4);
  vec2 vGloss = SelectUV(c_vPlanarGloss, vPosAbs, TEXCOORD7);
  vec2 vDetail = SelectUV(c_vPlanarDetail, vPosAbs, TEXCOORD8);
  vec2 vMask = SelectUV(c_vPlanarBlend, vPosAbs, TEXCOORD6);
  v_vUVBaseNormal = vec4(TransformUV(c_mBaseMapping0, c_mBaseMapping1, vBase),
                         TransformUV(c_mNormalMapping0, c_mNormalMapping1, vNormalUV));
  v_vUVGlossDetail = vec4(TransformUV(c_mGlossMapping0, c_mGlossMapping1, vGloss),
                          vDetail * c_vDetailMapping.xy + c_vDetailMapping.zw);
  v_vUVMaskLight = vec4(TransformUV(c_mBlendMapping0, c_mBlendMapping1, vMask),
                        TEXCOORD5 * vLightMapping.xy + vLightMapping.zw);
  // Without a colour map the colour is white.
  v_vColor = TEXCOORD9 * c_vCMapMaskInstData.x + vec4(c_vCMapMaskInstData.y);
  // The view-space position is affine across a triangle; its length is not,
  // so the distance for haze, fog and the shadow cascades is taken per pixel.
  v_vPosView = vPosView;
}
