// Labels: the title and the text each in its part of the box, the text
// clipped, scaled or scrolling, the editor's cover, clicks and the scrolling
// of a multi-line text.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <cstddef>
#include <cmath>
#include <limits>
#include <string>

using namespace wds;

namespace {

class LabelWidget : public WidgetDrawingFixture {
protected:
  CWidget *lw_pwidRoot = nullptr;
  Time lw_tmNowWas = wts::wts_tmNow;
  FLOAT lw_fSpeedWas = men_fTextScrollSpeed;
  INDEX lw_bMenusOffWas = men_bDisableMenuSystem;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    // Labels open their editor on the screen stack.
    men_bDisableMenuSystem = 0;
    lw_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    // An editor a failed test left open goes.
    for (INDEX i = 0; i < 8 && menGetScreenStack().mss_pmsTop != nullptr && menGetScreenStack().mss_pmsTop != wf_pms;
         i++) {
      menGetScreenStack().mss_pmsTop->Close();
    }
    menDeleteClosedScreens();
    men_bDisableMenuSystem = lw_bMenusOffWas;
    delete lw_pwidRoot;
    wts::wts_tmNow = lw_tmNowWas;
    men_fTextScrollSpeed = lw_fSpeedWas;
    WidgetDrawingFixture::TearDown();
  }
  // A label of the box in the test's font at size 10 (glyphs 10 pixels
  // wide); its text takes the whole box.
  CLabelWidget *NewLabel(const Box2f &box, TextFittingMode tfm, const char *strText) {
    CLabelWidget *plw = NewWidget<CLabelWidget>(lw_pwidRoot, box, "Name");
    plw->SetFontTemplate(IDENT(WDS_FONT));
    plw->SetFontSize(10.0f);
    plw->wid_tfmFitMode = tfm;
    plw->SetText(strText);
    return plw;
  }
};

TEST_F(LabelWidget, ClippingShowsATextOnePixelTooWideWholeAndCutsOneTwoPixelsTooWide) {
  // Six letters are 60 pixels wide; "AB..." 50.
  const struct {
    FLOAT fBoxWidth;
    const char *strPrinted;
  } acases[] = {
    {61, "AAAAAA"}, {60, "AAAAAA"}, {59, "AAAAAA"}, {58, "AA..."}, {51, "AA..."}, {50, "A..."}, {31, "..."},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.fBoxWidth);
    CLabelWidget *plw = NewLabel(Box2f(100, 100, 100 + c.fBoxWidth, 130), TFM_TEXT_CLIP, "ABCDEF");
    Draw(lw_pwidRoot);
    EXPECT_EQ(Printed(), c.strPrinted);
    delete plw;
  }
}

TEST_F(LabelWidget, AClippedTextIsCutBetweenCharactersNeverInsideOne) {
  CFontInstance *pfi = menFindFontInstance(WDS_FONT);
  const struct {
    const char *strText;
    FLOAT fWidth;
    const char *strExpected;
  } acases[] = {
    {"\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84", 45, "\xC3\x84..."},  // five of U+00C4, 50 wide
    {"\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84", 49, "\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"},
    {"ABCDEF", 10, "..."},  // not even the dots fit: they are all there is
    {"", 0, ""},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strExpected);
    EXPECT_STREQ(menClipTextToWidth(c.strText, pfi, c.fWidth), c.strExpected);
  }
  // A very long text is cut as fast as a short one.
  const std::string strLong(100000, 'A');
  EXPECT_STREQ(menClipTextToWidth(strLong.c_str(), pfi, 55), "AA...");
  EXPECT_FLOAT_EQ(pfi->GetSize(FNT_ABSOLUTE), 10.0f);
}

TEST_F(LabelWidget, BrokenBoxesFromDataDrawNothingOrDrawWithinReach) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  const Box2f aboxes[] = {Box2f(0, 0, fNaN, 1), Box2f(fNaN, 0, 1, 1), Box2f(0, 0, fInf, 1), Box2f(-fInf, 0, 1, 1),
                          Box2f(0, 0, 1e30f, 1), Box2f(1, 0, 0, 1)};
  for (const TextFittingMode tfm : {TFM_TEXT_CLIP, TFM_TEXT_SCALE, TFM_TEXT_SCROLL}) {
    for (const Box2f &box : aboxes) {
      SCOPED_TRACE(testing::Message() << tfm << " " << box.x0 << " " << box.x1);
      CLabelWidget *plw = NewLabel(Box2f(0, 0, 100, 20), tfm, "ABC");
      plw->wid_boxText = box;
      plw->SetTitle("AB", FALSE);
      plw->wid_boxTitle = box;
      Draw(lw_pwidRoot);
      for (const SDrawnQuad &dq : Glyphs()) {
        EXPECT_TRUE(std::isfinite(dq.dq_box.x0) && std::isfinite(dq.dq_box.x1) && std::isfinite(dq.dq_vOrigin.x));
      }
      delete plw;
    }
  }
}

