// What the assistant browser shows: the chosen tab and message, the unread
// messages, the button bar and the start of the exit.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Game/Menus/Widgets/Assistant/OrvantaMessageRows.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Translation/Translation.h"
#include <algorithm>
#include <cstring>
#include <vector>

// Keeps the chosen tab, the chosen message, the read marks and the button bar in step. SelectTheme
// clears the message before it fills the list for the new tab, and SelectMessage shows a row,
// marks its message read and refreshes the tab's count. Both store the widget in a handle and mark
// it in its group, which Step compares to notice the user's own choices. ReadNextMessage drives
// the two from the unread list, and changes of state end in UpdateButtonBar. A theme without a tab
// yields null here, and NT_NONE never matches a widget.
CButtonWidget *CMSOrvanta2::FindThemeButton(OrvantaTheme nt) const {
  if (ms_plwThemes == nullptr) return nullptr;
  for (INDEX i = 0; i < ms_plwThemes->wid_cwidWidgets.Count(); i++) {
    CWidget *pwid = ms_plwThemes->wid_cwidWidgets[i];
    if (orvGetWidgetTheme(pwid) == nt && nt != NT_NONE) return dynamic_cast<CButtonWidget *>(pwid);
  }
  return nullptr;
}

OrvantaTheme CMSOrvanta2::GetSelectedTheme(void) const { return orvGetWidgetTheme(ms_hwidMarkedTheme.Get()); }

// The row's place in the list doubles as the message's number within its theme: SelectMessage
// passes the same index to the holder, so rows must stand in the holder's order. Nothing marked
// gives -1.
INDEX CMSOrvanta2::GetSelectedMessageIndex(void) const {
  CWidget *pwid = ms_hwidMarkedMessage.Get();
  return pwid != nullptr && ms_plwMessages != nullptr ? ms_plwMessages->wid_cwidWidgets.IndexOf(pwid) : -1;
}

// Appends to anmp without clearing it, which lets CollectUnreadMessages gather several themes in
// one array. bSort orders only this theme's part.
void CMSOrvanta2::CollectUnreadMessagesOfTheme(OrvantaTheme nt, CStaticStackArray<OrvantaMessagePath> &anmp,
                                               BOOL bSort) {
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  // A tab's theme the holder lacks (a saved holder may) has nothing unread.
  if (pnmh == nullptr || nt < 0 || nt >= orvThemeCount(*pnmh)) return;
  COrvantaMessagePaths anmpTheme;
  pnmh->CollectUnreadMessagesOfTheme(nt, anmpTheme, bSort);
  for (INDEX i = 0; i < anmpTheme.Count(); i++) anmp.Push() = anmpTheme[i];
}

void CMSOrvanta2::CollectUnreadMessages(CStaticStackArray<OrvantaMessagePath> &anmp, BOOL bSort) {
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  if (pnmh == nullptr) return;
  for (INDEX nt = 0; nt < orvThemeCount(*pnmh); nt++) {
    // A message in a theme without a tab (a saved holder may have one) can
    // be neither selected nor read: it is not offered.
    if (FindThemeButton((OrvantaTheme)nt) == nullptr) continue;
    CollectUnreadMessagesOfTheme((OrvantaTheme)nt, anmp, FALSE);
  }
  // Sorted once over all themes: sorting each by itself would still leave an old message of the
  // first theme ahead of a newer one of the next.
  if (bSort) pnmh->SortNewestFirst(anmp);
}

void CMSOrvanta2::RefreshThemeCaption(OrvantaTheme nt) {
  CButtonWidget *pbw = FindThemeButton(nt);
  if (CODEGUARD_CHECK(pbw == nullptr)) return;
  const COrvantaThemeData2 *pncd = dynamic_cast<const COrvantaThemeData2 *>(pbw->GetCustomData());
  if (CODEGUARD_CHECK(pncd == nullptr)) return;
  CStaticStackArray<OrvantaMessagePath> anmp;
  CollectUnreadMessagesOfTheme(nt, anmp, FALSE);
  CString strCaption = strTranslate(pncd->ncd_strTitle.ConstData());
  // Three unread messages give "Hints (3)"; with none the bare title stays, without a "(0)".
  if (anmp.Count() > 0) strCaption += CString::PrintF(" (%1)", anmp.Count());
  pbw->SetText(strCaption.ConstData());
}

// FALSE means that nothing changed: the theme has no tab, or its tab is open already.
BOOL CMSOrvanta2::SelectTheme(OrvantaTheme nt, BOOL bFocus) {
  CButtonWidget *pbw = FindThemeButton(nt);
  if (CODEGUARD_CHECK(pbw == nullptr)) return FALSE;
  CWidget *pwidOld = ms_hwidMarkedTheme.Get();
  if (pwidOld == pbw) return FALSE;
  // The statistics button waits while its tab is open.
  if (pwidOld != nullptr && orvGetWidgetTheme(pwidOld) == NT_STATISTICS) ms_iStatisticsLock--;
  // The old message goes while the old tab is still the selected one and before the list is filled
  // again, so its text, preview and focus do not outlast it.
  SelectMessage(-1, FALSE, FALSE);
  ms_hwidMarkedTheme = pbw;
  MarkWidgetInGroup(pbw, men_idWidgetGroupThemes);
  if (nt == NT_STATISTICS) ms_iStatisticsLock++;
  // With no entries to go to, the focus falls back on the tab itself and the last message's
  // picture is taken away.
  if (menFillOrvantaThemeList(this, nt) == 0) {
    if (bFocus) SetFocusedWidget(pbw, FALSE);
    if (ms_piwMessageImage != nullptr) ms_piwMessageImage->PushImage(nullptr);
  }
  UpdateButtonBar();
  return TRUE;
}

