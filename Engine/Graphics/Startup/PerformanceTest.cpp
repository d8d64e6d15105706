// The graphics performance test.
//
// What runs today: the test window and its canvases, the switch to presents
// that do not wait for the display, the scene's textures and geometry made on
// the device, the warm-up frames and the clean-up, and the two result lines.
// What the rates need is not part of the program: the standard shader of
// "Bin/Shaders.module" with its arguments, and the rendering's measurement of
// a shader's rate; until they come the scene is made and released unmeasured
// and both rates stay 0.

#include "Engine/Graphics/Startup/PerformanceTest.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureBudget.h"
#include "Engine/Input/WindowSystem/Window.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Rendering/Canvas.h"
#include <cmath>
#include <cstring>

FLOAT gfx_fVtxThroughput = 0.0f;
FLOAT gfx_fPixThroughput = 0.0f;

#define PT_TEXTURE_SIDE 1024
#define PT_CUBE_SIDE 512
#define PT_GRID_SIDE 128
#define PT_NORMAL_DIRECTIONS 64
#define PT_SEED_A 0x7219E535UL
#define PT_SEED_B 0x95511559UL

// The reciprocal square root by the bit trick and one Newton step.
static FLOAT FastInverseSqrt(FLOAT f) {
  ULONG ul;
  memcpy(&ul, &f, 4);
  ul = 0x5F3759DFUL - (ul >> 1);
  FLOAT fY;
  memcpy(&fY, &ul, 4);
  return fY * (1.5f - 0.5f * f * fY * fY);
}

void gfxBuildPerformanceNormalMap(CStaticArray<ULONG> &aulTexels) {
  ULONG aulDirections[PT_NORMAL_DIRECTIONS];
  for (ULONG &ul : aulDirections) {
    const FLOAT fX = mthRndF() * 0.5f, fY = mthRndF() * 0.5f, fZ = 1.0f;
    const FLOAT fInv = FastInverseSqrt(fX * fX + fY * fY + fZ * fZ);
    auto Byte = [](FLOAT f) { return (ULONG)lroundf(f * 255.0f) & 0xFF; };
    ul = 0x01000000UL | Byte(fX * fInv) << 16 | Byte(fY * fInv) << 8 | Byte(fZ * fInv);
  }
  aulTexels.New(PT_TEXTURE_SIDE * PT_TEXTURE_SIDE);
  for (INDEX k = 0; k < aulTexels.Count(); k++) {
    const SQUAD sq = (-19 * (SQUAD)k) % PT_NORMAL_DIRECTIONS;
    aulTexels[k] = aulDirections[sq < 0 ? sq + PT_NORMAL_DIRECTIONS : sq];
  }
}

// One scene texture: made empty, given level 0, uploaded like any other.
static void MakeSceneTexture(Ptr<CStaticTexture> &ptx, PIX pixSide, TexFormat tf, ULONG ulFlags,
                             const ULONG *pulTexels) {
  ptx = Ptr<CStaticTexture>(new (mdTypeOf<CStaticTexture>()) CStaticTexture);
  ptx->Initialize(pixSide, pixSide, tf, ulFlags);
  ptx->SetContent((const UBYTE *)pulTexels, FALSE);
  ptx->Upload();
}

// Textures A (random colours), B (the normal map) and C (a random cube).
static void MakeSceneTextures(Ptr<CStaticTexture> aptx[3]) {
  CStaticArray<ULONG> aul;
  aul.New(PT_TEXTURE_SIDE * PT_TEXTURE_SIDE);
  for (INDEX i = 0; i < aul.Count(); i++) aul[i] = mthRandomStep();
  MakeSceneTexture(aptx[0], PT_TEXTURE_SIDE, TXF_RGB8, TXF_MIPMAPS, aul.sa_pItems);
  gfxBuildPerformanceNormalMap(aul);
  MakeSceneTexture(aptx[1], PT_TEXTURE_SIDE, TXF_LA8, TXF_MIPMAPS, aul.sa_pItems);
  aul.New(PT_CUBE_SIDE * PT_CUBE_SIDE * 6);
  for (INDEX j = 0; j < aul.Count(); j++) aul[j] = (ULONG)j * mthRandomStep();
  MakeSceneTexture(aptx[2], PT_CUBE_SIDE, TXF_RGBE8, TXF_CUBEMAP, aul.sa_pItems);
}

