// The report texts and the console functions that test the failure reports.

#include "Debug/Reports/CrashFunctions.h"
#include "Debug/Reports/GfxResourceSummary.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/CrashReport.h"
#include "Engine/Base/Log/LogFilePaths.h"
#include "Engine/Base/Log/Report.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Platform/PlatformStack.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <link.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty string, so a missing report makes the searches in
// the caller fail instead of ending the test here.
std::string ReadWholeReport(const std::string &strPath) {
  std::ifstream is(strPath, std::ios::binary);
  std::stringstream ss;
  ss << is.rdbuf();
  return ss.str();
}

}  // namespace

// Only the argument 0 crashes. Any other value, negative ones included, logs the call that would
// do it and returns, so all three calls can run in the test's own process.
TEST(DebugCrashFunctions, NonZeroOnlyWarnsAndGoesOn) {
  CLogLines ll;
  dbgMakeFatalError(1);
  dbgMakeAccessViolation(2);
  dbgMakeStackOverflow(-1);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"dbgMakeFatalError(0) will crash the application!\n",
                                                  "dbgMakeAccessViolation(0) will crash the application!\n",
                                                  "dbgMakeStackOverflow(0) will crash the application!\n"}));
  EXPECT_EQ(ll.Count(LL_WARNING, "will crash"), 3);
}

TEST(DebugCrashFunctions, ActivatedCodeGuardReportsOnce) {
  CLogLines ll(LL_ERROR);
  // The count runs on for the whole process, so the test compares the difference and not an
  // absolute number.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  dbgActivateCodeGuard();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Code guard was activated due to application malfunction. Please report.\n"}));
}

// The faults end a child process, which leaves its report behind; the
// handler's own stack lets even the overflow write it.
TEST(DebugCrashFunctions, FaultsWriteTheCrashReport) {
  struct SCrashCase {
    void (*cc_pf)(INDEX);
    int cc_iSignal;
  };
  for (const SCrashCase &cc : {SCrashCase{dbgMakeAccessViolation, SIGSEGV}, SCrashCase{dbgMakeStackOverflow, SIGSEGV}}) {
    // Built before the fork, so parent and child agree on the name. The process id keeps test
    // processes running side by side from sharing a report.
    const std::string strBase = "CrashFunctionsTest" + std::to_string(getpid());
    // Empties the stdio buffers first; otherwise the child would inherit a copy of pending output
    // that could be written twice.
    fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      dbgSetReportBaseName(strBase.c_str());
      dbgInstallCrashReporting();
      cc.cc_pf(0);
      // Reached only if the fault did not happen. It leaves without running the rest of the tests
      // in the child, and the normal exit then fails the signal check in the parent.
      _exit(0);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    // The process must still die from the signal after the handler has written the report; a
    // handler that ended in a plain exit would fail here.
    EXPECT_TRUE(WIFSIGNALED(iStatus) && WTERMSIG(iStatus) == cc.cc_iSignal) << iStatus;
    // The child set the name in its own copy of memory. The parent sets the same name just long
    // enough to work out the same path, then clears it.
    dbgSetReportBaseName(strBase.c_str());
    const std::string strPath = logGetSystemPath(dbgGetReportFileName("_Crash")).ConstData();
    dbgSetReportBaseName(nullptr);
    const std::string strReport = ReadWholeReport(strPath);
    // Removed before the checks, so a failing one leaves no file behind, and the second case,
    // which has the same base name, cannot read the report of the first.
    unlink(strPath.c_str());
    EXPECT_NE(strReport.find("signal 11 (SIGSEGV)"), std::string::npos) << strReport;
    EXPECT_NE(strReport.find("Build type: " + std::string(dbgGetBuildTypeText()) + "\n"), std::string::npos);
    EXPECT_NE(strReport.find("Dumping stack back trace:\n"), std::string::npos);
    EXPECT_NE(strReport.find(" $adr: \""), std::string::npos) << strReport;
  }
}

