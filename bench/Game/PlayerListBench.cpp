// The detailed player list of a network game of 16 players drawn every
// frame into a 1920 x 1080 canvas under SDL's offscreen driver (Mesa's
// llvmpipe), at the HUD scale the resolution graph gives 1080 lines: voice
// icons, avatars, names, health, armour, direction arrows with distances,
// symbolic pings (four bars a row), the pulsing selection and the hint row
// of a platform session. Against a hand-written GL loop in the device's
// context that draws the same quads and glyphs, one draw call each, with
// the device's programs. Each frame ends with a finish.
//
//   ./VimoBench --benchmark_filter=PlayerList
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Game/HudBenchSupport.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/PlayerList/PlayerListHudElement.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Params/ConnectionQualityParams.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The names are those of the two functions registered at the end, and must change with them.
constexpr SBenchGoal _abgPlayerList[] = {
  {"Detailed player list, 16 players, 1920 x 1080 ÷ raw GL", "PlayerListEngine", "PlayerListRaw", 1.0},
};
BENCH_GOALS(_abgPlayerList);

constexpr PIX PLB_WIDTH = 1920, PLB_HEIGHT = 1080;
constexpr INDEX PLB_PLAYERS = 16;
// Used twice: as the identity the element is told to select, and as the row index the hand-written
// table colours differently.
constexpr INDEX PLB_SELECTED = 3;

// The rows of a 16-player game: every player talking, at its own place
// round the viewer, with its own ping.
void BenchRows(CStaticStackArray<SPlayerListEntry> &aple) {
  for (INDEX i = 0; i < PLB_PLAYERS; i++) {
    SPlayerListEntry &ple = aple.Push();
    ple.ple_iSlot = i;
    ple.ple_strName = CString::PrintF("Player %1", i);
    // The identity is the slot number as text, which is how the selected "3" finds its row.
    ple.ple_strPlatformIdentity = CString::PrintF("%1", i);
    ple.ple_slHealth = 100 + i;
    ple.ple_slArmor = 50 + i;
    // Each row is turned 0.4 radians further and stands 10 units further out, with angle 0 along
    // negative Z. Row 2 is at 0.8 radians and a distance of 30, so the distances shown run from 10
    // to 160.
    const FLOAT fAngle = 0.4f * (FLOAT)i;
    ple.ple_afPosition[0] = 10.0f * std::sin(fAngle) * (FLOAT)(i + 1);
    ple.ple_afPosition[1] = 0.0f;
    ple.ple_afPosition[2] = -10.0f * std::cos(fAngle) * (FLOAT)(i + 1);
    ple.ple_iPing = 30 * i;
    ple.ple_iPlatformState = 1 + i % 3;
  }
}

// Replaces only where the list gets its state: it is always open and its rows come from BenchRows.
// Layout and drawing remain those of the base class, which is what gets timed.
class CBenchPlayerListHudElement : public CPlayerListHudElement {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBenchPlayerListHudElement>(); }
  BOOL IsDetailedListOpen(void) const override { return TRUE; }
  void CollectRows(CStaticStackArray<SPlayerListEntry> &aple) const override { BenchRows(aple); }
};

constexpr SDeclRecord _adrPlayerListBench[] = {
  mdStruct<CBenchPlayerListHudElement>("CBenchPlayerListHudElement").Base("CPlayerListHudElement"),
};

// A platform session in which every player has the same avatar.
class CBenchPlatform : public CGameEnvInterface {
public:
  // Not owned; the scene's pls_aptx keeps the texture alive.
  CTexture *bp_ptxAvatar = nullptr;
  BOOL IsInPlatformSession(void) override { return TRUE; }
  CSmartObject *GetPlayerAvatar(INDEX) override { return bp_ptxAvatar; }
  void GetPlatformText(CString &strText, const char *strKey) override {
    // Only the player card's key has a text; any other key gets an empty string.
    strText = CString(strKey) == CString("PlayerCard") ? CString("RORUPlayerList.SteamID=SteamID") : CString();
  }
};

}  // namespace

MD_DECLARE_BLOCK("PlayerListBench", "bench/PlayerListBench", _adrPlayerListBench);

