#pragma once
// The console the player opens over the running game. It is a client of the
// program's own remote-console server through the in-process protocol: every
// edit of its input line goes to the server as a request, and its line is a
// mirror of the one the server reports back, so that history, favourites,
// completion and the commands themselves are the server's. The lines it
// shows are read from the log's history ring. Closed, it shows the newest
// lines for a few seconds at the top of the view.
//
//   CGameConsole gc(ppiOwner, "local", IDENT("GameConsole"));
//   gc.SetOpen(TRUE);
//   gc.OnKey(ulKeyIndex, strTypedText);   // for each key press
//   gc.Render(pdp, pfiConsole);           // every frame, after the menus
//
// Main thread, except the log listener, which runs on whichever thread logs
// (under the log's lock, which guards the line records). The console's times
// are the real-time clock's: its lines come and go while the game is paused.

#include "Console/InputLineDrawing.h"
#include "Console/Clients/RConClient.h"
#include "Console/InGame/ConsoleChoicePopup.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include <deque>

class CDrawPort;
class CFontInstance;
class CRConMessage;
class CString;

// Key indexes of the keyboard table the console acts on.
#define GCK_V          67
#define GCK_PERIOD     72
#define GCK_ESCAPE     96
#define GCK_BACKSPACE  98
#define GCK_TAB        99
#define GCK_ENTER      101
#define GCK_SPACE      102
#define GCK_UP         128
#define GCK_DOWN       129
#define GCK_LEFT       130
#define GCK_RIGHT      131
#define GCK_DELETE     133
#define GCK_HOME       134
#define GCK_END        135
#define GCK_PAGEUP     136
#define GCK_PAGEDOWN   137
#define GCK_NUMENTER   165

// Modifier bits of the window system's modifier state.
#define GCM_CTRL  0x80000000UL
#define GCM_SHIFT 0x20000000UL

// One line of the log as the console knows it.
struct CConsoleLineInfo {
  INDEX cli_iLine = 0;   // absolute number in the log's history
  Time cli_tmWritten = {0};
  INDEX cli_iKind = 0;   // ConsoleMessageType
};

// A text the console draws: where, in which colour (alpha included).
struct SConsoleTextRow {
  CString ctr_strText;
  FLOAT ctr_fX = 0.0f;
  FLOAT ctr_fY = 0.0f;
  COLOR ctr_col = 0;
};

class CGameConsole {
public:
  const void *gc_pvOwner;           // the project instance; lines are recorded while it is current
  CString gc_strConnect;            // what the client was connected with
  IDENT gc_idClient;
  CRConClient gc_rccClient;
  // The mirror of the server's line (its igc_ilInput, without history or
  // favourites), the prompt "> " and the geometry the input line is drawn with.
  CInGameConsole gc_igcConsole;
  std::deque<CConsoleLineInfo> gc_acliLines;  // oldest first; guarded by the log's lock
  CConsoleChoicePopup gc_ccpPopup;
  BOOL gc_bOpen = FALSE;
  INDEX gc_iScroll = -1;            // the line shown at the bottom; -1 follows the newest
  // Geometry of the last layout (pixels).
  FLOAT gc_fLineHeight = 0.0f;
  FLOAT gc_fCharWidth = 0.0f;
  FLOAT gc_fViewWidth = 0.0f;
  FLOAT gc_fConsoleHeight = 0.0f;
  INDEX gc_ctPageLines = 0;

  // Connects the client with the connect string and identifier, registers
  // the message handler and the log listener, and gives every line already
  // in the log a record one second before time 0, so that none of them
  // shows among the recent lines.
  CGameConsole(const void *pvOwner, const char *strConnect, const IDENT &idClient);
  ~CGameConsole();
  CGameConsole(const CGameConsole &) = delete;
  CGameConsole &operator=(const CGameConsole &) = delete;

  BOOL IsOpen(void) const { return gc_bOpen; }
  // Closing closes the popup too; opening follows the newest line.
  void SetOpen(BOOL bOpen);
  // The client's frame, then the layout and the open console or the recent
  // lines (read under the log's lock, drawn after it).
  void Render(CDrawPort *pdp, CFontInstance *pfi);
  // A key press (key index of the keyboard table) with the text it typed (up
  // to 4 bytes, ending at a zero; may be null): the popup's keys, then the
  // console's; when neither takes it, its text is typed. TRUE when handled.
  BOOL OnKey(ULONG ulKey, const char *strTyped);
  // Every recent line ages to the stay time, so none shows any more.
  void ExpireRecent(void);

  // The layout for a view of that size with the font (the height ratio
  // clamped and written back). Without a font no line fits.
  void Layout(FLOAT fViewWidth, FLOAT fViewHeight, const CFontInstance *pfi);
  // Scrolls by lines that pass the main filter (towards newer for positive
  // counts); the lowest INDEX goes to the oldest line, the highest follows.
  void Scroll(INDEX iDelta);
  // What the open console and the recent lines draw (after Layout).
  void CollectOpenRows(CStaticStackArray<SConsoleTextRow> &actr);
  void CollectRecentRows(CStaticStackArray<SConsoleTextRow> &actr, const Time &tmNow);
  // The server's message (the client's callback): RMT_INPUTCHANGED updates
  // the mirror, the completion and history lists open the popup.
  void OnMessage(INDEX iType, CRConMessage &rcm);
  // A choice list from the server for the popup of that kind.
  void ShowChoices(CRConMessage &rcm, const char *strKind);
  // The clipboard's text: several lines run as commands, one is typed.
  void Paste(const char *strText);
  // The line's edits, applied to the mirror and sent to the server.
  void InsertText(const char *strText);
  void ApplySelection(void);

private:
  static void LogListener(void *pvConsole, ULONG ulLevel, const char *pchLine, INDEX ctLength);
  static void MessageCallback(void *pvConsole, INDEX iType, CRConMessage &rcm);
  // The index of the record of the scroll position (the newest passing the
  // main filter when following); -1 for none.
  INDEX CurrentRecord(void) const;
  void DrawOpen(void);
  void DrawRecent(void);
  // The console's keys; FALSE for a key it leaves to typing.
  BOOL OnConsoleKey(ULONG ulKey, ULONG ulModifiers);
  void MoveCursor(INDEX iOffset);
  void SetCursor(INDEX iPosition);
  void DeleteForward(INDEX ctChars);
};