TEST_F(LabelWidget, AScrollingTextSlidesOutAndBackInOneCycleByItsAlignment) {
  // 100 pixels of text in a box of 40: 60 to slide at 30 a second, 4 s to
  // go and come back.
  const Time tmStart = wts::wts_tmNow;
  const struct {
    ETextAlignHorizontal tah;
    FLOAT afOffsets[6];  // at 0 .. 5 s
  } acases[] = {
    {GFU_TEXTALIGN_LEFT, {0, -30, -60, -30, 0, -30}},
    {GFU_TEXTALIGN_RIGHT, {0, 30, 60, 30, 0, 30}},
    {GFU_TEXTALIGN_CENTER, {-30, 0, 30, 0, -30, 0}},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.tah);
    wts::wts_tmNow = tmStart;
    CLabelWidget *plw = NewLabel(Box2f(0, 0, 40, 20), TFM_TEXT_SCROLL, "AAAAAAAAAA");
    for (INDEX iSecond = 0; iSecond < 6; iSecond++) {
      wts::SetSecondsAfter(tmStart, iSecond);
      EXPECT_NEAR(plw->GetScrollOffset(100, 40, c.tah), c.afOffsets[iSecond], 0.01f) << iSecond << " s";
    }
    // The start moved on by the whole cycle that passed.
    EXPECT_EQ(plw->wid_tmScrollStartTime.value, tmStart.value + 4 * TIM_ONESECOND);
    delete plw;
  }
  // A text that fits, and a speed that does not move, stay put.
  CLabelWidget *plw = NewLabel(Box2f(0, 0, 40, 20), TFM_TEXT_SCROLL, "AAAA");
  wts::SetSecondsAfter(tmStart, 7);
  EXPECT_EQ(plw->GetScrollOffset(40, 40, GFU_TEXTALIGN_LEFT), 0.0f);
  men_fTextScrollSpeed = 0.0f;
  EXPECT_EQ(plw->GetScrollOffset(100, 40, GFU_TEXTALIGN_LEFT), 0.0f);
  delete plw;
}

TEST_F(LabelWidget, AScrollingTextIsDrawnWholeAtItsSlide) {
  const Time tmStart = wts::wts_tmNow;
  CLabelWidget *plw = NewLabel(Box2f(100, 100, 140, 120), TFM_TEXT_SCROLL, "AAAAAAAAAA");
  plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  Draw(lw_pwidRoot);
  ASSERT_EQ(Printed(), "AAAAAAAAAA");
  const FLOAT fStartX = Glyphs()[0].dq_box.x0;
  wts::SetSecondsAfter(tmStart, 2);
  Draw(lw_pwidRoot);
  ASSERT_EQ(Printed(), "AAAAAAAAAA");
  EXPECT_FLOAT_EQ(Glyphs()[0].dq_box.x0, fStartX - 60);
  wts::SetSecondsAfter(tmStart, 4);
  Draw(lw_pwidRoot);
  EXPECT_FLOAT_EQ(Glyphs()[0].dq_box.x0, fStartX);
}

