// The ripple shader on the GL device: its vertex program and four pixel
// programs compile on llvmpipe, and a rippled quad over a refraction
// texture matches its reference image (VIMO_WRITE_REFERENCE=1, or a deleted
// image, makes it again from this run).
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Shaders/Ripple/RippleShader.h"
#include "Shaders/ShaderSourcesModule.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Each test gets its device and its programs from the fixture, which skips the test where no GL
// environment starts. One test compiles the programs by their index. The other builds two small
// textures, puts them in a copy of the shader's default arguments and draws a quad through the
// shader streams into a picture it reads back. The same drawing closure runs twice with only the
// bump height changed, so a difference between the two pictures comes from the waves.
#define RSO_CLEAR_COLOR 0xFF203040UL

class OGLRippleShader : public testing::Test {
protected:
  CGfxDeviceOGL *rso_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    rso_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(rso_pgd, nullptr);
    rttDeclareCore("Engine");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    svcStartRippleShader();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after SetUp has skipped or failed; the pointer is still null
    // then and the shader was never started.
    if (rso_pgd != nullptr) svcStopRippleShader();
  }
  // Index 0 counts as a failure without asking the device. Warnings and errors are appended to the
  // caller's string, but a warning alone does not make the result false.
  BOOL Compiles(INDEX iProgram, std::string &strLog) {
    CLogLines ll(LL_ERROR | LL_WARNING);
    const BOOL bOK = iProgram != 0 && rso_pgd->CompileProgram(iProgram, FALSE);
    for (const std::string &str : ll.Lines()) strLog += str;
    return bOK;
  }
};

// A 32 x 32 texture of the pixel function's values.
template<class FPixel> CStaticTexture *RippleNewTexture(ULONG ulFlags, FPixel fPixel) {
  ULONG aul[32 * 32];
  for (INDEX y = 0; y < 32; y++) {
    // Rows follow one another, so pixel (3, 2) is element 2 * 32 + 3 = 67.
    for (INDEX x = 0; x < 32; x++) aul[y * 32 + x] = fPixel(x, y);
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(32, 32, TXF_RGBA8, ulFlags);
  ptx->SetContent((const UBYTE *)aul, FALSE);
  return ptx;
}

// Stripes of colour, as RGBE texels at about their own brightness
// (exponent byte 128).
CStaticTexture *RippleNewRefractionTexture(void) {
  return RippleNewTexture(TXF_MIPMAPS, [](INDEX x, INDEX y) -> ULONG {
    static const ULONG aulStripes[4] = {0x80E04020UL, 0x8020C040UL, 0x802060E0UL, 0x80E0E0E0UL};
    // Stripes are 4 texels wide and move on by one colour every 8 rows: (5, 9) gives 1 + 1 = 2,
    // the third colour. The pattern repeats after 16 texels across and 32 down, so it joins up at
    // the texture's edges.
    return aulStripes[((x / 4) + (y / 8)) % 4];
  });
}

// Waves along u: the normal tilts back and forth in x.
CStaticTexture *RippleNewWaveNormalMap(void) {
  return RippleNewTexture(TXF_NORMAP, [](INDEX x, INDEX) -> ULONG {
    // One wave takes 16 texels, so two whole waves fit and the edges join.
    const FLOAT fTilt = 0.6f * std::sin(x * 3.14159265f / 8.0f);
    // Maps -1..1 to 0..255 with the sign turned: at x = 4 the tilt is 0.6 and the byte 51, at x =
    // 12 it is -0.6 and the byte 204. No tilt gives 127.5, rounded to 128.
    const ULONG ulX = (ULONG)std::lround((1.0f - fTilt) * 0.5f * 255.0f);
    return 0xFF000000UL | (ulX << 16) | (0x80UL << 8);
  });
}

// Expects a current device and view. The refraction texture in the arguments decides which pixel
// program the check at the end looks for.
void RippleDrawQuad(CRippleShader *psh, CRippleShaderArgs *psa) {
  static const Vector3f avQuad[4] = {Vector3f(-0.8f, 0.8f, 0), Vector3f(-0.8f, -0.8f, 0), Vector3f(0.8f, -0.8f, 0),
                                     Vector3f(0.8f, 0.8f, 0)};
  static const Vector3f avNormals[4] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
  static const Vector4f avTangents[4] = {Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1),
                                         Vector4f(1, 0, 0, 1)};
  static const Vector2f avUVs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
  gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity());
  // The box has the extents of the quad below and must follow it if the corners change.
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(-0.8f, -0.8f, 0, 0.8f, 0.8f, 0), TRUE, FALSE);
  shaResetStreams();
  shaSetPrimitives(GFX_TRIANGLES, 2, 0);
  shaSetStreamFromMemory(SHA_POSITION, avQuad, GFX_FLOAT3, sizeof(avQuad), 12, IDENT());
  shaSetStreamFromMemory(SHA_NORMAL, avNormals, GFX_FLOAT3, sizeof(avNormals), 12, IDENT());
  shaSetStreamFromMemory(SHA_TANGENT, avTangents, GFX_FLOAT4, sizeof(avTangents), 16, IDENT());
  // The stream's name is what the arguments' bump UV map refers to; the two must stay equal for
  // the waves to find their coordinates.
  shaSetStreamFromMemory(SHA_TEXCOORD0, avUVs, GFX_FLOAT2, sizeof(avUVs), 8, IDENT("Waves"));
  shaSetStreamFromMemory(SHA_INDEX, auwIndices, GFX_UWORD, sizeof(auwIndices), 2, IDENT());
  EXPECT_EQ(psh->Render(psa, SHA_RENDER_FLAGS_NORMAL), 1);
  // With a refraction texture and no reflection: the cube variation.
  const INDEX iExpected = sha_rspRipplePrograms.rsp_aiPixel[psa->sp_ptxRefraction.value != nullptr ? RIPPLE_PS_CUBE
                                                                                                 : RIPPLE_PS_CUBE_NO_REFRACTION];
  // The device still holds the program of the draw just made, which shows the variation that was
  // picked.
  EXPECT_EQ(gfx_pGfxDevice->gd_iPixelProgram, iExpected);
}

