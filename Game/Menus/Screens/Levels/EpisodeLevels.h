#pragma once
// The level lists: the levels of one episode ("CMSEpisodeLevels", opened
// with the episode in "EpisodeName") and the custom levels
// ("CMSChooseLevel"). Beside the list an info pane shows the focused level:
// its thumbnail, its episode and the player's best statistics there.
// Choosing a level stores it in gam_strLevel and opens the difficulty
// choice (single player) or hands it back to the cooperative screen that
// asked for it.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Screens/Levels/ThumbnailCache.h"
#include "Engine/Files/GameData/LevelList.h"

class CListWidget;
class CInfoWidget;
class CScrollbarWidget;
class CButtonWidget;
class CGameTypeLevelStats;

// The screens these open and look for below them.
#define MEN_CHOOSE_DIFFICULTY_CLASS "CMSChooseDifficulty"
#define MEN_INITIATE_VOTE_CLASS "CMSInitiateVote"
// The results a cooperative choice closes the two level screens with.
#define MEN_LEVEL_CHOSEN_RESULT 12

// Keeps the raw-image warnings off while any level screen exists and puts
// the setting of before the first one back when the last one goes,
// whatever order they go in.
class CLevelScreenWarningsHold {
public:
  CLevelScreenWarningsHold();
  ~CLevelScreenWarningsHold();
  CLevelScreenWarningsHold(const CLevelScreenWarningsHold &) = delete;
  CLevelScreenWarningsHold &operator=(const CLevelScreenWarningsHold &) = delete;
};

// What both level screens are made of.
class CLevelListScreen : public CMenuScreen {
public:
  CListWidget *ms_plwLevelsList = nullptr;
  CInfoWidget *ms_piwInfoWidget = nullptr;
  CScrollbarWidget *ms_pswScrollbar = nullptr;
  CThumbnailCache ms_tcThumbnails;
  CLevelScreenWarningsHold ms_lswhWarnings;

  CDataType *mdGetDataType(void) const override;
  // Places the list beside the scroll bar and the info pane's picture, and
  // shows the focused level's information.
  void LayoutRoot(void) override;

protected:
  // The frame, the holder with the list, scroll bar and info pane, one
  // button per level and the standard aux buttons. Null (after the code
  // guard) without a profile or a main panel.
  void BuildLevelList(const char *strTitle, const char *strEpisode, BOOL bCustomOnly);
  // The info pane's rows for the focused level; bScoreTwice adds the
  // "Score" row after the high score.
  void ShowFocusedLevelInfo(BOOL bScoreTwice);
  // The world of a button of the list, or null for anything else.
  const char *GetLevelWorld(const CWidget *pwid) const;
  // Stores the level and opens the difficulty choice (single player), or
  // closes this screen with 12 and the episode screen below with 0
  // (cooperative).
  void ChooseLevel(const CString &strWorld);
};

class CMSEpisodeLevels : public CLevelListScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void LayoutRoot(void) override;
  // A level button: single player stores it and opens the difficulty
  // choice; cooperative hands it back, or over the vote screen starts a
  // vote to change to it.
  void Level_OnClick(CWidget *pwid);
};

class CMSChooseLevel : public CLevelListScreen {
public:
  // The button focused and marked first: the profile's last custom level.
  Handle<CWidget> ms_hwidAutoSelect;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void LayoutRoot(void) override;
  void Level_OnClick(CWidget *pwid);
};

// The rows the info pane shows of a level for the statistics of the
// player's block: the episode, and when the level was played the high
// score, kills, secrets, playing time, estimated time and difficulty.
void menFillLevelInfoRows(const SLevelInfo &li, const CGameTypeLevelStats &gtls, BOOL bScoreTwice,
                          CWidgetInfo &wi);
