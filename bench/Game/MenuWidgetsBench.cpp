// The menu widgets on the GL device: a screen holding a list of 200 rows (a
// label, a check box and a slider each) with a scroll bar beside it, and a
// virtual list of 100,000 items, laid out and drawn into a 1280 x 720 canvas
// under SDL's offscreen driver (Mesa's llvmpipe), both lists scrolled by one
// row a frame for 1,000 frames. Against Dear ImGui building and drawing the
// same rows each frame (the long list through ImGuiListClipper) with its
// OpenGL 3 renderer (bench/Game/MenuWidgetsPeer.h). Rows are 24 pixels high
// on both sides; each frame is cleared and ends with a finish.
//
//   ./VimoBench --benchmark_filter=MenuWidgets
#include "bench/Game/MenuWidgetsPeer.h"
#include "bench/Game/MenuWidgetsScene.h"
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListRefill.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include <benchmark/benchmark.h>

namespace {

constexpr SBenchGoal _abgMenuWidgets[] = {
  {"menu widgets, 200 option rows and 100,000 virtual items ÷ Dear ImGui", "MenuWidgetsEngine", "MenuWidgetsImGui",
   1.0},
};
BENCH_GOALS(_abgMenuWidgets);

// The menu scale of a 720-line screen: one menu unit is 1.5 pixels.
constexpr FLOAT MWB_SCALE = 1.5f;
constexpr FLOAT MWB_ROW_UNITS = (FLOAT)MWB_ROW_PIXELS / MWB_SCALE;
// A scroll column as wide as the peer's scroll bar (14 pixels).
constexpr FLOAT MWB_SCROLL_UNITS = 14.0f / MWB_SCALE;

// Plain values of a box in pixels.
Box2f PixelBox(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1) {
  return Box2f(fX0 / MWB_SCALE, fY0 / MWB_SCALE, fX1 / MWB_SCALE, fY1 / MWB_SCALE);
}

// The virtual list's rows: each item's caption at once.
BOOL FetchItem(CMenuScreen *, CButtonWidget *pwidRow, INDEX iItem) {
  pwidRow->SetText(CString::PrintF("Item %1", iItem));
  return FALSE;
}

// The screen with its two lists, the palette it draws with and the canvas.
struct SMenuWidgetsScene {
  CGfxDeviceOGL *mws_pgd = nullptr;
  CRenderCanvas *mws_prc = nullptr;
  CMenuFramework *mws_pmf = nullptr;
  CWidgetTestPalette *mws_pwtp = nullptr;
  CMenuScreen *mws_pms = nullptr;
  CListWidget *mws_plw = nullptr;
  CVirtualListWidget *mws_pvl = nullptr;

  // One row of the short list: the label, the check box and the slider at
  // the peer's columns (0, 200 and 320 pixels).
  void AddRow(INDEX iRow) {
    CHolderWidget *pwidRow = new CHolderWidget;
    pwidRow->SetParent(mws_plw);
    CLabelWidget *plbl = new CLabelWidget;
    plbl->SetParent(pwidRow);
    plbl->SetRelativeBox(PixelBox(0, 0, 200, MWB_ROW_PIXELS));
    plbl->SetText(CString::PrintF("Row %1", iRow));
    plbl->wid_mtxtText.SetAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
    CCheckboxWidget *pcb = new CCheckboxWidget;
    pcb->SetParent(pwidRow);
    pcb->SetRelativeBox(PixelBox(200, 0, 320, MWB_ROW_PIXELS));
    pcb->wid_mtxtWidgetText.SetStoredText("On");
    pcb->SetSeparators(0.5f, 0.5f);
    pcb->wid_bChecked = (iRow % 3) == 0;
    CSliderWidget *psl = new CSliderWidget;
    psl->SetParent(pwidRow);
    psl->SetRelativeBox(PixelBox(320, 0, (FLOAT)MWB_LIST_WIDTH - 14.0f, MWB_ROW_PIXELS));
    psl->wid_mtxtWidgetText.SetStoredText("Value");
    psl->SetSeparators(0.25f, 0.25f);
    psl->SetValue((FLOAT)(iRow % 101), TRUE);
  }

