#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"

namespace {

// Reads 1 to ctMaxDigits decimal digits at the cursor; FALSE when none.
BOOL ReadStampField(const char *&str, INDEX ctMaxDigits, INDEX &iValue) {
  iValue = 0;
  INDEX ctDigits = 0;
  while (ctDigits < ctMaxDigits && *str >= '0' && *str <= '9') {
    iValue = iValue * 10 + (*str++ - '0');
    ctDigits++;
  }
  return ctDigits > 0;
}

BOOL ReadStampSeparator(const char *&str, char chSeparator) {
  if (*str != chSeparator) return FALSE;
  str++;
  return TRUE;
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
SQUAD StampDaysFromCivil(SQUAD sqYear, SQUAD sqMonth, SQUAD sqDay) {
  sqYear -= sqMonth <= 2 ? 1 : 0;
  const SQUAD sqEra = (sqYear >= 0 ? sqYear : sqYear - 399) / 400;
  const SQUAD sqYearOfEra = sqYear - sqEra * 400;
  const SQUAD sqDayOfYear = (153 * (sqMonth + (sqMonth > 2 ? -3 : 9)) + 2) / 5 + sqDay - 1;
  const SQUAD sqDayOfEra = sqYearOfEra * 365 + sqYearOfEra / 4 - sqYearOfEra / 100 + sqDayOfYear;
  return sqEra * 146097 + sqDayOfEra - 719468;
}

}  // namespace

BOOL strParseTimestamp(const char *strText, Time &tm) {
  tm.value = 0;
  if (strText == nullptr) return FALSE;
  const char *str = strText;
  INDEX iYear, iMonth, iDay, iHour, iMinute, iSecond;
  if (!ReadStampField(str, 4, iYear) || !ReadStampSeparator(str, '/')) return FALSE;
  if (!ReadStampField(str, 2, iMonth) || !ReadStampSeparator(str, '/')) return FALSE;
  if (!ReadStampField(str, 2, iDay) || !ReadStampSeparator(str, ' ')) return FALSE;
  if (!ReadStampField(str, 2, iHour) || !ReadStampSeparator(str, ':')) return FALSE;
  if (!ReadStampField(str, 2, iMinute) || !ReadStampSeparator(str, ':')) return FALSE;
  if (!ReadStampField(str, 2, iSecond) || *str != 0) return FALSE;
  if (iMonth < 1 || iMonth > 12 || iDay < 1 || iDay > 31) return FALSE;
  if (iHour > 23 || iMinute > 59 || iSecond > 59) return FALSE;
  const SQUAD sqSeconds =
    StampDaysFromCivil(iYear, iMonth, iDay) * 86400 + (SQUAD)iHour * 3600 + (SQUAD)iMinute * 60 + iSecond;
  // The time holds whole seconds in 32 signed bits: a moment outside them
  // (before 1901 or after 2038) would come back as another one.
  if (sqSeconds < -0x80000000LL || sqSeconds > 0x7FFFFFFFLL) return FALSE;
  tm.value = sqSeconds * TIM_ONESECOND;
  return TRUE;
}

Time menGetLocalTimeNow(void) { return timFromCalendarTime(timGetSystemTime()); }

CString menFormatStampDayOrTime(const Time &tmLocal, const Time &tmLocalNow) {
  const CString strDate = timFormatCalendarTime(tmLocal, "%x");
  if (strDate == timFormatCalendarTime(tmLocalNow, "%x")) return timFormatCalendarTime(tmLocal, "%X");
  return strDate;
}

CString menFormatStampDayOrTime(const Time &tmLocal) { return menFormatStampDayOrTime(tmLocal, menGetLocalTimeNow()); }