namespace {


// The loop's textures, the same texels as the engine's.
enum { RI_WHITE, RI_FONT, RI_SPEAKER, RI_AVATAR, RI_DIRECTION, RI_BAR, RI_ARROW, RI_COUNT };

// Everything both benchmarks share: device, canvas, font, images and the element with its
// parameters. The raw loop uploads the pixels in pls_abi itself, while the element draws with
// textures made from the same images.
struct SPlayerListScene {
  CGfxDeviceOGL *pls_pgd = nullptr;
  CRenderCanvas *pls_prc = nullptr;
  CSimulation *pls_psim = nullptr;
  Ptr<CHudElementsParamsDatabase> pls_phed;
  CPlayerListHudElementParams *pls_plhep = nullptr;  // held by the database
  CBenchPlayerListHudElement *pls_pple = nullptr;
  CBenchPlatform pls_bp;
  Ptr<CConnectionQualityParams> pls_pcqp;
  // The white and font entries stay null, since textures are made from RI_SPEAKER on; the element
  // gets its glyphs through pls_pfnt.
  Ptr<CTexture> pls_aptx[RI_COUNT];
  SBenchImage pls_abi[RI_COUNT];
  CFont *pls_pfnt = nullptr;

  bool Start(void) {
    // Comes first, because the canvas and the textures need the device; without one, Start fails
    // and both benchmarks are skipped.
    pls_pgd = benchStartModelRendering("BrovikVimo_Project");
    if (pls_pgd == nullptr) return false;
    // Registers the bench element's type, which mdTypeOf needs further down, and does so once for
    // the program.
    if (modFindModule("PlayerListBench") == nullptr) mdDeclareModule("PlayerListBench");
    pls_prc = pls_pgd->CreateRenderCanvas(PLB_WIDTH, PLB_HEIGHT, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    pls_psim = new CSimulation;
    simSetCurrentSimulation(pls_psim);
    pls_pfnt = fntCreateBuiltInFont();
    pls_abi[RI_WHITE] = benchImage(1, 1, 0xFFFFFFFFUL);
    pls_abi[RI_FONT] = benchImage(128, 32, 0);
    for (INDEX i = 0; i < 128 * 32; i++) {
      // The built-in font is coverage only, so it goes into the alpha byte over white: a coverage
      // of 0x80 becomes 0x80FFFFFF, and the quad's colour tints it.
      pls_abi[RI_FONT].bi_aul[(size_t)i] = ((ULONG)fnt_aubBuiltInFontAlpha[i] << 24) | 0xFFFFFFUL;
    }
    pls_abi[RI_SPEAKER] = benchImage(32, 32, 0xC0FFFFFFUL);
    pls_abi[RI_AVATAR] = benchImage(64, 64, 0xFF808080UL);
    pls_abi[RI_DIRECTION] = benchImage(32, 32, 0xE0FFFFFFUL);
    pls_abi[RI_BAR] = benchImage(8, 32, 0xFFFFFFFFUL);
    pls_abi[RI_ARROW] = benchImage(32, 32, 0xE0FFFFFFUL);
    for (INDEX i = RI_SPEAKER; i < RI_COUNT; i++) pls_aptx[i] = benchImageTexture(pls_abi[i]);

    CHudElementsParamsDatabase *phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
    pls_phed = phed;
    // A straight line from scale 1 at 480 lines to 4.5 at 2160, which gives 2.25 at 1080.
    // TableQuads works out the same line by hand, so the two must change together.
    const Vector2f avScale[2] = {Vector2f(480.0f, 1.0f), Vector2f(2160.0f, 4.5f)};
    phed->hed_pgrResolutionScaleGraph = grNewGraph<CLinearGraph>(avScale, 2);
    phed->hed_chpCommonSimpleHudElmParams.cshep_fiFont.SetFont(pls_pfnt);
    pls_plhep = memNewTypedObject<CPlayerListHudElementParams>(mdTypeOf<CPlayerListHudElementParams>());
    pls_plhep->hep_fiFont.SetFont(pls_pfnt);
    pls_plhep->hep_fiDetailedListFont.SetFont(pls_pfnt);
    pls_plhep->hep_ptxSpeakerIdle = pls_aptx[RI_SPEAKER];
    pls_plhep->hep_ptxSpeakerTalk = pls_aptx[RI_SPEAKER];
    pls_plhep->hep_ptxSpeakerMute = pls_aptx[RI_SPEAKER];
    pls_plhep->hep_ptxDirectionArrow = pls_aptx[RI_DIRECTION];
    phed->hed_chepHudElementsParams.Add(pls_plhep);
    hudSetElementsParamsDatabase(phed);
    pls_bp.bp_ptxAvatar = pls_aptx[RI_AVATAR].Get();
    pls_pcqp = new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams;
    // The cast gives null for a texture that is not a static one.
    pls_pcqp->cqp_ptxStarFull = dynamic_cast<CStaticTexture *>(pls_aptx[RI_BAR].Get());
    pls_pple = memNewTypedObject<CBenchPlayerListHudElement>(mdTypeOf<CBenchPlayerListHudElement>());
    pls_pple->he_hhepParams = Handle<CHudElementParams>(pls_plhep);
    pls_pple->he_strSelectedID = CString::PrintF("%1", PLB_SELECTED);
    return true;
  }

  // What the list reads while it draws: the platform, the symbolic pings,
  // the bars' look and the keyboard's arrow; put back after.
  struct SFrameState {
    CGameEnvInterface *fs_pgeiWas;
    BOOL fs_bSymbolicWas;
    // A counted pointer, so that the earlier parameters live on while the bench's own are in their
    // place.
    Ptr<CConnectionQualityParams> fs_pcqpWas;
    CTexture *fs_ptxArrowWas;
  };
  // Reads the present values before it sets any, so that Leave has the state from before the
  // benchmark to put back. Each Enter needs its Leave, as these are globals other benchmarks in
  // the program see.
  SFrameState Enter(void) {
    SFrameState fs{genvGetCurrent(), prj_bSymbolicPingDisplay, netGetConnectionQualityParams(),
                   CPlayerListHudElement::GetSharedArrow()};
    genvSetCurrent(&pls_bp);
    prj_bSymbolicPingDisplay = TRUE;
    netSetConnectionQualityParams(pls_pcqp.Get());
    CPlayerListHudElement::SetSharedArrow(pls_aptx[RI_ARROW].Get());
    hudSetElementsParamsDatabase(pls_phed.Get());
    return fs;
  }
  static void Leave(const SFrameState &fs) {
    genvSetCurrent(fs.fs_pgeiWas);
    prj_bSymbolicPingDisplay = fs.fs_bSymbolicWas;
    netSetConnectionQualityParams(fs.fs_pcqpWas.Get());
    CPlayerListHudElement::SetSharedArrow(fs.fs_ptxArrowWas);
  }

  void DrawFrame(void) { benchDrawHudElement(pls_pgd, pls_prc, pls_pple); }
};

// Null marks the benchmark as skipped, so the callers just return.
SPlayerListScene *Scene(benchmark::State &state) {
  SPlayerListScene *ppls = benchSceneOnce<SPlayerListScene>();
  if (ppls == nullptr) state.SkipWithError("no GL device");
  return ppls;
}

void PlayerListEngine(benchmark::State &state) {
  SPlayerListScene *ppls = Scene(state);
  if (ppls == nullptr) return;
  const SPlayerListScene::SFrameState fs = ppls->Enter();
  // The timed loop and the check after it draw through the same lambda, so the check covers
  // exactly the frame that was timed.
  auto DrawFrame = [ppls]() { ppls->DrawFrame(); };
  // Read before the loop and again right after it, ahead of the check's additional frame, so that
  // the average holds only timed frames.
  const ULONG ctCallsBefore = ppls->pls_pgd->ogl_ctGLCalls;
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * PLB_PLAYERS);
  state.counters["GLCallsPerFrame"] = (double)(ppls->pls_pgd->ogl_ctGLCalls - ctCallsBefore) / (double)state.iterations();
  // Eight quads a row at least: voice, avatar, arrow, four bars and glyphs.
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2 * 8 * PLB_PLAYERS, "the list's quads");
  // Comes after the check, whose frame still needs the bench's platform, pings and arrow.
  SPlayerListScene::Leave(fs);
}