// The grid: positions, normals and 16-bit indices of two triangles per cell,
// as device buffers (the four-float stream is left unset).
static void MakeGridBuffers(CGfxDevice *pgd, INDEX aiBuffers[4]) {
  const INDEX ctVertices = PT_GRID_SIDE * PT_GRID_SIDE;
  CStaticArray<Vector3f> avPositions, avNormals;
  avPositions.New(ctVertices);
  avNormals.New(ctVertices);
  for (INDEX i = 0; i < ctVertices; i++) {
    avPositions[i] = Vector3f((FLOAT)(i % PT_GRID_SIDE) * 4, (FLOAT)(i / PT_GRID_SIDE) * 4, mthRndF() * 2 - 1);
    const Vector3f v(mthRndF() * 2 - 1, mthRndF() * 2 - 1, mthRndF() * 2 - 1);
    const FLOAT fLength = Length(v);
    avNormals[i] = v * (fLength > 1.0f / 3e38f ? 1.0f / fLength : 3e38f);
  }
  CStaticArray<UWORD> auwIndices;
  auwIndices.New((PT_GRID_SIDE - 1) * (PT_GRID_SIDE - 1) * 6);
  INDEX iIndex = 0;
  for (INDEX y = 0; y < PT_GRID_SIDE - 1; y++) {
    for (INDEX x = 0; x < PT_GRID_SIDE - 1; x++) {
      const UWORD uw = (UWORD)(y * PT_GRID_SIDE + x);
      for (UWORD uwCorner : {uw, (UWORD)(uw + PT_GRID_SIDE), (UWORD)(uw + 1), (UWORD)(uw + 1),
                             (UWORD)(uw + PT_GRID_SIDE), (UWORD)(uw + PT_GRID_SIDE + 1)}) {
        auwIndices[iIndex++] = uwCorner;
      }
    }
  }
  aiBuffers[0] = pgd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, ctVertices * 12, avPositions.sa_pItems);
  aiBuffers[1] = pgd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, ctVertices * 12, avNormals.sa_pItems);
  aiBuffers[2] = pgd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, ctVertices * 16, nullptr);
  aiBuffers[3] = pgd->CreateBuffer(GFX_STATIC, GFX_UWORD, auwIndices.Count() * 2, auwIndices.sa_pItems);
}

static void DeleteBuffers(CGfxDevice *pgd, INDEX *aiBuffers, INDEX ctBuffers) {
  for (INDEX i = 0; i < ctBuffers; i++) pgd->DeleteBuffer(aiBuffers[i]);
}

// Clears and presents without waiting, with the upload budget of a frame.
static void WarmUp(CGfxDevice *pgd, CWindowCanvas *pwc) {
  for (INDEX i = 0; i < 16; i++) {
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0, 1.0f, 0);
    pgd->SwapBuffers(pwc, TRUE);
    gfxResetTextureBudget();
  }
}

