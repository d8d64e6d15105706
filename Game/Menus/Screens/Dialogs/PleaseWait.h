#pragma once
// The please-wait popup: a message box with a spinner and no buttons that stays
// until its progress function reports an end (within a shortest and a
// longest time) and then closes with "OnSuccess" or "OnFailed", so that the
// screen beneath hears <name>_OnSuccess or <name>_OnFailed.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"

class CInfiniteProgressBarWidget;

#define MEN_PLEASE_WAIT_CLASS "CPopupMenuPleaseWait2"

enum EProgressFuncResult : INDEX {
  PFR_INVALID = -1,
  PFR_RUNNING = 0,
  PFR_SUCCESS = 1,
  PFR_FAILED = 2,
  PFR_SUCCESS_EVENTONLY = 3,
};
typedef EProgressFuncResult (*FProgressFunc)(void);

class CPopupMenuPleaseWait2 : public CMSMessageBox {
public:
  // Seconds the popup stays at least; below 0 it has no time limits at all.
  FLOAT ms_fMinDuration = 0.0f;
  // Seconds after which it closes whatever the progress function says.
  FLOAT ms_fMaxDuration = 0.0f;
  FProgressFunc ms_pfProgress = nullptr;
  // Owned by the widget tree.
  CInfiniteProgressBarWidget *ms_pipbInfProgressBar = nullptr;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void LayoutRoot(void) override;
  // The busy poll, once a frame; the durations run from the box's build.
  void Step(void) override;
  BOOL IsBusy(void) override { return TRUE; }
  // The text as shown (kept in ms_strMessage and put on the label).
  void SetMessage(const char *strMessage);
  // Asks the progress function and closes when the times and its answer
  // say so; TRUE when it closed.
  BOOL PollProgress(void);
};

// Opens the popup named strEventName (the result prefix) with the message
// followed by the translated please-wait line, the durations and the
// progress function: pushed over the running menu state, else opened as the
// project's menu at once. The popup, or null (with the code guard) without a
// function or when the pushed screen is not the popup.
CPopupMenuPleaseWait2 *menShowPleaseWait(const char *strEventName, const char *strMessage, FLOAT fMinDuration,
                                         FLOAT fMaxDuration, FProgressFunc pfProgress);
