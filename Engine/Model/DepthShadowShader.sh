// Depth and shadow-buffer drawing of every shader that takes part in depth
// passes. Macros: INSTANCING (vertex: per-instance placement rows in input
// 5), USE_MASK (pixel: alpha from the mask texture), USE_CLIP (pixel:
// discards what the alpha test would reject), RENDER_SHADOW with
// SHADOW_FORMAT (pixel: the two depth moments of a variance shadow map).
//
// Registers (vertex):
//   c0-c3    c_mObjToClip     object to clip space (absolute to clip when instancing)
//   c10-c11  c_mUVTransform   the mask's UV transform (two rows)
//   c13      c_vInstancing    vertex count in .x
//   c14-c15  c_mDepthRows     the stored depth's numerator and denominator rows
//                             (object space; absolute when instancing)
//   c40-     bone matrices (Skinning.hs), b0 skinning on
// Registers (pixel):
//   c0       c_vDepthParams   alpha reference, depth offset, depth scale, shadow darkness
// Samplers: s0 the mask.
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_mainVS
#include <Engine/Graphics/Shader/Include/Skinning.hs>
#define c_mObjToClip mat4(REG(0), REG(1), REG(2), REG(3))
#define c_mUVTransform mat2x4(REG(10), REG(11))
#define c_mDepthRows mat2x4(REG(14), REG(15))

in vec4 TEXCOORD0;   // position
in vec4 TEXCOORD1;   // mask coordinates
in vec4 TEXCOORD3;   // bone indices
in vec4 TEXCOORD4;   // bone weights
#ifdef INSTANCING
in mat3x4 TEXCOORD5; // placement rows
#endif

out vec2 v_vUV;
out vec2 v_vDepth;   // numerator and denominator of the depth

void main() {
  vec3 vPos = TEXCOORD0.xyz;
  if (c_bMatrixSkinning) vPos = SkinPosition(vPos, SkinningMatrix(TEXCOORD3, TEXCOORD4));
#ifdef INSTANCING
  vec4 vP = vec4(vPos, 1.0);
  vPos = vec3(dot(TEXCOORD5[0], vP), dot(TEXCOORD5[1], vP), dot(TEXCOORD5[2], vP));
#endif
  gl_Position = vec4(vPos, 1.0) * c_mObjToClip;
  v_vUV = vec4(TEXCOORD1.xy, 0.0, 1.0) * c_mUVTransform;
  v_vDepth = vec4(vPos, 1.0) * c_mDepthRows;
}
#endif

#ifdef run_mainPS
#define c_vDepthParams REG(0)
#ifdef USE_MASK
uniform sampler2D s0;
#endif

in vec2 v_vUV;
in vec2 v_vDepth;

#ifdef SHADOW_FORMAT
#if SHADOW_FORMAT == 1 || SHADOW_FORMAT == 3 || SHADOW_FORMAT == 5
#define SPLIT_MOMENTS
#endif
#endif

// A moment in two channels of lower precision: the high part and the rest
// times 256, as the shadow readers decode it.
vec2 SplitMoment(float f) {
  float fHigh = floor(f * 256.0) / 256.0;
  return vec2(fHigh, (f - fHigh) * 256.0);
}

void main() {
  float fAlpha = 1.0;
#ifdef USE_MASK
  fAlpha = texture(s0, v_vUV).a;
#ifdef USE_CLIP
  if (fAlpha < c_vDepthParams.x) discard;
#endif
#endif
#ifdef RENDER_SHADOW
  // The caster's depth as the receivers compute it, over the pass's depth
  // range, and its square.
  float fDepth = Saturate(v_vDepth.x / v_vDepth.y * c_vDepthParams.z + c_vDepthParams.y);
#ifdef SPLIT_MOMENTS
  o_vColor = vec4(SplitMoment(fDepth), SplitMoment(fDepth * fDepth));
#else
  o_vColor = vec4(fDepth, fDepth * fDepth, 0.0, fAlpha);
#endif
#else
  // The view depth in the scale of 16-bit depth, as depth readers expect.
  float fDepth = v_vDepth.y * c_vDepthParams.z + c_vDepthParams.y;
  o_vColor = vec4(fDepth, fDepth, fDepth, fAlpha);
#endif
}
#endif
