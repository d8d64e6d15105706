#include "Game/Stats/DurationText.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Text/StringFunctions.h"

CString FormatDurationText(FLOAT fSeconds) {
  // Cut toward zero; a value past the 32-bit range is no playing time.
  const SQUAD sqSeconds = fSeconds > 0.0f && fSeconds < 4294967296.0f ? (SQUAD)fSeconds : 0;
  const SQUAD sqHours = sqSeconds / 3600;
  const SQUAD sqMinutes = sqSeconds % 3600 / 60;
  const SQUAD sqRest = sqSeconds % 60;
  return CString::PrintF("%1:%2:%3", fmtOption((SLONG)sqHours, "02"), fmtOption((SLONG)sqMinutes, "02"),
                         fmtOption((SLONG)sqRest, "02"));
}

SLONG ParseTimeText(const char *strText) {
  SLONG slHours = -1;
  SLONG slMinutes = -1;
  SLONG slSeconds = -1;
  strScanF(strNonNull(strText), "%1:%2:%3", &slHours, &slMinutes, &slSeconds);
  // Wrapping arithmetic: hostile texts may hold any 32-bit numbers.
  return (SLONG)((ULONG)slHours * 3600UL + (ULONG)slMinutes * 60UL + (ULONG)slSeconds);
}
