// One frame of the episode-levels screen on the GL device: the screen built
// by its class from a level list of one episode's 200 levels and a profile
// that played them all, laid out (its coded boxes, the list's columns, the
// info panel of the focused level) and drawn into a 1280 x 720 canvas under
// SDL's offscreen driver (Mesa's llvmpipe), the focus one row further each
// frame and the list scrolled to it. Against Dear ImGui building and drawing
// 200 selectable rows with the same captions in a scrolled child window and
// a panel of the same info texts through its OpenGL 3 renderer, on the same
// context (bench/Game/Menus/EpisodeLevelsPeer.h). Each frame is cleared and ends
// with a finish. Both report the triangles and the fragments a frame shades.
//
//   ./VimoBench --benchmark_filter=EpisodeLevels
#include "bench/Game/Menus/EpisodeLevelsPeer.h"
#include "bench/Game/Menus/EpisodeLevelsScene.h"
#include "bench/Game/Menus/FragmentsShaded.h"
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Screens/Levels/EpisodeLevels.h"
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr SBenchGoal _abgEpisodeLevels[] = {
  {"episode-levels screen, 200 level rows, scroll bar and info panel ÷ Dear ImGui", "EpisodeLevelsEngine",
   "EpisodeLevelsImGui", 1.0},
};
BENCH_GOALS(_abgEpisodeLevels);

// The menu scale of a 720-line screen.
constexpr FLOAT ELB_SCALE = 1.5f;

void FillBenchLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &aei) {
  SEpisodeInfo &ei = aei.Push();
  ei.ei_strName = ELB_EPISODE;
  ei.ei_strInfoFileName = "Content/BrovikVimo/Levels/Bench.nfo";
  for (INDEX i = 0; i < ELB_LEVELS; i++) {
    SLevelInfo &li = ali.Push();
    li.li_strEpisodeName = ELB_EPISODE;
    li.li_strTitle = elbLevelCaption(i).c_str();
    li.li_strWorldFileName = elbLevelWorld(i).c_str();
    li.li_strEstimatedTime = ELB_ETA;
    li.li_bCustomLevel = FALSE;
  }
}

// A profile that played every level on Normal (only its level records: no
// options or bindings are read here).
CPlayerProfile *NewPlayedProfile(void) {
  CPlayerProfile *ppp = new (mdTypeOf<CPlayerProfile>()) CPlayerProfile;
  ppp->pp_strName = "Bench";
  for (INDEX i = 0; i < ELB_LEVELS; i++) {
    CProfileLevelStats &pls = ppp->pp_aplsLevelsStats.Push();
    pls.pls_strLevelPath = elbLevelWorld(i).c_str();
    CGameTypeLevelStats &gtls = pls.pls_gtlsSingle;
    gtls.gtls_uqScore.Set(elbScore(i));
    gtls.gtls_ulEnemiesKIA = (ULONG)elbKills(i);
    gtls.gtls_ulEnemiesMAX = ELB_TOTAL_KILLS;
    gtls.gtls_ulSecretsFound = (ULONG)elbSecrets(i);
    gtls.gtls_ulSecretsMAX = ELB_TOTAL_SECRETS;
    gtls.gtls_slPlayTime = elbPlaySeconds(i);
    gtls.gtls_gdDifficulty = GD_NORMAL;
    gtls.gtls_ulScoreMultiplier = ELB_MULTIPLIER;
  }
  ppp->pp_gdDifficulty = GD_NORMAL;
  return ppp;
}

struct SEpisodeLevelsScene {
  CGfxDeviceOGL *els_pgd = nullptr;
  CRenderCanvas *els_prc = nullptr;
  CMenuFramework *els_pmf = nullptr;
  CWidgetTestPalette *els_pwtp = nullptr;
  CMenuScreen *els_pms = nullptr;
  CListWidget *els_plw = nullptr;