TEST_F(LabelWidget, ScalingShrinksTheTextUntilItFitsAndGivesTheFontItsSizeBack) {
  // Start at the box's height of 10 (below the font size of 12): ten
  // letters are 100 wide, in 1 % steps down to 5 for the box of 50.
  CLabelWidget *plw = NewLabel(Box2f(0, 0, 50, 10), TFM_TEXT_SCALE, "AAAAAAAAAA");
  plw->SetFontSize(12.0f);
  CFontInstance *pfiDefaultWas = gfxGetDefaultFont();
  Draw(lw_pwidRoot);
  ASSERT_EQ(Printed(), "AAAAAAAAAA");
  // Each glyph is half a pixel larger on every side.
  EXPECT_NEAR(Glyphs()[0].dq_box.x1 - Glyphs()[0].dq_box.x0, 5.0f + 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(wdf_fi.GetSize(FNT_ABSOLUTE), 10.0f);
  EXPECT_EQ(gfxGetDefaultFont(), pfiDefaultWas);
  // A multi-line label wraps first: "AAAA AAAA" in 50 is two lines of 40.
  plw->wid_bMultiline = TRUE;
  plw->SetText("AAAA AAAA");
  plw->SetRelativeBox(Box2f(0, 0, 50, 100));
  plw->SetFontSize(10.0f);
  Draw(lw_pwidRoot);
  ASSERT_EQ(Printed(), "AAAAAAAA");
  EXPECT_NEAR(Glyphs()[0].dq_box.x1 - Glyphs()[0].dq_box.x0, 10.0f + 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(Glyphs()[4].dq_box.x0, Glyphs()[0].dq_box.x0);
  EXPECT_GT(Glyphs()[4].dq_box.y0, Glyphs()[0].dq_box.y0);
}

TEST_F(LabelWidget, AnEmptyTextStillDrawsTheTitleAndTheEditorCoversTheText) {
  CLabelWidget *plw = NewLabel(Box2f(0, 0, 200, 20), TFM_TEXT_CLIP, "");
  plw->SetTitle("AB", FALSE);
  plw->SetBoxSplit(0.5f);
  Draw(lw_pwidRoot);
  EXPECT_EQ(Printed(), "AA");
  // The title keeps to its half on the left.
  ASSERT_FALSE(Glyphs().empty());
  EXPECT_LT(Glyphs().back().dq_box.x1, 100.5f);
  plw->SetText("ABC");
  plw->wid_bEditMode = TRUE;
  // While another screen is on top the editor shows the text.
  CMenuScreen *pmsEditor = new CMenuScreen;
  MakeTop(pmsEditor);
  Draw(lw_pwidRoot);
  EXPECT_EQ(Printed(), "AA");
  EXPECT_TRUE(plw->wid_bEditMode);
  // Closed: the next draw ends the edit mode and shows the text.
  menGetScreenStack().mss_pmsTop = pmsEditor->ms_pmsBelow;
  delete pmsEditor;
  Draw(lw_pwidRoot);
  EXPECT_EQ(Printed(), "AAAAA");
  EXPECT_FALSE(plw->wid_bEditMode);
  // A colon after the title when asked for.
  plw->SetTitle("AB", TRUE);
  EXPECT_STREQ(plw->GetTitleText(), "AB:");
}

TEST_F(LabelWidget, OnlyAFocusableVisibleLabelTakesClicksAndOk) {
  const struct {
    BOOL bFocusable, bHidden;
    BOOL bClicks;
  } acases[] = {{FALSE, FALSE, FALSE}, {TRUE, FALSE, TRUE}, {TRUE, TRUE, FALSE}};
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.bFocusable << c.bHidden);
    Screen().whs_astrCalls.clear();
    CLabelWidget *plw = NewLabel(Box2f(0, 0, 200, 20), TFM_TEXT_CLIP, "ABC");
    plw->SetEditable(FALSE);
    plw->SetFocusable(c.bFocusable);
    if (c.bHidden) plw->Hide();
    plw->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(5, 5));
    plw->OnMouseEvent(WME_LMOUSE_DOWN2X, Vector2f(5, 5));
    EXPECT_EQ(plw->OnCommandPressed(MC_OK, 0), c.bClicks);
    EXPECT_EQ(Screen().whs_astrCalls.size(), c.bClicks ? 2u : 0u);
    EXPECT_FALSE(plw->OnCommandPressed(MC_DOWN, 0));
    delete plw;
  }
  // A new label cannot be clicked until it is made focusable.
  CLabelWidget *plw = NewLabel(Box2f(0, 0, 200, 20), TFM_TEXT_CLIP, "ABC");
  EXPECT_FALSE(plw->CanBeClicked());
  EXPECT_TRUE(plw->wid_bEditable);
  delete plw;
}

