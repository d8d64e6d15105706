// The register files of the GL device: a draw writes only the blocks whose
// registers changed into the register ring, a pixel program gets the pixel
// registers changed since it last drew, a draw that repeats the last one
// sends nothing but the draw, and the ring going round keeps every draw
// right.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// Positions are clip space; the colour is vertex register 5 times pixel
// register 2 plus pixel register 3 (the second pixel program: register 4).
const char *const orf_strVertex =
  "in vec3 TEXCOORD0;\n"
  "out vec4 v_vColor;\n"
  "void main() { gl_Position = vec4(TEXCOORD0, 1.0); v_vColor = vc[5] * float(vb[1].x != 0 ? 0 : 1); }\n";
const char *const orf_strPixelA = "in vec4 v_vColor;\nvoid main() { o_vColor = v_vColor * pc[2] + pc[3]; }\n";
const char *const orf_strPixelB = "in vec4 v_vColor;\nvoid main() { o_vColor = v_vColor * pc[2] + pc[4]; }\n";

class OGLRegisterFiles : public testing::Test {
public:
  CGfxDeviceOGL *orf_pgd = nullptr;
  CRenderCanvas *orf_prc = nullptr;
  INDEX orf_iVertex = 0, orf_iPixelA = 0, orf_iPixelB = 0;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    orf_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(orf_pgd, nullptr);
    orf_prc = orf_pgd->CreateRenderCanvas(4, 4, TRUE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    ASSERT_NE(orf_prc, nullptr);
    orf_iVertex = orf_pgd->DeclareVertexProgram(orf_strVertex, "main", "");
    orf_iPixelA = orf_pgd->DeclarePixelProgram(orf_strPixelA, "main", "");
    orf_iPixelB = orf_pgd->DeclarePixelProgram(orf_strPixelB, "main", "");
    SetVertex(5, 1, 1, 1, 1);
    SetPixel(2, 1, 1, 1, 1);
    SetPixel(3, 0, 0, 0, 0);
    SetPixel(4, 0, 0, 0, 0);
  }
  void TearDown() override {
    if (orf_pgd == nullptr) return;
    orf_pgd->SetProgram(GFX_VERTEX_PROG, 0);
    orf_pgd->SetProgram(GFX_PIXEL_PROG, 0);
    for (INDEX i : {orf_iVertex, orf_iPixelA, orf_iPixelB}) orf_pgd->DeleteProgram(i);
    const FLOAT afZero[4] = {};
    for (INDEX i : {2, 3, 4}) orf_pgd->SetPixelProgramConstantsF(i, 1, afZero);
    orf_pgd->SetVertexProgramConstantsF(5, 1, afZero);
    const BOOL bFalse = FALSE;
    orf_pgd->SetVertexProgramConstantsB(1, 1, &bFalse);
    if (orf_prc != nullptr) orf_pgd->DeleteCanvas(orf_prc);
  }
  void SetVertex(INDEX i, FLOAT r, FLOAT g, FLOAT b, FLOAT a) {
    const FLOAT af[4] = {r, g, b, a};
    orf_pgd->SetVertexProgramConstantsF(i, 1, af);
  }
  void SetPixel(INDEX i, FLOAT r, FLOAT g, FLOAT b, FLOAT a) {
    const FLOAT af[4] = {r, g, b, a};
    orf_pgd->SetPixelProgramConstantsF(i, 1, af);
  }
  // Draws the canvas full with the pixel program; the colour drawn (0xAARRGGBB).
  ULONG Draw(INDEX iPixel) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, orf_prc->cv_pdpDrawPort, GFX_DRAW_2D);
    orf_pgd->SetBlendType(GFU_BT_OPAQUE);
    orf_pgd->SetCullFace(GFX_NONE);
    // No alpha test, whatever an earlier draw left: a colour of alpha 0 is drawn.
    orf_pgd->DisableAlphaTest(FALSE);
    orf_pgd->SetProgram(GFX_VERTEX_PROG, orf_iVertex);
    orf_pgd->SetProgram(GFX_PIXEL_PROG, iPixel);
    static const Vector3f av[4] = {Vector3f(-1, -1, 0), Vector3f(-1, 1, 0), Vector3f(1, 1, 0), Vector3f(1, -1, 0)};
    orf_pgd->ResetStreams(0xFFFF);
    orf_pgd->SetStreamFromMemory(0, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
    orf_pgd->DrawPrimitives(GFX_QUADS, 1, 0);
    UBYTE *pub = orf_pgd->GrabCanvas(orf_prc, 1, 1, 2, 2, GFX_FACE_NONE, TRUE);
    const ULONG ul = pub != nullptr ? *(const ULONG *)pub : 0;
    memFree(pub);
    return ul;
  }
};

