#include "Game/Menus/Screens/Multiplayer/Cooperative.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/JoinListedSession.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Network/GameEnv/GameEnvInterface.h"

namespace {

constexpr INDEX _iCooperativeFrameKind = 17;

CButtonWidget *NewCooperativeRow(CWidget *pwidList, CButtonWidget *pbw, const char *strIdentifier,
                                 const char *strCaption, const char *strTooltip) {
  if (strIdentifier != nullptr) pbw->SetIdentifier(IDENT(strIdentifier));
  pbw->SetText(strCaption);
  pbw->SetTooltip(strTooltip);
  pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  pbw->SetParent(pwidList);
  return pbw;
}

void NewCooperativeLink(CWidget *pwidList, const char *strScreen, const char *strCaption, const char *strTooltip) {
  CLinkWidget *plkw = new CLinkWidget;
  NewCooperativeRow(pwidList, plkw, nullptr, strCaption, strTooltip);
  plkw->SetAction(IDENT(strScreen), nullptr);
  // A screen this program does not have is shown, but cannot be opened.
  if (menFindScreenClass(strScreen) == nullptr) plkw->Gray();
}

}  // namespace

void menMakeCooperativeQuery(CStringMap &smQuery) {
  smQuery.SetValue("QueryName", "Coop");
  smQuery.SetValue("GameType", "Standard");
  smQuery.SetValue("GameMode", "Cooperative");
}

EProgressFuncResult menPollQuickMatch(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei == nullptr || !pgei->IsEnumerating()) return PFR_FAILED;
  CEnumeratedSession *pes = pgei->TakeEnumeratedSession();
  if (pes == nullptr) return pgei->IsEnumerationFinished() ? PFR_FAILED : PFR_RUNNING;
  // The first session found is taken as it comes, without ranking.
  const SNetworkAddress na = pes->es_naAddress;
  delete pes;
  prj_bJoinAsPrivate = FALSE;
  prj_bJoinAsObserver = FALSE;
  // Starting the client closes the menus, the popup with them.
  menJoinSessionAddress(na);
  pgei->StopSessionEnumeration();
  return PFR_SUCCESS;
}

CMSCooperative::CMSCooperative() { ms_bRequiresOnline = TRUE; }

CDataType *CMSCooperative::mdGetDataType(void) const { return mdTypeOf<CMSCooperative>(); }

void CMSCooperative::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "RORUMenu.Cooperative=Cooperative", nullptr, _iCooperativeFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  CListWidget *plw =
    menCreatePanelList(pwidPanel, Box2f(1240000, 1137800, 1350000, 1332700), &CMenuPalette::mp_fFontSizeLarge);
  NewCooperativeLink(plw, MEN_JOIN_GAME_CLASS, "RORUMenu.JoinGame=Join Game",
                     "RORUMenu.JoinGameTooltip=Join existing cooperative game.");
  NewCooperativeLink(plw, MEN_START_SERVER_CLASS, "RORUMenu.StartServer=Start Server",
                     "RORUMenu.StartServerTooltip=Create new cooperative game.");
  if (genvGetFeatureFlags() & GEF_COMMUNITY_SESSIONS) {
    NewCooperativeRow(plw, new CButtonWidget, "CommunitySessions", "RORUMenu.XboxLIVEParty=Xbox LIVE Party",
                      "RORUMenu.XboxLIVEPartyTooltip=Join or invite your friends to Brovik Jorr HD cooperative game.");
  }
  NewCooperativeRow(plw, new CButtonWidget, "QuickMatch", "RORUMenu.QuickMatch=Quick Match",
                    "RORUMenu.QuickMatchTooltip=I'm feeling lucky!");
  menCreateStandardAuxButtons(ms_pwidRoot);
  MarkWidget(nullptr);
}

void CMSCooperative::QuickMatch_OnClick(void) {
  CStringMap smQuery;
  menMakeCooperativeQuery(smQuery);
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->StartSessionEnumeration(smQuery);
  menShowPleaseWait(MEN_QUICK_MATCH_EVENT, "RORUMenu.SearchingForAGame=Searching for a game",
                    MEN_QUICK_MATCH_MIN_SECONDS, MEN_QUICK_MATCH_MAX_SECONDS, menPollQuickMatch);
}

void CMSCooperative::QuickMatchSearching_OnFailed(void) {
  menShowMessageBox("NoGamesFound", "RORUMenu.NoGamesFound=No games found.", WMBT_OK, FALSE, nullptr, 0);
}

void CMSCooperative::CommunitySessions_OnClick(void) {
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->ShowCommunitySessions();
}

namespace {
constexpr SDeclTypeLink _adtlCooperative[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2)};
constexpr SDeclRecord _adrCooperative[] = {
  MD_METHOD(0, CMSCooperative, QuickMatch_OnClick, "void"),
  MD_METHOD(1, CMSCooperative, QuickMatchSearching_OnFailed, "void"),
  MD_METHOD(2, CMSCooperative, CommunitySessions_OnClick, "void"),
  mdStruct<CMSCooperative>("CMSCooperative").Base("CMenuScreen").Methods(_adtlCooperative),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Multiplayer/Cooperative", _adrCooperative);
