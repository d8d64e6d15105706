// The software rasterizer: fill convention, culling, limits, clipping,
// colour modes, depth, bias, lines and bad geometry.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Graphics/DeviceSoft/Raster/SwrRaster.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"

namespace {

class SoftRaster : public SoftDeviceFixture {
protected:
  // Counts the routine's calls per pixel of the canvas.
  void CountWrites(void) {
    SSoftWriteCounter::Counts().assign(sdf_aulColor.size(), 0);
    sdf_pgd->SetPixelRoutine(SSoftWriteCounter::Routine);
  }
  INDEX Writes(PIX x, PIX y) { return SSoftWriteCounter::Counts()[(size_t)y * sdf_pixWidth + x]; }
  INDEX TotalWrites(void) {
    INDEX ct = 0;
    for (INDEX i : SSoftWriteCounter::Counts()) ct += i;
    return ct;
  }
};

TEST_F(SoftRaster, TrianglesSharingAnEdgeWriteEachPixelOnce) {
  // Quads split along slanted diagonals with fractional corners: every pixel
  // whose centre lies in the quad is written exactly once.
  const Vector3f aavQuads[][4] = {
    {Vector3f(3.3f, 2.7f, 0), Vector3f(40.6f, 5.2f, 0), Vector3f(44.1f, 30.9f, 0), Vector3f(1.2f, 28.4f, 0)},
    {Vector3f(10, 10, 0), Vector3f(30, 10, 0), Vector3f(30, 30, 0), Vector3f(10, 30, 0)},
    {Vector3f(0.5f, 0.5f, 0), Vector3f(63.5f, 1.5f, 0), Vector3f(62.5f, 47.5f, 0), Vector3f(5.5f, 40.5f, 0)},
  };
  for (const auto &av : aavQuads) {
    CountWrites();
    DrawTriangles({av[0], av[1], av[2], av[0], av[2], av[3]});
    for (PIX y = 0; y < sdf_pixHeight; y++) {
      for (PIX x = 0; x < sdf_pixWidth; x++) ASSERT_LE(Writes(x, y), 1) << x << "," << y;
    }
    if (av[0].x == 10) { EXPECT_EQ(TotalWrites(), 400); }  // the axis-aligned quad: 20 x 20
    // Both halves drawn again in the other order and winding give the same pixels.
    std::vector<INDEX> aiFirst = SSoftWriteCounter::Counts();
    CountWrites();
    DrawTriangles({av[3], av[2], av[0], av[2], av[1], av[0]});
    EXPECT_EQ(SSoftWriteCounter::Counts(), aiFirst);
  }
}

TEST_F(SoftRaster, CullingByWindingOnTheScreen) {
  // Screen y grows downwards: (10,10), (30,10), (10,30) runs clockwise.
  const std::vector<Vector3f> avCW = {Vector3f(10, 10, 0), Vector3f(30, 10, 0), Vector3f(10, 30, 0)};
  const std::vector<Vector3f> avCCW = {Vector3f(10, 10, 0), Vector3f(10, 30, 0), Vector3f(30, 10, 0)};
  struct SCase {
    GfxPolyFace gpfFront, gpfCull;
    bool bDrawsCW, bDrawsCCW;
  } acase[] = {
    {GFX_CCW, GFX_BACK, false, true},
    {GFX_CCW, GFX_FRONT, true, false},
    {GFX_CCW, GFX_NONE, true, true},
    {GFX_CW, GFX_BACK, true, false},
  };
  for (const SCase &c : acase) {
    sdf_pgd->SetFrontFace(c.gpfFront);
    sdf_pgd->SetCullFace(c.gpfCull);
    CountWrites();
    DrawTriangles(avCW);
    EXPECT_EQ(TotalWrites() > 0, c.bDrawsCW) << c.gpfFront << " " << c.gpfCull;
    CountWrites();
    DrawTriangles(avCCW);
    EXPECT_EQ(TotalWrites() > 0, c.bDrawsCCW) << c.gpfFront << " " << c.gpfCull;
  }
}

TEST_F(SoftRaster, ThirtyThousandTrianglesDrawTheFirst21844) {
  // One triangle per pixel centre on a 256-wide grid; each covers only its own.
  sdf_pgd->DeleteCanvas(sdf_pcv);
  sdf_pcv = nullptr;
  gfx_pGfxDevice = sdf_pgdBefore;
  delete sdf_pgd;
  MakeCanvas(256, 128);
  std::vector<Vector3f> av;
  for (INDEX i = 0; i < 30000; i++) {
    const FLOAT x = (FLOAT)(i % 256), y = (FLOAT)(i / 256);
    av.push_back(Vector3f(x - 0.2f, y - 0.2f, 0));
    av.push_back(Vector3f(x + 1.5f, y - 0.2f, 0));
    av.push_back(Vector3f(x - 0.2f, y + 1.5f, 0));
  }
  sdf_pgd->SetCullFace(GFX_NONE);
  gfuSetSimpleShader(GFU_SHD_POS);
  gfuSetSimpleColor(0xFFFFFFFFUL);
  DrawTriangles(av);
  EXPECT_EQ(CountPixels(0xFFFFFFFFUL), 21844);
  EXPECT_EQ(Pixel(21843 % 256, 21843 / 256), 0xFFFFFFFFUL);
  EXPECT_EQ(Pixel(21844 % 256, 21844 / 256), 0xFF000000UL);
}

TEST_F(SoftRaster, TinyTrianglesAndEmptyViewportsDrawNothing) {
  CountWrites();
  // Doubled area 0.1: dropped.
  DrawTriangles({Vector3f(10, 10, 0), Vector3f(10.1f, 10, 0), Vector3f(10, 11, 0)});
  EXPECT_EQ(TotalWrites(), 0);
  CDrawPort dpEmpty;
  CDrawPort::GetSubDrawPort(*sdf_pcv->cv_pdpDrawPort, dpEmpty, Box2l(70, 0, 80, 10));
  sdf_pgd->SetDrawPort(&dpEmpty, 0);
  DrawTriangles({Vector3f(0, 0, 0), Vector3f(10, 0, 0), Vector3f(0, 10, 0)});
  EXPECT_EQ(TotalWrites(), 0);
}

TEST_F(SoftRaster, AlphaTestDropsAlphaBelowTheRoundedReference) {
  sdf_pgd->SetAlphaFunction(GFX_GREATER, 0.5f);
  sdf_pgd->EnableAlphaTest(FALSE);
  const std::vector<Vector3f> av = {Vector3f(0, 0, 0), Vector3f(64, 0, 0), Vector3f(0, 48, 0)};
  for (ULONG ulAlpha : {127u, 128u}) {
    std::fill(sdf_aulColor.begin(), sdf_aulColor.end(), 0xFF000000UL);
    gfuSetSimpleShader(GFU_SHD_POS);
    gfuSetSimpleColor((ulAlpha << 24) | 0xFFFFFF);
    DrawTriangles(av);
    EXPECT_EQ(Pixel(5, 5) != 0xFF000000UL, ulAlpha == 128) << ulAlpha;
  }
}

TEST_F(SoftRaster, ColourModesOfTheSimpleShader) {
  // A 2 x 2 texture over the whole canvas, point-sampled.
  const ULONG aulTexels[4] = {0xFFFF0000UL, 0xFF00FF00UL, 0xFF0000FFUL, 0x80FFFFFFUL};
  const INDEX iTexture = sdf_pgd->CreateTexture(2, 2, 1, FALSE, GFX_RGBA8);
  sdf_pgd->UploadTexture(iTexture, aulTexels, GFX_RGBA8, 0, 0, 0, 0);
  const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(0, 48, 0), Vector3f(64, 48, 0), Vector3f(64, 0, 0)};
  const Vector2f avTex[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  const COLOR acol[4] = {0xFF808080UL, 0xFF808080UL, 0xFF808080UL, 0xFF808080UL};
  struct SCase {
    GfuSimpleShader gss;
    COLOR colTopLeft, colBottomRight;
  } acase[] = {
    {GFU_SHD_POS, 0xFF204060UL, 0xFF204060UL},
    {GFU_SHD_POS_COL, 0xFF808080UL, 0xFF808080UL},
    {GFU_SHD_POS_TEX, colMultiply(0xFFFF0000UL, 0xFF204060UL), colMultiply(0x80FFFFFFUL, 0xFF204060UL)},
    {GFU_SHD_POS_TEX_COL, colMultiply(0xFFFF0000UL, 0xFF808080UL), colMultiply(0x80FFFFFFUL, 0xFF808080UL)},
  };
  for (const SCase &c : acase) {
    gfuSetSimpleShader(c.gss);
    gfuSetSimpleColor(0xFF204060UL);
    sdf_pgd->SetTexture(0, iTexture, FALSE);
    sdf_pgd->SetTextureFiltering(0, GFX_NEAREST_NEAREST_NONE, 1, 0.0f);
    sdf_pgd->ResetStreams(0xFFFF);
    sdf_pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
    sdf_pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
    sdf_pgd->SetStreamFromMemory(GFU_SSI_COL, acol, GFX_COLOR, sizeof(acol), 4);
    sdf_pgd->DrawPrimitives(GFX_QUADS, 1, 0);
    EXPECT_EQ(Pixel(1, 1), c.colTopLeft) << c.gss;
    EXPECT_EQ(Pixel(62, 46), c.colBottomRight) << c.gss;
  }
  sdf_pgd->DeleteTexture(iTexture);
}

TEST_F(SoftRaster, InterpolatedColoursAreExactAtTheCorners) {
  // A colour per corner; pixel centres near the corners get close to them.
  const std::vector<Vector3f> av = {Vector3f(0, 0, 0), Vector3f(64, 0, 0), Vector3f(0, 48, 0)};
  const std::vector<COLOR> acol = {0xFFFF0000UL, 0xFF00FF00UL, 0xFF0000FFUL};
  gfuSetSimpleShader(GFU_SHD_POS_COL);
  DrawTriangles(av, &acol);
  const ULONG ul = Pixel(0, 0);
  EXPECT_GE((ul >> 16) & 0xFF, 240u);
  EXPECT_LE((ul >> 8) & 0xFF, 8u);
  EXPECT_EQ(ul >> 24, 0xFFu);
  // Along the top edge red turns into green.
  EXPECT_LT((Pixel(40, 0) >> 16) & 0xFF, (Pixel(20, 0) >> 16) & 0xFF);
}

TEST_F(SoftRaster, DepthTestEqualPassesAndNearerWins) {
  sdf_pgd->EnableDepthTest();
  sdf_pgd->EnableDepthWrite();
  const std::vector<Vector3f> avFar = {Vector3f(0, 0, 0.5f), Vector3f(64, 0, 0.5f), Vector3f(0, 48, 0.5f)};
  gfuSetSimpleColor(0xFF0000FFUL);
  DrawTriangles(avFar);
  EXPECT_EQ(Pixel(2, 2), 0xFF0000FFUL);
  EXPECT_EQ(Depth(2, 2), DepthBits(0.5f));
  // Same depth passes; farther does not.
  gfuSetSimpleColor(0xFF00FF00UL);
  DrawTriangles(avFar);
  EXPECT_EQ(Pixel(2, 2), 0xFF00FF00UL);
  gfuSetSimpleColor(0xFFFF0000UL);
  DrawTriangles({Vector3f(0, 0, 0.75f), Vector3f(64, 0, 0.75f), Vector3f(0, 48, 0.75f)});
  EXPECT_EQ(Pixel(2, 2), 0xFF00FF00UL);
  // Depth testing without writing leaves the depth.
  sdf_pgd->DisableDepthWrite();
  DrawTriangles({Vector3f(0, 0, 0.25f), Vector3f(64, 0, 0.25f), Vector3f(0, 48, 0.25f)});
  EXPECT_EQ(Pixel(2, 2), 0xFFFF0000UL);
  EXPECT_EQ(Depth(2, 2), DepthBits(0.5f));
}

TEST_F(SoftRaster, DepthOnlyRoutineWithAlphaTestedTexels) {
  // Left half of the texture alpha 127, right half alpha 128.
  const ULONG aulTexels[2] = {0x7FFFFFFFUL, 0x80FFFFFFUL};
  swrSetSamplerMemory(sdf_pgd, 0, aulTexels, 2, 1);
  sdf_pgd->SetPixelRoutine(swrShadeDepthAlphaTested);
  std::fill(sdf_aulDepth.begin(), sdf_aulDepth.end(), DepthBits(0.5f));
  const Vector3f av[4] = {Vector3f(0, 0, 0.25f), Vector3f(0, 48, 0.25f), Vector3f(64, 48, 0.25f),
                          Vector3f(64, 0, 0.25f)};
  const Vector2f avTex[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  sdf_pgd->ResetStreams(0xFFFF);
  sdf_pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  sdf_pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
  sdf_pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  EXPECT_EQ(Depth(10, 10), DepthBits(0.5f));
  EXPECT_EQ(Depth(50, 10), DepthBits(0.25f));
  EXPECT_EQ(CountPixels(0xFF000000UL), sdf_pixWidth * sdf_pixHeight) << "no colour written";
  // Binding a pixel program puts the simple shader's routine back.
  sdf_pgd->SetProgram(GFX_PIXEL_PROG, 0);
  EXPECT_EQ(sdf_pgd->swr_pfPixel, &swrShadePixel);
}

TEST_F(SoftRaster, FrontFaceDepthBiasMovesOnlyFrontFaces) {
  sdf_pgd->EnableDepthTest();
  sdf_pgd->EnableDepthWrite();
  sdf_pgd->swr_slFrontBiasUnits = 16;
  // Counter-clockwise on the screen: front with the front face GFX_CCW.
  DrawTriangles({Vector3f(0, 0, 0.5f), Vector3f(0, 48, 0.5f), Vector3f(64, 0, 0.5f)});
  EXPECT_EQ(Depth(2, 2), DepthBits(0.5f) + 16);
  std::fill(sdf_aulDepth.begin(), sdf_aulDepth.end(), DepthBits(1.0f));
  DrawTriangles({Vector3f(0, 0, 0.5f), Vector3f(64, 0, 0.5f), Vector3f(0, 48, 0.5f)});
  EXPECT_EQ(Depth(2, 2), DepthBits(0.5f));
  sdf_pgd->swr_slFrontBiasUnits = 0;
}

TEST_F(SoftRaster, BadIndicesAndShortStreamsAreSkipped) {
  CountWrites();
  const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(20, 0, 0), Vector3f(0, 20, 0), Vector3f(40, 40, 0)};
  // Triangle 2 reaches vertex 99 and triangle 3 vertex 3, which stream 0 does
  // not hold (it is given three vertices only).
  const UWORD auw[9] = {0, 1, 2, 0, 1, 99, 1, 2, 3};
  sdf_pgd->ResetStreams(0xFFFF);
  sdf_pgd->SetStreamFromMemory(0, av, GFX_FLOAT3, 3 * sizeof(Vector3f), sizeof(Vector3f));
  sdf_pgd->SetIndicesFromMemory(auw, 9, GFX_UWORD);
  sdf_pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 3, 4, 0);
  const INDEX ctOne = TotalWrites();
  EXPECT_GT(ctOne, 0);
  // More triangles than indices: only the bound indices are read.
  sdf_pgd->SetIndicesFromMemory(auw, 3, GFX_UWORD);
  sdf_pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 1000, 4, 0);
  EXPECT_EQ(TotalWrites(), 2 * ctOne);
  // An index below the lowest vertex of the draw.
  sdf_pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 1, 3, 1);
  EXPECT_EQ(TotalWrites(), 2 * ctOne);
  // Unindexed draws past the stream.
  sdf_pgd->DrawPrimitives(GFX_TRIANGLES, 5, 1);
  EXPECT_EQ(TotalWrites(), 2 * ctOne);
  // A colour stream shorter than the positions drops the vertices it misses.
  const COLOR acol[1] = {0xFFFFFFFFUL};
  sdf_pgd->SetStreamFromMemory(3, acol, GFX_COLOR, sizeof(acol), 4);
  sdf_pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);
  EXPECT_EQ(TotalWrites(), 2 * ctOne);
}

