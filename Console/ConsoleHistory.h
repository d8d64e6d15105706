#pragma once
// The command history of a console and the line the user types into: a
// search through the history by the typed prefix (the up and down keys of
// the in-game and the remote console), and the drawing of the in-game
// console's input line and cursor.
//
//   CConsoleHistory ch;  ch.AddEntry("say hello");
//   CConsoleInputLine il;  il.il_pchHistory = &ch;  il.SetText("sa");
//   conInputLineBrowseHistory(il, +1);   // il now holds "say hello"

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Console/ConsoleLines.h"

class CConsoleHistory {
public:
  CStaticStackArray<CString> ch_astrEntries;  // oldest first
  CString ch_strPrefix;        // what the current search looks for
  INDEX ch_iCurrent = -1;      // the entry the search stands on, -1 for none
  BOOL ch_bRestart = TRUE;     // the next search starts from the typed text
  INDEX ch_ctHold = 0;         // above 0, changes do not restart the search

  CConsoleHistory() { ch_astrEntries.SetAllocationStep(16); }
  // Appends the entry as the newest; restarts the search unless held.
  void AddEntry(const char *strEntry);
  // Marks the search for restart unless the history is held.
  void RequestRestart(void);
};

class CConsoleInputLine {
public:
  CString il_strText;
  INDEX il_iCursor = 0;                      // characters before the cursor
  CConsoleHistory *il_pchHistory = nullptr;  // not owned; null for none

  // Replace the text (the cursor goes to its end) or move the cursor within
  // it; either restarts the history search unless it is held.
  void SetText(const char *strText);
  void SetCursor(INDEX iCursor);
};

// The index of an entry (oldest first) that begins with the prefix, ASCII
// case ignored (an empty prefix matches every entry), or -1. Forwards it
// tries k+1 to the last entry, then with wrap 0 to k-1; backwards k-1 down
// to 0, then with wrap the last down to k+1. Entry k itself never answers;
// from k = -1 a backward search starts at the newest entry, a forward one
// at the oldest.
INDEX conHistoryFind(const CStaticStackArray<CString> &astrEntries, const char *strPrefix, INDEX k, BOOL bBackwards,
                     BOOL bWrap);
// The next entry of the history's search (with wrap) from its current
// position; a restarted search takes the typed text as its prefix and the
// start position as its position. The answer (-1 for none) becomes the
// current position.
INDEX conHistorySearch(CConsoleHistory &ch, const char *strTyped, INDEX iStart, BOOL bBackwards);
// Replaces the line's text with the next matching history entry: towards
// older entries for a direction above 0, newer ones otherwise. Without a
// history the code guard reports once and nothing changes.
void conInputLineBrowseHistory(CConsoleInputLine &il, INDEX iDirection);
// A copy of the line's current text.
CString conInputLineGetText(const CConsoleInputLine &il);
// Typing: the character before the cursor goes (nothing at the start),
// or the character goes in at the cursor; the cursor follows.
void conInputLineBackspace(CConsoleInputLine &il);
void conInputLineInsert(CConsoleInputLine &il, char ch);

// The in-game console as its input line is drawn: the prompt, the line,
// the console's height, its line height and its character width (pixels);
// and the lines it shows with their chat sound.
class CInGameConsole {
public:
  CString igc_strPrompt = "> ";
  CConsoleInputLine igc_ilInput;
  CConsoleLines igc_clLines;
  FLOAT igc_fHeight = 0.0f;
  FLOAT igc_fLineHeight = 16.0f;
  FLOAT igc_fCharWidth = 8.0f;
};
// The prompt at (10, y) and the text after it, in yellow, on the console's
// last line.
void conDrawInputLine(const CInGameConsole &igc);
// "_" in white after the text up to the cursor and the prompt.
void conDrawInputCursor(const CInGameConsole &igc);
