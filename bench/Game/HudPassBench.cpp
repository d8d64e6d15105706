// The HUD's per-frame pass on the GL device: 40 simple gauges (an icon, a
// value of three digits and a two-phase bar each, the filter behind icon
// and value) stepped and drawn by CHUD::Render into a 1280 x 720 canvas
// under SDL's offscreen driver (Mesa's llvmpipe), at the HUD scale 1.5 the
// resolution graph gives 720 lines. Against a hand-written GL loop in the
// device's context that draws the same textured quads and glyphs, one draw
// call per quad, each with its texture bound, with the device's programs.
// Each frame ends with a finish.
//
//   ./VimoBench --benchmark_filter=HudPass
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Game/HudBenchSupport.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/SimpleHudElement.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr SBenchGoal _abgHudPass[] = {
  {"HUD pass, 40 simple gauges ÷ raw GL", "HudPassEngine", "HudPassRaw", 1.0},
};
BENCH_GOALS(_abgHudPass);

constexpr PIX HPB_WIDTH = 1280, HPB_HEIGHT = 720;
constexpr INDEX HPB_GAUGES = 40;
constexpr const char *HPB_VALUE = "123";

// A gauge of the benchmark: the same value and bar every frame, always
// shown.
class CBenchGaugeHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBenchGaugeHudElementParams>(); }
};

class CBenchGaugeHudElement : public CSimpleHudElement {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBenchGaugeHudElement>(); }
  void Step(void) override {
    CSimpleHudElement::Step();
    hshe_strText = HPB_VALUE;
    hshe_fBarValue1 = 80.0f;
    hshe_fBarValue2 = 30.0f;
    he_bIsVisible = TRUE;
  }
};

constexpr SDeclRecord _adrHudPassBench[] = {
  mdStruct<CBenchGaugeHudElementParams>("CBenchGaugeHudElementParams").Base("CSimpleHudElementParams"),
  mdStruct<CBenchGaugeHudElement>("CBenchGaugeHudElement").Base("CSimpleHudElement"),
};

}  // namespace

MD_DECLARE_BLOCK("HudPassBench", "bench/HudPassBench", _adrHudPassBench);

namespace {

// The pieces of the bar, in the bar params' order: fill tile, fill box
// corner, fill corner, tile, corner, second fill corner, second fill tile,
// holder, holder tile, highlight.
constexpr INDEX HPB_PIECES = 10;
const INDEX hpb_aiPieceSize[HPB_PIECES][2] = {{4, 10}, {2, 10}, {6, 10}, {4, 14}, {6, 14},
                                               {2, 6},  {4, 6},  {3, 14}, {4, 14}, {4, 4}};

// The layout place of gauge i: four columns of ten, over the whole layout.
Vector2f GaugePosition(INDEX i) { return Vector2f(8.0f + 160.0f * (FLOAT)(i % 4), 8.0f + 47.0f * (FLOAT)(i / 4)); }

// The pass's database, HUD and canvas, made once.
struct SHudPassScene {
  CGfxDeviceOGL *hps_pgd = nullptr;
  CRenderCanvas *hps_prc = nullptr;
  CSimulation *hps_psim = nullptr;
  Ptr<CHudElementsParamsDatabase> hps_phed;
  CHUD *hps_phud = nullptr;
  SBenchImage hps_biIcon, hps_biFilter, hps_abiPieces[HPB_PIECES], hps_biFont;
  CFont *hps_pfnt = nullptr;

