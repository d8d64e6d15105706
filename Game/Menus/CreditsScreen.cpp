/*
 * Shows the credits text rolling over the whole view and closes when it has run through. Building
 * the widgets reads the text, derives the rolling time from its line count and notes the start
 * time. From then on each step asks the credits widget whether it has finished, while OK and Back
 * close the screen early. All these ways close it with the same result, 0.
 */
#include "Game/Menus/CreditsScreen.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Text/CreditsWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

namespace {

// Before the palette's sizes exist.
FLOAT CreditsSmallFontSize(const CMenuPalette *pmp) {
  // Without a palette, a default-built one supplies the size.
  return pmp != nullptr ? pmp->mp_fFontSizeSmall : CMenuPalette().mp_fFontSizeSmall;
}

// A logo without a texture still gets its widget, only with no picture set.
CImageWidget *CreditsNewLogo(CWidget *pwidRoot, const Box2f &box, CTexture *ptx, ETextAlignHorizontal tah) {
  CImageWidget *piw = new CImageWidget;
  piw->SetRelativeBox(box);
  piw->SetRenderMode(IWRM_FIT_INSIDE);
  piw->SetAlignment(tah, GFU_TEXTALIGN_TOP);
  if (ptx != nullptr) piw->SetTexture(ptx);
  piw->SetParent(pwidRoot);
  return piw;
}

}  // namespace

// The count starts at 1 for the last line, which needs no line feed. Two lines with one feed
// between them take 1 second, and an empty text takes half a second.
FLOAT menCreditsDuration(const CString &strText) {
  INDEX ctLines = 1;
  for (const char *pch = strText.ConstData(); *pch != 0; pch++) ctLines += *pch == '\n';
  return MEN_CREDITS_SECONDS_PER_LINE * (FLOAT)ctLines;
}

CDataType *CMSCredits::mdGetDataType(void) const { return mdTypeOf<CMSCredits>(); }

void CMSCredits::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Null until the new widget is complete, so that a step in between finds nothing to ask.
  ms_pcwCredits = nullptr;
  menBuildScreenFrame(this, nullptr, nullptr, MEN_FRAME_OVER_MENU_WORLD, TRUE, FALSE);
  // The credits cover the view: no panel of the frame's.
  for (const char *strPanel : {"BlurPanel", "MainPanel"}) {
    // The panels are found by name, and one that the frame did not make is skipped.
    if (CWidget *pwid = CWidget::FindChild(ms_pwidRoot, IDENT(strPanel))) pwid->Hide();
  }
  CMenuPalette *pmp = menGetMenuPalette();
  const FLOAT fSmall = CreditsSmallFontSize(pmp);

  CCreditsWidget *pcw = new CCreditsWidget;
  pcw->wid_idIdentifier = IDENT("Credits");
  pcw->SetRelativeBox(Box2f(0, 209000, 1000000, 191700));
  pcw->wid_ptrScrollText = resObtainTextResource(MEN_CREDITS_FILE);
  pcw->wid_idFontTemplate = IDENT("Credits");
  // The size is rounded to a whole number: a small size of 15 gives 22.5, which is stored as 23.
  pcw->wid_fFontSize = (INDEX)std::lround(fSmall * 1.5f);
  CWidgetColorScheme wcs;
  wcs.wcs_colDefaultBase = 0xFFFFFFFFUL;
  pcw->SetColorScheme(wcs);
  // A missing credits file gives a duration of 0 instead of reading through a null pointer.
  pcw->wid_fDuration =
    pcw->wid_ptrScrollText != nullptr ? menCreditsDuration(pcw->wid_ptrScrollText->tr_str) : 0.0f;
  // The rolling is timed from here, when the widgets are built.
  pcw->wid_tmStarted = timGetRealTime();
  pcw->SetParent(ms_pwidRoot);
  ms_pcwCredits = pcw;

  CLabelWidget *plw = new CLabelWidget;
  plw->wid_idIdentifier = IDENT("Copyright");
  plw->SetRelativeBox(Box2f(207000, 193000, 193000, 200000));
  plw->SetFontTemplate(IDENT("InfoFont"));
  plw->SetFontSize(fSmall * 0.8f);
  plw->wid_bMultiline = TRUE;
  plw->ChangeHighlight(TRUE);
  plw->SetValueAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  plw->SetText("RORUMenu.CreditsCopyright=All trademarks and copyrights belong to their respective owners.");
  plw->SetParent(ms_pwidRoot);

  // Without a palette both logos are passed as null and the rest of the screen is built as usual.
  CreditsNewLogo(ms_pwidRoot, Box2f(200000, 193000, 207000, 200000),
                 pmp != nullptr ? pmp->mp_ptxEngineLogoV.Get() : nullptr, GFU_TEXTALIGN_LEFT);
  CreditsNewLogo(ms_pwidRoot, Box2f(193000, 193000, 200000, 200000),
                 pmp != nullptr ? pmp->mp_ptxVelmoraLogoV.Get() : nullptr, GFU_TEXTALIGN_RIGHT);
  SetOpaque(TRUE);
}

BOOL CMSCredits::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (iCommand != MC_OK && iCommand != MC_BACK) return CMenuScreen::DispatchEvent(iCommand, ulFlag);
  Close(0);
  return TRUE;
}

void CMSCredits::Step(void) {
  // Before the widgets are built there is no credits widget, and the screen stays open.
  if (ms_pcwCredits == nullptr || !ms_pcwCredits->IsFinished()) return;
  Close(0);
}

namespace {
constexpr SDeclRecord _adrCreditsScreen[] = {
  mdStruct<CMSCredits>("CMSCredits").Base("CMenuScreen"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/CreditsScreen", _adrCreditsScreen);
