// The colour options over a running game: the look chosen follows the four
// variables (a moved slider empties it, the exact values bring it back), a
// look writes its values, Default and Yes give the declared defaults, the
// rows that act only in full screen are grayed in a window, and the view of
// the world under the rows keeps a 16:9 picture.
#include "Game/Tests/Menus/Screens/ResetToDefaultsAnswer.h"
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Options/Colors/ColorOptions.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Menus/MenuSimulation.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "ProcRender/PostProcessing/PostProcessingSettings.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <cmath>
#include <memory>
#include <string>

using namespace frt;

namespace {

// Drives the real colour options screen over a running game and compares its widgets with the
// graphics variables. SetUp saves those variables, copies the cvar defaults and puts a Lua test
// interface in as the main console. A test then sets the variables, opens the screen with a chosen
// client size and reads its widgets. The screen is laid out again after a change and before the
// chosen look is read, so that it can match the look to the new values. TearDown puts back the
// variables and the former console, so the tests do not depend on each other.
class ColorOptions : public FrameFixture {
protected:
  std::unique_ptr<CTestLuaInterface> co_ptli;
  CScriptInterface *co_psiMainWas = nullptr;
  // Brightness, contrast, gamma, saturation and aspect ratio, in that order. SetUp and TearDown
  // both rely on these positions, so a change to one needs the same change in the other.
  FLOAT co_afWas[5] = {};

  void SetUp(void) override {
    FrameFixture::SetUp();
    sltDeclareScriptLua();
    // Taken before a test moves any of the variables, so the copies hold the values the fixture
    // started with. The Default test later expects them to be 0, 1, 1 and 0.
    cvarTakeDefaultCopies();
    dbgRearmCodeGuardSites();
    co_afWas[0] = gfx_fBrightness, co_afWas[1] = gfx_fContrast, co_afWas[2] = gfx_fGammaCorrection;
    co_afWas[3] = gfx_fSaturation, co_afWas[4] = gfx_fAspectRatio;
    // The sliders write their variables as the main console would.
    co_psiMainWas = conGetMainConsole();
    co_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    conSetMainConsole(co_ptli->tli_plsi.get());
  }
  void TearDown(void) override {
    FrameFixture::TearDown();
    // The former console goes back before co_ptli is reset. The test interface owns the object
    // installed in SetUp, and the other order would leave the main console pointing at a destroyed
    // one for a moment.
    conSetMainConsole(co_psiMainWas);
    co_ptli.reset();
    gfx_fBrightness = co_afWas[0], gfx_fContrast = co_afWas[1], gfx_fGammaCorrection = co_afWas[2];
    gfx_fSaturation = co_afWas[3], gfx_fAspectRatio = co_afWas[4];
  }
  static void SetPicture(FLOAT fBrightness, FLOAT fContrast, FLOAT fGamma, FLOAT fSaturation) {
    gfx_fBrightness = fBrightness, gfx_fContrast = fContrast, gfx_fGammaCorrection = fGamma;
    gfx_fSaturation = fSaturation;
  }
  // Opened as the graphics options open it; bWindowMode -1 for no
  // parameter.
  CMSColorOptions *Open(INDEX iWindowMode = -1, Vector2l vClient = Vector2l(640, 480)) {
    CMenuParamHolder mph;
    // Zero is passed on as a real value, and only a negative mode leaves the parameter out. The
    // window test tells those two cases apart.
    if (iWindowMode >= 0) mph.SetNamedValue("WindowMode", CVariant::FromIndex(iWindowMode));
    auto *pms = dynamic_cast<CMSColorOptions *>(menPushScreen("CMSColorOptions", &mph));
    mph.ClearNamedValues();
    if (pms != nullptr) {
      // The size has to be set before LayoutRoot, which places the widgets within it. The view
      // test reads pixel rectangles that follow from this size.
      pms->ms_vClientSize = vClient;
      pms->LayoutRoot();
    }
    return pms;
  }
  // A widget of another type than T comes back as null, because of the dynamic_cast, so a null
  // check in a test covers the type as well as the name.
  template<class T = CWidget> static T *Find(CMenuScreen *pms, const char *strIdentifier) {
    return dynamic_cast<T *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT(strIdentifier)));
  }
  static std::string Tooltip(const CWidget *pwid) {
    return pwid->wid_pwiInfo != nullptr ? pwid->wid_pwiInfo->wi_mtxtToolTip.GetStoredText().ConstData() : "";
  }
  // "(none)" stands for a missing choice widget, not for a screen with no look chosen. Tests of
  // the latter compare GetCurrentChoice with -1.
  static std::string Chosen(CMSColorOptions *pms) {
    const CMultichoiceWidget *pmw = pms->ms_pmwSchemes;
    return pmw != nullptr ? pmw->GetValueText().ConstData() : "(none)";
  }
};

