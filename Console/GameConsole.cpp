/*
 * Keeps a record of the log lines that the in-game console may show, draws them above an input
 * line and turns keys into edits of that line. Records arrive through LogListener under the log's
 * lock, so the code that reads them holds that lock too. The input line mirrors the server's: a
 * key's edit changes the mirror and sends the same edit through the client. A changed input line
 * coming back is written to the mirror alone, while a choice list fills the popup and puts its
 * selection into both. Render updates the client, then runs Layout, whose sizes the drawing and
 * the page keys use.
 */
#include "Console/GameConsole.h"
#include "Console/AutoCompleteHelp.h"
#include "Console/ConsoleFilters.h"
#include "Console/ConsoleServices.h"
#include "Console/InGame/ConsoleLineKinds.h"
#include "Console/InGame/ConsoleLineReaders.h"
#include "Console/InGame/GameConsoleVariables.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/WindowSystem/Clipboard.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <cmath>
#include <vector>

namespace {

constexpr COLOR colConsoleTop = 0xD0505050UL;
constexpr COLOR colConsoleBottom = 0xD0000020UL;
constexpr COLOR colConsoleBottomScrolled = 0xD0000050UL;
constexpr COLOR colInputBand = 0xD0000050UL;
constexpr COLOR colInputBandScrolled = 0xD0000080UL;
constexpr COLOR colStripTop = 0xD0505050UL;
// The strip's top colour with a zero alpha byte, so the strip fades out below the console.
constexpr COLOR colStripBottom = 0x00505050UL;
constexpr FLOAT fConsoleTextX = 10.0f;
constexpr FLOAT fConsoleStripHeight = 10.0f;
constexpr FLOAT fPopupX = 20.0f;
constexpr FLOAT fPopupWidth = 280.0f;
constexpr FLOAT fHelpBoxX = 305.0f;
constexpr FLOAT fHelpBoxWidth = 320.0f;

// Kinds are bits: a mask of -1 passes every kind except 0, which no mask passes.
BOOL PassesMask(INDEX iKind, INDEX iMask) { return (iKind & iMask) != 0; }

// A held line's text without the line feed it ends with.
CString HeldLineText(INDEX iLine) {
  CString strText;
  conGetConsoleLine(iLine - conGetOldestConsoleLine(), strText);
  INDEX ct = strText.Length();
  while (ct > 0 && (strText[ct - 1] == '\n' || strText[ct - 1] == '\r')) ct--;
  return strText.Left(ct);
}

void ConsoleQuad(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, COLOR colTop, COLOR colBottom) {
  gfuDrawSimpleQuad(Box3f(fX0, fY0, 0, fX1, fY1, 0), colTop, colTop, colBottom, colBottom);
}

}  // namespace

// Both callbacks get this object's address, so it must stay in place until the destructor has
// removed them.
CGameConsole::CGameConsole(const void *pvOwner, const char *strConnect, const IDENT &idClient)
    : gc_pvOwner(pvOwner), gc_strConnect(strConnect), gc_idClient(idClient) {
  gc_igcConsole.igc_strPrompt = "> ";
  gc_rccClient.AddCallback(MessageCallback, this);
  gc_rccClient.Connect(strConnect, idClient);
  conUpdateFilters();
  // Under the log's lock, so that no line falls between the listener and the
  // records of the lines before it.
  CSyncLock sl(con_logMain.log_smLock);
  conAddLogListener(LogListener, this);
  const INDEX iOldest = conGetOldestConsoleLine();
  const INDEX ctHeld = conGetConsoleLineCount();
  // A negative time marks lines from before the console; CollectRecentRows stops at the first one
  // it meets.
  const Time tmBefore = {-TIM_ONESECOND};
  for (INDEX i = 0; i < ctHeld; i++) {
    CConsoleLineInfo cli;
    cli.cli_iLine = iOldest + i;
    cli.cli_tmWritten = tmBefore;
    // The kind is asked for by index among the held lines, unlike cli_iLine, which stays valid
    // when old lines are dropped.
    cli.cli_iKind = conGetConsoleLineKind(i);
    gc_acliLines.push_back(cli);
  }
}

