#pragma once
// The text-input menu: edits a label's text in place, an edit field laid
// over the label's row on a screen that lets the label's screen show
// beneath. OK closes it and calls the label screen's
// "<label identifier>_<event>" with (label, text), also keeping the text as
// the shared value "EnteredText" (MenuNamedValues.h); Back, a click beside
// the field, up and down (which the screen beneath takes first) close it
// and leave the label as it was.
//
//   CMSStringInputMenu *psim = menShowStringInput(plw, strText, "SetText", plw->wid_boxText, tah, tav,
//                                                 fFontSize, idFont, ulLimit);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CStringInputWidget;

// The named value the entered text is stored under.
#define MEN_ENTERED_TEXT_VALUE "EnteredText"
#define MEN_STRING_INPUT_CLASS "CMSStringInputMenu"

class CMSStringInputMenu : public CMenuScreen {
public:
  // The edit field, owned by the widget tree.
  CStringInputWidget *ms_psiwStringWidget = nullptr;
  // The label being edited; held by a handle, as it lives on another screen
  // (gone: nothing is called on OK).
  Handle<CWidget> ms_hwidTargetWidget;
  // Where the text lies inside the target, fractions of its width and height.
  Box2f ms_boxText = Box2f(0, 0, 1, 1);
  CString ms_strEventName = "SetText";
  // Dims the screen above and below the target row and edges the row.
  BOOL ms_bDecorateEditBox = FALSE;
  // The field is as wide as the target, else it runs to the client's right.
  BOOL ms_bTargetSizeEditBox = TRUE;

  CDataType *mdGetDataType(void) const override;
  // The edit field, focused and the keyboard target.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void OnBuilt(void) override { SetOpaque(FALSE); }
  // The screens beneath say whether the game shows behind them.
  BOOL HidesGameView(void) override { return FALSE; }
  // The field over the target's row, its text box over the target's.
  void LayoutRoot(void) override;
  void Render(CDrawPort *pdp) override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // A left press beside the field closes the menu as Back does.
  void OnMouseEvent(INDEX iEvent) override;

  CStringInputWidget *GetInput(void) const { return ms_psiwStringWidget; }
  CWidget *GetTarget(void) const { return ms_hwidTargetWidget.Get(); }
  // Closes with the select sound, then tells the target's screen.
  void Accept(void);
};

// Pushes the text-input menu in the target's screen's client size with the
// edit field set up: the text (cut to the limit, 0 for none) wholly
// selected, the font template, alignments and size, the target's colours.
// Null (with the code guard) without a target or when none was pushed.
CMSStringInputMenu *menShowStringInput(CWidget *pwidTarget, const char *strText, const char *strEventName,
                                       const Box2f &boxText, ETextAlignHorizontal tah, ETextAlignVertical tav,
                                       FLOAT fFontSize, const IDENT &idFontTemplate, ULONG ulEditLimit);
