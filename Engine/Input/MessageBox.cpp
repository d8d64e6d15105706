/*
 * Turns flag bits into a button layout, shows it in the platform's box and gives back the answer
 * value of the chosen button. Working out the layout has no side effects, so it can be checked
 * without opening a box. dlgMessageBox then translates the layout's answers and icon into platform
 * terms, and a pair of winNotifyModalBox calls brackets the showing.
 */
#include "Engine/Input/MessageBox.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Input/WindowServices.h"
#include "Platform/PlatformMessageBox.h"
#include <cstdio>
#include <cstring>

// Starts from the structure's defaults, so whatever no flag changes stays one OK button with the
// error icon. DLG_YESNO with DLG_ANSWER_NO gives the answers 16 and 32 and default index 1; with
// the Yes bit set as well the default stays 0.
SMessageBoxLayout dlgGetMessageBoxLayout(ULONG ulFlags, ULONG ulDefaultAnswer) {
  SMessageBoxLayout mbl;
  const BOOL bYes = (ulDefaultAnswer & DLG_ANSWER_YES) != 0;
  const BOOL bNo = (ulDefaultAnswer & DLG_ANSWER_NO) != 0;
  const BOOL bCancel = (ulDefaultAnswer & DLG_ANSWER_CANCEL) != 0;
  if (ulFlags & DLG_OK) {
    // one OK button, as without flags
  } else if (ulFlags & DLG_YESNO) {
    mbl.mbl_ctButtons = 2;
    mbl.mbl_aiAnswers[0] = DLG_ANSWER_YES;
    mbl.mbl_aiAnswers[1] = DLG_ANSWER_NO;
    if (bNo && !bYes) mbl.mbl_iDefault = 1;
  } else if (ulFlags & DLG_OKCANCEL) {
    mbl.mbl_ctButtons = 2;
    // Slot 0 already holds DLG_ANSWER_OK from the structure's defaults.
    mbl.mbl_aiAnswers[1] = DLG_ANSWER_CANCEL;
    if (bCancel && !bYes) mbl.mbl_iDefault = 1;
  } else if (ulFlags & DLG_YESNOCANCEL) {
    mbl.mbl_ctButtons = 3;
    mbl.mbl_aiAnswers[0] = DLG_ANSWER_YES;
    mbl.mbl_aiAnswers[1] = DLG_ANSWER_NO;
    mbl.mbl_aiAnswers[2] = DLG_ANSWER_CANCEL;
    // Yes among the defaults keeps the first button.
    if (!bYes) mbl.mbl_iDefault = bNo ? 1 : bCancel ? 2 : 0;
  }
  if (ulFlags & DLG_ICONERROR) {
    mbl.mbl_eIcon = DLGI_ERROR;
  } else if (ulFlags & DLG_ICONWARNING) {
    mbl.mbl_eIcon = DLGI_WARNING;
  } else if (ulFlags & DLG_ICONQUESTION) {
    mbl.mbl_eIcon = DLGI_QUESTION;
  } else if (ulFlags & DLG_ICONINFORMATION) {
    mbl.mbl_eIcon = DLGI_INFORMATION;
  }
  return mbl;
}

static const char *ButtonLabel(INDEX iAnswer) {
  switch (iAnswer) {
    case DLG_ANSWER_YES: return "Yes";
    case DLG_ANSWER_NO: return "No";
    case DLG_ANSWER_CANCEL: return "Cancel";
    default: return "OK";
  }
}

static EPltMessageIcon PlatformIcon(EDlgIcon eIcon) {
  switch (eIcon) {
    case DLGI_WARNING: return PMI_WARNING;
    case DLGI_QUESTION: return PMI_QUESTION;
    case DLGI_INFORMATION: return PMI_INFORMATION;
    default: return PMI_ERROR;
  }
}

INDEX dlgMessageBox(const char *strText, ULONG ulFlags, ULONG ulDefaultAnswer) {
  if (strText == nullptr) strText = "";
  const SMessageBoxLayout mbl = dlgGetMessageBoxLayout(ulFlags, ulDefaultAnswer);
  const char *astrButtons[3];
  for (INDEX i = 0; i < mbl.mbl_ctButtons; i++) astrButtons[i] = ButtonLabel(mbl.mbl_aiAnswers[i]);
  winNotifyModalBox(TRUE);
  INDEX iButton = pltShowMessageBox("Message", strText, astrButtons, mbl.mbl_ctButtons, mbl.mbl_iDefault,
                                    PlatformIcon(mbl.mbl_eIcon));
  // Stands before the failure check, so the notice is withdrawn on both outcomes.
  winNotifyModalBox(FALSE);
  if (iButton < 0) {
    // No box could show: the text still reaches the user, and the default
    // answers. Logged as plain text, it is never read as a template.
    const BOOL bEndsLine = strText[0] != 0 && strText[strlen(strText) - 1] == '\n';
    fprintf(stderr, bEndsLine ? "%s" : "%s\n", strText);
    conLogText(LL_LOG, strText);
    if (!bEndsLine) conLogText(LL_LOG, "\n");
    iButton = mbl.mbl_iDefault;
  }
  // A negative index was replaced above, so only the upper end is left to check before the array
  // is read.
  if (iButton >= mbl.mbl_ctButtons) return DLG_ANSWER_OK;
  return mbl.mbl_aiAnswers[iButton];
}