TEST_F(LabelWidget, AClickOnAnEditableLabelOpensItsEditorOverTheTextThenFiresOnClick) {
  CLabelWidget *plw = NewLabel(Box2f(0, 0, 200, 20), TFM_TEXT_CLIP, "ABC");
  plw->SetTitle("AB", FALSE);
  plw->SetBoxSplit(0.5f);
  plw->SetFocusable(TRUE);
  plw->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(5, 5));
  EXPECT_EQ(Screen().whs_astrCalls, std::vector<std::string>{"Name_OnClick"});
  // The editor covers the text until it closes.
  CMenuScreen *pmsTop = menGetScreenStack().mss_pmsTop;
  ASSERT_NE(pmsTop, wf_pms);
  EXPECT_STREQ(menGetScreenClassName(pmsTop), MEN_LABEL_EDITOR_SCREEN);
  EXPECT_TRUE(plw->wid_bEditMode);
  Draw(lw_pwidRoot);
  EXPECT_EQ(Printed(), "AA");
  pmsTop->Close(MC_BACK);
  menDeleteClosedScreens();
  Draw(lw_pwidRoot);
  EXPECT_EQ(Printed(), "AAAAA");
  EXPECT_FALSE(plw->wid_bEditMode);
  // OK opens it the same way, and a label that is not editable opens none.
  Screen().whs_astrCalls.clear();
  EXPECT_TRUE(plw->OnCommandPressed(MC_OK, 0));
  pmsTop = menGetScreenStack().mss_pmsTop;
  ASSERT_NE(pmsTop, wf_pms);
  pmsTop->Close(MC_BACK);
  menDeleteClosedScreens();
  plw->SetEditable(FALSE);
  EXPECT_TRUE(plw->OnCommandPressed(MC_OK, 0));
  EXPECT_EQ(menGetScreenStack().mss_pmsTop, wf_pms);
  EXPECT_EQ(Screen().whs_astrCalls, (std::vector<std::string>{"Name_OnClick", "Name_OnClick"}));
  delete plw;
}

TEST_F(LabelWidget, TheEditorIsOpenedWithTheTextItsBoxAndItsSettings) {
  CLabelWidget *plw = NewLabel(Box2f(0, 0, 200, 20), TFM_TEXT_CLIP, "RORUMenu.Player=Player");
  plw->SetBoxSplit(0.25f);
  plw->SetValueAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_BOTTOM);
  plw->SetEditTextLimit(12);
  plw->wid_bDecorateEditBox = TRUE;
  CMenuParamHolder mph;
  plw->GetEditParams(mph, "Rename");
  CMetaHandle mh = mph.GetNamedValue(MEN_PARAM_EDIT_LABEL).GetMetaHandle();
  EXPECT_EQ(mh.GetObject(), plw);
  EXPECT_STREQ(mph.GetNamedString(MEN_PARAM_EDIT_TEXT), "RORUMenu.Player=Player");
  EXPECT_STREQ(mph.GetNamedString(MEN_PARAM_EDIT_HANDLER), "Rename");
  EXPECT_FLOAT_EQ(mph.GetNamedValue(MEN_PARAM_EDIT_BOX_X0).GetFLOAT(), 0.25f);
  EXPECT_FLOAT_EQ(mph.GetNamedValue(MEN_PARAM_EDIT_BOX_X1).GetFLOAT(), 1.0f);
  EXPECT_FLOAT_EQ(mph.GetNamedValue(MEN_PARAM_EDIT_BOX_Y1).GetFLOAT(), 1.0f);
  EXPECT_EQ(GetVariantInt(mph.GetNamedValue(MEN_PARAM_EDIT_ALIGN_H)), GFU_TEXTALIGN_RIGHT);
  EXPECT_EQ(GetVariantInt(mph.GetNamedValue(MEN_PARAM_EDIT_ALIGN_V)), GFU_TEXTALIGN_BOTTOM);
  EXPECT_FLOAT_EQ(mph.GetNamedValue(MEN_PARAM_EDIT_FONT_SIZE).GetFLOAT(), 10.0f);
  EXPECT_EQ(GetVariantInt(mph.GetNamedValue(MEN_PARAM_EDIT_TEXT_LIMIT)), 12);
  EXPECT_EQ(GetVariantInt(mph.GetNamedValue(MEN_PARAM_EDIT_DECORATE)), 1);
  EXPECT_EQ(GetVariantInt(mph.GetNamedValue(MEN_PARAM_EDIT_TARGET_SIZE)), 1);
  // The text's own font template unless the editor has one.
  EXPECT_STREQ(mph.GetNamedString(MEN_PARAM_EDIT_FONT_TEMPLATE), WDS_FONT);
  plw->wid_idEditFontTemplate = IDENT("EditFont");
  plw->GetEditParams(mph, "Rename");
  EXPECT_STREQ(mph.GetNamedString(MEN_PARAM_EDIT_FONT_TEMPLATE), "EditFont");
  delete plw;
}

