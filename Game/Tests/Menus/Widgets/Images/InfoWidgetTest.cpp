// The information pane: a framed picture over a list of lines, sized by
// its aspect within what ten lines leave and never wider than half the
// pane less a line; it shows a copy of the focused (else the marked)
// widget's information by itself, or keeps what it was given.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Tests/Menus/Widgets/WidgetReflectionSupport.h"
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include <string>
#include <vector>

using namespace wds;

namespace {

class InfoWidget : public WidgetDrawingFixture {
protected:
  CWidget *inw_pwidRoot = nullptr;
  Ptr<CMenuPalette> inw_pmpWas;
  Ptr<CMenuPalette> inw_pmp;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    inw_pmpWas = menGetMenuPalette();
    inw_pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    inw_pmp->mp_fFontSizeSmall = 20.0f;
    inw_pmp->mp_pimWidgetBorderSharp = new (mdTypeOf<CImageMatrix>()) CImageMatrix(NewTexture(8, 8));
    menSetMenuPalette(inw_pmp.Get());
    inw_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    delete inw_pwidRoot;
    menSetMenuPalette(inw_pmpWas.Get());
    inw_pmpWas = nullptr;
    inw_pmp = nullptr;
    WidgetDrawingFixture::TearDown();
  }
  // A pane of the box (plain units: pixels at scale 1), its parts made as
  // a new screen's are, its lines in the test's font.
  CInfoWidget *NewPane(const Box2f &box) {
    CInfoWidget *pinw = NewWidget<CInfoWidget>(inw_pwidRoot, box, "Info");
    pinw->wid_idFontTemplate = IDENT(WDS_FONT);
    menPostCreateWidgets(pinw);
    return pinw;
  }
  // A focusable widget with information of a picture and lines.
  CWidget *NewSource(const char *strName, CTexture *ptx, const std::vector<std::pair<const char *, const char *>> &alines) {
    CWidget *pwid = NewWidget(inw_pwidRoot, Box2f(0, 0, 10, 10), strName);
    pwid->SetFocusable(TRUE);
    pwid->SetTooltip(strName);
    pwid->wid_pwiInfo->wi_ptxImage = ptx;
    for (const auto &[strTitle, strText] : alines) {
      CWidgetInfoTextLine &witl = pwid->wid_pwiInfo->wi_awitlTextLines.Push();
      witl.strTitle = strTitle;
      witl.strText = strText;
    }
    return pwid;
  }
  // The lines shown, as "title|text".
  static std::vector<std::string> Lines(const CInfoWidget *pinw) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < pinw->wid_plwList->wid_cwidWidgets.Count(); i++) {
      const CLabelWidget *plbw = dynamic_cast<const CLabelWidget *>(pinw->wid_plwList->wid_cwidWidgets[i]);
      if (plbw == nullptr) continue;
      astr.push_back(std::string(plbw->GetTitleText().ConstData()) + "|" +
                     plbw->wid_mtxtText.GetDisplayText().ConstData());
    }
    return astr;
  }
  static CLabelWidget *Line(const CInfoWidget *pinw, INDEX i) {
    return dynamic_cast<CLabelWidget *>(pinw->wid_plwList->wid_cwidWidgets[i]);
  }
  // The pictures queued, oldest first.
  static std::vector<CTexture *> Pictures(const CInfoWidget *pinw) {
    std::vector<CTexture *> aptx;
    for (INDEX i = 0; i < pinw->wid_piwImage->wid_afiImages.Count(); i++) {
      aptx.push_back(pinw->wid_piwImage->wid_afiImages[i].fi_ptxImage.Get());
    }
    return aptx;
  }
};

