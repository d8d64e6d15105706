#include "Engine/Base/Text/PlayTime.h"
#include "Engine/Base/Format/FormatArgs.h"
#include <cmath>

// About 31 700 years: more than any record holds, far from SQUAD's end.
static constexpr DOUBLE _dLongestTime = 1.0e12;

CString strFormatPlayTime(FLOAT fSeconds) {
  const DOUBLE d = (DOUBLE)fSeconds;
  const SQUAD sqSeconds = std::isfinite(d) && d > 0.0 && d < _dLongestTime ? (SQUAD)std::floor(d) : 0;
  const SQUAD sqHours = sqSeconds / 3600;
  const SQUAD sqMinutes = sqSeconds / 60 % 60;
  const SQUAD sqRest = sqSeconds % 60;
  return CString::PrintF("%1:%2:%3", fmtOption(sqHours, "02"), fmtOption(sqMinutes, "02"), fmtOption(sqRest, "02"));
}
