// The loading screen's widgets, what it needs to be built, its closing and
// its reflection.

#include "Game/Menus/Screens/Assistant/LoadingScreen.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Assistant/OrvantaMessageRows.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Network/Interfaces/NetworkInterface.h"

CMSLoading2::~CMSLoading2() {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr && ppi->pi_iLoadNumber == ms_iLoadNumber) ppi->pi_bLoadingScreenReleases = FALSE;
}

BOOL CMSLoading2::CanBuild(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return FALSE;
  return !CODEGUARD_CHECK(ppi->GetActiveOrvantaMessageHolder() == nullptr || ppi->pi_psimSimulation == nullptr);
}

void CMSLoading2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ms_iLoadNumber = ppi->pi_iLoadNumber;
  // 1. Nobody leaves before the load has ended.
  ms_bAllowScreenExit = FALSE;
  CMSOrvanta2::BuildWidgets(strClassName, pmph);
  if (ms_pwidRoot == nullptr) return;

  // 2. The strip at the bottom: the bar, the text below it.
  CListWidget *plwStrip = new CListWidget;
  plwStrip->SetRelativeBox(Box2f(200000, 196000, 200000, 200000));
  plwStrip->SetParent(ms_pwidRoot);
  plwStrip->SetItemHeight(widGetOptionFontSize());
  ms_pswProgressBar = new CSliderWidget;
  ms_pswProgressBar->SetParent(plwStrip);
  ms_pswProgressBar->SetRange(0.0f, 100.0f, 100);
  ms_pswProgressBar->SetValue(0.0f, TRUE);
  ms_pswProgressBar->SetFocusable(FALSE);
  ms_pswProgressBar->wid_boxSlider = Box2f(0.01f, 0.15f, 0.99f, 0.85f);
  ms_plwProgressMessage = new CLabelWidget;
  ms_plwProgressMessage->SetParent(plwStrip);
  ms_plwProgressMessage->SetText("RORUMenu.Loading=Loading...");

  // 3. A local game saves once its world is there, unless it restores a
  // saved game (which is the save).
  CSimulation *psim = ppi->pi_psimSimulation;
  ms_bAutoSaveEnabled = netIsLocalGame() && psim->sim_psgSavedGame == nullptr;

  // 4. The browser's panels make room for the strip.
  if (ms_abhButtonBar != nullptr) ms_abhButtonBar->SetRelativeBox(Box2f(200000, 194000, 200000, 196000));
  if (ms_phwBackground != nullptr) ms_phwBackground->SetRelativeBox(Box2f(1000000, 202900, 1000000, 193800));
  ms_boxRenderPanel = Box2f(200500, 1135000, 1320000, 193500);
  ms_boxInfoPanel = Box2f(685000, 203200, 199500, 193500);
  UpdateButtonBar();
  ms_pnmhShown = GetMessageHolder();
}

void CMSLoading2::FollowActiveHolder(void) {
  if (ms_pwidRoot == nullptr) return;
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  if (pnmh == ms_pnmhShown) return;
  ms_pnmhShown = pnmh;
  // The rows and the tab stood for the old holder's messages.
  const OrvantaTheme ntShown = GetSelectedTheme();
  SelectMessage(-1, FALSE, FALSE);
  if (ntShown == NT_STATISTICS) ms_iStatisticsLock--;
  ms_hwidMarkedTheme = nullptr;
  MarkWidgetInGroup(nullptr, men_idWidgetGroupThemes);
  menFillOrvantaThemeList(this, -1);
  ms_nmpStatisticsPicture = OrvantaMessagePath();
  // A single player's new holder starts afresh: the level's messages go in
  // again, and the tabs count what it holds.
  BringLevelMessages(HasStatisticsToShow());
  for (INDEX i = 0; i < ms_antThemes.Count(); i++) RefreshThemeCaption(ms_antThemes[i]);
  // The layout opens again what was read, else the statistics that were
  // open, else what the level's messages ask for.
  if (ms_pnmdShownMessage.Get() != nullptr) {
    ms_pnmdOpenMessage = ms_pnmdShownMessage;
    ms_bAutoSelectMessage = FALSE;
  } else if (ntShown == NT_STATISTICS || ms_bLockToStats) {
    ms_bShowStatisticsTheme = TRUE;
    ms_bAutoSelectMessage = FALSE;
  }
  ms_pnmdShownMessage = nullptr;
  UpdateButtonBar();
}

void CMSLoading2::RememberShownMessage(void) {
  COrvantaMessageHolder *pnmh = ms_pnmhShown;
  const COrvantaMessage2 *pnm =
    pnmh != nullptr ? orvMessageAt(*pnmh, GetSelectedTheme(), GetSelectedMessageIndex()) : nullptr;
  ms_pnmdShownMessage = pnm != nullptr ? orvMessageData(*pnm) : nullptr;
}

BOOL CMSLoading2::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  FollowActiveHolder();
  const BOOL bTaken = CMSOrvanta2::DispatchEvent(iCommand, ulFlag);
  RememberShownMessage();
  return bTaken;
}

void CMSLoading2::LayoutRoot(void) {
  FollowActiveHolder();
  CMSOrvanta2::LayoutRoot();
  RememberShownMessage();
}

void CMSLoading2::OnClosing(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  // Left before the world came (a failed load, or the game went back to
  // the menus), the browser has no messages to mark as seen.
  if (psim != nullptr && psim->GetWorld() != nullptr) CMSOrvanta2::OnClosing();
  if (psim != nullptr && netIsLocalGame()) psim->SetHolding(FALSE);
}

CDataType *CMSLoading2::mdGetDataType(void) const { return mdTypeOf<CMSLoading2>(); }

namespace {

constexpr SDeclMember _admLoadingScreen[] = {
  MD_MEMBER(CMSLoading2, ms_fProgressPercentage, "FLOAT"),
  MD_MEMBER(CMSLoading2, ms_bAutoSaveEnabled, "BOOL"),
  MD_MEMBER(CMSLoading2, ms_iAutoSaveCountdown, "INDEX"),
};

constexpr SDeclRecord _adrLoadingScreen[] = {
  mdStruct<CMSLoading2>(MEN_LOADING_SCREEN_CLASS).Base("CMSOrvanta2").Members(_admLoadingScreen),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Assistant/LoadingScreen", _adrLoadingScreen);