// ---- the hand-written loop

SRawQuad Quad(INDEX iImage, FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, FLOAT fU0, FLOAT fV0, FLOAT fU1, FLOAT fV1,
              COLOR col) {
  return benchRawQuad(iImage, fX0, fY0, fX1, fY1, fU0, fV0, fU1, fV1, col);
}
// A square of the side centred on the point, turned by the angle.
SRawQuad Turned(INDEX iImage, FLOAT fX, FLOAT fY, FLOAT fSide, FLOAT fAngle, COLOR col) {
  // The zero corners are placeholders; this call sets the image, texture coordinates and colour,
  // and the loop below writes the positions.
  SRawQuad rq = Quad(iImage, 0, 0, 0, 0, 0, 0, 1, 1, col);
  const FLOAT fC = std::cos(fAngle), fS = std::sin(fAngle), fH = fSide / 2.0f;
  const FLOAT afCorner[4][2] = {{-fH, -fH}, {-fH, fH}, {fH, fH}, {fH, -fH}};
  for (INDEX i = 0; i < 4; i++) {
    // Rotates the corner about the centre. With Y pointing down a positive angle turns clockwise:
    // for a side of 2 and a quarter turn, (-1, -1) goes to (1, -1), from top left to top right.
    rq.rq_afCorners[i][0] = fX + afCorner[i][0] * fC - afCorner[i][1] * fS;
    rq.rq_afCorners[i][1] = fY + afCorner[i][0] * fS + afCorner[i][1] * fC;
  }
  return rq;
}

