/*
 * Edits four colour variables through linked sliders or through a choice of ready-made looks, with
 * a view of the menu world beneath them. The variables are the only shared state: ApplyScheme
 * writes a look into them, the sliders are linked to them by name, and LayoutRoot compares them
 * with the looks to keep the choice honest. BuildWidgets must run first, as it fills the looks and
 * the widget pointers that the other methods use. LayoutRoot then reshapes the view on each layout
 * pass.
 */
#include "Game/Menus/Screens/Options/Colors/ColorOptions.h"
#include "Game/Menus/Screens/Difficulty/LinkedCvars.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "ProcRender/PostProcessing/PostProcessingSettings.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr INDEX _iColorOptionsFrameKind = 17;
// The rows' box in the main panel; the view fills the panel below it.
constexpr Box2f _boxColorRows(1120000, 1010000, 1520000, 1180000);
// Only the bottom edge of this box lasts: LayoutRoot replaces the top and both sides.
constexpr Box2f _boxPreview(0, 1000000, 1000000, 990000);
constexpr Box2f _boxWhole(0, 1000000, 1000000, 1000000);
// The width of the reference screen the coded boxes count in.
constexpr FLOAT _fReferenceWidth = 640.0f;

struct SColorSchemeRow {
  const char *csr_strText;
  SColorScheme csr_cs;
};

// The values stand in the order brightness, contrast, gamma, saturation. Each lies inside its
// slider's range below, which a new look should respect too. Two rows with equal values could not
// be told apart, and the first would be shown.
constexpr SColorSchemeRow _acsrSchemes[] = {
  {"RORUMenu.Scheme1=Standard", {0.0f, 1.0f, 1.0f, 0.0f}},
  {"RORUMenu.Scheme2=Cold", {0.0f, 1.0f, 1.0f, -0.6f}},
  {"RORUMenu.Scheme3=Vivid", {0.0f, 1.0f, 1.0f, 0.6f}},
  {"RORUMenu.Scheme4=Grayscale", {0.0f, 1.0f, 1.0f, -1.0f}},
  {"RORUMenu.Scheme5=Bright", {0.2f, 1.3f, 1.25f, 0.0f}},
  {"RORUMenu.Scheme6=Apocalyptic", {0.0f, 1.1f, 1.15f, -0.6f}},
  {"RORUMenu.Scheme7=Noir", {0.0f, 1.4f, 1.2f, -0.98f}},
};

struct SColorSliderRow {
  const char *csl_strIdentifier;
  const char *csl_strCaption;
  const char *csl_strCvar;
  const char *csl_strTooltip;
  FLOAT csl_fMin, csl_fMax;
  // Acts only in full screen: grayed in a window.
  BOOL csl_bFullScreenOnly;
};

// The variable names must be the four that ApplyScheme writes and IsSchemeNow compares; otherwise
// the sliders and the looks would work on different values.
constexpr SColorSliderRow _acslSliders[] = {
  {"Brightness", "RORUMenu.Brightness=Brightness", "gfx_fBrightness",
   "RORUMenu.BrightnessTooltip=Specify brightness value.\nAdjustable only in fullscreen mode.", -0.9f, 0.9f, TRUE},
  {"Contrast", "RORUMenu.Contrast=Contrast", "gfx_fContrast",
   "RORUMenu.ContrastTooltip=Specify contrast value.\nAdjustable only in fullscreen mode.", 0.1f, 1.9f, TRUE},
  {"GammaCorrection", "RORUMenu.GammaCorrection=Gamma correction", "gfx_fGammaCorrection",
   "RORUMenu.GammaCorrectionTooltip=Specify gamma value.\nAdjustable only in fullscreen mode.", 0.5f, 1.5f, TRUE},
  {"Saturation", "RORUMenu.Saturation=Saturation", "gfx_fSaturation",
   "RORUMenu.SaturationTooltip=Specify more or less color for display.", -1.0f, 1.0f, FALSE},
};
constexpr INDEX _ctColorSliderSteps = 100;

