/*
 * Shows the active user's achievements, either through the platform's own view or as a list built
 * from its records. menOpenAchievements makes that choice and pushes the screen only when there is
 * something to list. BuildWidgets then fetches the records itself and makes a row for each,
 * keeping the icon and the indicator widgets in two containers. LayoutRoot fetches the records
 * again and swaps in the icons that have come since. No record is kept between these calls, so
 * record, icon and indicator belong together by their index alone.
 */
#include "Game/Menus/Screens/Extras/AchievementsScreen.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr INDEX _iAchievementsFrameKind = 17;

// The icon as a texture once the platform has delivered it, else null.
CTexture *IconTexture(const SGameEnvAchievement &gea) { return dynamic_cast<CTexture *>(gea.gea_psoIcon.Get()); }

// The array is emptied before the platform is asked, so without a platform the caller gets an
// empty array and 0, never leftovers of an earlier fetch.
INDEX FetchAchievements(CStaticStackArray<SGameEnvAchievement> &agea) {
  agea.Clear();
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei == nullptr) return 0;
  pgei->GetAchievements(prjGetActiveUserIndex(), agea);
  return agea.Count();
}

CLabelWidget *NewText(CWidget *pwidParent, const Box2f &box, const char *strText, const char *strFont,
                      ETextAlignHorizontal tah) {
  CLabelWidget *plw = new CLabelWidget;
  plw->SetRelativeBox(box);
  plw->SetFontTemplate(IDENT(strFont));
  plw->SetText(strText);
  plw->SetValueAlignment(tah, GFU_TEXTALIGN_TOP);
  plw->SetParent(pwidParent);
  return plw;
}

}  // namespace

// Without a platform nothing opens. The feature flag is tested before any record is fetched, so a
// platform with its own view goes straight to it.
void menOpenAchievements(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei == nullptr) return;
  if (!(genvGetFeatureFlags() & GEF_ACHIEVEMENT_LIST)) {
    pgei->ShowAchievements();
    return;
  }
  // Only the count matters here: the pushed screen fetches its own records when it is built.
  CStaticStackArray<SGameEnvAchievement> agea;
  if (FetchAchievements(agea) > 0) {
    menPushScreen(MEN_ACHIEVEMENTS_CLASS, nullptr);
  } else {
    CString strText;
    pgei->GetPlatformText(strText, "AchievementsUnavailableOffline");
    menShowMessageBox("AchievementsUnavailableOffline", strText, WMBT_YESNO, FALSE, nullptr, 0);
  }
  agea.Clear();
}

CMSAchievements::CMSAchievements() {
  ms_cwidIcons.SetAllocationStep(16);
  ms_cwidLoadingIndicators.SetAllocationStep(16);
}

