// The replace history: pairs of an old file name (or a prefix ending in '*')
// and its new name, read once at project start and applied to every name the
// stock is asked for.

#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Sync/Sync.h"

namespace {

// A pair as read, with the parts before the '*' of each side when both
// have one (a prefix pair).
struct SReplacePair {
  CString rp_strPattern;
  CString rp_strReplacement;
  BOOL rp_bPrefix = FALSE;
  CString rp_strPrefix;
  CString rp_strNewPrefix;
};

struct SReplaceHistory {
  CSyncMutex rh_smLock;
  CStaticStackArray<SReplacePair> rh_arpPairs;
  // The pairs' count, kept beside them under the lock: every stock look-up
  // asks whether there is any, without the lock.
  INDEX rh_ctPairs = 0;
};

SReplaceHistory &History(void) {
  static SReplaceHistory *prh = new SReplaceHistory;
  return *prh;
}

void AddPair(SReplaceHistory &rh, const CString &strPattern, const CString &strReplacement) {
  SReplacePair &rp = rh.rh_arpPairs.Push();
  rp.rp_strPattern = strPattern;
  rp.rp_strReplacement = strReplacement;
  const INDEX iStarPattern = strFindCharExact(strPattern, '*');
  const INDEX iStarReplacement = strFindCharExact(strReplacement, '*');
  rp.rp_bPrefix = iStarPattern >= 0 && iStarReplacement >= 0;
  if (rp.rp_bPrefix) {
    rp.rp_strPrefix = strPattern.Left(iStarPattern);
    rp.rp_strNewPrefix = strReplacement.Left(iStarReplacement);
  }
}

// One pair applied to the current name: a whole name is replaced; a prefix
// pair replaces the first occurrence of its prefix in a name that begins
// with it.
void ApplyPair(CString &strName, const SReplacePair &rp) {
  if (strCompareNoCase(strName, rp.rp_strPattern) == 0) {
    strName = rp.rp_strReplacement;
    return;
  }
  if (!rp.rp_bPrefix || !strHasPrefixNoCase(strName, rp.rp_strPrefix)) return;
  const INDEX iAt = strFindNoCase(strName, rp.rp_strPrefix);
  if (iAt < 0) return;
  CString strResult = strName.Left(iAt);
  strResult += rp.rp_strNewPrefix;
  strResult += strName.ConstData() + iAt + rp.rp_strPrefix.Length();
  strName = strResult;
}

// Splits one trimmed, non-empty line into its two strings; false when the
// line is malformed.
BOOL ParseHistoryLine(const CString &strLine, CString &strPattern, CString &strReplacement) {
  const char *pch = strLine.ConstData();
  if (pch[0] == '"') {
    // "pattern" "replacement"
    const INDEX iEnd1 = strFindCharExact(pch + 1, '"');
    if (iEnd1 < 0) return FALSE;
    strPattern = strMid(pch, 1, iEnd1);
    const char *pchRest = pch + 1 + iEnd1 + 1;
    if (pchRest[0] != ' ' || pchRest[1] != '"') return FALSE;
    const INDEX iEnd2 = strFindCharExact(pchRest + 2, '"');
    if (iEnd2 < 0 || pchRest[2 + iEnd2 + 1] != 0) return FALSE;
    strReplacement = strMid(pchRest + 2, 0, iEnd2);
    return TRUE;
  }
  if (strFindCharExact(pch, '"') >= 0) return FALSE;
  const INDEX iSpace = strFindCharExact(pch, ' ');
  if (iSpace < 0 || strFindCharExact(pch + iSpace + 1, ' ') >= 0) return FALSE;
  strPattern = strLine.Left(iSpace);
  strReplacement = CString(pch + iSpace + 1);
  return TRUE;
}

}  // namespace

BOOL resIsValidResourceFileName(const char *strName) {
  const char *pch = strNonNull(strName);
  if (pch[0] == 0 || pch[0] == '/' || pch[0] == '$') return FALSE;
  return filIsServablePath(pch);
}

CString resRemapFileName(const char *strName) {
  CString strResult = strNonNull(strName);
  SReplaceHistory &rh = History();
  CSyncLock sl(rh.rh_smLock);
  const INDEX ctPairs = rh.rh_arpPairs.Count();
  if (ctPairs == 0) return strResult;
  CString strRemapped = strResult;
  for (INDEX i = 0; i < ctPairs; i++) ApplyPair(strRemapped, rh.rh_arpPairs[i]);
  // Content can only move to other content: a result that left it is not used.
  if (strRemapped != strResult && !filIsContentPath(strRemapped)) return strResult;
  return strRemapped;
}

void resLoadReplaceHistory(const char *strFile) {
  if (!filFileExists(strFile)) {
    conError("Replace history '%1' file doesn't exits\n", strNonNull(strFile));
    return;
  }
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFile, "r");
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return;
  }
  resReadReplaceHistory(strm, strFile);
}

void resReadReplaceHistory(CStream &strm, const char *strFile) {
  CExceptionContext ec;
  strm.SkipUTF8Mark_t(ec);
  SReplaceHistory &rh = History();
  INDEX iLine = 0;
  while (!ec.HasException() && !strm.IsAtEOF()) {
    CString strLine = strm.ReadLine_t(ec);
    if (ec.HasException()) break;
    iLine++;
    strLine.Trim();
    if (strLine.IsEmpty()) continue;
    CString strPattern, strReplacement;
    BOOL bOK = ParseHistoryLine(strLine, strPattern, strReplacement);
    if (bOK) {
      strPattern.Trim();
      strReplacement.Trim();
      strPattern.ReplaceAll("\\", "/");
      strReplacement.ReplaceAll("\\", "/");
      // Both sides must stay inside the content: a history is data.
      bOK = !strPattern.IsEmpty() && !strReplacement.IsEmpty() && filIsContentPath(strPattern) &&
            filIsContentPath(strReplacement);
    }
    if (!bOK) {
      conError("Error when parsing %1 file in line %2 .\n", strNonNull(strFile), iLine);
      continue;
    }
    CSyncLock sl(rh.rh_smLock);
    AddPair(rh, strPattern, strReplacement);
    __atomic_store_n(&rh.rh_ctPairs, rh.rh_arpPairs.Count(), __ATOMIC_RELEASE);
  }
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void resAddFileNameReplacement(const char *strOld, const char *strNew) {
  SReplaceHistory &rh = History();
  CSyncLock sl(rh.rh_smLock);
  AddPair(rh, strNonNull(strOld), strNonNull(strNew));
  __atomic_store_n(&rh.rh_ctPairs, rh.rh_arpPairs.Count(), __ATOMIC_RELEASE);
}

void resClearReplaceHistory(void) {
  SReplaceHistory &rh = History();
  CSyncLock sl(rh.rh_smLock);
  rh.rh_arpPairs.Clear();
  __atomic_store_n(&rh.rh_ctPairs, 0, __ATOMIC_RELEASE);
}

INDEX resGetReplaceHistoryCount(void) {
  return __atomic_load_n(&History().rh_ctPairs, __ATOMIC_ACQUIRE);
}
