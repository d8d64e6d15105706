/*
 * Brings the core up, runs the engine main between start-up and shutdown, and formats and parses
 * the version text. sysStartCore stores the command line first because sysCoreMain logs it right
 * after the handle table is set up. The start-up options and the program's start time are kept in
 * file statics that sysCoreMain sets before anything else, so the query functions can be called
 * from then on. Shutdown undoes the type registrations in reverse order, once the services are
 * down and the stock is freed.
 */
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Log/Report.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/System/ClockCalibration.h"
#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Core/System/SystemReport.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "ScriptLua/Sources/ScriptSource.h"
#include "Platform/PlatformTime.h"
#include <unistd.h>
#include <charconv>
#include <string>
#include <vector>

const SVersionRecord sys_vrVersion = {
  "BrovikVimo", "Linux", "Standard", "Final", 3, 3, 0, 112834, "2009-11-24 11:46:25", "vimo",
};

// Only the pointer is kept, not a copy, so the text given to sysCoreMain must live as long as
// options are asked for.
static const char *sys_strStartupOptions = "";

CString sysFormatVersionString(const SVersionRecord &vr) {
  // Four 32-bit numbers of at most 11 characters each, three separators and the terminator need 48
  // bytes. The padding turns 3, 3, 0 and 112834 into "3.003.00:112834".
  char achNumbers[64];
  snprintf(achNumbers, sizeof(achNumbers), "%d.%03d.%02d:%d", (int)vr.vr_iMajor, (int)vr.vr_iMinor,
           (int)vr.vr_iPatch, (int)vr.vr_iBuild);
  return CString::PrintF("$%1: %2; %3; %4; %5; %6; %7; @%8$", "Version", strNonNull(vr.vr_strProduct),
                         strNonNull(vr.vr_strPlatform), strNonNull(vr.vr_strConfiguration),
                         strNonNull(vr.vr_strBuildKind), achNumbers, strNonNull(vr.vr_strBuildTime),
                         strNonNull(vr.vr_strBuildAccount));
}

namespace {

// Strips blanks and tabs at both ends. Once a first other character is found, a last one must
// exist, so only the first search needs the check.
std::string TrimmedField(const std::string &str) {
  const size_t iStart = str.find_first_not_of(" \t");
  if (iStart == std::string::npos) return std::string();
  const size_t iEnd = str.find_last_not_of(" \t");
  return str.substr(iStart, iEnd - iStart + 1);
}

// A whole decimal number at the cursor, which moves past it; -1 when none.
INDEX ReadNumber(const char *&pch, const char *pchEnd) {
  // from_chars takes a minus sign but no leading blank or plus sign. On a missing or overflowing
  // number the cursor stays where it was.
  INDEX i = -1;
  const std::from_chars_result fcr = std::from_chars(pch, pchEnd, i);
  if (fcr.ec != std::errc()) return -1;
  pch = fcr.ptr;
  return i;
}

}  // namespace

BOOL sysParseVersionString(const CString &strVersion, SParsedVersion &pv) {
  pv = SParsedVersion();
  const std::string strText = strVersion.ConstData();
  const std::string strMark = "$Version:";
  const size_t iStart = strText.find(strMark);
  if (iStart == std::string::npos) return FALSE;
  const size_t iBody = iStart + strMark.size();
  const size_t iEnd = strText.find('$', iBody);
  // Without a closing "$" the body runs to the end of the text.
  const std::string strBody = strText.substr(iBody, iEnd == std::string::npos ? std::string::npos : iEnd - iBody);
  std::vector<std::string> astrFields;
  size_t iField = 0;
  for (;;) {
    const size_t iSemicolon = strBody.find(';', iField);
    astrFields.push_back(TrimmedField(strBody.substr(iField, iSemicolon == std::string::npos ? std::string::npos
                                                                                                 : iSemicolon - iField)));
    // The last field has no semicolon after it and is pushed before the loop ends, so even an
    // empty body gives one empty field.
    if (iSemicolon == std::string::npos) break;
    iField = iSemicolon + 1;
  }
  // A text with fewer fields is still accepted; the absent ones read as empty.
  auto Field = [&](size_t i) { return i < astrFields.size() ? CString(astrFields[i].c_str()) : CString(); };
  pv.pv_strProduct = Field(0);
  pv.pv_strPlatform = Field(1);
  pv.pv_strConfiguration = Field(2);
  pv.pv_strBuildKind = Field(3);
  if (astrFields.size() > 4) {
    // "%1.%2.%3:%4": each number is read only after its separator.
    const std::string &strNumbers = astrFields[4];
    const char *pch = strNumbers.c_str();
    const char *pchEnd = pch + strNumbers.size();
    // The numbers form a chain: the first one missing leaves itself and those after it at -1.
    // "3.003" gives major 3, minor 3, patch -1 and build -1.
    pv.pv_iMajor = ReadNumber(pch, pchEnd);
    if (pv.pv_iMajor >= 0 && pch < pchEnd && *pch == '.') pv.pv_iMinor = ReadNumber(++pch, pchEnd);
    if (pv.pv_iMinor >= 0 && pch < pchEnd && *pch == '.') pv.pv_iPatch = ReadNumber(++pch, pchEnd);
    if (pv.pv_iPatch >= 0 && pch < pchEnd && *pch == ':') pv.pv_iBuild = ReadNumber(++pch, pchEnd);
  }
  pv.pv_strBuildTime = Field(5);
  const std::string strAccount = astrFields.size() > 6 ? astrFields[6] : std::string();
  pv.pv_strBuildAccount = !strAccount.empty() && strAccount[0] == '@' ? CString(strAccount.c_str() + 1)
                                                                       : CString(strAccount.c_str());
  return TRUE;
}

