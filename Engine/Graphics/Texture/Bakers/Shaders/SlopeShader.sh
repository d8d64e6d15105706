// Terrain slope for the texture bakers: the normal's up component as a
// grey level.
//   vertex  c0-c3  mModelViewProj
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_mainVS
#define mModelViewProj mat4(REG(0), REG(1), REG(2), REG(3))
in vec4 TEXCOORD0;
in vec3 TEXCOORD1;
out float v_fSlope;
void main() {
  gl_Position = vec4(TEXCOORD0.xyz, 1.0) * mModelViewProj;
  v_fSlope = TEXCOORD1.y;
}
#endif

#ifdef run_mainPS
in float v_fSlope;
void main() { o_vColor = vec4(vec3(v_fSlope), 1.0); }
#endif
