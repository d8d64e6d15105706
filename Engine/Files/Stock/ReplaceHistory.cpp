// The replace history: pairs of an old file name (or a prefix ending in '*')
// and its new name, read once at project start and applied to every name the
// stock is asked for.

#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stream.h"
#include "Engine/Base/Exception.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/StringFunctions.h"
#include "Engine/Base/StaticStackArray.h"
#include "Engine/Base/Sync.h"

namespace {

struct SReplaceHistory {
  CSyncMutex rh_smLock;
  CStaticStackArray<CString> rh_astrPatterns;
  CStaticStackArray<CString> rh_astrReplacements;
};

SReplaceHistory &History(void) {
  static SReplaceHistory *prh = new SReplaceHistory;
  return *prh;
}

// One pair applied to the current name.
void ApplyPair(CString &strName, const CString &strPattern, const CString &strReplacement) {
  if (strCompareNoCase(strName, strPattern) == 0) {
    strName = strReplacement;
    return;
  }
  const INDEX iStarPattern = strFindCharExact(strPattern, '*');
  const INDEX iStarReplacement = strFindCharExact(strReplacement, '*');
  if (iStarPattern < 0 || iStarReplacement < 0) return;
  const CString strPrefix = strPattern.Left(iStarPattern);
  const CString strNewPrefix = strReplacement.Left(iStarReplacement);
  if (!strHasPrefixNoCase(strName, strPrefix)) return;
  const INDEX iAt = strFindNoCase(strName, strPrefix);
  if (iAt < 0) return;
  CString strResult = strName.Left(iAt);
  strResult += strNewPrefix;
  strResult += strName.ConstData() + iAt + strPrefix.Length();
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
  const INDEX ctPairs = rh.rh_astrPatterns.Count();
  if (ctPairs == 0) return strResult;
  CString strRemapped = strResult;
  for (INDEX i = 0; i < ctPairs; i++) ApplyPair(strRemapped, rh.rh_astrPatterns[i], rh.rh_astrReplacements[i]);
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
    rh.rh_astrPatterns.Push(strPattern);
    rh.rh_astrReplacements.Push(strReplacement);
  }
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void resClearReplaceHistory(void) {
  SReplaceHistory &rh = History();
  CSyncLock sl(rh.rh_smLock);
  strClearStringArrays(rh.rh_astrPatterns, rh.rh_astrReplacements);
}

INDEX resGetReplaceHistoryCount(void) {
  SReplaceHistory &rh = History();
  CSyncLock sl(rh.rh_smLock);
  return rh.rh_astrPatterns.Count();
}