// The glyphs of the text at the point, each cell from the font's texture.
void Glyphs(std::vector<SRawQuad> &arq, const char *strText, FLOAT fX, FLOAT fY, FLOAT fScale, CFont *pfnt, COLOR col) {
  for (const char *pch = strText; *pch != 0; pch++) {
    // The cast keeps bytes above 127 from becoming negative character codes.
    const CFontCharacter &fc = pfnt->GetCharacter((UBYTE)*pch);
    const FLOAT fX0 = fX + (FLOAT)fc.fc_slScrCellOffsetX * fScale;
    const FLOAT fY0 = fY + (FLOAT)fc.fc_slScrCellOffsetY * fScale;
    // The divisors are the 128 x 32 texels of the RI_FONT image: a cell 64 texels in starts at
    // 0.5. Another font size would need them changed.
    arq.push_back(Quad(RI_FONT, fX0, fY0, fX0 + (FLOAT)fc.fc_slTexCharSizeX * fScale,
                       fY0 + (FLOAT)fc.fc_slTexCharSizeY * fScale, (FLOAT)fc.fc_slTexOffsetX / 128.0f,
                       (FLOAT)fc.fc_slTexOffsetY / 32.0f, (FLOAT)(fc.fc_slTexOffsetX + fc.fc_slTexCharSizeX) / 128.0f,
                       (FLOAT)(fc.fc_slTexOffsetY + fc.fc_slTexCharSizeY) / 32.0f, col));
    // The pen moves by the cell's width and not by the size of the glyph's quad, which may differ.
    fX += (FLOAT)fc.fc_ulScrCellWidth * fScale;
  }
}

