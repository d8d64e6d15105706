// The ambient shadow under a model: a volume around the bottom of the
// model's box, drawn over the scene; every pixel whose scene point lies
// inside the volume darkens, the more the nearer the volume's centre.
//   AmbientShadowVS  c0-c3  c_mObjToClip   volume to clip space
//                    c4-c6  c_mObjToView   volume to view space
//   AmbientShadowPS  c0     c_vDepth       view z from the stored depth: .x factor, .y offset
//                    c1-c4  c_mViewToVol   view to volume space (rows)
//                    c5     c_vOpacity     .x the shadow's opacity
//                    s0     the scene depth
// The output multiplies the colour beneath it.
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_AmbientShadowVS
#define c_mObjToClip mat4(REG(0), REG(1), REG(2), REG(3))
#define c_mObjToView mat4(REG(4), REG(5), REG(6), vec4(0.0, 0.0, 0.0, 1.0))
in vec3 TEXCOORD0;
out vec3 v_vView;
out vec4 v_vClip;

void main() {
  v_vClip = vec4(TEXCOORD0, 1.0) * c_mObjToClip;
  v_vView = (vec4(TEXCOORD0, 1.0) * c_mObjToView).xyz;
  gl_Position = v_vClip;
}
#endif

#ifdef run_AmbientShadowPS
#define c_vDepth REG(0)
#define c_mViewToVol mat4(REG(1), REG(2), REG(3), REG(4))
#define c_vOpacity REG(5)
uniform sampler2D s0;  // t_sSceneDepth
in vec3 v_vView;
in vec4 v_vClip;

void main() {
  vec2 vScreen = v_vClip.xy / v_vClip.w;
  float fStored = texture(s0, 0.5 + 0.5 * vScreen).x;
  float fViewZ = fStored * c_vDepth.x + c_vDepth.y;
  // The scene's point on this pixel's ray, in the volume's space (a unit
  // sphere of radius 0.5 around the box's bottom).
  vec3 vScene = v_vView * (fViewZ / min(v_vView.z, -1e-5));
  vec3 vVolume = (vec4(vScene, 1.0) * c_mViewToVol).xyz;
  float fShadow = Saturate(1.0 - 2.0 * length(vVolume));
  fShadow *= fShadow * Saturate(c_vOpacity.x);
  o_vColor = vec4(vec3(1.0 - fShadow), 1.0);
}
#endif
