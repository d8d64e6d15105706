// The text page: paragraphs split into a term and its explanation, wrapped
// with the room beside the term, revealed line by line with a fading glow,
// wrapped and revealed again on a resize, and scrolled by whole lines.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace wds;

namespace {

// The test's font draws every glyph 10 pixels wide and high at size 10.
class TextWidget : public WidgetDrawingFixture {
protected:
  CWidget *tw_pwidRoot = nullptr;
  Time tw_tmNowWas = wts::wts_tmNow;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    tw_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    delete tw_pwidRoot;
    wts::wts_tmNow = tw_tmNowWas;
    WidgetDrawingFixture::TearDown();
  }
  CTextWidget *NewText(const Box2f &box, const char *strText) {
    CTextWidget *ptw = NewWidget<CTextWidget>(tw_pwidRoot, box, "Text");
    ptw->wid_mtxtText.mtxt_idFontTemplate = IDENT(WDS_FONT);
    ptw->SetFontSize(10.0f);
    ptw->SetText(strText);
    return ptw;
  }
  // The wrapped lines, each as its segments "L:text" or "R:text" joined by
  // "|".
  static std::vector<std::string> Lines(const CTextWidget *ptw) {
    std::vector<std::string> astr;
    const CStaticStackArray<CTextWidgetLine> &atwl = ptw->GetWrappedLines();
    for (INDEX i = 0; i < atwl.Count(); i++) {
      std::string str;
      for (INDEX j = 0; j < atwl[i].twl_atwsSegments.Count(); j++) {
        const CTextWidgetSegment &tws = atwl[i].twl_atwsSegments[j];
        if (j > 0) str += "|";
        str += tws.tws_tahAlign == GFU_TEXTALIGN_RIGHT ? "R:" : "L:";
        str += tws.tws_strText.ConstData();
        EXPECT_EQ(tws.tws_tavAlign, GFU_TEXTALIGN_MIDDLE);
      }
      astr.push_back(str);
    }
    return astr;
  }
  // The rows of glyphs drawn (their tops on the canvas), in order.
  std::vector<FLOAT> GlyphRows(void) const {
    std::vector<FLOAT> afRows;
    for (const SDrawnQuad &dq : Glyphs()) {
      const FLOAT fTop = dq.OnCanvas().y0;
      if (afRows.empty() || afRows.back() != fTop) afRows.push_back(fTop);
    }
    return afRows;
  }
};

TEST_F(TextWidget, AnUpperCaseTermOrALeadingTabSplitsTheLineAtItsFirstColon) {
  const struct {
    const char *strSource;
    std::vector<std::string> astrLines;
  } acases[] = {
    {"FIRE: Shoots the gun", {"L:FIRE:|R:Shoots the gun"}},
    {"Fire: Shoots the gun", {"L:Fire: Shoots the gun"}},
    {"FIRe: Shoots", {"L:FIRe: Shoots"}},
    {"F1: Help", {"L:F1: Help"}},
    {"\tFire weapon: Shoots: twice", {"L:Fire weapon:|R:Shoots: twice"}},
    {"\tNo colon at all", {"L:No colon at all"}},
    {"KEY:   spaced out   ", {"L:KEY:|R:spaced out"}},
    {"KEY:", {"L:KEY:"}},
    {": nothing before", {"L:: nothing before"}},
    {"", {""}},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strSource);
    CTextWidget *ptw = NewText(Box2f(0, 0, 400, 100), c.strSource);
    ptw->WrapText(400);
    EXPECT_EQ(Lines(ptw), c.astrLines);
    delete ptw;
  }
}

TEST_F(TextWidget, AnExplanationTakesTheRoomBesideTheTermsLastLine) {
  // The term wraps after 35 letters: its second line "BBBB:" is 50 pixels
  // wide and leaves 350 of the 400 beside it.
  const std::string strTerm = "\t" + std::string(35, 'A') + " BBBB:";
  const std::string strA(35, 'A');
  const struct {
    std::string strExplanation;
    std::vector<std::string> astrLines;
  } acases[] = {
    {std::string(35, 'C'), {"L:" + strA, "L:BBBB:|R:" + std::string(35, 'C')}},
    {std::string(36, 'C'), {"L:" + strA, "L:BBBB:", "R:" + std::string(36, 'C')}},
    {std::string(20, 'C') + " " + std::string(20, 'D'),
     {"L:" + strA, "L:BBBB:|R:" + std::string(20, 'C'), "R:" + std::string(20, 'D')}},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strExplanation);
    CTextWidget *ptw = NewText(Box2f(0, 0, 400, 100), (strTerm + " " + c.strExplanation).c_str());
    ptw->WrapText(400);
    EXPECT_EQ(Lines(ptw), c.astrLines);
    delete ptw;
  }
}

