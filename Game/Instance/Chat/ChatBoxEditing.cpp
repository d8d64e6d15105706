// The chat box's editing: its keys, the typed text, the clipboard's paste
// and the sending of the typed line.
#include "Game/Instance/Chat/ChatBox.h"
#include "Console/GameConsole.h"
#include "Engine/Input/WindowSystem/Clipboard.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include <algorithm>
#include <cstring>

namespace {

// A UTF-8 continuation byte: the cursor never stops before one, so that no
// edit splits a character.
BOOL IsContinuation(const char *pch, INDEX i) { return ((UBYTE)pch[i] & 0xC0) == 0x80; }

// The start of the character before the position (at most four bytes back).
INDEX PreviousCharStart(const CString &str, INDEX iPos) {
  const char *pch = str.ConstData();
  INDEX i = std::max<INDEX>(iPos - 1, 0);
  while (i > 0 && iPos - i < 4 && IsContinuation(pch, i)) i--;
  return i;
}

// The end of the character at the position (at most four bytes on).
INDEX NextCharEnd(const CString &str, INDEX iPos) {
  const char *pch = str.ConstData();
  const INDEX ctLength = str.Length();
  INDEX i = std::min<INDEX>(iPos + 1, ctLength);
  while (i < ctLength && i - iPos < 4 && IsContinuation(pch, i)) i++;
  return i;
}

}  // namespace

// One edit, however long the text (a paste has no length limit).
void CChatBox::DeleteText(INDEX iFrom, INDEX iTo) {
  CRConInputWrapper &rciw = cc_igcConsole.igc_ilInput;
  const CString strText = rciw.GetString();
  rciw.SetString(strText.Left(iFrom) + strText.Right(strText.Length() - iTo));
  rciw.SetCursor(iFrom);
  cc_bEdited = TRUE;
  cc_strTextCopy = rciw.GetString();
}

INDEX CChatBox::OldestPageScroll(void) const { return cc_clLines.cl_astrLines.Count() - cc_ctHistoryLines; }

void CChatBox::OnInput(ULONG ulKey, const char *strTyped) {
  if (OnKey(ulKey) || strTyped == nullptr) return;
  char achTyped[4];
  INDEX ctTyped = 0;
  while (ctTyped < 4 && strTyped[ctTyped] != 0) {
    achTyped[ctTyped] = strTyped[ctTyped];
    ctTyped++;
  }
  InsertTyped(achTyped, ctTyped);
}

void CChatBox::InsertTyped(const char *pchBytes, INDEX ctBytes) {
  if (pchBytes == nullptr || ctBytes <= 0) return;
  CString strTyped;
  strTyped.Assign(pchBytes, ctBytes);
  CRConInputWrapper &rciw = cc_igcConsole.igc_ilInput;
  const INDEX iCursor = rciw.GetCursor();
  rciw.InsertString(strTyped);
  rciw.SetCursor(iCursor + strTyped.Length());
  cc_bEdited = TRUE;
}

BOOL CChatBox::OnKey(ULONG ulKey) {
  const ULONG ulModifiers = wnd_pWindowSystem != nullptr ? wnd_pWindowSystem->GetModifierState() : 0;
  const BOOL bCtrl = (ulModifiers & GCM_CTRL) != 0;
  CRConInputWrapper &rciw = cc_igcConsole.igc_ilInput;
  const CString strText = rciw.GetString();
  const INDEX iCursor = rciw.GetCursor();
  const INDEX ctLength = strText.Length();
  const INDEX iOldest = OldestPageScroll();
  switch (ulKey) {
    case GCK_BACKSPACE:
      if (bCtrl ? ctLength > 0 : iCursor > 0) DeleteText(bCtrl ? 0 : PreviousCharStart(strText, iCursor), iCursor);
      return TRUE;
    case GCK_DELETE:
      if (ctLength > 0 && iCursor < ctLength) DeleteText(iCursor, bCtrl ? ctLength : NextCharEnd(strText, iCursor));
      return TRUE;
    case GCK_ENTER:
    case GCK_NUMENTER: Send(); return TRUE;
    case GCK_LEFT:
      if (iCursor > 0) rciw.SetCursor(PreviousCharStart(strText, iCursor));
      return TRUE;
    case GCK_RIGHT:
      if (iCursor < ctLength) rciw.SetCursor(NextCharEnd(strText, iCursor));
      return TRUE;
    case GCK_HOME:
      if (!bCtrl) rciw.SetCursor(0);
      else if (iOldest > 0) cc_iScroll = iOldest;
      return TRUE;
    case GCK_END:
      if (!bCtrl) rciw.SetCursor(ctLength);
      else cc_iScroll = 0;
      return TRUE;
    case GCK_PAGEUP:
      // A page step that would reach or pass the oldest page lands on it,
      // so the last page is a page step away too.
      if (!bCtrl && cc_iScroll < iOldest) cc_iScroll++;
      else if (bCtrl && iOldest > 0) cc_iScroll = std::min(cc_iScroll + cc_ctHistoryLines, iOldest);
      return TRUE;
    case GCK_PAGEDOWN:
      if (!bCtrl && cc_iScroll > 0) cc_iScroll--;
      else if (bCtrl) cc_iScroll = std::max<INDEX>(cc_iScroll - cc_ctHistoryLines, 0);
      return TRUE;
    case GCK_V:
      if (!bCtrl) return FALSE;
      Paste(wndGetClipboard().ec_strText);
      return TRUE;
    // No history and no completion: taken so that they type nothing.
    case GCK_ESCAPE:
    case GCK_TAB:
    case GCK_UP:
    case GCK_DOWN: return TRUE;
    default: return FALSE;
  }
}

void CChatBox::Send(void) {
  CRConInputWrapper &rciw = cc_igcConsole.igc_ilInput;
  const CString strLine = rciw.GetString();
  if (strLine.IsEmpty()) {
    if (!cc_bOpen) cc_iScroll = 0;
    cc_bOpen = !cc_bOpen;
    return;
  }
  // Without a local player (no game, or one only watched) the line goes
  // nowhere.
  if (CPlayerBrainEntity *pbr = gamGetFirstActivePlayer()) pbr->ProcessChatMessage(strLine);
  rciw.SetString("");
  cc_iScroll = 0;
  cc_bEdited = TRUE;
}

void CChatBox::Paste(const CString &strText) {
  CRConInputWrapper &rciw = cc_igcConsole.igc_ilInput;
  // The lines are walked in place: taking each off the front of the rest
  // would copy a long paste once per line.
  const char *pchLine = strText.ConstData();
  while (*pchLine != 0) {
    const char *pchBreak = strchr(pchLine, '\n');
    const INDEX ctLine = pchBreak != nullptr ? (INDEX)(pchBreak - pchLine) : (INDEX)strlen(pchLine);
    CString strLine;
    strLine.Assign(pchLine, ctLine);
    pchLine += ctLine + (pchBreak != nullptr ? 1 : 0);
    const INDEX iCursor = rciw.GetCursor();
    rciw.InsertString(strLine);
    rciw.SetCursor(iCursor + ctLine);
    cc_bEdited = FALSE;
    // A blank line among the pasted ones is no Enter on an empty line: it
    // would close the box in the middle of the paste.
    if (*pchLine != 0 && !rciw.GetString().IsEmpty()) Send();
  }
}