CGameConsole::~CGameConsole() {
  {
    // The listener is called under this lock, so once the removal is done no call can still be
    // using the console. The block releases the lock before the client disconnects.
    CSyncLock sl(con_logMain.log_smLock);
    conRemoveLogListener(LogListener, this);
  }
  gc_rccClient.RemoveCallback(MessageCallback, this);
  gc_rccClient.Disconnect();
}

void CGameConsole::LogListener(void *pvConsole, ULONG ulLevel, const char *, INDEX) {
  CGameConsole *pgc = (CGameConsole *)pvConsole;
  // Lines logged while another instance is current get no record here. Line numbers in
  // gc_acliLines therefore rise but may have gaps, and a record's index can't be worked out from
  // its line number.
  if (pgc->gc_pvOwner != (const void *)sysGetCurrentInstance()) return;
  // Called under the log's lock, after the line's record became the newest.
  const CLog &log = con_logMain;
  // The newest line's number since logging began: 20 dropped and 50 held give 69.
  const INDEX iLine = log.log_ctDroppedRecords + log.log_ctRecords - 1;
  std::deque<CConsoleLineInfo> &acli = pgc->gc_acliLines;
  // A line that was open when the console was made has its record already.
  if (acli.empty() || acli.back().cli_iLine < iLine) {
    // A line that already has its record keeps its first time and kind when the listener is called
    // for it again.
    CConsoleLineInfo cli;
    cli.cli_iLine = iLine;
    cli.cli_tmWritten = timGetRealTime();
    cli.cli_iKind = (INDEX)ulLevel;
    acli.push_back(cli);
  }
  while (!acli.empty() && acli.front().cli_iLine < log.log_ctDroppedRecords) acli.pop_front();
}

void CGameConsole::MessageCallback(void *pvConsole, INDEX iType, CRConMessage &rcm) {
  ((CGameConsole *)pvConsole)->OnMessage(iType, rcm);
}

void CGameConsole::SetOpen(BOOL bOpen) {
  gc_bOpen = bOpen;
  // -1 means the view follows the newest line, so opening forgets an earlier scroll position.
  if (bOpen) gc_iScroll = -1;
  else gc_ccpPopup.Close();
}

// Hides the recent lines by making them exactly as old as the stay time, which the age test in
// CollectRecentRows rejects. The records stay, so the open console still shows them.
void CGameConsole::ExpireRecent(void) {
  CSyncLock sl(con_logMain.log_smLock);
  const Time tmNow = timGetRealTime();
  const Time tmStay = timFromSeconds(con_fLastLinesStayTime);
  for (CConsoleLineInfo &cli : gc_acliLines) {
    if (tmNow - cli.cli_tmWritten < tmStay) cli.cli_tmWritten = tmNow - tmStay;
  }
}

// ---- layout and drawing

