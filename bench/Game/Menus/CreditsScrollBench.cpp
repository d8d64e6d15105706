// One frame of the credits screen on the GL device: the screen built by its
// class, its credits widget given a text of 10,000 lines
// (bench/Game/Menus/CreditsScrollScene.h) with the duration the screen gives
// it, stepped and drawn into a 1280 x 720 canvas under SDL's offscreen
// driver (Mesa's llvmpipe), each frame at another point of the roll. Against
// Dear ImGui drawing the same lines as high with its list clipper in a
// scrolled child window through its OpenGL 3 renderer, on the same context
// (bench/Game/Menus/CreditsScrollPeer.h). The engine's lines carry the
// credits' shadow; their glyph quads are the font's cells. Each frame is cleared and ends with
// a finish. Both report the triangles and the fragments a frame shades.
//
//   ./VimoBench --benchmark_filter=CreditsScroll
#include "bench/Game/Menus/CreditsScrollPeer.h"
#include "bench/Game/Menus/CreditsScrollScene.h"
#include "bench/Game/Menus/FragmentsShaded.h"
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Game/Menus/CreditsScreen.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Widgets/Text/CreditsWidget.h"
#include "Game/Menus/Widgets/Text/WidgetFontScope.h"
#include "Game/Project/GameConstants.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr SBenchGoal _abgCreditsScroll[] = {
  {"credits screen, 10,000-line text scrolling, lines in view drawn ÷ Dear ImGui list clipper", "CreditsScrollEngine",
   "CreditsScrollImGui", 1.0},
};
BENCH_GOALS(_abgCreditsScroll);

// The menu scale of a 720-line screen.
constexpr FLOAT CSB_SCALE = 1.5f;

struct SCreditsScrollScene {
  CGfxDeviceOGL *css_pgd = nullptr;
  CRenderCanvas *css_prc = nullptr;
  CMenuFramework *css_pmf = nullptr;
  CWidgetTestPalette *css_pwtp = nullptr;
  CMSCredits *css_pms = nullptr;
  CCreditsWidget *css_pcw = nullptr;

  bool Start(void) {
    css_pgd = benchStartModelRendering("BrovikVimo_Project");
    if (css_pgd == nullptr) return false;
    mdDeclareModuleBlocks("Core");
    css_prc = css_pgd->CreateRenderCanvas(CSB_WIDTH, CSB_HEIGHT, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    if (css_prc == nullptr) return false;
    css_pmf = new CMenuFramework;
    menSetFramework(css_pmf);
    css_pwtp = new CWidgetTestPalette;
    men_fScaleOverride = CSB_SCALE;
    men_bDisableMenuSystem = 0;
    css_pms = dynamic_cast<CMSCredits *>(menPushScreen("CMSCredits", nullptr));
    if (css_pms == nullptr || css_pms->ms_pcwCredits == nullptr) {
      fprintf(stderr, "no screen \"CMSCredits\" with its credits\n");
      return false;
    }
    css_pcw = css_pms->ms_pcwCredits;
    CTextResource *ptr = new (mdTypeOf<CTextResource>()) CTextResource;
    ptr->tr_str = csbText().c_str();
    css_pcw->wid_ptrScrollText = ptr;
    css_pcw->wid_fDuration = menCreditsDuration(ptr->tr_str);
    css_pms->ms_vClientSize = Vector2l(CSB_WIDTH, CSB_HEIGHT);
    css_pms->ms_fScale = CSB_SCALE;
    css_pms->LayoutRoot();
    // One frame before the timed ones: the font reaches the device.
    DrawFrame(0);
    return true;
  }

  // The height of a line of the credits' font, as the widget measures it.
  FLOAT LinePitch(void) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, css_prc->cv_pdpDrawPort, GFX_DRAW_2D);
    CWidgetFontScope wfs;
    wfs.Open(css_pcw, css_pcw->wid_idFontTemplate, (FLOAT)css_pcw->wid_fFontSize, TRUE);
    Vector2f vLine(0, 0);
    return wfs.GetFontInstance() != nullptr ? txtMeasureText(vLine, "0", wfs.GetFontInstance()).y : 0.0f;
  }

  void DrawFrame(INDEX iFrame) {
    // The roll at the frame's point, by the clock the widget reads.
    const DOUBLE dAt = csbProgress(iFrame) * (DOUBLE)css_pcw->wid_fDuration;
    css_pcw->wid_tmStarted = timGetRealTime() - Time{(SQUAD)(dAt * (DOUBLE)TIM_ONESECOND)};
    css_pms->Step();
    {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, css_prc->cv_pdpDrawPort, GFX_DRAW_2D);
      css_pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, CSB_BACKGROUND, 1.0f, 0);
      css_pms->Render(css_prc->cv_pdpDrawPort);
    }
    css_pgd->Finish(TRUE);
  }
};

