// The simple shader's programs. Vertex registers 0..3 hold the object-to-clip
// matrix by rows (gfuSetSimpleShader writes them); pixel register 5 is the
// colour and 6 the output exponent. Streams: 0 positions, 2 texture
// coordinates, 3 colours.

#include "Shaders/Simple/SimpleShaderPrograms.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"

static const char *const sha_astrVertexPrograms[4] = {
  // Position.
  "in vec3 TEXCOORD0;\n"
  "void main() {\n"
  "  vec4 p = vec4(TEXCOORD0, 1.0);\n"
  "  gl_Position = vec4(dot(vc[0], p), dot(vc[1], p), dot(vc[2], p), dot(vc[3], p));\n"
  "}\n",
  // Position, colour.
  "in vec3 TEXCOORD0;\n"
  "in vec4 TEXCOORD3;\n"
  "out vec4 v_vColor;\n"
  "void main() {\n"
  "  vec4 p = vec4(TEXCOORD0, 1.0);\n"
  "  gl_Position = vec4(dot(vc[0], p), dot(vc[1], p), dot(vc[2], p), dot(vc[3], p));\n"
  "  v_vColor = TEXCOORD3;\n"
  "}\n",
  // Position, texture.
  "in vec3 TEXCOORD0;\n"
  "in vec2 TEXCOORD2;\n"
  "out vec2 v_vTexCoord;\n"
  "void main() {\n"
  "  vec4 p = vec4(TEXCOORD0, 1.0);\n"
  "  gl_Position = vec4(dot(vc[0], p), dot(vc[1], p), dot(vc[2], p), dot(vc[3], p));\n"
  "  v_vTexCoord = TEXCOORD2;\n"
  "}\n",
  // Position, texture, colour.
  "in vec3 TEXCOORD0;\n"
  "in vec2 TEXCOORD2;\n"
  "in vec4 TEXCOORD3;\n"
  "out vec2 v_vTexCoord;\n"
  "out vec4 v_vColor;\n"
  "void main() {\n"
  "  vec4 p = vec4(TEXCOORD0, 1.0);\n"
  "  gl_Position = vec4(dot(vc[0], p), dot(vc[1], p), dot(vc[2], p), dot(vc[3], p));\n"
  "  v_vTexCoord = TEXCOORD2;\n"
  "  v_vColor = TEXCOORD3;\n"
  "}\n",
};

static const char *const sha_astrPixelPrograms[4] = {
  // The colour constant.
  "void main() { o_vColor = pow(max(pc[5], vec4(0.0)), pc[6]); }\n",
  // The interpolated colour.
  "in vec4 v_vColor;\n"
  "void main() { o_vColor = pow(max(v_vColor, vec4(0.0)), pc[6]); }\n",
  // Texture times the colour constant.
  "uniform sampler2D s0;\n"
  "in vec2 v_vTexCoord;\n"
  "void main() { o_vColor = pow(max(texture(s0, v_vTexCoord) * pc[5], vec4(0.0)), pc[6]); }\n",
  // Texture times the interpolated colour.
  "uniform sampler2D s0;\n"
  "in vec2 v_vTexCoord;\n"
  "in vec4 v_vColor;\n"
  "void main() { o_vColor = pow(max(texture(s0, v_vTexCoord) * v_vColor, vec4(0.0)), pc[6]); }\n",
};

void shaCreateSimplePrograms(CGfxDevice *pgd) {
  if (pgd == nullptr) return;
  for (INDEX i = 0; i < 4; i++) {
    gfu_aiSimpleVertexPrograms[i] = pgd->CreateVertexProgram(sha_astrVertexPrograms[i], "main", "");
    gfu_aiSimplePixelPrograms[i] = pgd->CreatePixelProgram(sha_astrPixelPrograms[i], "main", "");
  }
}

void shaDeleteSimplePrograms(CGfxDevice *pgd) {
  for (INDEX i = 0; i < 4; i++) {
    if (pgd != nullptr) {
      pgd->DeleteProgram(gfu_aiSimpleVertexPrograms[i]);
      pgd->DeleteProgram(gfu_aiSimplePixelPrograms[i]);
    }
    gfu_aiSimpleVertexPrograms[i] = gfu_aiSimplePixelPrograms[i] = 0;
  }
}
