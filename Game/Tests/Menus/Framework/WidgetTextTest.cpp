// The widgets' shared text services: the menu scale, font templates and
// their fallbacks, measuring and fitting texts, translated menu texts and
// the borders of image matrices.
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <cmath>
#include <limits>

namespace {

constexpr FLOAT WTT_NAN = std::numeric_limits<FLOAT>::quiet_NaN();
constexpr FLOAT WTT_INF = std::numeric_limits<FLOAT>::infinity();

class WidgetText : public GameTypesFixture {
protected:
  FLOAT wt_fScaleOverrideWas = 0.0f;
  Ptr<CMenuPalette> wt_pmpWas;
  Ptr<CMenuPalette> wt_pmp;
  // Every character is the fallback glyph, 5 of the font's 10 pixels wide:
  // a text is half as wide per character as the size it is drawn at.
  Ptr<CFont> wt_pfnt;

  void SetUp() override {
    GameTypesFixture::SetUp();
    wt_fScaleOverrideWas = men_fScaleOverride;
    wt_pmpWas = menGetMenuPalette();
    wt_pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    menSetMenuPalette(wt_pmp.Get());
    wt_pfnt = new (mdTypeOf<CFont>()) CFont;
    wt_pfnt->fnt_pixScrCellHeight = 10;
    wt_pfnt->fnt_afcFontCharacters.Push().fc_ulScrCellWidth = 5;
  }
  void TearDown() override {
    menSetMenuPalette(wt_pmpWas.Get());
    men_fScaleOverride = wt_fScaleOverrideWas;
  }
  // A font template of the palette, drawn at 10 pixels.
  CFontInstance &AddTemplate(const char *strName) {
    CFontInstance &fi = wt_pmp->mp_cfiFontTemplates.Push();
    fi.SetFont(wt_pfnt.Get());
    fi.SetSize(FNT_ABSOLUTE, 10.0f);
    fi.fi_idName = IDENT(strName);
    return fi;
  }
};

TEST_F(WidgetText, TheScaleIsTheOverrideWhenPositiveElseTheGameParametersGraphAtTheHeight) {
  CGlobalGameJorrParams *pggpWas = prjGetGlobalGameJorrParams();
  CGlobalGameJorrParams ggp;
  static const Vector2f avScaling[] = {Vector2f(480.0f, 1.0f), Vector2f(960.0f, 2.0f)};
  ggp.ggp_ghMenuScaling.SetGraph(new (mdTypeOf<CLinearGraph>()) CLinearGraph(avScaling, 2));
  prjSetGlobalGameJorrParams(&ggp);
  men_fScaleOverride = 0.0f;
  EXPECT_FLOAT_EQ(menGetScale(720), 1.5f);
  EXPECT_FLOAT_EQ(menGetScale(960), 2.0f);
  men_fScaleOverride = 1.5f;
  for (INDEX pixHeight : {0, 480, 720, 2160}) EXPECT_EQ(menGetScale(pixHeight), 1.5f) << pixHeight;
  // An override that is no number, or not above 0, leaves the graph; one
  // that is infinite counts as 1.
  men_fScaleOverride = WTT_NAN;
  EXPECT_FLOAT_EQ(menGetScale(720), 1.5f);
  men_fScaleOverride = -2.0f;
  EXPECT_FLOAT_EQ(menGetScale(720), 1.5f);
  men_fScaleOverride = WTT_INF;
  EXPECT_EQ(menGetScale(720), 1.0f);
  // A graph from content that gives nothing usable gives 1.
  men_fScaleOverride = 0.0f;
  for (FLOAT fBad : {0.0f, -1.0f, WTT_NAN, WTT_INF}) {
    const Vector2f avBad[] = {Vector2f(0.0f, fBad), Vector2f(1.0f, fBad)};
    ggp.ggp_ghMenuScaling.SetGraph(new (mdTypeOf<CLinearGraph>()) CLinearGraph(avBad, 2));
    EXPECT_EQ(menGetScale(720), 1.0f) << fBad;
  }
  prjSetGlobalGameJorrParams(nullptr);
  EXPECT_EQ(menGetScale(720), 1.0f);
  prjSetGlobalGameJorrParams(pggpWas);
}

TEST_F(WidgetText, ATemplateFallsBackToTheDefaultTemplateAndThenToTheEnginesFont) {
  CFontInstance &fiSmall = AddTemplate("Small");
  CFontInstance &fiBig = AddTemplate("Big");
  CFontInstance &fiSmallAgain = AddTemplate("Small");
  wt_pmp->mp_idDefaultFontTemplate = IDENT("Big");
  EXPECT_EQ(menFindFontInstance("Small"), &fiSmall);
  EXPECT_NE(menFindFontInstance("Small"), &fiSmallAgain);
  EXPECT_EQ(menFindFontInstance(IDENT("Big")), &fiBig);
  EXPECT_EQ(menFindFontInstance("small"), &fiBig);
  EXPECT_EQ(menFindFontInstance("Unknown"), &fiBig);
  EXPECT_EQ(menFindFontInstance(""), &fiBig);
  EXPECT_EQ(menFindFontInstance(nullptr), &fiBig);
  // Templates that code registers come after the palette's.
  CFontInstance fiCode;
  menRegisterFontInstance("Code", &fiCode);
  menRegisterFontInstance("Small", &fiCode);
  EXPECT_EQ(menFindFontInstance("Code"), &fiCode);
  EXPECT_EQ(menFindFontInstance("Small"), &fiSmall);
  menRegisterFontInstance("Code", nullptr);
  menRegisterFontInstance("Small", nullptr);
  EXPECT_EQ(menFindFontInstance("Code"), &fiBig);

  // A default template that matches nothing, no templates, or no palette:
  // the engine's font, never nothing.
  wt_pmp->mp_idDefaultFontTemplate = IDENT("Gone");
  CFontInstance *pfiEngine = menFindFontInstance("Unknown");
  ASSERT_NE(pfiEngine, nullptr);
  EXPECT_NE(pfiEngine->GetFont(), nullptr);
  if (fntGetDefaultFontInstance() != nullptr) EXPECT_EQ(pfiEngine, fntGetDefaultFontInstance());
  wt_pmp->mp_cfiFontTemplates.Clear();
  EXPECT_EQ(menFindFontInstance("Big"), pfiEngine);
  menSetMenuPalette(nullptr);
  EXPECT_EQ(menFindFontInstance("Big"), pfiEngine);
}

TEST_F(WidgetText, AMeasuredTextTakesTheSizeTimesTheScaleAndLeavesTheFontAsItWas) {
  CFontInstance &fi = AddTemplate("Small");
  CFontInstance *pfiDefaultWas = gfxGetDefaultFont();
  EXPECT_EQ(menMeasureText("ABCD", 12.0f, "Small", 2.0f), Vector2f(48.0f, 24.0f));
  EXPECT_EQ(menMeasureText("A\nB", 12.0f, "Small", 2.0f), Vector2f(12.0f, 48.0f));
  EXPECT_FLOAT_EQ(fi.GetSize(FNT_ABSOLUTE), 10.0f);
  EXPECT_EQ(gfxGetDefaultFont(), pfiDefaultWas);
  // Sizes and scales that are not finite or not above 0 count as 1.
  EXPECT_EQ(menMeasureText("ABCD", WTT_NAN, "Small", 2.0f), Vector2f(4.0f, 2.0f));
  EXPECT_EQ(menMeasureText("ABCD", 12.0f, "Small", -3.0f), Vector2f(24.0f, 12.0f));
  EXPECT_EQ(menMeasureText("ABCD", WTT_INF, "Small", 0.0f), Vector2f(2.0f, 1.0f));
  EXPECT_EQ(menMeasureText("ABCD", 1e30f, "Small", 1e30f), Vector2f(2.0f, 1.0f));
  EXPECT_FLOAT_EQ(fi.GetSize(FNT_ABSOLUTE), 10.0f);
}

TEST_F(WidgetText, ACaptionShrinksByHundredthsOfTheBoxHeightUntilItIsNarrowerThanTheBox) {
  CFontInstance &fi = AddTemplate("Caption");
  const struct {
    FLOAT fWidth, fHeight;
    const char *strText;
    FLOAT fSize;
  } acases[] = {
    // Already narrower at the box height: the box height.
    {100.0f, 20.0f, "ABCD", 20.0f},
    // 2 x 15 is not narrower than 30; 2 x 14.8 is.
    {30.0f, 20.0f, "ABCD", 14.8f},
    // The last step before 0, and a box too narrow for any glyph.
    {0.5f, 20.0f, "ABCD", 0.2f},
    {0.0f, 20.0f, "ABCD", 0.0f},
    {-5.0f, 20.0f, "ABCD", 0.0f},
    {WTT_NAN, 20.0f, "ABCD", 0.0f},
    {100.0f, 20.0f, "", 0.0f},
    // A box height that is no size starts at 1.
    {100.0f, WTT_NAN, "ABCD", 1.0f},
    {1.0f, -4.0f, "ABCD", 0.49f},
  };
  for (const auto &c : acases) {
    EXPECT_FLOAT_EQ(menFitCaptionSize(&fi, c.fWidth, c.fHeight, c.strText), c.fSize) << c.fWidth << " " << c.fHeight;
    EXPECT_FLOAT_EQ(fi.GetSize(FNT_ABSOLUTE), 10.0f);
  }
  // Without a font nothing is drawn, so anything fits.
  CFontInstance fiNone;
  EXPECT_EQ(menFitCaptionSize(&fiNone, 1.0f, 20.0f, "ABCD"), 20.0f);
  EXPECT_EQ(menFitCaptionSize(nullptr, 1.0f, 20.0f, "ABCD"), 20.0f);
}

TEST_F(WidgetText, OnlyMarkedKeysWithAnEqualsSignAreTranslationStrings) {
  const struct {
    const char *strText;
    BOOL bTranslation;
  } acases[] = {
    {"RORUMenu.Back=Back", TRUE}, {"DTRSMenu.Back=Back", TRUE}, {"TTRS:Menu.Back=Back", TRUE},
    {"RORU=", TRUE},              {"RORUMenu.Back", FALSE},     {"Back=Back", FALSE},
    {"roruMenu.Back=Back", FALSE}, {" RORUMenu.Back=Back", FALSE}, {"", FALSE}, {nullptr, FALSE},
  };
  for (const auto &c : acases) {
    EXPECT_EQ(menIsTranslationString(c.strText), c.bTranslation) << (c.strText != nullptr ? c.strText : "null");
  }
}

TEST_F(WidgetText, AMenuTextIsTranslatedOnlyWhenAskedAndMarkedAndTakesTheColonAfter) {
  CFileTestRoot ftr;
  ftr.Write("Locales/WidgetTextTest.tbl", "1\nMenu.Custom=Eigene\n");
  strLoadTranslationTable("Locales/WidgetTextTest.tbl");
  CLogLines ll(LL_WARNING | LL_ERROR);
  CMenuText mtxt;
  mtxt.SetStoredText("RORUMenu.Custom=Custom");
  EXPECT_STREQ(mtxt.GetText(TRUE), "Eigene");
  EXPECT_STREQ(mtxt.GetText(FALSE), "RORUMenu.Custom=Custom");
  mtxt.mtxt_bColonSuffix = TRUE;
  EXPECT_STREQ(mtxt.GetText(TRUE), "Eigene:");
  EXPECT_STREQ(mtxt.GetDisplayText(), "Eigene:");
  EXPECT_STREQ(mtxt.GetText(FALSE), "RORUMenu.Custom=Custom:");
  // Plain texts are shown as stored, even with an "=" in them, and are no
  // fault worth a warning.
  mtxt.mtxt_bColonSuffix = FALSE;
  for (const char *strPlain : {"Back=Back", "Volume", ""}) {
    mtxt.SetStoredText(strPlain);
    EXPECT_STREQ(mtxt.GetText(TRUE), strPlain);
  }
  EXPECT_EQ(ll.Lines().size(), 0u);
  strUnloadTranslationTable("Locales/WidgetTextTest.tbl");
}

TEST_F(WidgetText, AnImageMatrixFrameIsTheDistanceBetweenItsOuterLines) {
  CImageMatrix im;
  im.wim_slVLine1 = 0, im.wim_slVLine2 = 8, im.wim_slVLine3 = 56, im.wim_slVLine4 = 64;
  im.wim_slHLine1 = 2, im.wim_slHLine2 = 6, im.wim_slHLine3 = 30, im.wim_slHLine4 = 40;
  SImageMatrixBorders imb = menGetImageMatrixBorders(&im);
  EXPECT_EQ(imb.imb_slLeft, 8);
  EXPECT_EQ(imb.imb_slTop, 4);
  EXPECT_EQ(imb.imb_slRight, 8);
  EXPECT_EQ(imb.imb_slBottom, 10);
  // Lines from content as far apart as they come stay inside 32 bits.
  im.wim_slVLine1 = INT32_MIN, im.wim_slVLine2 = INT32_MAX;
  im.wim_slVLine3 = INT32_MAX, im.wim_slVLine4 = INT32_MIN;
  imb = menGetImageMatrixBorders(&im);
  EXPECT_EQ(imb.imb_slLeft, INT32_MAX);
  EXPECT_EQ(imb.imb_slRight, INT32_MIN);
  imb = menGetImageMatrixBorders(nullptr);
  EXPECT_EQ(imb.imb_slLeft + imb.imb_slTop + imb.imb_slRight + imb.imb_slBottom, 0);
}

}  // namespace
