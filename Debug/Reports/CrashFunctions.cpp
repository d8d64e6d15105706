#include "Debug/Reports/CrashFunctions.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

void dbgMakeFatalError(INDEX iSafe) {
  if (iSafe != 0) {
    conWarning("dbgMakeFatalError(0) will crash the application!\n");
    return;
  }
  sysFatalError("dbgMakeFatalError()\n");
}

// The sanitizers would stop the write as a fault of their own: it is to
// reach the program's fault handler as the hardware's.
__attribute__((no_sanitize("undefined", "address"))) void dbgMakeAccessViolation(INDEX iSafe) {
  if (iSafe != 0) {
    conWarning("dbgMakeAccessViolation(0) will crash the application!\n");
    return;
  }
  // A write through a null address the compiler cannot see coming.
  volatile INDEX *volatile piNowhere = nullptr;
  *piNowhere = 1;
}

// Each level keeps a frame of its own: the recursion is never turned into
// a loop.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) static INDEX RecurseWithoutEnd(INDEX iDepth) {
  volatile char achFrame[1024];
  achFrame[iDepth & 1023] = (char)iDepth;
  return RecurseWithoutEnd(iDepth + 1) + achFrame[0];
}
#pragma GCC diagnostic pop

void dbgMakeStackOverflow(INDEX iSafe) {
  if (iSafe != 0) {
    conWarning("dbgMakeStackOverflow(0) will crash the application!\n");
    return;
  }
  RecurseWithoutEnd(0);
}

static constexpr SDeclArgument _adaCrashFunctions[] = {{"INDEX", "iSafe"}};
static constexpr SDeclRecord _adrCrashFunctions[] = {
  MD_FUNCTION(0, dbgMakeFatalError, "void", _adaCrashFunctions),
  MD_FUNCTION(1, dbgMakeAccessViolation, "void", _adaCrashFunctions),
  MD_FUNCTION(2, dbgMakeStackOverflow, "void", _adaCrashFunctions),
};
MD_DECLARE_BLOCK("Engine", "Debug/CrashFunctions", _adrCrashFunctions);
