// One frame of the assistant browser on the GL device: the screen built by
// its class in a running cooperative game whose holder keeps 40 hints, the
// newest with a body of 2,000 characters, opened on it once the panels have
// slid in and its lines have all appeared; each frame stepped, laid out and
// drawn into a 1280 x 720 canvas under SDL's offscreen driver (Mesa's
// llvmpipe), the clock a 60th of a second on, so the background turns.
// Against Dear ImGui building and drawing the same tabs, rows, title,
// wrapped text, frames, grids and the two turned cloud quads through its
// OpenGL 3 renderer on the same context (bench/Game/Menus/AssistantBrowserPeer.h).
// Each frame is cleared and ends with a finish. Both report the triangles
// and the fragments a frame shades.
//
//   ./VimoBench --benchmark_filter=AssistantBrowser
#include "bench/Game/Menus/AssistantBrowserPeer.h"
#include "bench/Game/Menus/AssistantBrowserScene.h"
#include "bench/Game/Menus/FragmentsShaded.h"
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/States/MenuState.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr SBenchGoal _abgAssistantBrowser[] = {
  {"assistant browser after the slide-in, 7 themes in 5 tabs, 40 message rows, 2,000 characters wrapped, "
   "turned background ÷ Dear ImGui",
   "AssistantBrowserEngine", "AssistantBrowserImGui", 1.0},
};
BENCH_GOALS(_abgAssistantBrowser);

// The menu scale of a 720-line screen.
constexpr FLOAT ABB_SCALE = 1.5f;

// The real-time clock the browser reads: moved by the scene only.
Time _tmAbbNow = Time{(SQUAD)180000000 * TIM_ONESECOND};
Time AbbNow(void) { return _tmAbbNow; }
void AbbPass(DOUBLE dSeconds) { _tmAbbNow.value += (SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND); }

Ptr<CStaticTexture> AbbTexture(INDEX ctSize, unsigned int (*pfTexel)(int, int)) {
  return wtpTexture(ctSize, ctSize, [pfTexel](INDEX x, INDEX y) { return (ULONG)pfTexel(x, y); });
}

struct SAssistantBrowserScene {
  CGfxDeviceOGL *abs_pgd = nullptr;
  CRenderCanvas *abs_prc = nullptr;
  CMenuFramework *abs_pmf = nullptr;
  CWidgetTestPalette *abs_pwtp = nullptr;
  CProjectInstance *abs_ppi = nullptr;
  std::vector<Ptr<COrvantaMessageData>> abs_apnmd;
  CMSOrvanta2 *abs_pms = nullptr;

  // The main panel's border as the sample content paints it: a white line
  // round the edge with a faint inner glow, the centre clear.
  static Ptr<CImageMatrix> PanelBorder(void) {
    Ptr<CStaticTexture> ptx = wtpTexture(16, 16, [](INDEX x, INDEX y) {
      const INDEX iEdge = std::min({x, y, 15 - x, 15 - y});
      const ULONG ulAlpha = iEdge == 0 ? 255 : iEdge == 1 ? 89 : iEdge == 2 ? 31 : 0;
      return ulAlpha << 24 | 0x00FFFFFFUL;
    });
    return wtpImageMatrix(ptx.Get(), 4);
  }

