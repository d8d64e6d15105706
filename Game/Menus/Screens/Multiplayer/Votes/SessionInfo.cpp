/*
 * Builds a framed screen with an empty list and a Back button. The list is kept in si_plwList, but
 * nothing here adds rows to it, so the button bar is made by hand and its Back button takes the
 * mark.
 */
#include "Game/Menus/Screens/Multiplayer/Votes/SessionInfo.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Base/Log/CodeGuard.h"

void CMSSessionInfo::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Cleared before the early return below, so that a rebuild which finds no panel does not leave a
  // pointer to the previous list.
  si_plwList = nullptr;
  menBuildScreenFrame(this, "RORUMenu.SessionInfo=Session Info", nullptr, 17, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  si_plwList =
    menCreatePanelList(pwidPanel, Box2f(1040000, 1120000, 960000, 880000), &CMenuPalette::mp_fFontSizeSmall);
  CAuxButtonHolder *pabh = menCreateAuxButtonHolder(ms_pwidRoot);
  pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);
  // The list stays empty: Back is the first widget that can be marked.
  if (CButtonWidget *pbwBack = pabh->GetButton(0)) MarkWidget(pbwBack);
}
