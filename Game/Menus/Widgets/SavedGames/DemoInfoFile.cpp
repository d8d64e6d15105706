#include "Game/Menus/Widgets/SavedGames/DemoInfoFile.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

#define DEMO_TIMESTAMP_KEY "TIMESTAMP="

// The time stamp of the first line that gives a non-empty one, without its
// quotes; empty when no line does.
CString ReadDemoTimestamp_t(CExceptionContext &ec, const CString &strFile) {
  CStream strm;
  strm.Open_t(ec, strFile, "rU");
  if (ec.HasException()) return "";
  strm.SkipUTF8Mark_t(ec);
  while (!ec.HasException() && !strm.IsAtEOF()) {
    CString strLine = strm.ReadLine_t(ec);
    if (ec.HasException()) break;
    strLine.Trim();
    if (!strHasPrefix(strLine, DEMO_TIMESTAMP_KEY)) continue;
    CString strValue = strMid(strLine, strLength(DEMO_TIMESTAMP_KEY), strLength(strLine));
    strValue.Trim();
    // Written quoted; the quotes are the file's, not the time's.
    const INDEX ctValue = strLength(strValue);
    if (ctValue >= 2 && strValue[0] == '"' && strValue[ctValue - 1] == '"') {
      strValue = strMid(strValue, 1, ctValue - 2);
    }
    if (!strValue.IsEmpty()) return strValue;
  }
  return "";
}

void WriteDemoInfo_t(CExceptionContext &ec, const CString &strFile, const char *strName, const CString &strStamp) {
  CStream strm;
  strm.Open_t(ec, strFile, "w");
  if (ec.HasException()) return;
  strm.WriteUTF8Signature_t(ec);
  // The text output ends each line with CR LF.
  if (!ec.HasException()) strm.FPrintF_t(ec, "NAME=\"%1\"\n", strName);
  if (!ec.HasException()) strm.FPrintF_t(ec, "TIMESTAMP=\"%1\"\n", strStamp);
  if (!ec.HasException()) strm.Finish_t(ec);
}

}  // namespace

BOOL menRenameGameDemoItem(CWidget *pwidItem, const char *strNewName) {
  const CGameDemoCustomData *pgdcd = menGetGameDemoData(pwidItem);
  if (CODEGUARD_CHECK(pgdcd == nullptr)) return FALSE;
  const CString strFile = pgdcd->gdcd_strFileNameBase + MEN_DEMO_INFO_EXTENSION;
  CExceptionContext ec;
  const CString strStamp = ReadDemoTimestamp_t(ec, strFile);
  if (!ec.HasException()) WriteDemoInfo_t(ec, strFile, strNonNull(strNewName), strStamp);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return FALSE;
  }
  return TRUE;
}