  // The palette of the sample content's menus, with a grid, a cloud
  // texture and a panel border of its own.
  void PaintPalette(void) {
    abs_pwtp = new CWidgetTestPalette;
    CMenuPalette *pmp = abs_pwtp->wtp_pmp.Get();
    CWidgetColorScheme &wcs = pmp->mp_wcsLabels;
    wcs.SetDefault(ABB_COL_TEXT, 0xFFC8FFC2UL, 0xFF8CFF84UL);
    wcs.SetDisabled(0xFF3A4A3EUL, 0xFF56685AUL, 0xFF3A4A3EUL);
    wcs.SetMarked(ABB_COL_TEXT_MARKED, 0xFFEAFFC8UL, 0xFFCCFF90UL);
    pmp->mp_wcsListItems = wcs;
    pmp->mp_colMenuPanelGrid = ABB_COL_GRID;
    pmp->mp_colMessageBoxBorder = ABB_COL_FRAME;
    pmp->mp_colMenuTitleHightlight = 0xFFF0FFEEUL;
    pmp->mp_colMenuTitleGlow = 0xFF7CFF72UL;
    pmp->mp_pimMainPanelBorder = PanelBorder();
    Ptr<CStaticTexture> ptxGrid = AbbTexture(ABB_GRID_SIZE, abbGridTexel);
    pmp->mp_pimOrvantaGrid = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptxGrid.Get());
    pmp->mp_ptxOrvantaBackgound = AbbTexture(ABB_CLOUDS_SIZE, abbCloudsTexel).Get();
  }

  // A running cooperative game in a world with a world and a game
  // information, its holder keeping the hints.
  void StartGame(void) {
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    abs_ppi = memNewObject<CProjectInstance>();
    abs_ppi->pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
    CSimulation *psim = memNewObject<CSimulation>();
    abs_ppi->pi_psimSimulation = psim;
    CWorld *pwo = wldCreateEmptyWorldFile();
    psim->sim_pwoWorld = pwo;
    simSetCurrentSimulation(psim);
    wldSetCurrentWorld(pwo, FALSE);
    CWorldInfoEntity *pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
    wldAddEntity(pwie);
    pwo->wo_penWorldInfo = pwie;
    CGameInfoEntity *pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
    wldAddEntity(pgie);
    pwie->en_henGameInfoEntity = pgie;

    COrvantaMessageHolder &nmh = abs_ppi->pi_nmhOrvantaMessages;
    nmh.Reset();
    for (INDEX i = 0; i < ABB_MESSAGES; i++) {
      Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
      pnmd->nmd_nmcCategory = NMC_HINT;
      pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
      pnmd->nmd_ptrText->tr_str = abbMessageText(i).c_str();
      OrvantaMessagePath nmp;
      nmh.AddMessage(pnmd.Get(), nmp, FALSE);
      abs_apnmd.push_back(pnmd);
    }
  }

  bool Start(void) {
    abs_pgd = benchStartModelRendering("BrovikVimo_Project");
    if (abs_pgd == nullptr) return false;
    // The screen's parameters are variants.
    mdDeclareModuleBlocks("Core");
    abs_prc = abs_pgd->CreateRenderCanvas(ABB_WIDTH, ABB_HEIGHT, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    if (abs_prc == nullptr) return false;
    timSetRealTimeSource(AbbNow);
    abs_pmf = new CMenuFramework;
    menSetFramework(abs_pmf);
    PaintPalette();
    StartGame();
    men_fScaleOverride = ABB_SCALE;
    men_bDisableMenuSystem = 0;
    CMenuParamHolder mph;
    abs_pms = dynamic_cast<CMSOrvanta2 *>(menPushScreen(MEN_ASSISTANT_CLASS, &mph));
    if (abs_pms == nullptr || abs_pms->ms_plwMessages == nullptr) {
      fprintf(stderr, "no screen \"%s\"\n", MEN_ASSISTANT_CLASS);
      return false;
    }
    abs_pms->ms_vClientSize = Vector2l(ABB_WIDTH, ABB_HEIGHT);
    abs_pms->ms_fScale = ABB_SCALE;
    // The slide-in, then the opened message's lines appear one by one;
    // the frames before the timed ones bring the textures to the device.
    DrawFrame(0.0);
    DrawFrame(SlideStep());
    DrawFrame(SlideStep());
    DrawFrame(10.0);
    DrawFrame(1.0 / 60.0);
    if (abs_pms->ms_fSlideProgress != 1.0f || abs_pms->GetSelectedMessageIndex() != ABB_OPENED ||
        abs_pms->ms_plwMessages->wid_cwidWidgets.Count() != ABB_MESSAGES || !AllLinesShown()) {
      fprintf(stderr, "the browser did not open on message %d of %d with its text shown\n", ABB_OPENED,
              ABB_MESSAGES);
      return false;
    }
    return true;
  }
  // More than half the slide: two of them bring the panels in.
  DOUBLE SlideStep(void) const { return (DOUBLE)abs_pms->ms_fScrollDuration * 0.6; }

  BOOL AllLinesShown(void) const {
    const CTextWidget *ptw = abs_pms->ms_ptwMessageText;
    const DOUBLE dSeconds = (DOUBLE)timToSeconds(timGetRealTime() - ptw->wid_tmStartTimestamp);
    const INDEX ctLines = ptw->GetWrappedLines().Count();
    return ctLines > 1 && ptw->GetLastShownLine(dSeconds) == ctLines - 1 &&
           dSeconds > (DOUBLE)(ctLines * ptw->wid_fTextLineTime + ptw->wid_fGlowPersistence);
  }

  // One frame of the menus the seconds after the last: the step, the
  // layout and the drawing.
  void DrawFrame(DOUBLE dSeconds) {
    AbbPass(dSeconds);
    timSetCurrentTime(timGetRealTime());
    abs_pms->Step();
    abs_pms->LayoutRoot();
    {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, abs_prc->cv_pdpDrawPort, GFX_DRAW_2D);
      abs_pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, ABB_CLEAR, 1.0f, 0);
      abs_pms->Render(abs_prc->cv_pdpDrawPort);
    }
    abs_pgd->Finish(TRUE);
  }
};

