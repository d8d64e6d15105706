#pragma once
// The cooperative menu (opened from the main menu): joining a game, starting
// a server, a quick match that joins the first session the search finds,
// and the platform's community sessions where it has them. It requires the
// online platform: the menu step closes it when the user signs out.

#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"

class CStringMap;

#define MEN_JOIN_GAME_CLASS "CMSJoinGame"
#define MEN_START_SERVER_CLASS "CMSStartServer"
// The popup's name: its result comes back as "QuickMatchSearching_OnFailed".
#define MEN_QUICK_MATCH_EVENT "QuickMatchSearching"
// Seconds the quick match's popup stays at least and at most.
#define MEN_QUICK_MATCH_MIN_SECONDS 2.0f
#define MEN_QUICK_MATCH_MAX_SECONDS 15.0f

class CMSCooperative : public CMenuScreen {
public:
  CMSCooperative();
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;

  // Starts the search and shows the popup that polls it.
  void QuickMatch_OnClick(void);
  // The search ended without a session, or its time ran out.
  void QuickMatchSearching_OnFailed(void);
  void CommunitySessions_OnClick(void);
};

// The cooperative sessions' query, the three pairs every search starts with
// ("QueryName" "Coop", "GameType" "Standard", "GameMode" "Cooperative").
void menMakeCooperativeQuery(CStringMap &smQuery);
// The quick match's progress: fails without a search, waits while the
// search runs empty, fails once it completed empty; the first session found
// is joined (as neither private nor observer) and the search stopped.
EProgressFuncResult menPollQuickMatch(void);
