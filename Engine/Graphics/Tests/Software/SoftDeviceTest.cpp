// The software device's operations: textures, states, constants, clears,
// scissors, streams and indices.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/Texture/Pixels/YV12Pictures.h"

namespace {

using SoftDevice = SoftDeviceFixture;

// Other sizes are kept in the next powers of two up, without mipmaps.
TEST_F(SoftDevice, TexturesArePowersOfTwoWithTheirWholeChain) {
  struct SCase {
    PIX pixWidth, pixHeight;
    BOOL bMipmaps;
    ULONG ulBytes;  // 0: refused
  } acase[] = {
    {64, 32, TRUE, (2048 + 512 + 128 + 32 + 8 + 2 + 1) * 4},
    {64, 32, FALSE, 2048 * 4},
    {1, 1, TRUE, 4},
    {100, 64, FALSE, 128 * 64 * 4},
    {3, 14, TRUE, 4 * 16 * 4},
    {40000, 4, FALSE, 0},
    {64, 0, FALSE, 0},
    {0, 64, FALSE, 0},
    {32768, 32768, FALSE, 0},  // more than the record's 32 bits of size
  };
  for (const SCase &c : acase) {
    const INDEX iTexture = sdf_pgd->CreateTexture(c.pixWidth, c.pixHeight, 1, c.bMipmaps, GFX_RGBA8);
    if (c.ulBytes == 0) {
      EXPECT_EQ(iTexture, 0) << c.pixWidth << "x" << c.pixHeight;
      continue;
    }
    const SGfxTexture *ptx = gfxGetTexture(iTexture);
    ASSERT_NE(ptx, nullptr);
    EXPECT_EQ(ptx->tx_ulSize, c.ulBytes);
    EXPECT_GE(memGetUsableSize(ptx->tx_pvObject), (size_t)c.ulBytes);
    EXPECT_EQ(ptx->tx_ubFormat, GFX_RGBA8);
    sdf_pgd->DeleteTexture(iTexture);
  }
}

TEST_F(SoftDevice, UploadsStayInsideTheTexture) {
  const INDEX iTexture = sdf_pgd->CreateTexture(4, 2, 1, TRUE, GFX_RGBA8);
  // Levels 4x2, 2x1, 1x1; the source offers more levels than the texture has.
  std::vector<ULONG> aulSource(64);
  for (size_t i = 0; i < aulSource.size(); i++) aulSource[i] = 0xFF000000UL | (ULONG)i;
  sdf_pgd->UploadTexture(iTexture, aulSource.data(), GFX_RGBA8, 0, 20, 0, 0);
  const ULONG *pul = (const ULONG *)gfxGetTexture(iTexture)->tx_pvObject;
  for (INDEX i = 0; i < 11; i++) EXPECT_EQ(pul[i], aulSource[(size_t)i]) << i;
  // From level 1 on: the source starts at level 1.
  sdf_pgd->UploadTexture(iTexture, aulSource.data() + 32, GFX_RGBA8, 1, 1, 0, 0);
  EXPECT_EQ(pul[8], aulSource[32]);
  EXPECT_EQ(pul[9], aulSource[33]);
  EXPECT_EQ(pul[10], aulSource[10]);
  // A first level past the chain, and a texture without mipmaps, write nothing more.
  sdf_pgd->UploadTexture(iTexture, aulSource.data(), GFX_RGBA8, 5, 9, 0, 0);
  EXPECT_EQ(pul[10], aulSource[10]);
  const INDEX iFlat = sdf_pgd->CreateTexture(2, 2, 1, FALSE, GFX_RGBA8);
  sdf_pgd->UploadTexture(iFlat, aulSource.data(), GFX_RGBA8, 0, 3, 0, 0);
  EXPECT_EQ(((const ULONG *)gfxGetTexture(iFlat)->tx_pvObject)[3], aulSource[3]);
  sdf_pgd->DeleteTexture(iTexture);
  sdf_pgd->DeleteTexture(iFlat);
}

// A movie's planar picture fills the first level as opaque pixels.
TEST_F(SoftDevice, PlanarPicturesFillTheFirstLevel) {
  const INDEX iTexture = sdf_pgd->CreateTexture(4, 2, 1, TRUE, GFX_YUV);
  std::vector<UBYTE> aubY(8, 235), aubUV(2, 128);
  SYV12Planes yp;
  yp.yp_pubY = aubY.data();
  yp.yp_pubU = yp.yp_pubV = aubUV.data();
  yp.yp_slStrideY = 4;
  yp.yp_slStrideUV = 2;
  sdf_pgd->UploadTexture(iTexture, &yp, GFX_YV12, 0, 0, 0, 0);
  const ULONG *pul = (const ULONG *)gfxGetTexture(iTexture)->tx_pvObject;
  for (INDEX i = 0; i < 8; i++) EXPECT_EQ(pul[i], 0xFFFFFFFFUL) << i;
  EXPECT_EQ(pul[8], 0u) << "the next level is left alone";
  // Planes too narrow for the texture write nothing.
  yp.yp_slStrideY = 3;
  aubY.assign(8, 16);
  sdf_pgd->UploadTexture(iTexture, &yp, GFX_YV12, 0, 0, 0, 0);
  EXPECT_EQ(pul[0], 0xFFFFFFFFUL);
  sdf_pgd->DeleteTexture(iTexture);
}

TEST_F(SoftDevice, CompressedLevelsAreDecoded) {
  const INDEX iTexture = sdf_pgd->CreateTexture(4, 4, 1, TRUE, GFX_RGBA8);
  // DXT1 levels 4x4, 2x2 and 1x1, one block each of red, green and blue.
  const UBYTE aubBlocks[24] = {0x00, 0xF8, 0, 0, 0, 0, 0, 0, 0xE0, 0x07, 0, 0, 0, 0, 0, 0, 0x1F, 0x00, 0, 0, 0, 0, 0, 0};
  sdf_pgd->UploadTexture(iTexture, aubBlocks, GFX_RGBc, 0, 2, 0, 0);
  const ULONG *pul = (const ULONG *)gfxGetTexture(iTexture)->tx_pvObject;
  for (INDEX i = 0; i < 16; i++) EXPECT_EQ(pul[i], 0xFFFF0000UL) << i;
  for (INDEX i = 16; i < 20; i++) EXPECT_EQ(pul[i], 0xFF00FF00UL) << i;
  EXPECT_EQ(pul[20], 0xFF0000FFUL);
  sdf_pgd->DeleteTexture(iTexture);
}

// The uncompressed formats of textures and fonts read as the GL device samples
// them: luminance in all three channels, an alpha-only format white.
TEST_F(SoftDevice, UncompressedFormatsAreExpandedToColours) {
  struct SCase {
    GfxColorFormat gcf;
    std::vector<UBYTE> aubTexel;
    ULONG ulExpected;
  } acase[] = {
    {GFX_RGB8, {0x30, 0x20, 0x10, 0x00}, 0xFF102030UL},
    {GFX_LA8, {0x40, 0x80}, 0x80404040UL},
    {GFX_L8, {0x40}, 0xFF404040UL},
    {GFX_A8, {0x80}, 0x80FFFFFFUL},
    {GFX_L16, {0x00, 0x40}, 0xFF404040UL},
    {GFX_RGBA16, {0, 0xFF, 0, 0x80, 0, 0x40, 0, 0x20}, 0x20FF8040UL},
    {GFX_RGB5, {0x00, 0xF8}, 0xFFFF0000UL},
    {GFX_RGBA4, {0x21, 0x8F}, 0x88FF2211UL},
  };
  for (const SCase &c : acase) {
    const INDEX iTexture = sdf_pgd->CreateTexture(1, 1, 1, FALSE, GFX_RGBA8);
    sdf_pgd->UploadTexture(iTexture, c.aubTexel.data(), c.gcf, 0, 0, 0, 0);
    EXPECT_EQ(*(const ULONG *)gfxGetTexture(iTexture)->tx_pvObject, c.ulExpected) << c.gcf;
    sdf_pgd->DeleteTexture(iTexture);
  }
}

// A texture made for a format reads its uploads as that format does; one of a
// size that is no power of two is resampled into its kept size.
TEST_F(SoftDevice, TexelsFollowTheFormatAndSizeTheTextureWasMadeFor) {
  struct SCase {
    GfxColorFormat gcfMade;
    ULONG ulSource, ulExpected;
  } acase[] = {
    {GFX_A8, 0x80000000UL, 0x80FFFFFFUL},
    {GFX_L8, 0x40FF0000UL, 0xFF363636UL},
    {GFX_LA8, 0x4000FF00UL, 0x40B5B5B5UL},
    {GFX_RGB8, 0x00102030UL, 0xFF102030UL},
    {GFX_RGBA8, 0x40102030UL, 0x40102030UL},
  };
  for (const SCase &c : acase) {
    const INDEX iTexture = sdf_pgd->CreateTexture(1, 1, 1, FALSE, c.gcfMade);
    sdf_pgd->UploadTexture(iTexture, &c.ulSource, GFX_RGBA8, 0, 0, 0, 0);
    EXPECT_EQ(*(const ULONG *)gfxGetTexture(iTexture)->tx_pvObject, c.ulExpected) << c.gcfMade;
    sdf_pgd->DeleteTexture(iTexture);
  }
  // Three columns and three rows kept in four by four: every texel comes
  // from its nearest source texel, the last row and column repeat.
  const ULONG aulSource[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const INDEX iTexture = sdf_pgd->CreateTexture(3, 3, 1, TRUE, GFX_RGBA8);
  sdf_pgd->UploadTexture(iTexture, aulSource, GFX_RGBA8, 0, 0, 0, 0);
  const SGfxTexture *ptx = gfxGetTexture(iTexture);
  ASSERT_EQ(ptx->tx_uwWidth, 4);
  const ULONG *pul = (const ULONG *)ptx->tx_pvObject;
  const ULONG aulExpected[16] = {1, 1, 2, 3, 1, 1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9};
  for (INDEX i = 0; i < 16; i++) EXPECT_EQ(pul[i], aulExpected[i]) << i;
  sdf_pgd->DeleteTexture(iTexture);
}

TEST_F(SoftDevice, DeletingABoundTextureLeavesTheWhiteTexelAndItsHandleComesBack) {
  const INDEX iTexture = sdf_pgd->CreateTexture(2, 2, 1, FALSE, GFX_RGBA8);
  sdf_pgd->SetTexture(0, iTexture, FALSE);
  EXPECT_EQ(sdf_pgd->swr_atxSamplers[0].st_pixWidth, 2);
  sdf_pgd->DeleteTexture(iTexture);
  EXPECT_EQ(sdf_pgd->gd_aiBoundTextures[0], 0);
  EXPECT_EQ(sdf_pgd->swr_atxSamplers[0].st_pixWidth, 1);
  EXPECT_EQ(sdf_pgd->swr_atxSamplers[0].st_pulTexels[0], 0xFFFFFFFFUL);
  EXPECT_EQ(sdf_pgd->CreateTexture(4, 4, 1, FALSE, GFX_RGBA8), iTexture);
  sdf_pgd->DeleteTexture(iTexture);
}

TEST_F(SoftDevice, RenderStates) {
  sdf_pgd->SetDepthRange(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(sdf_pgd->gd_fDepthMin, 0.5f);
  EXPECT_FLOAT_EQ(sdf_pgd->gd_fDepthMax, 0.501f);
  sdf_pgd->SetDepthRange(-1.0f, 2.0f);
  EXPECT_FLOAT_EQ(sdf_pgd->gd_fDepthMin, 0.0f);
  EXPECT_FLOAT_EQ(sdf_pgd->gd_fDepthMax, 1.0f);
  sdf_pgd->SetAlphaFunction(GFX_GREATER, 0.5f);
  EXPECT_EQ(sdf_pgd->swr_ulAlphaRef, 128u);
  sdf_pgd->SetAlphaFunction(GFX_GREATER, 1.7f);
  EXPECT_EQ(sdf_pgd->swr_ulAlphaRef, 255u);
  gfx_bNoAlphaBlending = TRUE;
  sdf_pgd->EnableAlphaBlend();
  EXPECT_FALSE(sdf_pgd->gd_bAlphaBlend);
  gfx_bNoAlphaBlending = FALSE;
  sdf_pgd->EnableAlphaBlend();
  EXPECT_TRUE(sdf_pgd->gd_bAlphaBlend);
  sdf_pgd->SetCullFace(GFX_BACK);
  sdf_pgd->SetCullFace(GFX_FLIP);
  EXPECT_EQ(sdf_pgd->gd_gpfCullFace, GFX_FRONT);
  sdf_pgd->SetCullFace(GFX_NONE);
  sdf_pgd->SetCullFace(GFX_FLIP);
  EXPECT_EQ(sdf_pgd->gd_gpfCullFace, GFX_NONE);
  sdf_pgd->SetFrontFace(GFX_CW);
  EXPECT_FALSE(sdf_pgd->gd_bFrontFaceCCW);
  sdf_pgd->SetFrontFace(GFX_FLIP);
  EXPECT_TRUE(sdf_pgd->gd_bFrontFaceCCW);
  void *pvObject = this;
  ULONG ulCompiler = 0;
  EXPECT_EQ(sdf_pgd->CreateProgramObject(GFX_PIXEL_PROG, "", "main", "", pvObject, ulCompiler, FALSE), 5);
  INDEX iTexture = 0;
  EXPECT_EQ(sdf_pgd->NewTextureCanvas(16, 16, FALSE, GFX_RGBA8, GFX_DMAIN, 0, iTexture), nullptr);
}

TEST_F(SoftDevice, PixelConstantsAreCutAtTheBlock) {
  std::vector<FLOAT> af(4 * 40, 7.0f);
  sdf_pgd->SetPixelProgramConstantsF(250, 40, af.data());
  EXPECT_EQ(sdf_pgd->swr_afConstants[250 * 4], 7.0f);
  EXPECT_EQ(sdf_pgd->swr_afConstants[255 * 4 + 3], 7.0f);
  EXPECT_EQ(sdf_pgd->swr_afConstants[249 * 4 + 3], 0.0f);
  // Outside the block: nothing at all.
  const FLOAT fFirst = sdf_pgd->swr_afConstants[0];
  sdf_pgd->SetPixelProgramConstantsF(256, 1, af.data());
  sdf_pgd->SetPixelProgramConstantsF(-1, 2, af.data());
  EXPECT_EQ(sdf_pgd->swr_afConstants[0], fFirst);
}

TEST_F(SoftDevice, ClearFillsTheDrawPortOrItsClippedRectangle) {
  sdf_pgd->Clear(GFX_COLOR_BUFFER | GFX_DEPTH_BUFFER, 0, 0, -1, -1, 0xFF102030UL, 0.25f, 0);
  EXPECT_EQ(CountPixels(0xFF102030UL), sdf_pixWidth * sdf_pixHeight);
  EXPECT_EQ(Depth(63, 47), DepthBits(0.25f));
  // A sub draw port clears only its rectangle, clipped to what is visible.
  CDrawPort dpSub;
  CDrawPort::GetSubDrawPort(*sdf_pcv->cv_pdpDrawPort, dpSub, Box2l(60, 40, 80, 60));
  sdf_pgd->SetDrawPort(&dpSub, 0);
  sdf_pgd->Clear(GFX_COLOR_BUFFER, 2, 2, 100, 100, 0xFFFFFFFFUL, 1.0f, 0);
  EXPECT_EQ(CountPixels(0xFFFFFFFFUL), 2 * 6);
  EXPECT_EQ(Pixel(62, 42), 0xFFFFFFFFUL);
  EXPECT_EQ(Pixel(61, 42), 0xFF102030UL);
  EXPECT_EQ(Depth(62, 42), DepthBits(0.25f));
  // Within a scissor only.
  sdf_pgd->SetDrawPort(sdf_pcv->cv_pdpDrawPort, 0);
  sdf_pgd->SetScissor(10, 10, 4, 2);
  sdf_pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, 0xFF00FF00UL, 1.0f, 0);
  EXPECT_EQ(CountPixels(0xFF00FF00UL), 8);
  EXPECT_EQ(Pixel(13, 11), 0xFF00FF00UL);
}

TEST_F(SoftDevice, ScissorIsClampedToTheVisibleRectangle) {
  struct SCase {
    PIX l, t, w, h;
    SLONG slLeft, slTop, slRight, slBottom;  // left GFX_SCISSOR_NONE_MIN: off
  } acase[] = {
    {0, 0, -1, -1, GFX_SCISSOR_NONE_MIN, GFX_SCISSOR_NONE_MIN, GFX_SCISSOR_NONE_MAX, GFX_SCISSOR_NONE_MAX},
    {4, 5, 10, 6, 4, 5, 14, 11},
    {-10, -10, 200, 200, 0, 0, 64, 48},
    {70, 50, 5, 5, 64, 48, 64, 48},
  };
  for (const SCase &c : acase) {
    sdf_pgd->SetScissor(c.l, c.t, c.w, c.h);
    EXPECT_EQ(sdf_pgd->gd_slScissorLeft, c.slLeft) << c.l;
    EXPECT_EQ(sdf_pgd->gd_slScissorTop, c.slTop) << c.l;
    EXPECT_EQ(sdf_pgd->gd_slScissorRight, c.slRight) << c.l;
    EXPECT_EQ(sdf_pgd->gd_slScissorBottom, c.slBottom) << c.l;
  }
}

TEST_F(SoftDevice, StreamsFromBuffersNeverReachPastTheBuffer) {
  const FLOAT afVertices[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const INDEX iBuffer = sdf_pgd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, sizeof(afVertices), afVertices);
  ASSERT_NE(iBuffer, 0);
  sdf_pgd->SetStream(0, iBuffer, GFX_FLOAT3, 12, 1000, 0);
  EXPECT_EQ(sdf_pgd->swr_asStreams[0].ss_slSize, 24);
  EXPECT_EQ(sdf_pgd->swr_asStreams[0].ss_iStride, 12);
  EXPECT_EQ((sdf_pgd->swr_uqStreamMask & 0xF), (UQUAD)GFX_FLOAT3);
  sdf_pgd->SetStream(1, iBuffer, GFX_COLOR, 100, 4, 0);
  EXPECT_EQ(sdf_pgd->swr_asStreams[1].ss_pubData, nullptr);
  // Without a buffer the offset is no pointer: the stream stays unbound.
  sdf_pgd->SetStream(2, 0, GFX_FLOAT2, 0x1000, 8, 0);
  EXPECT_EQ(sdf_pgd->swr_asStreams[2].ss_pubData, nullptr);
  EXPECT_EQ(sdf_pgd->LockBufferObject(gfxGetBuffer(iBuffer)->gb_pvObject, FALSE, GFX_WRITE, 30, 8), nullptr);
  EXPECT_NE(sdf_pgd->LockBufferObject(gfxGetBuffer(iBuffer)->gb_pvObject, FALSE, GFX_WRITE, 28, 8), nullptr);
  sdf_pgd->ResetStreams(1);
  EXPECT_EQ(sdf_pgd->swr_asStreams[0].ss_pubData, nullptr);
  EXPECT_EQ(sdf_pgd->swr_uqStreamMask, 0u);
  // Indices: no more than the buffer holds after the first one.
  const UWORD auw[6] = {0, 1, 2, 2, 1, 0};
  const INDEX iIndices = sdf_pgd->CreateBuffer(GFX_STATIC, GFX_UWORD, sizeof(auw), auw);
  sdf_pgd->SetIndices(iIndices, 2, 100);
  EXPECT_EQ(sdf_pgd->swr_ctIndices, 4);
  sdf_pgd->SetIndices(iIndices, 7, 0);
  EXPECT_EQ(sdf_pgd->swr_pvIndices, nullptr);
  sdf_pgd->DeleteBuffer(iBuffer);
  sdf_pgd->DeleteBuffer(iIndices);
}

TEST_F(SoftDevice, StreamsUnboundSinceTheLastDrawAreReset) {
  const FLOAT afPos[9] = {0, 0, 0, 10, 0, 0, 0, 10, 0};
  const COLOR acol[3] = {0xFFFF0000UL, 0xFFFF0000UL, 0xFFFF0000UL};
  sdf_pgd->SetStreamFromMemory(0, afPos, GFX_FLOAT3, sizeof(afPos), 12);
  sdf_pgd->SetStreamFromMemory(3, acol, GFX_COLOR, sizeof(acol), 4);
  sdf_pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
  // Only the mask nibble goes (a caller clearing the format); the next draw
  // resets the stream itself.
  sdf_pgd->swr_uqStreamMask &= ~(0xFULL << 12);
  sdf_pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
  EXPECT_EQ(sdf_pgd->swr_asStreams[3].ss_pubData, nullptr);
  EXPECT_NE(sdf_pgd->swr_asStreams[0].ss_pubData, nullptr);
}

}  // namespace

namespace {

// The shared software device renders depth images into caller memory.
TEST(SoftSharedDevice, DrawsDepthIntoCallerMemory) {
  gfxStartDummyDevice();
  gfxCreateSoftwareRendererDevice();
  CGfxDeviceSWR *pgd = gfx_pSoftwareRenderer;
  ASSERT_NE(pgd, nullptr);
  EXPECT_NE(gfx_pGfxDevice, pgd) << "never the current device";
  CRenderCanvas *pcv = pgd->CreateRenderCanvas(8, 8, TRUE, GFX_RGBA8, GFX_DMAIN, 4);
  ASSERT_NE(pcv, nullptr);
  EXPECT_EQ(pcv->GetSampleCount(), 1);
  // Depth only, and the canvas takes the memory's size.
  std::vector<ULONG> aulDepth(32 * 16, SoftDepthBits(1.0f));
  gfxBindSoftwareCanvasMemory(pgd, pcv, nullptr, aulDepth.data(), 32, 16);
  EXPECT_EQ(pcv->cv_pixWidth, 32);
  EXPECT_EQ(pcv->cv_pdpDrawPort->dp_slVisRight, 32);
  EXPECT_EQ(((SSwrSurface *)pcv->cv_psSurface)->ss_ulBytes, 32u * 16u * 4u);
  pgd->SetDrawPort(pcv->cv_pdpDrawPort, 0);
  Matrix44f m;
  mthMakeOrthographicMatrix(m, 0, 32, 0, 16, 0, -1);
  pgd->SetProjection(m);
  pgd->SetCullFace(GFX_NONE);
  const Vector3f av[3] = {Vector3f(0, 0, 0.5f), Vector3f(32, 0, 0.5f), Vector3f(0, 16, 0.5f)};
  pgd->SetStreamFromMemory(0, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  // The simple shader's routine needs a colour buffer: nothing is drawn.
  pgd->SetProgram(GFX_PIXEL_PROG, 0);
  pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
  EXPECT_EQ(aulDepth[0], SoftDepthBits(1.0f));
  pgd->SetPixelRoutine(swrShadeDepthAlphaTested);
  pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
  EXPECT_EQ(aulDepth[0], SoftDepthBits(0.5f));
  EXPECT_EQ(aulDepth[31 * 1 + 15 * 32], SoftDepthBits(1.0f));
  pgd->DeleteCanvas(pcv);
  gfxDeleteSoftwareRendererDevice();
  EXPECT_EQ(gfx_pSoftwareRenderer, nullptr);
  gfxStopDummyDevice();
}

}  // namespace
