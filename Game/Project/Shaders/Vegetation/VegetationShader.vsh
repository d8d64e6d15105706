// The vegetation shader's vertex programs. "main" sways the tree, its
// branches and its leaf edges in the wind and shades both sides of each
// leaf with the ambient light; "INSTANCING=1;" takes each tree's placement
// and tree sway from its instance data; "DEPTH_SHADOW_PASS=1;" sways alike
// for depth and shadow buffers. "mainBake" lays the mesh out by its
// "Shadow" UV map.
//   inputs  0 position ("Shadow" UV when baking), 1 UV, 2 normal, 3 tangent,
//           4 weights (branch strength, branch phase, edge strength, ambient
//           occlusion), 5-8 instance placement rows and tree sway
//   c0-c8   ambient coefficients        c9-c11  object to absolute
//   c12     light view Z (depth pass)   c13-c16 view-projection
//   c17     time, ambient occlusion influence, vertex count, 1 with weights
//   c18     tree sway (strength, bend x, bend z)
//   c19     branch strength, edge strength, branch tempo, ambient multiplier
//   c20-c21 the pass's light direction and colour
//   c22-c25 the baking projection
#include <Engine/Graphics/Shader/Include/Macros.hs>

#define c_avSHC(i) REG(i)
#define c_mObjToAbs mat3x4(REG(9), REG(10), REG(11))
#define c_vLightViewZ REG(12)
#define c_mViewProj mat4(REG(13), REG(14), REG(15), REG(16))
#define c_fTimeAOInstData REG(17)
#define c_vTreeSwayStrengths REG(18)
#define c_vBranchSwayAmbient REG(19)
#define c_vLightDirAbs REG(20)
#define c_vLightColor REG(21)
#define c_mModelViewProj mat4(REG(22), REG(23), REG(24), REG(25))

#ifdef run_mainBake

in vec2 TEXCOORD0;
in vec2 TEXCOORD1;
out vec2 v_vTexCoord;

void mainBake() {
  gl_Position = vec4(TEXCOORD0, 0.0, 1.0) * c_mModelViewProj;
  v_vTexCoord = TEXCOORD1;
}

void main() { mainBake(); }

#else

in vec3 TEXCOORD0;
in vec2 TEXCOORD1;
in vec3 TEXCOORD2;
in vec4 TEXCOORD3;
in vec4 TEXCOORD4;
#ifdef INSTANCING
in mat4 TEXCOORD5;
#endif

#ifdef DEPTH_SHADOW_PASS
// As the depth routine's pixel programs read them: the alpha texture's
// coordinates, the depth for shadow buffers and the view depth.
out vec2 v_vUV;
out vec2 v_vDepth;
#else
out vec2 v_vTexCoord;
out vec3 v_vPosAbs;
out vec3 v_vNormal;
out vec3 v_vTangent;
out vec3 v_vBinormal;
out vec3 v_vFrontShading;
out vec3 v_vBackAmbient;
out vec3 v_vBackDynamic;

// The ambient light toward a unit normal, never below 0.
vec3 AmbientSH(vec3 n) {
  vec3 v = c_avSHC(0).rgb + c_avSHC(1).rgb * n.x + c_avSHC(2).rgb * n.y + c_avSHC(3).rgb * n.z;
  v += c_avSHC(4).rgb * (n.x * n.z) + c_avSHC(5).rgb * (n.z * n.y) + c_avSHC(6).rgb * (n.y * n.x);
  v += c_avSHC(7).rgb * (3.0 * n.z * n.z - 1.0) + c_avSHC(8).rgb * (n.x * n.x - n.y * n.y);
  return max(v, vec3(0.0));
}
#endif

// A triangle wave smoothed at its turns: 0 to 1 and back over one unit.
vec4 SmoothTriangleWave(vec4 v) {
  vec4 t = abs(fract(v + 0.5) * 2.0 - 1.0);
  return t * t * (3.0 - 2.0 * t);
}

void main() {
#ifdef INSTANCING
  mat3x4 mObjToAbs = mat3x4(TEXCOORD5[0], TEXCOORD5[1], TEXCOORD5[2]);
  // Instances carry their sway even where the mesh has no weights to sway.
  vec4 vTreeSway = TEXCOORD5[3] * c_fTimeAOInstData.w;
#else
  mat3x4 mObjToAbs = c_mObjToAbs;
  vec4 vTreeSway = c_vTreeSwayStrengths;
#endif
  vec4 vWeights = TEXCOORD4;
  vec3 vNormal = TEXCOORD2;
#ifndef DEPTH_SHADOW_PASS
  vec3 vNormalAbs = normalize(vec4(vNormal, 0.0) * mObjToAbs);
  float fModulator = c_vBranchSwayAmbient.w;
  v_vFrontShading = AmbientSH(vNormalAbs) * mix(1.0, vWeights.a, c_fTimeAOInstData.y) * fModulator;
  v_vBackAmbient = AmbientSH(-vNormalAbs) * fModulator;
  v_vBackDynamic = Saturate(dot(vNormalAbs, c_vLightDirAbs.xyz)) * c_vLightColor.rgb;
  vec3 vBinormal = cross(vNormal * TEXCOORD3.w, TEXCOORD3.xyz);
  v_vNormal = vNormalAbs;
  v_vTangent = vec4(TEXCOORD3.xyz, 0.0) * mObjToAbs;
  v_vBinormal = vec4(vBinormal, 0.0) * mObjToAbs;
#endif

  // The whole tree bends more the higher a vertex lies, keeping its
  // distance from the tree's origin.
  vec3 vPos = TEXCOORD0;
  float fDistance = length(vPos);
  float fBend = vPos.y * vTreeSway.x + 1.0;
  fBend *= fBend;
  fBend = fBend * fBend - fBend;
  vPos.xz += vTreeSway.yz * fBend;
  float fBent = length(vPos);
  if (fBent > 1e-6) vPos *= fDistance / fBent;

  // Branches and leaf edges, each in its own phase.
  float fTreePhase = mObjToAbs[0].w + mObjToAbs[1].w + mObjToAbs[2].w;
  float fBranchPhase = fTreePhase + vWeights.g * 8.0;
  float fEdgePhase = fBranchPhase + vPos.x + vPos.y + vPos.z;
  vec4 vArgs = ((vec4(fEdgePhase, fEdgePhase, fBranchPhase, fBranchPhase) + c_fTimeAOInstData.x) *
                vec4(1.856, 0.756, 0.345, 0.185) * 2.0 - 1.0) * c_vBranchSwayAmbient.z;
  vec4 vWaves = SmoothTriangleWave(vArgs);
  float fEdgeSway = vWaves.x + vWaves.y;
  float fBranchSway = vWaves.z + vWaves.w;
  vPos.xz += fEdgeSway * vNormal.xz * vWeights.b * c_vBranchSwayAmbient.y;
  vPos.y += fBranchSway * vWeights.r * c_vBranchSwayAmbient.x;

  vec3 vPosAbs = vec4(vPos, 1.0) * mObjToAbs;
  gl_Position = vec4(vPosAbs, 1.0) * c_mViewProj;
#ifdef DEPTH_SHADOW_PASS
  v_vUV = TEXCOORD1;
  v_vDepth = vec2(dot(vec4(vPosAbs, 1.0), c_vLightViewZ), gl_Position.w);
#else
  v_vTexCoord = TEXCOORD1;
  v_vPosAbs = vPosAbs;
#endif
}

#endif
