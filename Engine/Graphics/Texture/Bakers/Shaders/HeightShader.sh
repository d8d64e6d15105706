// Terrain height for the texture bakers: 1 - depth as a grey level, depth
// running 0 at the near plane to 1 at the far one (clip z / w runs -1 to 1).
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

#ifdef run_mainPS
in vec4 v_vClipPos;
void main() {
  float fDepth = v_vClipPos.z / v_vClipPos.w * 0.5 + 0.5;
  float fHeight = 1.0 - fDepth;
  o_vColor = vec4(vec3(fHeight), 1.0);
}
#endif
