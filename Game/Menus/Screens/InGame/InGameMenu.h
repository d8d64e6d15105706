#pragma once
// The in-game menu ("CMSInGameMenu2"): the screen a running game pauses
// into. It resumes the game, loads and saves (through the load and save
// screens, or by quick load and quick save where no storage device is
// chosen), opens the options, leaderboards, achievements, voting and
// cheats, and stops the game after a question. While it is open it
// enumerates the saved games in the background, so that "Load Game" and
// "Quick Load" are enabled only when there is something to load.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Files/GameData/GameDataJobs.h"

class CAuxButtonHolder;
class CButtonWidget;
class CLinkWidget;

// The screens the in-game menu opens, by class name.
#define MEN_SAVE_GAME_CLASS "CMSSaveGame2"
#define MEN_CHEATS_CLASS "CMSCheats2"
#define MEN_GAME_DEMO_CLASS "CMSGameDemo"
#define MEN_INITIATE_VOTE_CLASS "CMSInitiateVote"

// The platform's feature bits the menu reads (genvGetFeatureFlags).
#define MEN_FEATURE_ACHIEVEMENTS 0x02UL
#define MEN_FEATURE_LEADERBOARDS 0x08UL
#define MEN_FEATURE_INVITATIONS 0x10UL
#define MEN_FEATURE_ACHIEVEMENT_LIST 0x20UL

class CMSInGameMenu2 : public CMenuScreen {
public:
  // The saved games are enumerated at the next frame.
  BOOL ms_bEnumSavedGames = FALSE;
  CGameDataJobID ms_gdjidEnumGames;
  Handle<CLinkWidget> ms_hlwLoadGame;
  Handle<CButtonWidget> ms_hbwQuickLoad;
  // Into the screen's widget tree; null until built.
  CButtonWidget *ms_pbwInvite = nullptr;
  CButtonWidget *ms_pbwLeaderboards = nullptr;
  CAuxButtonHolder *ms_pabhAuxButtonHolder = nullptr;
  // No build makes it; layout relabels it when present.
  CButtonWidget *ms_pbwGameDemo = nullptr;
  // Read once by the build.
  ULONG ms_ulFeatureFlags = 0;
  BOOL ms_bNetworkGame = FALSE;

  CMSInGameMenu2();
  ~CMSInGameMenu2() override;
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The invitation, leaderboards, cheats and demo items, then the base
  // layout.
  void LayoutRoot(void) override;
  // Starts the enumeration when asked for, and takes its result.
  void Step(void) override;
  // Uncovered again: the list is fresh after a save or a delete.
  void OnActivate(void) override;
  // Cancels a running enumeration.
  void OnClosing(void) override;

  // Handlers, found by widget identifier and event.
  void StopGame_OnClick(void);
  void StopGame_OnYes(void);
  void StopGame_OnSuccess(void) { ReturnToMainMenu(); }
  void StopGame_OnFailed(void) { ReturnToMainMenu(); }
  void QuickSave_OnClick(void);
  void QuickLoad_OnClick(void);
  void Leaderboards_OnClick(void);
  void Achievements_OnClick(void);
  void ShowFriendsUI_OnClick(void);
  void ShowPartyUI_OnClick(void);
  void GameDemo_OnClick(void);
  // The Cheats button.
  void Aux1_OnClick(void);
  // The storage-device choice.
  void Aux2_OnClick(void);

  // The quick-load confirmation's answer (also the player's quick-load
  // command's): Yes (position 0) loads the last saved game and, when there
  // is none, opens the in-game menu as a new menu state; any other position
  // does nothing.
  static void OnQuickLoadAnswer(INDEX iPosition, INDEX iContext);

  // The load entry (link or quick button); null when not built or gone.
  CButtonWidget *GetLoadEntry(void) const;

private:
  // Ends the game, closes every screen and opens the main menu.
  void ReturnToMainMenu(void);
  void BuildLoadSaveEntries(CWidget *pwidList);
  void BuildVoteEntry(CWidget *pwidList);
  void UpdateInvitation(void);
};

// The quick-load question of the menu and of the player's quick-load
// command: with prj_bMustConfirmQuickLoad 0 it loads at once; else a Yes/No
// box answered by CMSInGameMenu2::OnQuickLoadAnswer (context 0), pushed over
// the open menu, or opened as a new menu state when none is open.
void menAskQuickLoad(void);
// Loads the last saved game; without one opens the in-game menu as a new
// menu state.
void menReloadOrOpenInGameMenu(void);
// Whether the player may save: a living local player puppet.
BOOL menCanSaveGame(void);
// The leaderboards button by the platform's features, and the Cheats button
// (position 1 of the bar) by the cheat level.
void menUpdateInGameMenuButtons(CButtonWidget *pbwLeaderboards, CAuxButtonHolder *pabh, ULONG ulFeatureFlags);
// Where the default environment stands: no storage selection step, so a
// device counts as selected. An environment (or a test) with such a step
// answers here; null: selected.
extern BOOL (*men_pfIsStorageDeviceSelected)(void);
