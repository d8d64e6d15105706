// A drop into the water: the newest height map lowered by the disruption
// sprite over the drop's rectangle.
//   mainVS  c0-c3  c_mProjection (pixel positions to clip)
//   mainPS  c0     strength
//           s0     disruption sprite, s1 copy of the height map
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_mainVS
#define c_mProjection mat4(REG(0), REG(1), REG(2), REG(3))
in vec2 TEXCOORD0;  // position in pixels
in vec2 TEXCOORD1;  // disruption coordinates
in vec2 TEXCOORD2;  // source coordinates
out vec2 v_vDisruption;
out vec2 v_vSource;
void main() {
  gl_Position = vec4(TEXCOORD0, 0.0, 1.0) * c_mProjection;
  v_vDisruption = TEXCOORD1;
  v_vSource = TEXCOORD2;
}
#endif

#ifdef run_mainPS
#define c_vStrength REG(0)
uniform sampler2D s0;
uniform sampler2D s1;
in vec2 v_vDisruption;
in vec2 v_vSource;
void main() {
  float fHeight = texture(s1, v_vSource).r - texture(s0, v_vDisruption).r * c_vStrength.x;
  o_vColor = vec4(Saturate(fHeight));
}
#endif
