// The assistant browser's commands: leaving, reading on, unlocking the
// statistics and the arrows among its three columns (tabs, messages, title).

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Engine/Input/Bindings/SystemCommands.h"

void CMSOrvanta2::Aux1_OnClick(void) {
  if (GetSelectedTheme() == NT_STATISTICS) return;
  SelectTheme(NT_STATISTICS, FALSE);
}

void CMSOrvanta2::Aux2_OnClick(void) {
  if (ms_bLockToStats) return;
  // Leaving is tried only when ReadNextMessage returns false, so one press never does both.
  if (!ReadNextMessage(FALSE) && ms_bIsExitEnabled) BeginExit();
}

void CMSOrvanta2::Aux3_OnClick(void) {
  // The lock is dealt with first: a press that unlocks the statistics does not also leave.
  if (ms_bLockToStats) {
    UnlockStatistics();
  } else if (ms_bIsExitEnabled) {
    BeginExit();
  }
}

// Finds the focused column from the widget's parent, or from the title itself. TRUE means the
// arrow was used up, even where nothing moved; what no case here takes, such as up and down within
// the lists, goes to CMenuScreen.
BOOL CMSOrvanta2::MoveBetweenColumns(INDEX iCommand, ULONG ulFlag) {
  CWidget *pwidFocused = GetFocusedWidget();
  CWidget *pwidTab = ms_hwidMarkedTheme.Get();
  CWidget *pwidMessage = ms_hwidMarkedMessage.Get();
  // Without a focus the arrow only restores one, on the marked message or else the marked tab; its
  // direction is not acted on.
  if (pwidFocused == nullptr) {
    CWidget *pwidTo = pwidMessage != nullptr ? pwidMessage : pwidTab;
    if (pwidTo == nullptr) return CMenuScreen::DispatchEvent(iCommand, ulFlag);
    SetFocusedWidget(pwidTo, TRUE);
    return TRUE;
  }
  const BOOL bOnTab = ms_plwThemes != nullptr && pwidFocused->GetParent() == ms_plwThemes;
  const BOOL bOnMessage = ms_plwMessages != nullptr && pwidFocused->GetParent() == ms_plwMessages;
  const BOOL bOnTitle = pwidFocused == ms_plwMessageTitle;
  // Both moves lead into the message column, from the left or from the right. A marked message
  // takes the focus at once; otherwise one has to be chosen below.
  if ((bOnTab && iCommand == MC_RIGHT) || (bOnTitle && iCommand == MC_LEFT)) {
    if (pwidMessage != nullptr) {
      SetFocusedWidget(pwidMessage, TRUE);
      return TRUE;
    }
    const OrvantaTheme nt = GetSelectedTheme();
    // With no message marked under the statistics, the middle column is skipped: right goes to the
    // title, left to the tab.
    if (nt == NT_STATISTICS) {
      SetFocusedWidget(iCommand == MC_RIGHT ? (CWidget *)ms_plwMessageTitle : pwidTab, TRUE);
      return TRUE;
    }
    COrvantaMessageHolder *pnmh = GetMessageHolder();
    const INDEX ctEntries = ms_plwMessages != nullptr ? ms_plwMessages->wid_cwidWidgets.Count() : 0;
    if (pnmh == nullptr || nt == NT_NONE || ctEntries == 0) return TRUE;
    INDEX iLast = nt < orvThemeCount(*pnmh) ? pnmh->GetLastViewed(nt) : -1;
    // The remembered index may not fit the rows now listed: with five rows, -1 or 7 falls back to
    // row 0.
    if (iLast < 0 || iLast >= ctEntries) iLast = 0;
    SelectMessage(iLast, TRUE, TRUE);
    return TRUE;
  }
  if (bOnMessage && iCommand == MC_RIGHT) {
    if (ms_plwMessageTitle != nullptr) SetFocusedWidget(ms_plwMessageTitle, TRUE);
    return TRUE;
  }
  if (bOnMessage && iCommand == MC_LEFT) {
    if (pwidTab != nullptr) SetFocusedWidget(pwidTab, TRUE);
    return TRUE;
  }
  // The title keeps the focus while up and down are handed to the message text.
  if (bOnTitle && (iCommand == MC_UP || iCommand == MC_DOWN)) {
    if (ms_ptwMessageText != nullptr) ms_ptwMessageText->OnCommandPressed(iCommand, ulFlag);
    return TRUE;
  }
  // The outer edges: the arrow is swallowed here, so CMenuScreen never gets it.
  if ((bOnTab && iCommand == MC_LEFT) || (bOnTitle && iCommand == MC_RIGHT)) return TRUE;
  return CMenuScreen::DispatchEvent(iCommand, ulFlag);
}

BOOL CMSOrvanta2::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  switch (iCommand) {
    case MC_OK:
      if (ms_bLockToStats) {
        UnlockStatistics();
      } else if (ms_bIsExitEnabled) {
        BeginExit();
      }
      return TRUE;
    case MC_BACK:
      // Unlike OK and space, this does not look at the statistics lock; only ms_bIsExitEnabled
      // decides.
      if (ms_bIsExitEnabled) BeginExit();
      return TRUE;
    case MC_SPACE:
      if (ms_bLockToStats) return TRUE;
      if (!ReadNextMessage(TRUE) && ms_bIsExitEnabled) BeginExit();
      return TRUE;
    case MC_LEFT:
    case MC_RIGHT:
    case MC_UP:
    case MC_DOWN: return MoveBetweenColumns(iCommand, ulFlag);
    default: return CMenuScreen::DispatchEvent(iCommand, ulFlag);
  }
}
