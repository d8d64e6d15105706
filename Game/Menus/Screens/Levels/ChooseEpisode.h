#pragma once
// The first screens of the single-player and cooperative roads: the
// episode choice ("CMSChooseEpisode"), which greys the episodes without a
// level the player may start and offers "Load Game" in single player once
// a saved game exists; and the new-game choice of session kinds
// ("CMSNewGame"), each leading to the custom levels.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Files/GameData/GameDataJobs.h"

class CLinkWidget;

// The screens these open.
#define MEN_EPISODE_LEVELS_CLASS "CMSEpisodeLevels"
#define MEN_CHOOSE_LEVEL_CLASS "CMSChooseLevel"
#define MEN_LOAD_GAME_CLASS "CMSLoadGame2"

// The session kinds of the new-game screen ("GameType" of "CMSChooseLevel").
enum ENewGameType : INDEX {
  NGT_SOLO = 1,
  NGT_SOLO_WITH_BOTS = 2,
  NGT_OPEN_FOR_FRIENDS = 3,
  NGT_OPEN_FOR_EVERYONE = 4,
  NGT_SYSTEM_LINK = 5,
};

class CMSChooseEpisode : public CMenuScreen {
public:
  // The saved-game enumeration starts at the next frame.
  BOOL ms_bEnumSavedGames = FALSE;
  CGameDataJobID ms_jidSavedGames;
  // Single player only; into the widget tree.
  CLinkWidget *ms_plkwLoadGame = nullptr;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Single player enumerates the saved games again.
  void OnActivate(void) override;
  // Cancels a running enumeration.
  void OnClosing(void) override;
  ~CMSChooseEpisode() override;
  // Starts the enumeration when asked for, and takes its result.
  void Step(void) override;
  // The storage choice.
  void Aux1_OnClick(void);
};

class CMSNewGame : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
};