BOOL IsSchemeNow(const SColorScheme &cs) {
  // Exact comparison of floats works here because ApplyScheme copies these same constants into the
  // variables. The smallest change to one of the four ends the match.
  return cs.cs_fBrightness == gfx_fBrightness && cs.cs_fContrast == gfx_fContrast &&
         cs.cs_fGamma == gfx_fGammaCorrection && cs.cs_fSaturation == gfx_fSaturation;
}

}  // namespace

CMSColorOptions::CMSColorOptions() { ms_acsSchemes.SetAllocationStep(16); }

INDEX CMSColorOptions::FindMatchingScheme(void) const {
  // With the variables at 0, 1, 1 and -1 the first three looks fail on saturation, and index 3,
  // Grayscale, is returned.
  for (INDEX i = 0; i < ms_acsSchemes.Count(); i++) {
    if (IsSchemeNow(ms_acsSchemes[i])) return i;
  }
  return -1;
}

void CMSColorOptions::ApplyScheme(CWidget *pwid) {
  const CMultichoiceWidget *pmw = dynamic_cast<const CMultichoiceWidget *>(pwid);
  if (CODEGUARD_CHECK(pmw == nullptr)) return;
  const INDEX iScheme = pmw->wid_iSelectedItem;
  // An empty choice is held as -1, so the index has to be checked before it reaches the array.
  if (CODEGUARD_CHECK(iScheme < 0 || iScheme >= ms_acsSchemes.Count())) return;
  const SColorScheme &cs = ms_acsSchemes[iScheme];
  gfx_fBrightness = cs.cs_fBrightness;
  gfx_fContrast = cs.cs_fContrast;
  gfx_fGammaCorrection = cs.cs_fGamma;
  gfx_fSaturation = cs.cs_fSaturation;
}

void CMSColorOptions::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName;
  // Reset before anything can return early, since LayoutRoot takes null to mean that a widget is
  // absent. Clearing the looks keeps a second build from appending the seven again and breaking
  // the match between items and looks.
  ms_plwRows = nullptr;
  ms_pswPreview = nullptr;
  ms_pmwSchemes = nullptr;
  ms_acsSchemes.Clear();
  menBuildScreenFrame(this, "RORUMenu.ColorOptions=Color Options", nullptr, _iColorOptionsFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  // With no parameters, or without this one, the screen counts as full screen and no slider is
  // grayed.
  const BOOL bWindowMode = pmph != nullptr && pmph->GetNamedIndex("WindowMode", 0) != 0;

  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(_boxColorRows);
  plw->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_TOP);
  plw->wid_vAlignmentOffset = Vector2f(0, 10);
  if (const CMenuPalette *pmp = menGetMenuPalette()) plw->SetItemHeight(pmp->mp_fFontSizeMedium);
  plw->SetParent(pwidPanel);
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidPanel);
  psb->SetScrolledWidget(plw);
  ms_plwRows = plw;

  // The looks and the choice's items are both filled from this table in the same order, so a
  // selected item's index is also the index of its look.
  for (const SColorSchemeRow &csr : _acsrSchemes) ms_acsSchemes.Push() = csr.csr_cs;

  CMultichoiceWidget *pmw = new CMultichoiceWidget;
  pmw->SetIdentifier(IDENT("ColorSchemes"));
  pmw->SetWidgetText("RORUMenu.ColorScheme=Color Scheme", TRUE);
  for (const SColorSchemeRow &csr : _acsrSchemes) pmw->AddItem(csr.csr_strText, "");
  // When no look fits the current variables this passes -1, and the choice starts empty.
  pmw->SetSelectedItem(FindMatchingScheme(), TRUE);
  pmw->SetTooltip("RORUMenu.ColorSchemeTooltip=Choose color scheme.");
  pmw->SetParent(plw);
  ms_pmwSchemes = pmw;

  for (const SColorSliderRow &csl : _acslSliders) {
    CSliderWidget *psw = new CSliderWidget;
    psw->SetIdentifier(IDENT(csl.csl_strIdentifier));
    psw->SetWidgetText(csl.csl_strCaption, TRUE);
    psw->SetRange(csl.csl_fMin, csl.csl_fMax, _ctColorSliderSteps);
    psw->LinkCvar(csl.csl_strCvar);
    psw->SetTooltip(csl.csl_strTooltip);
    if (csl.csl_bFullScreenOnly && bWindowMode) psw->Gray();
    psw->SetParent(plw);
  }

  // Without a menu world there is nothing to show (the view would trip the
  // code guard): the rows stand alone.
  if (menGetMenuWorldSimulation() != nullptr) AddPreview(pwidPanel);

  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  if (pabh != nullptr) menAddDefaultAuxButton(pabh);
  MarkWidget(nullptr);
}

