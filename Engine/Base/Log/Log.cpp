#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/RecentReports.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cerrno>
#include <cstdarg>
#include "Engine/Base/Log/LogFilePaths.h"
#include "Platform/PlatformPrint.h"
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>

constinit CLog con_logMain;

// Tags in both widths; the last entry stands for every unknown level.
static const char *const astrTags6[] = {"LOG:  ", "TRC:  ", "INF:  ", "DBG:  ", "WRN:  ", "ERR:  ", "FTL:  ", "???:  "};
static const char *const astrTags7[] = {"LOG:   ", "TRC:   ", "INF:   ", "DBG:   ", "WRN:   ", "ERR:   ", "FTL:   ", "???:   "};

static INDEX LevelIndex(ULONG ulLevel) {
  switch (ulLevel) {
    case LL_LOG: return 0;
    case LL_TRACE: return 1;
    case LL_INFO: return 2;
    case LL_DEBUG: return 3;
    case LL_WARNING: return 4;
    case LL_ERROR: return 5;
    case LL_FATAL: return 6;
    default: return 7;
  }
}

static BOOL IsFileChannel(INDEX iChannel) {
  return iChannel >= LCH_FIRSTFILE && iChannel < LOG_CHANNELS;
}

// The byte count of a text cut to at most ctMax bytes without splitting a
// UTF-8 sequence (a cut never backs off more than a sequence's length).
static INDEX CutAtCharBoundary(const char *pchText, INDEX ctLength, INDEX ctMax) {
  if (ctLength <= ctMax) return ctLength;
  INDEX ct = ctMax;
  for (INDEX iBack = 0; iBack < 3 && ct > 0 && ((UBYTE)pchText[ct] & 0xC0) == 0x80; iBack++) ct--;
  return ((UBYTE)pchText[ct] & 0xC0) == 0x80 ? ctMax : ct;
}

const char *CLog::GetTag(ULONG ulLevel) const {
  const INDEX i = LevelIndex(ulLevel);
  return log_ctTagWidth >= 7 ? astrTags7[i] : astrTags6[i];
}

// ---- writing

void CLog::WriteLog(ULONG ulLevel, const char *strTemplate, const SFormatArgs &args) {
  CSyncLock sl(log_smLock);
  CString strMessage = CString::VPrintF(strTemplate, args);
  WriteText(ulLevel, strMessage.ConstData(), strMessage.Length());
}

void CLog::WriteText(ULONG ulLevel, const char *pchText, INDEX ctLength) {
  if (pchText == nullptr || ctLength <= 0) return;
  CSyncLock sl(log_smLock);
  while (ctLength > 0) {
    const char *pchFeed = (const char *)memchr(pchText, '\n', (size_t)ctLength);
    const INDEX ctPiece = pchFeed != nullptr ? (INDEX)(pchFeed - pchText) + 1 : ctLength;
    WriteLogText(ulLevel, pchText, ctPiece);
    pchText += ctPiece;
    ctLength -= ctPiece;
  }
}

// Control bytes other than tab and line feed: written as "?", so that no
// text that reaches the log (a script's print among them) drives a terminal.
static BOOL IsControlByte(char ch) { return ((UBYTE)ch < 0x20 && ch != '\t' && ch != '\n') || ch == 0x7F; }

static BOOL HasControlByteIn(const char *pchText, INDEX ctLength) {
  UBYTE ubFound = 0;
  for (INDEX i = 0; i < ctLength; i++) {
    const UBYTE ub = (UBYTE)pchText[i];
    ubFound |= (UBYTE)((ub < 0x20) & (ub != '\t') & (ub != '\n')) | (UBYTE)(ub == 0x7F);
  }
  return ubFound != 0;
}

// Every line passes here: eight bytes are looked at at once. A word with no
// byte below 0x20 and no 0x7F holds none; only a word that may (the one with
// the line feed, a tab) is looked at byte by byte.
static BOOL HasControlByte(const char *pchText, INDEX ctLength) {
  constexpr UQUAD ulOnes = 0x0101010101010101ULL;
  constexpr UQUAD ulHigh = 0x8080808080808080ULL;
  INDEX i = 0;
  for (; i + 8 <= ctLength; i += 8) {
    UQUAD ul;
    memcpy(&ul, pchText + i, sizeof(ul));
    const UQUAD ulDel = ul ^ (ulOnes * 0x7F);
    const UQUAD ulMaybe = ((ul - ulOnes * 0x20) & ~ul & ulHigh) | ((ulDel - ulOnes) & ~ulDel & ulHigh);
    if (ulMaybe != 0 && HasControlByteIn(pchText + i, 8)) return TRUE;
  }
  return HasControlByteIn(pchText + i, ctLength - i);
}

