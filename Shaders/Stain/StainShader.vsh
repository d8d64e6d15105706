// The stain shader's vertex program.
//
// Registers (vertex):
//   c0-c3    object to clip, c4-c6 object to absolute (BasicTransformations.hs)
//   c10-c11  c_mMaskMapping      mask UV transform (two rows)
//   c12-c13  c_mStainsMapping    stains UV transform
//   c14      c_vDetailMapping    detail stretch U, V, offset U, V
//   c15-c17  c_vBlendMappingMask, c_vStainMappingMask, c_vDetMappingMask:
//            plane selection of the mask, stains and detail (SelectUV)
//   b0, c40- skinning (Skinning.hs)
// Inputs: 0 positions, 1 normals, 2 mask UV map, 3 and 4 bone indices and
// weights, 5 stains and 6 detail UV maps.

#include <Engine/Graphics/Shader/Include/BasicTransformations.hs>
#include <Engine/Graphics/Shader/Include/Skinning.hs>

#define c_mMaskMapping0 REG(10)
#define c_mMaskMapping1 REG(11)
#define c_mStainsMapping0 REG(12)
#define c_mStainsMapping1 REG(13)
#define c_vDetailMapping REG(14)
#define c_vBlendMappingMask REG(15)
#define c_vStainMappingMask REG(16)
#define c_vDetMappingMask REG(17)

in vec3 TEXCOORD0;
in vec3 TEXCOORD1;
in vec2 TEXCOORD2;
in vec4 TEXCOORD3;
in vec4 TEXCOORD4;
in vec2 TEXCOORD5;
in vec2 TEXCOORD6;

// The same interface as the pixel program's, in the same order.
out vec3 v_vPosAbs;
out vec3 v_vNormal;
out vec4 v_vUVMaskStains;
out vec2 v_vUVDetail;

vec2 TransformUV(vec4 vRow0, vec4 vRow1, vec2 vUV) {
  vec4 v = vec4(vUV, 0.0, 1.0);
  return vec2(dot(vRow0, v), dot(vRow1, v));
}

void main() {
  vec3 vPos = TEXCOORD0;
  vec3 vNormal = TEXCOORD1;
  if (c_bMatrixSkinning) {
    mat3x4 mSkin = SkinningMatrix(TEXCOORD3, TEXCOORD4);
    vPos = SkinPosition(vPos, mSkin);
    vNormal = SkinDirection(vNormal, mSkin);
  }
  gl_Position = PositionToClip(vPos);
  vec3 vPosAbs = PositionToAbs(vPos);
  v_vPosAbs = vPosAbs;
  v_vNormal = DirectionToAbs(vNormal);
  vec2 vMask = SelectUV(c_vBlendMappingMask, vPosAbs, TEXCOORD2);
  vec2 vStains = SelectUV(c_vStainMappingMask, vPosAbs, TEXCOORD5);
  vec2 vDetail = SelectUV(c_vDetMappingMask, vPosAbs, TEXCOORD6);
  v_vUVMaskStains = vec4(TransformUV(c_mMaskMapping0, c_mMaskMapping1, vMask),
                         TransformUV(c_mStainsMapping0, c_mStainsMapping1, vStains));
  v_vUVDetail = vDetail * c_vDetailMapping.xy + c_vDetailMapping.zw;
}