// The widget's box on the screen as counters named by the prefix.
void AbbReportBox(benchmark::State &state, const char *strPrefix, const CWidget *pwid) {
  const Box2l box = widGetPixelRect(pwid);
  const std::string str(strPrefix);
  state.counters[str + "X0"] = box.x0, state.counters[str + "Y0"] = box.y0;
  state.counters[str + "X1"] = box.x1, state.counters[str + "Y1"] = box.y1;
}

void AssistantBrowserEngine(benchmark::State &state) {
  SAssistantBrowserScene *pabs = benchSceneOnce<SAssistantBrowserScene>();
  if (pabs == nullptr) {
    state.SkipWithError("no GL device or no assistant browser");
    return;
  }
  const UQUAD ctDrawsBefore = pabs->abs_pgd->ogl_ctDrawsIssued;
  const ULONG ctCallsBefore = pabs->abs_pgd->ogl_ctGLCalls;
  INDEX ctFrames = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < ABB_FRAMES; i++, ctFrames++) pabs->DrawFrame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * ABB_FRAMES);
  state.counters["DrawsPerFrame"] = (double)(pabs->abs_pgd->ogl_ctDrawsIssued - ctDrawsBefore) / (double)ctFrames;
  state.counters["GLCallsPerFrame"] = (double)(pabs->abs_pgd->ogl_ctGLCalls - ctCallsBefore) / (double)ctFrames;
  // Where the panels are, for the peer's layout.
  CMSOrvanta2 *pms = pabs->abs_pms;
  AbbReportBox(state, "Tabs", pms->ms_plwThemes);
  AbbReportBox(state, "List", pms->ms_plwMessages);
  AbbReportBox(state, "Text", pms->ms_ptwMessageText);
  AbbReportBox(state, "Band", pms->ms_phwBackground);
  state.counters["TextLines"] = (double)pms->ms_ptwMessageText->GetWrappedLines().Count();
  // The tabs, the rows in view, the text's lines in view, the frames,
  // grids and the two background quads.
  const ULONG ctDrawn = benchPrimitivesDrawn([&]() { pabs->DrawFrame(1.0 / 60.0); });
  state.counters["TrianglesPerFrame"] = (double)ctDrawn;
  state.counters["FragmentsPerFrame"] = (double)benchFragmentsShaded([&]() { pabs->DrawFrame(1.0 / 60.0); });
  benchCheckDrew(state, ctDrawn >= 1000, "the tabs, the rows, the text and the background");
}

#if VIMO_BENCH_IMGUI
void AssistantBrowserImGui(benchmark::State &state) {
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr || !benchImGuiBrowserStart()) {
    state.SkipWithError("no GL device or no ImGui renderer");
    return;
  }
  // One frame before the timed ones: the font atlas reaches the device.
  benchImGuiBrowserFrame(0);
  int iFrame = 1;
  for (auto _ : state) {
    for (int i = 0; i < ABB_FRAMES; i++) benchImGuiBrowserFrame(iFrame++);
  }
  state.SetItemsProcessed(state.iterations() * ABB_FRAMES);
  long ctTriangles = 0;
  const ULONG ctDrawn = benchPrimitivesDrawn([&]() { ctTriangles = benchImGuiBrowserFrame(iFrame++); });
  state.counters["TrianglesPerFrame"] = (double)ctDrawn;
  state.counters["FragmentsPerFrame"] = (double)benchFragmentsShaded([&]() { benchImGuiBrowserFrame(iFrame++); });
  benchCheckDrew(state, ctDrawn >= 1000 && ctTriangles > 0, "ImGui's tabs, rows, text and background");
  benchImGuiBrowserEnd();
  benchGiveBackGLDevice(pgd);
}
#endif

}  // namespace

BENCHMARK(AssistantBrowserEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#if VIMO_BENCH_IMGUI
BENCHMARK(AssistantBrowserImGui)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#endif
