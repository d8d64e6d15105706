#pragma once
// The log: every diagnostic of the program. Messages are formatted from "%1"
// templates, tagged with their level, kept in a 16 KiB history and written to
// standard output and up to three files. The history lets a file opened late
// still begin with everything logged before it.
//
//   conInfo("Loaded %1 in %2 ms\n", strName, iMilliseconds);
//   conLogText(LL_WARNING, strFromScript);   // outside text: never a template
//
// Works from the first instruction of the program: the log state is constant
// initialised and its lock is recursive, so listeners may log themselves.

#include "Engine/Base/Types.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Sync/Sync.h"
#include <cstdio>

class CExceptionContext;
class CString;

// Levels: bit values, one level per message.
#define LL_LOG      ((ULONG)0x01)
#define LL_TRACE    ((ULONG)0x02)
#define LL_INFO     ((ULONG)0x04)
#define LL_DEBUG    ((ULONG)0x08)
#define LL_WARNING  ((ULONG)0x10)
#define LL_ERROR    ((ULONG)0x20)
#define LL_FATAL    ((ULONG)0x40)
#define LL_ALL      ((ULONG)0xFFFFFFFF)

// Channels: the routing table of the log's text outputs, in routing order.
// The standard output's two routes print a piece at most once, the first that
// takes its level. A tag is written as a restricted write: it reaches only
// the channels that allow restricted writes (lc_bWriteTags).
#define LOG_CHANNELS        6
#define LCH_STDOUT_INFO     0   // standard output, info only
#define LCH_STDOUT          1   // standard output, debug and above
#define LCH_SPARE           2   // never given an output
#define LCH_PROGRAMLOG      3   // file: the program's log, mode "w"
#define LCH_ALLLOG          4   // file: "log:/All.log", mode "a"
#define LCH_EXTRA           5   // file, not opened by the program itself
#define LCH_FIRSTFILE       3

// History ring: records {level byte, 16-bit little-endian length, text}.
#define LOG_HISTORY_SIZE    16384
#define LOG_MAX_RECORD_TEXT 16381

// A line's tag and first piece are joined in a buffer of this size when they fit.
#define LOG_JOINED_PIECE    512

// conPrintF formats into a buffer of this size; longer output is cut.
#define LOG_PRINTF_BUFFER   2048

// Entries of a recent-report list (conReportOnce).
#define LOG_REPORTONCE_COUNT 10

// The recent reports of conReportOnce (Engine/Base/Log/RecentReports.h). The
// list of the calling thread's current execution environment; null when it
// holds no output-once environment, or before the core has registered where
// the lists are (its output-once environments, at start-up).
struct SRecentReports;
SRecentReports *conGetCurrentRecentReports(void);
typedef SRecentReports *(*FRecentReportsSource)(void);
void conSetRecentReportsSource(FRecentReportsSource pfSource);

// Called under the log lock after each completed line with the line's level
// and its text as kept in the history (no tag; the line feed included).
typedef void (*FLogLineListener)(void *pvUserData, ULONG ulLevel, const char *pchLine, INDEX ctLength);

struct SLogChannel {
  ULONG lc_ulMask;        // levels that reach the channel
  BOOL lc_bWriteTags;     // allowed in a restricted write: whether tags are written to it
  FILE *lc_pFile;         // channels 3..5 only; null when none
};

struct SLogListener {
  FLogLineListener ll_pfCallback;
  void *ll_pvUserData;
};

// The whole log state. The program has one (con_logMain, behind the con*
// functions); tests make their own.
class CLog {
public:
  CSyncMutex log_smLock;
  BOOL log_bLineOpen = FALSE;
  ULONG log_ulOpenLevel = 0;          // level of the open line
  INDEX log_ctLines = 0;              // lines completed since start
  INDEX log_ctTagWidth = 6;           // 7 once a header was written
  BOOL log_bNotifyListeners = TRUE;
  // Null: the process's standard output (sysPrintToStandardOutput); a log of
  // a test's own prints into its own stream, silenced in stealth mode alike.
  FILE *log_pfStandardOutput = nullptr;
  SLogChannel log_alcChannels[LOG_CHANNELS] = {
    {LL_INFO, TRUE, nullptr},
    {~(LL_LOG | LL_TRACE | LL_INFO), TRUE, nullptr},
    {LL_ALL, TRUE, nullptr},
    {LL_ALL, TRUE, nullptr},
    {~LL_TRACE, TRUE, nullptr},
    {LL_ALL, TRUE, nullptr},
  };