TEST_F(InfoWidget, ItMakesAFramedPictureOverTheHalfAndAListUnderIt) {
  CInfoWidget *pinw = NewPane(Box2f(0, 0, 600, 400));
  EXPECT_FALSE(pinw->IsFocusable());
  EXPECT_FLOAT_EQ(pinw->wid_fFontSize, 20.0f);
  EXPECT_FLOAT_EQ(pinw->wid_fAspectRatio, 16.0f / 9.0f);
  EXPECT_TRUE(pinw->wid_bAutoDataFetch);
  EXPECT_EQ(pinw->wid_pwiDisplayed, nullptr);
  ASSERT_EQ(pinw->wid_cwidWidgets.Count(), 2);
  CImageWidget2 *piw2 = pinw->wid_piwImage;
  ASSERT_NE(piw2, nullptr);
  ASSERT_NE(pinw->wid_plwList, nullptr);
  EXPECT_EQ(pinw->wid_cwidWidgets[0], piw2);
  EXPECT_EQ(pinw->wid_cwidWidgets[1], pinw->wid_plwList);
  EXPECT_EQ(piw2->wid_boxRelative, Box2f(1000000, 1000000, 1000000, -999500));
  EXPECT_EQ(pinw->wid_plwList->wid_boxRelative, Box2f(1000000, -999500, 1000000, 1000000));
  EXPECT_FLOAT_EQ(pinw->wid_plwList->wid_fListItemHeight, 20.0f);
  EXPECT_EQ(piw2->wid_taAlignH, GFU_TEXTALIGN_LEFT);
  EXPECT_EQ(piw2->wid_taAlignV, GFU_TEXTALIGN_TOP);
  ASSERT_EQ(piw2->wid_cwidWidgets.Count(), 1);
  const CButtonWidget *pbwFrame = dynamic_cast<const CButtonWidget *>(piw2->wid_cwidWidgets[0]);
  ASSERT_NE(pbwFrame, nullptr);
  EXPECT_STREQ(pbwFrame->wid_idIdentifier.GetName(), "ImageFrame");
  EXPECT_EQ(pbwFrame->wid_boxRelative, Box2f(1000000, 1000000, 1000000, 1000000));
  EXPECT_EQ(pbwFrame->wid_pimBorder.Get(), inw_pmp->mp_pimWidgetBorderSharp.Get());
  EXPECT_FALSE(pbwFrame->IsFocusable());
  EXPECT_FALSE(pbwFrame->CanAutoFocus());
  // Made once.
  pinw->OnPostCreate();
  EXPECT_EQ(pinw->wid_cwidWidgets.Count(), 2);
  const std::vector<std::string> astrMembers = {
    "wid_pwiDisplayed CWidgetInfo*", "wid_piwImage CImageWidget2*", "wid_plwList CListWidget*",
    "wid_pwidTarget CWidget*",      "wid_fAspectRatio FLOAT",      "wid_fFontSize FLOAT",
    "wid_idFontTemplate IDENT",     "wid_bAutoDataFetch BOOL",     "wid_vListAbsSize Vector2l"};
  EXPECT_EQ(wrs::ReflectedMembers(mdTypeOf<CInfoWidget>()), astrMembers);
  EXPECT_STREQ(CInfoWidget().wid_idFontTemplate.GetName(), "InfoFont");
}

TEST_F(InfoWidget, ThePictureKeepsItsAspectWithinTenLinesAndHalfThePaneLessALine) {
  const struct {
    const char *strCase;
    Vector2l vClient;
    FLOAT fScale;
    Box2f boxPane;  // plain units
    Box2l boxPicture, boxList;
  } acases[] = {
    // 460 - 11 x 20 leaves 240, 427 wide at 16:9, but only 200 / 2 - 20;
    // the height just under 45 (16:9 in single precision) cut to 44.
    {"tall and narrow", {640, 480}, 1.0f, {0, 0, 200, 460}, {0, 0, 80, 44}, {0, 65, 80, 460}},
    // 400 - 220 leaves 180: 320 wide, within 600 / 2 - 20, 157.5 high.
    {"wide", {640, 480}, 1.0f, {0, 0, 600, 400}, {0, 0, 280, 157}, {0, 177, 280, 400}},
    // Twice the pixels and the scale: rows of 40 pixels.
    {"scaled", {1280, 960}, 2.0f, {0, 0, 200, 460}, {0, 0, 160, 88}, {0, 130, 160, 920}},
    // Less than ten lines high: no picture, the list from a line down.
    {"too small", {640, 480}, 1.0f, {0, 0, 100, 100}, {0, 0, 0, 0}, {0, 20, 0, 100}},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strCase);
    wf_pms->ms_vClientSize = c.vClient;
    men_fScaleOverride = c.fScale;
    CInfoWidget *pinw = NewPane(c.boxPane);
    Draw(inw_pwidRoot);
    EXPECT_EQ(pinw->wid_piwImage->wid_boxAbsolute, c.boxPicture);
    EXPECT_EQ(pinw->wid_plwList->wid_boxAbsolute, c.boxList);
    delete pinw;
  }
}

