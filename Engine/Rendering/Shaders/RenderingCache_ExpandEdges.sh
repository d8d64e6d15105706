// Copies a baked region into an atlas rectangle. Texels the bake left empty
// (alpha 0: nothing was drawn there) take the nearest baked neighbour, so
// that bilinear sampling at a chart's edge never reads the empty border.
//   mainVS  c0-c3  c_mObjToClip   object to clip space
//   mainPS  c0     c_vStepU       one texel across (1 / width, 0)
//           c1     c_vStepV       one texel down (0, 1 / height)
//           s0     the baked canvas, point sampled
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_mainVS
#define c_mObjToClip mat4(REG(0), REG(1), REG(2), REG(3))
in vec3 TEXCOORD0;  // position
in vec3 TEXCOORD1;  // texture coordinates
out vec2 v_vTexCoord;
void main() {
  gl_Position = vec4(TEXCOORD0, 1.0) * c_mObjToClip;
  v_vTexCoord = TEXCOORD1.xy;
}
#endif

#ifdef run_mainPS
#define c_vStepU REG(0)
#define c_vStepV REG(1)
uniform sampler2D s0;
in vec2 v_vTexCoord;

void main() {
  vec4 vCentre = texture(s0, v_vTexCoord);
  if (vCentre.a > 0.0) {
    o_vColor = vCentre;
    return;
  }
  // Straight neighbours first, then the diagonal ones; the first baked one
  // wins (baked texels are RGBE, so they are never averaged).
  const vec2 avOffsets[8] = vec2[8](vec2(-1.0, 0.0), vec2(1.0, 0.0), vec2(0.0, -1.0), vec2(0.0, 1.0),
                                    vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
  vec4 vResult = vCentre;
  for (int i = 7; i >= 0; i--) {
    vec4 v = texture(s0, v_vTexCoord + avOffsets[i].x * c_vStepU.xy + avOffsets[i].y * c_vStepV.xy);
    if (v.a > 0.0) vResult = v;
  }
  o_vColor = vResult;
}
#endif