void CGameConsole::Layout(FLOAT fViewWidth, FLOAT fViewHeight, const CFontInstance *pfi) {
  // The corrected ratio is written back to the variable itself. The finite test comes first
  // because clamp would let a NaN through.
  if (!std::isfinite(con_fHeightRatio)) con_fHeightRatio = 0.333f;
  con_fHeightRatio = std::clamp(con_fHeightRatio, 0.1f, 0.9f);
  const CFont *pfnt = pfi != nullptr ? pfi->GetFont() : nullptr;
  if (pfnt == nullptr) {
    // Without a font there are no page lines, so CollectOpenRows gives no rows.
    gc_fLineHeight = gc_fCharWidth = gc_fConsoleHeight = 0.0f;
    gc_ctPageLines = 0;
  } else {
    // The added 1 separates the rows and keeps the divisor below from being zero, even for a tiny
    // scale.
    gc_fLineHeight = std::floor((FLOAT)pfnt->fnt_pixScrCellHeight * pfi->fi_fScale) + 1.0f;
    // A proportional instance has no fixed width of its own: the font's
    // fixed cell is the unit the prompt is measured in.
    PIX pixCell = pfi->GetFixedWidth();
    if (pixCell <= 0) pixCell = pfnt->fnt_pixScrCellFixWidth;
    gc_fCharWidth = (FLOAT)pixCell * pfi->fi_fScale * (pfi->fi_fCharFixSpacing + 1.0f) * pfi->fi_fAspect;
    // Only whole lines fit: a view 480 high at ratio 0.333 with lines of 13 gives 159.84 / 13, so
    // 12 lines and a height of 156. One of them is the input line, which leaves 11 for a page.
    const FLOAT fLines = std::floor(std::max(fViewHeight, 0.0f) * con_fHeightRatio / gc_fLineHeight);
    gc_fConsoleHeight = gc_fLineHeight * fLines;
    gc_ctPageLines = std::max<INDEX>((INDEX)fLines - 1, 0);
  }
  gc_fViewWidth = fViewWidth;
  gc_igcConsole.igc_fHeight = gc_fConsoleHeight;
  gc_igcConsole.igc_fLineHeight = gc_fLineHeight;
  gc_igcConsole.igc_fCharWidth = gc_fCharWidth;
}

// Gives the index of the record at the bottom of the view, or -1 when none passes the filter.
// gc_iScroll is a line number, not an index, so dropped records don't shift the view. If that line
// is gone or filtered out, the next older one that passes is taken: at 40, with 38, 39 and 42
// passing, it is 39. The caller holds the log's lock.
INDEX CGameConsole::CurrentRecord(void) const {
  const INDEX iMask = conGetMainFilterMask();
  const INDEX ct = (INDEX)gc_acliLines.size();
  INDEX iFirstPassing = -1;
  for (INDEX i = ct - 1; i >= 0; i--) {
    const CConsoleLineInfo &cli = gc_acliLines[(size_t)i];
    if (!PassesMask(cli.cli_iKind, iMask)) continue;
    if (gc_iScroll < 0 || cli.cli_iLine <= gc_iScroll) return i;
    iFirstPassing = i;
  }
  // Scrolled back past every line held: the oldest that passes.
  return iFirstPassing;
}

void CGameConsole::CollectOpenRows(CStaticStackArray<SConsoleTextRow> &actr) {
  CSyncLock sl(con_logMain.log_smLock);
  const INDEX iMask = conGetMainFilterMask();
  INDEX ctDrawn = 0;
  for (INDEX i = CurrentRecord(); i >= 0 && ctDrawn < gc_ctPageLines; i--) {
    const CConsoleLineInfo &cli = gc_acliLines[(size_t)i];
    if (!PassesMask(cli.cli_iKind, iMask)) continue;
    SConsoleTextRow &ctr = actr.Push();
    ctr.ctr_strText = HeldLineText(cli.cli_iLine);
    ctr.ctr_fX = fConsoleTextX;
    // Rows are stacked upwards from just above the input line: with a height of 156 and lines of
    // 13 the first is at 131, the next at 118.
    ctr.ctr_fY = gc_fConsoleHeight - 2.0f * gc_fLineHeight + 1.0f - gc_fLineHeight * (FLOAT)ctDrawn;
    ctr.ctr_col = 0xFF000000UL | conGetLineKindColor(cli.cli_iKind);
    ctDrawn++;
  }
}