TEST_F(ColorOptions, TheChosenLookFollowsTheVariablesAndAMovedSliderEmptiesIt) {
  // Counted before the screen opens, so the comparison after the slider loop covers the opening,
  // the layouts and every slider step.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  SetPicture(0.0f, 1.4f, 1.2f, -0.98f);
  CMSColorOptions *pms = Open();
  ASSERT_NE(pms, nullptr);
  ASSERT_NE(pms->ms_pmwSchemes, nullptr);
  EXPECT_EQ(pms->ms_pmwSchemes->GetChoiceCount(), 7);
  EXPECT_EQ(pms->ms_pmwSchemes->GetCurrentChoice(), 6);
  EXPECT_EQ(Chosen(pms), "Noir");
  // The rows: the choice, then the four sliders on their variables.
  ASSERT_NE(pms->ms_plwRows, nullptr);
  const struct {
    const char *c_strIdentifier, *c_strCvar;
    FLOAT c_fMin, c_fMax;
    const char *c_strTooltip;
  } acase[] = {
    {"Brightness", "gfx_fBrightness", -0.9f, 0.9f,
     "RORUMenu.BrightnessTooltip=Specify brightness value.\nAdjustable only in fullscreen mode."},
    {"Contrast", "gfx_fContrast", 0.1f, 1.9f,
     "RORUMenu.ContrastTooltip=Specify contrast value.\nAdjustable only in fullscreen mode."},
    {"GammaCorrection", "gfx_fGammaCorrection", 0.5f, 1.5f,
     "RORUMenu.GammaCorrectionTooltip=Specify gamma value.\nAdjustable only in fullscreen mode."},
    {"Saturation", "gfx_fSaturation", -1.0f, 1.0f, "RORUMenu.SaturationTooltip=Specify more or less color for display."},
  };
  ASSERT_EQ(pms->ms_plwRows->wid_cwidWidgets.Count(), 5);
  EXPECT_EQ(pms->ms_plwRows->wid_cwidWidgets[0], pms->ms_pmwSchemes);
  // A look stands for four variables at once, so its row has no link to a single one, unlike the
  // sliders below it.
  EXPECT_EQ(pms->ms_pmwSchemes->wid_pwclCvarLink, nullptr);
  EXPECT_EQ(Tooltip(pms->ms_pmwSchemes), "RORUMenu.ColorSchemeTooltip=Choose color scheme.");
  for (INDEX i = 0; i < 4; i++) {
    const auto &c = acase[i];
    // Row 0 is the choice of look, hence the offset: case 0, brightness, is row 1, and case 3,
    // saturation, is row 4.
    auto *psw = dynamic_cast<CSliderWidget *>(pms->ms_plwRows->wid_cwidWidgets[i + 1]);
    ASSERT_NE(psw, nullptr) << c.c_strCvar;
    EXPECT_STREQ(psw->wid_idIdentifier.GetName(), c.c_strIdentifier);
    ASSERT_NE(psw->wid_pwclCvarLink, nullptr) << c.c_strCvar;
    EXPECT_STREQ(psw->wid_pwclCvarLink->wcl_strCvarName, c.c_strCvar);
    EXPECT_FLOAT_EQ(psw->wid_fMinValue, c.c_fMin) << c.c_strCvar;
    EXPECT_FLOAT_EQ(psw->wid_fMaxValue, c.c_fMax) << c.c_strCvar;
    // A hundred steps over the range: brightness from -0.9 to 0.9 gives 0.018, gamma from 0.5 to
    // 1.5 gives 0.01, and saturation from -1 to 1 gives 0.02.
    EXPECT_FLOAT_EQ(psw->wid_fStep, (c.c_fMax - c.c_fMin) / 100.0f) << c.c_strCvar;
    EXPECT_EQ(Tooltip(psw), c.c_strTooltip);
  }
  // A step of any slider leaves the look; the exact values bring it back.
  for (const char *strSlider : {"Brightness", "Contrast", "GammaCorrection", "Saturation"}) {
    SCOPED_TRACE(strSlider);
    auto *psw = Find<CSliderWidget>(pms, strSlider);
    ASSERT_NE(psw, nullptr);
    // Kept as the very float the slider held. Stepping back with the opposite key could end a
    // rounding error away, while setting this value restores the look's number itself.
    const FLOAT fBefore = psw->wid_fValue;
    EXPECT_TRUE(psw->OnCommandPressed(MC_RIGHT, 0));
    EXPECT_NE(psw->wid_fValue, fBefore);
    pms->LayoutRoot();
    EXPECT_EQ(pms->ms_pmwSchemes->GetCurrentChoice(), -1);
    psw->SetValue(fBefore, FALSE);
    pms->LayoutRoot();
    EXPECT_EQ(Chosen(pms), "Noir");
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  // Values of no look open the screen with none chosen.
  menCloseAllScreens();
  // Only the brightness differs from "Standard", which is 0, 1, 1, 0. Three matching values out of
  // four must not be enough to choose a look.
  SetPicture(0.1f, 1.0f, 1.0f, 0.0f);
  pms = Open();
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(pms->ms_pmwSchemes->GetCurrentChoice(), -1);
}

TEST_F(ColorOptions, ALookWritesItsFourValuesAndDefaultGivesTheStandardOne) {
  // These values belong to none of the looks, so even the first one selected has to write all four
  // variables.
  SetPicture(0.3f, 1.5f, 0.8f, 0.4f);
  CMSColorOptions *pms = Open();
  ASSERT_NE(pms, nullptr);
  CMultichoiceWidget *pmw = pms->ms_pmwSchemes;
  ASSERT_NE(pmw, nullptr);
  const struct {
    INDEX c_iScheme;
    const char *c_strText;
    FLOAT c_afValues[4];
  } acase[] = {
    {0, "RORUMenu.Scheme1=Standard", {0.0f, 1.0f, 1.0f, 0.0f}},
    {1, "RORUMenu.Scheme2=Cold", {0.0f, 1.0f, 1.0f, -0.6f}},
    {2, "RORUMenu.Scheme3=Vivid", {0.0f, 1.0f, 1.0f, 0.6f}},
    {3, "RORUMenu.Scheme4=Grayscale", {0.0f, 1.0f, 1.0f, -1.0f}},
    {4, "RORUMenu.Scheme5=Bright", {0.2f, 1.3f, 1.25f, 0.0f}},
    {5, "RORUMenu.Scheme6=Apocalyptic", {0.0f, 1.1f, 1.15f, -0.6f}},
    {6, "RORUMenu.Scheme7=Noir", {0.0f, 1.4f, 1.2f, -0.98f}},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.c_strText);
    EXPECT_STREQ(pmw->GetChoiceText(c.c_iScheme), c.c_strText);
    pmw->SelectChoice(c.c_iScheme);
    // EXPECT_EQ on floats asks for the exact literal. A look whose values were rounded on their
    // way to the variables would fail here, even if the picture seemed the same.
    EXPECT_EQ(gfx_fBrightness, c.c_afValues[0]);
    EXPECT_EQ(gfx_fContrast, c.c_afValues[1]);
    EXPECT_EQ(gfx_fGammaCorrection, c.c_afValues[2]);
    EXPECT_EQ(gfx_fSaturation, c.c_afValues[3]);
    // The sliders show the look, and the look stays chosen.
    pms->LayoutRoot();
    EXPECT_EQ(Find<CSliderWidget>(pms, "Saturation")->wid_fValue, c.c_afValues[3]);
    EXPECT_EQ(pmw->GetCurrentChoice(), c.c_iScheme);
  }
  // Grayscale, from a brightness away from 0: the saturation alone.
  pmw->SelectChoice(4);
  pms->LayoutRoot();
  pmw->SelectChoice(3);
  EXPECT_EQ(gfx_fBrightness, 0.0f);
  EXPECT_EQ(gfx_fContrast, 1.0f);
  EXPECT_EQ(gfx_fGammaCorrection, 1.0f);
  EXPECT_EQ(gfx_fSaturation, -1.0f);

  // Default asks; Yes gives the declared defaults, which are "Standard".
  SetPicture(0.5f, 1.7f, 1.3f, 0.9f);
  pms->LayoutRoot();
  EXPECT_EQ(pmw->GetCurrentChoice(), -1);
  // All four variables are away from their defaults at this point, so each check after the answer
  // needs a real write to pass.
  menTestResetToDefaultsWithYes(pms);
  EXPECT_EQ(gfx_fBrightness, 0.0f);
  EXPECT_EQ(gfx_fContrast, 1.0f);
  EXPECT_EQ(gfx_fGammaCorrection, 1.0f);
  EXPECT_EQ(gfx_fSaturation, 0.0f);
  pms->LayoutRoot();
  EXPECT_EQ(Chosen(pms), "Standard");
}

