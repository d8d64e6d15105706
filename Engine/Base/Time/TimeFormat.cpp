// Texts of calendar times: the fixed date-and-time text of log lines and the
// strftime-style text in the user's locale.
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Text/WString.h"
#include <clocale>
#include <ctime>
#include <cwchar>
#include <locale.h>

namespace {

// Broken-down UTC time of t's whole seconds (the sign-extended high word);
// all fields 0 when the system cannot break it down.
struct tm BreakDownUTC(const Time &tm) {
  const time_t tSeconds = (time_t)(SLONG)(tm.value >> 32);
  struct tm tmResult = {};
  if (gmtime_r(&tSeconds, &tmResult) == nullptr) tmResult = {};
  return tmResult;
}

// A block of the memory manager for the duration of a call.
template<class T> struct SScratch {
  T *s_p;
  explicit SScratch(size_t ct) : s_p((T *)memAllocateRaw(ct * sizeof(T))) {}
  ~SScratch() { memFree(s_p); }
  SScratch(const SScratch &) = delete;
  SScratch &operator=(const SScratch &) = delete;
};

// Makes the user's locale current on this thread only, so that no other
// thread's formatting changes meanwhile.
class CUserLocale {
public:
  CUserLocale() {
    ul_locUser = newlocale(LC_ALL_MASK, "", (locale_t)0);
    if (ul_locUser == (locale_t)0) ul_locUser = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    if (ul_locUser != (locale_t)0) ul_locPrevious = uselocale(ul_locUser);
  }
  ~CUserLocale() {
    if (ul_locUser == (locale_t)0) return;
    uselocale(ul_locPrevious);
    freelocale(ul_locUser);
  }
  CUserLocale(const CUserLocale &) = delete;
  CUserLocale &operator=(const CUserLocale &) = delete;

private:
  locale_t ul_locUser = (locale_t)0;
  locale_t ul_locPrevious = (locale_t)0;
};

}  // namespace

CString timFormatDateTime(const Time &tm) {
  const struct tm tmUTC = BreakDownUTC(tm);
  const SLONG slYear = tmUTC.tm_year + 1900;
  const SLONG slMonth = tmUTC.tm_mon + 1;
  return CString::PrintF("%1/%2/%3 %4:%5:%6", fmtOption(slYear, "04"), fmtOption(slMonth, "02"),
                         fmtOption(tmUTC.tm_mday, "02"), fmtOption(tmUTC.tm_hour, "02"),
                         fmtOption(tmUTC.tm_min, "02"), fmtOption(tmUTC.tm_sec, "02"));
}

INDEX timGetCalendarTextAllowance(const char *strFormat) {
  if (strFormat == nullptr) return 0;
  INDEX ctAllowance = 0;
  for (const char *pch = strFormat; *pch != 0; pch++) {
    ctAllowance++;
    if (*pch != '%') continue;
    switch (pch[1]) {
      case '#': ctAllowance += 100; break;
      case 'A': case 'B': case 'a': case 'b': ctAllowance += 20; break;   // day and month names
      case 'X': case 'c': case 'x': ctAllowance += 50; break;             // locale dates and times
      default: ctAllowance += 10; break;
    }
  }
  return ctAllowance;
}

CString timFormatCalendarTime(const Time &tm, const char *strFormat) {
  if (strFormat == nullptr || strFormat[0] == 0) return CString();

  CUserLocale ulUser;
  const struct tm tmUTC = BreakDownUTC(tm);

  // Only printable ASCII reaches the formatter: a tab becomes a blank, every
  // other byte the unknown character.
  const INDEX ctFormat = strLength(strFormat);
  SScratch<wchar_t> swFormat((size_t)ctFormat + 1);
  for (INDEX i = 0; i < ctFormat; i++) {
    const char ch = strFormat[i];
    if (ch == '\t') {
      swFormat.s_p[i] = L' ';
    } else if (strIsPrintable(ch)) {
      swFormat.s_p[i] = (wchar_t)ch;
    } else {
      swFormat.s_p[i] = (wchar_t)CHAR_UNKNOWN;
    }
  }
  swFormat.s_p[ctFormat] = 0;

  const size_t ctBuffer = (size_t)timGetCalendarTextAllowance(strFormat) + 1;
  SScratch<wchar_t> swText(ctBuffer);
  // 0 also when the text does not fit (a wide field such as "%300Y"): empty.
  const size_t ctText = wcsftime(swText.s_p, ctBuffer, swFormat.s_p, &tmUTC);

  // Wide characters are code points here; each takes at most 4 UTF-8 bytes.
  SScratch<char> sText(ctText * 4 + 1);
  INDEX iPos = 0;
  for (size_t i = 0; i < ctText; i++) strEncodeUTF8Char((ULONG)swText.s_p[i], sText.s_p, iPos);
  CString strResult;
  strResult.Assign(sText.s_p, iPos);
  return strResult;
}
