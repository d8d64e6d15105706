// The crumb-map baker's depth: each pixel's z / w in red, green and blue.
//   vertex  c0-c3  mModelViewProj
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_mainVS
#define mModelViewProj mat4(REG(0), REG(1), REG(2), REG(3))
in vec4 TEXCOORD0;
out vec4 v_vClipPos;
void main() {
  gl_Position = vec4(TEXCOORD0.xyz, 1.0) * mModelViewProj;
  v_vClipPos = gl_Position;
}
#endif

#ifdef run_mainDepthPS
in vec4 v_vClipPos;
void main() {
  float fDepth = v_vClipPos.z / v_vClipPos.w;
  o_vColor = vec4(vec3(fDepth), 1.0);
}
#endif