// An index outside the list, such as -1, clears the selection. bSetFocus decides whether the row
// takes the focus, while bFocus is only passed on to SetFocusedWidget.
void CMSOrvanta2::SelectMessage(INDEX iIndex, BOOL bSetFocus, BOOL bFocus) {
  if (ms_plwMessages == nullptr) return;
  const INDEX ctEntries = ms_plwMessages->wid_cwidWidgets.Count();
  CWidget *pwidNew = iIndex >= 0 && iIndex < ctEntries ? ms_plwMessages->wid_cwidWidgets[iIndex] : nullptr;
  CWidget *pwidOld = ms_hwidMarkedMessage.Get();
  // The entry shown already stays as it is: its text and preview too.
  if (pwidNew != nullptr && pwidNew == pwidOld) return;
  if (ms_plwMessageTitle != nullptr) ms_plwMessageTitle->SetText("");
  if (ms_ptwMessageText != nullptr) ms_ptwMessageText->SetText("");
  if (ms_bRenderWorldSim) StopPreview();
  if (pwidNew == pwidOld) return;
  if (CODEGUARD_CHECK(pwidNew != nullptr && pwidNew->GetParent() != ms_plwMessages)) return;

  // A row that was selected has been read, so it goes back to the read style and not to an unread
  // one.
  if (CLabelWidget *plwOld = dynamic_cast<CLabelWidget *>(pwidOld)) plwOld->SetFontTemplate(IDENT(MEN_ORVANTA_ROW_READ));
  const IDENT &idGroup = men_idWidgetGroupMessages;
  if (pwidNew == nullptr) {
    if (pwidOld != nullptr && GetFocusedWidget() == pwidOld) SetFocusedWidget(nullptr, FALSE);
    MarkWidgetInGroup(nullptr, idGroup);
  } else {
    if (bSetFocus) SetFocusedWidget(pwidNew, bFocus);
    // The group's mark and ms_hwidMarkedMessage have to name the same row; if they differed, Step
    // would take it for a new choice and select again.
    MarkWidgetInGroup(pwidNew, idGroup);
    ms_plwMessages->ScrollToChild(pwidNew);
  }
  ms_hwidMarkedMessage = pwidNew;
  if (pwidNew == nullptr) return;

  const OrvantaTheme nt = GetSelectedTheme();
  if (CODEGUARD_CHECK(nt == NT_NONE)) return;
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  COrvantaMessage2 *pnm = pnmh != nullptr ? pnmh->GetMessage(nt, iIndex) : nullptr;
  if (CODEGUARD_CHECK(pnm == nullptr)) return;
  // Step asks for this index when the tab is opened again, and returns to the message last seen
  // there.
  pnmh->SetLastViewed(nt, iIndex);
  // Remembered before the mark is set, because the tab's count changes only on the first reading.
  const BOOL bWasRead = pnm->nm_bRead;
  pnm->nm_bRead = TRUE;
  // The first line is the title, the rest the body.
  const COrvantaMessageData *pnmd = orvMessageData(*pnm);
  const CString strText = pnmd != nullptr ? orvMessageText(*pnmd) : CString();
  const char *strAll = strText.ConstData();
  // For "Door\nOpen it" the feed is at offset 4, so the title is "Door" and the body "Open it".
  // Without a feed the whole text is the title and the body stays empty. strAll points into
  // strText, which must stay unchanged until both are cut out.
  const char *strFeed = strchr(strAll, '\n');
  CString strTitle = strText, strBody;
  if (strFeed != nullptr) {
    strTitle.Assign(strAll, (INDEX)(strFeed - strAll));
    strBody = strFeed + 1;
  }
  if (ms_plwMessageTitle != nullptr) ms_plwMessageTitle->SetText(strTitle.ConstData());
  if (ms_ptwMessageText != nullptr) ms_ptwMessageText->SetText(strBody.ConstData());
  if (CLabelWidget *plwNew = dynamic_cast<CLabelWidget *>(pwidNew)) plwNew->SetFontTemplate(IDENT(ORV_STYLE_SELECTED));
  if (!bWasRead) RefreshThemeCaption(nt);
  UpdateButtonBar();
}

