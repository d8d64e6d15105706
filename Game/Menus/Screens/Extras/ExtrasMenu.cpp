/*
 * Builds the short list of extras and answers the clicks on it. BuildWidgets asks the platform
 * once what it offers and grays the buttons accordingly; the sign-in is tested only when the
 * leaderboards are clicked. The identifiers given to the buttons tie them to the _OnClick methods
 * declared in the reflection block at the end, so an identifier and its method must be renamed
 * together. The credits need no method, because their link carries its own action.
 */
#include "Game/Menus/Screens/Extras/ExtrasMenu.h"
#include "Game/Menus/Screens/Extras/AchievementsScreen.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr INDEX _iExtrasFrameKind = 17;

// The caller makes the widget, so a plain button and a link go through the same setup. A null
// identifier leaves the widget's own as it is, which suits an item without a handler.
CButtonWidget *ExtrasNewItem(CWidget *pwidList, CButtonWidget *pbw, const char *strIdentifier, const char *strCaption,
                             const char *strTooltip) {
  if (strIdentifier != nullptr) pbw->wid_idIdentifier = IDENT(strIdentifier);
  pbw->SetText(strCaption);
  pbw->SetTooltip(strTooltip);
  pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  pbw->SetParent(pwidList);
  return pbw;
}

}  // namespace

CDataType *CMSExtras::mdGetDataType(void) const { return mdTypeOf<CMSExtras>(); }

void CMSExtras::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "RORUMenu.Extras=Extras", nullptr, _iExtrasFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  const ULONG ulFeatures = genvGetFeatureFlags();
  const CMenuPalette *pmp = menGetMenuPalette();

  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(Box2f(1235000, 1095000, 870000, 1390000));
  plw->wid_bAlignment = TRUE;
  plw->wid_taAlignH = GFU_TEXTALIGN_CENTER;
  plw->wid_taAlignV = GFU_TEXTALIGN_MIDDLE;
  if (pmp != nullptr) plw->SetItemHeight(pmp->mp_fFontSizeLarge);
  plw->SetParent(pwidPanel);

  CButtonWidget *pbwLeaderboards =
    ExtrasNewItem(plw, new CButtonWidget, "Leaderboards", "RORUMenu.Leaderboards=Leaderboards",
                  "RORUMenu.LeaderboardsTooltip=View high score and leaderboards.");
  // The bit is 1 << 3, which is 8. With flags of 2 the test gives 0 and the button is gray; with
  // 10 both this bit and the one of the achievements are set.
  if ((ulFeatures & MEN_EXTRAS_LEADERBOARDS_FEATURE) == 0) pbwLeaderboards->Gray();

  CButtonWidget *pbwAchievements =
    ExtrasNewItem(plw, new CButtonWidget, "Achievements", "RORUMenu.Achievements=Achievements",
                  "RORUMenu.AchievementsTooltip=View Brovik Jorr HD achievements.");
  CGameEnvInterface *pgei = genvGetCurrent();
  const BOOL bAchievements = pgei != nullptr && pgei->AreAchievementsAvailable(genvGetActiveUserIndex());
  // Two things must hold: the platform has achievements for the active user, and the feature bit
  // is set. A missing platform counts as not available.
  if (!bAchievements || (ulFeatures & MEN_EXTRAS_ACHIEVEMENTS_FEATURE) == 0) pbwAchievements->Gray();

  CLinkWidget *plkwCredits = new CLinkWidget;
  ExtrasNewItem(plw, plkwCredits, nullptr, "RORUMenu.Credits=Credits", "RORUMenu.CreditsTooltip=View credits.");
  // The link names the screen class to open, so the click passes through no method of this class.
  plkwCredits->SetAction(IDENT("CMSCredits"), nullptr);

  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(ms_pwidRoot);
  psb->SetScrolledWidget(plw);
  menCreateStandardAuxButtons(ms_pwidRoot);
}

void CMSExtras::Achievements_OnClick(void) { menOpenAchievements(); }

void CMSExtras::Leaderboards_OnClick(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  // The sign-in is read at the click, so it is the state of that moment and not the one at the
  // build that counts.
  if (pgei == nullptr || !pgei->IsUserSignedIn(genvGetActiveUserIndex())) {
    CString strMessage;
    // Without a platform the text stays empty, but the box still opens and the click does not go
    // unanswered.
    if (pgei != nullptr) pgei->GetPlatformText(strMessage, "MustConnectTo");
    menShowMessageBox("Connect", strMessage.ConstData(), WMBT_OK, FALSE, nullptr, 0);
    return;
  }
  menPushScreen(MEN_LEADERBOARDS_CLASS, nullptr);
}

namespace {
// These are positions in the record array below: 0 and 1 are the two methods. Moving or inserting
// a record means changing the numbers here and in MD_METHOD.
constexpr SDeclTypeLink _adtlExtras[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrExtras[] = {
  MD_METHOD(0, CMSExtras, Leaderboards_OnClick, "void"),
  MD_METHOD(1, CMSExtras, Achievements_OnClick, "void"),
  mdStruct<CMSExtras>("CMSExtras").Base("CMenuScreen").Methods(_adtlExtras),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Extras/ExtrasMenu", _adrExtras);
