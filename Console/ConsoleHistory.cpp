/*
 * Edits the console's input line, looks through past commands by prefix and draws the line with
 * its cursor. Text and cursor changes go through SetText and SetCursor, which mark the linked
 * history for restart; the next search then takes the line's text as its prefix. Browsing shows a
 * found entry through the same SetText but holds the history meanwhile, so further steps keep the
 * first prefix and the position.
 */
#include "Console/ConsoleHistory.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <algorithm>
#include <cstring>

namespace {

char HistoryLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? (char)(ch - 'A' + 'a') : ch; }

BOOL HistoryEntryHasPrefix(const char *strEntry, const char *strPrefix) {
  for (; *strPrefix != 0; strEntry++, strPrefix++) {
    if (*strEntry == 0 || HistoryLower(*strEntry) != HistoryLower(*strPrefix)) return FALSE;
  }
  return TRUE;
}

}  // namespace

void CConsoleHistory::RequestRestart(void) {
  if (ch_ctHold <= 0) ch_bRestart = TRUE;
}

void CConsoleHistory::AddEntry(const char *strEntry) {
  ch_astrEntries.Push() = strEntry != nullptr ? strEntry : "";
  RequestRestart();
}

void CConsoleInputLine::SetText(const char *strText) {
  il_strText = strText != nullptr ? strText : "";
  il_iCursor = il_strText.Length();
  if (il_pchHistory != nullptr) il_pchHistory->RequestRestart();
}

void CConsoleInputLine::SetCursor(INDEX iCursor) {
  il_iCursor = std::clamp<INDEX>(iCursor, 0, il_strText.Length());
  if (il_pchHistory != nullptr) il_pchHistory->RequestRestart();
}

INDEX conHistoryFind(const CStaticStackArray<CString> &astrEntries, const char *strPrefix, INDEX k, BOOL bBackwards,
                     BOOL bWrap) {
  const INDEX ctEntries = astrEntries.Count();
  if (strPrefix == nullptr) strPrefix = "";
  auto matches = [&](INDEX i) { return i != k && HistoryEntryHasPrefix(astrEntries[i], strPrefix); };
  if (bBackwards) {
    // From no position the newest entry comes first.
    const INDEX iFrom = k < 0 ? ctEntries : std::min(k, ctEntries);
    for (INDEX i = iFrom - 1; i >= 0; i--) {
      if (matches(i)) return i;
    }
    if (bWrap) {
      // With 5 entries and k = 2 the order is 1, 0, then 4, 3. From no position iFrom is 5 and
      // this loop does nothing.
      for (INDEX i = ctEntries - 1; i > iFrom; i--) {
        if (matches(i)) return i;
      }
    }
  } else {
    const INDEX iFrom = std::max<INDEX>(k, -1);
    for (INDEX i = iFrom + 1; i < ctEntries; i++) {
      if (matches(i)) return i;
    }
    if (bWrap) {
      // With 5 entries and k = 2 the order is 3, 4, then 0, 1. From -1 the first loop has tried
      // every entry already.
      for (INDEX i = 0; i < std::min(iFrom, ctEntries); i++) {
        if (matches(i)) return i;
      }
    }
  }
  return -1;
}

INDEX conHistorySearch(CConsoleHistory &ch, const char *strTyped, INDEX iStart, BOOL bBackwards) {
  // strTyped and iStart count only on a restart; otherwise the stored prefix and position go on.
  if (ch.ch_bRestart) {
    ch.ch_strPrefix = strTyped != nullptr ? strTyped : "";
    ch.ch_iCurrent = iStart;
    ch.ch_bRestart = FALSE;
  }
  // A failed search stores -1, so the next one begins at an end of the list again, with the same
  // prefix.
  ch.ch_iCurrent = conHistoryFind(ch.ch_astrEntries, ch.ch_strPrefix, ch.ch_iCurrent, bBackwards, TRUE);
  return ch.ch_iCurrent;
}

void conInputLineBrowseHistory(CConsoleInputLine &il, INDEX iDirection) {
  CConsoleHistory *pch = il.il_pchHistory;
  if (CODEGUARD_CHECK(pch == nullptr)) return;
  // Starting from -1, the first step up tries the newest entry and the first step down the oldest.
  const INDEX iFound = conHistorySearch(*pch, il.il_strText, -1, iDirection > 0);
  if (iFound < 0) return;
  // Held, so that showing the entry does not restart the search.
  const CString strEntry = pch->ch_astrEntries[iFound];
  // Without the hold, the shown "say hello" would replace the typed "sa" as the prefix of the next
  // step.
  pch->ch_ctHold++;
  il.SetText(strEntry);
  pch->ch_ctHold--;
}

CString conInputLineGetText(const CConsoleInputLine &il) { return il.il_strText; }

void conInputLineBackspace(CConsoleInputLine &il) {
  if (il.il_iCursor <= 0) return;
  CString strText = il.il_strText;
  strText.DeleteChar(il.il_iCursor - 1);
  // Worked out before SetText, which sends the cursor to the end of the text.
  const INDEX iCursor = il.il_iCursor - 1;
  il.SetText(strText);
  il.SetCursor(iCursor);
}

void conInputLineInsert(CConsoleInputLine &il, char ch) {
  CString strText = il.il_strText;
  const INDEX iCursor = il.il_iCursor;
  strText.InsertChar(iCursor, ch);
  il.SetText(strText);
  il.SetCursor(iCursor + 1);
}

namespace {

FLOAT InputLineY(const CInGameConsole &igc) { return igc.igc_fHeight - igc.igc_fLineHeight + 1.0f; }

}  // namespace

void conDrawInputLine(const CInGameConsole &igc) {
  const FLOAT fY = InputLineY(igc);
  gfxDrawText3D(igc.igc_strPrompt, Vector3f(10.0f, fY, 0.0f), 0xFFFFFF00UL);
  // The prompt "> " at 8 pixels a character puts the text at 2 * 8 + 10 = 26.
  const FLOAT fX = (FLOAT)igc.igc_strPrompt.Length() * igc.igc_fCharWidth + 10.0f;
  gfxDrawText3D(igc.igc_ilInput.il_strText, Vector3f(fX, fY, 0.0f), 0xFFFFFF00UL);
}

void conDrawInputCursor(const CInGameConsole &igc) {
  const CConsoleInputLine &il = igc.igc_ilInput;
  CString strMeasured = il.il_strText.Left(std::clamp<INDEX>(il.il_iCursor, 0, il.il_strText.Length()));
  // The prompt is measured too, since the typed text stands to its right.
  strMeasured += igc.igc_strPrompt;
  const FLOAT fWidth = fntGetTextWidth(strMeasured, nullptr);
  gfxDrawText3D("_", Vector3f(fWidth + 10.0f, InputLineY(igc), 0.0f), 0xFFFFFFFFUL);
}
