#pragma once
// The main menu: the screen the start screen opens once the player has
// signed in, and the one a finished game returns to. Single player and
// cooperative play set the game type before their road opens; options,
// extras, downloadable content and quitting; going back cancels the
// interaction steps, which takes the program back to the start screen.

#include "Game/Menus/MenuFramework.h"

class CButtonWidget;

class CMainMenu : public CMenuScreen {
public:
  // Into the screen's widget tree; null until built.
  CButtonWidget *mm_pbwDownloadContent = nullptr;
  CButtonWidget *mm_pbwQuit = nullptr;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // MC_BACK cancels the interaction steps (handled); the rest as any screen.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // The graphics-card check, as on the start screen.
  void OnActivate(void) override;
  // Keeps a Back press that is still held from acting again on the screen
  // that comes next.
  BOOL IsBusy(void) override;
  // Shows the items the platform offers, then lays out as any screen.
  void LayoutRoot(void) override;

  // Handlers, found by widget identifier and event.
  void SinglePlayer_OnClick(void);
  void Cooperative_OnClick(void);
  void DownloadContent_OnClick(void);
  void Quit_OnClick(void);
  void Quit_OnYes(void);
  void Aux0_OnClick(void);
  void Achievements_OnClick(void);
  void Leaderboards_OnClick(void);

private:
  // The download-content button by what the platform offers the user.
  void RefreshItems(void);
};

// The class names of the screens the main menu opens.
#define MEN_CHOOSE_EPISODE_CLASS "CMSChooseEpisode"
#define MEN_COOPERATIVE_CLASS "CMSCooperative"
#define MEN_OPTIONS_CLASS "CMSOptions"
#define MEN_EXTRAS_CLASS "CMSExtras"
#define MEN_ACHIEVEMENTS_CLASS "CMSAchievements"
#define MEN_LEADERBOARDS_CLASS "CMSLeaderboards"

// Cancels every interaction step of the running program (none: nothing).
void menCancelInteractionSteps(void);