TEST_F(LabelWidget, AMultiLineLabelMeasuresItsWrappedTextAndScrollsItByTheFontSize) {
  CLabelWidget *plw = NewLabel(Box2f(0, 0, 50, 20), TFM_TEXT_SCALE, "AAAA AAAA AAAA");
  plw->wid_bMultiline = TRUE;
  LayOut(lw_pwidRoot);
  Vector2f vExpected;
  {
    CMenuFontScope mfs(&wdf_fi, 10.0f);
    txtMeasureText(vExpected, "AAAA\nAAAA\nAAAA", &wdf_fi);
  }
  ASSERT_GT(vExpected.y, 20.0f);
  EXPECT_EQ(plw->wid_vLogicalSize, vExpected);
  // Down by the font size, never past the last line; up never past the top.
  const FLOAT fLowest = 20.0f - vExpected.y;
  const struct {
    INDEX iCommand;
    FLOAT fOffset;
  } asteps[] = {{MC_UP, 0}, {MC_DOWN, std::max(-10.0f, fLowest)}, {MC_DOWN, std::max(-20.0f, fLowest)},
                {MC_DOWN, std::max(-30.0f, fLowest)}, {MC_UP, std::min(0.0f, std::max(-30.0f, fLowest) + 10)}};
  for (const auto &s : asteps) {
    EXPECT_TRUE(plw->OnCommandPressed(s.iCommand, 0));
    EXPECT_FLOAT_EQ(plw->wid_vPhysicalOffset.y, s.fOffset);
  }
  // A text that fits has nowhere to scroll to.
  plw->SetText("AA");
  plw->wid_vPhysicalOffset = Vector2f(0, 0);
  LayOut(lw_pwidRoot);
  EXPECT_TRUE(plw->OnCommandPressed(MC_DOWN, 0));
  EXPECT_EQ(plw->wid_vPhysicalOffset.y, 0.0f);
  delete plw;
}

TEST_F(LabelWidget, ANewLabelTakesThePalettesLabelColoursAndLargeSize) {
  Ptr<CMenuPalette> pmpWas = menGetMenuPalette();
  Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  pmp->mp_fFontSizeLarge = 33.0f;
  pmp->mp_wcsLabels.wcs_colDefaultBase = 0xFF123456UL;
  menSetMenuPalette(pmp.Get());
  CLabelWidget *plw = new CLabelWidget;
  menSetMenuPalette(pmpWas.Get());
  EXPECT_FLOAT_EQ(plw->wid_fFontSize, 33.0f);
  EXPECT_EQ(plw->wid_wcsColorScheme.wcs_colDefaultBase, 0xFF123456UL);
  EXPECT_FALSE(plw->IsFocusable());
  EXPECT_EQ(plw->wid_tfmFitMode, TFM_TEXT_SCALE);
  EXPECT_EQ(plw->wid_boxTitle, Box2f(0, 0, 0, 1));
  EXPECT_EQ(plw->wid_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_CENTER);
  EXPECT_EQ(plw->wid_mtxtTitle.mtxt_taTextAlignV, GFU_TEXTALIGN_MIDDLE);
  delete plw;
}

}  // namespace

namespace {

std::vector<std::string> LabelMemberNames(CDataType *pdt) {
  std::vector<std::string> astr;
  for (INDEX i = 0;; i++) {
    const CDataType_StructMember *pstm = pdt->GetMemberRecord(i);
    if (pstm == nullptr) break;
    astr.push_back(pstm->stm_idName.GetName());
  }
  return astr;
}

TEST_F(LabelWidget, TheLabelIsReflectedInOrderAndItsScrollSpeedIsAConsoleVariable) {
  const std::vector<std::string> astrExpected = {
    "wid_mtxtTitle", "wid_mtxtText", "wid_boxTitle", "wid_boxText", "wid_fFontSize", "wid_bEditMode",
    "wid_bMultiline", "wid_bEditable", "wid_tmScrollStartTime", "wid_tfmFitMode", "wid_idEditFontTemplate",
    "wid_ulEditTextLimit", "wid_bDecorateEditBox", "wid_bTargetSizeEditBox"};
  CDataType *pdt = mdTypeOf<CLabelWidget>();
  EXPECT_EQ(LabelMemberNames(pdt), astrExpected);
  EXPECT_STREQ(pdt->GetMemberRecord(9)->stm_dtlType.GetDataType()->GetNameText(), "TextFittingMode");
  EXPECT_EQ(pdt->GetMemberRecord(9)->stm_slOffset, (SLONG)offsetof(CLabelWidget, wid_tfmFitMode));
  CWidgetCvarLink wcl;
  wcl.wcl_strCvarName = "men_fTextScrollSpeed";
  CString strExpected;
  ASSERT_TRUE(cvarFormatValue(mdTypeOf<FLOAT>(), &men_fTextScrollSpeed, strExpected));
  EXPECT_STREQ(wcl.GetValue(), strExpected);
  EXPECT_FLOAT_EQ(men_fTextScrollSpeed, 30.0f);
}

}  // namespace
