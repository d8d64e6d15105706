#include "Engine/Files/FileSystems/FileTimes.h"

void SetTimeFromFileTime(Time &tmOut, SQUAD sqFileTime) {
  // Wrapping subtraction: a file time far below the base still gives a
  // defined (if meaningless) value instead of undefined behaviour.
  const SQUAD sqTicks = (SQUAD)((UQUAD)sqFileTime - (UQUAD)FIL_BASE_FILE_TIME);
  tmOut = timFromTicks(sqTicks, FIL_FILE_TIME_TICKS_PER_SECOND);
}