  bool Start(void) {
    hps_pgd = benchStartModelRendering("BrovikVimo_Project");
    if (hps_pgd == nullptr) return false;
    if (modFindModule("HudPassBench") == nullptr) mdDeclareModule("HudPassBench");
    hps_prc = hps_pgd->CreateRenderCanvas(HPB_WIDTH, HPB_HEIGHT, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    hps_psim = new CSimulation;
    simSetCurrentSimulation(hps_psim);

    hps_biIcon = benchImage(32, 32, 0xFFFFFFFFUL);
    hps_biFilter = benchImage(8, 8, 0xFFFFFFFFUL);
    for (INDEX i = 0; i < HPB_PIECES; i++) {
      hps_abiPieces[i] = benchImage(hpb_aiPieceSize[i][0], hpb_aiPieceSize[i][1], 0xC0FFFFFFUL);
    }
    hps_pfnt = fntCreateBuiltInFont();
    hps_biFont = benchImage(128, 32, 0);
    for (INDEX i = 0; i < 128 * 32; i++) hps_biFont.bi_aul[(size_t)i] = ((ULONG)fnt_aubBuiltInFontAlpha[i] << 24) | 0xFFFFFFUL;

    CHudElementsParamsDatabase *phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
    hps_phed = phed;
    const Vector2f avScale[2] = {Vector2f(480.0f, 1.0f), Vector2f(2160.0f, 4.5f)};
    phed->hed_pgrResolutionScaleGraph = grNewGraph<CLinearGraph>(avScale, 2);
    CCommonSimpleHudElmParams &cshep = phed->hed_chpCommonSimpleHudElmParams;
    CImageMatrix *pimFilter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(benchImageTexture(hps_biFilter));
    pimFilter->wim_slHLine2 = pimFilter->wim_slVLine2 = 3;
    pimFilter->wim_slHLine3 = pimFilter->wim_slVLine3 = 5;
    cshep.cshep_pimFilter = pimFilter;
    cshep.cshep_fiFont.SetFont(hps_pfnt);
    CSimpleHudBarParams *pshbp = new (mdTypeOf<CSimpleHudBarParams>()) CSimpleHudBarParams;
    Ptr<CTexture> *const aptx[HPB_PIECES] = {
      &pshbp->shbp_ptxBarFillTile,  &pshbp->shbp_ptxBarFillBoxCorner, &pshbp->shbp_ptxBarFillCorner,
      &pshbp->shbp_ptxBarTile,      &pshbp->shbp_ptxBarCorner,        &pshbp->shbp_ptxBarFillCorner2,
      &pshbp->shbp_ptxBarFillTile2, &pshbp->shbp_ptxBarHolder,        &pshbp->shbp_ptxBarHolderTile,
      &pshbp->shbp_ptxBarHighlight,
    };
    for (INDEX i = 0; i < HPB_PIECES; i++) *aptx[i] = benchImageTexture(hps_abiPieces[i]);
    CTexture *ptxIcon = benchImageTexture(hps_biIcon);
    for (INDEX i = 0; i < HPB_GAUGES; i++) {
      CBenchGaugeHudElementParams *pshep =
        memNewTypedObject<CBenchGaugeHudElementParams>(mdTypeOf<CBenchGaugeHudElementParams>());
      pshep->hep_vPosition = GaugePosition(i);
      hudNewConfig(pshep->shep_hhicIconCfg)->hic_ptxTexture = ptxIcon;
      CHudTextConfig *phtc = hudNewConfig(pshep->shep_hhtcTextCfg);
      phtc->htc_vRelPos = Vector2f(38.0f, 7.0f);
      phtc->htc_fStretch = 2.0f;
      CHudBarConfig *phbc = hudNewConfig(pshep->shep_hhbcBarCfg);
      phbc->hbc_vRelPos = Vector2f(76.0f, 9.0f);
      phbc->hbc_fTilingHolderLength = 8.0f;
      phbc->hbc_fBarLength = 60.0f;
      pshep->shep_pshupBarParams = pshbp;
      phed->hed_chepHudElementsParams.Add(pshep);
    }
    hudSetElementsParamsDatabase(phed);
    hps_phud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
    hps_phud->CreateElements();
    // Every element found the first record of its class: each takes its
    // own, at its own place.
    if (hps_phud->hud_cheHudElements.Count() != HPB_GAUGES) return false;
    for (INDEX i = 0; i < HPB_GAUGES; i++) {
      hps_phud->hud_cheHudElements[i]->he_hhepParams = Handle<CHudElementParams>(phed->hed_chepHudElementsParams[i]);
    }
    return true;
  }

  void DrawFrame(void) {
    {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, hps_prc->cv_pdpDrawPort, GFX_DRAW_2D);
      hps_phud->Render(FALSE, 0.0f);
    }
    hps_pgd->Finish(TRUE);
  }
};

SHudPassScene *Scene(benchmark::State &state) {
  SHudPassScene *phps = benchSceneOnce<SHudPassScene>();
  if (phps == nullptr) state.SkipWithError("no GL device or HUD");
  return phps;
}

void HudPassEngine(benchmark::State &state) {
  SHudPassScene *phps = Scene(state);
  if (phps == nullptr) return;
  auto DrawFrame = [phps]() { phps->DrawFrame(); };
  const ULONG ctCallsBefore = phps->hps_pgd->ogl_ctGLCalls;
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * HPB_GAUGES);
  state.counters["GLCallsPerFrame"] = (double)(phps->hps_pgd->ogl_ctGLCalls - ctCallsBefore) / (double)state.iterations();
  // Every gauge draws its icon at least.
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2 * HPB_GAUGES, "the gauges' quads");
}

