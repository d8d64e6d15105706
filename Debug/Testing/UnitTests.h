#pragma once
// Test runs: test scripts and the program's test mode ("+runtests 1", around
// the main loop) count their checks' successes and failures and end with
// one summary line. While a run is open "temp:/" is a folder of its own
// below the usual one ("UnitTests/Static-Release/"), so that what a test
// writes there stays apart from a normal run's files. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"


// Counters from 0, the clock from now, and "temp:/" registered once more
// (each start is undone by one end).
void tstStartTesting(void);
// Removes the run's "temp:/" and logs "%1 : %2 tests succeeded, %3 failed in
// %4 seconds.\n" with the executable's name; tstStopTesting is the script's
// name for it.
void tstEndTesting(void);
void tstStopTesting(void);
void tstReportSuccess(void);
// Logs the error "%1: (%2) Failed.\n" and counts a failure.
void tstReportFailure(const CString &strFile, const CString &strDescription);

INDEX tstGetSucceededCount(void);
INDEX tstGetFailedCount(void);
// The folder a run gives "temp:/": the current expansion of "temp:/" with
// "UnitTests/" and the build type's linkage and configuration.
CString tstGetTestTempFolder(void);
