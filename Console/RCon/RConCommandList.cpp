/*
 * Holds commands in one array ordered by age, so browsing walks by index and trimming drops index
 * 0. Add keeps the rules on empty, equal and surplus entries, and Load feeds each line through it,
 * so a file gets the same treatment. Save writes in array order, which a later Load restores. File
 * errors end in the log; callers get no result.
 */
#include "Console/RCon/RConCommandList.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include <string>

namespace {

CString TrimmedCopy(const char *strText) {
  CString strTrimmed(strText != nullptr ? strText : "");
  strTrimmed.Trim();
  return strTrimmed;
}

}  // namespace

void CRConCommandList::Add(const char *strText) {
  const CString strCommand = TrimmedCopy(strText);
  if (strCommand.IsEmpty()) return;
  // With a maximum of 3, adding "B" to a, b, c gives a, c, B: the new spelling replaces the old.
  const INDEX iOld = Find(strCommand);
  if (iOld >= 0) rccl_astrCommands.RemoveAtKeepOrder(iOld);
  rccl_astrCommands.Push(strCommand);
  // The second condition ends the loop when the maximum is negative.
  while (rccl_astrCommands.Count() > rccl_ctMaxCount && rccl_astrCommands.Count() > 0) {
    rccl_astrCommands.RemoveAtKeepOrder(0);
  }
}

INDEX CRConCommandList::Find(const char *strText) const {
  const CString strCommand = TrimmedCopy(strText);
  for (INDEX i = 0; i < rccl_astrCommands.Count(); i++) {
    if (strCompareNoCase(rccl_astrCommands[i], strCommand) == 0) return i;
  }
  return -1;
}

void CRConCommandList::RemoveAt(INDEX iIndex) {
  if (iIndex >= 0 && iIndex < rccl_astrCommands.Count()) rccl_astrCommands.RemoveAtKeepOrder(iIndex);
}

CString CRConCommandList::Get(INDEX iIndex) const {
  const INDEX ctCommands = rccl_astrCommands.Count();
  if (ctCommands == 0) return CString();
  // With 5 entries, 7 gives index 2 and -5 gives index 0, but -1 stays -1 in C++ and gives the
  // empty string.
  const INDEX iAt = iIndex % ctCommands;
  return iAt >= 0 ? rccl_astrCommands[iAt] : CString();
}

void CRConCommandList::CollectPrefixed(const char *strPrefix, CStaticStackArray<CString> &astrOut) const {
  if (strPrefix == nullptr) strPrefix = "";
  for (INDEX i = 0; i < rccl_astrCommands.Count(); i++) {
    if (strHasPrefixNoCase(rccl_astrCommands[i], strPrefix)) astrOut.Push(rccl_astrCommands[i]);
  }
}

// With 5 entries and start 2, backwards tries 1, 0, 4, 3 and forwards tries 3, 4, 0, 1.
INDEX CRConCommandList::FindPrefixed(const char *strPrefix, INDEX iStart, BOOL bBackwards, BOOL bWrap) const {
  if (strPrefix == nullptr) strPrefix = "";
  const INDEX ctCommands = rccl_astrCommands.Count();
  auto matches = [&](INDEX i) { return strHasPrefixNoCase(rccl_astrCommands[i], strPrefix); };
  if (bBackwards) {
    // From no position the newest entry comes first.
    const INDEX iFrom = (iStart < 0 || iStart > ctCommands) ? ctCommands : iStart;
    for (INDEX i = iFrom - 1; i >= 0; i--) {
      if (matches(i)) return i;
    }
    if (bWrap) {
      for (INDEX i = ctCommands - 1; i > iFrom; i--) {
        if (matches(i)) return i;
      }
    }
  } else {
    const INDEX iFrom = iStart < -1 ? -1 : iStart;
    for (INDEX i = iFrom + 1; i < ctCommands; i++) {
      if (matches(i)) return i;
    }
    if (bWrap) {
      // The second bound serves a start beyond the end, such as 9 in a list of 5, where the index
      // would otherwise run past the last entry.
      for (INDEX i = 0; i < iFrom && i < ctCommands; i++) {
        if (matches(i)) return i;
      }
    }
  }
  return -1;
}

// Adds to what the list already holds; from a file with more commands than the maximum, the last
// ones remain. After a read error the lines added so far stay.
void CRConCommandList::Load(const char *strFileName) {
  if (strFileName == nullptr || strFileName[0] == 0 || !filFileExists(strFileName)) return;
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFileName, "rU");
  while (!ec.HasException() && !strm.IsAtEOF()) {
    const CString strLine = strm.ReadLine_t(ec);
    if (!ec.HasException()) Add(strLine);
  }
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void CRConCommandList::Save(const char *strFileName) const {
  if (strFileName == nullptr || strFileName[0] == 0) return;
  if (rccl_astrCommands.Count() == 0) {
    if (!filFileExists(strFileName)) return;
    CExceptionContext ec;
    filDeleteFile_t(ec, strFileName);
    if (ec.HasException()) conError("%1\n", ec.GetText());
    return;
  }
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFileName, "w");
  for (INDEX i = 0; i < rccl_astrCommands.Count() && !ec.HasException(); i++) {
    // A command line a client sent may hold line breaks: the file keeps it
    // as one line, so that it never loads back as several commands.
    std::string strLine(rccl_astrCommands[i].ConstData());
    for (char &ch : strLine) {
      if (ch == '\n' || ch == '\r') ch = ' ';
    }
    strm.PutLine_t(ec, strLine.c_str());
  }
  // Finish_t runs only if nothing failed before, so the logged error is the first one.
  if (!ec.HasException()) strm.Finish_t(ec);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}