TEST_F(TextWidget, TheTermStartsAtTheLeftAndTheExplanationEndsAtTheRight) {
  NewText(Box2f(100, 50, 500, 150), "FIRE: Shoots\n\nUse: it");
  Draw(tw_pwidRoot);
  wts::SetSecondsAfter(wts::wts_tmNow, 1.0);
  Draw(tw_pwidRoot);
  const std::vector<SDrawnQuad> adq = Glyphs();
  ASSERT_EQ(adq.size(), 5u + 6u + 7u);
  // "FIRE:" from the left edge, "Shoots" up to the right one, on the first
  // line; an empty line; "Use: it" on the third.
  // (Glyph quads sit on pixel centres, half a pixel up and left.)
  EXPECT_NEAR(adq[0].OnCanvas().x0, 100.0f, 0.5f);
  EXPECT_NEAR(adq[4].OnCanvas().x1, 150.0f, 0.5f);
  EXPECT_NEAR(adq[5].OnCanvas().x0, 440.0f, 0.5f);
  EXPECT_NEAR(adq[10].OnCanvas().x1, 500.0f, 0.5f);
  EXPECT_NEAR(adq[11].OnCanvas().x0, 100.0f, 0.5f);
  const std::vector<FLOAT> afRows = GlyphRows();
  ASSERT_EQ(afRows.size(), 2u);
  EXPECT_NEAR(afRows[0], 50.0f, 0.5f);
  EXPECT_NEAR(afRows[1], 70.0f, 0.5f);
}

TEST_F(TextWidget, LinesAppearOneAfterAnotherAndTheirGlowFadesToTheBase) {
  CTextWidget *ptw = NewText(Box2f(0, 0, 400, 100), "A\nB\nC\nD");
  CWidgetColorScheme wcs;
  wcs.SetDefault(0xFF000000UL, 0xFFFFFFFFUL, 0x00FF00FFUL);
  ptw->SetColorScheme(wcs);
  const Time tmStart = wts::wts_tmNow;
  // Line i shows from i x 0.05 s on.
  const struct {
    DOUBLE dSeconds;
    size_t ctLines;
  } acases[] = {{0.0, 1}, {0.049, 1}, {0.051, 2}, {0.12, 3}, {0.151, 4}, {5.0, 4}};
  for (const auto &c : acases) {
    SCOPED_TRACE(c.dSeconds);
    wts::SetSecondsAfter(tmStart, c.dSeconds);
    Draw(tw_pwidRoot);
    EXPECT_EQ(Glyphs().size(), c.ctLines);
  }
  // The first wrap started the reveal.
  EXPECT_EQ(ptw->wid_tmStartTimestamp.value, tmStart.value);
  // A new line has the highlight, one past the glow's 0.15 s the base,
  // a fifth of the way to it at 0.03 s; in the glow pass from the glow
  // colour to black.
  EXPECT_EQ(ptw->GetLineColor(2, 0.10, FALSE), 0xFFFFFFFFUL);
  EXPECT_EQ(ptw->GetLineColor(2, 0.30, FALSE), 0xFF000000UL);
  EXPECT_EQ(ptw->GetLineColor(0, 0.03, FALSE), colLerp(0xFFFFFFFFUL, 0xFF000000UL, 51));
  EXPECT_EQ(ptw->GetLineColor(1, 0.0, TRUE), 0x00FF00FFUL);
  EXPECT_EQ(ptw->GetLineColor(1, 1.0, TRUE), 0xFF000000UL);
  // What the player sees after a second: every line in the base colour.
  for (const SDrawnQuad &dq : Glyphs()) EXPECT_EQ(dq.dq_col, colMultiply(0xFF000000UL, wdf_fi.fi_colDefault));
  // Times below their bounds keep to 1 ms: no division by 0.
  ptw->wid_fTextLineTime = 0.0f;
  ptw->wid_fGlowPersistence = -1.0f;
  EXPECT_EQ(ptw->GetLastShownLine(0.0025), 2);
  EXPECT_EQ(ptw->GetLineColor(0, 0.001, FALSE), 0xFF000000UL);
}