TEST_F(OGLRegisterFiles, ADrawWritesOnlyWhatChangedSinceTheLastDraw) {
  EXPECT_EQ(Draw(orf_iPixelA), 0xFFFFFFFFUL);
  struct SCase {
    const char *c_strWhat;
    std::function<void(OGLRegisterFiles *)> c_fChange;
    ULONG c_ctRanges;        // block ranges written
    ULONG c_ctPixelUploads;  // pixel uniform arrays given
    ULONG c_ulColor;
  };
  const SCase ac[] = {
    {"nothing", [](OGLRegisterFiles *) {}, 0, 0, 0xFFFFFFFFUL},
    {"a vertex register to its value", [](OGLRegisterFiles *p) { p->SetVertex(5, 1, 1, 1, 1); }, 0, 0, 0xFFFFFFFFUL},
    {"a pixel register to its value", [](OGLRegisterFiles *p) { p->SetPixel(2, 1, 1, 1, 1); }, 0, 0, 0xFFFFFFFFUL},
    {"a vertex register", [](OGLRegisterFiles *p) { p->SetVertex(5, 1, 0, 0, 1); }, 1, 0, 0xFFFF0000UL},
    {"a pixel register", [](OGLRegisterFiles *p) { p->SetPixel(3, 0, 1, 0, 0); }, 0, 1, 0xFFFFFF00UL},
    {"two pixel registers", [](OGLRegisterFiles *p) {
       p->SetPixel(2, 0, 0, 0, 1);
       p->SetPixel(3, 0, 0, 1, 0);
     }, 0, 1, 0xFF0000FFUL},
    {"a vertex boolean", [](OGLRegisterFiles *p) {
       const BOOL bTrue = TRUE;
       p->orf_pgd->SetVertexProgramConstantsB(1, 1, &bTrue);
     }, 1, 0, 0x000000FFUL},
    // While the test is off the program bound has no alpha test to give it to.
    {"the alpha test's function while it is off", [](OGLRegisterFiles *p) {
       p->orf_pgd->SetAlphaFunction(GFX_GREATER, 0.25f);
     }, 0, 0, 0x000000FFUL},
  };
  for (const SCase &c : ac) {
    c.c_fChange(this);
    const ULONG ctRanges = orf_pgd->ogl_ctRegisterRanges, ctUploads = orf_pgd->ogl_ctPixelUploads;
    EXPECT_EQ(Draw(orf_iPixelA), c.c_ulColor) << c.c_strWhat;
    EXPECT_EQ(orf_pgd->ogl_ctRegisterRanges - ctRanges, c.c_ctRanges) << c.c_strWhat;
    EXPECT_EQ(orf_pgd->ogl_ctPixelUploads - ctUploads, c.c_ctPixelUploads) << c.c_strWhat;
  }
  orf_pgd->SetAlphaFunction(GFX_GREATER, 0.5f);
}