// Works out the expected line from the ELF headers on disk and the load address, independently of
// the function under test.
TEST(DebugReportTexts, StackLineGivesSectionAndOffset) {
  // The executable's second section, read from its own file.
  char achPath[4096];
  ASSERT_GT(pltGetExecutablePath(achPath, sizeof(achPath)), 0);
  std::ifstream is(achPath, std::ios::binary);
  Elf64_Ehdr eh;
  ASSERT_TRUE(is.read((char *)&eh, sizeof(eh)));
  Elf64_Shdr sh;
  // Section headers are counted from 0 and entry 0 is the reserved null one, so index 2 is the
  // second real section, shown as 0002 in the line.
  is.seekg((std::streamoff)(eh.e_shoff + 2 * sizeof(Elf64_Shdr)));
  ASSERT_TRUE(is.read((char *)&sh, sizeof(sh)));
  // The section must be loaded, or its address would mean nothing in memory, and longer than 3
  // bytes, so that offset 3 still lies inside it.
  ASSERT_TRUE((sh.sh_flags & SHF_ALLOC) && sh.sh_size > 3);
  // The main program is the first object the loader lists.
  uintptr_t uiBias = 0;
  // Returning 1 stops the walk after the first object. Its dlpi_addr is what has to be added to
  // addresses in the file, and is not zero for a position-independent executable.
  dl_iterate_phdr([](dl_phdr_info *pdi, size_t, void *pv) -> int { *(uintptr_t *)pv = pdi->dlpi_addr; return 1; },
                  &uiBias);
  // Three bytes into the section, which the expected line shows as offset 00000003.
  const void *pv = (const void *)(uiBias + sh.sh_addr + 3);
  const CString strExpected = CString::PrintF("%1 00000002 $adr: \"%2\" 0002:00000003",
                                              fmtOption((UQUAD)(uintptr_t)pv, "08X"), achPath);
  EXPECT_STREQ(dbgDescribeAddress(pv), strExpected);
}

TEST(DebugReportTexts, BuildTypeAndSystemError) {
#ifdef NDEBUG
  EXPECT_STREQ(dbgGetBuildTypeText(), "Linux64-Static-Release");
#else
  EXPECT_STREQ(dbgGetBuildTypeText(), "Linux64-Static-Debug");
#endif
  EXPECT_STREQ(dbgGetSystemErrorText(ENOENT), strerror(ENOENT));
  // A number that is no errno value must still give some text.
  EXPECT_FALSE(dbgGetSystemErrorText(-12345).IsEmpty());
}

TEST(DebugGfxResourceSummary, OneLinePerCounterAboveZero) {
  SGfxResourceCounters grc;
  EXPECT_STREQ(dbgFormatGfxResourceSummary(grc, 10), "");
  grc.grc_asl[GRC_TEX_UPLOADED] = 5;
  grc.grc_asl[GRC_TEX_BYTES_UPLOADED] = 3 * 1048576;
  // Over 5 frames, 5 textures make 1.0 per frame and 3 MB make 0.60 MB per frame.
  EXPECT_STREQ(dbgFormatGfxResourceSummary(grc, 5), "  5 (3.00 MB) textures uploaded (1.0 in 0.60 MB /frame).\n");
  // An amount without a count shows nothing; the lines keep their order.
  grc.grc_asl[GRC_DB_BYTES_DELETED] = 100;
  // Set in a different order from the expected lines, which follow the summary's own order. The
  // textures from above are still in the record and are now divided by 2 frames: 2.5 and 1.50 MB.
  grc.grc_asl[GRC_SHADERS_COMPILED] = 2;
  grc.grc_asl[GRC_SHADER_BYTES] = 4096;
  grc.grc_asl[GRC_PS_DELETED] = 1;
  grc.grc_asl[GRC_TEX_LOCKED] = 1;
  // Half of 1048576, so Mpix uses the same binary million as MB: 0.50 in all, 0.25 for each of the
  // 2 frames.
  grc.grc_asl[GRC_TEX_PIXELS_LOCKED] = 524288;
  EXPECT_STREQ(dbgFormatGfxResourceSummary(grc, 2),
               "  2 shaders compiled of 4096 bytecode size (1.0 /frame).\n"
               "  1 pixel shaders deleted (0.5 /frame).\n"
               "  5 (3.00 MB) textures uploaded (2.5 in 1.50 MB /frame).\n"
               "  1 (0.50 Mpix) textures locked (0.5 in 0.25 Mpix /frame).\n");
}

