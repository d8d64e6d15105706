// Editing: typed characters, the keys, the commands and the mouse. The
// drawing and the measuring are in StringInput/StringInputRender.cpp.
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Widgets/StringInput/StringInputText.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include <algorithm>

CStringInputWidget::CStringInputWidget() {
  const CMenuPalette *pmp = menGetMenuPalette();
  wid_fFontSize = pmp != nullptr ? pmp->mp_fFontSizeLarge : 40.0f;
  wid_tmBlink = wid_tmCaretMove = timGetRealTime();
  SetFocusable(TRUE);
  SetGlowable(FALSE);
}

void CStringInputWidget::SetText(const char *strText) { wid_mtxtText.SetStoredText(strText); }

INDEX CStringInputWidget::GetLength(void) const { return siwCountCharacters(GetText()); }

void CStringInputWidget::SetSelection(INDEX iStart, INDEX iEnd) {
  const INDEX ctChars = GetLength();
  wid_iSelectionStartChar = std::clamp<INDEX>(iStart, 0, ctChars);
  wid_iSelectionEndChar = std::clamp<INDEX>(iEnd, 0, ctChars);
  wid_tmCaretMove = timGetRealTime();
}

void CStringInputWidget::ClampSelection(void) {
  const INDEX ctChars = GetLength();
  wid_iSelectionStartChar = std::clamp<INDEX>(wid_iSelectionStartChar, 0, ctChars);
  wid_iSelectionEndChar = std::clamp<INDEX>(wid_iSelectionEndChar, 0, ctChars);
}

void CStringInputWidget::ReplaceCharacters(INDEX iFirst, INDEX iEnd, const char *strWith) {
  SetText(siwReplaceCharacters(GetText(), iFirst, iEnd, strWith));
}

void CStringInputWidget::DeleteSelection(void) {
  const INDEX iFirst = std::min(wid_iSelectionStartChar, wid_iSelectionEndChar);
  const INDEX iEnd = std::max(wid_iSelectionStartChar, wid_iSelectionEndChar);
  ReplaceCharacters(iFirst, iEnd, "");
  SetSelection(iFirst, iFirst);
}

void CStringInputWidget::CollapseUnlessShift(void) {
  if (!wid_bShiftKeyPressed) SetSelection(wid_iSelectionEndChar, wid_iSelectionEndChar);
}

void CStringInputWidget::MoveCaret(INDEX iTo) {
  SetSelection(wid_iSelectionStartChar, iTo);
  CollapseUnlessShift();
}

BOOL CStringInputWidget::OnCharDown(CString &strTyped) {
  ClampSelection();
  // The limit holds however the text got longer than it.
  if (wid_ulEditTextLimit != 0 && (ULONG)GetLength() >= wid_ulEditTextLimit) {
    wid_tmBlink = timGetRealTime() + Time{timFromSeconds(SIW_REFUSAL_FLASH_STEP).value * SIW_REFUSAL_FLASH_STEPS};
    return TRUE;
  }
  const ULONG ulChar = siwFirstCharacter(strTyped);
  if (ulChar == 0 || ulChar == '\r') return TRUE;
  char achChar[5] = {0, 0, 0, 0, 0};
  INDEX ctBytes = 0;
  strEncodeUTF8Char(ulChar, achChar, ctBytes);
  const INDEX iFirst = std::min(wid_iSelectionStartChar, wid_iSelectionEndChar);
  const INDEX iEnd = std::max(wid_iSelectionStartChar, wid_iSelectionEndChar);
  ReplaceCharacters(iFirst, iEnd, achChar);
  SetSelection(iFirst + 1, iFirst + 1);
  return TRUE;
}

BOOL CStringInputWidget::OnKeyDown(ULONG ulKey) {
  ClampSelection();
  const INDEX iCaret = wid_iSelectionEndChar;
  switch (ulKey) {
  case SIW_KEY_BACKSPACE:
    if (HasSelection()) {
      DeleteSelection();
    } else if (iCaret > 0) {
      ReplaceCharacters(iCaret - 1, iCaret, "");
      SetSelection(iCaret - 1, iCaret - 1);
    }
    return TRUE;
  case SIW_KEY_DELETE:
    if (HasSelection()) {
      DeleteSelection();
    } else if (iCaret < GetLength()) {
      ReplaceCharacters(iCaret, iCaret + 1, "");
      SetSelection(iCaret, iCaret);
    }
    return TRUE;
  case SIW_KEY_HOME: MoveCaret(0); return TRUE;
  case SIW_KEY_END: MoveCaret(GetLength()); return TRUE;
  case SIW_KEY_LSHIFT: case SIW_KEY_RSHIFT: wid_bShiftKeyPressed = TRUE; return TRUE;
  case SIW_KEY_LCONTROL: case SIW_KEY_RCONTROL: wid_bCtrlKeyPressed = TRUE; return TRUE;
  default: return FALSE;
  }
}

