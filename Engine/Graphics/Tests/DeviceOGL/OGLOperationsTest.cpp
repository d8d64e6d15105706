// Operations of the GL device: cached states, fences, quads in chunks, the
// shared buffers' settings, canvases and shared depth, programs, and the
// guards against bad geometry.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// Drives the GL device through its public calls and checks the outcome in three ways: by the
// device's own records, such as its list of draws and its count of GL calls, by pixels grabbed
// from small canvases, and by asking GL directly. The tests share one device from the test
// environment, so state left by one is seen by the next. That is why several of them end by
// setting states back, unbinding textures or resetting the device.
class OGLOperations : public testing::Test {
protected:
  CGfxDeviceOGL *oo_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    oo_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(oo_pgd, nullptr);
  }
};

TEST_F(OGLOperations, AlphaReferenceAndDepthRangeAreClamped) {
  struct SCase {
    FLOAT c_fRef;
    INDEX c_iExpected;
  };
  // The reference is scaled to 0..255 and rounded, not cut off: 0.25 * 255 = 63.75 gives 64, and
  // 0.5 * 255 = 127.5 gives 128. Values outside 0..1 end at 0 or 255.
  for (const SCase &c : {SCase{0.5f, 128}, SCase{1.7f, 255}, SCase{-0.2f, 0}, SCase{0.25f, 64}}) {
    oo_pgd->SetAlphaFunction(GFX_GREATER, c.c_fRef);
    EXPECT_EQ(oo_pgd->ogl_iAlphaRef, c.c_iExpected) << c.c_fRef;
  }
  // An empty range is widened by 0.001 at its far end, so the maximum stays above the minimum.
  oo_pgd->SetDepthRange(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(oo_pgd->gd_fDepthMin, 0.5f);
  EXPECT_FLOAT_EQ(oo_pgd->gd_fDepthMax, 0.501f);
  oo_pgd->SetDepthRange(-1.0f, 2.0f);
  EXPECT_FLOAT_EQ(oo_pgd->gd_fDepthMin, 0.0f);
  EXPECT_FLOAT_EQ(oo_pgd->gd_fDepthMax, 1.0f);
  oo_pgd->SetAlphaFunction(GFX_GREATER, 0.5f);
}

TEST_F(OGLOperations, FencesTakeTheFirstFreeHandles) {
  INDEX iFirst = 0, iSecond = 0;
  EXPECT_TRUE(oo_pgd->InsertFence(iFirst));
  EXPECT_TRUE(oo_pgd->InsertFence(iSecond));
  // Handles start at 1. The exact values hold only while no fence from elsewhere is still alive on
  // the shared device.
  EXPECT_EQ(iFirst, 1);
  EXPECT_EQ(iSecond, 2);
  oo_pgd->WaitForFence(iFirst);
  EXPECT_FALSE(oo_pgd->IsFencePending(iFirst));
  oo_pgd->DeleteFence(iFirst);
  oo_pgd->DeleteFence(iSecond);
  // Asking about a deleted handle must answer "not pending" rather than wait or fail.
  EXPECT_FALSE(oo_pgd->IsFencePending(iFirst));
}

TEST_F(OGLOperations, QuadsAreDrawnInChunksOfTheQuadIndexBuffer) {
  // One quad more than a chunk holds. A quad takes 6 indices and 4 vertices, so a full chunk of
  // 10922 quads has 65532 indices and 43688 vertices, and the last quad needs a second draw.
  const INDEX ctQuads = 10923;
  std::vector<Vector3f> av((size_t)ctQuads * 4, Vector3f(0, 0, 0));
  gfuSetSimpleShader(GFU_SHD_POS);
  oo_pgd->ResetStreams(0xFFFF);
  oo_pgd->SetStreamFromMemory(GFU_SSI_POS, av.data(), GFX_FLOAT3, (SLONG)(av.size() * sizeof(Vector3f)), 12);
  oo_pgd->DrawPrimitives(GFX_QUADS, ctQuads, 0);
  // The exact count needs the list to be free of draws made by earlier tests, so the device must
  // not let it pile up over calls.
  ASSERT_EQ(oo_pgd->ogl_adrDraws.size(), 2u);
  EXPECT_EQ(oo_pgd->ogl_adrDraws[0].dr_ctElements, 10922 * 6);
  EXPECT_EQ(oo_pgd->ogl_adrDraws[1].dr_ctElements, 6);
  // The vertices start wherever the shared stream buffer stands; the second
  // chunk starts right after the first one's quads.
  EXPECT_EQ(oo_pgd->ogl_adrDraws[1].dr_iBaseVertex - oo_pgd->ogl_adrDraws[0].dr_iBaseVertex, 43688);
}

TEST_F(OGLOperations, AStreamWithoutABufferDrawsNothing) {
  gfuSetSimpleShader(GFU_SHD_POS);
  oo_pgd->ResetStreams(0xFFFF);
  // Buffer 0 with an offset that is no address: bound empty, never read.
  oo_pgd->SetStream(GFU_SSI_POS, 0, GFX_FLOAT3, 0x1000, 48, 12);
  // With no bytes and no address the stream cannot cover the three vertices of the triangle below,
  // so the draw is dropped before GL could read from 0x1000.
  EXPECT_EQ(oo_pgd->ogl_astStreams[GFU_SSI_POS].st_slBytes, 0);
  EXPECT_EQ(oo_pgd->ogl_astStreams[GFU_SSI_POS].st_pvAddress, nullptr);
  oo_pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
  EXPECT_TRUE(oo_pgd->ogl_adrDraws.empty());
}

TEST_F(OGLOperations, DrawsBeyondTheirDataAreDropped) {
  // Four vertices of 12 bytes make 48 bytes, the limit that the draws below are measured against.
  const Vector3f av[4] = {};
  gfuSetSimpleShader(GFU_SHD_POS);
  oo_pgd->ResetStreams(0xFFFF);
  oo_pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), 12);
  // An index outside the draw's vertex range.
  const UWORD auwBad[3] = {0, 1, 10};
  oo_pgd->SetIndicesFromMemory(auwBad, 3, GFX_UWORD);
  // The draw declares 4 vertices, so the indices allowed are 0 to 3. Index 10 would read past the
  // array, and the whole draw is dropped.
  oo_pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 1, 4, 0);
  EXPECT_TRUE(oo_pgd->ogl_adrDraws.empty());
  // A vertex range beyond the stream.
  const UWORD auwGood[3] = {0, 1, 2};
  oo_pgd->SetIndicesFromMemory(auwGood, 3, GFX_UWORD);
  // These indices are fine, but 8 declared vertices need 96 bytes and the stream has 48. The
  // declared range is checked by itself, whatever the indices use.
  oo_pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 1, 8, 0);
  EXPECT_TRUE(oo_pgd->ogl_adrDraws.empty());
  // Without indices the vertex count comes from the primitives: 2 triangles need 6 vertices, or 72
  // bytes.
  oo_pgd->DrawPrimitives(GFX_TRIANGLES, 2, 0);
  EXPECT_TRUE(oo_pgd->ogl_adrDraws.empty());
  // In range: drawn.
  oo_pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 1, 4, 0);
  // Streams and indices are still those set before the dropped draws, so a refusal must leave the
  // bindings usable.
  EXPECT_EQ(oo_pgd->ogl_adrDraws.size(), 1u);
}

