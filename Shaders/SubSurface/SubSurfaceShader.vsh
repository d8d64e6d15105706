// The sub-surface shader's vertex program.
//
// Registers (vertex):
//   c0-c3    object to clip, c4-c6 object to absolute (BasicTransformations.hs)
//   c10-c11  c_mBaseMapping    base and sub UV transform (two rows)
//   c12-c13  c_mNormalMapping  normal UV transform
//   c14-c15  c_mGlossMapping   gloss UV transform
//   c16      c_vDetailMapping  detail stretch U, V, offset U, V
//   b0, c40- skinning (Skinning.hs)
// Inputs: 0 positions, 1 normals, 2 tangents (w: bitangent sign), 3 and 4
// bone indices and weights, 5 base, 6 normal, 7 gloss and 8 detail UV maps.

#include <Engine/Graphics/Shader/Include/BasicTransformations.hs>
#include <Engine/Graphics/Shader/Include/Skinning.hs>

#define c_mBaseMapping0 REG(10)
#define c_mBaseMapping1 REG(11)
#define c_mNormalMapping0 REG(12)
#define c_mNormalMapping1 REG(13)
#define c_mGlossMapping0 REG(14)
#define c_mGlossMapping1 REG(15)
#define c_vDetailMapping REG(16)

in vec3 TEXCOORD0;
in vec3 TEXCOORD1;
in vec4 TEXCOORD2;
in vec4 TEXCOORD3;
in vec4 TEXCOORD4;
in vec2 TEXCOORD5;
in vec2 TEXCOORD6;
in vec2 TEXCOORD7;
in vec2 TEXCOORD8;

// The same interface as the pixel program's, in the same order.
out vec3 v_vPosAbs;
out vec3 v_vNormal;
out vec3 v_vTangent;
out vec3 v_vBitangent;
out vec4 v_vUVBaseNormal;
out vec4 v_vUVGlossDetail;

vec2 TransformUV(vec4 vRow0, vec4 vRow1, vec2 vUV) {
  vec4 v = vec4(vUV, 0.0, 1.0);
  return vec2(dot(vRow0, v), dot(vRow1, v));
}

void main() {
  vec3 vPos = TEXCOORD0;
  vec3 vNormal = TEXCOORD1;
  vec3 vTangent = TEXCOORD2.xyz;
  float fSign = TEXCOORD2.w < 0.0 ? -1.0 : 1.0;
  // Geometry without tangents (reported by the shader) gets one across the
  // normal, so that the frame never normalises a zero vector.
  if (dot(vTangent, vTangent) < 1e-12) {
    vec3 vAcross = abs(vNormal.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vTangent = cross(vAcross, vNormal);
  }
  if (c_bMatrixSkinning) {
    mat3x4 mSkin = SkinningMatrix(TEXCOORD3, TEXCOORD4);
    vPos = SkinPosition(vPos, mSkin);
    vNormal = SkinDirection(vNormal, mSkin);
    vTangent = SkinDirection(vTangent, mSkin);
  }
  gl_Position = PositionToClip(vPos);
  v_vPosAbs = PositionToAbs(vPos);

  // The tangent frame in absolute space, turned with the normal map's
  // rotation so that its bumps point where the texture does.
  vec3 vN = normalize(DirectionToAbs(vNormal));
  vec3 vT = normalize(DirectionToAbs(vTangent));
  vec3 vB = cross(vN, vT) * fSign;
  vec2 vColumn0 = vec2(c_mNormalMapping0.x, c_mNormalMapping1.x);
  vec2 vColumn1 = vec2(c_mNormalMapping0.y, c_mNormalMapping1.y);
  vColumn0 *= inversesqrt(max(dot(vColumn0, vColumn0), 1e-12));
  vColumn1 *= inversesqrt(max(dot(vColumn1, vColumn1), 1e-12));
  v_vNormal = vN;
  v_vTangent = vColumn0.x * vT + vColumn0.y * vB;
  v_vBitangent = vColumn1.x * vT + vColumn1.y * vB;

  v_vUVBaseNormal = vec4(TransformUV(c_mBaseMapping0, c_mBaseMapping1, TEXCOORD5),
                         TransformUV(c_mNormalMapping0, c_mNormalMapping1, TEXCOORD6));
  v_vUVGlossDetail = vec4(TransformUV(c_mGlossMapping0, c_mGlossMapping1, TEXCOORD7),
                          TEXCOORD8 * c_vDetailMapping.xy + c_vDetailMapping.zw);
}
