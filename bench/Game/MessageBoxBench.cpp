// The message box's layout pass, 100,000 times: the countdown line of a box
// with a lifetime, its 400-character message wrapped at 0.8 of a 1280-pixel
// client (CMSMessageBox::WrapMessage, in the menu font at the label's size
// times the menu scale), the band's geometry and the root's layout. Against
// Pango laying out the same text, countdown line and all, at the same pixel
// width in DejaVu Sans of the same pixel size (pango_layout_set_text,
// pango_layout_set_width, pango_layout_get_line_count) and the same band
// arithmetic.
//
//   ./VimoBench --benchmark_filter=MessageBoxLayout
#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#ifdef VIMO_BENCH_PANGO
#include <pango/pangoft2.h>
#endif

namespace {

constexpr SBenchGoal _abgMessageBox[] = {
  {"message box layout pass, 400 characters at 0.8 of 1280 pixels, 100,000 times ÷ Pango", "MessageBoxLayoutEngine",
   "MessageBoxLayoutPango", 0.5},
};
BENCH_GOALS(_abgMessageBox);

// The passes are a loop inside each benchmark iteration, so one reported time covers 100,000
// layouts on either side.
constexpr INDEX MBB_PASSES = 100000;
constexpr SLONG MBB_WIDTH = 1280, MBB_HEIGHT = 720;
constexpr FLOAT MBB_LIFETIME = 15.0f;

// 400 characters of words, as a long question reads.
std::string Message(void) {
  static const char *const astrWords[] = {"the", "settings", "you", "changed", "need", "a", "restart", "before",
                                          "they", "apply", "fully", "and", "some", "of", "them", "may", "not",
                                          "work", "on", "this", "display"};
  std::string str;
  // Adds whole words until the text has at least 400 characters; the resize below then cuts it to
  // exactly 400, even in the middle of a word.
  for (INDEX i = 0; str.size() < 400; i++) {
    if (!str.empty()) str += ' ';
    str += astrWords[i % (sizeof(astrWords) / sizeof(astrWords[0]))];
  }
  str.resize(400);
  return str;
}

// The clock stands still: the countdown reads the same every pass.
Time BenchNow(void) { return Time{(SQUAD)170000000 * TIM_ONESECOND}; }

// The box both benchmarks depend on: the engine's one lays it out again and again, and Pango's
// takes its font size from it.
struct SMessageBoxScene {
  CMSMessageBox *mbs_pmb = nullptr;