  // History ring.
  UBYTE log_aubHistory[LOG_HISTORY_SIZE] = {};
  INDEX log_iHistoryWrite = 0;        // next byte to write
  INDEX log_ctHistoryUsed = 0;        // bytes in use
  INDEX log_iRecordLength = -1;       // the current record's length field, -1 none
  INDEX log_ctRecordText = 0;         // text bytes of the current record
  BOOL log_bRecordCut = FALSE;        // the current record reached its limit
  INDEX log_ctRecords = 0;            // records in the ring
  INDEX log_iOldestRecord = 0;        // where the oldest record starts
  INDEX log_ctDroppedRecords = 0;     // dropped since start

  // Line listeners (C heap: the log must not depend on the memory manager).
  SLogListener *log_allListeners = nullptr;
  INDEX log_ctListeners = 0;
  INDEX log_ctListenerCapacity = 0;
  BOOL log_bNotifying = FALSE;        // lines a listener logs are not notified again
  // The line the listeners are told, NUL-terminated: one line at a time is
  // told, under the lock, so one buffer serves every line without a block.
  char log_achNotifyLine[LOG_MAX_RECORD_TEXT + 1] = {};

  // Formats and writes one message (a failed format writes the template and
  // "<STRING FORMATTING ERROR>").
  void WriteLog(ULONG ulLevel, const char *strTemplate, const SFormatArgs &args);
  // Writes a text as it is (any bytes, any length), cut into lines.
  void WriteText(ULONG ulLevel, const char *pchText, INDEX ctLength);
  // Writes one piece of a line: it may end with a line feed, and holds no other.
  void WriteLogText(ULONG ulLevel, const char *pchText, INDEX ctLength);
  // Routes one piece of text of the open line's level to the text outputs:
  // printed at most once, then written to each open file of the level and
  // flushed. A restricted write reaches only the outputs that allow it.
  void WriteText(const char *pchText, INDEX ctLength, BOOL bRestricted);
  // Starts a new history record for a line of that level.
  void BufferLogByte(ULONG ulLevel);

  // Opens a channel's file (channels 3..5; mode "w" or "a", the file is opened
  // with the mode followed by "+"). A new, empty file gets the UTF-8 signature.
  // A file that cannot be opened leaves the channel without one; false then.
  BOOL OpenChannel(const char *strFileName, INDEX iChannel, const char *strMode);
  void CloseChannel(INDEX iChannel);
  // Writes the header and the history (the levels in the channel's mask).
  void WriteHeader(INDEX iChannel);
  void SetChannelMask(INDEX iChannel, ULONG ulMask);
  void SetChannelTags(INDEX iChannel, BOOL bWriteTags);

  // The level's tag in the current width ("???:  " for an unknown level).
  const char *GetTag(ULONG ulLevel) const;

  void AddListener(FLogLineListener pfCallback, void *pvUserData);
  void RemoveListener(FLogLineListener pfCallback, void *pvUserData);
  void NotifyListeners(ULONG ulLevel, const char *pchLine, INDEX ctLength);

  // The text of the iBack-th newest history record (0 the newest, possibly
  // the open line); its level, or 0 when there is no such record.
  ULONG GetRecentLine(INDEX iBack, CString &strLine);

  // Closes the files and frees the listener list (for log objects that end).
  void Shutdown(void);

private:
  void PrintToStandardOutput(const char *pchText, INDEX ctLength);
  // A line's tag (a restricted write) and its first piece.
  void WriteTagAndText(const char *pchText, INDEX ctLength);
  // Whether every output that takes the level allows restricted writes.
  BOOL TakesRestrictedAsPlain(ULONG ulLevel) const;
  void EndLine(void);
  BOOL PutHistoryByte(UBYTE ub);
  void DropOldestRecord(void);
  void AppendHistory(const char *pchText, INDEX ctLength);
  INDEX ReadRecordLength(INDEX iRecord) const;
  // Where the iBack-th newest record starts; -1 when there is none.
  INDEX FindRecentRecord(INDEX iBack) const;
  // Copies the record's text (its length as ReadRecordLength gives it).
  void CopyRecordText(INDEX iRecord, char *pchText) const;
};

// The program's log.
extern constinit CLog con_logMain;

// ---- writers

void conWriteLog(ULONG ulLevel, const char *strTemplate, const SFormatArgs &args);

