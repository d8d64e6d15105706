// The grass shader's vertex program "main": blades sway about their pivot,
// fade with the distance to the viewer and with the viewer's height above
// them (collapsing to the pivot where they are gone), may turn to face the
// viewer, and carry the ground's light and their colour from the colour
// arrays. "FAST_SHADOWS=1;" picks the shadow cascade of a distant light per
// vertex; "DEPTH_SHADOW_PASS=1;" sways and fades alike for depth buffers.
//   inputs  0 position, 1 diffuse UV, 2 diffuse colour, 3 light colour
//           (RGBE), 4 sway bias, 5 pivot
//   c4-c6   object to absolute          c7-c9   object to view
//   c10     light multiplier and addend, diffuse multiplier and addend
//   c12-c17 fog and haze (Fog.hs)       c20-c22 view to absolute
//   c23-c26 absolute to clip            c27     viewer position
//   c28     sway strength, min and max frequency, time
//   c29     model view Z (depth pass)   c30     fade out start, end, fade in start, end
//   c31     height fade out start, end  c33-c49 shadow (ShadowBuffer.hs)
//   b1      face-forward                b2      fogged
#include <Engine/Graphics/Shader/Include/Macros.hs>
#include <Engine/Graphics/Shader/Include/Misc.hs>
#include <Engine/Graphics/Shader/Include/Fog.hs>
#include <Engine/Graphics/Shader/Include/ShadowBuffer.hs>

#define c_mObjToAbs mat3x4(REG(4), REG(5), REG(6))
#define c_mObjToView mat3x4(REG(7), REG(8), REG(9))
#define c_vInputColorMasks REG(10)
#define c_mViewToAbs mat3x4(REG(20), REG(21), REG(22))
#define c_mAbsToClip mat4(REG(23), REG(24), REG(25), REG(26))
#define c_vViewPosAbs REG(27)
#define c_vSwayParams REG(28)
#define c_vModelViewZ REG(29)
#define c_vFadeDistances REG(30)
#define c_vHeightFadeDistances REG(31)
#define c_bFaceForward BREG(1)

in vec3 TEXCOORD0;
in vec2 TEXCOORD1;
in vec4 TEXCOORD2;
in vec4 TEXCOORD3;
in vec4 TEXCOORD4;
in vec3 TEXCOORD5;

#ifdef DEPTH_SHADOW_PASS
// As the depth routine's pixel programs read them: the alpha texture's
// coordinates, the depth for shadow buffers and the view depth.
out vec2 v_vUV;
out vec2 v_vDepth;
#else
out vec2 v_vTexCoord;
out vec4 v_vDiffuse;
out vec3 v_vLight;
out vec3 v_vPosAbs;
out vec4 v_vFogHazeDepth;   // fog, haze, distance to the viewer, 0
out vec3 v_vShadowPos;
#endif

// A divisor kept away from 0 with its sign, so that equal fade distances
// make a step instead of a NaN.
float KeepDivisor(float f) { return f < 0.0 ? min(f, -1e-5) : max(f, 1e-5); }

void main() {
  vec3 vPos = TEXCOORD0;
  vec3 vPivot = TEXCOORD5;
  float t = c_vSwayParams.w;
  // Each blade sways at its own frequency, in gusts.
  float fPhase = vPos.x + vPos.z * 3.1;
  float fFrequency = mix(c_vSwayParams.y, c_vSwayParams.z, fract(vPos.x * 3.3 + vPos.z * 1.56));
  float fWaves = (sin(vPos.x + t * 0.5) + cos(vPos.z + t * 0.5)) * 0.3 + 1.0;
  vPos.xz += vec2(sin(t * fFrequency + fPhase) * TEXCOORD4.x * c_vSwayParams.x * fWaves);

  vec3 vPivotAbs = vec4(vPivot, 1.0) * c_mObjToAbs;
  float fDistance = length(vPivotAbs - c_vViewPosAbs.xyz);
  float fHeight = c_vViewPosAbs.y - vPivotAbs.y;
  vec4 vFades = c_vFadeDistances;
  float fOut = Saturate((vFades.y - fDistance) / KeepDivisor(vFades.y - vFades.x));
  float fIn = Saturate((fDistance - vFades.z) / KeepDivisor(vFades.w - vFades.z));
  vec4 vHeights = c_vHeightFadeDistances;
  float fHeightFade = Saturate((vHeights.y - fHeight) / KeepDivisor(vHeights.y - vHeights.x));
  float fAlpha = fOut * fIn * fHeightFade * 0.5 + 0.5;
  if (fAlpha <= 0.5) vPos = vPivot;

  vec3 vPosAbs;
  if (c_bFaceForward) {
    vec3 vPivotView = vec4(vPivot, 1.0) * c_mObjToView;
    vPivotView.xy += vPos.xy - vPivot.xy;
    vPosAbs = vec4(vPivotView, 1.0) * c_mViewToAbs;
  } else {
    vPosAbs = vec4(vPos, 1.0) * c_mObjToAbs;
  }
  gl_Position = vec4(vPosAbs, 1.0) * c_mAbsToClip;
#ifdef DEPTH_SHADOW_PASS
  v_vUV = TEXCOORD1;
  v_vDepth = vec2(dot(vec4(vPos, 1.0), c_vModelViewZ), gl_Position.w);
#else
  v_vTexCoord = TEXCOORD1;
  vec4 vMasks = c_vInputColorMasks;
  v_vLight = UnpackRGBE(TEXCOORD3) * vMasks.x + vMasks.y;
  vec3 vColor = pow(max(TEXCOORD2.rgb * 2.0, vec3(0.0)), vec3(2.2));
  v_vDiffuse = vec4(vColor * vMasks.z + vMasks.w, fAlpha);
  v_vPosAbs = vPosAbs;
  float fViewDistance = length(vPosAbs - c_vViewPosAbs.xyz);
  v_vFogHazeDepth = vec4(FogAmount(vPosAbs, fViewDistance), HazeAmount(fViewDistance), fViewDistance, 0.0);
  v_vShadowPos = vec3(0.0);
#if defined(FAST_SHADOWS) && VS_VER >= 30
  // The cascade of the pivot, a little farther: a clutter model's vertices
  // lie around its pivot and must stay inside the chosen cascade.
  v_vShadowPos = CascadeShadowPosition(vPosAbs, ShadowCascade(fDistance + 1.25));
#endif
#endif
}
