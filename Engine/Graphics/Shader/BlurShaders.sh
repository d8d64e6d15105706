// Blurring a texture into the current target; STRETCHING widens the
// kernel, POINT_SAMPLING reads single texels instead of bilinear taps.
//   vertex  c0  c_vMapping   scale .xy and offset .zw of the coordinates
//           c1  c_vPixSize   one texel of the blurred texture
//   pixel   s0  t_sBluree
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifndef STRETCHING
#define STRETCHING 0
#endif
#ifndef POINT_SAMPLING
#define POINT_SAMPLING 0
#endif

#ifdef run_BlurVS
#define c_vMapping REG(0)
#define c_vPixSize REG(1)

in vec2 TEXCOORD0;
out vec2 v_vCentre;
out vec2 v_vPixSize;

void main() {
  // Canvases hold their top row first, which is GL's row 0 (clip y -1).
  gl_Position = vec4(2.0 * TEXCOORD0.x - 1.0, 2.0 * TEXCOORD0.y - 1.0, 0.0, 1.0);
  v_vCentre = TEXCOORD0 * c_vMapping.xy + c_vMapping.zw;
  v_vPixSize = c_vPixSize.xy;
}
#endif

#ifdef run_BlurPS
uniform sampler2D s0;  // t_sBluree
in vec2 v_vCentre;
in vec2 v_vPixSize;

vec4 Tap(float fX, float fY) { return texture(s0, v_vCentre + vec2(fX, fY) * v_vPixSize); }

void main() {
#if POINT_SAMPLING && !STRETCHING
  // 3 x 3 texels, 1-2-1 in each direction.
  vec4 v = (Tap(-1.0, -1.0) + Tap(1.0, -1.0) + Tap(-1.0, 1.0) + Tap(1.0, 1.0)) * (1.0 / 16.0);
  v += (Tap(0.0, -1.0) + Tap(-1.0, 0.0) + Tap(1.0, 0.0) + Tap(0.0, 1.0)) * (2.0 / 16.0);
  v += Tap(0.0, 0.0) * (4.0 / 16.0);
  o_vColor = v;
#elif POINT_SAMPLING
  // 4 x 4 texels from 1.5 texels up and left of the centre.
  vec4 v = vec4(0.0);
  for (int y = 0; y < 4; y++) {
    for (int x = 0; x < 4; x++) v += Tap(float(x) - 1.5, float(y) - 1.5);
  }
  o_vColor = v * (1.0 / 16.0);
#else
  // Four bilinear taps diagonally around the centre.
#if STRETCHING
  const float d = 1.0;
#else
  const float d = 0.5;
#endif
  o_vColor = (Tap(-d, -d) + Tap(d, -d) + Tap(-d, d) + Tap(d, d)) * 0.25;
#endif
}
#endif
