#pragma once
// The leaderboards ("CMSLeaderboards"): the platform's boards, one per game
// mode and level and one per mode for the entire game, in one of three views
// (friends, around the player's own score, overall). The entries arrive
// from the platform while the screen runs and fill a virtual list, one row
// as each becomes visible; an entry whose integrity check fails carries the
// tamper mark. Choosing an entry opens its details
// ("CMSLeaderboardPlayerDetails"), which can show the platform's player card.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Base/Text/StringMap.h"

class CAuxButtonHolder;
class CButtonWidget;
class CHolderWidget;
class CLabelWidget;
class CListWidget;
class CMultichoiceWidget;
class CVirtualListWidget;

#define MEN_LEADERBOARD_DETAILS_CLASS "CMSLeaderboardPlayerDetails"

// The views of the Filter choice.
#define MEN_LEADERBOARD_VIEW_FRIENDS 0
#define MEN_LEADERBOARD_VIEW_MY_SCORE 1
#define MEN_LEADERBOARD_VIEW_OVERALL 2

// An entry row's copy of the entry's keys and values.
class CLeaderboardMenuData : public CWidgetCustomData {
public:
  CStringMap lmd_smEntry;
  ~CLeaderboardMenuData() override = default;
  CDataType *mdGetDataType(void) const override;
};

class CMSLeaderboards : public CMenuScreen {
public:
  // Back, Leaderboard, Filter, Details.
  CAuxButtonHolder *ms_pabhAuxHolder = nullptr;
  CMultichoiceWidget *ms_pmwLeaderboard = nullptr;
  CMultichoiceWidget *ms_pmwFilter = nullptr;
  CVirtualListWidget *ms_pwidPlayersList = nullptr;
  // Made on first use.
  CHolderWidget *ms_pwidProgress = nullptr;
  CHolderWidget *ms_pwidListHeader = nullptr;
  CLabelWidget *ms_plwSearchMessage = nullptr;
  // The platform's index of the user's own entry as last applied.
  INDEX ms_iLastOwnEntry = -1;
  // The platform's names, in the order of the Leaderboard choices.
  CStaticStackArray<CString> ms_astrLeaderboardNames;

  CMSLeaderboards();
  // Asks the platform to release its leaderboard data.
  ~CMSLeaderboards() override;
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // MC_OK opens the selected entry's details; the rest goes to the base.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // The frame's part (the busy slot): the entry count, the own entry and
  // the searching indicator; then the base's answer.
  // Only the top screen's busy step runs: below a box the screen waits.
  BOOL IsBusy(void) override;
  // The two choices side by side, centred; the header beside the list's
  // scroll column.
  void LayoutRoot(void) override;

  // Asks the platform for the chosen board in the chosen view (nothing
  // while the choices are not built or the platform names no board).
  virtual void RequestLeaderboard(void);
  void Leaderboard_OnChange(void) { RequestLeaderboard(); }
  void Filter_OnChange(void) { RequestLeaderboard(); }
  // The choices' pop-up lists.
  void Aux1_OnClick(void);
  void Aux2_OnClick(void);
  // The details of the selected entry, when there is one and the platform
  // still returns it.
  void Aux3_OnClick(void);

  // The view chosen (MEN_LEADERBOARD_VIEW_).
  INDEX GetView(void) const;
  // Fills a row of the list with the platform's entry at the index: FALSE
  // once done, TRUE while the entry has not arrived.
  BOOL FillEntryRow(CButtonWidget *pwidRow, INDEX iEntry);

private:
  // Shows the searching indicator (made on first use), or hides it and
  // tells why the list is empty.
  void ShowSearching(BOOL bSearching);
};

class CMSLeaderboardPlayerDetails : public CMenuScreen {
public:
  CListWidget *ms_plwList = nullptr;
  // The entry's platform player identifier.
  CString ms_strPlayerID;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Fills the list with the entry's rows and keeps its player identifier.
  void ShowEntry(const CStringMap &smEntry);
  // The platform's player card of the entry's player.
  void Aux3_OnClick(void);
};

// Pushes the details screen for the entry; a pushed screen of another class
// trips the code guard.
void menOpenLeaderboardDetails(const CStringMap &smEntry);
