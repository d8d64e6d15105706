#pragma once
// The time stamps saved games and demos carry in their information texts,
// "YYYY/MM/DD hh:mm:ss" of the local wall-clock time, and how the lists
// show them: the time of day for today, the date otherwise.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"

// Reads "%1/%2/%3 %4:%5:%6" (year, month, day, hour, minute, second; plain
// decimal digits, the year 1 to 4 of them, the others 1 or 2) into the time
// whose whole seconds are that moment read as UTC. Month 1 to 12, day 1 to
// 31, hour 0 to 23, minutes and seconds 0 to 59; anything else, a null text,
// a character more, or a moment the time cannot hold (its whole seconds are
// 32 signed bits: 1901 to 2038) gives the time 0 and FALSE.
BOOL strParseTimestamp(const char *strText, Time &tm);
// The time of day ("%X") when the stamp's date ("%x") is today's local
// date, else the date. The stamp is a local time read as UTC, as
// strParseTimestamp gives it.
CString menFormatStampDayOrTime(const Time &tmLocal);
// The same against the given local time now.
CString menFormatStampDayOrTime(const Time &tmLocal, const Time &tmLocalNow);
// Now as local time read as UTC (what the stamps hold).
Time menGetLocalTimeNow(void);