TEST_F(OGLOperations, SharedBufferSettingsAreClampedAndStoredBack) {
  d3d_ctCommonVertexBuffers = 1;
  d3d_iCommonVertexBuffersSize = 100000;
  // The reset is the step that takes up the two settings. It writes the clamped values back into
  // the variables, so 1 becomes 2 and 100000 becomes 8192.
  ASSERT_TRUE(oo_pgd->ResetDevice(FALSE, -1, -1));
  EXPECT_EQ(d3d_ctCommonVertexBuffers, 2);
  EXPECT_EQ(d3d_iCommonVertexBuffersSize, 8192);
  // The setting counts in units of 1024 bytes, while the pool size is given in bytes.
  EXPECT_EQ(oo_pgd->GetDynamicGeometryPoolSize(), 8192 * 1024);
  // Values within the limits are left behind, and a second reset makes the device use them in the
  // tests that follow.
  d3d_ctCommonVertexBuffers = 3;
  d3d_iCommonVertexBuffersSize = 4096;
  ASSERT_TRUE(oo_pgd->ResetDevice(FALSE, -1, -1));
}

TEST_F(OGLOperations, MultisampledRenderCanvasesGetTheMostGLAllowsAndAreNotLockable) {
  CRenderCanvas *prc = oo_pgd->CreateRenderCanvas(64, 64, TRUE, GFX_RGBA8, GFX_FORMAT_NONE, 8);
  ASSERT_NE(prc, nullptr);
  const SCanvasSurfaceOGL *pcs = dynamic_cast<const SCanvasSurfaceOGL *>(prc->cv_psSurface);
  ASSERT_NE(pcs, nullptr);
  // A request above the GL limit is lowered to it instead of failing. The check for more than 1
  // makes sure the canvas is truly multisampled, as the rest of the test relies on that.
  EXPECT_EQ(pcs->cs_ctSamples, std::min<INDEX>(8, oo_pgd->ogl_ctMaxSamples));
  EXPECT_GT(pcs->cs_ctSamples, 1);
  EXPECT_FALSE(pcs->cso_bLockable);
  SLONG slPitch = 0;
  // A refused lock is reported by a null pointer, which callers have to check before they write.
  EXPECT_EQ(oo_pgd->LockCanvas(prc, nullptr, GFX_READ, FALSE, slPitch), nullptr);
  // Grabbing resolves the samples.
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
  oo_pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFF336699UL, 1.0f, 0);
  UBYTE *pub = oo_pgd->GrabCanvas(prc, 0, 0, 2, 2, GFX_FACE_NONE, TRUE);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(((ULONG *)pub)[3], 0xFF336699UL);
  memFree(pub);
  oo_pgd->DeleteCanvas(prc);
}