  bool Start(void) {
    els_pgd = benchStartModelRendering("BrovikVimo_Project");
    if (els_pgd == nullptr) return false;
    // The screen's parameters are variants.
    mdDeclareModuleBlocks("Core");
    els_prc = els_pgd->CreateRenderCanvas(ELB_WIDTH, ELB_HEIGHT, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    if (els_prc == nullptr) return false;
    svcStartGameDataJobs();
    svcStartResourceLoader();
    gdmSetLevelListFiller(FillBenchLevels);
    StartLevelListLoading();
    if (!gdmWaitForLevelList()) return false;
    // The profile's option records take the variables' defaults.
    cvarTakeDefaultCopies();
    prjSetPlayerProfile(NewPlayedProfile());
    gam_gtGameType = GT_SINGLEPLAYER;

    els_pmf = new CMenuFramework;
    menSetFramework(els_pmf);
    els_pwtp = new CWidgetTestPalette;
    men_fScaleOverride = ELB_SCALE;
    men_bDisableMenuSystem = 0;
    CMenuParamHolder mph;
    mph.SetNamedValue("EpisodeName", CVariant::FromString(ELB_EPISODE));
    els_pms = menPushScreen("CMSEpisodeLevels", &mph);
    if (els_pms == nullptr) {
      fprintf(stderr, "no screen \"CMSEpisodeLevels\"\n");
      return false;
    }
    els_pms->ms_vClientSize = Vector2l(ELB_WIDTH, ELB_HEIGHT);
    els_pms->ms_fScale = ELB_SCALE;
    els_pms->LayoutRoot();
    auto *pmsLevels = dynamic_cast<CMSEpisodeLevels *>(els_pms);
    els_plw = pmsLevels != nullptr ? pmsLevels->ms_plwLevelsList : nullptr;
    if (els_plw == nullptr || els_plw->wid_cwidWidgets.Count() != ELB_LEVELS) {
      fprintf(stderr, "the screen lists %d levels, not %d\n", els_plw != nullptr ? (int)els_plw->wid_cwidWidgets.Count() : -1,
              ELB_LEVELS);
      return false;
    }
    // One frame before the timed ones: the textures reach the device.
    DrawFrame(0);
    return true;
  }

  // The row's pitch on the screen in pixels, as laid out.
  FLOAT RowPitch(void) const {
    const CWidget *pwid0 = els_plw->wid_cwidWidgets[0], *pwid1 = els_plw->wid_cwidWidgets[1];
    return (FLOAT)(pwid1->wid_boxAbsolute.y0 - pwid0->wid_boxAbsolute.y0);
  }

  void DrawFrame(INDEX iFrame) {
    const INDEX iFocused = iFrame % ELB_LEVELS;
    els_pms->SetFocusedWidget(els_plw->wid_cwidWidgets[iFocused], FALSE);
    els_plw->ScrollToItem(iFocused);
    els_pms->LayoutRoot();
    {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, els_prc->cv_pdpDrawPort, GFX_DRAW_2D);
      els_pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, ELB_BACKGROUND, 1.0f, 0);
      els_pms->Render(els_prc->cv_pdpDrawPort);
    }
    els_pgd->Finish(TRUE);
  }
};

void EpisodeLevelsEngine(benchmark::State &state) {
  SEpisodeLevelsScene *pels = benchSceneOnce<SEpisodeLevelsScene>();
  if (pels == nullptr) {
    state.SkipWithError("no GL device or no episode-levels screen");
    return;
  }
  INDEX iFrame = 0;
  const UQUAD ctDrawsBefore = pels->els_pgd->ogl_ctDrawsIssued;
  const ULONG ctCallsBefore = pels->els_pgd->ogl_ctGLCalls;
  for (auto _ : state) {
    for (INDEX i = 0; i < ELB_FRAMES; i++) pels->DrawFrame(iFrame++);
  }
  state.SetItemsProcessed(state.iterations() * ELB_FRAMES);
  state.counters["DrawsPerFrame"] = (double)(pels->els_pgd->ogl_ctDrawsIssued - ctDrawsBefore) / (double)iFrame;
  state.counters["GLCallsPerFrame"] = (double)(pels->els_pgd->ogl_ctGLCalls - ctCallsBefore) / (double)iFrame;
  state.counters["RowPitch"] = (double)pels->RowPitch();
  // Where the list and the info panel are, for the peer's layout.
  const Box2l &boxList = pels->els_plw->wid_boxAbsolute;
  state.counters["ListX0"] = boxList.x0, state.counters["ListY0"] = boxList.y0;
  state.counters["ListX1"] = boxList.x1, state.counters["ListY1"] = boxList.y1;
  const Box2l &boxInfo = static_cast<CMSEpisodeLevels *>(pels->els_pms)->ms_piwInfoWidget->wid_boxAbsolute;
  state.counters["InfoX0"] = boxInfo.x0, state.counters["InfoY0"] = boxInfo.y0;
  state.counters["InfoX1"] = boxInfo.x1, state.counters["InfoY1"] = boxInfo.y1;
  // The rows in view draw their captions, the panel its rows and picture.
  const ULONG ctDrawn = benchPrimitivesDrawn([&]() { pels->DrawFrame(iFrame++); });
  state.counters["TrianglesPerFrame"] = (double)ctDrawn;
  state.counters["FragmentsPerFrame"] = (double)benchFragmentsShaded([&]() { pels->DrawFrame(iFrame++); });
  benchCheckDrew(state, ctDrawn >= 200, "the level rows and the info panel");
}

#if VIMO_BENCH_IMGUI
void EpisodeLevelsImGui(benchmark::State &state) {
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr || !benchImGuiLevelsStart()) {
    state.SkipWithError("no GL device or no ImGui renderer");
    return;
  }
  // One frame before the timed ones: the font atlas reaches the device.
  benchImGuiLevelsFrame(0);
  int iFrame = 0;
  for (auto _ : state) {
    for (int i = 0; i < ELB_FRAMES; i++) benchImGuiLevelsFrame(iFrame++);
  }
  state.SetItemsProcessed(state.iterations() * ELB_FRAMES);
  long ctTriangles = 0;
  const ULONG ctDrawn = benchPrimitivesDrawn([&]() { ctTriangles = benchImGuiLevelsFrame(iFrame++); });
  state.counters["TrianglesPerFrame"] = (double)ctDrawn;
  state.counters["FragmentsPerFrame"] = (double)benchFragmentsShaded([&]() { benchImGuiLevelsFrame(iFrame++); });
  benchCheckDrew(state, ctDrawn >= 200 && ctTriangles > 0, "ImGui's rows and panel");
  benchImGuiLevelsEnd();
  benchGiveBackGLDevice(pgd);
}
#endif

}  // namespace

BENCHMARK(EpisodeLevelsEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#if VIMO_BENCH_IMGUI
BENCHMARK(EpisodeLevelsImGui)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#endif
