#include "Debug/Testing/UnitTests.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/LogFilePaths.h"
#include "Engine/Base/Log/Report.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstring>

static INDEX tst_ctSucceeded = 0;
static INDEX tst_ctFailed = 0;
static Time tst_tmStarted = {0};
// The "temp:/" registrations the runs made: an end without a start must not
// take the program's own one away.
static INDEX tst_ctOpenRuns = 0;

CString tstGetTestTempFolder(void) {
  // The build type without its platform: "Static-Release".
  const char *strBuild = dbgGetBuildTypeText();
  const char *strDash = strchr(strBuild, '-');
  return filResolvePathAliases("temp:/") + "UnitTests/" + (strDash != nullptr ? strDash + 1 : strBuild) + "/";
}

void tstStartTesting(void) {
  tst_ctSucceeded = 0;
  tst_ctFailed = 0;
  tst_tmStarted = timGetRealTime();
  filAddPathAlias("temp:/", tstGetTestTempFolder());
  tst_ctOpenRuns++;
}

void tstEndTesting(void) {
  if (!CODEGUARD_CHECK(tst_ctOpenRuns <= 0)) {
    filRemovePathAlias("temp:/");
    tst_ctOpenRuns--;
  }
  const FLOAT fSeconds = timToSeconds(timGetRealTime() - tst_tmStarted);
  conInfo("%1 : %2 tests succeeded, %3 failed in %4 seconds.\n", logGetExecutablePath().GetFileName(),
          tst_ctSucceeded, tst_ctFailed, fmtOption(fSeconds, ".2f"));
}

void tstStopTesting(void) { tstEndTesting(); }
void tstReportSuccess(void) { tst_ctSucceeded++; }

void tstReportFailure(const CString &strFile, const CString &strDescription) {
  conError("%1: (%2) Failed.\n", strFile, strDescription);
  tst_ctFailed++;
}

INDEX tstGetSucceededCount(void) { return tst_ctSucceeded; }
INDEX tstGetFailedCount(void) { return tst_ctFailed; }

static constexpr SDeclArgument _adaReportFailure[] = {{"CString", "strFile"}, {"CString", "strDescription"}};
static constexpr SDeclRecord _adrUnitTests[] = {
  MD_FUNCTION(0, tstStartTesting, "void"),
  MD_FUNCTION(1, tstStopTesting, "void"),
  MD_FUNCTION(2, tstReportSuccess, "void"),
  MD_FUNCTION(3, tstReportFailure, "void", _adaReportFailure),
};
MD_DECLARE_BLOCK("Engine", "Debug/UnitTests", _adrUnitTests);