TEST_F(OGLOperations, CanvasesOfOneSampleCountShareTheLargestDepthBuffer) {
  // Two samples: no other canvas of the tests uses them.
  const CGfxDeviceOGL::SSharedDepth &sd = oo_pgd->ogl_asdSharedDepth[2];
  CRenderCanvas *prcA = oo_pgd->CreateRenderCanvas(800, 600, FALSE, GFX_RGBA8, GFX_DMAIN, 2);
  CRenderCanvas *prcB = oo_pgd->CreateRenderCanvas(1024, 256, FALSE, GFX_RGBA8, GFX_DMAIN, 2);
  ASSERT_NE(prcA, nullptr);
  ASSERT_NE(prcB, nullptr);
  // The shared buffer takes the larger value in each direction separately: 800 x 600 and 1024 x
  // 256 together need 1024 x 600, a size neither canvas has.
  EXPECT_EQ(sd.sd_pixWidth, 1024);
  EXPECT_EQ(sd.sd_pixHeight, 600);
  EXPECT_NE(sd.sd_uiBuffer, 0u);
  oo_pgd->DeleteCanvas(prcB);
  // Deleting a canvas works the size out again from those that remain, so the buffer shrinks to
  // 800 x 600. With the last one gone it is freed. The reference sd follows these changes because
  // it points into the device.
  EXPECT_EQ(sd.sd_pixWidth, 800);
  EXPECT_EQ(sd.sd_pixHeight, 600);
  oo_pgd->DeleteCanvas(prcA);
  EXPECT_EQ(sd.sd_uiBuffer, 0u);
}

