#pragma once
// The editor a label opens for its text (CLabelWidget::EditText): a string
// input laid over the label's text box, on a screen that lets the label's
// screen show beneath it. OK stores the text as the shared value
// "EnteredText" (MenuNamedValues.h), closes the editor and calls the label
// screen's "<label identifier>_<handler>"; Back closes it and changes
// nothing. The parameters are the label's (MEN_PARAM_EDIT_..., LabelWidget.h).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CStringInputWidget;

// The named value the entered text is stored under.
#define MEN_ENTERED_TEXT_VALUE "EnteredText"

class CMSStringInputMenu : public CMenuScreen {
public:
  // The label being edited (gone: nothing is told on OK), the name of its
  // handler, and its text box as fractions of its pixel size.
  Handle<CWidget> sim_hwidLabel;
  CString sim_strHandler;
  Box2f sim_boxLabelText = Box2f(0, 0, 1, 1);
  // Kept as the label gave them, for the screens that draw a frame round
  // the box or size it otherwise; this editor always covers the text box.
  BOOL sim_bDecorateEditBox = FALSE;
  BOOL sim_bTargetSizeEditBox = TRUE;
  Handle<CWidget> sim_hwidInput;
  // The label's box in pixels as the opener gave it to SetUp.
  Box2l sim_boxPixels = Box2l(0, 0, 0, 0);

  CDataType *mdGetDataType(void) const override;
  // The input with the label's text (caret at its end), font, alignment and
  // limit, focused.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void OnBuilt(void) override { SetOpaque(FALSE); }
  // The screens beneath say whether the game shows behind them.
  BOOL HidesGameView(void) override { return FALSE; }
  // Lays the screen out, then puts the text area over the label's text
  // box where the label now is.
  void LayoutRoot(void) override;
  // OK accepts and Back cancels before the input (which takes every other
  // command) sees them.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;

  // Set up for a label by code: the input gets the text, the font template,
  // the alignments, the label's colours, the font size and the limit, with
  // the whole text selected from 0. Without the input the code guard trips.
  void SetUp(CWidget *pwidLabel, const char *strText, const Box2l &boxPixels, ETextAlignHorizontal tah,
             ETextAlignVertical tav, FLOAT fFontSize, const IDENT &idFontTemplate, ULONG ulTextLimit);
  void SetDecorateBox(BOOL bDecorate) { sim_bDecorateEditBox = bDecorate; }
  void SetTargetSizeBox(BOOL bTargetSize) { sim_bTargetSizeEditBox = bTargetSize; }

  CStringInputWidget *GetInput(void) const;
  // Stores the text, closes and tells the label's screen.
  void Accept(void);
};