void CLog::WriteLogText(ULONG ulLevel, const char *pchText, INDEX ctLength) {
  if (pchText == nullptr || ctLength <= 0) return;
  std::string strShown;
  if (HasControlByte(pchText, ctLength)) {
    strShown.assign(pchText, (size_t)ctLength);
    std::replace_if(strShown.begin(), strShown.end(), IsControlByte, '?');
    pchText = strShown.data();
  }
  CSyncLock sl(log_smLock);
  if (log_bLineOpen && log_ulOpenLevel != ulLevel) {
    AppendHistory("\n", 1);
    WriteText("\n", 1, FALSE);
    EndLine();
  }
  if (log_bLineOpen) {
    AppendHistory(pchText, ctLength);
    WriteText(pchText, ctLength, FALSE);
  } else {
    log_bLineOpen = TRUE;
    log_ulOpenLevel = ulLevel;
    BufferLogByte(ulLevel);
    AppendHistory(pchText, ctLength);
    WriteTagAndText(pchText, ctLength);
  }
  if (pchText[ctLength - 1] == '\n') EndLine();
}

BOOL CLog::TakesRestrictedAsPlain(ULONG ulLevel) const {
  for (INDEX iChannel = 0; iChannel < LOG_CHANNELS; iChannel++) {
    const SLogChannel &lc = log_alcChannels[iChannel];
    if (iChannel != LCH_SPARE && (lc.lc_ulMask & ulLevel) && !lc.lc_bWriteTags) return FALSE;
  }
  return TRUE;
}

// Most lines are one piece: tag and text then go to each output in one write,
// as one flush, when no output would take the one and not the other.
void CLog::WriteTagAndText(const char *pchText, INDEX ctLength) {
  const char *strTag = GetTag(log_ulOpenLevel);
  const INDEX ctTag = log_ctTagWidth;
  char achJoined[LOG_JOINED_PIECE];
  if (ctTag + ctLength <= (INDEX)sizeof(achJoined) && TakesRestrictedAsPlain(log_ulOpenLevel)) {
    memcpy(achJoined, strTag, (size_t)ctTag);
    memcpy(achJoined + ctTag, pchText, (size_t)ctLength);
    WriteText(achJoined, ctTag + ctLength, TRUE);
    return;
  }
  WriteText(strTag, ctTag, TRUE);
  WriteText(pchText, ctLength, FALSE);
}

// Counts the line, closes it, then tells the listeners (closed first, so a
// listener that logs starts a line of its own).
void CLog::EndLine(void) {
  log_ctLines++;
  log_bLineOpen = FALSE;
  if (!log_bNotifyListeners || log_ctListeners == 0 || log_bNotifying) return;
  // The line as the history keeps it; NULs included, so its true length goes along.
  const INDEX iRecord = FindRecentRecord(0);
  INDEX ctText = 0;
  if (iRecord >= 0) {
    ctText = ReadRecordLength(iRecord);
    CopyRecordText(iRecord, log_achNotifyLine);
  }
  log_achNotifyLine[ctText] = 0;
  NotifyListeners(log_ulOpenLevel, log_achNotifyLine, ctText);
}

void CLog::PrintToStandardOutput(const char *pchText, INDEX ctLength) {
  // The print takes a string: the piece is copied, on the stack when short.
  char achShort[512];
  std::string strLong;
  char *pchCopy = achShort;
  if (ctLength >= (INDEX)sizeof(achShort)) {
    strLong.resize((size_t)ctLength + 1);
    pchCopy = strLong.data();
  }
  memcpy(pchCopy, pchText, (size_t)ctLength);
  pchCopy[ctLength] = 0;
  // A finished line goes out at once: a pipe or a file that the program's
  // standard output is sent to holds every line even when the program is
  // killed.
  const BOOL bLineEnd = ctLength > 0 && pchText[ctLength - 1] == '\n';
  if (log_pfStandardOutput == nullptr) {
    sysPrintToStandardOutput(pchCopy);
    if (bLineEnd) fflush(stdout);
  } else if (!sysIsStealthMode()) {
    fputs(pchCopy, log_pfStandardOutput);
    if (bLineEnd) fflush(log_pfStandardOutput);
  }
}