TEST_F(OGLRegisterFiles, ARepeatedDrawSendsOnlyTheDraw) {
  Draw(orf_iPixelA);
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, orf_prc->cv_pdpDrawPort, GFX_DRAW_2D);
  static const Vector3f av[4] = {Vector3f(-1, -1, 0), Vector3f(-1, 1, 0), Vector3f(1, 1, 0), Vector3f(1, -1, 0)};
  auto DrawAgain = [&]() {
    orf_pgd->SetProgram(GFX_VERTEX_PROG, orf_iVertex);
    orf_pgd->SetProgram(GFX_PIXEL_PROG, orf_iPixelA);
    SetVertex(5, 1, 1, 1, 1);
    orf_pgd->ResetStreams(0xFFFF);
    orf_pgd->SetStreamFromMemory(0, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
    orf_pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  };
  DrawAgain();
  const ULONG ctCalls = orf_pgd->ogl_ctGLCalls;
  const SLONG slRingWrite = orf_pgd->ogl_slRingWrite;
  const SLONG slRegisterWrite = orf_pgd->ogl_srRegisters.sr_slWrite;
  DrawAgain();
  // The draw itself: the vertices, registers, programs and layout are
  // where the last draw left them.
  EXPECT_EQ(orf_pgd->ogl_ctGLCalls - ctCalls, 1u);
  EXPECT_EQ(orf_pgd->ogl_slRingWrite, slRingWrite);
  EXPECT_EQ(orf_pgd->ogl_srRegisters.sr_slWrite, slRegisterWrite);
}

TEST_F(OGLRegisterFiles, EachPixelProgramGetsTheRegistersChangedSinceItLastDrew) {
  SetPixel(2, 0, 0, 0, 0);
  SetPixel(3, 1, 0, 0, 1);
  SetPixel(4, 0, 1, 0, 1);
  EXPECT_EQ(Draw(orf_iPixelA), 0xFFFF0000UL);
  EXPECT_EQ(Draw(orf_iPixelB), 0xFF00FF00UL);
  // Changed while the second program drew: the first gets it at its next draw.
  SetPixel(3, 0, 0, 1, 1);
  EXPECT_EQ(Draw(orf_iPixelB), 0xFF00FF00UL);
  EXPECT_EQ(Draw(orf_iPixelA), 0xFF0000FFUL);
  SetPixel(4, 1, 1, 0, 1);
  EXPECT_EQ(Draw(orf_iPixelA), 0xFF0000FFUL);
  EXPECT_EQ(Draw(orf_iPixelB), 0xFFFFFF00UL);
}

TEST_F(OGLRegisterFiles, TheRingGoesRoundWithoutANewBufferAndEveryDrawKeepsItsRegisters) {
  // Parts of 1024 bytes hold every block while the float file sends only its
  // first registers, whatever an earlier draw used.
  const INDEX ctLiveFloats = orf_pgd->ogl_actLiveRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F];
  orf_pgd->ogl_actLiveRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F] = 8;
  orf_pgd->MakeRegisterRing(1024);
  const GLuint uiBuffer = orf_pgd->ogl_srRegisters.sr_uiBuffer;
  const ULONG ctOverflows = orf_pgd->ogl_srRegisters.sr_ctOverflows;
  // Each draw its own vertex colour and pixel offset, far more than a part holds.
  for (INDEX i = 0; i < 64; i++) {
    const FLOAT f = (FLOAT)((i / 2) % 2);
    SetVertex(5, f, 1 - f, 0, 1);
    SetPixel(3, 0, 0, (FLOAT)(i % 2), 0);
    const ULONG ulExpected = 0xFF000000UL | (f > 0 ? 0xFF0000UL : 0xFF00UL) | (i % 2 ? 0xFFUL : 0);
    ASSERT_EQ(Draw(orf_iPixelA), ulExpected) << i;
    if (i == 40) orf_pgd->ogl_srRegisters.NextPart(orf_pgd);  // a frame's end on the way
  }
  EXPECT_GT(orf_pgd->ogl_srRegisters.sr_ctOverflows, ctOverflows);
  EXPECT_EQ(orf_pgd->ogl_srRegisters.sr_uiBuffer, uiBuffer);
  orf_pgd->ogl_actLiveRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F] = ctLiveFloats;
  orf_pgd->MakeRegisterRing(OGL_REGISTER_PART_SIZE);
}

