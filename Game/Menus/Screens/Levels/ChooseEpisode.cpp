/*
 * Builds the link lists that lead from a game type to an episode, and from a session kind to the
 * level choice; each choice travels to the next screen as a named parameter. The episode screen
 * also decides whether "Load Game" can be used. BuildWidgets and OnActivate only raise
 * ms_bEnumSavedGames; Step then starts the background job and, in a later pass or the same one,
 * takes its result. ms_ctBusyCounter is raised for a pending job and lowered when its result is
 * taken.
 */
#include "Game/Menus/Screens/Levels/ChooseEpisode.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Levels/EpisodeLevelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Screens/Start/Returning.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

constexpr INDEX _iEpisodeFrameKind = 17;

CLinkWidget *NewLink(CWidget *pwidList, const char *strCaption, const char *strScreen, const CMenuParamHolder *pmph) {
  CLinkWidget *plkw = new CLinkWidget;
  plkw->SetText(strCaption);
  plkw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  plkw->SetAction(IDENT(strScreen), pmph);
  plkw->SetParent(pwidList);
  return plkw;
}

// The demo episode is recognised by its info file, not by its displayed name, and gets a fixed
// text. For others the name replaces %1: an episode named "Foo" gives "Choose a level from Foo
// episode." in the default text.
CString EpisodeTooltip(const SEpisodeInfo &ei) {
  if (strCompareNoCase(ei.ei_strInfoFileName, MEN_DEMO_EPISODE_INFO) == 0) {
    return strTranslate("RORUMenu.DemoNameTooltip=Choose Brovik Jorr HD demo level.");
  }
  CString strTooltip = strTranslate("RORUMenu.EpisodeNameTooltip=Choose a level from %1 episode.");
  // A plain name from the episode's file is shown as it stands.
  const char *strName = ei.ei_strName.ConstData();
  strReplace(strTooltip, "%1", menIsTranslationString(strName) ? strTranslate(strName) : strName);
  return strTooltip;
}

}  // namespace

CMSChooseEpisode::~CMSChooseEpisode() { gdjCancelJob(ms_jidSavedGames); }

void CMSChooseEpisode::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Cleared before the early returns, so a build that stops there leaves null, which Step tests
  // for.
  ms_plkwLoadGame = nullptr;
  const char *strTitle = gam_gtGameType == GT_SINGLEPLAYER  ? "RORUMenu.SinglePlayer=Single Player"
                         : gam_gtGameType == GT_COOPERATIVE ? "RORUMenu.Cooperative=Cooperative"
                                                            : nullptr;
  // Any game type other than single player and cooperative leaves the screen without widgets.
  if (strTitle == nullptr) return;
  menBuildScreenFrame(this, strTitle, nullptr, _iEpisodeFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  CListWidget *plw =
    menCreatePanelList(pwidPanel, Box2f(1235000, 1160000, 1600000, 1390000), &CMenuPalette::mp_fFontSizeMedium);

  // The link starts grey and stays so until Step has found a saved game. A cooperative build
  // neither makes the link nor asks for the enumeration.
  if (gam_gtGameType == GT_SINGLEPLAYER) {
    ms_bEnumSavedGames = TRUE;
    ms_plkwLoadGame = NewLink(plw, "RORUMenu.LoadGame=Load Game", MEN_LOAD_GAME_CLASS, nullptr);
    ms_plkwLoadGame->SetTooltip("RORUMenu.LoadGameTooltip=Load a saved game.");
    ms_plkwLoadGame->Gray();
  }
  CStaticStackArray<SEpisodeInfo> aei;
  menGetEpisodeList(aei);
  // Without a profile nothing can be started: the guard trips once.
  const BOOL bProfile = !CODEGUARD_CHECK(prjGetPlayerProfile() == nullptr);
  for (INDEX i = 0; bProfile && i < aei.Count(); i++) {
    const SEpisodeInfo &ei = aei[i];
    CMenuParamHolder mphEpisode;
    mphEpisode.SetNamedValue("EpisodeName", CVariant::FromString(ei.ei_strName));
    CLinkWidget *plkw = NewLink(plw, ei.ei_strName, MEN_EPISODE_LEVELS_CLASS, &mphEpisode);
    plkw->SetTooltip(EpisodeTooltip(ei));
    // With cheats at 1 or more the count is skipped and the episode stays selectable, even if it
    // has no levels.
    if (cht_bEnableCheats < 1 && menCountAvailableLevels(ei.ei_strName) == 0) plkw->Gray();
  }
  menCreateStandardAuxButtons(ms_pwidRoot);
}