TEST_F(OGLOperations, LockedRenderCanvasesWriteBack) {
  CRenderCanvas *prc = oo_pgd->CreateRenderCanvas(4, 4, TRUE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  ASSERT_NE(prc, nullptr);
  SLONG slPitch = 0;
  ULONG *pul = (ULONG *)oo_pgd->LockCanvas(prc, nullptr, GFX_WRITE, FALSE, slPitch);
  ASSERT_NE(pul, nullptr);
  EXPECT_EQ(slPitch, 16);
  // Every pixel carries its own index in the low byte, so a flipped row order or a wrong pitch
  // shows up in the value read back. The pixels reach the canvas when it is unlocked.
  for (INDEX i = 0; i < 16; i++) pul[i] = 0xFF000000UL | (ULONG)i;
  oo_pgd->UnlockCanvas(prc);
  UBYTE *pub = oo_pgd->GrabCanvas(prc, 0, 0, 4, 4, GFX_FACE_NONE, TRUE);
  ASSERT_NE(pub, nullptr);
  // Row 1, column 2 (rows top first).
  EXPECT_EQ(((ULONG *)pub)[6], 0xFF000006UL);
  memFree(pub);
  oo_pgd->DeleteCanvas(prc);
}

TEST_F(OGLOperations, TexturesKeepTheirTexelsAndSizes) {
  const INDEX iTexture = oo_pgd->CreateTexture(4, 2, 1, FALSE, GFX_RGBA8);
  ASSERT_NE(iTexture, 0);
  ULONG aul[8];
  for (INDEX i = 0; i < 8; i++) aul[i] = 0x80000000UL | ((ULONG)i << 16) | 0x1234;
  oo_pgd->UploadTexture(iTexture, aul, GFX_RGBA8, 0, 0, 0, 0);
  // The box is left, top, right, bottom, with the last two exclusive. It covers columns 1 and 2 of
  // row 1 in a texture 4 wide, so the first texel locked is 1 * 4 + 1 = 5 and the next is 6.
  const SLONG aslBox[4] = {1, 1, 3, 2};
  const ULONG *pulLocked = (const ULONG *)oo_pgd->LockTexture(iTexture, GFX_FACE_NONE, aslBox, 0, GFX_READ);
  ASSERT_NE(pulLocked, nullptr);
  EXPECT_EQ(pulLocked[0], aul[5]);
  EXPECT_EQ(pulLocked[1], aul[6]);
  oo_pgd->UnlockTexture(iTexture);
  oo_pgd->DeleteTexture(iTexture);
  // Sizes beyond the limit and below 1 make nothing; height 0 makes a cube.
  EXPECT_EQ(oo_pgd->CreateTexture(0, 0, 1, FALSE, GFX_RGBA8), 0);
  EXPECT_EQ(oo_pgd->CreateTexture(gfx_pixMaxTextureSize + 1, 4, 1, FALSE, GFX_RGBA8), 0);
  const INDEX iCube = oo_pgd->CreateTexture(16, 0, 1, TRUE, GFX_RGBA8);
  ASSERT_NE(iCube, 0);
  EXPECT_NE(gfxGetTexture(iCube)->tx_ubFlags & GFXTF_CUBEMAP, 0);
  oo_pgd->DeleteTexture(iCube);
}

TEST_F(OGLOperations, ProgramsReportCompileAndLinkFailuresOnce) {
  void *pvObject = nullptr;
  ULONG ulCompiler = 0;
  // The source declares neither o_vColor nor pc and still has to compile, so the device supplies
  // those declarations. The result 3 stands for success here, against 5 for the failures below.
  EXPECT_EQ(oo_pgd->CreateProgramObject(GFX_PIXEL_PROG, "void main() { o_vColor = pc[0]; }\n", "main", "", pvObject,
                                        ulCompiler, FALSE),
            3);
  EXPECT_NE(ulCompiler, 0u);
  EXPECT_NE(std::string(oo_pgd->DisassembleProgram(pvObject)).find("o_vColor = pc[0]"), std::string::npos);
  oo_pgd->ReleaseProgramObject(GFX_PIXEL_PROG, pvObject);
  struct SCase {
    GfxProgram c_gp;
    const char *c_strSource;  // does not compile, or does not link
  };
  // The first source fails in the compiler on an undeclared name. The second compiles, since f is
  // declared, but cannot link because f has no body. Both must give the same result, a null object
  // and the same log line.
  for (const SCase &c : {SCase{GFX_PIXEL_PROG, "void main() { o_vColor = nothing; }\n"},
                         SCase{GFX_VERTEX_PROG, "void f(void);\nvoid main() { f(); }\n"}}) {
    CLogLines ll(LL_WARNING);
    pvObject = nullptr;
    EXPECT_EQ(oo_pgd->CreateProgramObject(c.c_gp, c.c_strSource, "main", "", pvObject, ulCompiler, FALSE), 5)
      << c.c_strSource;
    EXPECT_EQ(pvObject, nullptr);
    EXPECT_TRUE(ll.HasPrefix("\"main\": ")) << c.c_strSource;
    EXPECT_TRUE(ll.Has("Couldn't compile GPU program!\n")) << c.c_strSource;
  }
  // A declared program compiles at its first bind; one that fails then is
  // remembered as failed and not compiled again.
  const INDEX iProgram = oo_pgd->DeclarePixelProgram("void main() { o_vColor = nothing; }\n", "main", "");
  {
    CLogLines ll(LL_WARNING);
    oo_pgd->SetProgram(GFX_PIXEL_PROG, iProgram);
    EXPECT_EQ(gfxGetProgram(iProgram)->gp_ubState, GFXPS_SOURCE | GFXPS_FAILED);
    const size_t ctLines = ll.Lines().size();
    EXPECT_GT(ctLines, 0u);
    // Binding 0 in between makes the second bind a real change. Otherwise it could be skipped as
    // the program already bound, and the unchanged line count would prove nothing about the failed
    // mark.
    oo_pgd->SetProgram(GFX_PIXEL_PROG, 0);
    oo_pgd->SetProgram(GFX_PIXEL_PROG, iProgram);
    EXPECT_EQ(ll.Lines().size(), ctLines);
  }
  oo_pgd->SetProgram(GFX_PIXEL_PROG, 0);
  oo_pgd->DeleteProgram(iProgram);
}

TEST_F(OGLOperations, UnchangedStatesMakeNoGLCall) {
  // Each entry sets one state to a fixed value, so calling it twice must be a repeat. A setter
  // that caches its state can be covered by adding a line here.
  const std::vector<std::function<void(CGfxDeviceOGL *)>> afSetters = {
    [](CGfxDeviceOGL *p) { p->EnableDepthTest(); },
    [](CGfxDeviceOGL *p) { p->EnableDepthWrite(); },
    [](CGfxDeviceOGL *p) { p->EnableAlphaBlend(); },
    [](CGfxDeviceOGL *p) { p->SetBlendFunction(GFX_SRC_ALPHA, GFX_INV_SRC_ALPHA); },
    [](CGfxDeviceOGL *p) { p->SetBlendOperation(GFX_SUB); },
    [](CGfxDeviceOGL *p) { p->SetDepthFunction(GFX_LESS); },
    [](CGfxDeviceOGL *p) { p->SetDepthRange(0.25f, 0.75f); },
    [](CGfxDeviceOGL *p) { p->SetColorMask(TRUE, FALSE, TRUE, FALSE); },
    [](CGfxDeviceOGL *p) { p->SetCullFace(GFX_FRONT); },
    [](CGfxDeviceOGL *p) { p->SetFrontFace(GFX_CW); },
    [](CGfxDeviceOGL *p) { p->SetPolygonMode(GFX_LINE); },
    [](CGfxDeviceOGL *p) { p->SetPolygonOffset(1.0f, 2.0f); },
    [](CGfxDeviceOGL *p) { p->EnableClipPlanes(3); },
    [](CGfxDeviceOGL *p) { p->SetTextureWrapping(1, GFX_CLAMP, GFX_REPEAT, GFX_CLAMP); },
    [](CGfxDeviceOGL *p) { p->SetTextureFiltering(1, GFX_TRILINEAR, 4, 0.5f); },
    [](CGfxDeviceOGL *p) { p->SetTextureBorderColor(1, 0xFF00FF00UL); },
    [](CGfxDeviceOGL *p) { p->SetTexture(1, gfx_aiDefaultTextures[GFX_TEX_CHECKER], FALSE); },
  };
  for (size_t i = 0; i < afSetters.size(); i++) {
    afSetters[i](oo_pgd);
    // The count is taken after the first call, which may or may not reach GL depending on the
    // state before it. The second call must then leave the count unchanged.
    const ULONG ctCalls = oo_pgd->ogl_ctGLCalls;
    afSetters[i](oo_pgd);
    EXPECT_EQ(oo_pgd->ogl_ctGLCalls, ctCalls) << i;
  }
  // Back to the states the start-up set.
  ASSERT_TRUE(oo_pgd->ResetDevice(FALSE, -1, -1));
}

TEST_F(OGLOperations, CulledFacesFollowTheEngineWinding) {
  CRenderCanvas *prc = oo_pgd->CreateRenderCanvas(8, 8, TRUE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  ASSERT_NE(prc, nullptr);
  // A triangle is drawn when its winding on the screen matches the front face set, and culled when
  // it does not. The four cases cover both windings under both settings.
  struct SCase {
    GfxPolyFace c_gpfFront;
    BOOL c_bClockwiseOnScreen;
    BOOL c_bDrawn;
  };
  // Front faces counter-clockwise, back faces culled: a triangle that turns
  // clockwise on the screen is a back face.
  for (const SCase &c : {SCase{GFX_CCW, TRUE, FALSE}, SCase{GFX_CCW, FALSE, TRUE}, SCase{GFX_CW, TRUE, TRUE},
                         SCase{GFX_CW, FALSE, FALSE}}) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    oo_pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
    oo_pgd->SetFrontFace(c.c_gpfFront);
    oo_pgd->SetCullFace(GFX_BACK);
    // (0, 0), (8, 0), (0, 8) turns clockwise on a screen whose y points down.
    const Vector3f avCW[3] = {Vector3f(0, 0, 0), Vector3f(8, 0, 0), Vector3f(0, 8, 0)};
    const Vector3f avCCW[3] = {Vector3f(0, 0, 0), Vector3f(0, 8, 0), Vector3f(8, 0, 0)};
    gfuSetSimpleShader(GFU_SHD_POS);
    gfuSetSimpleColor(0xFFFFFFFFUL);
    oo_pgd->ResetStreams(0xFFFF);
    oo_pgd->SetStreamFromMemory(GFU_SSI_POS, c.c_bClockwiseOnScreen ? avCW : avCCW, GFX_FLOAT3, sizeof(avCW), 12);
    oo_pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
    // Pixel (0, 0) lies inside both triangles, as they have the same corners in opposite order. It
    // is white if the triangle was drawn and keeps the black of the clear if it was culled.
    UBYTE *pub = oo_pgd->GrabCanvas(prc, 0, 0, 1, 1, GFX_FACE_NONE, TRUE);
    ASSERT_NE(pub, nullptr);
    EXPECT_EQ(*(ULONG *)pub == 0xFFFFFFFFUL, c.c_bDrawn) << c.c_gpfFront << " " << c.c_bClockwiseOnScreen;
    memFree(pub);
  }
  oo_pgd->SetFrontFace(GFX_CCW);
  oo_pgd->DeleteCanvas(prc);
}

TEST_F(OGLOperations, AClipPlaneTurnedOffClipsNothingDrawnAfterIt) {
  CRenderCanvas *prc = oo_pgd->CreateRenderCanvas(8, 8, TRUE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  ASSERT_NE(prc, nullptr);
  // The plane keeps nothing: every point lies 1 behind it.
  const Vector4f vNothing(0, 0, 0, -1);
  struct SCase {
    ULONG c_ulMaskWhileSet;  // the planes on while the plane is given
    ULONG c_ulMaskAtDraw;
    BOOL c_bDrawn;
  };
  // The order matters, as the cases share one device. A plane given while off must be remembered
  // and clip once turned on, which is the fourth case. The last repeats the second to show that
  // the clipped draw before it leaves nothing behind.
  for (const SCase &c : {SCase{1, 1, FALSE}, SCase{1, 0, TRUE}, SCase{0, 0, TRUE}, SCase{0, 1, FALSE},
                         SCase{1, 0, TRUE}}) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    oo_pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
    // Culling is off, so a black pixel can only come from the clip plane and not from the
    // triangle's winding.
    oo_pgd->SetCullFace(GFX_NONE);
    oo_pgd->EnableClipPlanes(c.c_ulMaskWhileSet);
    oo_pgd->SetClipPlane(0, vNothing);
    oo_pgd->EnableClipPlanes(c.c_ulMaskAtDraw);
    const Vector3f av[3] = {Vector3f(0, 0, 0), Vector3f(16, 0, 0), Vector3f(0, 16, 0)};
    gfuSetSimpleShader(GFU_SHD_POS);
    gfuSetSimpleColor(0xFFFFFFFFUL);
    oo_pgd->ResetStreams(0xFFFF);
    oo_pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), 12);
    oo_pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
    UBYTE *pub = oo_pgd->GrabCanvas(prc, 0, 0, 1, 1, GFX_FACE_NONE, TRUE);
    ASSERT_NE(pub, nullptr);
    EXPECT_EQ(*(ULONG *)pub == 0xFFFFFFFFUL, c.c_bDrawn) << c.c_ulMaskWhileSet << " " << c.c_ulMaskAtDraw;
    memFree(pub);
    // Both the mask and the plane are cleared, so the next case cannot pass or fail on the plane
    // of this one.
    oo_pgd->EnableClipPlanes(0);
    oo_pgd->SetClipPlane(0, Vector4f(0, 0, 0, 0));
  }
  oo_pgd->DeleteCanvas(prc);
}

}  // namespace

