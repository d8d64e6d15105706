// The simple shader of immediate drawing, and the naked pair that only
// places positions and paints them white.
//   simpleVS  c0-c3 c_mModelViewProj, c4 c_vGammaExp (gamma, exposure),
//             c5 c_vConstColor, b0 c_bUseColArray (colour from input 3)
//   simplePS  c0 c_vUnpackFromRGBE (.x 0 or more: the texture is RGBE), s0
#include <Engine/Graphics/Shader/Include/Macros.hs>

#if defined(run_simpleVS) || defined(run_nakedVS)
#define c_mModelViewProj mat4(REG(0), REG(1), REG(2), REG(3))
in vec3 TEXCOORD0;  // position
#endif

#ifdef run_simpleVS
#define c_vGammaExp REG(4)
#define c_vConstColor REG(5)
#define c_bUseColArray BREG(0)

in vec2 TEXCOORD2;  // texture coordinates
in vec4 TEXCOORD3;  // colour
out vec2 v_vTexCoord;
out vec4 v_vColor;

void main() {
  gl_Position = vec4(TEXCOORD0, 1.0) * c_mModelViewProj;
  v_vTexCoord = TEXCOORD2;
  vec4 vColor = c_bUseColArray ? TEXCOORD3 : c_vConstColor;
  vColor.rgb = pow(max(vColor.rgb, vec3(0.0)), vec3(c_vGammaExp.x)) * c_vGammaExp.y;
  v_vColor = vColor;
}
#endif

#ifdef run_nakedVS
void main() { gl_Position = vec4(TEXCOORD0, 1.0) * c_mModelViewProj; }
#endif

#ifdef run_simplePS
#define c_vUnpackFromRGBE REG(0)

uniform sampler2D s0;
in vec2 v_vTexCoord;
in vec4 v_vColor;

void main() {
  vec4 vTexel = texture(s0, v_vTexCoord);
  if (c_vUnpackFromRGBE.x >= 0.0) {
    vec3 vHDR = vTexel.rgb * exp2(vTexel.a * 32.0 - 16.0);
#if PS_VER < 30
    vHDR = sqrt(vHDR);
#endif
    vTexel = vec4(vHDR, 1.0);
  }
  o_vColor = vTexel * v_vColor;
}
#endif

#ifdef run_nakedPS
void main() { o_vColor = vec4(1.0); }
#endif
