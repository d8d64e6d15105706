// The default shader: a surface as flat colour (fill or wire), optionally
// textured, skinned on the GPU, lit by the fast-light buffer.
//   vertex  c0-c3  c_mModelViewProj   object to clip space (4 rows)
//           c4     c_vConstColor      the pass colour
//           c5     c_vMaskGammaExp    colour-map multiply, add, gamma, exposure
//           c6     c_vTextureMapping  stretch .xy, offset .zw
//           c40-   c_amBoneMatrices   bone matrices (3 rows each), b0 c_bMatrixSkinning
//   pixel   c0     c_vUnpackNorm      RGBE unpack sign, 1 / HDR output scale
//           c1     c_vScreenSizeDepth inverse draw-port width and height,
//                                     .z 1 when a fast-light buffer is bound
//           s0     sTexture, s1 t_sIllumAmbOcc (the fast-light buffer)
#include <Engine/Graphics/Shader/Include/Macros.hs>

#ifdef run_defaultVS
#include <Engine/Graphics/Shader/Include/Skinning.hs>

#define c_mModelViewProj mat4(REG(0), REG(1), REG(2), REG(3))
#define c_vConstColor REG(4)
#define c_vMaskGammaExp REG(5)
#define c_vTextureMapping REG(6)
#define c_amBoneMatrices(i) c_amMatrices(i)

in vec4 TEXCOORD0;  // position
in vec4 TEXCOORD2;  // colour map
in vec4 TEXCOORD3;  // bone indices (bytes)
in vec4 TEXCOORD4;  // bone weights
in vec2 TEXCOORD5;  // texture coordinates
out vec2 v_vTexCoord;
out vec4 v_vColor;

void main() {
  vec4 vPos = vec4(TEXCOORD0.xyz, 1.0);
  if (c_bMatrixSkinning) {
    // Indices arrive as bytes scaled to 0..1; the weights of the first three
    // bones leave the rest to the fourth.
    ivec4 aiBones = ivec4(TEXCOORD3 * 255.01);
    vec4 vWeights = vec4(TEXCOORD4.xyz, 1.0 - TEXCOORD4.x - TEXCOORD4.y - TEXCOORD4.z);
    mat3x4 mSkin = mat3x4(0.0);
    for (int i = 0; i < 4; i++) {
      int iBone = clamp(aiBones[i], 0, SKINNING_MAX_BONES - 1);
      mSkin += c_amBoneMatrices(iBone) * vWeights[i];
    }
    vPos = vec4(vPos * mSkin, 1.0);
  }
  gl_Position = vPos * c_mModelViewProj;
  v_vTexCoord = TEXCOORD5 * c_vTextureMapping.xy + c_vTextureMapping.zw;
  vec4 vColor = (TEXCOORD2 * c_vMaskGammaExp.x + c_vMaskGammaExp.y) * c_vConstColor;
  vColor.rgb = pow(max(vColor.rgb, vec3(0.0)), vec3(c_vMaskGammaExp.z)) * c_vMaskGammaExp.w;
  v_vColor = vColor;
}
#endif

#ifdef run_defaultPS
#define c_vUnpackNorm REG(0)
#define c_vScreenSizeDepth REG(1)

uniform sampler2D s0;  // sTexture
uniform sampler2D s1;  // t_sIllumAmbOcc
in vec2 v_vTexCoord;
in vec4 v_vColor;

void main() {
  vec4 vColor = v_vColor;
#if PS_VER >= 30
  // The fast lights of the pixel: alpha keeps, colour adds.
  if (c_vScreenSizeDepth.z > 0.0) {
    vec4 vLight = texture(s1, gl_FragCoord.xy * c_vScreenSizeDepth.xy);
    vColor.rgb = vColor.rgb * vLight.a + vLight.rgb * c_vUnpackNorm.y;
  }
#endif
  vec4 vTexel = texture(s0, v_vTexCoord);
  if (c_vUnpackNorm.x >= 0.0) {
    vec3 vHDR = vTexel.rgb * exp2(vTexel.a * 32.0 - 16.0);
#if PS_VER < 30
    vHDR = sqrt(vHDR);
#endif
    vTexel = vec4(vHDR, 1.0);
  }
  o_vColor = vColor * vTexel;
}
#endif