// Straight to the system, as a flush after a buffered write would send it,
// without the copy into the stream's buffer: that buffer is empty between our
// writes (the header and the signature are flushed at once), so the order
// holds. A file that takes no more (a full disk) loses the piece; the log
// goes on.
static void WriteAndFlush(FILE *pf, const char *pchText, INDEX ctLength) {
  const int iFile = fileno(pf);
  while (ctLength > 0) {
    const ssize_t ctWritten = write(iFile, pchText, (size_t)ctLength);
    if (ctWritten < 0 && errno == EINTR) continue;
    if (ctWritten <= 0) return;
    pchText += ctWritten;
    ctLength -= (INDEX)ctWritten;
  }
}

void CLog::WriteText(const char *pchText, INDEX ctLength, BOOL bRestricted) {
  if (pchText == nullptr || ctLength <= 0) return;
  CSyncLock sl(log_smLock);
  const ULONG ulLevel = log_ulOpenLevel;
  for (INDEX iRoute = LCH_STDOUT_INFO; iRoute <= LCH_STDOUT; iRoute++) {
    const SLogChannel &lc = log_alcChannels[iRoute];
    if (!(lc.lc_ulMask & ulLevel) || (bRestricted && !lc.lc_bWriteTags)) continue;
    PrintToStandardOutput(pchText, ctLength);
    break;
  }
  for (INDEX iChannel = LCH_FIRSTFILE; iChannel < LOG_CHANNELS; iChannel++) {
    const SLogChannel &lc = log_alcChannels[iChannel];
    if (lc.lc_pFile == nullptr || !(lc.lc_ulMask & ulLevel) || (bRestricted && !lc.lc_bWriteTags)) continue;
    WriteAndFlush(lc.lc_pFile, pchText, ctLength);
  }
}

// ---- history

INDEX CLog::ReadRecordLength(INDEX iRecord) const {
  return (INDEX)log_aubHistory[(iRecord + 1) % LOG_HISTORY_SIZE] |
         ((INDEX)log_aubHistory[(iRecord + 2) % LOG_HISTORY_SIZE] << 8);
}

void CLog::DropOldestRecord(void) {
  const INDEX ctBytes = 3 + ReadRecordLength(log_iOldestRecord);
  log_iOldestRecord = (log_iOldestRecord + ctBytes) % LOG_HISTORY_SIZE;
  log_ctHistoryUsed -= ctBytes;
  log_ctRecords--;
  log_ctDroppedRecords++;
}

BOOL CLog::PutHistoryByte(UBYTE ub) {
  if (log_ctHistoryUsed >= LOG_HISTORY_SIZE) {
    // Never drop the record being written: its byte is lost instead.
    const BOOL bOldestIsCurrent = log_iRecordLength == (log_iOldestRecord + 1) % LOG_HISTORY_SIZE;
    if (log_ctRecords == 0 || bOldestIsCurrent) return FALSE;
    DropOldestRecord();
  }
  log_aubHistory[log_iHistoryWrite] = ub;
  log_iHistoryWrite = (log_iHistoryWrite + 1) % LOG_HISTORY_SIZE;
  log_ctHistoryUsed++;
  return TRUE;
}

void CLog::BufferLogByte(ULONG ulLevel) {
  CSyncLock sl(log_smLock);
  log_iRecordLength = -1;
  log_ctRecordText = 0;
  log_bRecordCut = FALSE;
  while (log_ctHistoryUsed > LOG_HISTORY_SIZE - 3 && log_ctRecords > 0) DropOldestRecord();
  if (log_ctRecords == 0) {
    log_iOldestRecord = log_iHistoryWrite;
    log_ctHistoryUsed = 0;
  }
  const INDEX iStart = log_iHistoryWrite;
  PutHistoryByte((UBYTE)ulLevel);
  PutHistoryByte(0);
  PutHistoryByte(0);
  log_iRecordLength = (iStart + 1) % LOG_HISTORY_SIZE;
  log_ctRecords++;
}