  bool Start(void) {
    mws_pgd = benchStartModelRendering("BrovikVimo_Project");
    if (mws_pgd == nullptr) return false;
    mws_prc = mws_pgd->CreateRenderCanvas(MWB_WIDTH, MWB_HEIGHT, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    if (mws_prc == nullptr) return false;
    mws_pmf = new CMenuFramework;
    menSetFramework(mws_pmf);
    mws_pwtp = new CWidgetTestPalette;
    men_fScaleOverride = MWB_SCALE;

    mws_pms = new CMenuScreen;
    mws_pms->CreateRootWidget();
    mws_pms->ms_vClientSize = Vector2l(MWB_WIDTH, MWB_HEIGHT);
    mws_pms->ms_fScale = MWB_SCALE;
    CWidget *pwidRoot = mws_pms->ms_pwidRoot;
    mws_plw = new CListWidget;
    mws_plw->SetParent(pwidRoot);
    mws_plw->SetRelativeBox(PixelBox(0, 0, (FLOAT)MWB_LIST_WIDTH - 14.0f, MWB_HEIGHT));
    mws_plw->SetItemHeight(MWB_ROW_UNITS);
    for (INDEX i = 0; i < MWB_ROWS; i++) AddRow(i);
    CScrollbarWidget *psb = new CScrollbarWidget;
    psb->SetParent(pwidRoot);
    psb->SetScrolledWidget(mws_plw);
    psb->wid_fScrollbarWidth = MWB_SCROLL_UNITS;
    mws_pvl = new CVirtualListWidget;
    mws_pvl->SetParent(pwidRoot);
    mws_pvl->SetRelativeBox(PixelBox((FLOAT)MWB_LIST_WIDTH, 0, MWB_WIDTH, MWB_HEIGHT));
    mws_pvl->wid_fItemHeight = MWB_ROW_UNITS;
    mws_pvl->wid_fScrollbarWidth = MWB_SCROLL_UNITS;
    mws_pvl->wid_iVirtualItemCount = MWB_ITEMS;
    mws_pvl->wid_pfFetchData = &FetchItem;
    menPostCreateWidgets(pwidRoot);
    // The list's rows take its row height as their font size; the rows'
    // own widgets keep theirs, which the row's height caps.
    CMenuScreenStack &mss = menGetScreenStack();
    mws_pms->ms_pmsBelow = mss.mss_pmsTop;
    mss.mss_pmsTop = mws_pms;
    // One frame before the timed ones: the textures reach the device.
    DrawFrame(0);
    return mws_plw->wid_ctVisibleItems == MWB_ROWS && mws_pvl->wid_avliItems.Count() > 0;
  }

  // The frame's scroll: the short list by its offset (starting over at its
  // last page), the virtual list by one row (starting over at its end).
  void Scroll(INDEX iFrame) {
    mws_plw->wid_vPhysicalOffset.y = -(FLOAT)(iFrame % MWB_LIST_SCROLLS) * MWB_ROW_UNITS;
    const INDEX iFirst = iFrame % (MWB_ITEMS - MWB_PAGE_ROWS);
    if (iFirst == 0 || mws_pvl->GetFirstIndex() != iFirst - 1) {
      menRefillVirtualList(mws_pvl, iFirst);
    } else {
      mws_pvl->ScrollBy(1);
    }
  }

  void DrawFrame(INDEX iFrame) {
    Scroll(iFrame);
    mws_pms->LayoutRoot();
    {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, mws_prc->cv_pdpDrawPort, GFX_DRAW_2D);
      mws_pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, MWB_BACKGROUND, 1.0f, 0);
      mws_pms->Render(mws_prc->cv_pdpDrawPort);
    }
    mws_pgd->Finish(TRUE);
  }
};

void MenuWidgetsEngine(benchmark::State &state) {
  SMenuWidgetsScene *pmws = benchSceneOnce<SMenuWidgetsScene>();
  if (pmws == nullptr) {
    state.SkipWithError("no GL device or menu screen");
    return;
  }
  INDEX iFrame = 0;
  const UQUAD ctDrawsBefore = pmws->mws_pgd->ogl_ctDrawsIssued;
  const ULONG ctCallsBefore = pmws->mws_pgd->ogl_ctGLCalls;
  for (auto _ : state) {
    for (INDEX i = 0; i < MWB_FRAMES; i++) pmws->DrawFrame(iFrame++);
  }
  state.SetItemsProcessed(state.iterations() * MWB_FRAMES);
  state.counters["DrawsPerFrame"] = (double)(pmws->mws_pgd->ogl_ctDrawsIssued - ctDrawsBefore) / (double)iFrame;
  state.counters["GLCallsPerFrame"] = (double)(pmws->mws_pgd->ogl_ctGLCalls - ctCallsBefore) / (double)iFrame;
  state.counters["FirstItem"] = (double)pmws->mws_pvl->GetFirstIndex();
  // Every row in view draws its caption and its frames.
  const ULONG ctDrawn = benchPrimitivesDrawn([&]() { pmws->DrawFrame(iFrame++); });
  state.counters["TrianglesPerFrame"] = (double)ctDrawn;
  benchCheckDrew(state, ctDrawn >= (ULONG)(4 * MWB_PAGE_ROWS), "the menu's rows");
}

#if VIMO_BENCH_IMGUI
void MenuWidgetsImGui(benchmark::State &state) {
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr || !benchImGuiMenuStart()) {
    state.SkipWithError("no GL device or no ImGui renderer");
    return;
  }
  // One frame before the timed ones: the font atlas reaches the device.
  benchImGuiMenuFrame(0);
  int iFrame = 0;
  for (auto _ : state) {
    for (int i = 0; i < MWB_FRAMES; i++) benchImGuiMenuFrame(iFrame++);
  }
  state.SetItemsProcessed(state.iterations() * MWB_FRAMES);
  long ctTriangles = 0;
  const ULONG ctDrawn = benchPrimitivesDrawn([&]() { ctTriangles = benchImGuiMenuFrame(iFrame++); });
  state.counters["TrianglesPerFrame"] = (double)ctDrawn;
  benchCheckDrew(state, ctDrawn >= (ULONG)(4 * MWB_PAGE_ROWS) && ctTriangles > 0, "ImGui's rows");
  benchImGuiMenuEnd();
  benchGiveBackGLDevice(pgd);
}
#endif

}  // namespace

BENCHMARK(MenuWidgetsEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#if VIMO_BENCH_IMGUI
BENCHMARK(MenuWidgetsImGui)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#endif
