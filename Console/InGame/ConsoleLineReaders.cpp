#include "Console/InGame/ConsoleLineReaders.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

// A record is a kind byte, a 14-bit length (low byte, then the low 6 bits
// of the high one) and its text.
INDEX RecordTextLength(const CLog &log, INDEX iRecord) {
  return (INDEX)log.log_aubHistory[(iRecord + 1) % LOG_HISTORY_SIZE] |
         (((INDEX)log.log_aubHistory[(iRecord + 2) % LOG_HISTORY_SIZE] & 0x3F) << 8);
}

// Where the held line starts in the ring, walking from the oldest; -1 for
// no such line.
INDEX RecordOfLine(const CLog &log, INDEX iRelative) {
  if (iRelative < 0 || iRelative >= log.log_ctRecords) return -1;
  INDEX iRecord = log.log_iOldestRecord;
  for (INDEX i = 0; i < iRelative; i++) iRecord = (iRecord + 3 + RecordTextLength(log, iRecord)) % LOG_HISTORY_SIZE;
  return iRecord;
}

}  // namespace

INDEX conGetConsoleLineCount(CLog &log) {
  CSyncLock sl(log.log_smLock);
  const INDEX ctWritten = log.log_ctDroppedRecords + log.log_ctRecords;
  return ctWritten - log.log_ctDroppedRecords;
}

INDEX conGetOldestConsoleLine(CLog &log) {
  CSyncLock sl(log.log_smLock);
  return log.log_ctDroppedRecords;
}

INDEX conGetConsoleLineKind(INDEX iRelative, CLog &log) {
  CSyncLock sl(log.log_smLock);
  const INDEX iRecord = RecordOfLine(log, iRelative);
  return iRecord < 0 ? 0 : (INDEX)log.log_aubHistory[iRecord];
}

INDEX conGetConsoleLine(INDEX iRelative, CString &strText, CLog &log) {
  CSyncLock sl(log.log_smLock);
  strText.Clear();
  const INDEX iRecord = RecordOfLine(log, iRelative);
  if (iRecord < 0) return 0;
  const INDEX ctText = RecordTextLength(log, iRecord);
  if (ctText == 0) return (INDEX)log.log_aubHistory[iRecord];
  char *pch = strReallocBuffer(strText.str_pchText, ctText);
  strText.str_pchText = pch;
  // The text may wrap at the ring's end.
  const INDEX iText = (iRecord + 3) % LOG_HISTORY_SIZE;
  for (INDEX i = 0; i < ctText; i++) pch[i] = (char)log.log_aubHistory[(iText + i) % LOG_HISTORY_SIZE];
  return (INDEX)log.log_aubHistory[iRecord];
}
