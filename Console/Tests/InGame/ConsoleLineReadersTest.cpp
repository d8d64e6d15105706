// The console's readers of the log's history ring: the count of lines held,
// the oldest line's absolute number, and each line's kind and text by its
// index from the oldest, also when the ring has wrapped and dropped lines.
#include "Console/InGame/ConsoleLineReaders.h"
#include "Engine/Base/Text/String.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <string>

namespace {

class ConsoleLineReaders : public ::testing::Test {
protected:
  CLog *clr_plog = nullptr;
  FILE *clr_pfOut = nullptr;

  void SetUp() override {
    clr_plog = new CLog;
    clr_pfOut = tmpfile();
    ASSERT_NE(clr_pfOut, nullptr);
    clr_plog->log_pfStandardOutput = clr_pfOut;
  }
  void TearDown() override {
    clr_plog->Shutdown();
    clr_plog->log_smLock.sm_seEvent.Close();
    delete clr_plog;
    fclose(clr_pfOut);
  }
  void Log(ULONG ulLevel, const std::string &str) { clr_plog->WriteText(ulLevel, str.data(), (INDEX)str.size()); }
  std::string Line(INDEX iRelative, INDEX &iKind) {
    CString strText;
    iKind = conGetConsoleLine(iRelative, strText, *clr_plog);
    return std::string(strText.ConstData(), (size_t)strText.Length());
  }
};

TEST_F(ConsoleLineReaders, LinesAreReadByTheirIndexFromTheOldest) {
  EXPECT_EQ(conGetConsoleLineCount(*clr_plog), 0);
  Log(LL_INFO, "first\n");
  Log(LL_WARNING, "second\n");
  Log(LL_ERROR, "third");  // still open: held all the same
  EXPECT_EQ(conGetConsoleLineCount(*clr_plog), 3);
  EXPECT_EQ(conGetOldestConsoleLine(*clr_plog), 0);
  INDEX iKind = -1;
  EXPECT_EQ(Line(0, iKind), "first\n");
  EXPECT_EQ(iKind, (INDEX)LL_INFO);
  EXPECT_EQ(Line(1, iKind), "second\n");
  EXPECT_EQ(iKind, (INDEX)LL_WARNING);
  EXPECT_EQ(conGetConsoleLineKind(2, *clr_plog), (INDEX)LL_ERROR);
  // Outside what is held: no line.
  for (const INDEX i : {-1, 3, 1000}) {
    EXPECT_EQ(Line(i, iKind), "") << i;
    EXPECT_EQ(iKind, 0) << i;
    EXPECT_EQ(conGetConsoleLineKind(i, *clr_plog), 0) << i;
  }
}

TEST_F(ConsoleLineReaders, AWrappedRingDropsItsOldestLinesAndKeepsTheNewestWhole) {
  // Lines of 1000 bytes: the 16 KiB ring holds 16 of them, and each new one
  // is written across the ring's end sooner or later.
  const INDEX ctLines = 50;
  for (INDEX i = 0; i < ctLines; i++) {
    Log(i % 2 == 0 ? LL_INFO : LL_DEBUG, std::to_string(i) + ":" + std::string(995, (char)('a' + i % 26)) + "\n");
  }
  const INDEX ctHeld = conGetConsoleLineCount(*clr_plog);
  const INDEX iOldest = conGetOldestConsoleLine(*clr_plog);
  EXPECT_GT(ctHeld, 10);
  EXPECT_LT(ctHeld, 20);
  EXPECT_EQ(iOldest + ctHeld, ctLines);
  for (INDEX i = 0; i < ctHeld; i++) {
    const INDEX iLine = iOldest + i;
    INDEX iKind = 0;
    const std::string strLine = Line(i, iKind);
    const std::string strNumber = std::to_string(iLine) + ":";
    EXPECT_EQ(strLine.size(), strNumber.size() + 996) << iLine;
    EXPECT_EQ(strLine.substr(0, strNumber.size()), strNumber) << iLine;
    EXPECT_EQ(strLine[strNumber.size() + 10], (char)('a' + iLine % 26)) << iLine;
    EXPECT_EQ(strLine.back(), '\n') << iLine;
    EXPECT_EQ(iKind, iLine % 2 == 0 ? (INDEX)LL_INFO : (INDEX)LL_DEBUG) << iLine;
  }
}

}  // namespace