TEST_F(ColorOptions, ABadLookOrWidgetTripsTheGuardAndWritesNothing) {
  SetPicture(0.1f, 1.1f, 1.1f, 0.1f);
  CMSColorOptions *pms = Open();
  ASSERT_NE(pms, nullptr);
  CSliderWidget *psw = Find<CSliderWidget>(pms, "Contrast");
  ASSERT_NE(psw, nullptr);
  for (INDEX iCase = 0; iCase < 3; iCase++) {
    SCOPED_TRACE(iCase);
    // Re-armed on every pass, so that a guard site already tripped by an earlier case can report
    // again and each case can expect its own report.
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    if (iCase == 0) pms->ApplyScheme(psw);
    if (iCase == 1) pms->ApplyScheme(nullptr);
    if (iCase == 2) {
      // The seven looks are numbered 0 to 6, so 7 is the first index past the end. The single
      // report expected below covers this call and ApplyScheme together.
      pms->ms_pmwSchemes->SetSelectedItem(7, TRUE);
      pms->ApplyScheme(pms->ms_pmwSchemes);
    }
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
    EXPECT_EQ(gfx_fBrightness, 0.1f);
    EXPECT_EQ(gfx_fContrast, 1.1f);
    EXPECT_EQ(gfx_fSaturation, 0.1f);
  }
}

