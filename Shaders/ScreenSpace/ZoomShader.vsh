// The zoom shader's vertex program "main": the clip position and the
// eye-space position the pixel program measures the blur against.
//   input 0 position
//   c0-c3 object to clip, c7-c9 object to view (BasicTransformations.hs)
#include <Engine/Graphics/Shader/Include/BasicTransformations.hs>

in vec3 TEXCOORD0;

out vec3 v_vPosView;

void main() {
  gl_Position = PositionToClip(TEXCOORD0);
  v_vPosView = PositionToView(TEXCOORD0);
}
