// The refraction shader's vertex program "main": the clip position, the
// view-space normal (y turned downwards, as screen coordinates run), the
// depth, and the bump and mask coordinates.
//   inputs 0 position, 1 normal, 2 bump UV, 3 bone indices, 4 bone
//          weights, 5 mask UV
//   c0-c3 object to clip, c7-c9 object to view (BasicTransformations.hs)
//   c10-c11 bump mapping (4 x 2)
//   b0, c40- skinning (Skinning.hs)
#include <Engine/Graphics/Shader/Include/BasicTransformations.hs>
#include <Engine/Graphics/Shader/Include/Skinning.hs>

#define c_vBumpMappingU REG(10)
#define c_vBumpMappingV REG(11)

in vec3 TEXCOORD0;
in vec3 TEXCOORD1;
in vec2 TEXCOORD2;
in vec4 TEXCOORD3;
in vec4 TEXCOORD4;
in vec2 TEXCOORD5;

out vec3 v_vNormalView;
out float v_fDepth;
out vec2 v_vBumpUV;
out vec2 v_vMaskUV;

void main() {
  vec3 vPos = TEXCOORD0;
  vec3 vNormal = TEXCOORD1;
  if (c_bMatrixSkinning) {
    mat3x4 mSkin = SkinningMatrix(TEXCOORD3, TEXCOORD4);
    vPos = SkinPosition(vPos, mSkin);
    vNormal = SkinDirection(vNormal, mSkin);
  }
  gl_Position = PositionToClip(vPos);
  vec3 vNormalView = vec4(vNormal, 0.0) * c_mObjToView;
  v_vNormalView = vec3(vNormalView.x, -vNormalView.y, vNormalView.z);
  v_fDepth = gl_Position.w;
  vec4 vUV = vec4(TEXCOORD2, 0.0, 1.0);
  v_vBumpUV = vec2(dot(c_vBumpMappingU, vUV), dot(c_vBumpMappingV, vUV));
  v_vMaskUV = TEXCOORD5;
}