// ---- the hand-written loop

// One quad as the loop draws it: its texture, corners, texture
// coordinates and one colour.
// The 640 x 480 layout on the canvas at scale s: thirds keep to their edges.
FLOAT MapAxis(FLOAT f, FLOAT fLayout, FLOAT fScreen, FLOAT fScale) {
  if (f <= fLayout / 3.0f) return fScale * f;
  if (f <= fLayout * 2.0f / 3.0f) return fScreen * 0.5f + fScale * (f - fLayout * 0.5f);
  return fScreen - fScale * (fLayout - f);
}
Vector2f MapPoint(const Vector2f &v, FLOAT fScale) {
  return Vector2f(MapAxis(v.x, 640.0f, (FLOAT)HPB_WIDTH, fScale), MapAxis(v.y, 480.0f, (FLOAT)HPB_HEIGHT, fScale));
}

SRawQuad Quad(INDEX iImage, FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, FLOAT fU0, FLOAT fV0, FLOAT fU1, FLOAT fV1,
              COLOR col) {
  return benchRawQuad(iImage, fX0, fY0, fX1, fY1, fU0, fV0, fU1, fV1, col);
}

enum { RI_ICON, RI_FILTER, RI_FONT, RI_PIECES };

// The quads of one gauge at the layout place, in the pass's order: the
// filter's nine cells, the bar's pieces, the icon, the value's glyphs.
void GaugeQuads(std::vector<SRawQuad> &arq, const Vector2f &vAt, FLOAT fScale, CFont *pfnt) {
  const COLOR colFilter = 0x801F1F1FUL, colActive = 0xC000FF00UL;
  CFontInstance fi;
  fi.SetFont(pfnt);
  fi.fi_fScale = 2.0f;
  Vector2f vText(0, 0);
  txtMeasureText(vText, HPB_VALUE, &fi);
  // Filter: icon and value grown by 5 units.
  const FLOAT fL = vAt.x - 5.0f, fT = vAt.y - 5.0f;
  const FLOAT fR = std::max(vAt.x + 32.0f, vAt.x + 38.0f + vText.x) + 5.0f;
  const FLOAT fB = std::max(vAt.y + 32.0f, vAt.y + 7.0f + vText.y) + 5.0f;
  const Vector2f vFilter = MapPoint(Vector2f(fL, fT), fScale);
  const FLOAT fW = (fR - fL) * fScale, fH = (fB - fT) * fScale;
  const FLOAT afX[4] = {0.0f, 3.0f, std::max(std::trunc(fW - 3.0f), 3.0f), std::trunc(fW)};
  const FLOAT afY[4] = {0.0f, 3.0f, std::max(std::trunc(fH - 3.0f), 3.0f), std::trunc(fH)};
  const FLOAT afUV[4] = {0.0f, 3.0f / 8.0f, 5.0f / 8.0f, 1.0f};
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    for (INDEX iColumn = 0; iColumn < 3; iColumn++) {
      arq.push_back(Quad(RI_FILTER, vFilter.x + afX[iColumn], vFilter.y + afY[iRow], vFilter.x + afX[iColumn + 1],
                         vFilter.y + afY[iRow + 1], afUV[iColumn], afUV[iRow], afUV[iColumn + 1], afUV[iRow + 1],
                         colFilter));
    }
  }
  // Bar: 80 of 100 in the first phase, 30 in the second; the pieces
  // centred on the holder's middle line, mapped from the bar's origin.
  const Vector2f vOrigin(vAt.x + 76.0f, vAt.y + 9.0f);
  const Vector2f vOriginScreen = MapPoint(vOrigin, fScale);
  const FLOAT fStart = vOrigin.x + 8.0f, fSpan = 60.0f - 6.0f, fMiddle = vOrigin.y + 7.0f;
  auto Piece = [&](INDEX iPiece, FLOAT fCX, FLOAT fCY, FLOAT fPW, FLOAT fPH, COLOR col) {
    const Vector2f v = vOriginScreen + (Vector2f(fCX, fCY) - vOrigin) * fScale;
    const FLOAT fEX = fPW * fScale * 0.5f, fEY = fPH * fScale * 0.5f;
    arq.push_back(Quad(RI_PIECES + iPiece, v.x - fEX, v.y - fEY, v.x + fEX, v.y + fEY, 0, 0, 1, 1, col));
  };
  const FLOAT fFill1 = fSpan * 0.8f, fFill2 = fSpan * 0.3f;
  Piece(0, fStart + fFill1 / 2.0f, fMiddle, fFill1, 10, 0xFFFFFFFFUL);
  Piece(1, fStart + fFill1 + 1.0f, fMiddle, 2, 10, 0xFFFFFFFFUL);
  Piece(6, fStart + fFill2 / 2.0f, fMiddle, fFill2, 6, 0xFFFFFFFFUL);
  Piece(5, fStart + fFill2 + 1.0f, fMiddle, 2, 6, 0xFFFFFFFFUL);
  Piece(3, fStart + fSpan / 2.0f, fMiddle, fSpan, 14, 0xFFFFFFFFUL);
  Piece(4, fStart + 60.0f - 3.0f, fMiddle, 6, 14, 0xFFFFFFFFUL);
  Piece(9, fStart + fSpan / 2.0f, fMiddle - 2.0f, fSpan, 4, 0xFFFFFFFFUL);
  Piece(8, vOrigin.x + 4.0f, fMiddle, 8, 14, 0xFFDFDFDFUL);
  Piece(7, fStart + 1.5f, fMiddle, 3, 14, 0xFFDFDFDFUL);
  // Icon.
  const Vector2f vIcon = MapPoint(vAt, fScale);
  arq.push_back(Quad(RI_ICON, vIcon.x, vIcon.y, vIcon.x + 32.0f * fScale, vIcon.y + 32.0f * fScale, 0, 0, 1, 1,
                     colActive));
  // The value's glyphs, each cell from the font's texture.
  const Vector2f vValue = MapPoint(Vector2f(vAt.x + 38.0f, vAt.y + 7.0f), fScale);
  const FLOAT fGlyphScale = 2.0f * fScale;
  FLOAT fX = vValue.x;
  for (const char *pch = HPB_VALUE; *pch != 0; pch++) {
    const CFontCharacter &fc = pfnt->GetCharacter(*pch);
    const FLOAT fX0 = fX + (FLOAT)fc.fc_slScrCellOffsetX * fGlyphScale;
    const FLOAT fY0 = vValue.y + (FLOAT)fc.fc_slScrCellOffsetY * fGlyphScale;
    arq.push_back(Quad(RI_FONT, fX0, fY0, fX0 + (FLOAT)fc.fc_slTexCharSizeX * fGlyphScale,
                       fY0 + (FLOAT)fc.fc_slTexCharSizeY * fGlyphScale, (FLOAT)fc.fc_slTexOffsetX / 128.0f,
                       (FLOAT)fc.fc_slTexOffsetY / 32.0f, (FLOAT)(fc.fc_slTexOffsetX + fc.fc_slTexCharSizeX) / 128.0f,
                       (FLOAT)(fc.fc_slTexOffsetY + fc.fc_slTexCharSizeY) / 32.0f, colActive));
    fX += (FLOAT)fc.fc_ulScrCellWidth * fGlyphScale;
  }
}