TEST_F(InfoWidget, ItShowsACopyOfTheFocusedOrElseTheMarkedWidgetsInformation) {
  CInfoWidget *pinw = NewPane(Box2f(0, 0, 600, 400));
  CStaticTexture *ptxA = NewTexture(16, 9), *ptxB = NewTexture(16, 9);
  CWidget *pwidA = NewSource("A", ptxA, {{"Speed", "fast"}, {"Size", "big"}});
  CWidget *pwidB = NewSource("B", ptxB, {{"", "only text"}, {"Only title", ""}, {"Mass", "heavy"}});
  // Neither focused nor marked: nothing, the picture fading to black.
  Draw(inw_pwidRoot);
  EXPECT_EQ(pinw->wid_pwiDisplayed, nullptr);
  EXPECT_EQ(Pictures(pinw), std::vector<CTexture *>{nullptr});
  EXPECT_TRUE(Lines(pinw).empty());

  wf_pms->MarkWidgetInGroup(pwidB, IDENT("WidgetGroup.Default"));
  Draw(inw_pwidRoot);
  EXPECT_EQ(pinw->wid_pwidTarget, pwidB);
  ASSERT_NE(pinw->wid_pwiDisplayed, nullptr);
  EXPECT_NE(pinw->wid_pwiDisplayed, pwidB->wid_pwiInfo);
  EXPECT_TRUE(*pinw->wid_pwiDisplayed == *pwidB->wid_pwiInfo);
  EXPECT_EQ(Pictures(pinw), (std::vector<CTexture *>{nullptr, ptxB}));
  EXPECT_EQ(Lines(pinw), (std::vector<std::string>{"|only text", "Only title|", "Mass|heavy"}));
  // A line without a title is all text, one without a text all title;
  // the others part where the title ends ("Mass" is 80 of the 280).
  EXPECT_FLOAT_EQ(Line(pinw, 0)->wid_boxText.x0, 0.0f);
  EXPECT_FLOAT_EQ(Line(pinw, 1)->wid_boxText.x0, 1.0f);
  EXPECT_NEAR(Line(pinw, 2)->wid_boxText.x0, 80.0f / 280.0f, 1e-4f);
  // Lines in the list's rows, at the pane's line height: rounded on the
  // screen, where the list starts at 177.5, the third spans 217.5 to 237.5.
  EXPECT_EQ(Line(pinw, 2)->wid_boxAbsolute, Box2l(0, 40, 280, 61));
  EXPECT_FLOAT_EQ(Line(pinw, 2)->wid_fFontSize, 20.0f);

  // The focused widget wins; the rows left over are emptied.
  wf_pms->SetFocusedWidget(pwidA, FALSE);
  Draw(inw_pwidRoot);
  EXPECT_EQ(pinw->wid_pwidTarget, pwidA);
  EXPECT_TRUE(*pinw->wid_pwiDisplayed == *pwidA->wid_pwiInfo);
  EXPECT_EQ(Pictures(pinw), (std::vector<CTexture *>{nullptr, ptxB, ptxA}));
  EXPECT_EQ(Lines(pinw), (std::vector<std::string>{"Speed|fast", "Size|big", "|"}));
  // The same information again changes nothing, not even the copy.
  const CWidgetInfo *pwiCopy = pinw->wid_pwiDisplayed;
  Draw(inw_pwidRoot);
  EXPECT_EQ(pinw->wid_pwiDisplayed, pwiCopy);
  EXPECT_EQ(Pictures(pinw).size(), 3u);
  // A change to the source's lines is shown.
  pwidA->wid_pwiInfo->wi_awitlTextLines[0].strText = "slow";
  Draw(inw_pwidRoot);
  EXPECT_EQ(Lines(pinw)[0], "Speed|slow");
  // A focused widget without information gives way to the marked one.
  delete pwidA->wid_pwiInfo;
  pwidA->wid_pwiInfo = nullptr;
  Draw(inw_pwidRoot);
  EXPECT_EQ(pinw->wid_pwidTarget, pwidB);
  EXPECT_EQ(Lines(pinw), (std::vector<std::string>{"|only text", "Only title|", "Mass|heavy"}));
}