void CMSChooseEpisode::OnActivate(void) {
  if (gam_gtGameType == GT_SINGLEPLAYER) ms_bEnumSavedGames = TRUE;
}

void CMSChooseEpisode::OnClosing(void) { gdjCancelJob(ms_jidSavedGames); }

void CMSChooseEpisode::Step(void) {
  // Lowering the flag before the start makes one request start one job, however many frames the
  // job takes.
  if (ms_bEnumSavedGames) {
    ms_bEnumSavedGames = FALSE;
    // A job left from an earlier request is cancelled and its busy count given back, so a restart
    // goes from 1 to 0 and back to 1 instead of climbing to 2.
    if (ms_jidSavedGames.IsPending()) {
      gdjCancelJob(ms_jidSavedGames);
      ms_ctBusyCounter--;
    }
    gdjStartEnumerateSavedGames(ms_jidSavedGames);
    if (ms_plkwLoadGame != nullptr) ms_plkwLoadGame->Gray();
    // Counted only if the start really left a job pending; the decrement after the result is taken
    // is its counterpart.
    if (ms_jidSavedGames.IsPending()) ms_ctBusyCounter++;
  }
  if (!ms_jidSavedGames.IsPending()) return;
  CSavedGameList apsg;
  // No result yet: the job stays pending and is asked again at the next step.
  if (!gdjTakeSavedGames(ms_jidSavedGames, apsg)) return;
  ms_ctBusyCounter--;
  // An empty list needs no action, since the link was greyed when the job started.
  if (ms_plkwLoadGame != nullptr && apsg.Count() > 0) ms_plkwLoadGame->Ungray();
}

void CMSChooseEpisode::Aux1_OnClick(void) {
  menShowReselectStorageDevice("RORUProject.ChooseDevice=You can choose a storage device, or continue without saving.");
}

void CMSNewGame::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "RORUMenu.NewGame=New Game", nullptr, _iEpisodeFrameKind, FALSE, FALSE);
  CListWidget *plw =
    menCreatePanelList(ms_pwidRoot, Box2f(1235000, 1160000, 870000, 1390000), &CMenuPalette::mp_fFontSizeMedium);
  const struct {
    const char *strCaption;
    ENewGameType ngt;
  } aItems[] = {
    {"RORUMenu.Solo=Solo", NGT_SOLO},
    {"RORUMenu.SoloWithBots=Solo with Bots", NGT_SOLO_WITH_BOTS},
    {"RORUMenu.OpenForFriends=Open for Friends", NGT_OPEN_FOR_FRIENDS},
    {"RORUMenu.OpenForEveryone=Open for Everyone", NGT_OPEN_FOR_EVERYONE},
    {"RORUMenu.SystemLink=System Link", NGT_SYSTEM_LINK},
  };
  // The enum value itself is the parameter, so "Solo" passes GameType 1 and "System Link" passes
  // 5; renumbering ENewGameType changes what the level screen receives.
  for (const auto &item : aItems) {
    CMenuParamHolder mph;
    mph.SetNamedValue("GameType", CVariant::FromIndex(item.ngt));
    NewLink(plw, item.strCaption, MEN_CHOOSE_LEVEL_CLASS, &mph);
  }
  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  pabh->SetButtonLabel(1, MC_F2, "RORUMenu.Custom=Custom", ABAA_NONE);
}