// Opens the newest unread message of any tab. The result of SelectTheme is ignored on purpose,
// since FALSE is also what it gives when the right tab is open already.
BOOL CMSOrvanta2::ReadNextMessage(BOOL bFocus) {
  CStaticStackArray<OrvantaMessagePath> anmp;
  CollectUnreadMessages(anmp, TRUE);
  if (anmp.Count() == 0) return FALSE;
  const OrvantaMessagePath nmp = anmp[0];
  SelectTheme((OrvantaTheme)orvPathTheme(nmp), bFocus);
  SelectMessage(orvPathMessage(nmp), TRUE, bFocus);
  return TRUE;
}

// FALSE means there is nothing left to move on to: no unread message, and the statistics are open
// already.
BOOL CMSOrvanta2::ReadNextOrStatistics(BOOL bFocus) {
  if (ReadNextMessage(bFocus)) return TRUE;
  if (GetSelectedTheme() == NT_STATISTICS) return FALSE;
  return SelectTheme(NT_STATISTICS, bFocus);
}

void CMSOrvanta2::UpdateButtonBar(void) {
  // Set before the test for a bar, so Step can rely on it even when there are no buttons.
  ms_bIsExitEnabled = ms_bAllowScreenExit;
  CAuxButtonHolder *pabh = ms_abhButtonBar;
  if (pabh == nullptr) return;
  if (pabh->GetButton(1) != nullptr) pabh->EnableButton(1, ms_iStatisticsLock < 1);

  CStaticStackArray<OrvantaMessagePath> anmp;
  CollectUnreadMessages(anmp, FALSE);
  CMenuResourceSet &mrs = menGetResourceSet();
  const IDENT idPad(MEN_INPUT_MODE_GAMEPAD), idKeys(MEN_INPUT_MODE_KEYBOARD), idMouse(MEN_INPUT_MODE_MOUSE);
  // Button 2 offers the next message and is hidden when none is unread. Each input mode has its
  // own entry, so a changed caption has to be set for all three.
  if (anmp.Count() > 0) {
    const char *strReadNext = "RORUMenu.ReadNext=Read Next";
    pabh->SetButton(2, MC_F1, idPad, strReadNext, mrs.GetImageMatrix(MTS_PAD_BUTTON_X_FRAME), "");
    pabh->SetButton(2, MC_F3, idKeys, strReadNext, nullptr, "RORUKbdMInput.F3=F3");
    pabh->SetButton(2, MC_F3, idMouse, strReadNext, nullptr, "RORUKbdMInput.F3=F3");
    pabh->GetButton(2)->Show();
    pabh->EnableButton(2, !ms_bLockToStats);
  } else {
    const char *strExit = "RORUMenu.Exit=Exit";
    pabh->SetButton(2, MC_F1, idPad, strExit, mrs.GetImageMatrix(MTS_PAD_BUTTON_X_FRAME), "");
    pabh->SetButton(2, MC_F3, idKeys, strExit, nullptr, "");
    pabh->SetButton(2, MC_F3, idMouse, strExit, nullptr, "");
    pabh->GetButton(2)->Hide();
  }

  const char *strThird =
    ms_bLockToStats || ms_bContinueButton ? "RORUMenu.Continue=Continue" : "RORUMenu.Exit=Exit";
  pabh->SetButton(3, MC_OK, idPad, strThird, mrs.GetImageMatrix(MTS_PAD_BUTTON_A_FRAME), "");
  pabh->SetButton(3, MC_NONE, idKeys, strThird, nullptr, "");
  pabh->SetButton(3, MC_NONE, idMouse, strThird, nullptr, "");
  pabh->SetButtonFlashing(3, ms_bContinueButton && !ms_bLockToStats);

  if (!ms_bLockToStats && ms_plwThemes != nullptr) {
    for (INDEX i = 0; i < ms_plwThemes->wid_cwidWidgets.Count(); i++) {
      CWidget *pwid = ms_plwThemes->wid_cwidWidgets[i];
      // The statistics tab is left alone, as it may be gray for want of anything to show; the
      // others were grayed only by the lock.
      if (orvGetWidgetTheme(pwid) != NT_STATISTICS) pwid->Ungray();
    }
  }
  // While locked, the button stays usable even if leaving is not allowed yet.
  pabh->EnableButton(3, ms_bIsExitEnabled || ms_bLockToStats);
}

void CMSOrvanta2::UnlockStatistics(void) {
  // The lock has to go before UpdateButtonBar, which reads it to ungray the tabs and to choose the
  // third button's caption.
  ms_bLockToStats = FALSE;
  ms_bAutoSelectMessage = TRUE;
  UpdateButtonBar();
}

void CMSOrvanta2::BeginExit(void) {
  const Time tmNow = timGetRealTime();
  // Refused during the slide-in and once an exit has begun. With a duration of 0.5 and a slide
  // begun at 10.0, a call at 10.3 does nothing, while one at 10.6 starts the exit and moves the
  // timestamp to 11.1, the end of the slide-out.
  if (ms_bExitOrvanta || !(timToSeconds(tmNow - ms_tmScrollTimestamp) > ms_fScrollDuration)) return;
  ms_tmScrollTimestamp = tmNow + timFromSeconds(ms_fScrollDuration);
  ms_bExitOrvanta = TRUE;
  if (ms_bRenderWorldSim) StopPreview();
}
