// The bump map of a height map: Sobel slopes of the 3 x 3 neighbourhood
// (heights in red, 0..1 standing for -1..1) packed as a normal.
//   mainPS  c0  1 / width, 1 / height
//           s0  the height map
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_mainPS
#define c_vTexel REG(0)
uniform sampler2D s0;
// The whole interface of the simple vertex program: separate programs
// match their varyings only when both sides declare the same set.
in vec2 v_vTexCoord;
in vec4 v_vColor;

// Row r, column c of the neighbourhood around the texel.
float S(int r, int c) {
  return texture(s0, v_vTexCoord + vec2(float(c - 1), float(r - 1)) * c_vTexel.xy).r * 2.0 - 1.0;
}

void main() {
  float fSlopeX = S(0, 0) + 2.0 * S(1, 0) + S(2, 0) - S(0, 2) - 2.0 * S(1, 2) - S(2, 2);
  float fSlopeY = S(0, 0) + 2.0 * S(0, 1) + S(0, 2) - S(2, 0) - 2.0 * S(2, 1) - S(2, 2);
  vec3 vNormal = normalize(vec3(fSlopeX, fSlopeY, 1.0));
  o_vColor = vec4(vNormal.xy * 0.5 + 0.5, 0.0, 1.0);
}
#endif
