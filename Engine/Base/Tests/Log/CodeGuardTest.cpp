/*
 * Exercises the code guard from a tripped check to the text on disk: sites that report once, the
 * naming and layout of report files, the description of a code address and the collecting of the
 * call stack. The report count, the report file, the base name and the version hook
 * dbg_pfVersionText belong to the whole process, so the tests measure counts against a value taken
 * at their start and put back the hook or name they set. Expected text is built from independent
 * sources, such as the platform's executable path and dladdr, or from the address describer that
 * has tests of its own.
 */
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/Report.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Platform/PlatformStack.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A file that cannot be opened gives an empty string, so a missing report shows up as a failed
// search or line count in the caller.
std::string ReadFile(const std::string &strPath) {
  std::ifstream is(strPath, std::ios::binary);
  std::stringstream ss;
  ss << is.rdbuf();
  return ss.str();
}

// A closing newline adds no extra entry, but blank lines do count: "a\n\n" gives "a" and "".
std::vector<std::string> SplitLines(const std::string &str) {
  std::vector<std::string> astr;
  std::stringstream ss(str);
  std::string strLine;
  while (std::getline(ss, strLine)) astr.push_back(strLine);
  return astr;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t CountOf(const std::string &str, const std::string &strPart) {
  size_t ct = 0;
  for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + 1)) ct++;
  return ct;
}

std::string ExecutablePath(void) {
  char ach[4096];
  return pltGetExecutablePath(ach, sizeof(ach)) > 0 ? std::string(ach) : std::string();
}


// A guarded operation: the safe value for an index out of range.
INDEX GuardedLookup(INDEX i) {
  static const INDEX ai[3] = {10, 20, 30};
  // Both bounds share one check and therefore one site: after index 5 has reported, index -1 stays
  // silent.
  if (CODEGUARD_CHECK(i < 0 || i >= 3)) return -1;
  return ai[i];
}

// A second site, with a state apart from GuardedLookup's, shows that reporting once applies per
// site and not per process.
INDEX OtherGuardedSite(void *p) {
  if (CODEGUARD_CHECK(p == nullptr)) return 0;
  return 1;
}

// A temporary folder for report files, as a "$" engine path.
class CodeGuardReport : public ::testing::Test {
protected:
  // Must stay declared before rep_strFolder, which binds to its path; members are initialised in
  // the order of declaration.
  CTempFolder rep_tf{"CodeGuardTest."};
  const std::string &rep_strFolder = rep_tf.tf_strPath;
  // A fatal failure here keeps the test body from running without a folder.
  void SetUp() override { ASSERT_TRUE(rep_tf.IsValid()); }
  // Names the same file as SystemPath, but in the form the report writer takes; SystemPath is for
  // reading the result back with plain file calls.
  std::string EnginePath(const std::string &strName) const { return "$" + rep_strFolder + "/" + strName; }
  std::string SystemPath(const std::string &strName) const { return rep_strFolder + "/" + strName; }
};

CString TestVersionText(void) { return "Test 1.2"; }

}  // namespace

