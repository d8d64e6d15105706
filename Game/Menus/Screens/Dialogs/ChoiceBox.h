#pragma once
// The choice box: a question over a column of answers, each an identifier
// with a text, in the message box's band. An answer clicked (or taken with
// OK) goes into the attached result record and closes the box; the screen
// beneath hears nothing. Back presses the cancel answer, when there is one.
//
//   CGlobalStackArray<CChoiceBoxChoice> acbc;
//   CChoiceBoxChoice *pcbc = acbc.Push(1);
//   pcbc->cbc_idIdent = IDENT("Keep"), pcbc->cbc_strText = "RORUMenu.Keep=Keep";
//   CMSChoiceBox *pcb = menShowChoiceBox(pmsCaller, "RORUMenu.Sure=Sure?", acbc, IDENT("Keep"), IDENT());
//   if (pcb != nullptr) pcb->AttachResult(pcbr);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/GlobalStackArray.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Screens/Dialogs/ChoiceBoxResult.h"

class CButtonWidget;
class CLabelWidget;
class CListWidget;

// One answer: its identifier and its text (a translation string).
class CChoiceBoxChoice {
public:
  IDENT cbc_idIdent;
  CString cbc_strText;
};

// The click handler every answer button is named for.
#define MEN_CHOICE_SELECTED "ChoiceSelected"

class CMSChoiceBox : public CMenuScreen {
public:
  // As the caller asked it, before wrapping.
  CString ms_strQuestion;
  // Fractions of the client width.
  FLOAT ms_fMessageWidth = 0.8f;
  FLOAT ms_fListBoxWidth = 0.5f;
  Handle<CLabelWidget> ms_hlwMessage;
  Handle<CListWidget> ms_hlwList;
  Handle<CButtonWidget> ms_hbwCancel;
  Handle<CChoiceBoxResult> ms_hcbrResult;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The screens beneath show through.
  void OnBuilt(void) override { SetOpaque(FALSE); }
  BOOL HidesGameView(void) override { return FALSE; }
  void LayoutRoot(void) override;
  void Render(CDrawPort *pdp) override;
  // MC_BACK presses the cancel answer (when there is one) and is consumed;
  // the rest goes to the base dispatch.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;

  // Attaches the caller's record: active, no answer yet, this box.
  void AttachResult(CChoiceBoxResult *pcbr);
  // Every answer's click: its identifier into the record, then the close.
  void ChoiceSelected_OnClick(CWidget *pwid);

  CLabelWidget *GetMessageLabel(void) const;
  CListWidget *GetList(void) const;
  // The answer buttons in order; null past the last.
  CButtonWidget *GetAnswer(INDEX iAnswer) const;
};

// Pushes "CMSChoiceBox" on the current stack with the question and one
// button per answer, in the caller's client size. The focus goes to the
// first answer for an empty idFocus, else to the (last) answer of that
// identifier; the answer of idCancel is the one Back presses. Null (with
// the code guard) without a caller or when no choice box was pushed.
CMSChoiceBox *menShowChoiceBox(CMenuScreen *pmsCaller, const char *strQuestion,
                               CGlobalStackArray<CChoiceBoxChoice> &acbcChoices, const IDENT &idCancel,
                               const IDENT &idFocus);
