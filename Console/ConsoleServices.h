#pragma once
// What the console and the remote console do with the log: follow its
// completed lines through listeners and read back its recent lines.

#include "Engine/Base/Log/Log.h"

class CString;

// Appends the pair to the log's listeners (a pair already there is added
// again); the callback runs under the log lock after every completed line.
void conAddLogListener(FLogLineListener pfCallback, void *pvUserData);
// Removes every entry with this callback and user data; the others keep their order.
void conRemoveLogListener(FLogLineListener pfCallback, void *pvUserData);
// The text of the iBack-th newest line in the log's history (0 the newest; the
// line being written counts), without its tag; returns its level, 0 when the
// history holds no such line.
ULONG conGetRecentLogLine(INDEX iBack, CString &strLine);