// A record keeps at most LOG_MAX_RECORD_TEXT bytes; the last one is kept for
// the line feed, so a cut line still ends as a line. Once cut, the rest of the
// line is dropped rather than joined to the cut.
void CLog::AppendHistory(const char *pchText, INDEX ctLength) {
  if (log_iRecordLength < 0 || ctLength <= 0) return;
  const BOOL bFeed = pchText[ctLength - 1] == '\n';
  INDEX ctText = bFeed ? ctLength - 1 : ctLength;
  const INDEX ctRoom = log_bRecordCut ? 0 : (LOG_MAX_RECORD_TEXT - 1) - log_ctRecordText;
  if (ctText > ctRoom) {
    ctText = CutAtCharBoundary(pchText, ctText, ctRoom > 0 ? ctRoom : 0);
    log_bRecordCut = TRUE;
  }
  INDEX ctStored = 0;
  for (INDEX i = 0; i < ctText;) {
    // Into free room in one piece up to the ring's end; a full ring drops
    // its oldest records byte by byte.
    INDEX ct = LOG_HISTORY_SIZE - log_ctHistoryUsed;
    if (ct <= 0) {
      if (PutHistoryByte((UBYTE)pchText[i])) ctStored++;
      i++;
      continue;
    }
    if (ct > ctText - i) ct = ctText - i;
    if (ct > LOG_HISTORY_SIZE - log_iHistoryWrite) ct = LOG_HISTORY_SIZE - log_iHistoryWrite;
    memcpy(log_aubHistory + log_iHistoryWrite, pchText + i, (size_t)ct);
    log_iHistoryWrite = (log_iHistoryWrite + ct) % LOG_HISTORY_SIZE;
    log_ctHistoryUsed += ct;
    ctStored += ct;
    i += ct;
  }
  if (bFeed && PutHistoryByte('\n')) ctStored++;
  log_ctRecordText += ctStored;
  log_aubHistory[log_iRecordLength] = (UBYTE)(log_ctRecordText & 0xFF);
  log_aubHistory[(log_iRecordLength + 1) % LOG_HISTORY_SIZE] = (UBYTE)(log_ctRecordText >> 8);
}

INDEX CLog::FindRecentRecord(INDEX iBack) const {
  if (iBack < 0 || iBack >= log_ctRecords) return -1;
  INDEX iRecord = log_iOldestRecord;
  if (iBack == 0 && log_iRecordLength >= 0) {
    // The record begun last is the newest (it is never dropped while it is
    // written), so every completed line reaches the listeners without a
    // walk through the whole ring.
    iRecord = (log_iRecordLength + LOG_HISTORY_SIZE - 1) % LOG_HISTORY_SIZE;
  } else {
    for (INDEX i = 0; i < log_ctRecords - 1 - iBack; i++) {
      iRecord = (iRecord + 3 + ReadRecordLength(iRecord)) % LOG_HISTORY_SIZE;
    }
  }
  return iRecord;
}

void CLog::CopyRecordText(INDEX iRecord, char *pchText) const {
  const INDEX ctText = ReadRecordLength(iRecord);
  const INDEX iText = (iRecord + 3) % LOG_HISTORY_SIZE;
  const INDEX ctFirst = ctText < LOG_HISTORY_SIZE - iText ? ctText : LOG_HISTORY_SIZE - iText;
  memcpy(pchText, log_aubHistory + iText, (size_t)ctFirst);
  memcpy(pchText + ctFirst, log_aubHistory, (size_t)(ctText - ctFirst));
}

ULONG CLog::GetRecentLine(INDEX iBack, CString &strLine) {
  CSyncLock sl(log_smLock);
  strLine.Clear();
  const INDEX iRecord = FindRecentRecord(iBack);
  if (iRecord < 0) return 0;
  strLine.str_pchText = strReallocBuffer(strLine.str_pchText, ReadRecordLength(iRecord));
  CopyRecordText(iRecord, strLine.str_pchText);
  return log_aubHistory[iRecord];
}

// ---- channels

