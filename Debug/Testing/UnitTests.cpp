/*
 * Keeps a registry of test records, filled by the records' own constructors, and runs it while
 * counting the results. tstStartTesting resets the counts, notes the time and calls the records in
 * turn. tstEndTesting only reads that shared state, so it has to follow a start.
 */
#include "Debug/Testing/UnitTests.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Time/Time.h"

// A pointer rather than an object: records in other source files may be constructed first, and a
// constant nullptr is in place before any constructor runs.
static CStaticStackArray<CUnitTestRecord *> *tst_paputrRecords = nullptr;
static INDEX tst_ctSucceeded = 0;
static INDEX tst_ctFailed = 0;
static Time tst_tmStarted = {0};

CUnitTestRecord::CUnitTestRecord(const char *strName, FUnitTest pfTest) : utr_strName(strName), utr_pfTest(pfTest) {
  if (tst_paputrRecords == nullptr) tst_paputrRecords = memNewObject<CStaticStackArray<CUnitTestRecord *>>();
  tst_paputrRecords->Push(this);
}

void tstStartTesting(void) {
  tst_ctSucceeded = 0;
  tst_ctFailed = 0;
  tst_tmStarted = timGetRealTime();
  if (tst_paputrRecords == nullptr) return;
  for (INDEX i = 0; i < tst_paputrRecords->Count(); i++) {
    const CUnitTestRecord *putr = (*tst_paputrRecords)[i];
    // A record without a function counts as failed.
    if (putr->utr_pfTest != nullptr && putr->utr_pfTest()) {
      tst_ctSucceeded++;
    } else {
      tst_ctFailed++;
      conError("Unit test %1 failed.\n", putr->utr_strName);
    }
  }
}

void tstEndTesting(void) {
  const FLOAT fSeconds = timToSeconds(timGetRealTime() - tst_tmStarted);
  conLog("%1 : %2 tests succeeded, %3 failed in %4 seconds.\n", "Unit tests", tst_ctSucceeded, tst_ctFailed, fSeconds);
}

INDEX tstGetSucceededCount(void) { return tst_ctSucceeded; }
INDEX tstGetFailedCount(void) { return tst_ctFailed; }
