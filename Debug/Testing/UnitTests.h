#pragma once
// The program's own unit tests, run around the main loop when prj_bRunTests
// ("+runtests 1") is set: tstStartTesting runs every registered test before
// the loop, tstEndTesting logs the summary after it.
//
//   static BOOL TestThing(void) { return thiSelfCheck(); }
//   TST_REGISTER(Thing, TestThing);
//
// Registered before main; run on the main thread.

#include "Engine/Base/Types.h"

typedef BOOL (*FUnitTest)(void);

class CUnitTestRecord {
public:
  const char *utr_strName;
  FUnitTest utr_pfTest;
  // Adds the record to the registry (made by the first registration); only
  // for records of static storage duration.
  CUnitTestRecord(const char *strName, FUnitTest pfTest);
};

#define TST_REGISTER(name, pfTest) static CUnitTestRecord _utr##name(#name, pfTest)

// Runs every registered test in registration order; a failing test logs
// "Unit test <name> failed." as an error. The counts start from 0 each time.
void tstStartTesting(void);
// Logs "<what> : <n> tests succeeded, <m> failed in <s> seconds." for the run
// since tstStartTesting.
void tstEndTesting(void);
INDEX tstGetSucceededCount(void);
INDEX tstGetFailedCount(void);