namespace {

TEST_F(OGLOperations, SRGBReadsDecodeOnlyWhenAsked) {
  ASSERT_TRUE(oo_pgd->ogl_bSRGBDecode);
  const INDEX iTexture = oo_pgd->CreateTexture(1, 1, 1, FALSE, GFX_RGB8);
  const ULONG ulGrey = 0xFF808080UL;
  oo_pgd->UploadTexture(iTexture, &ulGrey, GFX_RGB8, 0, 0, 0, 0);
  CRenderCanvas *prc = oo_pgd->CreateRenderCanvas(2, 2, TRUE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  ASSERT_NE(prc, nullptr);
  struct SCase {
    BOOL c_bSRGB;
    INDEX c_iExpected;  // the red channel drawn
  };
  // 0x80 as sRGB is 0.216 linear.
  for (const SCase &c : {SCase{FALSE, 0x80}, SCase{TRUE, 0x37}, SCase{FALSE, 0x80}}) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    oo_pgd->SetBlendType(GFU_BT_OPAQUE);
    gfuSetSimpleShader(GFU_SHD_POS_TEX);
    gfuSetSimpleColor(0xFFFFFFFFUL);
    oo_pgd->SetTexture(0, iTexture, c.c_bSRGB);
    const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(0, 2, 0), Vector3f(2, 2, 0), Vector3f(2, 0, 0)};
    // All four corners point at the centre of the single texel, so filtering and wrapping cannot
    // change the colour read.
    const Vector2f avTex[4] = {Vector2f(0.5f, 0.5f), Vector2f(0.5f, 0.5f), Vector2f(0.5f, 0.5f), Vector2f(0.5f, 0.5f)};
    oo_pgd->ResetStreams(0xFFFF);
    oo_pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), 12);
    oo_pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), 8);
    oo_pgd->DrawPrimitives(GFX_QUADS, 1, 0);
    UBYTE *pub = oo_pgd->GrabCanvas(prc, 0, 0, 1, 1, GFX_FACE_NONE, TRUE);
    ASSERT_NE(pub, nullptr);
    EXPECT_NEAR((INDEX)((*(ULONG *)pub >> 16) & 0xFF), c.c_iExpected, 1) << c.c_bSRGB;
    memFree(pub);
  }
  // The texture is unbound before it is deleted, so sampler 0 does not keep a texture that is
  // gone.
  oo_pgd->SetTexture(0, 0, FALSE);
  oo_pgd->DeleteCanvas(prc);
  oo_pgd->DeleteTexture(iTexture);
}

}  // namespace

