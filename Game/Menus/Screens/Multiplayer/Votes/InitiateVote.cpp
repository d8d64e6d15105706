/*
 * Builds a menu of three votes and starts the restart vote itself. Change Map and Kick Player are
 * links that open other screens, while Restart Map is a button whose click comes back to
 * RestartMap_OnClick. That handler either starts the vote and closes the menus, or shows the
 * refusal box, whose callback closes them instead. The box is a free function because the kick and
 * ban screen shows it too.
 */
#include "Game/Menus/Screens/Multiplayer/Votes/InitiateVote.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Admin/AdminFunctions.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// The standard frame over the game, without logo and version.
constexpr INDEX _iVoteFrameKind = 17;

void CloseMenusAfterRefusedVote(INDEX iPosition, INDEX iContext) {
  (void)iPosition, (void)iContext;
  menCloseAllScreens();
}

// A row of the vote list, its caption left in the row.
template<class T> T *NewVoteRow(CWidget *pwidList, const char *strCaption) {
  T *pbw = new T;
  pbw->SetText(strCaption);
  pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  pbw->SetParent(pwidList);
  return pbw;
}

}  // namespace

void menShowCouldNotStartVote(void) {
  menShowMessageBox("CouldNotStartVote",
                    "RORUMenu.CouldNotInitiateVote=Could not initiate vote because another vote is already in progress.",
                    WMBT_OK, FALSE, CloseMenusAfterRefusedVote, 0);
}

void CMSInitiateVote::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "RORUMenu.InitiateVote=Initiate Vote", nullptr, _iVoteFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  // Without the panel the screen keeps its bare frame, with no rows and no button bar.
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  CListWidget *plw =
    menCreatePanelList(pwidPanel, Box2f(1240000, 1137800, 1350000, 1332700), &CMenuPalette::mp_fFontSizeLarge);

  CLinkWidget *plkwChangeMap = NewVoteRow<CLinkWidget>(plw, "RORUMenu.ChangeMap=Change Map");
  plkwChangeMap->SetAction(IDENT(MEN_CHOOSE_EPISODE_CLASS), nullptr);
  CButtonWidget *pbwRestart = NewVoteRow<CButtonWidget>(plw, "RORUMenu.RestartMap=Restart Map");
  // The click event finds its handler by name, so this identifier and RestartMap_OnClick must
  // change together.
  pbwRestart->SetIdentifier(IDENT("RestartMap"));
  CMenuParamHolder mphKick;
  // 1 asks the player list for a kick vote; 0 would turn the same screen into a time ban.
  mphKick.SetNamedValue(MEN_PARAM_KICK_PLAYER, CVariant::FromIndex(1));
  CLinkWidget *plkwKick = NewVoteRow<CLinkWidget>(plw, "RORUMenu.KickPlayer=Kick Player");
  plkwKick->SetAction(IDENT(MEN_KICK_BAN_PLAYER_CLASS), &mphKick);

  // The bar marks its Back button: the first row takes the mark after it.
  menCreateStandardAuxButtons(ms_pwidRoot);
  MarkWidget(plkwChangeMap);
}

void CMSInitiateVote::RestartMap_OnClick(void) {
  // Asked at the click, not when the screen is built, since another player's vote may begin while
  // the menu is open.
  if (IsVoteInProgress()) {
    menShowCouldNotStartVote();
    return;
  }
  jorrVoteMapRestart();
  menCloseAllScreens();
}