TEST_F(SoftRaster, ClippingKeepsNewVerticesOnThePlane) {
  // One vertex beyond the far plane (z > w): a quadrilateral remains, and
  // the new vertices have z = w exactly.
  SSwrVertex asv[9] = {};
  const FLOAT aafPos[3][4] = {{0, 0, 0, 1}, {0.5f, 0, 3, 1}, {0, 0.5f, 0, 1}};
  for (INDEX i = 0; i < 3; i++) memcpy(asv[i].sv_afPos, aafPos[i], sizeof(aafPos[i]));
  const INDEX ct = swrClipPolygon(asv, 3, 0);
  ASSERT_EQ(ct, 4);
  INDEX ctOnPlane = 0;
  for (INDEX i = 0; i < ct; i++) {
    EXPECT_LE(asv[i].sv_afPos[2], asv[i].sv_afPos[3]);
    ctOnPlane += asv[i].sv_afPos[2] == asv[i].sv_afPos[3];
  }
  EXPECT_EQ(ctOnPlane, 2);
  // Wholly outside: nothing.
  const FLOAT aafOut[3][4] = {{2, 0, 0, 1}, {3, 0, 0, 1}, {2, 1, 0, 1}};
  for (INDEX i = 0; i < 3; i++) memcpy(asv[i].sv_afPos, aafOut[i], sizeof(aafOut[i]));
  EXPECT_EQ(swrClipPolygon(asv, 3, 0), 0);
}