void HudPassRaw(benchmark::State &state) {
  SHudPassScene *phps = Scene(state);
  if (phps == nullptr) return;
  CGfxDeviceOGL *pgd = phps->hps_pgd;
  std::vector<SRawQuad> arq;
  for (INDEX i = 0; i < HPB_GAUGES; i++) GaugeQuads(arq, GaugePosition(i), 1.5f, phps->hps_pfnt);
  {
    // The canvas, the 2D transform, the blending and the simple textured
    // program through the device (one quad makes them current); then the
    // device is left alone.
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, phps->hps_prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
    const Vector3f avTex[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
    const COLOR acol[4] = {0, 0, 0, 0};
    gfuDrawQuadVertices(av, avTex, acol);
  }
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  // The loop's own textures, of the same texels.
  std::vector<const SBenchImage *> apbi = {&phps->hps_biIcon, &phps->hps_biFilter, &phps->hps_biFont};
  for (const SBenchImage &bi : phps->hps_abiPieces) apbi.push_back(&bi);
  const std::vector<GLuint> auiTextures = benchUploadImages(apbi);
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  const GLsizeiptr slRing = 1 << 20;
  benchBeginRawScreenQuads(uiVAO, uiVBO, uiIBO, slRing);
  long slWrite = 0;
  auto DrawFrame = [&]() { benchDrawRawQuads(arq, auiTextures, slWrite, slRing); };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * HPB_GAUGES);
  state.counters["QuadsPerFrame"] = (double)arq.size();
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2 * (ULONG)arq.size(), "the hand-written loop's quads");
  rr.Release();
  glDeleteTextures((GLsizei)auiTextures.size(), auiTextures.data());
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
}

}  // namespace

BENCHMARK(HudPassEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(HudPassRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