// Steps 3 to 8 over the window canvas and the render canvas.
static void RunScene(CGfxDevice *pgd, CWindowCanvas *pwc, CRenderCanvas *prc) {
  const INDEX iWaitVSyncs = gfx_iWaitVSyncs, iFinish = gfx_iFinish;
  gfx_iWaitVSyncs = 0;
  gfx_iFinish = 0;
  pgd->ResetDevice(FALSE, -1, -1);
  mthSetRandomSeed(PT_SEED_A, PT_SEED_B);
  Ptr<CStaticTexture> aptxScene[3];
  MakeSceneTextures(aptxScene);
  resBeginExclusiveStockAccess();
  gfxPushDrawPort(pwc->cv_pdpDrawPort, 0);
  WarmUp(pgd, pwc);
  // Vertex rate: the grid, unmeasured.
  mthSetRandomSeed(PT_SEED_A, PT_SEED_B);
  INDEX aiGrid[4];
  MakeGridBuffers(pgd, aiGrid);
  DeleteBuffers(pgd, aiGrid, 4);
  // Pixel rate: the quad over the render canvas, unmeasured.
  WarmUp(pgd, pwc);
  mthSetRandomSeed(PT_SEED_A, PT_SEED_B);
  pgd->SetDrawPort(prc->cv_pdpDrawPort, 0);
  pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0, 1.0f, 0);
  const FLOAT fW = (FLOAT)prc->cv_pixWidth, fH = (FLOAT)prc->cv_pixHeight;
  const FLOAT afPositions[12] = {0, 0, 0.5f, 0, fH, 0.5f, fW, fH, 0.5f, fW, 0, 0.5f};
  const FLOAT afUVs[8] = {0, 0, 0, fH / PT_TEXTURE_SIDE, fW / PT_TEXTURE_SIDE, fH / PT_TEXTURE_SIDE,
                          fW / PT_TEXTURE_SIDE, 0};
  INDEX aiQuad[2] = {pgd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, sizeof(afPositions), afPositions),
                     pgd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, sizeof(afUVs), afUVs)};
  DeleteBuffers(pgd, aiQuad, 2);
  for (Ptr<CStaticTexture> &ptx : aptxScene) ptx->ReleaseGfxTextures();
  gfxPopViewTransform(0);
  gfx_iFinish = iFinish;
  gfx_iWaitVSyncs = iWaitVSyncs;
  pgd->ResetDevice(FALSE, -1, -1);
  conLog("Vertex thruput: %1 Mvertices/s\n", fmtOption(gfx_fVtxThroughput, ".1f"));
  conLog("Pixel thruput: %1 Mpixels/s\n", fmtOption(gfx_fPixThroughput, ".1f"));
  resEndExclusiveStockAccess();
}

void gfxRunGpuPerformanceTest(void) {
  gfx_fVtxThroughput = 0.0f;
  gfx_fPixThroughput = 0.0f;
  IWindowSystem *pws = wnd_pWindowSystem;
  CGfxDevice *pgd = gfx_pGfxDevice;
  CWindow *pwndMain = pws != nullptr ? pws->GetMainWindow() : nullptr;
  if (pgd == nullptr || pwndMain == nullptr) return;
  const ULONG ulSeed = mthRandomStep();
  CWindow *pwndTest = nullptr;
  if (!(gfx_ulCapabilities & GFXF_FULLSCREEN)) {
    pwndTest = pws->NewWindow(nullptr, "TestPerf", pws->GetClientRect(pwndMain), WF_NO_FRAME | WF_VISIBLE, WRK_OUTER);
  }
  CWindowCanvas *pwc = pgd->CreateWindowCanvas(pwndTest != nullptr ? pwndTest : pwndMain, GFX_DMAIN);
  CRenderCanvas *prc = pwc != nullptr ? pgd->CreateRenderCanvas(512, 512, FALSE, GFX_RGBA16F, GFX_DMAIN, 1) : nullptr;
  if (prc != nullptr) RunScene(pgd, pwc, prc);
  pgd->DeleteCanvas(prc);
  pgd->DeleteCanvas(pwc);
  if (pwndTest != nullptr) pws->DeleteWindow(pwndTest);
  mthSetRandomSeed(ulSeed, ulSeed);
}

void gfxTestPerformance(void) {
  conLog("\n* Performace testing results...\n");
  gfxRunGpuPerformanceTest();
}

void jorrTestGPUPerformance(void) { gfxRunGpuPerformanceTest(); }