TEST(CodeGuard, SiteReportsOnceAndKeepsWorking) {
  CLogLines gl(LL_ERROR);
  // Other tests of the same run may have reported already, so later counts are relative to this
  // one.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  const std::string strReport = filGetSystemPath(dbgGetReportFileName("_CodeGuard")).ConstData();
  if (ctReports == 0) {
    // The first report of a run starts the file afresh.
    filMakeDirectoryTree(dbgGetReportFileName("_CodeGuard").GetFileDirectory());
    // Planted only while the run has no report yet; a later report appends, and this text would
    // then rightly survive.
    std::ofstream(strReport) << "stale report of an earlier run\n";
  }

  EXPECT_EQ(GuardedLookup(1), 20);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  // Three calls with 5 and one with -1 return the safe value each time, yet add a single report
  // between them.
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(GuardedLookup(5), -1);
  EXPECT_EQ(GuardedLookup(-1), -1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(gl.Count(LL_ERROR, "Code guard was activated"), 1);

  std::string strFile = ReadFile(strReport);
  if (ctReports == 0) {
    EXPECT_EQ(strFile.find("stale"), std::string::npos);
    EXPECT_EQ(CountOf(strFile, "Report generated at: "), 1u);
  }
  EXPECT_NE(strFile.find("Dumping stack back trace:\n"), std::string::npos);
  EXPECT_NE(strFile.find(" $adr: \"" + ExecutablePath() + "\" "), std::string::npos) << strFile;

  // Another site appends its own report to the same file.
  const size_t ctHeaders = CountOf(strFile, "Report generated at: ");
  EXPECT_EQ(OtherGuardedSite(nullptr), 0);
  EXPECT_EQ(OtherGuardedSite(nullptr), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  EXPECT_EQ(gl.Count(LL_ERROR, "Code guard was activated"), 2);
  std::string strAfter = ReadFile(strReport);
  // The earlier contents must be an unchanged prefix of the new file, which proves appending
  // rather than rewriting.
  EXPECT_EQ(strAfter.compare(0, strFile.size(), strFile), 0);
  EXPECT_EQ(CountOf(strAfter, "Report generated at: "), ctHeaders + 1);

  // Re-armed, each site reports once more.
  dbgRearmCodeGuardSites();
  // Two more trips after re-arming add one report, bringing the total to three above the start.
  EXPECT_EQ(GuardedLookup(7), -1);
  EXPECT_EQ(GuardedLookup(7), -1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 3);
}

namespace {
INDEX cg_ctInnerCalls = 0;
// Runs as the version hook, that is in the middle of writing a report, and trips a guard there.
// Were the nested guard to report as well, it would call this hook again and recurse.
CString GuardingVersionText(void) {
  cg_ctInnerCalls++;
  dbgActivateCodeGuard();
  return "nested";
}
}  // namespace

// A guard tripped while a report is being written is ignored.
TEST(CodeGuard, GuardDuringReportIsIgnored) {
  CLogLines gl(LL_ERROR);
  cg_ctInnerCalls = 0;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  dbg_pfVersionText = GuardingVersionText;
  dbgActivateCodeGuard();
  // Cleared before the checks, so that the explicit activation below does not come back through
  // the hook.
  dbg_pfVersionText = nullptr;
  EXPECT_EQ(cg_ctInnerCalls, 1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(gl.Count(LL_ERROR, "Code guard was activated"), 1);

  // Explicit activation reports every time.
  dbgActivateCodeGuard();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
}

TEST(CodeGuard, ReportFileName) {
  char ach[4096];
  ASSERT_GT(pltGetExecutablePath(ach, sizeof(ach)), 0);
  CString strBase = CString(ach).GetFileBaseName();
  EXPECT_STREQ(dbgGetReportFileName("_CodeGuard"), ("log:/" + strBase + "_CodeGuard.rpt").ConstData());
  EXPECT_STREQ(dbgGetReportFileName(""), ("log:/" + strBase + ".rpt").ConstData());
  // The override lasts for the whole process until a null name brings back the executable's own
  // base name.
  dbgSetReportBaseName("GameServer");
  EXPECT_STREQ(dbgGetReportFileName("_CodeGuard"), "log:/GameServer_CodeGuard.rpt");
  dbgSetReportBaseName(nullptr);
  EXPECT_STREQ(dbgGetReportFileName("_CodeGuard"), ("log:/" + strBase + "_CodeGuard.rpt").ConstData());
}

TEST_F(CodeGuardReport, WritesTheReportFormat) {
  // The null stands before a valid address on purpose: four entries are passed, but two may be
  // printed.
  void *apv[4] = {(void *)&GuardedLookup, (void *)&OtherGuardedSite, nullptr, (void *)&GuardedLookup};
  dbg_pfVersionText = TestVersionText;
  // Sub/Dir does not exist yet, so this also covers the making of nested folders.
  const BOOL bWritten = dbgWriteReport(EnginePath("Sub/Dir/A.rpt").c_str(), "w", apv, 4, "extra text");
  // Reset ahead of the assertion, which leaves the function on failure and would otherwise leave
  // the hook set for later tests.
  dbg_pfVersionText = nullptr;
  ASSERT_TRUE(bWritten);

  std::vector<std::string> astr = SplitLines(ReadFile(SystemPath("Sub/Dir/A.rpt")));
  const std::string strSeparator = "//=====================================================";
  // Twelve lines: separator, time, version, build type, extra text, trace heading, two addresses,
  // a blank, separator and two blanks.
  ASSERT_EQ(astr.size(), 12u);
  EXPECT_EQ(astr[0], strSeparator);
  // Searching backwards from position 0 can match only at the start, so this is a "begins with"
  // test.
  EXPECT_EQ(astr[1].rfind("Report generated at: ", 0), 0u);
  EXPECT_GT(astr[1].size(), std::string("Report generated at: ").size() + 10);
  EXPECT_EQ(astr[2], "Version: Test 1.2");
  EXPECT_TRUE(astr[3] == "Build type: Linux64-Static-Release" || astr[3] == "Build type: Linux64-Static-Debug")
    << astr[3];
  EXPECT_EQ(astr[4], "extra text");
  EXPECT_EQ(astr[5], "Dumping stack back trace:");
  // The trace ends at the first null address.
  EXPECT_EQ(astr[6], dbgDescribeAddress(apv[0]).ConstData());
  EXPECT_EQ(astr[7], dbgDescribeAddress(apv[1]).ConstData());
  EXPECT_EQ(astr[8], "");
  EXPECT_EQ(astr[9], strSeparator);
  EXPECT_EQ(astr[10], "");
  EXPECT_EQ(astr[11], "");
}

TEST_F(CodeGuardReport, ModesStartOrAppend) {
  const std::string strName = EnginePath("B.rpt");
  ASSERT_TRUE(dbgWriteReport(strName.c_str(), "w", nullptr, 0, "one"));
  ASSERT_TRUE(dbgWriteReport(strName.c_str(), "a", nullptr, 0, "two"));
  std::string str = ReadFile(SystemPath("B.rpt"));
  EXPECT_EQ(CountOf(str, "Report generated at: "), 2u);
  EXPECT_LT(str.find("one\n"), str.find("two\n"));
  // Mode "w" drops both earlier reports, leaving one header.
  ASSERT_TRUE(dbgWriteReport(strName.c_str(), "w", nullptr, 0, "three"));
  str = ReadFile(SystemPath("B.rpt"));
  EXPECT_EQ(CountOf(str, "Report generated at: "), 1u);
  EXPECT_EQ(str.find("one\n"), std::string::npos);
}

TEST_F(CodeGuardReport, UnwritableReportsAreSkipped) {
  // A plain file where a folder is needed makes the folder creation fail whatever rights the user
  // running the test has.
  std::ofstream(SystemPath("File")) << "x";
  // The folder cannot be made under a file; other modes are refused.
  EXPECT_FALSE(dbgWriteReport(EnginePath("File/C.rpt").c_str(), "w", nullptr, 0, ""));
  EXPECT_FALSE(dbgWriteReport(EnginePath("D.rpt").c_str(), "r", nullptr, 0, ""));
  EXPECT_FALSE(dbgWriteReport(EnginePath("D.rpt").c_str(), "w+", nullptr, 0, ""));
  EXPECT_FALSE(dbgWriteReport("", "w", nullptr, 0, ""));
  EXPECT_FALSE(dbgWriteReport(nullptr, "w", nullptr, 0, ""));
  EXPECT_NE(access(SystemPath("File").c_str(), F_OK), -1);
  // A refused mode must be turned down before the file is opened, as "w+" would have created it.
  EXPECT_EQ(access(SystemPath("D.rpt").c_str(), F_OK), -1);
}

TEST(CodeGuardAddress, OutsideEveryModule) {
  // The address leads the line; with no module found, the name is empty and the other numbers are
  // zero.
  EXPECT_STREQ(dbgDescribeAddress((const void *)0x10), "00000010 00000000 $adr: \"\" 0000:00000000");
  EXPECT_STREQ(dbgDescribeAddress(nullptr), "00000000 00000000 $adr: \"\" 0000:00000000");
}

TEST(CodeGuardAddress, LibraryFunctionNamesItsModule) {
  // A function from a shared library, whose file name dladdr supplies independently of the code
  // under test.
  void *pv = dlsym(RTLD_DEFAULT, "getpid");
  ASSERT_NE(pv, nullptr);
  Dl_info dli;
  ASSERT_NE(dladdr(pv, &dli), 0);
  const std::string str = dbgDescribeAddress(pv).ConstData();
  EXPECT_NE(str.find(" $adr: \"" + std::string(dli.dli_fname) + "\" "), std::string::npos) << str;
  // Code lies in a section of its own, never in the null one.
  EXPECT_EQ(str.find("0000:"), std::string::npos) << str;
}

TEST(CodeGuardAddress, ExecutableCodeNamesTheExecutable) {
  CString str = dbgDescribeAddress((const void *)&GuardedLookup);
  EXPECT_NE(std::string(str).find(" $adr: \"" + ExecutablePath() + "\" "), std::string::npos) << str;
}

namespace {
// Also gives the address it returns to in its caller.
__attribute__((noinline)) INDEX CollectInto(void **apv, INDEX ct, INDEX ctSkip, void **ppvReturn) {
  INDEX ctGot = dbgCollectStack(apv, ct, ctSkip);
  *ppvReturn = __builtin_return_address(0);
  asm volatile("" ::: "memory");  // keep this frame
  return ctGot;
}
}  // namespace

TEST(CodeGuardStack, CollectsFromTheCallerAndZeroesTheRest) {
  void *apvAll[64];
  void *apvSkipped[64];
  void *pvReturnAll = nullptr, *pvReturnSkipped = nullptr;
  const INDEX ctAll = CollectInto(apvAll, 64, 0, &pvReturnAll);
  // A separate call from the one above, so its return address differs; that tells the two stacks
  // apart at the test's own frame.
  const INDEX ctSkipped = CollectInto(apvSkipped, 64, 1, &pvReturnSkipped);
  ASSERT_GE(ctAll, 3);
  EXPECT_EQ(ctSkipped, ctAll - 1);
  // The first address lies in the function that asked, the next in its caller.
  SCodeAddressInfo cai;
  ASSERT_TRUE(pltDescribeCodeAddress(apvAll[0], cai));
  EXPECT_STREQ(cai.cai_strModule, ExecutablePath().c_str());
  // Entry 0 is the return address of the inner call, so it lies past the function's first byte;
  // 256 bytes is ample for so small a body.
  EXPECT_GT((uintptr_t)apvAll[0], (uintptr_t)&CollectInto);
  EXPECT_LT((uintptr_t)apvAll[0], (uintptr_t)&CollectInto + 256);
  // Skipping one frame starts at the place in this test that the second
  // call returns to (this test may follow CollectInto's code closely, so no
  // address range tells the two functions apart); beyond it the stacks are
  // the same.
  EXPECT_EQ(apvAll[1], pvReturnAll);
  EXPECT_EQ(apvSkipped[0], pvReturnSkipped);
  EXPECT_NE(pvReturnSkipped, pvReturnAll);
  // Skipping one frame shifts the stack by one: with ctAll 10, entries 1 to 8 must equal entries 2
  // to 9 of the full stack. Entry 0 is left out because it was compared above.
  for (INDEX i = 1; i + 1 < ctAll; i++) EXPECT_EQ(apvSkipped[i], apvAll[i + 1]) << i;
  for (INDEX i = ctAll; i < 64; i++) EXPECT_EQ(apvAll[i], nullptr);

  // Only as many as asked; the rest of a larger array is zeroed.
  void *apvFew[8];
  // A non-null marker in each slot makes a write past the requested count visible.
  for (void *&pv : apvFew) pv = (void *)&apvFew;
  EXPECT_EQ(dbgCollectStack(apvFew, 2, 0), 2);
  // With a count of 2 the third slot keeps its marker: zeroing stops at the count passed in, not
  // at the array's real size.
  EXPECT_EQ(apvFew[2], (void *)&apvFew);
  void *apvDeep[8];
  // Skipping more frames than exist yields none, and the eight slots are still zeroed.
  EXPECT_EQ(dbgCollectStack(apvDeep, 8, 1000), 0);
  for (void *pv : apvDeep) EXPECT_EQ(pv, nullptr);
  // A zero or negative count, or a null array, gives 0 frames.
  EXPECT_EQ(dbgCollectStack(apvDeep, 0, 0), 0);
  EXPECT_EQ(dbgCollectStack(apvDeep, -3, 0), 0);
  EXPECT_EQ(dbgCollectStack(nullptr, 8, 0), 0);
}
