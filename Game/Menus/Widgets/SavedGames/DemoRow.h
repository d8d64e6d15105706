#pragma once
// One row of the demo screen's list: a CSaveGameItem "GameDemo" (its
// choosing fires "GameDemo_OnClick") with the demo's name and, as its time
// stamp, the time of day when the demo was recorded today, else the date.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Ptr.h"

class CListWidget;
class CSaveGameItem;
class CTexture;

// Whether the recording time (local time read as UTC, as the information
// files hold it) lies on the day of the local time now.
BOOL menIsDemoFromToday(const Time &tmRecorded, const Time &tmNow);
// The time stamp text of a row: "%X" of the time when it is from today,
// else "%x".
CString menDemoRowTimestamp(const Time &tmRecorded, const Time &tmNow);

// A new markable row at the end of the list, the quick-save mark hidden,
// the palette's small font size and "InfoFont", carrying a
// CGameDemoCustomData of the base name and the new-demo flag. A recorded
// demo (flag 0) also gets its information: the picture (may be none) and
// the lines "Name" and "Date" (the time "%c"). A null list trips the code
// guard and makes nothing.
CSaveGameItem *menAddDemoRow(CListWidget *plw, const CString &strBase, const char *strName,
                             const Time &tmRecorded, const Ptr<CTexture> &ptxPicture, BOOL bNewDemo);
