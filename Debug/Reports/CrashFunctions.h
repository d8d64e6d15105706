#pragma once
// Console functions that test the program's own failure reports: with 0
// they raise a fatal error, an access violation or a stack overflow; any
// other value only warns that 0 would end the program. Console only: level
// content never reaches them.

#include "Engine/Base/Types.h"

void dbgMakeFatalError(INDEX iSafe);
void dbgMakeAccessViolation(INDEX iSafe);
void dbgMakeStackOverflow(INDEX iSafe);