FILE *logOpenPrivateFile(const char *strSystemPath, const char *strMode) {
  if (strSystemPath == nullptr || strMode == nullptr) return nullptr;
  int iFlags = O_CREAT | O_CLOEXEC;
  if (strMode[0] == 'w') iFlags |= O_TRUNC;
  else if (strMode[0] == 'a') iFlags |= O_APPEND;
  else return nullptr;
  iFlags |= strchr(strMode, '+') != nullptr ? O_RDWR : O_WRONLY;
  const int fd = open(strSystemPath, iFlags, 0600);
  if (fd < 0) return nullptr;
  // A file left by an older run keeps its mode when opened; narrow it.
  fchmod(fd, 0600);
  FILE *pf = fdopen(fd, strMode);
  if (pf == nullptr) close(fd);
  return pf;
}

BOOL CLog::OpenChannel(const char *strFileName, INDEX iChannel, const char *strMode) {
  CSyncLock sl(log_smLock);
  if (!IsFileChannel(iChannel)) return FALSE;
  CloseChannel(iChannel);
  if (strFileName == nullptr || strMode == nullptr) return FALSE;
  // "w" or "a", optionally "b"; opened for update and never inherited by
  // programs we start.
  if ((strMode[0] != 'w' && strMode[0] != 'a') || strlen(strMode) > 2 ||
      (strMode[1] != 0 && strMode[1] != 'b')) {
    return FALSE;
  }
  char achMode[8];
  snprintf(achMode, sizeof(achMode), "%s+e", strMode);
  CString strName(strFileName);
  logMakeDirectoryTree(strName.GetFileDirectory());
  FILE *pf = logOpenPrivateFile(logGetSystemPath(strName), achMode);
  if (pf == nullptr) return FALSE;
  if (fseek(pf, 0, SEEK_END) == 0 && ftell(pf) == 0) {
    static const UBYTE aubSignature[3] = {0xEF, 0xBB, 0xBF};
    fwrite(aubSignature, 1, sizeof(aubSignature), pf);
    fflush(pf);
  }
  log_alcChannels[iChannel].lc_pFile = pf;
  return TRUE;
}

void CLog::CloseChannel(INDEX iChannel) {
  CSyncLock sl(log_smLock);
  if (!IsFileChannel(iChannel) || log_alcChannels[iChannel].lc_pFile == nullptr) return;
  fclose(log_alcChannels[iChannel].lc_pFile);
  log_alcChannels[iChannel].lc_pFile = nullptr;
}

void CLog::WriteHeader(INDEX iChannel) {
  CSyncLock sl(log_smLock);
  if (!IsFileChannel(iChannel) || log_alcChannels[iChannel].lc_pFile == nullptr) return;
  const SLogChannel &lc = log_alcChannels[iChannel];
  FILE *pf = lc.lc_pFile;
  CString strHeader = CString::PrintF("\n\n        -------- %1 --------\n\n", "START OF LOG");
  fwrite(strHeader.ConstData(), 1, (size_t)strHeader.Length(), pf);
  log_ctTagWidth = 7;
  if (log_ctDroppedRecords > 0) {
    CString strMissing = CString::PrintF("(first %1 lines missing)\n", log_ctDroppedRecords);
    fwrite(strMissing.ConstData(), 1, (size_t)strMissing.Length(), pf);
  }
  // The replay honours the channel's mask, as later lines will.
  INDEX iRecord = log_iOldestRecord;
  for (INDEX iCount = 0; iCount < log_ctRecords; iCount++) {
    const ULONG ulLevel = log_aubHistory[iRecord];
    const INDEX ctText = ReadRecordLength(iRecord);
    const INDEX iText = (iRecord + 3) % LOG_HISTORY_SIZE;
    if (lc.lc_ulMask & ulLevel) {
      if (lc.lc_bWriteTags) fwrite(GetTag(ulLevel), 1, (size_t)log_ctTagWidth, pf);
      const INDEX ctFirst = ctText < LOG_HISTORY_SIZE - iText ? ctText : LOG_HISTORY_SIZE - iText;
      fwrite(log_aubHistory + iText, 1, (size_t)ctFirst, pf);
      fwrite(log_aubHistory, 1, (size_t)(ctText - ctFirst), pf);
    }
    iRecord = (iText + ctText) % LOG_HISTORY_SIZE;
  }
  fflush(pf);
}

