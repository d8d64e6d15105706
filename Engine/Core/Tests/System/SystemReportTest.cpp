/*
 * Checks the system report from its sources to its log lines, and the measurement of the processor
 * clock. The parsers get fixed texts, including damaged ones, and the file readers get files in a
 * temporary folder. The report is compared both with a hand-filled structure and with what the
 * kernel says about this machine. The clock code runs against fake counters where exact numbers
 * matter and against the real ones for plausibility. Clock setup, frame callbacks and console
 * variables are process-wide, so the tests that change the clock setup also set it again
 * afterwards.
 */
#include "Engine/Core/System/QualityAutoDetect.h"
#include "Engine/Core/System/SystemReportVariables.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Core/System/SystemReport.h"
#include "Engine/Core/System/ClockCalibration.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Platform/PlatformSystemInfo.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <thread>
#include <vector>

namespace {

// ---- The system's texts

struct SMemInfoCase {
  const char *strText;
  // When this is FALSE, both amounts are expected to be 0.
  BOOL bOK;
  UQUAD uqTotal;
  // The expected value comes from MemAvailable when the text has it, and from MemFree otherwise.
  UQUAD uqFree;
};

TEST(SystemReportPlatform, MemInfoTextIsReadOrRefused) {
  // A number followed by kB is multiplied by 1024, while one without a unit counts as bytes, so
  // "5" stays 5. A missing total, another unit, a missing colon or an overflow makes the whole
  // text unusable: 18014398509481984 is 2^54, and times 1024 that is 2^64, one more than 64 bits
  // can hold.
  const SMemInfoCase amic[] = {
    {"MemTotal:       16318424 kB\nMemFree:         1000 kB\nMemAvailable:    8000000 kB\n", TRUE,
     16318424ULL * 1024, 8000000ULL * 1024},
    // No available amount (old kernels): the free one.
    {"MemFree: 1000 kB\nMemTotal: 2048 kB", TRUE, 2048 * 1024, 1000 * 1024},
    {"MemTotal:\t5\nMemAvailable:\t3\n", TRUE, 5, 3},
    {"MemAvailable: 3 kB\n", FALSE, 0, 0},
    {"MemTotal: 99999999999999999999999 kB\nMemFree: 1 kB\n", FALSE, 0, 0},
    {"MemTotal: 18014398509481984 kB\nMemFree: 1 kB\n", FALSE, 0, 0},  // 2^54 KiB overflows bytes
    {"MemTotal: many kB\nMemFree: 1 kB\n", FALSE, 0, 0},
    {"MemTotal 5 kB\nMemFree 1 kB\n", FALSE, 0, 0},
    {"MemTotal: 5 MB\nMemFree: 1 kB\n", FALSE, 0, 0},
    {"", FALSE, 0, 0},
    {"\n\n:\n::::\n", FALSE, 0, 0},
  };
  for (const SMemInfoCase &mic : amic) {
    SPlatformMemoryInfo mi;
    // A value no case expects, so that a refused text must be seen to clear the total and not just
    // leave it alone.
    mi.mi_uqTotalBytes = 77;
    EXPECT_EQ(pltParseMemInfo(mic.strText, mi), mic.bOK) << mic.strText;
    EXPECT_EQ(mi.mi_uqTotalBytes, mic.uqTotal) << mic.strText;
    EXPECT_EQ(mi.mi_uqFreeBytes, mic.uqFree) << mic.strText;
  }
  SPlatformMemoryInfo mi;
  EXPECT_FALSE(pltParseMemInfo(nullptr, mi));
}

TEST(SystemReportPlatform, CPUInfoTextGivesTheFirstProcessor) {
  const char *strTwo =
    "processor\t: 0\nvendor_id\t: AuthenticAMD\ncpu family\t: 23\nmodel\t\t: 49\n"
    "model name\t: Some Processor\nstepping\t: 0\nflags\t\t: fpu cmov sse sse2\n\n"
    "processor\t: 1\nvendor_id\t: Other\ncpu family\t: 1\n";
  SPlatformProcessorInfo pi;
  // Reading ends with the first processor's block; the vendor "Other" and family 1 of the second
  // must not overwrite it.
  ASSERT_TRUE(pltParseCPUInfo(strTwo, pi));
  EXPECT_STREQ(pi.pi_achVendor, "AuthenticAMD");
  EXPECT_EQ(pi.pi_ulFamily, 23u);
  EXPECT_EQ(pi.pi_ulModel, 49u);  // "model name" is another key
  EXPECT_EQ(pi.pi_ulStepping, 0u);
  EXPECT_TRUE(pi.pi_bCMOV);
  EXPECT_TRUE(pi.pi_bSSE);

  // Odd values read as 0, flags match whole words, a long vendor is cut.
  ASSERT_TRUE(pltParseCPUInfo("vendor_id: AVeryLongVendorName\ncpu family: abc\nmodel: 99999999999\n"
                              "flags: sse2 cmovx\n", pi));
  // Twelve characters are kept, the length of a processor's vendor text such as GenuineIntel.
  EXPECT_STREQ(pi.pi_achVendor, "AVeryLongVen");
  EXPECT_EQ(pi.pi_ulFamily, 0u);
  // A number too large for 32 bits is held at the maximum, unlike "abc", which gives 0.
  EXPECT_EQ(pi.pi_ulModel, 0xFFFFFFFFu);
  EXPECT_FALSE(pi.pi_bSSE);
  EXPECT_FALSE(pi.pi_bCMOV);

  // Without a vendor the text is refused, and the family 6 it names does not stay behind in the
  // result.
  EXPECT_FALSE(pltParseCPUInfo("cpu family: 6\n", pi));
  EXPECT_FALSE(pltParseCPUInfo("", pi));
  EXPECT_FALSE(pltParseCPUInfo(nullptr, pi));
  EXPECT_EQ(pi.pi_ulFamily, 0u);
}

TEST(SystemReportPlatform, ProcessorIdentificationRegistersDecode) {
  SPlatformProcessorInfo pi;
  // "GenuineIntel" in EBX, EDX, ECX; signature type 2, family 6, model 10,
  // stepping 9, with extended fields that are not read.
  pltDecodeProcessorID(0x756E6547, 0x49656E69, 0x6C65746E, 0x0FF32A69, (1UL << 15) | (1UL << 25), pi);
  // Each register holds four characters with the first in its lowest byte: 0x756E6547 is 47 65 6E
  // 75 in memory, which reads "Genu".
  EXPECT_STREQ(pi.pi_achVendor, "GenuineIntel");
  EXPECT_EQ(pi.pi_ulType, 2u);
  // In the signature 0x0FF32A69 bits 8 to 11 are 0xA, the family, and bits 4 to 7 are 6, the
  // model. The type 2 sits above them in bits 12 and 13, the stepping 9 in the lowest four.
  EXPECT_EQ(pi.pi_ulFamily, 10u);
  EXPECT_EQ(pi.pi_ulModel, 6u);
  EXPECT_EQ(pi.pi_ulStepping, 9u);
  EXPECT_TRUE(pi.pi_bCMOV);
  EXPECT_TRUE(pi.pi_bSSE);
  // Sets every feature bit except 15 (CMOV) and 25 (SSE), so a test of a neighbouring bit would
  // show up.
  pltDecodeProcessorID(0, 0, 0, 0, ~(ULONG)((1UL << 15) | (1UL << 25)), pi);
  EXPECT_STREQ(pi.pi_achVendor, "");
  EXPECT_FALSE(pi.pi_bCMOV);
  EXPECT_FALSE(pi.pi_bSSE);
}

TEST(SystemReportPlatform, VersionTextsParse) {
  struct SRelease {
    const char *strText;
    ULONG ulMajor, ulMinor, ulBuild;
  };
  // At most three numbers are read, and parts that are absent become 0. An empty part ends the
  // reading, so "3..4" gives 3, 0, 0. A number that is too large is held at the maximum, and the
  // parts after it are still read.
  const SRelease ar[] = {
    {"6.1.0-18-amd64", 6, 1, 0},
    {"5.15.133.1-microsoft-standard-WSL2", 5, 15, 133},
    {"4.19", 4, 19, 0},
    {"7", 7, 0, 0},
    {"", 0, 0, 0},
    {"abc", 0, 0, 0},
    {"3..4", 3, 0, 0},
    {"99999999999.2.3", 0xFFFFFFFF, 2, 3},
  };
  for (const SRelease &r : ar) {
    // Starts at 9 so that an output left unwritten is noticed, also for the empty text.
    ULONG ulMajor = 9, ulMinor = 9, ulBuild = 9;
    pltParseKernelRelease(r.strText, ulMajor, ulMinor, ulBuild);
    EXPECT_EQ(ulMajor, r.ulMajor) << r.strText;
    EXPECT_EQ(ulMinor, r.ulMinor) << r.strText;
    EXPECT_EQ(ulBuild, r.ulBuild) << r.strText;
  }

  struct SOSRelease {
    const char *strText;
    const char *strName;
  };
  // PRETTY_NAME goes before NAME unless it is empty. Backslash escapes are resolved inside double
  // quotes but kept inside single ones, and a quote that is not closed runs to the end of the
  // text.
  const SOSRelease aosr[] = {
    {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
     "Debian GNU/Linux 12 (bookworm)"},
    {"NAME=Plain\n", "Plain"},
    {"PRETTY_NAME='Single \\quoted'\n", "Single \\quoted"},
    {"PRETTY_NAME=\"Say \\\"hi\\\"\"", "Say \"hi\""},
    {"PRETTY_NAME=\"\"\nNAME=Fallback\n", "Fallback"},
    {"PRETTY_NAME=\"unterminated", "unterminated"},
    {"ID=nothing\n", ""},
    {"", ""},
  };
  for (const SOSRelease &osr : aosr) {
    // Deliberately shorter than some names: 15 characters and the terminator fit, so the first
    // case ends as "Debian GNU/Linu". The filling with 'x' reveals a terminator that was not
    // written.
    char achName[16];
    memset(achName, 'x', sizeof(achName));
    EXPECT_EQ(pltParseOSRelease(osr.strText, achName, sizeof(achName)), osr.strName[0] != 0) << osr.strText;
    EXPECT_EQ(std::string(achName), std::string(osr.strName).substr(0, sizeof(achName) - 1)) << osr.strText;
  }
}

// Files that are missing, empty, odd or not files at all.
class SystemReportFiles : public ::testing::Test {
protected:
  CTempFolder m_tf{"SystemReportTest"};
  // Refers into m_tf, which must stay declared before it because members are initialised in the
  // order of their declaration.
  const std::string &m_strDir = m_tf.tf_strPath;
  void SetUp() override { ASSERT_TRUE(m_tf.IsValid()); }
  std::string Write(const char *strName, const std::string &strContents) {
    const std::string strPath = m_strDir + "/" + strName;
    // The temporary stream is closed at the end of this statement, so the contents are in the file
    // before the path is handed out.
    std::ofstream(strPath, std::ios::binary) << strContents;
    return strPath;
  }
};

TEST_F(SystemReportFiles, ReadersSurviveMissingAndOddFiles) {
  // Room for seven characters and the terminator. A longer file is cut to fit and still counts as
  // read.
  char ach[8];
  EXPECT_FALSE(pltReadSmallTextFile((m_strDir + "/missing").c_str(), ach, sizeof(ach)));
  // A failed read leaves an empty string, so the buffer can be used without looking at the result.
  EXPECT_STREQ(ach, "");
  EXPECT_FALSE(pltReadSmallTextFile(m_strDir.c_str(), ach, sizeof(ach)));
  EXPECT_FALSE(pltReadSmallTextFile(nullptr, ach, sizeof(ach)));
  EXPECT_TRUE(pltReadSmallTextFile(Write("long", "0123456789").c_str(), ach, sizeof(ach)));
  EXPECT_STREQ(ach, "0123456");
  // The length 5 is given explicitly, as the string would otherwise end at the zero byte before
  // reaching the file.
  EXPECT_TRUE(pltReadSmallTextFile(Write("nul", std::string("ab\0cd", 5)).c_str(), ach, sizeof(ach)));
  EXPECT_STREQ(ach, "ab");
  // An empty file is a success with no text, which sets it apart from a missing one.
  EXPECT_TRUE(pltReadSmallTextFile(Write("empty", "").c_str(), ach, sizeof(ach)));
  EXPECT_STREQ(ach, "");

  // A meminfo that cannot be used falls back to the kernel's statistics.
  struct sysinfo si;
  ASSERT_EQ(sysinfo(&si), 0);
  // The kernel counts in blocks of mem_unit bytes; the cast makes the product 64 bits wide.
  const UQUAD uqKernelTotal = (UQUAD)si.totalram * si.mem_unit;
  // Three ways to be unusable: no file, a total that is not a number, and a folder in place of a
  // file.
  for (const std::string &strPath : {m_strDir + "/missing", Write("bad", "MemTotal: lots\n"), m_strDir}) {
    SPlatformMemoryInfo mi;
    ASSERT_TRUE(pltGetMemoryInfo(mi, strPath.c_str())) << strPath;
    EXPECT_EQ(mi.mi_uqTotalBytes, uqKernelTotal) << strPath;
    // Just an upper bound, since the free amount changes between two readings.
    EXPECT_LE(mi.mi_uqFreeBytes, mi.mi_uqTotalBytes) << strPath;
  }
  SPlatformMemoryInfo mi;
  ASSERT_TRUE(pltGetMemoryInfo(mi, Write("meminfo", "MemTotal: 4 kB\nMemAvailable: 1 kB\n").c_str()));
  EXPECT_EQ(mi.mi_uqTotalBytes, 4096u);

  // No os-release: the version without a product name.
  SPlatformOSVersion ov;
  // A missing product name is no failure: the kernel's name and version do not come from this
  // file.
  ASSERT_TRUE(pltGetOSVersion(ov, (m_strDir + "/missing").c_str()));
  EXPECT_STREQ(ov.ov_achProduct, "");
  EXPECT_STRNE(ov.ov_achKernel, "");
  ASSERT_TRUE(pltGetOSVersion(ov, Write("os-release", "PRETTY_NAME=\"Test OS 1\"\n").c_str()));
  EXPECT_STREQ(ov.ov_achProduct, "Test OS 1");

  SPlatformDiskInfo di;
  EXPECT_FALSE(pltGetDiskInfo((m_strDir + "/missing/deeper").c_str(), di));
  EXPECT_FALSE(pltGetDiskInfo("", di));
  EXPECT_FALSE(pltGetDiskInfo(nullptr, di));
  ASSERT_TRUE(pltGetDiskInfo(m_strDir.c_str(), di));
  EXPECT_GT(di.di_uqTotalBytes, 0u);
  EXPECT_LE(di.di_uqFreeBytes, di.di_uqTotalBytes);
}

// ---- The report

// The line that begins with the prefix, without it and its line feed.
std::string After(const CLogLines &ll, const std::string &strPrefix) {
  for (const std::string &str : ll.Lines()) {
    if (str.compare(0, strPrefix.size(), strPrefix) == 0) {
      std::string strRest = str.substr(strPrefix.size());
      if (!strRest.empty() && strRest.back() == '\n') strRest.pop_back();
      return strRest;
    }
  }
  return "<missing>";
}

void SetText(char *pch, size_t ctSize, const char *str) {
  // The text goes through "%s", so a percent sign in it stays literal, and it is cut to the
  // field's size with a terminator.
  snprintf(pch, ctSize, "%s", str);
}

TEST(SystemReport, LinesFollowTheFigures) {
  // Zeroed first: the fields not set below account for "Type: 0" and "SSE: No".
  SSystemInfo si = {};
  si.si_iOSMajor = 6;
  si.si_iOSMinor = 1;
  si.si_iOSBuild = 76;
  si.si_bOS64Bit = TRUE;
  SetText(si.si_achOSKernel, sizeof(si.si_achOSKernel), "Linux");
  SetText(si.si_achOSProduct, sizeof(si.si_achOSProduct), "Debian GNU/Linux 12 (bookworm)");
  // The percent sign checks that the text is logged as it stands and not used as a format.
  SetText(si.si_achOSServicePack, sizeof(si.si_achOSServicePack), "#1 SMP 100%1");
  SetText(si.si_achCPUVendor, sizeof(si.si_achCPUVendor), "GenuineIntel");
  si.si_iCPUFamily = 6;
  si.si_iCPUModel = 10;
  si.si_iCPUStepping = 9;
  // Shown in GHz with two decimals: 3199 MHz is 3.199 and is rounded to 3.20.
  si.si_iCPUMHz = 3199;
  si.si_ctProcessors = 8;
  si.si_bCPUHasCMOV = TRUE;
  si.si_sqTotalMemoryMB = 65536;
  si.si_sqFreeMemoryMB = 1234;
  {
    CLogLines lc;
    sysWriteOSLines(si);
    sysWriteCPULines(si);
    sysWriteMemoryLines(si);
    EXPECT_EQ(lc.Lines(), (std::vector<std::string>{
      "Name: Debian GNU/Linux 12 (bookworm)\n", "Kernel: Linux (64-bit)\n", "Version: 6.1, build 76\n",
      "Misc: #1 SMP 100%1\n", "\n",
      "* CPU...\n", "Vendor: GenuineIntel\n", "Type: 0, Family: 6, Model: 10, Stepping: 9\n", "Clock: 3.20 GHz\n",
      "Cores: 8\n", "CMOV: Yes\n", "SSE: No\n", "\n",
      "* Memory...\n", "Total physical memory: 65536 MB\n", "Free physical memory: 1234 MB\n", "\n"}));
  }
  // Empty product and further text leave their lines out.
  si.si_achOSProduct[0] = 0;
  si.si_achOSServicePack[0] = 0;
  si.si_bOS64Bit = FALSE;
  CLogLines lc;
  sysWriteOSLines(si);
  EXPECT_EQ(lc.Lines(),
            (std::vector<std::string>{"Kernel: Linux (32-bit)\n", "Version: 6.1, build 76\n", "\n"}));
}

TEST(SystemReport, ReportDescribesThisMachine) {
  // Without the high-precision measurement the clock is exactly 1 GHz.
  sysSetupClockMeasurement(FALSE);
  CLogLines lc;
  sysReportOS();
  // Switched on again right after the report, ahead of the ASSERTs, which can leave the test
  // early.
  sysSetupClockMeasurement(TRUE);
  timSetCPUSpeedMeasurement(nullptr);

  struct utsname uts;
  ASSERT_EQ(uname(&uts), 0);
  ULONG ulMajor, ulMinor, ulBuild;
  pltParseKernelRelease(uts.release, ulMajor, ulMinor, ulBuild);
  ASSERT_FALSE(lc.Lines().empty());
  EXPECT_EQ(lc.Lines()[0], "* OS...\n");
  EXPECT_EQ(After(lc, "Kernel: "), std::string(uts.sysname) + " (64-bit)");
  // The report keeps the low 16 bits of the build number: 70000 would appear as 4464.
  EXPECT_EQ(After(lc, "Version: "), std::to_string(ulMajor) + "." + std::to_string(ulMinor) + ", build " +
                                        std::to_string(ulBuild & 0xFFFF));
  EXPECT_EQ(sys_siInfo.si_iOSMajor, (INDEX)ulMajor);
  // The console variables carry the same figures.
  EXPECT_STREQ(sys_strOSKernel, uts.sysname);
  EXPECT_EQ(sys_iOSMajor, (INDEX)ulMajor);
  EXPECT_EQ(sys_iOSBuild, (INDEX)(ulBuild & 0xFFFF));
  // An undetected vendor stays empty in the structure, while the console variable carries a
  // readable text in its place.
  EXPECT_STREQ(sys_strCPUVendor, sys_siInfo.si_achCPUVendor[0] != 0 ? sys_siInfo.si_achCPUVendor : "(not detected)");
  EXPECT_EQ(sys_iCPUMHz, 1000);
  EXPECT_EQ(sys_ctCPUCores, sys_siInfo.si_ctProcessors);
  EXPECT_GT(sys_slRAMPhysMB, 0);
  EXPECT_EQ(sys_ulHDDMisc, sys_siInfo.si_ulVolumeSerial);

  // The processor as the kernel describes it.
  char achCPUInfo[16384];
  SPlatformProcessorInfo piKernel;
  // The list may be longer than the buffer, but a cut text still counts as read and the first
  // processor is enough. Where the kernel names no vendor the comparison is skipped.
  if (pltReadSmallTextFile("/proc/cpuinfo", achCPUInfo, sizeof(achCPUInfo)) &&
      pltParseCPUInfo(achCPUInfo, piKernel)) {
    EXPECT_EQ(After(lc, "Vendor: "), piKernel.pi_achVendor);
    EXPECT_EQ(After(lc, "CMOV: "), piKernel.pi_bCMOV ? "Yes" : "No");
    EXPECT_EQ(After(lc, "SSE: "), piKernel.pi_bSSE ? "Yes" : "No");
    EXPECT_EQ(sys_siInfo.si_iCPUStepping, (INDEX)piKernel.pi_ulStepping);
  }
  EXPECT_EQ(After(lc, "Clock: "), "1.00 GHz");
  const INDEX ctCores = atoi(After(lc, "Cores: ").c_str());
  EXPECT_GE(ctCores, 1);
  // The number of cores is held between 1 and 32. hardware_concurrency() may return 0 when it does
  // not know, hence the lower limit.
  EXPECT_LE(ctCores, (INDEX)std::min(32u, std::max(1u, std::thread::hardware_concurrency())));

  struct sysinfo si;
  ASSERT_EQ(sysinfo(&si), 0);
  const SQUAD sqKernelTotalMB = (SQUAD)((UQUAD)si.totalram * si.mem_unit / 1024 / 1024);
  EXPECT_EQ(After(lc, "Total physical memory: "), std::to_string(sqKernelTotalMB) + " MB");
  EXPECT_GT(sys_siInfo.si_sqFreeMemoryMB, 0);
  EXPECT_LE(sys_siInfo.si_sqFreeMemoryMB, sys_siInfo.si_sqTotalMemoryMB);
  EXPECT_EQ(sysGetTotalPhysicalMemory() / 1024 / 1024, sqKernelTotalMB);
  EXPECT_GT(sysGetFreePhysicalMemory(), 0);

  // The disk is read but not logged.
  EXPECT_GT(sys_siInfo.si_sqDiskTotalMB, 0);
  EXPECT_LE(sys_siInfo.si_sqDiskFreeMB, sys_siInfo.si_sqDiskTotalMB);
  for (const std::string &str : lc.Lines()) EXPECT_EQ(str.find("disk"), std::string::npos) << str;
  EXPECT_EQ(lc.Lines().back(), "\n");
}

// ---- The clock

// A counter that moves on every reading, and a time-stamp counter that runs
// at a rate (Hz) set per round.
class CFakeCounters : public IClockCounters {
public:
  SQUAD fc_sqCounter = 5000;
  SQUAD fc_sqStamp = 0;
  SQUAD fc_sqStep = 100000;       // counter ticks per reading
  // Must not be empty: the index of the last rate is taken as size() - 1.
  std::vector<SQUAD> fc_asqRates;  // per time-stamp reading pair; the last repeats
  INDEX fc_ctStampReadings = 0;
  BOOL fc_bStampStuck = FALSE;

