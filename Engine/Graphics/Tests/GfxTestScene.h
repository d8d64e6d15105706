#pragma once
// The fixed test scene that every drawing device must render alike, and the
// small image helpers its screenshot tests share: a clear, a
// colour-interpolated triangle, a quad with the checker texture, a
// translucent box and stippled lines, all through the simple shader and the
// immediate drawing functions of the current device. Needs a started device
// (the default textures of the start-up).

#include "Engine/Base/Types.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/SourceRoot.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define GFX_TEST_SCENE_WIDTH 64
#define GFX_TEST_SCENE_HEIGHT 64

// Opaque drawing without depth, alpha test or culling, over the current
// draw port cleared to the colour.
inline void gfxTestBeginOpaqueDrawing(CGfxDevice *pgd, COLOR colClear) {
  pgd->DisableDepthTest();
  pgd->DisableDepthWrite();
  pgd->DisableAlphaTest(FALSE);
  pgd->SetCullFace(GFX_NONE);
  pgd->SetBlendType(GFU_BT_OPAQUE);
  pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, colClear, 1.0f, 0);
}

// Draws the scene into the draw port (64 x 64 pixels) of the current device.
inline void gfxTestDrawScene(CDrawPort *pdp) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  gfxTestBeginOpaqueDrawing(pgd, 0xFF203040UL);

  // A triangle with a colour per corner.
  const Vector3f avTri[3] = {Vector3f(4, 4, 0), Vector3f(36, 8, 0), Vector3f(10, 34, 0)};
  const COLOR acolTri[3] = {0xFFFF0000UL, 0xFF00FF00UL, 0xFF0000FFUL};
  gfuSetSimpleShader(GFU_SHD_POS_COL);
  gfuSetSimpleColor(0xFFFFFFFFUL);
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, avTri, GFX_FLOAT3, sizeof(avTri), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, acolTri, GFX_COLOR, sizeof(acolTri), sizeof(COLOR));
  pgd->DrawPrimitives(GFX_TRIANGLES, 1, 0);

  // A quad of the 2 x 2 checker, repeated twice each way, point-sampled and
  // tinted by the corner colours.
  const Vector3f avQuad[4] = {Vector3f(40, 4, 0), Vector3f(40, 28, 0), Vector3f(60, 28, 0), Vector3f(60, 4, 0)};
  const Vector2f avTex[4] = {Vector2f(0, 0), Vector2f(0, 2), Vector2f(2, 2), Vector2f(2, 0)};
  const COLOR acolQuad[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFF80FF80UL, 0xFF80FF80UL};
  gfuSetSimpleShader(GFU_SHD_POS_TEX_COL);
  gfuSetSimpleColor(0xFFFFFFFFUL);
  pgd->SetTexture(0, gfx_aiDefaultTextures[GFX_TEX_CHECKER], FALSE);
  pgd->SetTextureFiltering(0, GFX_NEAREST_NEAREST_NONE, 1, 0.0f);
  pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, avQuad, GFX_FLOAT3, sizeof(avQuad), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, acolQuad, GFX_COLOR, sizeof(acolQuad), sizeof(COLOR));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);

  // A translucent box over both, with its edges.
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  gfuDrawBox(Box3f(Vector3f(20, 18, 0), Vector3f(50, 44, 0)), 0x80FFFF00UL, 0xFFFFFFFFUL);

  // Stippled lines along pixel centres, one across and one down; the gaps of
  // the pattern are transparent texels, so they show through blending.
  gfuDrawLine(Vector3f(2, 52.5f, 0), Vector3f(62, 52.5f, 0), 0xFFFF8000UL, 0xF0F0F0F0UL);
  gfuDrawLine(Vector3f(56.5f, 34, 0), Vector3f(56.5f, 62, 0), 0xFF00FFFFUL, 0xFF00FF00UL);
  pgd->SetBlendType(GFU_BT_OPAQUE);
}

// Pixels of two 0xAARRGGBB images whose red, green or blue differ by more
// than the tolerance.
inline INDEX gfxTestCountDifferentPixels(const ULONG *pulA, const ULONG *pulB, INDEX ctPixels, INDEX iTolerance) {
  INDEX ctDifferent = 0;
  for (INDEX i = 0; i < ctPixels; i++) {
    for (INDEX iShift = 0; iShift < 24; iShift += 8) {
      const INDEX iA = (pulA[i] >> iShift) & 0xFF, iB = (pulB[i] >> iShift) & 0xFF;
      if (abs(iA - iB) > iTolerance) {
        ctDifferent++;
        break;
      }
    }
  }
  return ctDifferent;
}

// Reference images live in Tests/Data as binary PPM (RGB, top row first).
inline std::string gfxTestDataPath(const char *strName) {
  return testSourcePath("Engine/Graphics/Tests/Data/") + strName;
}

