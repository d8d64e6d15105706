/*
 * Writes the network's log lines and keeps the clock that stamps them. netLog builds the text,
 * puts netGetClock's seconds before it on request, and hands it to WriteLine, which ends it with a
 * newline.
 */
#include "Network/Sockets/NetLog.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include <cstdio>

namespace {

Time ClockStart(void) {
  // A local static is set on first use, so another static initializer that asks for the clock
  // earlier still finds a start time.
  static const Time tmStart = timGetSystemTime();
  return tmStart;
}

// Taken as the program starts, so the clock counts from then.
const Time net_tmClockStartAtLoad = ClockStart();

void WriteLine(const CString &strLine) {
  CString strText = strLine;
  if (strText.IsEmpty() || strText.ConstData()[strText.Length() - 1] != '\n') strText += "\n";
  conLogText(LL_ERROR, strText.ConstData());
}

}  // namespace

Time netGetClock(void) { return timGetSystemTime() - ClockStart(); }

void netLog(INDEX iKind, const char *strText, BOOL bTimestamp) {
  if (iKind == NLK_NONE) return;
  CString strLine = strText != nullptr ? strText : "";
  if (bTimestamp) {
    const DOUBLE dSeconds = (DOUBLE)netGetClock().value / (DOUBLE)TIM_ONESECOND;
    char achClock[48];
    snprintf(achClock, sizeof(achClock), "%.4f: ", dSeconds);
    strLine = CString(achClock) + strLine;
  }
  if (iKind != NLK_WARNING && iKind != NLK_ERROR) WriteLine("UNKNOWN ERROR TYPE: ");
  WriteLine(strLine);
}
