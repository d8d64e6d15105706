#pragma once
// The session filter ("CMSFilterSessions"): the level, difficulty,
// customised difficulty and player counts the join-game search asks for,
// kept in the men_...ServerFilter... console variables. The level is chosen
// through the episode and level screens, which answer in gam_strLevel: the
// screen lends that variable out while it is open and gives its value back
// when it closes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CLabelWidget;
class CListWidget;
class CMultichoiceWidget;

class CMSFilterSessions : public CMenuScreen {
public:
  // All owned by the widget tree.
  CListWidget *ms_plwList = nullptr;
  CLabelWidget *ms_plwLevel = nullptr;
  CMultichoiceWidget *ms_pmwPlayersMin = nullptr;
  CMultichoiceWidget *ms_pmwPlayersMax = nullptr;
  // gam_strLevel as it was when the screen was built.
  CString ms_strEntryLevel;
  // From a click on the level row until the next activation.
  BOOL ms_bOpenedLevelChoosing = FALSE;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The level row from the level chosen (or the filter's), and the player
  // filters normalised.
  void OnActivate(void) override;
  // gam_strLevel back; the maximum raised to the minimum.
  void OnClosing(void) override;

  // A row showing "Any" opens the episode choice; one showing a level goes
  // back to any level.
  void Level_OnClick(CWidget *pwidRow);
  void PlayersMin_OnChange(void) { RefillPlayersMaxChoices(); }
  void PlayersMax_OnChange(void) { RefillPlayersMinChoices(); }
  // Asks whether to reset the filters ("Default").
  void Aux1_OnClick(void);
  void Default_OnYes(void) { ResetFilters(); }

  // The minimum offers "1" up to the maximum's value; without the row or
  // its choices the code guard trips.
  void RefillPlayersMinChoices(void);
  // The maximum offers the minimum's value up to 16.
  void RefillPlayersMaxChoices(void);
  // Any level, and the four other filters at their declared defaults.
  void ResetFilters(void);
  // The level row shows the level of the file (and the filter takes it), or
  // "Any" (and the filter is cleared) when no known level has that file.
  void ShowFilterLevel(const char *strWorldFile);
};