TEST_F(InfoWidget, WithoutFetchingByItselfThePaneKeepsWhatItWasGiven) {
  CInfoWidget *pinw = NewPane(Box2f(0, 0, 600, 400));
  pinw->wid_bAutoDataFetch = FALSE;
  CStaticTexture *ptxA = NewTexture(16, 9), *ptxB = NewTexture(16, 9);
  CWidget *pwidA = NewSource("A", ptxA, {{"Speed", "fast"}});
  CWidget *pwidB = NewSource("B", ptxB, {{"Mass", "heavy"}});
  pinw->ShowInfo(pwidA->wid_pwiInfo);
  wf_pms->SetFocusedWidget(pwidB, FALSE);
  wf_pms->MarkWidgetInGroup(pwidB, IDENT("WidgetGroup.Default"));
  for (INDEX i = 0; i < 3; i++) Draw(inw_pwidRoot);
  EXPECT_EQ(pinw->wid_pwidTarget, nullptr);
  ASSERT_NE(pinw->wid_pwiDisplayed, nullptr);
  EXPECT_TRUE(*pinw->wid_pwiDisplayed == *pwidA->wid_pwiInfo);
  EXPECT_EQ(Pictures(pinw), std::vector<CTexture *>{ptxA});
  EXPECT_EQ(Lines(pinw), std::vector<std::string>{"Speed|fast"});
  // Nothing given clears it.
  pinw->ShowInfo(nullptr);
  EXPECT_EQ(pinw->wid_pwiDisplayed, nullptr);
  EXPECT_EQ(Pictures(pinw), (std::vector<CTexture *>{ptxA, nullptr}));
  EXPECT_EQ(Lines(pinw), std::vector<std::string>{"|"});
}

TEST_F(InfoWidget, ANewListSizeLaysTheLinesOutAgain) {
  CInfoWidget *pinw = NewPane(Box2f(0, 0, 600, 400));
  pinw->wid_bAutoDataFetch = FALSE;
  CWidget *pwidA = NewSource("A", nullptr, {{"Mass", "heavy"}});
  pinw->ShowInfo(pwidA->wid_pwiInfo);
  Draw(inw_pwidRoot);
  EXPECT_EQ(pinw->wid_vListAbsSize, Vector2l(280, 223));
  EXPECT_NEAR(Line(pinw, 0)->wid_boxText.x0, 80.0f / 280.0f, 1e-4f);
  // Narrower: half of 400 less a line, 101.25 high.
  pinw->SetRelativeBox(Box2f(0, 0, 400, 400));
  Draw(inw_pwidRoot);
  EXPECT_EQ(pinw->wid_vListAbsSize, Vector2l(180, 279));
  EXPECT_NEAR(Line(pinw, 0)->wid_boxText.x0, 80.0f / 180.0f, 1e-4f);
}

}  // namespace