BOOL CStringInputWidget::OnKeyUp(ULONG ulKey) {
  switch (ulKey) {
  case SIW_KEY_LSHIFT: case SIW_KEY_RSHIFT: wid_bShiftKeyPressed = FALSE; break;
  case SIW_KEY_LCONTROL: case SIW_KEY_RCONTROL: wid_bCtrlKeyPressed = FALSE; break;
  default: break;
  }
  return TRUE;
}

BOOL CStringInputWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  ClampSelection();
  // The space arrives as a typed character.
  if (iCommand == MC_SPACE) return FALSE;
  if (iCommand != MC_LEFT && iCommand != MC_RIGHT) {
    CollapseUnlessShift();
    return TRUE;
  }
  const BOOL bLeft = iCommand == MC_LEFT;
  if (wid_bCtrlKeyPressed) {
    // A word at a time; always at least one character, so that a caret
    // beside a space moves on.
    const std::vector<ULONG> aulChars = siwDecodeCharacters(GetText());
    const INDEX ctChars = (INDEX)aulChars.size();
    INDEX iCaret = wid_iSelectionEndChar;
    if (bLeft) {
      while (iCaret > 0) {
        iCaret--;
        wid_tmCaretMove = timGetRealTime();
        if (iCaret == 0 || aulChars[iCaret - 1] == ' ') break;
      }
    } else {
      while (iCaret < ctChars) {
        iCaret++;
        wid_tmCaretMove = timGetRealTime();
        if (iCaret == ctChars || aulChars[iCaret] == ' ') break;
      }
    }
    MoveCaret(iCaret);
  } else if (wid_bShiftKeyPressed || !HasSelection()) {
    MoveCaret(wid_iSelectionEndChar + (bLeft ? -1 : 1));
  } else {
    const INDEX iFirst = std::min(wid_iSelectionStartChar, wid_iSelectionEndChar);
    const INDEX iEnd = std::max(wid_iSelectionStartChar, wid_iSelectionEndChar);
    const INDEX iTo = bLeft ? iFirst : iEnd;
    SetSelection(iTo, iTo);
  }
  return TRUE;
}

void CStringInputWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  CMenuScreen *pms = GetMenuScreen();
  switch (iEvent) {
  case WME_LMOUSE_DOWN: {
    if (pms != nullptr) pms->ms_hwidMouseTarget = this;
    const INDEX iChar = GetCharacterAt(vPoint.x);
    SetSelection(iChar, iChar);
    break;
  }
  case WME_LMOUSE_DOWN2X: SetSelection(0, GetLength()); break;
  case WME_MOUSE_MOVE:
    if (pms != nullptr && pms->ms_hwidMouseTarget.Get() == this) {
      SetSelection(wid_iSelectionStartChar, GetCharacterAt(vPoint.x));
    }
    break;
  case WME_LMOUSE_UP:
    if (pms != nullptr && pms->ms_hwidMouseTarget.Get() == this) pms->ms_hwidMouseTarget = nullptr;
    break;
  default: break;
  }
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CStringInputWidget::mdGetDataType(void) const { return mdTypeOf<CStringInputWidget>(); }

namespace {

constexpr SDeclMember _admStringInputWidget[] = {
  MD_MEMBER(CStringInputWidget, wid_mtxtText, "CMenuText"),
  MD_MEMBER(CStringInputWidget, wid_fFontSize, "FLOAT"),
  MD_MEMBER(CStringInputWidget, wid_boxText, "Box2f"),
  MD_MEMBER(CStringInputWidget, wid_iSelectionStartChar, "INDEX"),
  MD_MEMBER(CStringInputWidget, wid_iSelectionEndChar, "INDEX"),
  MD_MEMBER(CStringInputWidget, wid_bShiftKeyPressed, "BOOL"),
  MD_MEMBER(CStringInputWidget, wid_bCtrlKeyPressed, "BOOL"),
  MD_MEMBER(CStringInputWidget, wid_fTextClipOffset, "FLOAT"),
  MD_MEMBER(CStringInputWidget, wid_ulEditTextLimit, "ULONG"),
  MD_MEMBER(CStringInputWidget, wid_tmBlink, "Time"),
  MD_MEMBER(CStringInputWidget, wid_tmCaretMove, "Time"),
};
constexpr SDeclRecord _adrStringInputWidget[] = {
  mdStruct<CStringInputWidget>("CStringInputWidget").Base("CWidget").Members(_admStringInputWidget),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/StringInputWidget", _adrStringInputWidget);
