// Where the log's text goes by the kind of the line: the process's standard
// output (caught here as it is, through the plain print) and three open log
// files, restricted writes, and stealth mode.
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Core/Cvars/CvarFile.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr INDEX lto_aiFiles[3] = {LCH_PROGRAMLOG, LCH_ALLLOG, LCH_EXTRA};

// A log of its own, printing on the process's standard output, with its
// three files open in a temporary folder (without headers, so a file holds
// its signature and the lines).
class LogTextOutputs : public ::testing::Test {
protected:
  CTempFolder lto_tf{"LogTextOutputsTest"};
  CLog *lto_plog = nullptr;
  BOOL lto_bStealthBefore = FALSE;
  size_t lto_actRead[3] = {3, 3, 3};  // past the UTF-8 signature

  void SetUp() override {
    ASSERT_TRUE(lto_tf.IsValid());
    lto_bStealthBefore = cvarIsStealthMode();
    lto_plog = new CLog;
    for (INDEX i = 0; i < 3; i++) {
      const std::string strName = "$" + lto_tf.File(("file" + std::to_string(i) + ".log").c_str());
      ASSERT_TRUE(lto_plog->OpenChannel(strName.c_str(), lto_aiFiles[i], "w"));
    }
  }
  void TearDown() override {
    cvarSetStealthMode(lto_bStealthBefore);
    lto_plog->Shutdown();
    // A lock keeps its event for the program's life; this log dies first.
    lto_plog->log_smLock.sm_seEvent.Close();
    delete lto_plog;
  }