  // Every reading moves the time on by fc_sqStep, 100000 ticks or 0.1 ms at 1 GHz, so code that
  // waits for the counter gets through without real waiting.
  SQUAD ReadHighPrecisionCounter(void) override {
    fc_sqCounter += fc_sqStep;
    return fc_sqCounter;
  }
  SQUAD ReadTimeStampCounter(void) override {
    // Readings 0 and 1 belong to round 0, readings 2 and 3 to round 1. Both stamps of a pair thus
    // use the same rate, and their difference gives exactly that rate.
    const size_t iRound = (size_t)(fc_ctStampReadings / 2);
    const SQUAD sqRate = fc_asqRates[std::min(iRound, fc_asqRates.size() - 1)];
    fc_ctStampReadings++;
    // The stamp as if the counter (at 1 GHz) had always run at this rate.
    if (!fc_bStampStuck) fc_sqStamp = (SQUAD)((__int128)fc_sqCounter * sqRate / 1000000000);
    return fc_sqStamp;
  }
};

TEST(SystemReportClock, MeasurementRoundsStopWhenTwoAgree) {
  struct SCase {
    std::vector<SQUAD> asqRates;
    SQUAD sqFirst;
    INDEX ctRounds;
    SQUAD sqResult;
  };
  // Each round is compared with the one before, the first with sqFirst, and the later rate is the
  // result. In the last case 2000 and 2001 MHz are close enough to agree, while 1500 and 2000 are
  // not.
  const SCase ac[] = {
    // A constant rate: the first round cannot match the 1 Hz guess, the second matches the first.
    {{3000000000LL}, 1, 2, 3000000000LL},
    // A good first guess ends after one round.
    {{2400000000LL}, 2400000000LL, 1, 2400000000LL},
    // A rate that keeps changing runs every round and keeps the last.
    {{1000000000LL, 2000000000LL, 3000000000LL, 4000000000LL, 5000000000LL}, 1, 5, 5000000000LL},
    // Settling on the fourth round.
    {{1000000000LL, 1500000000LL, 2000000000LL, 2001000000LL}, 1, 4, 2001000000LL},
  };
  for (const SCase &c : ac) {
    CFakeCounters fc;
    fc.fc_asqRates = c.asqRates;
    INDEX ctRounds = 0;
    const SQUAD sqRate = sysMeasureClockRate(fc, 1000000000LL, c.sqFirst, &ctRounds);
    EXPECT_EQ(ctRounds, c.ctRounds) << c.asqRates.size();
    // One part in a million allows for the fractions lost when stamps are cut to whole numbers.
    EXPECT_NEAR((DOUBLE)sqRate, (DOUBLE)c.sqResult, (DOUBLE)c.sqResult * 1e-6) << c.asqRates.size();
  }

  // A stamp that never moves gives no estimate: the default rate.
  CFakeCounters fc;
  fc.fc_asqRates = {3000000000LL};
  fc.fc_bStampStuck = TRUE;
  INDEX ctRounds = 0;
  EXPECT_EQ(sysMeasureClockRate(fc, 1000000000LL, 1, &ctRounds), SYS_DEFAULT_CPU_SPEED);
  // Without an estimate no two rounds can agree, so all of them are used before the default is
  // returned.
  EXPECT_EQ(ctRounds, SYS_CLOCK_MEASURE_ROUNDS);
  EXPECT_EQ(sysMeasureClockRate(fc, 0, 1, &ctRounds), SYS_DEFAULT_CPU_SPEED);
}

TEST(SystemReport, QualityAutoDetectionForcesANewSetup) {
  prj_strLastAutoDetectSetup = "High";
  // Without a script interface the detection script cannot run.
  EXPECT_FALSE(prjAutoDetectQuality(FALSE));
  EXPECT_STREQ(prj_strLastAutoDetectSetup, "High");
  // With TRUE the remembered setup is replaced by "*" although the detection itself fails again;
  // with FALSE it stayed "High".
  EXPECT_FALSE(prjAutoDetectQuality(TRUE));
  EXPECT_STREQ(prj_strLastAutoDetectSetup, "*");
}

INDEX ctClockChecks = 0;

// The check stays registered for the life of the process: an earlier start
// of the timer in this process has registered it already.
TEST(SystemReportClock, TimerStartRegistersThePerFrameClockCheckOnce) {
  sysSetupClockMeasurement(FALSE);
  const INDEX ctCallbacks = sysGetPerFrameCallbackCount();
  timInitialize();
  timInitialize();
  // At most one more, not exactly one, because the callback may have been registered before this
  // test ran.
  EXPECT_LE(sysGetPerFrameCallbackCount(), ctCallbacks + 1);
  ctClockChecks = 0;
  timSetPerFrameClockCheck([]() { ctClockChecks++; });
  sysRunPerFrameCallbacks();
  sysRunPerFrameCallbacks();
  // Two frames give two calls; a callback registered twice would give four.
  EXPECT_EQ(ctClockChecks, 2);
  sysSetupClockMeasurement(FALSE);  // the core's own check again
}

TEST(SystemReportClock, MeasuredRateIsPlausibleAndNotimerGivesOneGigahertz) {
  sysSetupClockMeasurement(FALSE);
  EXPECT_EQ(sysMeasureCPUSpeed(), 1000000000LL);
  timInitialize();
  EXPECT_EQ(timGetProcessorClock(), 1000000000LL);
  // With the measurement off, the check must leave the fixed rate of 1 GHz alone.
  sysCheckProcessorClock();
  EXPECT_EQ(timGetProcessorClock(), 1000000000LL);

  sysSetupClockMeasurement(TRUE);
  const SQUAD sqRate = sysMeasureCPUSpeed();
  timSetCPUSpeedMeasurement(nullptr);
  // Wide limits, 50 MHz to 20 GHz, because the real rate depends on the machine.
  EXPECT_GT(sqRate, 50000000LL);
  EXPECT_LT(sqRate, 20000000000LL);

  ULONG ulValue = 7;
  EXPECT_FALSE(sysReadRegistryValue("HKEY_USERS\\Some\\Value", ulValue));
}

TEST(SystemReportClock, DriftCheckRecalibratesOnlyAfterTenDriftingFrames) {
  const SQUAD sqFrequency = 1000000000LL;  // counter: nanoseconds
  const SQUAD sqTrueRate = 3000000000LL;
  CClockDriftCheck cdc;
  SQUAD sqRate = 2000000000LL;  // believed rate, 33% off
  SQUAD sqCounter = 1000000000000LL;
  // Advances the counter by one frame and derives the stamp from it at three per nanosecond, the
  // true 3 GHz. Check() receives sqRate by reference and corrects it there.
  auto Frame = [&](SQUAD sqNanoseconds) {
    sqCounter += sqNanoseconds;
    return cdc.Check(sqCounter / 1000 * 3000, sqCounter, sqFrequency, sqRate);
  };
  // The first sample spans the time since boot: it only starts the interval.
  EXPECT_FALSE(Frame(0));
  EXPECT_EQ(cdc.cdc_ctRatios, 0);
  // In 16 ms the stamp moves by 48 million where the believed rate predicts 32 million. Nine such
  // ratios are collected without yet changing anything.
  for (INDEX i = 0; i < 9; i++) EXPECT_FALSE(Frame(16000000));
  EXPECT_EQ(cdc.cdc_ctRatios, 9);
  // A frame longer than a second adds no ratio.
  EXPECT_FALSE(Frame(1500000000));
  EXPECT_EQ(cdc.cdc_ctRatios, 9);
  EXPECT_EQ(sqRate, 2000000000LL);
  // Too few counter ticks, or a stamp that did not advance: nothing at all.
  const SQUAD sqLastCounter = cdc.cdc_sqLastCounter;
  EXPECT_FALSE(cdc.Check(cdc.cdc_sqLastTimeStamp + 100, sqLastCounter + 9, sqFrequency, sqRate));
  EXPECT_FALSE(cdc.Check(cdc.cdc_sqLastTimeStamp, sqLastCounter + 1000000, sqFrequency, sqRate));
  // The refused samples must not move the start of the interval, so the next frame is measured
  // from the last accepted one.
  EXPECT_EQ(cdc.cdc_sqLastCounter, sqLastCounter);
  EXPECT_EQ(cdc.cdc_ctRatios, 9);

  // The tenth ratio completes the set: the rate is corrected and the count begins again at 0.
  EXPECT_TRUE(Frame(16000000));
  EXPECT_EQ(cdc.cdc_ctRatios, 0);
  EXPECT_NEAR((DOUBLE)sqRate, (DOUBLE)sqTrueRate, 1000.0);

  // At the right rate ten more frames change nothing.
  for (INDEX i = 0; i < 10; i++) EXPECT_FALSE(Frame(16000000));
  // Ten ratios were gathered and dropped again, so a full set clears the count even when the rate
  // is kept.
  EXPECT_EQ(cdc.cdc_ctRatios, 0);
  EXPECT_NEAR((DOUBLE)sqRate, (DOUBLE)sqTrueRate, 1000.0);
}

}  // namespace
