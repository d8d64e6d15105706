#pragma once
// The join-game screen ("CMSJoinGame"): the cooperative sessions that the
// environment's session search finds under the session filters, a row each
// as they arrive. A marked row is joined (through the client start, which
// shows the connecting popup); Filter Sessions opens "CMSFilterSessions";
// Refresh (F5) searches anew; the platform's player card shows the host.

#include "Game/Menus/Framework/MenuScreen.h"

class CAuxButtonHolder;
class CButtonWidget;
class CEnumeratedSession;
class CHolderWidget;
class CLabelWidget;
class CListWidget;

#define MEN_JOIN_GAME_CLASS "CMSJoinGame"
#define MEN_FILTER_SESSIONS_CLASS "CMSFilterSessions"
// The key of the refresh (F5 in the menu's key codes).
#define MEN_KEY_REFRESH 85

class CMSJoinGame : public CMenuScreen {
public:
  // All owned by the widget tree.
  CListWidget *ms_pwidServerList = nullptr;
  // Made on first use.
  CHolderWidget *ms_pwidProgress = nullptr;
  // Back, Filter Sessions, player card, Join.
  CAuxButtonHolder *ms_pabhAuxButtonHolder = nullptr;
  CButtonWidget *ms_pwidListHeader = nullptr;
  // The filters of the last search; -1 at first, so the first activation
  // searches.
  CString ms_strServerFilterLevel;
  INDEX ms_iServerFilterDifficulty = -1;
  INDEX ms_iServerFilterCustomDifficulty = -1;
  INDEX ms_ctServerFilterPlayersMin = -1;
  INDEX ms_ctServerFilterPlayersMax = -1;
  CLabelWidget *ms_plwSearchMessage = nullptr;
  CButtonWidget *ms_pbwRefresh = nullptr;
  CButtonWidget *ms_pbwRefreshShortcut = nullptr;
  CButtonWidget *ms_pbwRefreshText = nullptr;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Normalises the player filters and searches when they changed or the
  // list is empty.
  void OnActivate(void) override;
  // Stops the search.
  void OnDeactivate(void) override;
  // F5 without modifiers searches anew.
  BOOL OnKeyDown(ULONG ulKey, ULONG ulFlags) override;
  // The busy slot: takes the found sessions and updates the buttons.
  BOOL IsBusy(void) override;
  void Step(void) override { IsBusy(); }
  // The Refresh button centred on its caption.
  void LayoutRoot(void) override;

  // Joins the clicked row's session as a plain player.
  void JoinServer_OnClick(CWidget *pwidRow);
  void Refresh_OnClick(void) { Refresh(); }
  void Aux1_OnClick(void);
  // The platform's player card of the marked row's host.
  void Aux2_OnClick(void);

  // Empties the list, stops the search and starts a new one.
  void Refresh(void);
  // Starts a search with the filters' query unless one runs.
  void StartSearch(void);
  // Deletes every row.
  void ClearList(void);
  // The marked row of the list; null when the marked widget is none of them.
  CWidget *GetMarkedRow(void) const;
  // A row for the session when its players pass the filters; the session
  // is deleted either way.
  void AddSessionRow(CEnumeratedSession *pes);

private:
  // Join follows the marked row; the player-card button shows only with
  // the platform's caption for it.
  void UpdateAuxButtons(void);
  // The searching indicator (made on first use) shown or hidden, and the
  // list and header placed under it.
  void ShowSearching(BOOL bSearching);
};