void CLog::SetChannelMask(INDEX iChannel, ULONG ulMask) {
  CSyncLock sl(log_smLock);
  if (iChannel >= 0 && iChannel < LOG_CHANNELS) log_alcChannels[iChannel].lc_ulMask = ulMask;
}

void CLog::SetChannelTags(INDEX iChannel, BOOL bWriteTags) {
  CSyncLock sl(log_smLock);
  if (iChannel >= 0 && iChannel < LOG_CHANNELS) log_alcChannels[iChannel].lc_bWriteTags = bWriteTags;
}

// ---- listeners

void CLog::AddListener(FLogLineListener pfCallback, void *pvUserData) {
  if (pfCallback == nullptr) return;
  CSyncLock sl(log_smLock);
  if (log_ctListeners == log_ctListenerCapacity) {
    const INDEX ctNew = log_ctListenerCapacity + 8;
    void *pvNew = realloc(log_allListeners, sizeof(SLogListener) * (size_t)ctNew);
    if (pvNew == nullptr) return;
    log_allListeners = (SLogListener *)pvNew;
    log_ctListenerCapacity = ctNew;
  }
  log_allListeners[log_ctListeners++] = SLogListener{pfCallback, pvUserData};
}

void CLog::RemoveListener(FLogLineListener pfCallback, void *pvUserData) {
  CSyncLock sl(log_smLock);
  INDEX ctKept = 0;
  for (INDEX i = 0; i < log_ctListeners; i++) {
    const SLogListener &ll = log_allListeners[i];
    if (ll.ll_pfCallback == pfCallback && ll.ll_pvUserData == pvUserData) continue;
    log_allListeners[ctKept++] = ll;
  }
  log_ctListeners = ctKept;
}

void CLog::NotifyListeners(ULONG ulLevel, const char *pchLine, INDEX ctLength) {
  CSyncLock sl(log_smLock);
  if (log_bNotifying) return;
  log_bNotifying = TRUE;
  // A listener may remove itself or others; the index stays within the list.
  for (INDEX i = 0; i < log_ctListeners; i++) {
    const SLogListener ll = log_allListeners[i];
    ll.ll_pfCallback(ll.ll_pvUserData, ulLevel, pchLine, ctLength);
  }
  log_bNotifying = FALSE;
}

void CLog::Shutdown(void) {
  CSyncLock sl(log_smLock);
  for (INDEX iChannel = LCH_FIRSTFILE; iChannel < LOG_CHANNELS; iChannel++) CloseChannel(iChannel);
  free(log_allListeners);
  log_allListeners = nullptr;
  log_ctListeners = 0;
  log_ctListenerCapacity = 0;
}

// ---- the program's log

void conWriteLog(ULONG ulLevel, const char *strTemplate, const SFormatArgs &args) {
  con_logMain.WriteLog(ulLevel, strTemplate, args);
}

void conLogText(ULONG ulLevel, const char *strText) {
  if (strText == nullptr) return;
  con_logMain.WriteText(ulLevel, strText, (INDEX)strnlen(strText, 0x7FFFFFFF));
}

void conLogText(ULONG ulLevel, const char *pchText, INDEX ctLength) {
  con_logMain.WriteText(ulLevel, pchText, ctLength);
}

void conErrorF(const char *strText) { conLogText(LL_ERROR, strText); }
void conWarningF(const char *strText) { conLogText(LL_WARNING, strText); }

void conWriteLogText(ULONG ulLevel, const char *pchText, INDEX ctLength) {
  con_logMain.WriteLogText(ulLevel, pchText, ctLength);
}

void conBufferLogByte(ULONG ulLevel) { con_logMain.BufferLogByte(ulLevel); }

const char *conLogLevelTag(ULONG ulLevel) {
  CSyncLock sl(con_logMain.log_smLock);
  return con_logMain.GetTag(ulLevel);
}

BOOL conOpenLogChannel(CExceptionContext &ec, INDEX iChannel, const char *strFileName, const char *strMode) {
  (void)ec;  // a file that cannot be opened is not an error of the caller's
  return con_logMain.OpenChannel(strFileName, iChannel, strMode);
}

