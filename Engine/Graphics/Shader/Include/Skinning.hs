// Matrix-palette skinning (vertex programs only).
//   b0        c_bMatrixSkinning  skinning on
//   c40-c255  c_amMatrices       72 bone matrices of 3 rows each
#ifndef SKINNING_HS
#define SKINNING_HS
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifndef VS_VER
#error Skinning is for vertex programs
#endif

#define c_bMatrixSkinning BREG(0)
#define c_amMatrices(i) mat3x4(REG(40 + 3 * (i)), REG(41 + 3 * (i)), REG(42 + 3 * (i)))
#define SKINNING_MAX_BONES 72

// The bone matrices weighted by the vertex's four bone weights; indices
// outside the palette count as bone 0.
mat3x4 SkinningMatrix(vec4 vIndices, vec4 vWeights) {
  mat3x4 m = mat3x4(0.0);
  for (int i = 0; i < 4; i++) {
    int iBone = int(vIndices[i] + 0.5);
    if (iBone < 0 || iBone >= SKINNING_MAX_BONES) iBone = 0;
    m += c_amMatrices(iBone) * vWeights[i];
  }
  return m;
}

vec3 SkinPosition(vec3 vPos, mat3x4 mSkin) { return c_bMatrixSkinning ? vec4(vPos, 1.0) * mSkin : vPos; }
vec3 SkinDirection(vec3 vDir, mat3x4 mSkin) { return c_bMatrixSkinning ? vec4(vDir, 0.0) * mSkin : vDir; }
// Normals and tangents keep their length.
vec3 SkinNormal(vec3 vNormal, mat3x4 mSkin) { return normalize(SkinDirection(vNormal, mSkin)); }

#endif
