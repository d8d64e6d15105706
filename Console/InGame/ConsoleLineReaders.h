#pragma once
// The console's view of the log's history ring (its console line buffer):
// how many lines it holds, the absolute number of the oldest, and a line's
// kind and text by its index relative to the oldest. Each reader takes the
// log's lock (the console-output lock), which is recursive, so they may be
// called while it is held. An index below 0 or not below the count gives no
// line: kind 0 and an empty text.

#include "Engine/Base/Types.h"
#include "Engine/Base/Log/Log.h"

class CString;

// Lines held: the total written minus the number of the oldest held.
INDEX conGetConsoleLineCount(CLog &log = con_logMain);
// The absolute number of the oldest line held (lines dropped since start).
INDEX conGetOldestConsoleLine(CLog &log = con_logMain);
// The kind (ConsoleMessageType bits, the log level) of a held line.
INDEX conGetConsoleLineKind(INDEX iRelative, CLog &log = con_logMain);
// The kind and the text of a held line, copied out of the ring (the line
// feed it ends with included).
INDEX conGetConsoleLine(INDEX iRelative, CString &strText, CLog &log = con_logMain);
