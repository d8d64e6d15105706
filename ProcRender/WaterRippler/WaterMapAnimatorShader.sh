// The water rippler's wave step: the damped 2D wave equation over the last
// two height maps (heights in red, 0..1 standing for -1..1).
//   mainPS  c0  1 / width, 1 / height of the map one step ago
//           c1  damping, wave constant c, 2 - 4c
//           s0  heights one step ago, s1 two steps ago, s2 shore map (red)
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_mainPS
#define c_vTexel REG(0)
#define c_vWave REG(1)
uniform sampler2D s0;
uniform sampler2D s1;
uniform sampler2D s2;
// The whole interface of the simple vertex program: separate programs
// match their varyings only when both sides declare the same set.
in vec2 v_vTexCoord;
in vec4 v_vColor;

float Height(sampler2D s, vec2 v) { return texture(s, v).r * 2.0 - 1.0; }

void main() {
  vec2 t = v_vTexCoord;
  vec2 e = c_vTexel.xy;
  float fNeighbours = Height(s0, t + vec2(e.x, 0.0)) + Height(s0, t - vec2(e.x, 0.0)) +
                      Height(s0, t + vec2(0.0, e.y)) + Height(s0, t - vec2(0.0, e.y));
  float fNew = (c_vWave.y * fNeighbours + c_vWave.z * Height(s0, t) - Height(s1, t)) * c_vWave.x *
               texture(s2, t).r;
  o_vColor = vec4(Saturate(fNew * 0.5 + 0.5));
}
#endif
