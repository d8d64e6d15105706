// The particle shader's vertex program "main": the particles' colour and
// illumination arrays lit by the object's ambient and shaded. "SOFT=1;"
// passes the clip depth on for softening against the scene depth.
//   inputs  0 position, 1 diffuse UV, 2 colour map, 3 illumination map
//   c0-c3   object to clip          c4 shade colour (doubled)
//   c5      colour-map mask (xy), illumination-map mask (zw)
//   c6      ambient plus illumination
#include <Engine/Graphics/Shader/Include/Macros.hs>

#define c_mModelViewProj mat4(REG(0), REG(1), REG(2), REG(3))
#define c_vShadeColor REG(4)
#define c_vColorIllumMapMask REG(5)
#define c_vAmbient REG(6)

in vec3 TEXCOORD0;
in vec2 TEXCOORD1;
in vec4 TEXCOORD2;
in vec4 TEXCOORD3;

out vec2 v_vTexCoord;
out vec4 v_vColor;
out float v_fDepth;

void main() {
  gl_Position = vec4(TEXCOORD0, 1.0) * c_mModelViewProj;
  vec4 vMask = c_vColorIllumMapMask;
  vec4 vColor = TEXCOORD2 * vMask.x + vMask.y;
  vColor.rgb *= vColor.rgb;
  vec3 vIllumination = TEXCOORD3.rgb * vMask.z + vMask.w;
  v_vColor = vec4((c_vAmbient.rgb + vIllumination) * vColor.rgb * c_vShadeColor.rgb, vColor.a * c_vShadeColor.a);
  v_vTexCoord = TEXCOORD1;
#if SOFT
  v_fDepth = gl_Position.w;
#else
  v_fDepth = 0.0;
#endif
}
