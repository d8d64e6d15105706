// The multi-layer shader's vertex program. Macros: LAYERS (2 to 5), BAKING
// (the surface is drawn onto its place in the light map).
//
// Registers (vertex):
//   c0-c3    c_mObjToClip         object to clip (the baking projection)
//   c4-c6    c_mObjToAbs          object to absolute
//   c7-c8    c_mShadeMapping      shade UV transform (two rows)
//   c9       c_vLightMapping      light-map scale U, V, offset U, V
//   c10-c14  c_vLayer1Mapping ..  layers' stretch U, V, offset U, V
//   c15-c19  c_vLayer1MappingMask ..  layers' planar-mapping selectors
//   c20      c_vMaskMappingMask   mask's selector
//   c21      c_vShadeMappingMask  shade's selector
//   c22      c_vBumpsStretch      bump sizes of layers 1 to 4
// Inputs: 0 positions (the "Shadow" UV map when baking), 1 mask, 2 light-map
// and 3 shade UV maps, 4-8 the layers' UV maps, 9 normals, 10 tangents
// (w: bitangent sign), 11 the positions when baking.

#include <Engine/Graphics/Shader/Include/BasicTransformations.hs>

#ifndef LAYERS
#define LAYERS 2
#endif

#define c_mShadeMapping0 REG(7)
#define c_mShadeMapping1 REG(8)
#define c_vLightMapping REG(9)
#define c_vLayerMapping(i) REG(10 + (i))
#define c_vLayerMappingMask(i) REG(15 + (i))
#define c_vMaskMappingMask REG(20)
#define c_vShadeMappingMask REG(21)
#define c_vBumpsStretch REG(22)

#ifdef BAKING
in vec2 TEXCOORD0;
in vec3 TEXCOORD11;
#else
in vec3 TEXCOORD0;
#endif
in vec2 TEXCOORD1;
in vec2 TEXCOORD2;
in vec2 TEXCOORD3;
in vec2 TEXCOORD4;
in vec2 TEXCOORD5;
in vec2 TEXCOORD6;
in vec2 TEXCOORD7;
in vec2 TEXCOORD8;
in vec3 TEXCOORD9;
in vec4 TEXCOORD10;

// The same interface as the pixel program's, in the same order.
out vec3 v_vPosAbs;
out vec3 v_vNormal;
out vec4 v_vTangent;
out vec4 v_vUVMaskLight;
out vec2 v_vUVShade;
// Per layer: the diffuse UV and the normal map's UV.
out vec4 v_avUVLayer[5];

vec4 LayerUV(int iLayer, vec2 vStreamUV, vec3 vPosAbs) {
  if (iLayer >= LAYERS) return vec4(0.0);
  vec4 vMapping = c_vLayerMapping(iLayer);
  vec2 vUV = SelectUV(c_vLayerMappingMask(iLayer), vPosAbs, vStreamUV) * vMapping.xy + vMapping.zw;
#if SHADER_VERSION >= 30
  // The last layer has no bump size: its normal map follows its diffuse.
  float fBumpSize = iLayer < 4 ? c_vBumpsStretch[iLayer] : 1.0;
  return vec4(vUV, vUV * fBumpSize);
#else
  return vec4(vUV, 0.0, 0.0);
#endif
}

void main() {
#ifdef BAKING
  vec3 vPosAbs = PositionToAbs(TEXCOORD11);
  gl_Position = PositionToClip(vec3(TEXCOORD0, 0.0));
#else
  vec3 vPosAbs = PositionToAbs(TEXCOORD0);
  gl_Position = PositionToClip(TEXCOORD0);
#endif
  v_vPosAbs = vPosAbs;
  vec3 vNormal = TEXCOORD9;
  vec3 vTangent = TEXCOORD10.xyz;
  // Meshes without tangents (reported by the shader) get one across the
  // normal, so that the frame stays defined.
  if (dot(vTangent, vTangent) < 1e-12) {
    vec3 vAcross = abs(vNormal.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vTangent = cross(vAcross, vNormal);
  }
  v_vNormal = DirectionToAbs(vNormal);
  v_vTangent = vec4(DirectionToAbs(vTangent), TEXCOORD10.w < 0.0 ? -1.0 : 1.0);

  v_vUVMaskLight = vec4(SelectUV(c_vMaskMappingMask, vPosAbs, TEXCOORD1),
                        TEXCOORD2 * c_vLightMapping.xy + c_vLightMapping.zw);
  vec4 vShade = vec4(SelectUV(c_vShadeMappingMask, vPosAbs, TEXCOORD3), 0.0, 1.0);
  v_vUVShade = vec2(dot(c_mShadeMapping0, vShade), dot(c_mShadeMapping1, vShade));
  v_avUVLayer[0] = LayerUV(0, TEXCOORD4, vPosAbs);
  v_avUVLayer[1] = LayerUV(1, TEXCOORD5, vPosAbs);
  v_avUVLayer[2] = LayerUV(2, TEXCOORD6, vPosAbs);
  v_avUVLayer[3] = LayerUV(3, TEXCOORD7, vPosAbs);
  v_avUVLayer[4] = LayerUV(4, TEXCOORD8, vPosAbs);
}