void CGameConsole::CollectRecentRows(CStaticStackArray<SConsoleTextRow> &actr, const Time &tmNow) {
  CSyncLock sl(con_logMain.log_smLock);
  if (con_iLastLines <= 0) return;
  const FLOAT fStay = con_fLastLinesStayTime, fFade = con_fLastLinesFadeTime;
  const INDEX iMask = conGetLastLinesFilterMask();
  std::vector<INDEX> aiShown;
  for (INDEX i = (INDEX)gc_acliLines.size() - 1; i >= 0 && (INDEX)aiShown.size() < con_iLastLines; i--) {
    const CConsoleLineInfo &cli = gc_acliLines[(size_t)i];
    // Lines older than the console are never recent.
    if (cli.cli_tmWritten.value < 0) break;
    const FLOAT fAge = timToSeconds(tmNow - cli.cli_tmWritten);
    // Records are in order of time, so the first one too old ends the search. Written as a
    // negation, the test also stops when the stay time is NaN.
    if (!(fAge < fStay)) break;
    // Filtered lines don't use up the con_iLastLines allowance.
    if (PassesMask(cli.cli_iKind, iMask)) aiShown.push_back(i);
  }
  // The oldest at the top.
  for (INDEX k = 0; k < (INDEX)aiShown.size(); k++) {
    const CConsoleLineInfo &cli = gc_acliLines[(size_t)aiShown[aiShown.size() - 1 - (size_t)k]];
    const FLOAT fRemaining = fStay - timToSeconds(tmNow - cli.cli_tmWritten);
    ULONG ulAlpha = 255;
    // A fade time of zero, or one longer than the stay time, turns fading off. With a stay of 5
    // and a fade of 1, a line aged 4.75 has 0.25 left and gets alpha 63.
    if (fFade != 0.0f && fFade <= fStay && fRemaining < fFade) {
      ulAlpha = (ULONG)std::clamp(255.0f * fRemaining / fFade, 0.0f, 255.0f);
    }
    SConsoleTextRow &ctr = actr.Push();
    ctr.ctr_strText = CString(conGetLineKindTag(cli.cli_iKind)) + HeldLineText(cli.cli_iLine);
    ctr.ctr_fX = fConsoleTextX;
    ctr.ctr_fY = 1.0f + gc_fLineHeight * (FLOAT)k;
    // The alpha is merged with OR, so the kind's colour must leave its top byte clear or the fade
    // is lost.
    ctr.ctr_col = (ulAlpha << 24) | conGetLineKindColor(cli.cli_iKind);
  }
}

void CGameConsole::DrawOpen(void) {
  const BOOL bScrolled = gc_iScroll >= 0;
  const FLOAT fW = gc_fViewWidth, fH = gc_fConsoleHeight, fLine = gc_fLineHeight;
  // Backgrounds go first and the popup last, since later drawing covers earlier. The sizes come
  // from Layout, which must have run for this frame.
  ConsoleQuad(0, 0, fW, fH, colConsoleTop, bScrolled ? colConsoleBottomScrolled : colConsoleBottom);
  const COLOR colBand = bScrolled ? colInputBandScrolled : colInputBand;
  ConsoleQuad(0, fH - fLine, fW, fH, colBand, colBand);
  ConsoleQuad(0, fH, fW, fH + fConsoleStripHeight, colStripTop, colStripBottom);
  CStaticStackArray<SConsoleTextRow> actr;
  CollectOpenRows(actr);
  for (INDEX i = 0; i < actr.Count(); i++) {
    gfxDrawText3D(actr[i].ctr_strText, Vector3f(actr[i].ctr_fX, actr[i].ctr_fY, 0), actr[i].ctr_col);
  }
  conDrawInputLine(gc_igcConsole);
  conDrawInputCursor(gc_igcConsole);
  if (gc_ccpPopup.IsOpen()) {
    gc_ccpPopup.Render(fPopupX, fH + 4.0f, fPopupWidth, fLine);
    conDrawHelpBox(gc_ccpPopup, fHelpBoxX, fH + 4.0f, fHelpBoxWidth, fLine);
  }
}