void CMSColorOptions::AddPreview(CWidget *pwidPanel) {
  CSimulationWidget *pswPreview = new CSimulationWidget;
  pswPreview->SetRelativeBox(_boxPreview);
  pswPreview->wid_bForceImposter = TRUE;
  pswPreview->wid_bApplyPostprocessing = FALSE;
  pswPreview->SetFocusable(FALSE);
  pswPreview->SetAutoFocus(FALSE);
  pswPreview->SetParent(pwidPanel);
  ms_pswPreview = pswPreview;
  CButtonWidget *pbwBorder = new CButtonWidget;
  // The border is a child of the view and fills it, so it follows the view's box when LayoutRoot
  // changes it. Neither widget takes focus, which leaves navigation to the rows and the button
  // bar.
  pbwBorder->SetRelativeBox(_boxWhole);
  if (const CMenuPalette *pmp = menGetMenuPalette()) pbwBorder->SetBorder(pmp->mp_pimWidgetBorderSharp.Get());
  pbwBorder->SetFocusable(FALSE);
  pbwBorder->SetAutoFocus(FALSE);
  pbwBorder->SetParent(pswPreview);
}

void CMSColorOptions::LayoutRoot(void) {
  // The base pass comes first because the code below reads sizes and boxes that the layout sets.
  CMenuScreen::LayoutRoot();
  if (ms_pmwSchemes != nullptr) {
    const INDEX iSelected = ms_pmwSchemes->wid_iSelectedItem;
    // Going from one look to another by slider takes two passes: the first finds that the chosen
    // look no longer fits and empties the choice, the next searches for a match.
    if (iSelected < 0 || iSelected >= ms_acsSchemes.Count()) {
      const INDEX iMatching = FindMatchingScheme();
      if (iMatching >= 0) ms_pmwSchemes->SetSelectedItem(iMatching, TRUE);
    } else if (!IsSchemeNow(ms_acsSchemes[iSelected])) {
      ms_pmwSchemes->SetSelectedItem(-1, TRUE);
    }
  }
  if (ms_pswPreview == nullptr || ms_plwRows == nullptr) return;
  // The world is seen at 16:9 of the picture as the player sees it: the
  // screen's pixels stretched to the chosen aspect.
  const Vector2l vScreen = ms_pswPreview->GetClientSize();
  FLOAT fShape;
  // A typed aspect that is no positive number is taken as none, as the
  // game's view takes it (it would turn the box over).
  if (std::isfinite(gfx_fAspectRatio) && gfx_fAspectRatio > 0.0f) {
    // The factor is 1 for an aspect of 4:3 and 0.75 for 16:9, where a reference unit is stretched
    // sideways and fewer of them are needed for the same shape.
    fShape = (4.0f / 3.0f) / gfx_fAspectRatio;
  } else {
    // With no usable aspect the pixel size stands in for it: 1920 by 1080 gives 4/3 * 1080 / 1920
    // = 0.75. The lower bound of 1 prevents a division by zero while the size is still empty.
    fShape = (4.0f / 3.0f) * (FLOAT)std::max<SLONG>(vScreen.y, 1) / (FLOAT)std::max<SLONG>(vScreen.x, 1);
  }
  Box2f boxRelative = ms_pswPreview->wid_boxRelative;
  boxRelative.y0 = ms_plwRows->wid_boxRelative.y1;
  // The new top must be set before the reference box is read, because the height found there
  // decides the width.
  ms_pswPreview->SetRelativeBox(boxRelative);
  Box2f boxReference;
  WidgetReferenceBox(boxReference, ms_pswPreview);
  const FLOAT fHeight = boxReference.y1 - boxReference.y0;
  // A height of 270 gives 270 * 16 / 9 = 480, and a factor of 0.75 makes that 360.
  const FLOAT fWidth = fHeight * 16.0f / 9.0f * fShape;
  // Horizontal positions are coded as 1000000 plus 1000 for each reference unit. A width of 360 in
  // 640 leaves 140 on either side, so x runs from 1140000 to 1500000 and the view is centred.
  boxRelative.x0 = 1000000.0f + (_fReferenceWidth - fWidth) / 2.0f * 1000.0f;
  boxRelative.x1 = 1000000.0f + (_fReferenceWidth + fWidth) / 2.0f * 1000.0f;
  ms_pswPreview->SetRelativeBox(boxRelative);
  // The base pass has already placed the view by its old box, so its pixel box is worked out again
  // and its children, the border among them, are laid out anew.
  ms_pswPreview->wid_boxAbsolute = CWidget::GetPixelBoxInParent(ms_pswPreview);
  ms_pswPreview->Layout();
}