  // Logs the text at the level; what the standard output got of it.
  std::string Log(ULONG ulLevel, const std::string &strText) {
    ::testing::internal::CaptureStdout();
    lto_plog->WriteText(ulLevel, strText.data(), (INDEX)strText.size());
    return ::testing::internal::GetCapturedStdout();
  }
  // One piece routed as the given kind; what the standard output got of it.
  std::string Route(ULONG ulLevel, const std::string &strText, BOOL bRestricted) {
    lto_plog->log_ulOpenLevel = ulLevel;
    ::testing::internal::CaptureStdout();
    lto_plog->WriteText(strText.data(), (INDEX)strText.size(), bRestricted);
    return ::testing::internal::GetCapturedStdout();
  }
  // What the i-th file got since the last look.
  std::string Taken(INDEX i) {
    std::ifstream is(lto_tf.File(("file" + std::to_string(i) + ".log").c_str()), std::ios::binary);
    const std::string str((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
    const std::string strNew = str.size() > lto_actRead[i] ? str.substr(lto_actRead[i]) : "";
    lto_actRead[i] = str.size();
    return strNew;
  }
  void ExpectFiles(const std::string &str0, const std::string &str1, const std::string &str2) {
    EXPECT_EQ(Taken(0), str0);
    EXPECT_EQ(Taken(1), str1);
    EXPECT_EQ(Taken(2), str2);
  }
};

TEST_F(LogTextOutputs, EachKindReachesTheOutputsOfItsMasks) {
  const struct { ULONG ulLevel; const char *strLine; bool bPrinted, bSecondFile; } aCases[] = {
    {LL_LOG, "LOG:  m\n", false, true},     // all three files, never printed
    {LL_TRACE, "TRC:  m\n", false, false},  // the first and third files only
    {LL_INFO, "INF:  m\n", true, true},
    {LL_DEBUG, "DBG:  m\n", true, true},
    {LL_WARNING, "WRN:  m\n", true, true},
    {LL_ERROR, "ERR:  m\n", true, true},
    {LL_FATAL, "FTL:  m\n", true, true},
    {0x80, "???:  m\n", true, true},        // an unknown kind is above debug
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strLine);
    EXPECT_EQ(Log(c.ulLevel, "m\n"), c.bPrinted ? c.strLine : "");
    ExpectFiles(c.strLine, c.bSecondFile ? c.strLine : "", c.strLine);
  }
}

// Pieces go to a file as they come; a header written in between (with the
// history after it) stays between them.
TEST_F(LogTextOutputs, PiecesAndAHeaderKeepTheirOrderInAFile) {
  Log(LL_WARNING, "before\n");
  lto_plog->WriteHeader(LCH_EXTRA);
  Log(LL_WARNING, "after\n");
  EXPECT_EQ(Taken(2), "WRN:  before\n\n\n        -------- START OF LOG --------\n\nWRN:   before\nWRN:   after\n");
}

TEST_F(LogTextOutputs, StandardOutputPrintsOnceOnTheFirstRouteThatTakesTheKind) {
  const ULONG ulInfo = LL_INFO, ulAbove = ~(LL_LOG | LL_TRACE | LL_INFO);
  const struct { ULONG ulFirst, ulSecond, ulLevel; const char *strPrinted; } aCases[] = {
    {ulInfo, ulAbove, LL_INFO, "INF:  m\n"},
    {0, ulAbove, LL_INFO, ""},  // information goes by the first route only
    {ulInfo, 0, LL_INFO, "INF:  m\n"},
    {ulInfo, 0, LL_WARNING, ""},  // warnings and errors by the second
    {ulInfo, 0, LL_ERROR, ""},
    {0, ulAbove, LL_ERROR, "ERR:  m\n"},
    {LL_ALL, LL_ALL, LL_INFO, "INF:  m\n"},  // two routes, one print
    {LL_ALL, LL_ALL, LL_WARNING, "WRN:  m\n"},
    {LL_ALL, LL_ALL, LL_LOG, "LOG:  m\n"},
    {0, LL_ALL, LL_INFO, "INF:  m\n"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.ulFirst << " " << c.ulSecond << " " << c.ulLevel);
    lto_plog->SetChannelMask(LCH_STDOUT_INFO, c.ulFirst);
    lto_plog->SetChannelMask(LCH_STDOUT, c.ulSecond);
    EXPECT_EQ(Log(c.ulLevel, "m\n"), c.strPrinted);
  }
}

TEST_F(LogTextOutputs, RestrictedWritesReachOnlyTheOutputsThatAllowThem) {
  // Everything allows them at first.
  EXPECT_EQ(Route(LL_INFO, "r\n", TRUE), "r\n");
  ExpectFiles("r\n", "r\n", "r\n");

  lto_plog->SetChannelTags(LCH_STDOUT_INFO, FALSE);
  lto_plog->SetChannelTags(LCH_ALLLOG, FALSE);
  EXPECT_EQ(Route(LL_INFO, "r\n", TRUE), "");
  ExpectFiles("r\n", "", "r\n");
  EXPECT_EQ(Route(LL_INFO, "u\n", FALSE), "u\n");
  ExpectFiles("u\n", "u\n", "u\n");
  // A line's tag is such a write.
  EXPECT_EQ(Log(LL_INFO, "m\n"), "m\n");
  ExpectFiles("INF:  m\n", "m\n", "INF:  m\n");
  // A route that may not take it leaves it to the next one that may.
  lto_plog->SetChannelMask(LCH_STDOUT, LL_ALL);
  EXPECT_EQ(Log(LL_INFO, "m\n"), "INF:  m\n");
  // A file that does not take the kind gets nothing, restricted or not.
  lto_plog->SetChannelMask(LCH_STDOUT, ~(LL_LOG | LL_TRACE | LL_INFO));
  EXPECT_EQ(Route(LL_TRACE, "t\n", FALSE), "");
  ExpectFiles("INF:  m\nt\n", "m\n", "INF:  m\nt\n");
}

TEST_F(LogTextOutputs, StealthModePrintsNothingAndStillWritesTheFiles) {
  cvarSetStealthMode(TRUE);
  for (ULONG ulLevel : {LL_INFO, LL_WARNING, LL_ERROR}) {
    EXPECT_EQ(Log(ulLevel, "quiet\n"), "") << ulLevel;
    const std::string strLine = std::string(lto_plog->GetTag(ulLevel)) + "quiet\n";
    ExpectFiles(strLine, strLine, strLine);
  }
  // A log printing into a stream of its own keeps quiet as well.
  FILE *pf = tmpfile();
  ASSERT_NE(pf, nullptr);
  lto_plog->log_pfStandardOutput = pf;
  Log(LL_WARNING, "quiet\n");
  EXPECT_EQ(ftell(pf), 0);
  lto_plog->log_pfStandardOutput = nullptr;
  fclose(pf);

  cvarSetStealthMode(FALSE);
  EXPECT_EQ(Log(LL_WARNING, "heard\n"), "WRN:  heard\n");
}

TEST_F(LogTextOutputs, AFinishedLineLeavesTheStandardOutputAtOnce) {
  // A pipe or a file behind the standard output holds each finished line
  // before the program goes on: read through a second handle, not the
  // stream's own buffer.
  const std::string strFile = lto_tf.File("stdout.txt");
  FILE *pf = fopen(strFile.c_str(), "w");
  ASSERT_NE(pf, nullptr);
  lto_plog->log_pfStandardOutput = pf;
  auto Written = [&]() {
    std::ifstream is(strFile, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  };
  lto_plog->WriteText(LL_INFO, "first\n", 6);
  EXPECT_EQ(Written(), "INF:  first\n");
  lto_plog->WriteText(LL_ERROR, "second\n", 7);
  EXPECT_EQ(Written(), "INF:  first\nERR:  second\n");
  lto_plog->log_pfStandardOutput = nullptr;
  fclose(pf);
}

}  // namespace