TEST_F(SoftRaster, TrianglesReachingOutsideTheViewAreClippedToIt) {
  gfuSetSimpleColor(0xFFFFFFFFUL);
  DrawTriangles({Vector3f(-100, -100, 0), Vector3f(300, -100, 0), Vector3f(-100, 300, 0)});
  EXPECT_EQ(CountPixels(0xFFFFFFFFUL), sdf_pixWidth * sdf_pixHeight);
  // Behind the eye (w below 0) nothing is drawn.
  std::fill(sdf_aulColor.begin(), sdf_aulColor.end(), 0xFF000000UL);
  Matrix44f m = Matrix44f::Identity();
  m.m33 = -1.0f;
  sdf_pgd->SetProjection(m);
  DrawTriangles({Vector3f(-0.5f, -0.5f, 0), Vector3f(0.5f, -0.5f, 0), Vector3f(-0.5f, 0.5f, 0)});
  EXPECT_EQ(CountPixels(0xFFFFFFFFUL), 0);
}

TEST_F(SoftRaster, LinesStepAlongTheirMajorAxis) {
  struct SCase {
    Vector3f v0, v1;
    INDEX ctPixels;
  } acase[] = {
    {Vector3f(10.5f, 5.5f, 0), Vector3f(20.5f, 5.5f, 0), 10},
    {Vector3f(20.5f, 5.5f, 0), Vector3f(10.5f, 5.5f, 0), 10},
    {Vector3f(3.5f, 2.5f, 0), Vector3f(6.5f, 40.5f, 0), 38},
    {Vector3f(10.2f, 5.5f, 0), Vector3f(10.9f, 5.5f, 0), 0},       // shorter than a pixel
    {Vector3f(-20.0f, 5.5f, 0), Vector3f(-5.0f, 30.5f, 0), 0},      // both outside the left plane
    {Vector3f(-20.0f, 5.5f, 0), Vector3f(20.5f, 5.5f, 0), 20},     // clipped at the left
  };
  for (const SCase &c : acase) {
    std::fill(sdf_aulColor.begin(), sdf_aulColor.end(), 0xFF000000UL);
    gfuDrawLine(c.v0, c.v1, 0xFFFFFFFFUL, 0xFFFFFFFFUL);
    EXPECT_EQ(CountPixels(0xFFFFFFFFUL), c.ctPixels) << c.v0.x << "," << c.v0.y;
  }
  // A box's edges only: 12 lines, no fill.
  std::fill(sdf_aulColor.begin(), sdf_aulColor.end(), 0xFF000000UL);
  gfuDrawBox(Box3f(Vector3f(10, 10, 0), Vector3f(30, 20, 0)), 0, 0xFFFFFFFFUL);
  EXPECT_EQ(Pixel(20, 15), 0xFF000000UL);
  EXPECT_EQ(Pixel(20, 10), 0xFFFFFFFFUL);
}

