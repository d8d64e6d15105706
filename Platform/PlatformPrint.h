#pragma once
// The plain print on the process's standard output. Stealth mode is a
// start-up state of the application, kept above this layer: the layer that
// keeps it registers a query at start-up, and in stealth mode nothing is
// printed at all.

#include "Engine/Base/Types.h"

typedef BOOL (*FStealthModeQuery)(void);
// Returns the query registered before.
FStealthModeQuery sysSetStealthModeQuery(FStealthModeQuery pfQuery);
// What the registered query says; false while none is registered.
BOOL sysIsStealthMode(void);

// Prints the text as it is ("%s"), unless in stealth mode. The C library's
// buffering stands: whole lines on a terminal; into a file or a pipe the
// buffer goes when full and at exit (the log files have every line at once).
void sysPrintToStandardOutput(const char *strText);