void CGameConsole::DrawRecent(void) {
  CStaticStackArray<SConsoleTextRow> actr;
  CollectRecentRows(actr, timGetRealTime());
  for (INDEX i = 0; i < actr.Count(); i++) {
    gfxDrawText3D(actr[i].ctr_strText, Vector3f(actr[i].ctr_fX, actr[i].ctr_fY, 0), actr[i].ctr_col);
  }
}

void CGameConsole::Render(CDrawPort *pdp, CFontInstance *pfi) {
  // Comes before the early return so that the client is updated while the console is closed, too.
  gc_rccClient.Update();
  // Closed without recent lines asked for, it leaves the device as it is.
  if (!gc_bOpen && con_iLastLines <= 0) return;
  // The texts and the cursor measure and draw with the console's font.
  CFontInstance *pfiConsole = nullptr, *pfiBefore = nullptr;
  if (!conBeginConsoleDrawing(pdp, pfi, &pfiConsole, &pfiBefore)) return;
  // The lines are read under the log's lock and drawn after it is let go:
  // drawing takes other locks, whose holders may be logging.
  Layout((FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight(), pfiConsole);
  if (gc_bOpen) DrawOpen();
  else DrawRecent();
  // The default font is shared with other drawing, so the one found at the start is put back.
  gfxSetDefaultFont(pfiBefore);
}

// ---- scrolling

void CGameConsole::Scroll(INDEX iDelta) {
  // Moves the view by iDelta lines that pass the filter, negative towards older ones; INT_MIN goes
  // to the oldest and INT_MAX back to the newest. With 10, 12 and 13 passing and 11 filtered out,
  // -2 from the newest ends at 10.
  CSyncLock sl(con_logMain.log_smLock);
  const INDEX iMask = conGetMainFilterMask();
  const INDEX ct = (INDEX)gc_acliLines.size();
  INDEX iNewest = -1, iOldest = -1;
  for (INDEX i = 0; i < ct; i++) {
    if (!PassesMask(gc_acliLines[(size_t)i].cli_iKind, iMask)) continue;
    if (iOldest < 0) iOldest = i;
    iNewest = i;
  }
  // Leaving here when nothing passes also guarantees that CurrentRecord finds a valid record
  // below.
  if (iDelta == INT_MAX || iNewest < 0) {
    gc_iScroll = -1;
    return;
  }
  INDEX iRecord = CurrentRecord();
  if (iDelta == INT_MIN) {
    iRecord = iOldest;
  } else {
    const INDEX iStep = iDelta > 0 ? +1 : -1;
    for (SQUAD ctLeft = iDelta > 0 ? (SQUAD)iDelta : -(SQUAD)iDelta; ctLeft > 0; ctLeft--) {
      INDEX iNext = iRecord + iStep;
      while (iNext >= 0 && iNext < ct && !PassesMask(gc_acliLines[(size_t)iNext].cli_iKind, iMask)) iNext += iStep;
      // At either end the view stays on the last passing line reached, even if steps are left.
      if (iNext < 0 || iNext >= ct) break;
      iRecord = iNext;
    }
  }
  // Reaching the newest line stores -1 rather than its number, so the view follows new lines
  // again.
  gc_iScroll = iRecord == iNewest ? -1 : gc_acliLines[(size_t)iRecord].cli_iLine;
}

// ---- keys and edits

void CGameConsole::MoveCursor(INDEX iOffset) {
  // Sends the offset, not the resulting position, so mirror and server must have started from the
  // same cursor.
  CRConInputWrapper &rciw = gc_igcConsole.igc_ilInput;
  rciw.SetCursor(rciw.GetCursor() + iOffset);
  gc_rccClient.SendCursorOffset(iOffset);
}

void CGameConsole::SetCursor(INDEX iPosition) {
  gc_igcConsole.igc_ilInput.SetCursor(iPosition);
  gc_rccClient.SendSetOffset(iPosition);
}

// Deletes to the right of the cursor, so callers that delete backwards move the cursor first.
void CGameConsole::DeleteForward(INDEX ctChars) {
  if (ctChars <= 0) return;
  gc_igcConsole.igc_ilInput.DeleteChars(ctChars);
  gc_rccClient.SendDeleteString(ctChars);
}

void CGameConsole::InsertText(const char *strText) {
  if (strText == nullptr || strText[0] == 0) return;
  CRConInputWrapper &rciw = gc_igcConsole.igc_ilInput;
  // Read before the insertion, so the final position doesn't depend on what InsertString does to
  // the cursor: 2 characters put in at 3 end at 5.
  const INDEX iCursor = rciw.GetCursor();
  const INDEX ctText = (INDEX)strlen(strText);
  rciw.InsertString(strText);
  gc_rccClient.SendInsertString(strText);
  rciw.SetCursor(iCursor + ctText);
  gc_rccClient.SendCursorOffset(ctText);
}

void CGameConsole::ApplySelection(void) {
  const CRConChoiceItem *prcci = gc_ccpPopup.GetSelected();
  if (prcci == nullptr) return;
  const CString strLine = prcci->rcci_strFullLine;
  const INDEX iCursor = prcci->rcci_iCursorOffset;
  CRConInputWrapper &rciw = gc_igcConsole.igc_ilInput;
  // The text is set before the cursor, on both sides, because the choice's offset refers to its
  // full line.
  rciw.SetString(strLine);
  gc_rccClient.SendSetString(strLine);
  rciw.SetCursor(iCursor);
  gc_rccClient.SendSetOffset(iCursor);
}

void CGameConsole::Paste(const char *strText) {
  if (strText == nullptr || strText[0] == 0) return;
  // Lines at "\n" ("\r\n" read as one), a last empty piece not counted.
  std::vector<CString> astrLines;
  std::string strLine;
  for (const char *pch = strText; *pch != 0; pch++) {
    // Only a "\r" right before "\n" is dropped; a lone one becomes a blank below.
    if (*pch == '\r' && pch[1] == '\n') continue;
    if (*pch == '\n') {
      astrLines.push_back(strLine.c_str());
      strLine.clear();
      continue;
    }
    // Control characters reach the line as blanks only.
    strLine += ((UBYTE)*pch < 32 || *pch == 127) ? ' ' : *pch;
  }
  if (!strLine.empty()) astrLines.push_back(strLine.c_str());
  // Several lines are executed one by one and leave the input line alone, while a single line is
  // only inserted. So "a\r\nb" runs two commands and "a\n" just types "a".
  if (astrLines.size() > 1) {
    for (const CString &str : astrLines) gc_rccClient.SendExecute(str);
  } else if (astrLines.size() == 1) {
    InsertText(astrLines[0]);
  }
}

// FALSE means the key isn't the console's: the popup is left as it is and OnKey may insert the
// typed text.
BOOL CGameConsole::OnConsoleKey(ULONG ulKey, ULONG ulModifiers) {
  const BOOL bCtrl = (ulModifiers & GCM_CTRL) != 0;
  const BOOL bShift = (ulModifiers & GCM_SHIFT) != 0;
  const BOOL bPopup = gc_ccpPopup.IsOpen();
  CRConInputWrapper &rciw = gc_igcConsole.igc_ilInput;
  // Keys that end in a request for a list, in applying a choice or in
  // scrolling keep the popup; the other keys of the table close it.
  BOOL bKeepPopup = FALSE;
  switch (ulKey) {
    case GCK_ESCAPE: break;
    case GCK_BACKSPACE:
      if (bCtrl) {
        // The count must be saved before the cursor moves: from position 5 it goes to 0, then 5
        // characters are deleted.
        const INDEX ctBefore = rciw.GetCursor();
        SetCursor(0);
        DeleteForward(ctBefore);
      } else if (rciw.GetCursor() > 0) {
        // The guard above matters: at position 0 there is nothing to the left, and the deletion
        // would take the character after the cursor.
        MoveCursor(-1);
        DeleteForward(1);
      }
      break;
    case GCK_ENTER:
    case GCK_NUMENTER:
      // The line must be sent before it is cleared.
      gc_rccClient.SendExecute(rciw.GetString());
      rciw.SetString("");
      gc_rccClient.SendSetString("");
      break;
    case GCK_UP:
    case GCK_DOWN:
      // The popup has already handled this key in OnKey, so this copies its current selection into
      // the line.
      if (bPopup) ApplySelection();
      else gc_rccClient.SendHistoryList(ulKey == GCK_UP ? -1 : 0);
      bKeepPopup = TRUE;
      break;
    case GCK_LEFT: MoveCursor(-1); break;
    case GCK_RIGHT: MoveCursor(+1); break;
    case GCK_DELETE: DeleteForward(bCtrl ? rciw.GetString().Length() - rciw.GetCursor() : 1); break;
    case GCK_HOME:
      if (bCtrl) {
        Scroll(INT_MIN);
        bKeepPopup = TRUE;
      } else {
        SetCursor(0);
      }
      break;
    case GCK_END:
      if (bCtrl) {
        Scroll(INT_MAX);
        bKeepPopup = TRUE;
      } else {
        SetCursor(rciw.GetString().Length());
      }
      break;
    case GCK_PAGEUP:
    case GCK_PAGEDOWN: {
      if (bPopup && !bCtrl) {
        ApplySelection();
      } else {
        // The page size is 0 before the first Layout or in a very low view; at least 1 keeps the
        // key working.
        const INDEX ctLines = bCtrl ? std::max<INDEX>(gc_ctPageLines, 1) : 1;
        Scroll(ulKey == GCK_PAGEUP ? -ctLines : +ctLines);
      }
      bKeepPopup = TRUE;
      break;
    }
    case GCK_SPACE:
      // A plain space goes back to OnKey to be typed as text.
      if (!bCtrl) return FALSE;
      [[fallthrough]];
    case GCK_TAB:
      if (bPopup) ApplySelection();
      else gc_rccClient.SendAutoCompleteList();
      bKeepPopup = TRUE;
      break;
    case GCK_V:
      if (!bCtrl) return FALSE;
      Paste(wndGetClipboard().ec_strText);
      break;
    case GCK_PERIOD:
      if (bShift || bCtrl) return FALSE;
      // Inserted here because returning TRUE stops OnKey from typing it. The insertion must
      // precede the request, so that the list is asked for the line with the period.
      InsertText(".");
      gc_rccClient.SendAutoCompleteList();
      bKeepPopup = TRUE;
      break;
    default: return FALSE;
  }
  if (!bKeepPopup) gc_ccpPopup.Close();
  return TRUE;
}

BOOL CGameConsole::OnKey(ULONG ulKey, const char *strTyped) {
  const ULONG ulModifiers = wnd_pWindowSystem != nullptr ? wnd_pWindowSystem->GetModifierState() : 0;
  BOOL bHandled = FALSE;
  // The popup comes first, since OnConsoleKey applies whatever is selected afterwards. Both may
  // act on the same key.
  if (gc_ccpPopup.IsOpen()) bHandled = gc_ccpPopup.OnKey(ulKey, ulModifiers);
  if (OnConsoleKey(ulKey, ulModifiers)) bHandled = TRUE;
  if (bHandled || strTyped == nullptr) return bHandled;
  // The key's text, printable 7-bit characters only, at most 4.
  char achText[5] = {};
  INDEX ct = 0;
  for (INDEX i = 0; i < 4 && strTyped[i] != 0; i++) {
    const UBYTE ub = (UBYTE)strTyped[i];
    if (ub >= 32 && ub < 127) achText[ct++] = (char)ub;
  }
  if (ct == 0) return FALSE;
  InsertText(achText);
  gc_ccpPopup.Close();
  return TRUE;
}

// ---- the server's messages

void CGameConsole::OnMessage(INDEX iType, CRConMessage &rcm) {
  switch (iType) {
    case RMT_INPUTCHANGED: {
      // The fields are read in the order they lie in the message, even when a flag says that one
      // doesn't matter.
      const INDEX iTextChanged = rcm.ReadIndex();
      const CString strText = rcm.ReadString();
      const INDEX iCursorChanged = rcm.ReadIndex();
      const INDEX iCursor = rcm.ReadIndex();
      CRConInputWrapper &rciw = gc_igcConsole.igc_ilInput;
      // Goes straight to the wrapper, not through the editing methods, so the server's change
      // isn't sent back to it. The text comes before the cursor, which refers to the new text.
      if (iTextChanged != 0 && strText != rciw.GetString()) rciw.SetString(strText);
      if (iCursorChanged != 0 && iCursor != rciw.GetCursor()) rciw.SetCursor(iCursor);
      break;
    }
    case RMT_AUTOCOMPLETELIST: ShowChoices(rcm, CCP_KIND_AUTOCOMPLETE); break;
    case RMT_HISTORYLIST: ShowChoices(rcm, CCP_KIND_HISTORY); break;
    default: break;
  }
}

void CGameConsole::ShowChoices(CRConMessage &rcm, const char *strKind) {
  CConsoleChoicePopup &ccp = gc_ccpPopup;
  // The old kind and selection must be saved before Read replaces the choices.
  const IDENT idPrevious = ccp.ccp_idKind;
  CString strPrevious;
  if (const CRConChoiceItem *prcci = ccp.GetSelected()) strPrevious = prcci->rcci_strName;
  CRConInputChoices &rcic = ccp.ccp_rcicChoices;
  const BOOL bRead = rcic.Read(rcm);
  const CString strWord = rcm.ReadString();
  const INDEX iTag = rcm.ReadIndex();
  const INDEX ct = rcic.Count();
  if (!bRead || ct == 0) {
    ccp.Close();
    return;
  }
  ccp.ccp_idKind = IDENT(strKind);
  ccp.ccp_iFirstVisible = 0;
  ccp.ccp_ctVisibleRows = CCP_VISIBLE_ROWS;
  // Wraps any tag into the list: of 5 choices, -1 picks index 4 and 7 picks index 2. The wide type
  // keeps the addition from overflowing.
  ccp.ccp_iSelected = (INDEX)(((SQUAD)iTag % ct + ct) % ct);
  INDEX ctPrefixed = 0, iPrefixed = -1;
  for (INDEX i = 0; i < ct; i++) {
    if (!strHasPrefixNoCase(rcic[i].rcci_strName, strWord)) continue;
    ctPrefixed++;
    iPrefixed = i;
  }
  // A selection that still fits the typed word is kept by name, ahead of the tag, because its
  // index may differ in the new list.
  if (!strPrevious.IsEmpty() && strHasPrefixNoCase(strPrevious, strWord)) {
    for (INDEX i = 0; i < ct; i++) {
      if (strCompareNoCase(rcic[i].rcci_strName, strPrevious) != 0) continue;
      ccp.ccp_iSelected = i;
      break;
    }
  }
  // A single candidate for a new list completes at once.
  const BOOL bSingle = idPrevious != ccp.ccp_idKind && ctPrefixed == 1;
  // iPrefixed is the last match found, which is the only one here.
  if (bSingle) ccp.ccp_iSelected = iPrefixed;
  ccp.FollowSelection();
  // The choice goes into the line as soon as the list arrives, without waiting for a key. Closing
  // must come after it, as it needs the popup's selection.
  ApplySelection();
  if (bSingle) ccp.Close();
}