void CMSAchievements::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // A rebuild makes new widgets. Old pointers left in the containers would shift the indices, and
  // LayoutRoot would then pair records with the wrong widgets.
  ms_cwidIcons.Clear();
  ms_cwidLoadingIndicators.Clear();
  menBuildScreenFrame(this, "RORUMenu.Achievements=Achievements", nullptr, _iAchievementsFrameKind, FALSE, TRUE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  // When the panel is missing, both containers stay empty and the loop of LayoutRoot has nothing
  // to touch.
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  const CMenuPalette *pmp = menGetMenuPalette();

  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(Box2f(204000, 1060000, 196000, 980000));
  plw->wid_fListItemHeight = 70.0f;
  plw->SetParent(pwidPanel);
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidPanel);
  psb->SetScrolledWidget(plw);

  CStaticStackArray<SGameEnvAchievement> agea;
  const INDEX ctRecords = FetchAchievements(agea);
  INDEX ctEarned = 0;
  // Each pass adds exactly one icon and one indicator, also for a record without an icon yet.
  // Skipping either would break the index that LayoutRoot relies on.
  for (INDEX i = 0; i < ctRecords; i++) {
    const SGameEnvAchievement &gea = agea[i];
    if (gea.gea_bAchieved) ctEarned++;
    CButtonWidget *pbwRow = new CButtonWidget;
    pbwRow->SetGlowable(FALSE);
    pbwRow->SetParent(plw);

    CHolderWidget *phwIcon = new CHolderWidget;
    phwIcon->SetRelativeBox(Box2f(3, 3, 67, 997000));
    phwIcon->SetParent(pbwRow);
    CImageWidget *piw = new CImageWidget;
    piw->SetRelativeBox(Box2f(1000000, 1000000, 1000000, 1000000));
    // This may be null at the build; LayoutRoot sets the texture once the platform has it.
    piw->SetTexture(IconTexture(gea));
    piw->SetParent(phwIcon);
    ms_cwidIcons.Add(piw);
    CInfiniteProgressBarWidget *pipb = new CInfiniteProgressBarWidget;
    pipb->SetRelativeBox(Box2f(-999750, -999750, -999250, -999250));
    if (pmp != nullptr) pipb->SetColorScheme(pmp->mp_wcsListItems);
    if (IconTexture(gea) != nullptr) pipb->Hide();
    if (!gea.gea_bAchieved) pipb->Gray();
    pipb->SetParent(phwIcon);
    ms_cwidLoadingIndicators.Add(pipb);

    CLabelWidget *plwTitle =
      NewText(pbwRow, Box2f(70, 3, 997000, -999550), gea.gea_strTitle, "WidgetFont", GFU_TEXTALIGN_LEFT);
    if (pmp != nullptr) plwTitle->SetFontSize(pmp->mp_fFontSizeSmall);
    CHolderWidget *phwDescription = new CHolderWidget;
    phwDescription->SetRelativeBox(Box2f(70, -999550, 997000, 997000));
    phwDescription->SetParent(pbwRow);
    CLabelWidget *plwDescription = NewText(phwDescription, Box2f(1000000, 1000000, 1000000, 1000000),
                                           gea.gea_strDescription, "InfoFont", GFU_TEXTALIGN_LEFT);
    if (pmp != nullptr) plwDescription->SetFontSize(pmp->mp_fOrvantaMessageFontSize);
    plwDescription->wid_bMultiline = TRUE;
  }

  // The summary: the count and a bar of those earned.
  CHolderWidget *phwSummary = new CHolderWidget;
  phwSummary->SetRelativeBox(Box2f(204000, 1015000, 196000, 1055000));
  phwSummary->SetParent(pwidPanel);
  NewText(phwSummary, Box2f(0, 0, -999500, 20), "RORUMenu.TotalAchievementsEarned=Total Achievements Earned",
          "WidgetFont", GFU_TEXTALIGN_LEFT);
  // With 3 of 12 achievements earned this reads "3/12"; an empty list gives "0/0".
  NewText(phwSummary, Box2f(-999500, 0, 1000000, 20), CString::PrintF("%1/%2", ctEarned, ctRecords), "WidgetFont",
          GFU_TEXTALIGN_RIGHT);
  CSliderWidget *psw = new CSliderWidget;
  psw->SetRelativeBox(Box2f(0, 20, 1000000, 1000000));
  // A bar over the whole width that shows the share earned.
  psw->SetSeparators(0.0f, 0.0f);
  // An empty list sets no range, as one from 0 to 0 has no share to show. With 3 of 12 earned the
  // range is 0 to 12 and the value 3, a quarter of the bar.
  if (ctRecords > 0) {
    psw->SetRange(0.0f, (FLOAT)ctRecords, ctRecords);
    psw->SetValue((FLOAT)ctEarned, TRUE);
  }
  // The slider serves only as a display here, so the focus must not stop on it.
  psw->SetFocusable(FALSE);
  psw->SetParent(phwSummary);

  CAuxButtonHolder *pabh = menCreateAuxButtonHolder(ms_pwidRoot);
  pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  pabh->SetPrimaryButton(0);

  // The first row is marked at the start; an empty list has none and passes null.
  MarkWidget(plw->wid_cwidWidgets.Count() > 0 ? plw->wid_cwidWidgets[0] : nullptr);
  agea.Clear();
}

void CMSAchievements::LayoutRoot(void) {
  CMenuScreen::LayoutRoot();
  CStaticStackArray<SGameEnvAchievement> agea;
  const INDEX ctRecords = FetchAchievements(agea);
  // Only the rows built are there to update.
  for (INDEX i = 0; i < ctRecords && i < ms_cwidIcons.Count() && i < ms_cwidLoadingIndicators.Count(); i++) {
    CTexture *ptx = IconTexture(agea[i]);
    CImageWidget *piw = ms_cwidIcons[i];
    const CImageMatrix *pimWas = piw->wid_pimImage.Get();
    // The texture is set only when it differs from the one shown, so a layout without news leaves
    // the image alone. An image widget that has no matrix yet counts as different.
    if (pimWas == nullptr || pimWas->wim_ptexTexture.Get() != ptx) piw->SetTexture(ptx);
    if (ptx != nullptr) {
      ms_cwidLoadingIndicators[i]->Hide();
    } else {
      // The indicator also comes back when a texture that was there before is null at this fetch.
      ms_cwidLoadingIndicators[i]->Show();
    }
  }
}

// ---- reflection

CDataType *CMSAchievements::mdGetDataType(void) const { return mdTypeOf<CMSAchievements>(); }

namespace {
// The screen is declared under the same constant that menOpenAchievements pushes, which keeps the
// two names equal.
constexpr SDeclRecord _adrAchievements[] = {
  mdStruct<CMSAchievements>(MEN_ACHIEVEMENTS_CLASS).Base("CMenuScreen"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Extras/AchievementsScreen", _adrAchievements);