  bool Start(void) {
    // The class being registered means that an earlier caller has made the declarations, which are
    // then not repeated.
    if (mdFindDataTypeByName(MEN_MESSAGE_BOX_CLASS) == nullptr) {
      mdDeclareBuiltinTypes();
      for (const char *strModule : {"Core", "Engine", "Input", "ProcRender", "BrovikVimo_Project"}) {
        mdDeclareModuleBlocks(strModule);
      }
    }
    men_bDisableMenuSystem = 0;
    // Set before the box is made, so that creation, lifetime and every pass see the same instant.
    timSetRealTimeSource(BenchNow);
    CMenuParamHolder mph;
    mph.SetNamedValue(MEN_MSGBOX_PARAM_TITLE, CVariant::FromString("KeepSettings"));
    mph.SetNamedValue(MEN_MSGBOX_PARAM_MESSAGE, CVariant::FromString(Message().c_str()));
    mph.SetNamedValue(MEN_MSGBOX_PARAM_TYPE, CVariant::FromIndex(WMBT_YESNO));
    // Null when no screen was made or when it is of another class; Start then fails and the
    // benchmarks are skipped.
    mbs_pmb = dynamic_cast<CMSMessageBox *>(menCreateScreen(MEN_MESSAGE_BOX_CLASS, &mph));
    if (mbs_pmb == nullptr) return false;
    mbs_pmb->SetLifetime(MBB_LIFETIME);
    // No window gives the box a size here, so the client is set by hand. The layout after it wraps
    // the message once, which CountLines needs below.
    mbs_pmb->ms_vClientSize = Vector2l(MBB_WIDTH, MBB_HEIGHT);
    mbs_pmb->LayoutRoot();
    // A single line would mean that neither the wrap nor the countdown took effect, so such a
    // scene counts as failed.
    return CountLines() > 1;
  }
  // Counts the line breaks in the label's stored text and adds one: three breaks are four lines,
  // and empty text is one.
  INDEX CountLines(void) const {
    INDEX ct = 1;
    for (const char *pch = mbs_pmb->GetMessageLabel()->wid_mtxtText.GetStoredText(); *pch != 0; pch++) {
      if (*pch == '\n') ct++;
    }
    return ct;
  }
  // The label's text in pixels, as the wrap sets the font.
  FLOAT FontPixels(void) const {
    return mbs_pmb->GetMessageLabel()->wid_fFontSize * menGetScale(MBB_HEIGHT);
  }
};

// Made on the first call and kept; a failure is kept too, as null, and both benchmarks then skip.
SMessageBoxScene *Scene(void) {
  static SMessageBoxScene *pmbs = [] {
    SMessageBoxScene *p = new SMessageBoxScene;
    if (!p->Start()) {
      delete p;
      return (SMessageBoxScene *)nullptr;
    }
    return p;
  }();
  return pmbs;
}

void MessageBoxLayoutEngine(benchmark::State &state) {
  SMessageBoxScene *pmbs = Scene();
  if (pmbs == nullptr) {
    state.SkipWithError("no message box");
    return;
  }
  for (auto _ : state) {
    // Nothing changes between passes, so each one repeats the same wrap and the same geometry.
    for (INDEX i = 0; i < MBB_PASSES; i++) pmbs->mbs_pmb->LayoutRoot();
    benchmark::DoNotOptimize(pmbs->mbs_pmb->GetButtonBar()->wid_boxRelative);
  }
  state.SetItemsProcessed(state.iterations() * MBB_PASSES);
  // Both benchmarks report lines and font pixels, so that a difference in the amount of work shows
  // beside the times.
  state.counters["Lines"] = (double)pmbs->CountLines();
  state.counters["FontPixels"] = (double)pmbs->FontPixels();
}
BENCHMARK(MessageBoxLayoutEngine)->Unit(benchmark::kMillisecond);

#ifdef VIMO_BENCH_PANGO
// Font map, context, layout and font are made outside the timed loop. What is timed is formatting
// the text, laying it out and placing the two boxes.
void MessageBoxLayoutPango(benchmark::State &state) {
  SMessageBoxScene *pmbs = Scene();
  if (pmbs == nullptr) {
    state.SkipWithError("no message box");
    return;
  }
  const FLOAT fPixels = pmbs->FontPixels();
  // 0.8 of 1280 is 1024 pixels, narrowed further by the horizontal safe area.
  const FLOAT fWidth = 0.8f * (FLOAT)MBB_WIDTH * gfxGetSafeAreaX();
  PangoFontMap *pfm = pango_ft2_font_map_new();
  PangoContext *pc = pango_font_map_create_context(pfm);
  PangoLayout *pl = pango_layout_new(pc);
  PangoFontDescription *pfd = pango_font_description_from_string("DejaVu Sans");
  // An absolute size is in device units and not points, with PANGO_SCALE units to the pixel; a
  // plain point size would depend on the resolution and break the match with the engine's font.
  pango_font_description_set_absolute_size(pfd, (double)fPixels * PANGO_SCALE);
  pango_layout_set_font_description(pl, pfd);
  pango_layout_set_wrap(pl, PANGO_WRAP_WORD);
  const std::string strMessage = Message();
  const FLOAT fScale = menGetScale(MBB_HEIGHT);
  int ctLines = 0;
  Box2f boxLabel, boxBar;
  for (auto _ : state) {
    for (INDEX i = 0; i < MBB_PASSES; i++) {
      char achText[512];
      // 400 characters, the line break and the 24 of "Reverting in 15 seconds." are 425, which
      // fits in 512 with the terminator.
      snprintf(achText, sizeof(achText), "%s\nReverting in %d seconds.", strMessage.c_str(), (int)MBB_LIFETIME);
      // Setting the text discards the lines Pango holds, so each pass lays out anew; asking for
      // the line count below is what makes it do so.
      pango_layout_set_text(pl, achText, -1);
      pango_layout_set_width(pl, (int)(fWidth * PANGO_SCALE));
      ctLines = pango_layout_get_line_count(pl);
      // The band as the box makes it, in menu units.
      const FLOAT fLabel = fPixels / fScale, fBar = fLabel;
      const FLOAT fCX = (FLOAT)MBB_WIDTH * 0.5f / fScale, fCY = (FLOAT)MBB_HEIGHT * 0.5f / fScale;
      const FLOAT fMW = fWidth / fScale, fBW = (FLOAT)MBB_WIDTH / fScale * 0.4f * gfxGetSafeAreaX();
      // One label height more than there are lines: 6 lines at a height of 20 make a block of 140.
      const FLOAT fBlock = (FLOAT)(ctLines + 1) * fLabel;
      // Centres block, bar and half a label height on the client's middle. With a label and bar of
      // 20 and a block of 140, the top lies (20 + 140 + 10) / 2 = 85 above it.
      const FLOAT fTop = fCY - (fBar + fBlock + fLabel * 0.5f) * 0.5f;
      boxLabel = Box2f(fCX - fMW * 0.5f, fTop, fCX + fMW * 0.5f, fTop + fBlock);
      boxBar = Box2f(fCX - fBW * 0.5f, fTop + fBlock, fCX + fBW * 0.5f, fTop + fBlock + fBar);
      benchmark::DoNotOptimize(boxBar);
    }
  }
  state.SetItemsProcessed(state.iterations() * MBB_PASSES);
  state.counters["Lines"] = (double)ctLines;
  state.counters["FontPixels"] = (double)fPixels;
  // The layout took its own copy of the description, so this one is freed separately. The layout,
  // context and font map each give up the one reference held here.
  pango_font_description_free(pfd);
  g_object_unref(pl);
  g_object_unref(pc);
  g_object_unref(pfm);
}
BENCHMARK(MessageBoxLayoutPango)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