void CreditsScrollEngine(benchmark::State &state) {
  SCreditsScrollScene *pcss = benchSceneOnce<SCreditsScrollScene>();
  if (pcss == nullptr) {
    state.SkipWithError("no GL device or no credits screen");
    return;
  }
  INDEX iFrame = 0;
  const UQUAD ctDrawsBefore = pcss->css_pgd->ogl_ctDrawsIssued;
  for (auto _ : state) {
    for (INDEX i = 0; i < CSB_FRAMES; i++) pcss->DrawFrame(iFrame++);
  }
  state.SetItemsProcessed(state.iterations() * CSB_FRAMES);
  state.counters["DrawsPerFrame"] = (double)(pcss->css_pgd->ogl_ctDrawsIssued - ctDrawsBefore) / (double)iFrame;
  // Where the credits are and their pitch, for the peer's layout.
  const Box2l &box = pcss->css_pcw->wid_boxAbsolute;
  state.counters["BoxY0"] = box.y0, state.counters["BoxY1"] = box.y1;
  state.counters["LinePitch"] = (double)pcss->LinePitch();
  const ULONG ctDrawn = benchPrimitivesDrawn([&]() { pcss->DrawFrame(iFrame++); });
  state.counters["TrianglesPerFrame"] = (double)ctDrawn;
  state.counters["FragmentsPerFrame"] = (double)benchFragmentsShaded([&]() { pcss->DrawFrame(iFrame++); });
  // Still rolling: the clock never passed the duration.
  benchCheckDrew(state, ctDrawn >= 200 && !pcss->css_pcw->wid_bDone, "the credits' lines");
}

#if VIMO_BENCH_IMGUI
void CreditsScrollImGui(benchmark::State &state) {
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr || !benchImGuiCreditsStart()) {
    state.SkipWithError("no GL device or no ImGui renderer");
    return;
  }
  // One frame before the timed ones: the font atlas reaches the device.
  benchImGuiCreditsFrame(0);
  int iFrame = 0;
  for (auto _ : state) {
    for (int i = 0; i < CSB_FRAMES; i++) benchImGuiCreditsFrame(iFrame++);
  }
  state.SetItemsProcessed(state.iterations() * CSB_FRAMES);
  long ctTriangles = 0;
  const ULONG ctDrawn = benchPrimitivesDrawn([&]() { ctTriangles = benchImGuiCreditsFrame(iFrame++); });
  state.counters["TrianglesPerFrame"] = (double)ctDrawn;
  state.counters["FragmentsPerFrame"] = (double)benchFragmentsShaded([&]() { benchImGuiCreditsFrame(iFrame++); });
  benchCheckDrew(state, ctDrawn >= 200 && ctTriangles > 0, "ImGui's credits lines");
  benchImGuiCreditsEnd();
  benchGiveBackGLDevice(pgd);
}
#endif

}  // namespace

BENCHMARK(CreditsScrollEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#if VIMO_BENCH_IMGUI
BENCHMARK(CreditsScrollImGui)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#endif