TEST_F(ColorOptions, InAWindowOnlyTheSaturationCanBeSet) {
  const struct {
    INDEX c_iWindowMode;
    // Without the parameter, as with 0, every slider stays usable. Only mode 1 grays the three.
    BOOL c_bGrayed;
  } acase[] = {{-1, FALSE}, {0, FALSE}, {1, TRUE}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.c_iWindowMode);
    CMSColorOptions *pms = Open(c.c_iWindowMode);
    ASSERT_NE(pms, nullptr);
    for (const char *strSlider : {"Brightness", "Contrast", "GammaCorrection"}) {
      EXPECT_EQ(Find(pms, strSlider)->IsEnabled(), !c.c_bGrayed) << strSlider;
    }
    EXPECT_TRUE(Find(pms, "Saturation")->IsEnabled());
    // The looks stay open to choice in a window, where saturation still acts: Cold, Vivid and
    // Grayscale differ from "Standard" in nothing else.
    EXPECT_TRUE(pms->ms_pmwSchemes->IsEnabled());
    // Closed on each pass, so the next mode is tried on a newly opened screen rather than on top
    // of this one.
    menCloseAllScreens();
  }
}

TEST_F(ColorOptions, TheViewUnderTheRowsKeepsASixteenByNinePicture) {
  const struct {
    SLONG c_slWidth, c_slHeight;
    FLOAT c_fAspect;  // the variable; 0 takes the screen's
  } acase[] = {
    {640, 480, 0.0f}, {1280, 720, 0.0f}, {1280, 800, 0.0f}, {1920, 1200, 0.0f},
    // Pixels the display stretches: the world as the player sees it.
    {1280, 1024, 16.0f / 9.0f}, {1280, 720, 4.0f / 3.0f},
    // Typed values that are no aspect: the screen's.
    {1280, 720, -2.0f}, {1280, 800, std::nanf("")}, {640, 480, INFINITY},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.c_slWidth << "x" << c.c_slHeight << " " << c.c_fAspect);
    gfx_fAspectRatio = c.c_fAspect;
    CMSColorOptions *pms = Open(-1, Vector2l(c.c_slWidth, c.c_slHeight));
    ASSERT_NE(pms, nullptr);
    CSimulationWidget *psw = pms->ms_pswPreview;
    ASSERT_NE(psw, nullptr);
    EXPECT_TRUE(psw->wid_bForceImposter);
    EXPECT_FALSE(psw->wid_bApplyPostprocessing);
    // Neither the view nor the frame inside it may take the focus, which leaves the focus to the
    // rows and buttons.
    EXPECT_FALSE(psw->IsFocusable());
    EXPECT_FALSE(psw->CanAutoFocus());
    ASSERT_EQ(psw->wid_cwidWidgets.Count(), 1);
    EXPECT_FALSE(psw->wid_cwidWidgets[0]->IsFocusable());
    const Box2l boxView = widGetPixelRect(psw);
    const Box2l boxRows = widGetPixelRect(pms->ms_plwRows);
    const Vector2l vSize = widPixelBoxSize(boxView);
    // Guards the ratio check below. With square pixels and a height above 40, one pixel of width
    // moves the ratio by less than 0.025, which stays within the tolerance of 0.03.
    ASSERT_GT(vSize.y, 40);
    // Under the rows, centred on the screen.
    EXPECT_NEAR(boxView.y0, boxRows.y1, 1);
    // For a centred box the left and right edges add up to the screen's width, for example 100 and
    // 540 on a width of 640. The tolerance of 2 allows a shift of one pixel.
    EXPECT_NEAR(boxView.x0 + boxView.x1, c.c_slWidth, 2);
    // The pixels' shape: 16:9 on the display.
    const BOOL bAspect = std::isfinite(c.c_fAspect) && c.c_fAspect > 0.0f;
    // How wide one pixel looks. 1280x1024 shown at 16:9 gives 1.778 / 1.25 = 1.422, so the view
    // must measure about 1.25 to 1 in pixels to look 16:9. Zero, negative, NaN and infinite values
    // count as square pixels.
    const FLOAT fPixelAspect = bAspect ? c.c_fAspect / ((FLOAT)c.c_slWidth / c.c_slHeight) : 1.0f;
    EXPECT_NEAR((FLOAT)vSize.x / vSize.y * fPixelAspect, 16.0f / 9.0f, 0.03f);
    // Its frame fills it.
    EXPECT_EQ(widGetPixelRect(psw->wid_cwidWidgets[0]), boxView);
    menCloseAllScreens();
  }
  // Without a menu world: the rows, no view, and no malfunction.
  std::unique_ptr<CMenuSimulation> pmsWas = std::move(if_ppi->pi_miMenus.mi_pmsMenuSim);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CMSColorOptions *pms = Open();
  // Put back before the first assertion, since a failed ASSERT leaves the test at once and the
  // menu simulation would then be destroyed with the local pointer.
  if_ppi->pi_miMenus.mi_pmsMenuSim = std::move(pmsWas);
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(pms->ms_pswPreview, nullptr);
  EXPECT_EQ(pms->ms_plwRows->wid_cwidWidgets.Count(), 5);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

}  // namespace
