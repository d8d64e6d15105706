// The alpha test on the GL device: it runs in the pixel program, and a draw
// without it binds the program without the discard (so the driver can test
// depth before the program). Turning the test on or off between draws of
// the same program must reach the next draw.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>

namespace {

const char *const oat_strVertex =
  "in vec3 TEXCOORD0;\n"
  "void main() { gl_Position = vec4(TEXCOORD0, 1.0); }\n";
// Red, of the alpha in pixel register 0.
const char *const oat_strPixel = "void main() { o_vColor = vec4(1.0, 0.0, 0.0, pc[0].x); }\n";

class OGLAlphaTest : public testing::Test {
public:
  CGfxDeviceOGL *oat_pgd = nullptr;
  CRenderCanvas *oat_prc = nullptr;
  INDEX oat_iVertex = 0, oat_iPixel = 0;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    oat_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(oat_pgd, nullptr);
    oat_prc = oat_pgd->CreateRenderCanvas(4, 4, TRUE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    ASSERT_NE(oat_prc, nullptr);
    oat_iVertex = oat_pgd->CreateVertexProgram(oat_strVertex, "main", "");
    oat_iPixel = oat_pgd->CreatePixelProgram(oat_strPixel, "main", "");
    ASSERT_NE(oat_iVertex, 0);
    ASSERT_NE(oat_iPixel, 0);
  }
  void TearDown() override {
    if (oat_pgd == nullptr) return;
    oat_pgd->DisableAlphaTest(FALSE);
    oat_pgd->SetAlphaFunction(GFX_GREATER, 0.5f);
    oat_pgd->SetProgram(GFX_VERTEX_PROG, 0);
    oat_pgd->SetProgram(GFX_PIXEL_PROG, 0);
    for (INDEX i : {oat_iVertex, oat_iPixel}) {
      if (i != 0) oat_pgd->DeleteProgram(i);
    }
    const FLOAT afZero[4] = {};
    oat_pgd->SetPixelProgramConstantsF(0, 1, afZero);
    if (oat_prc != nullptr) oat_pgd->DeleteCanvas(oat_prc);
  }
  // Clears the canvas to black and draws it full with the program, the
  // alpha test as asked; whether the draw reached the middle pixel.
  BOOL Draws(FLOAT fAlpha, BOOL bAlphaTest) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, oat_prc->cv_pdpDrawPort, GFX_DRAW_2D);
    oat_pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, 0, 1.0f, 0);
    oat_pgd->SetBlendType(GFU_BT_OPAQUE);
    oat_pgd->SetCullFace(GFX_NONE);
    if (bAlphaTest) {
      oat_pgd->EnableAlphaTest(FALSE);
    } else {
      oat_pgd->DisableAlphaTest(FALSE);
    }
    const FLOAT af[4] = {fAlpha, 0, 0, 0};
    oat_pgd->SetPixelProgramConstantsF(0, 1, af);
    oat_pgd->SetProgram(GFX_VERTEX_PROG, oat_iVertex);
    oat_pgd->SetProgram(GFX_PIXEL_PROG, oat_iPixel);
    static const Vector3f av[4] = {Vector3f(-1, -1, 0), Vector3f(-1, 1, 0), Vector3f(1, 1, 0), Vector3f(1, -1, 0)};
    oat_pgd->ResetStreams(0xFFFF);
    oat_pgd->SetStreamFromMemory(0, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
    oat_pgd->DrawPrimitives(GFX_QUADS, 1, 0);
    UBYTE *pub = oat_pgd->GrabCanvas(oat_prc, 1, 1, 2, 2, GFX_FACE_NONE, TRUE);
    const BOOL bRed = pub != nullptr && pub[0] + pub[1] + pub[2] > 0;
    memFree(pub);
    return bRed;
  }
};

TEST_F(OGLAlphaTest, EachDrawTestsAlphaAsTheStateSaysWithTheSameProgram) {
  oat_pgd->SetAlphaFunction(GFX_GREATER, 0.5f);
  const struct {
    FLOAT c_fAlpha;
    BOOL c_bAlphaTest;
    BOOL c_bDrawn;
  } acs[] = {
    {0.25f, FALSE, TRUE},  {0.25f, TRUE, FALSE}, {0.75f, TRUE, TRUE},
    {0.25f, FALSE, TRUE},  {0.25f, TRUE, FALSE}, {0.25f, TRUE, FALSE},
    {0.75f, FALSE, TRUE},  {0.0f, FALSE, TRUE},  {0.0f, TRUE, FALSE},
  };
  INDEX i = 0;
  for (const auto &c : acs) {
    EXPECT_EQ(Draws(c.c_fAlpha, c.c_bAlphaTest), c.c_bDrawn)
      << "draw " << i << ": alpha " << c.c_fAlpha << ", test " << c.c_bAlphaTest;
    i++;
  }
  // The test's function still applies after the program changed variant.
  oat_pgd->SetAlphaFunction(GFX_LESS, 0.5f);
  EXPECT_TRUE(Draws(0.25f, TRUE));
  EXPECT_FALSE(Draws(0.75f, TRUE));
  EXPECT_TRUE(Draws(0.75f, FALSE));
}

}  // namespace
