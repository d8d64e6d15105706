#pragma once
// A label: an optional title and a text, each in its own part of the box.
// The text fits its part by clipping, scaling or scrolling; a multi-line
// label wraps it and scrolls it by the commands. An editable label opens an
// editor for its text (the string-input screen) on a click or MC_OK.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/Text/MenuText.h"

class CDrawPort;
class CFontInstance;
class CMenuParamHolder;

// How a text that does not fit its box is shown.
enum TextFittingMode : INDEX {
  TFM_TEXT_CLIP = 0,    // cut, with "..." after what fits
  TFM_TEXT_SCALE = 1,   // made smaller until it fits
  TFM_TEXT_SCROLL = 2,  // slid to and fro under the box
};

// How fast a scrolling text slides, in pixels a second (a console
// variable).
extern FLOAT men_fTextScrollSpeed;

// The screen class the editor of a label is, and the parameters the label
// opens it with. The edited text goes back through
// CWidget::FireEvent(label, handler name), which calls the screen's
// "<identifier>_<handler>".
#define MEN_LABEL_EDITOR_SCREEN "CMSStringInputMenu"
#define MEN_PARAM_EDIT_LABEL "MenuParam.EditLabel"                // handle of the label (CMetaHandle)
#define MEN_PARAM_EDIT_TEXT "MenuParam.EditText"                  // the text's current string
#define MEN_PARAM_EDIT_HANDLER "MenuParam.EditHandler"            // "SetText", "Rename", ...
#define MEN_PARAM_EDIT_BOX_X0 "MenuParam.EditBoxX0"               // wid_boxText, fractions of the
#define MEN_PARAM_EDIT_BOX_Y0 "MenuParam.EditBoxY0"               //   label's pixel size (FLOAT)
#define MEN_PARAM_EDIT_BOX_X1 "MenuParam.EditBoxX1"
#define MEN_PARAM_EDIT_BOX_Y1 "MenuParam.EditBoxY1"
#define MEN_PARAM_EDIT_ALIGN_H "MenuParam.EditAlignH"             // ETextAlignHorizontal (INDEX)
#define MEN_PARAM_EDIT_ALIGN_V "MenuParam.EditAlignV"             // ETextAlignVertical (INDEX)
#define MEN_PARAM_EDIT_FONT_SIZE "MenuParam.EditFontSize"         // before the menu scale (FLOAT)
#define MEN_PARAM_EDIT_FONT_TEMPLATE "MenuParam.EditFontTemplate" // never empty
#define MEN_PARAM_EDIT_TEXT_LIMIT "MenuParam.EditTextLimit"       // longest text, 0 for no limit (INDEX)
#define MEN_PARAM_EDIT_DECORATE "MenuParam.EditDecorateBox"       // BOOL as INDEX
#define MEN_PARAM_EDIT_TARGET_SIZE "MenuParam.EditTargetSizeBox"  // BOOL as INDEX

class CLabelWidget : public CWidget {
public:
  CMenuText wid_mtxtTitle;  // left and middle aligned
  CMenuText wid_mtxtText;   // centre and middle aligned
  // The parts of the widget's box the title and the text take, as
  // fractions of its pixel size.
  Box2f wid_boxTitle = Box2f(0, 0, 0, 1);
  Box2f wid_boxText = Box2f(0, 0, 1, 1);
  // Before the menu scale; the palette's large size.
  FLOAT wid_fFontSize = 40.0f;
  // The editor is open over the text.
  BOOL wid_bEditMode = FALSE;
  BOOL wid_bMultiline = FALSE;
  BOOL wid_bEditable = TRUE;
  // Where the slide of TFM_TEXT_SCROLL starts (real time).
  Time wid_tmScrollStartTime;
  TextFittingMode wid_tfmFitMode = TFM_TEXT_SCALE;
  // The editor's font template; empty for the text's own.
  IDENT wid_idEditFontTemplate;
  ULONG wid_ulEditTextLimit = 0;
  BOOL wid_bDecorateEditBox = FALSE;
  BOOL wid_bTargetSizeEditBox = TRUE;

  // Not focusable; the palette's label colours and font size.
  CLabelWidget();
  CDataType *mdGetDataType(void) const override;
  void SetWidgetText(const char *strText, BOOL bColonSuffix) override {
    widSetCaption(wid_mtxtTitle, strText, bColonSuffix);
  }

  void Render(CDrawPort *pdp) override;
  void Layout(void) override;
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;

  // The title's localised text and its colon suffix.
  void SetTitle(const char *strLocalised, BOOL bColonSuffix);
  // The title as shown.
  CString GetTitleText(void) const;
  // Both alignments of the title; its offset goes back to (0, 0).
  void SetTextAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav);
  void SetEditable(BOOL bEditable) { wid_bEditable = bEditable; }
  void SetEditTextLimit(ULONG ulLimit) { wid_ulEditTextLimit = ulLimit; }

  // The setters the screens' row builders use: the text's localised
  // text, the font template of both texts, the text's alignments, the
  // font size and the split of the box between title and text (the title
  // left of the fraction, the text right of it).
  void SetText(const char *strLocalised);
  void SetFontTemplate(const IDENT &idTemplate);
  void SetValueAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav);
  void SetFontSize(FLOAT fSize) { wid_fFontSize = fSize; }
  void SetBoxSplit(FLOAT fTitleWidth);
  void SetFitMode(TextFittingMode tfm) { wid_tfmFitMode = tfm; }
  // The title ends at the first fraction of the width, the text begins at
  // the second.
  void SetColumns(FLOAT fTitleEnd, FLOAT fTextStart) {
    wid_boxTitle.x1 = fTitleEnd;
    wid_boxText.x0 = fTextStart;
  }

  // Opens the editor over the text; the edited text goes to the screen's
  // "<identifier>_<handler>". The label is in edit mode once the editor
  // screen is open; without that screen nothing changes.
  void EditText(const char *strHandler);
  // The parameters EditText opens the editor with.
  void GetEditParams(CMenuParamHolder &mph, const char *strHandler) const;
  // Focusable and not hidden.
  BOOL CanBeClicked(void) const { return IsFocusable() && IsVisible(); }

  // Draws the text into the box (pixels of the draw port) in the colour,
  // fitted by the mode at the label's font size.
  void DrawTextInBox(CDrawPort *pdp, const CMenuText &mtxt, const Box2f &boxPixels, COLOR col);
  // The slide of a scrolling text TW wide in a box BW wide now, by the
  // alignment; a whole cycle passed moves wid_tmScrollStartTime on.
  FLOAT GetScrollOffset(FLOAT fTextWidth, FLOAT fBoxWidth, ETextAlignHorizontal tah);

private:
  // The click: the editor when editable, then "OnClick".
  void Click(void);
};

// The text cut to what fits the width in the font with "..." after it,
// when it is wider than the width by more than 1 pixel; else the text.
CString menClipTextToWidth(const char *strText, CFontInstance *pfi, FLOAT fWidth);