TEST_F(TextWidget, AResizeOrANewTextWrapsAgainAndRevealsFromTheFirstLine) {
  // Ten letters: one line at 400 pixels, two at 50.
  CTextWidget *ptw = NewText(Box2f(0, 0, 400, 100), "AAAAA AAAAA");
  const Time tmStart = wts::wts_tmNow;
  Draw(tw_pwidRoot);
  EXPECT_EQ(Lines(ptw).size(), 1u);
  EXPECT_EQ(ptw->wid_vWidgetSizeOld.x, 400);
  wts::SetSecondsAfter(tmStart, 2.0);
  ptw->SetRelativeBox(Box2f(0, 0, 50, 100));
  Draw(tw_pwidRoot);
  EXPECT_EQ(Lines(ptw), (std::vector<std::string>{"L:AAAAA", "L:AAAAA"}));
  EXPECT_EQ(ptw->wid_tmStartTimestamp.value, wts::wts_tmNow.value);
  // Only the first line shows again, then the second.
  EXPECT_EQ(GlyphRows().size(), 1u);
  wts::SetSecondsAfter(tmStart, 2.1);
  Draw(tw_pwidRoot);
  EXPECT_EQ(GlyphRows().size(), 2u);
  // The same size wraps nothing again; a new text does.
  Draw(tw_pwidRoot);
  EXPECT_EQ(ptw->wid_tmStartTimestamp.value, tmStart.value + 2 * TIM_ONESECOND);
  ptw->SetText("B");
  EXPECT_TRUE(ptw->wid_bTextChanged);
  wts::SetSecondsAfter(tmStart, 3.0);
  Draw(tw_pwidRoot);
  EXPECT_FALSE(ptw->wid_bTextChanged);
  EXPECT_EQ(Lines(ptw), (std::vector<std::string>{"L:B"}));
  EXPECT_EQ(ptw->wid_tmStartTimestamp.value, wts::wts_tmNow.value);
}

TEST_F(TextWidget, UpAndDownScrollByALineAndStopAtTheEnds) {
  // 25 lines of 10 in a box of 100: the lowest offset is -150.
  std::string strText = "A";
  for (INDEX i = 1; i < 25; i++) strText += "\nA";
  CTextWidget *ptw = NewText(Box2f(0, 0, 400, 100), strText.c_str());
  Draw(tw_pwidRoot);
  LayOut(tw_pwidRoot);
  EXPECT_FLOAT_EQ(ptw->wid_vLogicalSize.y, 250.0f);
  EXPECT_TRUE(ptw->OnCommandPressed(MC_UP, 0));
  EXPECT_FLOAT_EQ(ptw->wid_vPhysicalOffset.y, 0.0f);
  EXPECT_TRUE(ptw->OnCommandPressed(MC_DOWN, 0));
  EXPECT_FLOAT_EQ(ptw->wid_vPhysicalOffset.y, -10.0f);
  for (INDEX i = 0; i < 20; i++) ptw->OnCommandPressed(MC_DOWN, 0);
  EXPECT_FLOAT_EQ(ptw->wid_vPhysicalOffset.y, -150.0f);
  EXPECT_TRUE(ptw->OnCommandPressed(MC_DOWN, 0));
  EXPECT_FLOAT_EQ(ptw->wid_vPhysicalOffset.y, -150.0f);
  EXPECT_TRUE(ptw->OnCommandPressed(MC_UP, 0));
  EXPECT_FLOAT_EQ(ptw->wid_vPhysicalOffset.y, -140.0f);
  EXPECT_FALSE(ptw->OnCommandPressed(MC_OK, 0));
  EXPECT_FALSE(ptw->OnCommandPressed(MC_LEFT, 0));
  // A text shorter than its box does not move down at all.
  ptw->SetText("A\nA");
  ptw->wid_vPhysicalOffset.y = 0.0f;
  Draw(tw_pwidRoot);
  LayOut(tw_pwidRoot);
  EXPECT_FLOAT_EQ(ptw->wid_vLogicalSize.y, 20.0f);
  EXPECT_TRUE(ptw->OnCommandPressed(MC_DOWN, 0));
  EXPECT_FLOAT_EQ(ptw->wid_vPhysicalOffset.y, 0.0f);
}