// Blocks that do not fit one part together still draw: the flush goes round
// once, not for ever.
TEST_F(OGLRegisterFiles, APartTooSmallForEveryBlockDoesNotHoldTheDraw) {
  const INDEX ctLiveFloats = orf_pgd->ogl_actLiveRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F];
  orf_pgd->ogl_actLiveRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F] = 64;  // 1024 bytes alone
  orf_pgd->MakeRegisterRing(1024);
  SetVertex(5, 0, 1, 0, 1);
  for (INDEX i = 0; i < 4; i++) {
    SetPixel(3, 0, 0, (FLOAT)(i % 2), 0);
    EXPECT_EQ(Draw(orf_iPixelA), 0xFF00FF00UL | (i % 2 ? 0xFFUL : 0)) << i;
  }
  orf_pgd->ogl_actLiveRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F] = ctLiveFloats;
  orf_pgd->MakeRegisterRing(OGL_REGISTER_PART_SIZE);
}

TEST_F(OGLRegisterFiles, BytesGivenAgainFromMemoryAreDrawnFromWhereTheyWent) {
  Draw(orf_iPixelA);
  const Vector3f avA[3] = {Vector3f(-1, -1, 0), Vector3f(-1, 3, 0), Vector3f(3, -1, 0)};
  Vector3f avB[3] = {avA[0], avA[1], avA[2]};
  const UWORD auw[3] = {0, 1, 2};
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, orf_prc->cv_pdpDrawPort, GFX_DRAW_2D);
  // Other bytes first, whatever an earlier draw gave.
  const Vector3f avOther[3] = {Vector3f(-1, -1, 0.5f), Vector3f(-1, 3, 0.5f), Vector3f(3, -1, 0.5f)};
  const UWORD auwOther[3] = {2, 1, 0};
  orf_pgd->ResetStreams(0xFFFF);
  orf_pgd->SetStreamFromMemory(0, avOther, GFX_FLOAT3, sizeof(avOther), sizeof(Vector3f));
  orf_pgd->SetIndicesFromMemory(auwOther, 3, GFX_UWORD);
  struct SCase {
    BOOL c_bChangeB;  // B's last vertex moves before the draw
    const Vector3f *c_pv;
    BOOL c_bVerticesWritten, c_bIndicesWritten;
  };
  // The same bytes (at another address too) are not written again; other
  // bytes are, and after them the first are other bytes too. The indices
  // never change.
  const SCase ac[] = {{FALSE, avA, TRUE, TRUE}, {FALSE, avA, FALSE, FALSE}, {FALSE, avB, FALSE, FALSE},
                      {TRUE, avB, TRUE, FALSE}, {FALSE, avA, TRUE, FALSE}};
  for (size_t i = 0; i < sizeof(ac) / sizeof(ac[0]); i++) {
    const SCase &c = ac[i];
    if (c.c_bChangeB) avB[2].x = 2;
    const SLONG slVertices = orf_pgd->ogl_slRingWrite;
    const SLONG slIndices = orf_pgd->ogl_aslIndexWrite[0];
    orf_pgd->ResetStreams(0xFFFF);
    orf_pgd->SetStreamFromMemory(0, c.c_pv, GFX_FLOAT3, sizeof(avA), sizeof(Vector3f));
    orf_pgd->SetIndicesFromMemory(auw, 3, GFX_UWORD);
    orf_pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 1, 3, 0);
    EXPECT_EQ(orf_pgd->ogl_slRingWrite != slVertices, c.c_bVerticesWritten) << i;
    EXPECT_EQ(orf_pgd->ogl_aslIndexWrite[0] != slIndices, c.c_bIndicesWritten) << i;
    EXPECT_EQ(orf_pgd->ogl_adrDraws.size(), 1u) << i;
  }
}

}  // namespace
