// The simple shader of immediate drawing, and the naked pair that only
// places positions and paints them white.
//   simpleVS  c0-c3 c_mModelViewProj, c4 c_vGammaExp (gamma, exposure),
//             c5 c_vConstColor, b0 c_bUseColArray (colour from input 3)
//   simplePS  c0 c_vUnpackFromRGBE (.x 0 or more: the texture is RGBE), s0
//   simpleRGBEPS  simplePS for a texture known to be RGBE
//   simpleTexturedPS  s0 times the colour, for textures that are not RGBE
//   simpleFlatPS  the colour alone, for the layouts without texture (their
//             sampler holds the white default texture)
// The pixel programs are split by what the drawer knows when it binds them:
// a software rasterizer runs both sides of a branch on a uniform, so one
// program with the RGBE branch pays the four-texel decode on every pixel.
#include <Engine/Graphics/Shader/Include/Misc.hs>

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

#if defined(run_simplePS) || defined(run_simpleRGBEPS)
#define c_vUnpackFromRGBE REG(0)

uniform sampler2D s0;
in vec2 v_vTexCoord;
in vec4 v_vColor;

// Shared-exponent texels do not blend as stored: between two texels of
// neighbouring exponents the filtered exponent byte steps by a whole
// exponent (9 % in brightness) where the colour should pass smoothly, which
// bands a smooth gradient such as a sky into steps along the texel grid.
// Magnified, the four texels around are decoded first and blended after
// (each read at its centre, where filtering gives it unchanged and the
// sampler's wrapping still holds); minified, the sampler's filter is kept.
vec4 SampleRGBE(vec2 vUV) {
  vec2 vSize = vec2(textureSize(s0, 0));
  vec2 vTexels = vUV * vSize;
  vec2 vDX = dFdx(vTexels), vDY = dFdy(vTexels);
  if (max(dot(vDX, vDX), dot(vDY, vDY)) > 1.0) {
    return UnpackRGBETexel(textureGrad(s0, vUV, dFdx(vUV), dFdy(vUV)));
  }
  vec2 vCorner = floor(vTexels - 0.5);
  vec2 vF = vTexels - 0.5 - vCorner;
  vec2 vUV00 = (vCorner + 0.5) / vSize, vStep = 1.0 / vSize;
  vec4 v00 = UnpackRGBETexel(textureLod(s0, vUV00, 0.0));
  vec4 v10 = UnpackRGBETexel(textureLod(s0, vUV00 + vec2(vStep.x, 0.0), 0.0));
  vec4 v01 = UnpackRGBETexel(textureLod(s0, vUV00 + vec2(0.0, vStep.y), 0.0));
  vec4 v11 = UnpackRGBETexel(textureLod(s0, vUV00 + vStep, 0.0));
  return mix(mix(v00, v10, vF.x), mix(v01, v11, vF.x), vF.y);
}

#ifdef run_simpleRGBEPS
void main() { o_vColor = SampleRGBE(v_vTexCoord) * v_vColor; }
#else
void main() {
  vec4 vTexel = c_vUnpackFromRGBE.x >= 0.0 ? SampleRGBE(v_vTexCoord) : texture(s0, v_vTexCoord);
  o_vColor = vTexel * v_vColor;
}
#endif
#endif

#ifdef run_simpleTexturedPS
uniform sampler2D s0;
in vec2 v_vTexCoord;
in vec4 v_vColor;

void main() { o_vColor = texture(s0, v_vTexCoord) * v_vColor; }
#endif

#ifdef run_simpleFlatPS
in vec4 v_vColor;

void main() { o_vColor = v_vColor; }
#endif

#ifdef run_nakedPS
void main() { o_vColor = vec4(1.0); }
#endif
