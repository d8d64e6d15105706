// Fast lights: each light's sphere volume adds its light to the pixels of
// the scene depth that lie inside it, and the edge fix of the HDR resolve.
//   FastLightVS  c1-c4  c_mObjectToClip
//   FastLightPS  c0     light colour
//                c1     1 / width, 1 / height, n x c, c (c = -32752 / (f - n))
//                c2     1 / P[0][0], P[0][2], 1 / P[1][1], P[1][2]
//                c3     view-space light position, fall-off
//                c4     smoothness, 1 / fall-off, 1 / fall-off^2, 1 / shimmering start
//                c5     animated offset, projector flag (1 ignores its colour)
//                c6-c8  view-to-light rows
//                s0     scene depth, s1 cube projector
//   OverdrawPS   c0     the colour every volume pixel adds (overdraw view mode)
//   FixEdgesVS   c0     texel size x, y, pixel offset x, y
//   FixEdgesPS   c0     scale x, y, offset x, y of the scene coordinates
//                c1     largest coordinates x, y
//                s1     fast-light buffer, s2 resolved scene
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_FastLightVS
#define c_mObjectToClip mat4(REG(1), REG(2), REG(3), REG(4))
in vec3 TEXCOORD0;
out vec3 v_vClip;
void main() {
  gl_Position = vec4(TEXCOORD0, 1.0) * c_mObjectToClip;
  v_vClip = gl_Position.xyw;
}
#endif

#ifdef run_FastLightPS
#define c_vColor REG(0)
#define c_vScreen REG(1)
#define c_vProjection REG(2)
#define c_vLight REG(3)
#define c_vFallOff REG(4)
#define c_vOffset REG(5)

uniform sampler2D s0;
#ifdef HAS_PROJECTOR
uniform samplerCube s1;
#endif
in vec3 v_vClip;

void main() {
  // Canvases hold their top row first, so the pixel's place in the depth
  // texture is its window position; pixel centres need no adjustment.
  vec2 t = gl_FragCoord.xy * c_vScreen.xy;
  vec2 p = vec2(2.0 * t.x - 1.0, 1.0 - 2.0 * t.y);
  float s = texture(s0, t).x;
  float z = s * c_vScreen.w - c_vScreen.z;
  vec3 vPixel = vec3(-z * (p + c_vProjection.yw) * c_vProjection.xz, z);

  vec3 v = vPixel - c_vLight.xyz;
  float d2 = dot(v, v) + 0.001;
  float d = sqrt(d2);
  float dn = clamp(d * c_vFallOff.y, 0.0, 1.0);
  float L = (1.0 - dn) * (1.0 - dn);
  float Q = max(1.0 / d2, c_vFallOff.z) - c_vFallOff.z * (3.0 - 2.0 * dn);
#if defined(QUAD_FALLOFF)
  float k = Q;
#elif defined(LIN_FALLOFF)
  float k = L;
#else
  float k = Q + (L - Q) * c_vFallOff.x;
#endif
  vec3 vColor = c_vColor.rgb * k;

#ifdef HAS_PROJECTOR
  vec3 u = vec3(dot(REG(6).xyz, v), dot(REG(7).xyz, v), -dot(REG(8).xyz, v));
  u += c_vOffset.xyz * max(d * c_vFallOff.w - 1.0, 0.0);
  vec4 vTexel = texture(s1, u);
  vec3 vProjected = vTexel.rgb + (vec3(1.0) - vTexel.rgb) * (dn * dn);
  vColor *= clamp(vProjected + vec3(c_vOffset.w), 0.0, 1.0);
#ifdef PROJECTOR_DEPTH
  float e = clamp(max(max(abs(u.x), abs(u.y)), abs(u.z)) * c_vFallOff.y, 0.0, 1.0);
  float a = vTexel.a + min(fwidth(z), s) / 8.0 + 8.0 * s;
  if (e > a) vColor = vec3(0.0);
#endif
#endif
  // Additive blending keeps the target's alpha.
  o_vColor = vec4(clamp(vColor, vec3(5.96046e-8), vec3(65504.0)), 0.0);
}
#endif

#ifdef run_OverdrawPS
in vec3 v_vClip;
void main() { o_vColor = REG(0); }
#endif

#ifdef run_FixEdgesVS
#define c_vTexel REG(0)
in vec2 TEXCOORD0;
out vec2 v_vCentre;
out vec4 v_avNeighbours[4];
void main() {
  // Canvases hold their top row first, which is GL's row 0 (clip y -1).
  gl_Position = vec4(TEXCOORD0 * 2.0 - 1.0, 0.0, 1.0);
  vec2 c = TEXCOORD0 + c_vTexel.zw;
  vec2 e = c_vTexel.xy;
  v_vCentre = c;
  // Top and bottom, left and right, top-left and top-right, bottom-left and
  // bottom-right.
  v_avNeighbours[0] = vec4(c + vec2(0.0, -e.y), c + vec2(0.0, e.y));
  v_avNeighbours[1] = vec4(c + vec2(-e.x, 0.0), c + vec2(e.x, 0.0));
  v_avNeighbours[2] = vec4(c + vec2(-e.x, -e.y), c + vec2(e.x, -e.y));
  v_avNeighbours[3] = vec4(c + vec2(-e.x, e.y), c + vec2(e.x, e.y));
}
#endif

#ifdef run_FixEdgesPS
#define c_vMapping REG(0)
#define c_vMaxCoords REG(1)
uniform sampler2D s1;
uniform sampler2D s2;
in vec2 v_vCentre;
in vec4 v_avNeighbours[4];

float Luminance(vec2 vCoords) { return dot(texture(s1, vCoords).rgb, vec3(0.3, 0.6, 0.1)); }

void main() {
  vec2 av[9];
  av[0] = v_vCentre;
  for (int i = 0; i < 4; i++) {
    av[1 + 2 * i] = v_avNeighbours[i].xy;
    av[2 + 2 * i] = v_avNeighbours[i].zw;
  }
  float af[9];
  for (int i = 0; i < 9; i++) af[i] = Luminance(av[i]);
  // The median: the value with four below it and four above (ties count on
  // both sides).
  float fMedian = af[0];
  for (int i = 0; i < 9; i++) {
    int ctBelow = 0, ctAbove = 0;
    for (int j = 0; j < 9; j++) {
      if (af[j] < af[i]) ctBelow++;
      if (af[j] > af[i]) ctAbove++;
    }
    if (ctBelow <= 4 && ctAbove <= 4) fMedian = af[i];
  }
  vec2 vCoords = av[0];
  if (abs((fMedian + 0.0001) / (af[0] + 0.0001) - 1.0) > 0.1) {
    for (int i = 1; i < 9; i++) {
      if (af[i] == fMedian) vCoords = av[i];
    }
  }
  vCoords = min(vCoords, c_vMaxCoords.xy) * c_vMapping.xy + c_vMapping.zw;
  o_vColor = texture(s2, vCoords);
}
#endif