// The quads of one frame of the table as the element lays it out.
void TableQuads(std::vector<SRawQuad> &arq, CFont *pfnt) {
  // 600 of the 1680 lines between the graph's points, times 3.5, is 1.25; with the 1 it makes
  // 2.25.
  const FLOAT fScale = 1.0f + 3.5f * (1080.0f - 480.0f) / (2160.0f - 480.0f);
  CFontInstance fi;
  fi.SetFont(pfnt);
  fi.fi_fScale = fScale;
  auto Width = [&](const char *str) { return fntGetTextWidth(str, &fi); };
  // fL is the height of a row and fS the gap between rows and between columns, 4.5 pixels at this
  // scale.
  const FLOAT fL = fntGetTextHeight("000", &fi), fS = 2.0f * fScale;
  const COLOR colActive = 0xC000FF00UL, colLocal = 0xFFFFFFFFUL;
  // The first and last headers are never drawn, but their widths still count towards their
  // columns.
  const char *astrHeaders[6] = {"", "Player", "Health", "Armor", "Location", "      "};
  // The last entry is the width of four bars and three gaps, 1.55 of the bars' height, which is
  // 0.6 of fL: 0.93 of fL. It repeats the fractions used for the bars below.
  const FLOAT afMin[6] = {fL, Width("WWWWWWWWWWWWWWWWW"), Width("000"), Width("000"), Width("WW0000"),
                          (4.0f * 0.2f + 3.0f * 0.25f) * 0.6f * fL};
  // Starts at one gap and adds a column and a gap six times, so the table has a gap on both outer
  // edges.
  FLOAT afColumn[6], afLeft[6], fW = fS;
  for (INDEX i = 0; i < 6; i++) {
    afColumn[i] = std::max(Width(astrHeaders[i]), afMin[i]);
    fW += afColumn[i] + fS;
  }
  // Header, 16 rows, the hint row, their gaps and one pixel for each of the two lines. It only
  // serves to centre the table vertically.
  const FLOAT fT = fL + fS + (fS + fL) * PLB_PLAYERS + 1.0f + fS + fL + 1.0f;
  const FLOAT fLeft = (FLOAT)PLB_WIDTH / 2.0f - fW / 2.0f, fTop = (FLOAT)PLB_HEIGHT / 2.0f - fT / 2.0f;
  afLeft[0] = fLeft + fS;
  for (INDEX i = 1; i < 6; i++) afLeft[i] = afLeft[i - 1] + afColumn[i - 1] + fS;
  auto Centred = [&](const char *str, INDEX iColumn, FLOAT fY, COLOR col) {
    Glyphs(arq, str, afLeft[iColumn] + (afColumn[iColumn] - Width(str)) / 2.0f, fY, fScale, pfnt, col);
  };
  auto Line = [&](FLOAT fY) {
    // Puts the line on a pixel centre, so that it covers one row of pixels and doesn't fall
    // between two: 100.7 becomes 100.5. Both ends have the same Y, and rq_bLine marks it as a line
    // and not a quad without area.
    SRawQuad rq = Quad(RI_WHITE, fLeft, std::floor(fY) + 0.5f, fLeft + fW, std::floor(fY) + 0.5f, 0, 0, 0, 0, colActive);
    rq.rq_bLine = true;
    arq.push_back(rq);
  };
  for (INDEX i = 1; i < 5; i++) Centred(astrHeaders[i], i, fTop, colActive);
  Line(fTop + fL + fS);
  CStaticStackArray<SPlayerListEntry> aple;
  BenchRows(aple);
  // Below the header, its gap, the one-pixel line and another gap. The loop leaves fY one row past
  // the last, where the second line is drawn.
  FLOAT fY = fTop + 2.0f * fS + fL + 1.0f;
  for (INDEX iRow = 0; iRow < aple.Count(); iRow++, fY += fS + fL) {
    const SPlayerListEntry &ple = aple[iRow];
    // One fixed darker green for the selected row, since these quads are built once and can't
    // pulse.
    const COLOR col = iRow == PLB_SELECTED ? 0xC000C000UL : colActive;
    arq.push_back(Quad(RI_SPEAKER, afLeft[0], fY, afLeft[0] + fL, fY + fL, 0, 0, 1, 1, col));
    // A square of 0.8 of the row, from 0.1 to 0.9 of its height; the name starts 0.9 of a row in,
    // leaving a tenth between them.
    const FLOAT fAvatar = 0.8f * fL;
    arq.push_back(Quad(RI_AVATAR, afLeft[1], fY + 0.1f * fL, afLeft[1] + fAvatar, fY + 0.9f * fL, 0, 0, 1, 1,
                       colLocal));
    Glyphs(arq, ple.ple_strName.ConstData(), afLeft[1] + 0.9f * fL, fY, fScale, pfnt, col);
    Centred(CString::PrintF("%1", ple.ple_slHealth).ConstData(), 2, fY, col);
    Centred(CString::PrintF("%1", ple.ple_slArmor).ConstData(), 3, fY, col);
    // Distance on the ground: Y is left out. Adding 0.5 before the floor rounds to the nearest
    // whole number.
    const FLOAT fDistance = std::sqrt(ple.ple_afPosition[0] * ple.ple_afPosition[0] +
                                      ple.ple_afPosition[2] * ple.ple_afPosition[2]);
    const CString strDistance = CString::PrintF("%1", (INDEX)std::floor(fDistance + 0.5f));
    // A square with this side has a diagonal of fL, so the arrow stays within its row at whatever
    // angle it is turned.
    const FLOAT fK = fL / std::sqrt(2.0f);
    // Arrow and number are centred in the column as one piece.
    const FLOAT fX = afLeft[4] + (afColumn[4] - (fK + Width(strDistance.ConstData()))) / 2.0f;
    // The angle is that of BenchRows with its sign changed; a new step there needs the same one
    // here.
    arq.push_back(Turned(RI_DIRECTION, fX + fK / 2.0f, fY + fL / 2.0f, fK, -0.4f * (FLOAT)iRow, colLocal));
    Glyphs(arq, strDistance.ConstData(), fX + fK, fY, fScale, pfnt, col);
    // The four bars, of rising height, sharing their bottom.
    const FLOAT fTall = 0.6f * fL, fBar = 0.2f * fTall, fGap = 0.25f * fTall, fLow = 0.6f * fTall;
    const FLOAT fBarsLeft = afLeft[5] + afColumn[5] / 2.0f - (4.0f * fBar + 3.0f * fGap) / 2.0f - fBar / 2.0f;
    const FLOAT fBottom = fY + fL / 2.0f + fTall / 2.0f;
    for (INDEX iBar = 0; iBar < 4; iBar++) {
      const FLOAT fX0 = fBarsLeft + (FLOAT)iBar * (fBar + fGap);
      // From 0.7 of the full height in steps of a tenth up to 1: the first bar is 0.6 + 0.25 *
      // 0.4.
      const FLOAT fH = fLow + (FLOAT)(iBar + 1) / 4.0f * (fTall - fLow);
      arq.push_back(Quad(RI_BAR, fX0, fBottom - fH, fX0 + fBar, fBottom, 0, 0, 1, 1, col));
    }
  }
  Line(fY);
  fY += 1.0f + fS;
  // The hint row of the keyboard: two arrows and the navigation, one and
  // the muting, one and the card.
  const FLOAT fNav = Width("Navigate"), fMute = Width("Unmute"), fCard = Width("SteamID");
  // The width the hints leave free is split into four equal parts: left of the first, between them
  // twice, and right of the last.
  const FLOAT fQuarter = (fW - (2.0f * fL + fNav + fL + fMute + fL + fCard)) / 4.0f;
  FLOAT fX = fLeft + fQuarter;
  arq.push_back(Turned(RI_ARROW, fX + fL / 2.0f, fY + fL / 2.0f, 0.8f * fL, 0.0f, colActive));
  // One arrow texture serves four directions: unturned, a half turn here, and a quarter turn
  // either way for the other two hints.
  arq.push_back(Turned(RI_ARROW, fX + 1.5f * fL, fY + fL / 2.0f, 0.8f * fL, 3.14159265f, colActive));
  Glyphs(arq, "Navigate", fX + 2.0f * fL, fY, fScale, pfnt, colActive);
  fX += 2.0f * fL + fNav + fQuarter;
  arq.push_back(Turned(RI_ARROW, fX + fL / 2.0f, fY + fL / 2.0f, 0.8f * fL, -1.5707963f, colActive));
  Glyphs(arq, "Mute", fX + fL, fY, fScale, pfnt, colActive);
  fX += fL + fMute + fQuarter;
  arq.push_back(Turned(RI_ARROW, fX + fL / 2.0f, fY + fL / 2.0f, 0.8f * fL, 1.5707963f, colActive));
  Glyphs(arq, "SteamID", fX + fL, fY, fScale, pfnt, colActive);
}