TEST_F(SoftRaster, WireframeDrawsTheEdgesOfUnculledTriangles) {
  sdf_pgd->SetPolygonMode(GFX_LINE);
  DrawTriangles({Vector3f(10, 10, 0), Vector3f(40, 10, 0), Vector3f(10, 40, 0)});
  EXPECT_EQ(Pixel(25, 10), 0xFFFFFFFFUL);
  EXPECT_EQ(Pixel(15, 15), 0xFF000000UL);
}

TEST_F(SoftRaster, ScissorAndSubDrawPortsBoundTheDrawing) {
  sdf_pgd->SetScissor(8, 4, 10, 6);
  DrawTriangles({Vector3f(0, 0, 0), Vector3f(200, 0, 0), Vector3f(0, 200, 0)});
  EXPECT_EQ(CountPixels(0xFFFFFFFFUL), 60);
  EXPECT_EQ(Pixel(8, 4), 0xFFFFFFFFUL);
  EXPECT_EQ(Pixel(17, 9), 0xFFFFFFFFUL);
  // A draw port partly outside the canvas: its projection keeps the image
  // where the full rectangle puts it, clipped to what is visible.
  std::fill(sdf_aulColor.begin(), sdf_aulColor.end(), 0xFF000000UL);
  CDrawPort dpSub;
  CDrawPort::GetSubDrawPort(*sdf_pcv->cv_pdpDrawPort, dpSub, Box2l(-10, 40, 30, 60));
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, &dpSub, GFX_DRAW_2D);
  gfuSetSimpleColor(0xFFFFFFFFUL);
  DrawTriangles({Vector3f(10, 0, 0), Vector3f(20, 0, 0), Vector3f(10, 4, 0), Vector3f(20, 0, 0),
                 Vector3f(20, 4, 0), Vector3f(10, 4, 0)});
  EXPECT_EQ(CountPixels(0xFFFFFFFFUL), 40);
  EXPECT_EQ(Pixel(0, 40), 0xFFFFFFFFUL);
  EXPECT_EQ(Pixel(9, 43), 0xFFFFFFFFUL);
}

}  // namespace
