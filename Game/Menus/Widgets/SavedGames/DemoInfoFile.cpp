#include "Game/Menus/Widgets/SavedGames/DemoInfoFile.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <string>

namespace {

// The whole line is the key and a quoted value: the value comes out
// without its quotes; nothing but blanks may follow. The key is matched on
// its own: the scanner takes a text that ends early as a match.
BOOL DemoInfoScanQuoted(const CString &strLine, const char *strKey, CString &strValue) {
  if (!strHasPrefix(strLine, strKey)) return FALSE;
  const char *strRest = strLine.ConstData() + strLength(strKey);
  CString strRead;
  const INDEX ctUsed = strScanF(strRest, "%1", fmtOption(&strRead, "q"));
  if (ctUsed < 2) return FALSE;
  for (const char *pch = strRest + ctUsed; *pch != 0; pch++) {
    if (!strIsSpace(*pch)) return FALSE;
  }
  strValue = strRead;
  return TRUE;
}

}  // namespace

void menReadDemoInfo_t(CExceptionContext &ec, CStream &strm, SDemoInfo &di) {
  di = SDemoInfo();
  strm.SkipUTF8Mark_t(ec);
  while (!ec.HasException() && !strm.IsAtEOF()) {
    CString strLine = strm.ReadLine_t(ec);
    if (ec.HasException()) return;
    strLine.Trim();
    CString strValue;
    Time tm;
    if (DemoInfoScanQuoted(strLine, "NAME=", strValue)) {
      di.di_strName = strValue;
    } else if (DemoInfoScanQuoted(strLine, "TIMESTAMP=", strValue) &&
               strParseTimestamp(strValue.ConstData(), tm)) {
      di.di_strTimestamp = strValue;
      di.di_tmTimestamp = tm;
    }
  }
}

void menReadDemoInfoFile_t(CExceptionContext &ec, const char *strFile, SDemoInfo &di) {
  di = SDemoInfo();
  CStream strm;
  strm.Open_t(ec, strFile, "rU");
  if (ec.HasException()) return;
  if (strm.GetSize() > MEN_DEMO_INFO_MAX_BYTES) {
    ec.SetFileError("Demo information file is too large", strFile);
    return;
  }
  menReadDemoInfo_t(ec, strm, di);
}

CString menStorableDemoName(const char *strName) {
  std::string str = strNonNull(strName);
  for (char &ch : str) {
    if (ch == '"') ch = '\'';
    else if (ch == '\r' || ch == '\n') ch = ' ';
  }
  return CString(str.c_str());
}

void menWriteDemoInfoFile_t(CExceptionContext &ec, const char *strFile, const char *strName,
                            const char *strTimestamp) {
  CStream strm;
  strm.CreateMemoryStream();
  strm.WriteUTF8Signature_t(ec);
  // The text output ends each line with CR LF; the values are arguments, so
  // nothing in them is read as a placeholder.
  if (!ec.HasException()) strm.FPrintF_t(ec, "NAME=\"%1\"\n", menStorableDemoName(strName));
  if (!ec.HasException() && !strIsEmpty(strTimestamp)) strm.FPrintF_t(ec, "TIMESTAMP=\"%1\"\n", strTimestamp);
  if (!ec.HasException()) strm.SetPos_t(ec, 0);
  // Written beside the old file and renamed over it: a failure keeps it.
  if (!ec.HasException()) savWriteStreamReplacing_t(ec, strFile, strm);
}

BOOL menRenameGameDemoItem(CWidget *pwidItem, const char *strNewName) {
  const CGameDemoCustomData *pgdcd = menGetGameDemoData(pwidItem);
  if (CODEGUARD_CHECK(pgdcd == nullptr || pgdcd->gdcd_strFileNameBase.IsEmpty())) return FALSE;
  const CString strFile = pgdcd->gdcd_strFileNameBase + MEN_DEMO_INFO_EXTENSION;
  CExceptionContext ec;
  SDemoInfo di;
  menReadDemoInfoFile_t(ec, strFile.ConstData(), di);
  if (!ec.HasException()) menWriteDemoInfoFile_t(ec, strFile.ConstData(), strNewName, di.di_strTimestamp.ConstData());
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return FALSE;
  }
  return TRUE;
}
