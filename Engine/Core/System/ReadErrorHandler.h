#pragma once
// The program's answer to content that cannot be read (a damaged or missing
// disk): one translated message, then the program stops through the fatal
// path. Installed first of all by the program's entry.

// Runs once per process; later calls return at once.
void sysHandleReadError(const char *strMessage);
// sysSetReadErrorCallback(sysHandleReadError).
void sysInstallReadErrorHandler(void);