TEST(DebugGfxResourceSummary, StallEstimatesWeighAndCap) {
  SGfxResourceCounters grc;
  grc.grc_asl[GRC_SHADERS_COMPILED] = 1;   // 4
  grc.grc_asl[GRC_VS_CREATED] = 1;         // 2
  grc.grc_asl[GRC_PS_DELETED] = 2;         // 2
  grc.grc_asl[GRC_TEX_CREATED] = 3;        // 15
  grc.grc_asl[GRC_TEX_DELETED] = 1000;
  grc.grc_asl[GRC_VB_CREATED] = 5;         // 10
  grc.grc_asl[GRC_RT_LOCKED] = 1;          // 8
  grc.grc_asl[GRC_DB_DELETED] = 4;         // 4
  FLOAT af[GRC_STALL_KINDS];
  // Each sum is divided by a budget per frame times the 2 frames. Kind 0 gives 4 + 2 + 2 = 8 over
  // 10 * 2, while the vertex buffers give 10 over 20 * 2.
  dbgEstimateGfxStalls(grc, 2, af);
  EXPECT_FLOAT_EQ(af[0], 8.0f / 20.0f);
  EXPECT_FLOAT_EQ(af[1], 2.0f);  // (15 + 1000) / 60, capped
  EXPECT_FLOAT_EQ(af[2], 10.0f / 40.0f);
  EXPECT_FLOAT_EQ(af[3], 8.0f / 20.0f);
  EXPECT_FLOAT_EQ(af[4], 4.0f / 20.0f);
  // Weighing counts this large goes beyond 32 bits; the bars must still not pass the cap of 2.
  for (INDEX i = 0; i < GRC_COUNT; i++) grc.grc_asl[i] = INT32_MAX;
  dbgEstimateGfxStalls(grc, 1, af);
  for (const FLOAT f : af) EXPECT_LE(f, 2.0f);
}

TEST(DebugGfxResourceSummary, TakesAndClearsTheDeviceCounters) {
  // The device counters belong to the whole program, so they are saved here and put back at the
  // end.
  const SGfxAllocationCounters acOld = gfx_acCounters;
  gfx_acCounters = SGfxAllocationCounters{};
  gfx_acCounters.ac_ctTexUploaded = 2;
  gfx_acCounters.ac_uqTexUploaded = 1ULL << 40;  // beyond the record's range
  SGfxResourceCounters grc;
  grc.grc_asl[GRC_TEX_UPLOADED] = 1;
  dbgTakeGfxResourceCounters(grc);
  // The device's 2 are added to the 1 already in the record, not written over it. The byte amount
  // does not fit and stops at INT32_MAX instead of wrapping.
  EXPECT_EQ(grc.grc_asl[GRC_TEX_UPLOADED], 3);
  EXPECT_EQ(grc.grc_asl[GRC_TEX_BYTES_UPLOADED], INT32_MAX);
  EXPECT_EQ(gfx_acCounters.ac_ctTexUploaded, 0u);
  gfx_acCounters = acOld;
}

TEST(DebugCrashFunctions, ZeroRaisesTheFatalError) {
  // Runs in a child process. Unlike the two faults above, the fatal error ends in an ordinary exit
  // with code 1, and its message must name the function.
  EXPECT_EXIT(dbgMakeFatalError(0), testing::ExitedWithCode(1), "dbgMakeFatalError\\(\\)");
}
