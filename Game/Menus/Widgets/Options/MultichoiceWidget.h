#pragma once
// An option row: a caption on the left and the current choice on the right
// (a difficulty with the chosen one beside it). Left and right step through
// the choices with wrap-around; OK or a click drops down a popup listing
// them all (CMSMultichoiceMenu, Game/Menus/Screens/Dialogs/MultichoiceMenu.h). The
// choices are the widget's own items, or the option list of the console
// variable it is linked to, which it then reads and writes itself.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/Text/MenuText.h"

class CButtonWidget;
class CImageMatrix;
class CMSMultichoiceMenu;

// One choice: its text (a translation string or a plain text), an
// optional image shown beside it, and the value the choice stands for (the
// text a screen reads back, such as a console variable's value).
class CMultichoiceItem {
public:
  CString mci_strText;
  Ptr<CTexture> mci_ptxImage;
  CString mci_strValue;
};

class CMultichoiceWidget : public CWidget {
public:
  CMenuText wid_mtxtWidgetText;
  // Shown while the current value is none of the choices.
  CString wid_strInvalidItem = "RORUMenu.Custom=Custom";
  // Fractions of the width: the caption ends at the start, the value begins
  // at the end.
  FLOAT wid_fSeparatorStart = 0.5f;
  FLOAT wid_fSeparatorEnd = 0.5f;
  // The current choice while no linked variable with options decides it.
  INDEX wid_iSelectedItem = -1;
  CStaticStackArray<CMultichoiceItem> wid_amiItems;
  // The text's height in menu units, before the menu scale.
  FLOAT wid_fFontSize;
  FLOAT wid_fDropdownTextMargin = 16.0f;
  // The popup while it is open (a handle: the stack releases it).
  Handle<CMenuScreen> wid_pmsPopup;
  // The child that shows the current choice (owned as a child); made by
  // OnPostCreate.
  CButtonWidget *wid_pbwChoice = nullptr;
  // The popup's row height in menu units; -1 for the popup's own.
  FLOAT wid_fPopupItemHeight = -1.0f;
  // The value is shown as "(value)".
  BOOL wid_bParenthesized = FALSE;

  CMultichoiceWidget();
  CDataType *mdGetDataType(void) const override;
  void SetWidgetText(const char *strText, BOOL bColonSuffix) override {
    widSetCaption(wid_mtxtWidgetText, strText, bColonSuffix);
  }
  void OnPostCreate(void) override;
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;
  void Layout(void) override;
  void Render(CDrawPort *pdp) override;

  void SetSeparators(FLOAT fStart, FLOAT fEnd) {
    wid_fSeparatorStart = fStart;
    wid_fSeparatorEnd = fEnd;
  }
  // Appends a choice of the display text that stands for the value text.
  void AddItem(const char *strDisplay, const char *strValue);
  // Removes every own choice; nothing is selected after it.
  void ClearItems(void);
  // The value text of the own choice; an index outside them trips the code
  // guard and gives the empty text.
  CString GetItemValue(INDEX iItem) const;
  // The linked variable's options when it has any, else null.
  CWidgetCvarOptionCollection *GetCvarOptions(void) const;
  // How many choices there are: the variable's options or the own items.
  INDEX GetChoiceCount(void) const;
  // The current choice: the option of the variable's value (-1 when none
  // matches), else wid_iSelectedItem.
  INDEX GetCurrentChoice(void) const;
  // The text and the image of a choice (empty and null outside them).
  CString GetChoiceText(INDEX iChoice) const;
  CTexture *GetChoiceImage(INDEX iChoice) const;
  // The text the value button shows: the current choice's, or the
  // invalid-item text; translated, in parentheses when asked for.
  CString GetValueText(void) const;
  // The same for a choice given.
  CString GetValueTextOf(INDEX iChoice) const;

  // A step of the choice by -1 or +1, wrapping; none without choices. A
  // current choice that is none of them steps to the first.
  void StepChoice(INDEX iDirection);
  // Stores the choice; unless silent, a linked variable with options is
  // written the choice's value (an index outside them trips the code guard
  // and writes the empty text), then "OnChange" runs.
  void SetSelectedItem(INDEX iItem, BOOL bSilent);
  // Makes the choice current: SetSelectedItem, then the OK sound; an index
  // outside the choices trips the code guard and changes nothing.
  void SelectChoice(INDEX iChoice);
  // Drops the popup down (an empty one without choices); nothing while
  // grayed.
  void OpenPopup(void);
  // The popup while it is on the stack, else null.
  CMSMultichoiceMenu *GetOpenPopup(void) const;
  // Fills the popup's list with a row per choice, measuring the widest.
  void FillPopupList(CMSMultichoiceMenu *pmcm);
};

// The caption of an option row as it is drawn: the font size, the text's
// left edge and width, in pixels. The size is the smaller of the font size
// (in pixels) and the box height, lowered in steps of 1 % of that until the
// text is narrower than the box; 0 when not even the smallest step fits.
struct SOptionCaption {
  FLOAT oc_fSize = 0.0f;
  FLOAT oc_fLeft = 0.0f;
  FLOAT oc_fWidth = 0.0f;
};
SOptionCaption widFitOptionCaption(const CMenuText &mtxt, const char *strText, const Box2f &boxArea,
                                   FLOAT fFontPixels);
// Prints the caption fitted so into the box (pixels of the current 2D draw
// port), aligned as the menu text asks.
void widDrawOptionCaption(const CMenuText &mtxt, const char *strText, const Box2f &boxArea, FLOAT fFontPixels,
                          COLOR col);
// The image matrix drawn over the box (pixels relative to the draw port)
// in the colour; nothing without an image or for an empty box.
void widDrawImageInBox(CDrawPort *pdp, const Box2l &box, CImageMatrix *pim, COLOR col);
// The font size of the current palette for option rows (its large size).
FLOAT widGetOptionFontSize(void);
