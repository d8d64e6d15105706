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

// Prints the text as it is ("%s"), unless in stealth mode. A text that ends a
// line is flushed at once, so that a pipe reading us sees whole lines in
// order even when the process dies next.
void sysPrintToStandardOutput(const char *strText);