void conCloseLogChannel(INDEX iChannel) { con_logMain.CloseChannel(iChannel); }
void conWriteLogHeader(INDEX iChannel) { con_logMain.WriteHeader(iChannel); }
void conSetChannelMask(INDEX iChannel, ULONG ulMask) { con_logMain.SetChannelMask(iChannel, ulMask); }
INDEX conGetLogLineCount(void) {
  CSyncLock sl(con_logMain.log_smLock);
  return con_logMain.log_ctRecords;
}
void conSetChannelTags(INDEX iChannel, BOOL bWriteTags) { con_logMain.SetChannelTags(iChannel, bWriteTags); }

CString conGetDefaultLogFileName(void) {
  return "log:/" + logGetExecutablePath().GetFileBaseName() + ".log";
}

void conOpenLogFiles(CExceptionContext &ec, const char *strProgramLog) {
  CString strLogName = (strProgramLog != nullptr && strProgramLog[0] != 0) ? CString(strProgramLog)
                                                                           : conGetDefaultLogFileName();
  conSetChannelMask(LCH_PROGRAMLOG, LL_ALL);
  if (conOpenLogChannel(ec, LCH_PROGRAMLOG, strLogName, "w")) conWriteLogHeader(LCH_PROGRAMLOG);
  if (conOpenLogChannel(ec, LCH_ALLLOG, "log:/All.log", "a")) conWriteLogHeader(LCH_ALLLOG);
}

void conNotifyLogListeners(ULONG ulLevel, const char *pchLine, INDEX ctLength) {
  con_logMain.NotifyListeners(ulLevel, pchLine, ctLength);
}

void conSetNotifyLogListeners(BOOL bNotify) {
  CSyncLock sl(con_logMain.log_smLock);
  con_logMain.log_bNotifyListeners = bNotify;
}

// ---- printf and report once

void conPrintF(const char *strFormat, ...) {
  char achBuffer[LOG_PRINTF_BUFFER];
  va_list args;
  va_start(args, strFormat);
  const int iResult = vsnprintf(achBuffer, sizeof(achBuffer), strFormat != nullptr ? strFormat : "", args);
  va_end(args);
  if (iResult <= 0) return;
  const INDEX ctLength = CutAtCharBoundary(achBuffer, (INDEX)strlen(achBuffer), LOG_PRINTF_BUFFER - 1);
  conLogText(LL_INFO, achBuffer, ctLength);
}

// Set before main by the core.
static constinit FRecentReportsSource _pfRecentReportsSource = nullptr;

void conSetRecentReportsSource(FRecentReportsSource pfSource) { _pfRecentReportsSource = pfSource; }

SRecentReports *conGetCurrentRecentReports(void) {
  const FRecentReportsSource pfSource = _pfRecentReportsSource;
  return pfSource != nullptr ? pfSource() : nullptr;
}

void conReportOnceV(ULONG ulLevel, const char *strTemplate, const SFormatArgs &args) {
  CSyncLock sl(con_logMain.log_smLock);
  SRecentReports *prr = conGetCurrentRecentReports();
  if (CODEGUARD_CHECK(prr == nullptr)) return;
  SRecentReports &rr = *prr;
  CString strMessage = CString::VPrintF(strTemplate, args);
  for (INDEX i = rr.rr_ctEntries - 1; i >= 0; i--) {
    if (rr.rr_aulLevel[i] == ulLevel && strCompareNoCase(rr.rr_astrText[i], strMessage) == 0) return;
  }
  if (rr.rr_ctEntries == LOG_REPORTONCE_COUNT) {
    for (INDEX i = 1; i < LOG_REPORTONCE_COUNT; i++) {
      rr.rr_astrText[i - 1] = std::move(rr.rr_astrText[i]);
      rr.rr_aulLevel[i - 1] = rr.rr_aulLevel[i];
    }
    rr.rr_ctEntries--;
  }
  rr.rr_astrText[rr.rr_ctEntries] = strMessage;
  rr.rr_aulLevel[rr.rr_ctEntries] = ulLevel;
  rr.rr_ctEntries++;
  con_logMain.WriteText(ulLevel, strMessage.ConstData(), strMessage.Length());
}