void CMSColorOptions::Aux1_OnClick(void) {
  // The box gets no callback: its name joined with "_OnYes" is the handler declared below, so
  // renaming one means renaming the other.
  menShowMessageBox("ResetToDefaults",
                    "RORUMenu.ResetToDefaults.Confirmation=Do you want to reset all these options to defaults?",
                    WMBT_YESNO, FALSE, nullptr, 0);
}

// The choice needs no update here, as the next layout pass compares it with the restored values.
void CMSColorOptions::ResetToDefaults_OnYes(void) { menResetLinkedCvars(this); }

CDataType *CMSColorOptions::mdGetDataType(void) const { return mdTypeOf<CMSColorOptions>(); }

namespace {
constexpr SDeclArgument _adaChangedWidget[] = {{mdByIndex(0), "pwid"}};
// Links 4 to 6 are the numbers of the method records below, just as the members take their pointer
// types from records 1 to 3. Renumbering a record means changing its references as well.
constexpr SDeclTypeLink _adtlColorOptions[] = {mdByIndex(4), mdByIndex(5), mdByIndex(6)};
constexpr SDeclMember _admColorOptions[] = {
  MD_MEMBER(CMSColorOptions, ms_plwRows, mdByIndex(1)),
  MD_MEMBER(CMSColorOptions, ms_pswPreview, mdByIndex(2)),
  MD_MEMBER(CMSColorOptions, ms_pmwSchemes, mdByIndex(3)),
};
constexpr SDeclRecord _adrColorOptions[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  mdPointerType(1, "CListWidget*", "CListWidget"),
  mdPointerType(2, "CSimulationWidget*", "CSimulationWidget"),
  mdPointerType(3, "CMultichoiceWidget*", "CMultichoiceWidget"),
  MD_METHOD(4, CMSColorOptions, ColorSchemes_OnChange, "void", _adaChangedWidget),
  MD_METHOD(5, CMSColorOptions, Aux1_OnClick, "void"),
  MD_METHOD(6, CMSColorOptions, ResetToDefaults_OnYes, "void"),
  mdStruct<CMSColorOptions>("CMSColorOptions").Base("CMenuScreen").Members(_admColorOptions).Methods(_adtlColorOptions),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/Colors/ColorOptions", _adrColorOptions);
