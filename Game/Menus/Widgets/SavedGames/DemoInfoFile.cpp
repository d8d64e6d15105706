#include "Game/Menus/Widgets/SavedGames/DemoInfoFile.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <string>

namespace {

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
SQUAD DemoInfoDaysFromCivil(SQUAD sqYear, SQUAD sqMonth, SQUAD sqDay) {
  sqYear -= sqMonth <= 2 ? 1 : 0;
  const SQUAD sqEra = (sqYear >= 0 ? sqYear : sqYear - 399) / 400;
  const SQUAD sqYearOfEra = sqYear - sqEra * 400;
  const SQUAD sqDayOfYear = (153 * (sqMonth + (sqMonth > 2 ? -3 : 9)) + 2) / 5 + sqDay - 1;
  const SQUAD sqDayOfEra = sqYearOfEra * 365 + sqYearOfEra / 4 - sqYearOfEra / 100 + sqDayOfYear;
  return sqEra * 146097 + sqDayOfEra - 719468;
}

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

BOOL menParseDemoTimestamp(const char *strText, Time &tmOut) {
  tmOut = Time{0};
  if (strText == nullptr) return FALSE;
  // The scanner takes a text that ends early as a match: a value it never
  // reached keeps -1, which every range below refuses.
  SLONG slYear = 0, slMonth = -1, slDay = -1, slHour = -1, slMinute = -1, slSecond = -1;
  const INDEX ctUsed =
    strScanF(strText, "%1/%2/%3 %4:%5:%6", &slYear, &slMonth, &slDay, &slHour, &slMinute, &slSecond);
  if (ctUsed <= 0 || strText[ctUsed] != 0) return FALSE;
  if (slMonth < 1 || slMonth > 12 || slDay < 1 || slDay > 31 || slHour < 0 || slHour > 23 || slMinute < 0 ||
      slMinute > 59 || slSecond < 0 || slSecond > 59) {
    return FALSE;
  }
  const SQUAD sqSeconds =
    DemoInfoDaysFromCivil(slYear, slMonth, slDay) * 86400 + (SQUAD)slHour * 3600 + (SQUAD)slMinute * 60 + slSecond;
  // Whole seconds are the upper half of a time.
  if (sqSeconds < -(SQUAD)0x80000000LL || sqSeconds > (SQUAD)0x7FFFFFFFLL) return FALSE;
  tmOut = Time{(SQUAD)((UQUAD)sqSeconds << 32)};
  return TRUE;
}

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
               menParseDemoTimestamp(strValue.ConstData(), tm)) {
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