// A new text starts at the top; a translation string keeps its key and
// shows (and wraps) its translation, a plain text shows as given, "=" and
// all.
TEST_F(TextWidget, ANewTextIsShownTranslatedFromTheTop) {
  std::string strText = "A";
  for (INDEX i = 1; i < 25; i++) strText += "\nA";
  CTextWidget *ptw = NewText(Box2f(0, 0, 400, 100), strText.c_str());
  Draw(tw_pwidRoot);
  LayOut(tw_pwidRoot);
  for (INDEX i = 0; i < 3; i++) ptw->OnCommandPressed(MC_DOWN, 0);
  ASSERT_FLOAT_EQ(ptw->wid_vPhysicalOffset.y, -30.0f);
  const struct {
    const char *strText;
    const char *strShown;
    std::vector<std::string> astrLines;
  } acases[] = {
    {"RORUMenu.HelpPage=FIRE: Shoots\nUse: it", "FIRE: Shoots\nUse: it", {"L:FIRE:|R:Shoots", "L:Use: it"}},
    {"Speed=fast", "Speed=fast", {"L:Speed=fast"}},
    {"", "", {""}},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strText);
    ptw->wid_vPhysicalOffset.y = -30.0f;
    ptw->SetText(c.strText);
    EXPECT_FLOAT_EQ(ptw->wid_vPhysicalOffset.y, 0.0f);
    EXPECT_TRUE(ptw->wid_bTextChanged);
    EXPECT_STREQ(ptw->wid_mtxtText.GetStoredText(), c.strText);
    EXPECT_STREQ(ptw->GetDisplayText(), c.strShown);
    Draw(tw_pwidRoot);
    EXPECT_EQ(Lines(ptw), c.astrLines);
  }
  // The font template stays as it was.
  EXPECT_EQ(ptw->wid_mtxtText.mtxt_idFontTemplate, IDENT(WDS_FONT));
}

TEST_F(TextWidget, TheContentHeightIsInLogicalUnitsOfTheScreen) {
  // Twice the pixels and twice the scale: the same logical height.
  CTextWidget *ptw = NewText(Box2f(0, 0, 400, 100), "A\nA\nA");
  ptw->WrapText(400);
  const struct {
    Vector2l vClient;
    FLOAT fScale;
    FLOAT fHeight;
  } acases[] = {{Vector2l(640, 480), 1.0f, 30.0f}, {Vector2l(1280, 960), 2.0f, 30.0f}, {Vector2l(640, 960), 1.0f, 15.0f}};
  for (const auto &c : acases) {
    SCOPED_TRACE(c.vClient.y);
    wf_pms->ms_vClientSize = c.vClient;
    men_fScaleOverride = c.fScale;
    LayOut(tw_pwidRoot);
    EXPECT_FLOAT_EQ(ptw->wid_vLogicalSize.y, c.fHeight);
  }
}

TEST_F(TextWidget, AFontSizeThatIsNoPositiveNumberShowsNothingAndScrollsNowhere) {
  for (const FLOAT fSize : {std::numeric_limits<FLOAT>::quiet_NaN(), -10.0f, 0.0f,
                            std::numeric_limits<FLOAT>::infinity()}) {
    SCOPED_TRACE(fSize);
    CTextWidget *ptw = NewText(Box2f(0, 0, 400, 100), "A\nB\nC");
    ptw->SetFontSize(fSize);
    wts::SetSecondsAfter(wts::wts_tmNow, 1.0);
    Draw(tw_pwidRoot);
    LayOut(tw_pwidRoot);
    EXPECT_TRUE(std::isfinite(ptw->wid_vLogicalSize.y));
    ptw->OnCommandPressed(MC_DOWN, 0);
    ptw->OnCommandPressed(MC_UP, 0);
    EXPECT_TRUE(std::isfinite(ptw->wid_vPhysicalOffset.y));
    // An endless size is cut to one far taller than the box; the others
    // take no room and draw nothing.
    if (!std::isinf(fSize)) {
      EXPECT_TRUE(Glyphs().empty());
      EXPECT_FLOAT_EQ(ptw->wid_vLogicalSize.y, 0.0f);
      EXPECT_FLOAT_EQ(ptw->wid_vPhysicalOffset.y, 0.0f);
    }
    delete ptw;
  }
}

}  // namespace