namespace {

// The GL texture bound on a unit for a target.
GLint OGLOperationsBoundTexture(INDEX iUnit, GLenum eBinding) {
  GLint iName = 0;
  // This goes to GL past the device, so it sees a binding the device's cached state has wrong. It
  // also leaves the asked unit active.
  glActiveTexture(GL_TEXTURE0 + iUnit);
  glGetIntegerv(eBinding, &iName);
  return iName;
}

TEST_F(OGLOperations, MakingCanvasesAndTexturesKeepsTheSamplersBindings) {
  const INDEX iChecker = gfx_aiDefaultTextures[GFX_TEX_CHECKER];
  // GL answers with its own texture names, not with engine indices, so the name is taken from the
  // texture's GL object for the comparisons below.
  const GLint iName = (GLint)((const SOGLTexture *)gfxGetTexture(iChecker)->tx_pvObject)->ot_uiName;
  // Binding on sampler 3 leaves its unit the active one.
  oo_pgd->SetTexture(3, 0, FALSE);
  // Sampler 3 was emptied just before, so this bind is a change that reaches GL. Unit 3 is then
  // active, and a canvas or texture made carelessly would replace the checker there.
  oo_pgd->SetTexture(3, iChecker, FALSE);
  CRenderCanvas *prc = oo_pgd->CreateRenderCanvas(4, 4, TRUE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  ASSERT_NE(prc, nullptr);
  EXPECT_EQ(OGLOperationsBoundTexture(3, GL_TEXTURE_BINDING_2D), iName);
  oo_pgd->SetTexture(3, iChecker, FALSE);
  const INDEX iCube = oo_pgd->CreateTexture(4, 0, 1, FALSE, GFX_RGBA8);
  ASSERT_NE(iCube, 0);
  EXPECT_EQ(OGLOperationsBoundTexture(3, GL_TEXTURE_BINDING_2D), iName);
  // A cube map has a binding point of its own on the unit, so the 2D check alone would miss one
  // left bound.
  EXPECT_EQ(OGLOperationsBoundTexture(3, GL_TEXTURE_BINDING_CUBE_MAP), 0);
  oo_pgd->DeleteTexture(iCube);
  oo_pgd->DeleteCanvas(prc);
  oo_pgd->SetTexture(3, 0, FALSE);

  // Textures are edited on unit 0: what sampler 0 had is bound again after.
  oo_pgd->SetTexture(0, iChecker, FALSE);
  const INDEX iMade = oo_pgd->CreateTexture(4, 4, 1, FALSE, GFX_RGBA8);
  ASSERT_NE(iMade, 0);
  const ULONG aulTexels[16] = {};
  // Creating and uploading both have to bind the new texture for editing, so sampler 0 is checked
  // after the two together.
  oo_pgd->UploadTexture(iMade, aulTexels, GFX_RGBA8, 0, 0, 0, 0);
  EXPECT_EQ(OGLOperationsBoundTexture(0, GL_TEXTURE_BINDING_2D), iName);
  oo_pgd->DeleteTexture(iMade);
  oo_pgd->SetTexture(0, 0, FALSE);
}


// Instancing divisors belong to each vertex array: an instanced draw with one
// stream layout must not leave a per-instance stream in another layout's
// array, nor make the device skip resetting it there.
TEST_F(OGLOperations, InstancingDivisorsAreKeptPerVertexArray) {
  CGfxDeviceOGL *pgd = oo_pgd;
  const Vector3f av[4] = {};
  const FLOAT af[16] = {};
  gfuSetSimpleShader(GFU_SHD_POS);
  auto drawWith = [&](GfxUsageType gutSecond, INDEX ctInstances) {
    pgd->ResetStreams(0xFFFF);
    pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), 12);
    pgd->SetStreamFromMemory(10, af, gutSecond, sizeof(af), 16);
    // Bit 10 of the mask marks stream 10 as advancing per instance.
    if (ctInstances > 0) pgd->SetInstancing(1UL << 10, ctInstances);
    pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
    pgd->ResetInstancing();
    GLint iDivisor = -1;
    // GL answers for the vertex array that the draw left bound. Resetting the instancing does not
    // touch that array, which is why the first call still reads 1; the divisor is put right at the
    // next draw with that layout.
    glGetVertexAttribiv(10, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &iDivisor);
    return iDivisor;
  };
  // The two types for stream 10 give two layouts, each with its own array. The instanced draw sets
  // divisor 1 in the first, the colour layout must show 0, and the third call returns to the first
  // array and must bring its 1 back to 0.
  EXPECT_EQ(drawWith(GFX_FLOAT4, 2), 1);
  EXPECT_EQ(drawWith(GFX_COLOR, 0), 0);
  EXPECT_EQ(drawWith(GFX_FLOAT4, 0), 0);
  pgd->ResetStreams(0xFFFF);
}

}  // namespace