TEST_F(OGLRippleShader, ProgramsCompileInEveryVariation) {
  std::string strLog;
  EXPECT_TRUE(Compiles(sha_rspRipplePrograms.rsp_iVertex, strLog)) << strLog;
  for (INDEX i = 0; i < RIPPLE_PIXEL_PROGRAMS; i++) {
    // A fresh string for each program, since Compiles appends and would mix the logs.
    std::string strPixelLog;
    EXPECT_TRUE(Compiles(sha_rspRipplePrograms.rsp_aiPixel[i], strPixelLog)) << "pixel " << i << "\n" << strPixelLog;
  }
}

TEST_F(OGLRippleShader, ARippledSurfaceOverARefractionTexture) {
  Ptr<CRippleShader> psh = new (mdTypeOf<CRippleShader>()) CRippleShader;
  // A clone, so that the settings below do not change the shader's shared defaults; the test
  // deletes it at the end.
  CRippleShaderArgs *psa = static_cast<CRippleShaderArgs *>(psh->GetDefaultArgs()->Clone());
  Ptr<CTexture> ptxRefraction = RippleNewRefractionTexture();
  Ptr<CTexture> ptxWaves = RippleNewWaveNormalMap();
  psa->sp_ptxRefraction.value = ptxRefraction;
  psa->sp_ptxBumpMap1.value = ptxWaves;
  psa->sp_idBumpUVMap1.value = IDENT("Waves");
  psa->sp_fBumpHeight1.value = 0.1f;
  // Zero speeds keep the waves in place, so that the picture does not depend on when it is drawn.
  psa->sp_fBumpSpeedU1.value = 0.0f;
  psa->sp_fBumpSpeedV1.value = 0.0f;
  // Captures by reference, so a later change to the arguments shows in the next picture. The
  // lights are reset for each picture.
  auto Draw = [&](CDrawPort *pdp) {
    renResetShaderLights();
    cubePictureDrawInView(pdp, RSO_CLEAR_COLOR, [&]() { RippleDrawQuad(psh, psa); });
  };
  CLogLines ll(LL_ERROR | LL_WARNING);
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(CUBE_PICTURE_SIZE, CUBE_PICTURE_SIZE, Draw);
  // The message is evaluated only when the check fails, so the first line is not read from an
  // empty list.
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
  // Ends the test on a wrong size, because the corner check below indexes into the picture.
  ASSERT_EQ(aul.size(), (size_t)CUBE_PICTURE_SIZE * CUBE_PICTURE_SIZE);
  // The corner keeps the clear colour; flat bumps show the stripes
  // unmoved, the waves move them.
  EXPECT_EQ(aul[1 * CUBE_PICTURE_SIZE + 1] & 0xFFFFFF, RSO_CLEAR_COLOR & 0xFFFFFF);
  psa->sp_fBumpHeight1.value = 0.0f;
  const std::vector<ULONG> aulFlat = gfxTestDrawAndGrab(CUBE_PICTURE_SIZE, CUBE_PICTURE_SIZE, Draw);
  // Compares whole pictures; one differing pixel is enough.
  EXPECT_NE(aul, aulFlat);
  CUBE_PICTURE_EXPECT_MATCH("ogl_ripple_over_refraction.ppm", aul);
  obDeleteObject(psa);
}

}  // namespace
