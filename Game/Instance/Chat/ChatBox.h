#pragma once
// The running game's chat box: a line the player types a message into
// after the prompt while it is open, the log of the lines sent and
// received, and while it is closed a short-lived display of the newest
// lines. Enter sends the typed line through the first local player's brain
// (which leads it with the player's name and puts it in every machine's
// log) and keeps the box open; Enter on an empty line closes it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Console/InputLineDrawing.h"
#include "Console/ConsoleLines.h"

class CDrawPort;
class CFontInstance;

// Console variables: the open height as a share of the draw port's
// (clamped to 0.1..0.9 and written back), and how long a recent line
// stays while closed and over how much of its end it fades (seconds).
extern FLOAT ccn_fHeightRatio;
extern FLOAT ccn_fLineLifeTime;
extern FLOAT ccn_fLineFadeTime;

// The log keeps this many of the newest lines.
#define CC_MAX_LINES 1000

// A recent line as the closed box draws it.
struct SChatRecentRow {
  CString crr_strText;
  FLOAT crr_fY;
  UBYTE crr_ubOpacity;
};

class CChatBox {
public:
  BOOL cc_bOpen = FALSE;
  // The prompt and the typed text with its cursor (a byte offset, always
  // at a character's start); its height, line height and character width
  // are the layout's.
  CInGameConsole cc_igcConsole;
  // The log texts (oldest first) with the arrival times of the newest and
  // the chat sound.
  CConsoleLines cc_clLines;
  // The layout of the last frame (pixels).
  INDEX cc_pixLineHeight = 0;
  INDEX cc_pixHeight = 0;
  INDEX cc_pixWidth = 0;
  INDEX cc_pixCharWidth = 0;
  INDEX cc_pixLowestLineY = 0;
  // The log lines one page shows.
  INDEX cc_ctHistoryLines = 0;
  // Lines the log is scrolled back by from the newest; 0 shows the newest.
  INDEX cc_iScroll = 0;
  // Of the newest lines, how many still show while closed.
  INDEX cc_ctRecent = 0;
  // An edit changed the typed text; a paste clears it.
  BOOL cc_bEdited = FALSE;
  // The typed text as the deleting edits left it.
  CString cc_strTextCopy;
  COLOR cc_colHistoryTop = 0xA0000050UL;
  COLOR cc_colHistoryBottom = 0xA0000020UL;
  COLOR cc_colInputLine = 0xD0000070UL;
  COLOR cc_acolStrip[4] = {0xA0000050UL, 0xA0000050UL, 0, 0};

  CChatBox() { cc_igcConsole.igc_strPrompt = "> "; }
  BOOL IsOpen(void) const { return cc_bOpen; }
  void Show(void) { cc_bOpen = TRUE; }
  void Hide(void) { cc_bOpen = FALSE; }
  // Closed by the player: the typed text is dropped, the log stays.
  void Close(void);
  // Closed, the typed text, the cursor, the scroll and the log cleared.
  void Reset(void);
  // A line arrives: into the log (the oldest goes past CC_MAX_LINES) and
  // the recent lines, with the chat sound.
  void AddLine(const char *strLine);

  // A key press (key index of the keyboard table) with the text it typed
  // (up to 4 bytes, ending at a zero; may be null): the box's keys, else
  // the text goes in at the cursor.
  void OnInput(ULONG ulKey, const char *strTyped);
  // The box's keys, with Ctrl as the window system's modifier state holds
  // it; FALSE for a key it leaves to typing.
  BOOL OnKey(ULONG ulKey);
  // Bytes typed at the cursor, which moves past them; none do nothing.
  void InsertTyped(const char *pchBytes, INDEX ctBytes);
  // Enter: an empty line opens or closes the box, else the line goes to
  // the first local player's brain and the line empties.
  void Send(void);
  // A text pasted at the cursor: every line followed by a line break is
  // sent, the text after the last break stays typed.
  void Paste(const CString &strText);

  // The layout for a draw port of that size with the font (the height
  // ratio clamped and written back first). Without a font, no line fits.
  void Layout(PIX pixWidth, PIX pixHeight, const CFontInstance *pfi);
  // The recent lines to draw while closed at that time, the newest last
  // (lowest); lines past their life leave the recent count.
  void CollectRecentRows(CStaticStackArray<SChatRecentRow> &acrr, const Time &tmNow);
  // The frame's drawing into the main draw port with the console font;
  // the render step calls it whenever the game console is not open.
  void Render(CDrawPort *pdp, CFontInstance *pfi);

private:
  void RenderOpen(void);
  // The scroll of the oldest page: the line count less a page (0 or less
  // while the log fits one page).
  INDEX OldestPageScroll(void) const;
  // A deleting edit: the bytes from iFrom to iTo go, the cursor at iFrom,
  // the text changed and its copy refreshed.
  void DeleteText(INDEX iFrom, INDEX iTo);
};