// Reads a PPM of the given size into 0xFFRRGGBB pixels; FALSE when it is
// missing or of another shape.
inline BOOL gfxTestReadPPM(const std::string &strPath, PIX pixWidth, PIX pixHeight, std::vector<ULONG> &aul) {
  FILE *pf = fopen(strPath.c_str(), "rb");
  if (pf == nullptr) return FALSE;
  int iW = 0, iH = 0, iMax = 0;
  const BOOL bHeader = fscanf(pf, "P6 %d %d %d", &iW, &iH, &iMax) == 3 && fgetc(pf) != EOF;
  BOOL bOK = bHeader && iW == pixWidth && iH == pixHeight && iMax == 255;
  std::vector<UBYTE> aub((size_t)pixWidth * pixHeight * 3);
  if (bOK) bOK = fread(aub.data(), 1, aub.size(), pf) == aub.size();
  fclose(pf);
  if (!bOK) return FALSE;
  aul.resize((size_t)pixWidth * pixHeight);
  for (size_t i = 0; i < aul.size(); i++) {
    aul[i] = 0xFF000000UL | ((ULONG)aub[i * 3] << 16) | ((ULONG)aub[i * 3 + 1] << 8) | aub[i * 3 + 2];
  }
  return TRUE;
}

inline BOOL gfxTestWritePPM(const std::string &strPath, PIX pixWidth, PIX pixHeight, const ULONG *pul) {
  FILE *pf = fopen(strPath.c_str(), "wb");
  if (pf == nullptr) return FALSE;
  fprintf(pf, "P6\n%d %d\n255\n", (int)pixWidth, (int)pixHeight);
  std::vector<UBYTE> aub((size_t)pixWidth * pixHeight * 3);
  for (size_t i = 0; i < (size_t)pixWidth * pixHeight; i++) {
    aub[i * 3] = (UBYTE)(pul[i] >> 16);
    aub[i * 3 + 1] = (UBYTE)(pul[i] >> 8);
    aub[i * 3 + 2] = (UBYTE)pul[i];
  }
  const BOOL bOK = fwrite(aub.data(), 1, aub.size(), pf) == aub.size();
  return fclose(pf) == 0 && bOK;
}

// Draws into the draw port of a new render canvas of the size (the drawing
// function's argument) and grabs the canvas (0xAARRGGBB, top row first);
// empty when the canvas cannot be made.
template<class FDraw> std::vector<ULONG> gfxTestDrawAndGrab(PIX pixWidth, PIX pixHeight, FDraw fDraw) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CRenderCanvas *prc = pgd->CreateRenderCanvas(pixWidth, pixHeight, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  if (prc == nullptr) return {};
  fDraw(prc->cv_pdpDrawPort);
  UBYTE *pub = pgd->GrabCanvas(prc, 0, 0, pixWidth, pixHeight, GFX_FACE_NONE, TRUE);
  std::vector<ULONG> aul;
  if (pub != nullptr) {
    const ULONG *pul = (const ULONG *)pub;
    aul.assign(pul, pul + (size_t)pixWidth * pixHeight);
    memFree(pub);
  }
  pgd->DeleteCanvas(prc);
  return aul;
}

// The pixels of the image that differ from its reference in Tests/Data by
// more than the tolerance; -1 when the reference cannot be read (or
// written). VIMO_WRITE_REFERENCE=1 writes the image as the reference first.
inline INDEX gfxTestCompareWithReference(const char *strName, PIX pixWidth, PIX pixHeight,
                                         const std::vector<ULONG> &aul, INDEX iTolerance) {
  if (aul.size() != (size_t)pixWidth * pixHeight) return -1;
  const std::string strPath = gfxTestDataPath(strName);
  const char *strWrite = getenv("VIMO_WRITE_REFERENCE");
  if (strWrite != nullptr && strWrite[0] == '1' && !gfxTestWritePPM(strPath, pixWidth, pixHeight, aul.data())) {
    return -1;
  }
  std::vector<ULONG> aulReference;
  if (!gfxTestReadPPM(strPath, pixWidth, pixHeight, aulReference)) return -1;
  return gfxTestCountDifferentPixels(aul.data(), aulReference.data(), (INDEX)aul.size(), iTolerance);
}

// Reads a 24-bit TGA file (as screenshots and thumbnails are written) into
// 0xFFRRGGBB pixels, top row first, and its size; FALSE for any other file.
inline BOOL gfxTestReadTGA(const std::string &strPath, PIX &pixWidth, PIX &pixHeight, std::vector<ULONG> &aul) {
  FILE *pf = fopen(strPath.c_str(), "rb");
  if (pf == nullptr) return FALSE;
  std::vector<UBYTE> aubFile;
  UBYTE aubChunk[4096];
  for (size_t ct; (ct = fread(aubChunk, 1, sizeof(aubChunk), pf)) > 0;) aubFile.insert(aubFile.end(), aubChunk, aubChunk + ct);
  fclose(pf);
  if (aubFile.size() < 18 || aubFile[16] != 24) return FALSE;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aubFile.data(), (SLONG)aubFile.size());
  BOOL bAlpha = FALSE;
  ULONG *pul = ec.HasException() ? nullptr : texLoadTGA(ec, strm, pixWidth, pixHeight, bAlpha);
  if (pul == nullptr) return FALSE;
  aul.assign(pul, pul + (size_t)pixWidth * pixHeight);
  memFree(pul);
  return TRUE;
}
