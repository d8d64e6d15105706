// The particle shader's vertex program "main": the particles' colour and
// illumination arrays lit by the object's ambient and shaded. "SOFT=1;"
// passes the clip depth on for softening against the scene depth. "RAIN=1;"
// places rain drops (DropPlacement.hs): the drop records in inputs 0 and 4,
// the UV and the colour from the placement's constants, no illumination.
//   inputs  0 position, 1 diffuse UV, 2 colour map, 3 illumination map
//   c0-c3   object to clip          c4 shade colour (doubled)
//   c5      colour-map mask (xy), illumination-map mask (zw)
//   c6      ambient plus illumination
#include <Engine/Graphics/Shader/Include/Macros.hs>

#define c_mModelViewProj mat4(REG(0), REG(1), REG(2), REG(3))
#define c_vShadeColor REG(4)
#define c_vColorIllumMapMask REG(5)
#define c_vAmbient REG(6)

#if defined(RAIN) && RAIN
#include <Engine/Graphics/Shader/Include/DropPlacement.hs>
in vec4 TEXCOORD0;
in vec4 TEXCOORD4;
#else
in vec3 TEXCOORD0;
in vec2 TEXCOORD1;
in vec4 TEXCOORD2;
in vec4 TEXCOORD3;
#endif

out vec2 v_vTexCoord;
out vec4 v_vColor;
out float v_fDepth;

void main() {
#if defined(RAIN) && RAIN
  vec3 vCorner;
  vec2 vUV;
  // A drop not shown lies wholly outside the clip volume.
  gl_Position = PlaceDrop(TEXCOORD0, TEXCOORD4, vCorner, vUV) ? vec4(vCorner, 1.0) * c_mModelViewProj
                                                              : vec4(2.0, 2.0, 2.0, 1.0);
  vec4 vColorIn = c_vDropColor;
  vec4 vIllumIn = vec4(0.0);
#else
  gl_Position = vec4(TEXCOORD0, 1.0) * c_mModelViewProj;
  vec4 vColorIn = TEXCOORD2;
  vec4 vIllumIn = TEXCOORD3;
  vec2 vUV = TEXCOORD1;
#endif
  vec4 vMask = c_vColorIllumMapMask;
  vec4 vColor = vColorIn * vMask.x + vMask.y;
  vColor.rgb *= vColor.rgb;
  vec3 vIllumination = vIllumIn.rgb * vMask.z + vMask.w;
  v_vColor = vec4((c_vAmbient.rgb + vIllumination) * vColor.rgb * c_vShadeColor.rgb, vColor.a * c_vShadeColor.a);
  v_vTexCoord = vUV;
#if SOFT
  v_fDepth = gl_Position.w;
#else
  v_fDepth = 0.0;
#endif
}