// The level-first form.
template<class... Args> void conWriteLogF(ULONG ulLevel, const char *strTemplate, const Args &...args) {
  conWriteLog(ulLevel, strTemplate, SFormatArgArray<Args...>(args...).Get());
}
template<class... Args> void conLog(const char *strTemplate, const Args &...args) {
  conWriteLog(LL_LOG, strTemplate, SFormatArgArray<Args...>(args...).Get());
}
template<class... Args> void conTrace(const char *strTemplate, const Args &...args) {
  conWriteLog(LL_TRACE, strTemplate, SFormatArgArray<Args...>(args...).Get());
}
template<class... Args> void conInfo(const char *strTemplate, const Args &...args) {
  conWriteLog(LL_INFO, strTemplate, SFormatArgArray<Args...>(args...).Get());
}
template<class... Args> void conDebug(const char *strTemplate, const Args &...args) {
  conWriteLog(LL_DEBUG, strTemplate, SFormatArgArray<Args...>(args...).Get());
}
template<class... Args> void conWarning(const char *strTemplate, const Args &...args) {
  conWriteLog(LL_WARNING, strTemplate, SFormatArgArray<Args...>(args...).Get());
}
template<class... Args> void conError(const char *strTemplate, const Args &...args) {
  conWriteLog(LL_ERROR, strTemplate, SFormatArgArray<Args...>(args...).Get());
}

// Plain text, never read as a template: for text from scripts, files, peers
// or users. Any bytes, any length; line feeds split it into lines.
void conLogText(ULONG ulLevel, const char *strText);
void conLogText(ULONG ulLevel, const char *pchText, INDEX ctLength);

// The script-callable writers in their C++ form: one text at error or warning
// level, logged as "%1".
void conErrorF(const char *strText);
void conWarningF(const char *strText);

// C printf rules into a LOG_PRINTF_BUFFER-byte buffer (longer output is cut at
// a character boundary), logged at info level.
void conPrintF(const char *strFormat, ...) __attribute__((format(printf, 1, 2)));

// Logs the message unless the same level and text (ASCII case ignored) is
// among the last ten reported on this thread.
// Logs unless the same level and text (ASCII case ignored) is among the last
// ten reports of the calling thread's current execution environment. Without
// an output-once environment there the code guard trips and nothing is logged.
void conReportOnceV(ULONG ulLevel, const char *strTemplate, const SFormatArgs &args);
template<class... Args> void conReportOnce(ULONG ulLevel, const char *strTemplate, const Args &...args) {
  conReportOnceV(ulLevel, strTemplate, SFormatArgArray<Args...>(args...).Get());
}

// ---- the lower level

// One piece of a line (ends with its only line feed, or has none).
void conWriteLogText(ULONG ulLevel, const char *pchText, INDEX ctLength);
void conBufferLogByte(ULONG ulLevel);
const char *conLogLevelTag(ULONG ulLevel);

// ---- channels

// Opens a channel's file; a file that cannot be opened leaves the channel
// without one, reports nothing and returns false.
BOOL conOpenLogChannel(CExceptionContext &ec, INDEX iChannel, const char *strFileName, const char *strMode);
void conCloseLogChannel(INDEX iChannel);
// Opens a log or report file ("w" or "a", with "+" and "b" as fopen takes
// them) readable and writable by the user only: logs can hold what a user
// typed, so they are always mode 0600, whether or not a secret is declared.
FILE *logOpenPrivateFile(const char *strSystemPath, const char *strMode);
void conWriteLogHeader(INDEX iChannel);
void conSetChannelMask(INDEX iChannel, ULONG ulMask);
// Lines held in the log's history (what a new console is filled with).
INDEX conGetLogLineCount(void);
void conSetChannelTags(INDEX iChannel, BOOL bWriteTags);

// "log:/" + the program's base name + ".log".
CString conGetDefaultLogFileName(void);
// What start-up does: channel 3 gets all levels and the program's log (mode
// "w"; null or empty: the default name), channel 4 "log:/All.log" (mode "a"),
// and each channel that got a file gets the header and the history.
void conOpenLogFiles(CExceptionContext &ec, const char *strProgramLog);

// ---- listeners (adding and removing them is a console service:
// Console/ConsoleServices.h)

void conNotifyLogListeners(ULONG ulLevel, const char *pchLine, INDEX ctLength);
void conSetNotifyLogListeners(BOOL bNotify);