static CString GetVersionText(void) { return sysFormatVersionString(sys_vrVersion); }

BOOL sysHasStartupOption(const char *strOption) {
  return strFindNoCase(sys_strStartupOptions, strNonNull(strOption)) >= 0;
}

INDEX sysStartCore(FEngineMain pfEngineMain, const char *strCommandLine, const char *strOptions) {
  sysSetCommandLine(strCommandLine);
  return sysCoreMain(pfEngineMain, strOptions);
}

namespace {
Time _tmProgramStarted = {0};
BOOL _bProgramStartKnown = FALSE;
}  // namespace

Time sysGetProgramStartTime(void) {
  // A flag marks the time as known, so no time value has to stand for "not set". sysCoreMain
  // overwrites a time taken earlier by a call from here.
  if (!_bProgramStartKnown) {
    _tmProgramStarted = timGetRealTime();
    _bProgramStartKnown = TRUE;
  }
  return _tmProgramStarted;
}

INDEX sysCoreMain(FEngineMain pfEngineMain, const char *strOptions) {
  _tmProgramStarted = timGetRealTime();
  _bProgramStartKnown = TRUE;
  sys_strStartupOptions = strNonNull(strOptions);
  // Read once, so that the clock set-up and the closing "Timestamp" line follow the same answer.
  const BOOL bNoTimer = sysHasStartupOption("notimer");
  hndSetupHandleTable();
  dbg_pfVersionText = GetVersionText;

  conInfo("Core version: %1\n", GetVersionText());
  // The command line goes in as an argument and not as the format, since the text typed there may
  // hold a percent sign.
  conInfo("%1", sysFormatCommandLogLine());
  const CString strIgnored = sysFormatIgnoredArgumentsLine();
  if (!strIgnored.IsEmpty()) conWarning("%1", strIgnored);

  sysSetupClockMeasurement(!bNoTimer);
  timInitialize();

  const ULONG ulSeed = (ULONG)pltReadTimeStampCounter();
  // Both seed words come from one counter reading, so the random sequence differs from run to run.
  mthSetRandomSeed(ulSeed * 1220703125u, ulSeed ^ 0x12345678u);

  sysChangeToProgramDirectory();
  sysReportOS();

  mdDeclareBuiltinTypes();
  modDeclareCoreModule("Core");
  modRegisterCoreResourceTypes();
  resRegisterCoreFileTypes();
  scrRegisterScriptSourceFileType();

  mthInitRandomVectorTable();

  if (pfEngineMain != nullptr) pfEngineMain();

  // The engine main has already lowered the group to 10; this takes it the rest of the way while
  // the resource and file types are still registered.
  svcSetGroupRunLevel(IDENT::FromString("Group.Application"), -1);
  // Nothing loads any more: every file of the stock goes.
  resFreeAllStock();
  scrUnregisterScriptSourceFileType();
  resUnregisterCoreFileTypes();
  modUnregisterCoreResourceTypes();
  filFreeMountedArchives();

  if (!bNoTimer) conInfo("Timestamp: %1\n", timFormatDateTime(timFromCalendarTime(timGetSystemTime())));
  conInfo("Core is shutting down\n");
  return 0;
}