void PlayerListRaw(benchmark::State &state) {
  SPlayerListScene *ppls = Scene(state);
  if (ppls == nullptr) return;
  CGfxDeviceOGL *pgd = ppls->pls_pgd;
  std::vector<SRawQuad> arq;
  // The quads are built once, before the timing, so the loop measures GL work alone and no layout
  // or text formatting.
  TableQuads(arq, ppls->pls_pfnt);
  {
    // The canvas, the 2D transform, the blending and the simple textured
    // program through the device (one quad makes them current); then the
    // device is left alone.
    CDrawingScope ds;
    // The scope ends with the block, so the device's own drawing is over before raw GL calls
    // begin.
    gfxBeginDrawingToDrawPort(ds, ppls->pls_prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
    // Colours with zero alpha under translucent blending: the quad makes the device set its state
    // without changing a pixel.
    const COLOR acol[4] = {0, 0, 0, 0};
    gfuDrawQuadVertices(av, av, acol);
  }
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  std::vector<const SBenchImage *> apbi;
  // Pushed in the order of the RI_ values, so a quad's image index also picks its GL texture.
  for (const SBenchImage &bi : ppls->pls_abi) apbi.push_back(&bi);
  const std::vector<GLuint> auiTextures = benchUploadImages(apbi);
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  const GLsizeiptr slRing = 1 << 20;
  benchBeginRawScreenQuads(uiVAO, uiVBO, uiIBO, slRing);
  // Kept outside the lambda and passed to each frame, so that writing goes on through the ring of
  // 1 << 20 bytes from where the last frame stopped.
  long slWrite = 0;
  auto DrawFrame = [&]() { benchDrawRawQuads(arq, auiTextures, slWrite, slRing); };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * PLB_PLAYERS);
  // One draw call for each quad, so the number of quads is the number of draws.
  state.counters["DrawsPerFrame"] = (double)arq.size();
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2 * 8 * PLB_PLAYERS, "the hand-written loop's quads");
  // The check above draws another frame, so registers, textures and buffers are given up only
  // after it.
  rr.Release();
  glDeleteTextures((GLsizei)auiTextures.size(), auiTextures.data());
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
}

}  // namespace

// Wall-clock time, since llvmpipe shades on threads of its own that the calling thread's CPU time
// would leave out.
BENCHMARK(PlayerListEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(PlayerListRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
