/*
 * Passes each call on to con_logMain; to remove a listener, give the same callback and user data
 * it was added with.
 */
#include "Console/ConsoleServices.h"
#include "Engine/Base/Text/String.h"

void conAddLogListener(FLogLineListener pfCallback, void *pvUserData) {
  con_logMain.AddListener(pfCallback, pvUserData);
}

void conRemoveLogListener(FLogLineListener pfCallback, void *pvUserData) {
  con_logMain.RemoveListener(pfCallback, pvUserData);
}

ULONG conGetRecentLogLine(INDEX iBack, CString &strLine) {
  return con_logMain.GetRecentLine(iBack, strLine);
}
