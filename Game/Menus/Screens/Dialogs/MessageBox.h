#pragma once
// The modal dialog of the menus: dims everything under it and shows a text
// in a band across the middle of the screen with one button (OK) or two
// (OK and Cancel, Yes and No). The answer goes back three ways at once:
// the handler "<Title>_<Result>" on the screen the box uncovers (and the
// menu-result listeners), the opener's callback with its context, and an
// attached result record. A box with a lifetime answers position 3 by
// itself, counting the seconds down in its text.
//
//   CMSMessageBox *pmb = menShowMessageBox("StopGame", "RORUMenu.Sure=Sure?", WMBT_YESNO, FALSE, nullptr, 0);
//   if (pmb != nullptr) pmb->SetLifetime(15.0f);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/MessageBoxes.h"
#include "Game/Menus/Screens/Dialogs/MessageBoxResult.h"

class CAuxButtonHolder;
class CLabelWidget;

#define MEN_MSGBOX_PARAM_TITLE    "MenuParam.Title"
#define MEN_MSGBOX_PARAM_MESSAGE  "MenuParam.Message"
#define MEN_MSGBOX_PARAM_TYPE     "MenuParam.Type"
#define MEN_MSGBOX_PARAM_CONTEXT  "MenuParam.Context"
// Named only to be ignored: the callback travels in the holder's native
// slot (CMenuParamHolder::mph_pfNativeCallback), never as a value.
#define MEN_MSGBOX_PARAM_CALLBACK "MenuParam.Callback"

// The answer: the button's position (0 OK or Yes, 3 Cancel or No) and the
// opener's context.
typedef FMenuAnswerCallback FMessageBoxAnswer;

#define MSGBOX_BUTTONS 4

class CMSMessageBox : public CMenuScreen {
public:
  // As the caller passed it: before wrapping and the countdown line.
  CString ms_strMessage;
  Handle<CAuxButtonHolder> ms_hbhButtonBar;
  Handle<CLabelWidget> ms_hlwMessage;
  // Fractions of the client width.
  FLOAT ms_fMessageWidth = 0.8f;
  FLOAT ms_fButtonBarWidth = 0.4f;
  // Seconds after which the box answers position 3; 0 or less: never.
  FLOAT ms_fLifetime = 0.0f;
  // Real time at which the widgets were built.
  Time ms_tmCreationTimestamp;
  Handle<CMessageBoxResult> ms_hmbrResult;
  // Per button position, the result closing with it passes on; empty where
  // no button stands.
  CString ms_astrExitResponse[MSGBOX_BUTTONS];
  // Native only: not reflected.
  FMessageBoxAnswer ms_pfCallback = nullptr;
  INDEX ms_iContext = 0;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Stamps the creation time; the screens beneath show through.
  void OnBuilt(void) override;
  BOOL HidesGameView(void) override { return FALSE; }
  void LayoutRoot(void) override;
  void Render(CDrawPort *pdp) override;
  // MC_BACK presses the primary button and is consumed; the rest goes to
  // the base dispatch.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;

  // Attaches the caller's record: -1, active, this box.
  void AttachResult(CMessageBoxResult *pmbr);
  void SetLifetime(FLOAT fSeconds) { ms_fLifetime = fSeconds; }
  // The label's current text broken into lines at most the width in pixels
  // wide, in the label's font at its size times the menu scale. Without a
  // label the code guard trips and the text is empty.
  CString WrapMessage(FLOAT fWidth);
  // The countdown line's text for the seconds left.
  static CString GetCountdownText(INDEX ctSeconds);

  // The bar's buttons call these by name.
  void Aux0_OnClick(CWidget *pwid) { AnswerWith(pwid, 0); }
  void Aux1_OnClick(CWidget *pwid) { AnswerWith(pwid, 1); }
  void Aux2_OnClick(CWidget *pwid) { AnswerWith(pwid, 2); }
  void Aux3_OnClick(CWidget *pwid) { AnswerWith(pwid, 3); }

  // The answer of the button at the position: the record, the close with
  // the position's result, then the callback. A widget that is not a
  // button trips the code guard and changes nothing.
  void AnswerWith(CWidget *pwid, INDEX iPosition);

  CAuxButtonHolder *GetButtonBar(void) const;
  CLabelWidget *GetMessageLabel(void) const;

private:
  // The buttons of the type; none for an unknown type.
  void SetUpButtons(INDEX iType);
};

// The label's current text broken into lines at most fWidth pixels wide, in
// the label's font at its size times the screen's menu scale. Without a
// label the code guard trips and the text is empty.
CString menWrapLabelText(const CLabelWidget *plw, const CMenuScreen *pms, FLOAT fWidth);
// The boxes' question: a multi-line label under the root that takes no
// focus and no edits.
CLabelWidget *menNewMessageLabel(CWidget *pwidRoot);
// 1 + the line feeds of the text.
INDEX menCountTextLines(const char *str);
// The boxes' look: the whole draw port dimmed, the band from fTop to fBottom
// (pixels) filled across it and edged by two lines at either end.
void menDrawMessageBoxBand(CDrawPort *pdp, FLOAT fTop, FLOAT fBottom);

// Opens the box with the parameters "MenuParam.Title", "MenuParam.Message",
// "MenuParam.Type" and "MenuParam.Context" (the callback in the native
// slot): pushed on the current menu state's stack and returned when a menu
// state runs and bAsNewState is false; else queued as a new menu state
// behind the current one, and null (the box appears when that state starts).
// While the menus are off the text goes to the log instead, and null.
CMSMessageBox *menOpenMessageBox(const char *strTitle, const char *strMessage, INDEX iType, BOOL bAsNewState,
                                 FMessageBoxAnswer pfCallback, INDEX iContext);
// The installed framework's box (CMenuFramework::ShowMessageBox, which
// opens it by menOpenMessageBox); menOpenMessageBox without a framework.
CMSMessageBox *menShowMessageBox(const char *strTitle, const char *strMessage, INDEX iType, BOOL bAsNewState,
                                 FMessageBoxAnswer pfCallback, INDEX iContext);
