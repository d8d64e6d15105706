// The plain shader's vertex program "main": simple surfaces lit as if their
// normal pointed up, face-forward billboards turned towards the viewer and
// geometry that sways in the wind. "FAST_SHADOWS=1;" picks the shadow
// cascade of a distant light per vertex.
//   inputs  0 position, 1 pivot, 2 diffuse UV, 3 colour map, 4 illumination
//           map (RGBE), 5 wind weights
//   c0-c9   transformations (BasicTransformations.hs)
//   c10     wind direction, phase      c11  object scale on X and Y
//   c12-c17 fog and haze (Fog.hs)      c19-c22 absolute to clip
//   c23     viewer position            c24  ambient plus illumination
//   c25     diffuse colour             c26-c27 diffuse mapping
//   c28     colour-map mask, illumination mask, relative-pivot factor
//   c29-c31 view to absolute           c33-c49 shadow (ShadowBuffer.hs)
//   b1      face-forward               b3   wind animation
#include <Engine/Graphics/Shader/Include/BasicTransformations.hs>
#include <Engine/Graphics/Shader/Include/Fog.hs>
#include <Engine/Graphics/Shader/Include/Misc.hs>
#include <Engine/Graphics/Shader/Include/ShadowBuffer.hs>

#define c_vWindParams REG(10)
#define c_vStretch REG(11)
#define c_mAbsToClip mat4(REG(19), REG(20), REG(21), REG(22))
#define c_vViewPosAbs REG(23)
#define c_vColAmbient REG(24)
#define c_vColDiffuse REG(25)
#define c_vDiffuseMappingU REG(26)
#define c_vDiffuseMappingV REG(27)
#define c_vColorIllumPivotMasks REG(28)
#define c_mViewToAbs mat3x4(REG(29), REG(30), REG(31))
#define c_bFaceForward BREG(1)
#define c_bWindAnimation BREG(3)

in vec3 TEXCOORD0;
in vec4 TEXCOORD1;
in vec2 TEXCOORD2;
in vec4 TEXCOORD3;
in vec4 TEXCOORD4;
in vec4 TEXCOORD5;

out vec3 v_vNormal;
out vec3 v_vPosAbs;
out vec2 v_vTexCoord;
out vec4 v_vDiffuse;
out vec3 v_vIllumination;
out vec4 v_vFogHazeDepth;   // fog, haze, clip w, distance to the viewer
out vec3 v_vShadowPos;

// Rodrigues' rotation of a vector about a unit axis.
vec3 RotateAbout(vec3 v, vec3 vAxis, float fCos, float fSin) {
  return v * fCos + cross(vAxis, v) * fSin + vAxis * dot(vAxis, v) * (1.0 - fCos);
}

void main() {
  vec3 vNormal = DirectionToAbs(vec3(0.0, 1.0, 0.0));
  vec3 vPivot = TEXCOORD1.xyz + TEXCOORD0 * c_vColorIllumPivotMasks.w;
  vec3 vPivotAbs = PositionToAbs(vPivot);
  vec3 vPosAbs;
  if (c_bFaceForward) {
    // The corner keeps its offset from the pivot in view space, so the quad
    // faces the viewer; the normal turns with it.
    vec3 vSize = TEXCOORD0 - vPivot;
    vec3 vPivotView = PositionToView(vPivot);
    vPivotView.xy += vSize.xy * c_vStretch.xy;
    vPosAbs = vec4(vPivotView, 1.0) * c_mViewToAbs;
    vec3 vFrom = DirectionToAbs(vSize), vTo = vPosAbs - vPivotAbs;
    float fLengths = length(vFrom) * length(vTo);
    if (fLengths > 1e-12) {
      vec3 vAxis = cross(vFrom, vTo) / fLengths;
      float fSin = length(vAxis);
      if (fSin > 1e-6) vNormal = RotateAbout(vNormal, vAxis / fSin, dot(vFrom, vTo) / fLengths, fSin);
    }
  } else {
    vPosAbs = PositionToAbs(TEXCOORD0);
  }
  if (c_bWindAnimation) {
    float fSway = sin(c_vWindParams.w + vPosAbs.x * 0.035 + vPosAbs.z * 0.035);
    vPosAbs += TEXCOORD5.x * c_vWindParams.xyz * 0.3 * fSway;
  }
  gl_Position = vec4(vPosAbs, 1.0) * c_mAbsToClip;
  v_vNormal = vNormal;
  v_vPosAbs = vPosAbs;
  v_vTexCoord = vec2(dot(c_vDiffuseMappingU, vec4(TEXCOORD2, 0.0, 1.0)),
                     dot(c_vDiffuseMappingV, vec4(TEXCOORD2, 0.0, 1.0)));
  vec4 vMasks = c_vColorIllumPivotMasks;
  vec4 vDiffuse = (TEXCOORD3 * vMasks.x + vMasks.y) * c_vColDiffuse;
#if VS_VER >= 30
  vDiffuse.rgb = pow(max(vDiffuse.rgb, vec3(0.0)), vec3(2.2));
#endif
  v_vDiffuse = vDiffuse;
  v_vIllumination = UnpackRGBE(TEXCOORD4) * vMasks.z + c_vColAmbient.rgb;
  float fDistance = length(vPosAbs - c_vViewPosAbs.xyz);
  v_vFogHazeDepth = vec4(FogAmount(vPosAbs, fDistance), HazeAmount(fDistance), gl_Position.w, fDistance);
  v_vShadowPos = vec3(0.0);
#if defined(FAST_SHADOWS) && VS_VER >= 30
  v_vShadowPos = CascadeShadowPosition(vPosAbs, ShadowCascade(length(vPivotAbs - c_vViewPosAbs.xyz)));
#endif
}
