#pragma once
// The running game's chat console: a line the player types a message into
// after the prompt while it is open, the history of the lines sent and
// received, and while it is closed a short-lived display of the newest
// lines. Enter sends the line (in a local game only to the game's log and
// the history, there being no other player to read it) and closes the
// console; Escape closes it without sending.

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

// The history keeps this many of the newest lines.
#define CC_MAX_LINES 1000

// A recent line as the closed console draws it.
struct SChatRecentRow {
  CString crr_strText;
  FLOAT crr_fY;
  UBYTE crr_ubOpacity;
};

class CChatConsole {
public:
  BOOL cc_bOpen = FALSE;
  // The prompt and the typed text with its caret; its height, line height
  // and character width are the layout's.
  CInGameConsole cc_igcConsole;
  // The history texts (oldest first) with the arrival times of the newest
  // and the chat sound.
  CConsoleLines cc_clLines;
  // The layout of the last frame (pixels).
  INDEX cc_pixLineHeight = 0;
  INDEX cc_pixHeight = 0;
  INDEX cc_pixWidth = 0;
  INDEX cc_pixCharWidth = 0;
  INDEX cc_pixLowestLineY = 0;
  INDEX cc_ctHistoryLines = 0;
  // Lines the history is scrolled back by.
  INDEX cc_iScroll = 0;
  // Of the newest lines, how many still show while closed.
  INDEX cc_ctRecent = 0;
  COLOR cc_colHistoryTop = 0xA0000050UL;
  COLOR cc_colHistoryBottom = 0xA0000020UL;
  COLOR cc_colInputLine = 0xD0000070UL;
  COLOR cc_acolStrip[4] = {0xA0000050UL, 0xA0000050UL, 0, 0};

  CChatConsole() { cc_igcConsole.igc_strPrompt = "> "; }
  BOOL IsOpen(void) const { return cc_bOpen; }
  void Show(void) { cc_bOpen = TRUE; }
  void Hide(void) { cc_bOpen = FALSE; }
  // Closed, the typed text, the caret, the scroll and the history cleared.
  void Reset(void);
  // A typed character (13 sends, 27 closes, 8 deletes before the caret).
  void OnKey(ULONG ulKey);
  // A line arrives: into the history (the oldest goes past CC_MAX_LINES)
  // and the recent lines, with the chat sound.
  void AddLine(const char *strLine);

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
};
