#pragma once
// The one-line text editor of the menus: a caret and a selection over the
// characters (code points) of a UTF-8 text, typed characters, Backspace,
// Delete, Home and End, the left and right commands (word-wise with
// Control, extending the selection with Shift), selection with the mouse, a
// horizontal scroll that keeps the caret in view, a blinking caret, and a
// flash of the text when a character is refused because the field is full.
//
// Caret and selection are character indices from 0 to the text's length;
// every operation clamps them to the text first, so a text set shorter
// under them never puts them outside it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/Text/MenuText.h"

class CFontInstance;

// The engine's key codes the editor reads.
#define SIW_KEY_BACKSPACE 98
#define SIW_KEY_LSHIFT    112
#define SIW_KEY_RSHIFT    113
#define SIW_KEY_LCONTROL  114
#define SIW_KEY_RCONTROL  115
#define SIW_KEY_DELETE    133
#define SIW_KEY_HOME      134
#define SIW_KEY_END       135

// What a malformed typed character becomes.
#define SIW_REPLACEMENT_CHARACTER 0xFFFDUL
// The text flashes for three steps of 200 ms after a refused character.
#define SIW_REFUSAL_FLASH_STEP  0.2f
#define SIW_REFUSAL_FLASH_STEPS 3
// The alpha of the text while it is dimmed by the flash.
#define SIW_FLASH_ALPHA 0x40UL

class CStringInputWidget : public CWidget {
public:
  // The edited text, its font and colours and its horizontal alignment.
  CMenuText wid_mtxtText;
  // Text height in menu units before the menu scale.
  FLOAT wid_fFontSize;
  // The text area in pixels relative to the widget.
  Box2f wid_boxText = Box2f(0, 0, 0, 0);
  // The anchor of the selection and the caret; equal: no selection.
  INDEX wid_iSelectionStartChar = 0;
  INDEX wid_iSelectionEndChar = 0;
  BOOL wid_bShiftKeyPressed = FALSE;
  BOOL wid_bCtrlKeyPressed = FALSE;
  // The horizontal scroll of the text in pixels.
  FLOAT wid_fTextClipOffset = 0.0f;
  // The most characters the field holds; 0 for no limit.
  ULONG wid_ulEditTextLimit = 0;
  // The end of the refusal flash, and the caret's last move (its blink
  // counts from it); real time.
  Time wid_tmBlink;
  Time wid_tmCaretMove;

  CStringInputWidget();
  CDataType *mdGetDataType(void) const override;

  // Stores the text; caret and selection stay as they are.
  void SetText(const char *strText);
  const CString &GetText(void) const { return wid_mtxtText.GetStoredText(); }
  // The length of the text in characters.
  INDEX GetLength(void) const;
  // Anchor and caret (clamped to the text); stamps the caret's move.
  void SetSelection(INDEX iStart, INDEX iEnd);
  BOOL HasSelection(void) const { return wid_iSelectionStartChar != wid_iSelectionEndChar; }

  // Inserts the first character of the text, over the selection when there
  // is one; a full field takes nothing and flashes, a carriage return is
  // ignored, malformed bytes insert the replacement character.
  BOOL OnCharDown(CString &strTyped) override;
  BOOL OnKeyDown(ULONG ulKey) override;
  BOOL OnKeyUp(ULONG ulKey) override;
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  void Render(CDrawPort *pdp) override;

  // The colour the text draws in now: the widget's colour, its alpha
  // dimmed during every other step of the refusal flash.
  COLOR GetTextColor(void) const;
  // Whether the caret shows now: the even half-seconds since its last move.
  BOOL IsCaretVisible(void) const;
  // The pixel size the text draws at: the text area's height or the font
  // size at the menu scale, the smaller.
  FLOAT GetDrawFontSize(void) const;
  // Scrolls the text so that the caret stays inside the text area (the
  // drawing does it every frame; typing and moving may call it at once).
  void UpdateTextClipOffset(void);
  // The character boundary nearest to an x in the widget's pixels, where
  // the drawing puts it; of two as near, the right one.
  INDEX GetCharacterAt(FLOAT fX) const;

private:
  // The text's left edge in the text area, alignment and scroll included,
  // for a text of that width in an area of that width.
  FLOAT GetTextOrigin(FLOAT fAreaWidth, FLOAT fTextWidth) const;
  // The width in pixels of the first characters, in the font as set up
  // for drawing.
  FLOAT MeasurePrefix(CFontInstance *pfi, INDEX ctChars) const;
  // Replaces the characters from iFirst up to iEnd with the text.
  void ReplaceCharacters(INDEX iFirst, INDEX iEnd, const char *strWith);
  // Deletes the selected characters and puts the caret where they began.
  void DeleteSelection(void);
  // Caret and anchor back inside the text.
  void ClampSelection(void);
  // Moves the caret, keeping the anchor; without Shift the selection then
  // collapses onto it.
  void MoveCaret(INDEX iTo);
  void CollapseUnlessShift(void);
};
