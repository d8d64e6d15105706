/*
 * Checks the log byte for byte, on two kinds of object. The first group of tests drives a private
 * CLog whose standard output is a temporary file and whose channel files lie in a temporary
 * folder, so tag widths, history and counters start fresh for each test. The second group goes
 * through the program-wide con functions, where a listener collects the completed lines with their
 * levels. That log outlives a test, so these tests look at what the listener heard or search the
 * files, and take their listeners off again.
 */
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <thread>
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/String.h"
#include "Console/ConsoleServices.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <sys/stat.h>

namespace {

// The UTF-8 byte order mark, expected once, at the very start of a log file.
const std::string strSignature = "\xEF\xBB\xBF";
const std::string strHeader = "\n\n        -------- START OF LOG --------\n\n";

// Binary mode keeps the signature and line feeds as they are on disk. A file that cannot be opened
// reads as an empty string, so the comparison in the test fails instead of this helper.
std::string ReadAll(const std::string &strPath) {
  std::ifstream file(strPath, std::ios::binary);
  std::stringstream ss;
  ss << file.rdbuf();
  return ss.str();
}

// Returns everything from the start of the stream, so repeated calls give the whole output again
// and not just what is new. Reading on to the end of the file also matters for the log: C allows a
// write directly after a read only if that read met the end of the file.
std::string ReadAll(FILE *pf) {
  fflush(pf);
  std::string str;
  rewind(pf);
  char ach[4096];
  size_t ct;
  while ((ct = fread(ach, 1, sizeof(ach), pf)) > 0) str.append(ach, ct);
  return str;
}

// A log of its own (so the tag width starts at six) with standard output
// captured and a temporary folder for files.
class LogFixture : public ::testing::Test {
protected:
  CLog *m_plog = nullptr;
  FILE *m_pfOut = nullptr;
  CTempFolder m_tf{"LogTest"};
  // Refers into m_tf and so has to be declared after it, because members are initialized in the
  // order of declaration.
  const std::string &m_strDir = m_tf.tf_strPath;

  void SetUp() override {
    m_plog = new CLog;
    m_pfOut = tmpfile();
    ASSERT_NE(m_pfOut, nullptr);
    m_plog->log_pfStandardOutput = m_pfOut;
    ASSERT_TRUE(m_tf.IsValid());
  }
  // The capture file is closed last, since the log holds a pointer to it until it is deleted.
  void TearDown() override {
    m_plog->Shutdown();
    // A lock keeps its event for the program's life; this log dies first.
    m_plog->log_smLock.sm_seEvent.Close();
    delete m_plog;
    fclose(m_pfOut);
  }
  // The engine path of a file in the temporary folder.
  std::string EnginePath(const std::string &strName) const { return "$" + m_strDir + "/" + strName; }
  std::string SystemPath(const std::string &strName) const { return m_strDir + "/" + strName; }
  // Passes the length along, so a text may contain zero bytes; the tests of control bytes depend
  // on that.
  void Log(ULONG ulLevel, const std::string &str) { m_plog->WriteText(ulLevel, str.data(), (INDEX)str.size()); }
  std::string Out() { return ReadAll(m_pfOut); }
};

// Logs can name what a user typed, so only the user reads them, even a log
// an older run left readable to others.
TEST_F(LogFixture, LogFilesAreReadableByTheUserOnly) {
  std::ofstream(SystemPath("old.log")) << "from before\n";
  // Set explicitly, because the mode of a newly created file depends on the umask of whoever runs
  // the test.
  std::filesystem::permissions(SystemPath("old.log"), std::filesystem::perms(0644));
  for (const char *strName : {"new.log", "old.log"}) {
    // The first letter picks the mode: "new.log" is created with "w", "old.log" is appended to
    // with "a", so both ways of opening must end up with 0600.
    ASSERT_TRUE(m_plog->OpenChannel(EnginePath(strName).c_str(), LCH_EXTRA, strName[0] == 'n' ? "w" : "a"));
    m_plog->CloseChannel(LCH_EXTRA);
    struct stat st;
    ASSERT_EQ(stat(SystemPath(strName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << strName;
  }
}

TEST_F(LogFixture, NewFileBeginsWithSignatureHeaderAndHistory) {
  Log(LL_INFO, "early\n");
  Log(LL_WARNING, "second\n");
  // Neither Sub nor Dir exists yet; opening the channel has to create them.
  ASSERT_TRUE(m_plog->OpenChannel(EnginePath("Sub/Dir/a.log").c_str(), LCH_EXTRA, "w"));
  // The header also replays the history. "early" and "second" were logged before the file existed
  // and get into it here, while "late" is written directly.
  m_plog->WriteHeader(LCH_EXTRA);
  Log(LL_ERROR, "late\n");
  EXPECT_EQ(ReadAll(SystemPath("Sub/Dir/a.log")),
            strSignature + strHeader + "INF:   early\nWRN:   second\nERR:   late\n");

  // Appending keeps the one signature; rewriting starts the file over.
  m_plog->CloseChannel(LCH_EXTRA);
  ASSERT_TRUE(m_plog->OpenChannel(EnginePath("Sub/Dir/a.log").c_str(), LCH_EXTRA, "a"));
  Log(LL_INFO, "more\n");
  std::string strAppended = ReadAll(SystemPath("Sub/Dir/a.log"));
  // rfind searches from the end, so position 0 means that the signature at the start is the only
  // one.
  EXPECT_EQ(strAppended.rfind(strSignature), 0u);
  EXPECT_EQ(strAppended.substr(strAppended.size() - 12), "INF:   more\n");
  ASSERT_TRUE(m_plog->OpenChannel(EnginePath("Sub/Dir/a.log").c_str(), LCH_EXTRA, "w"));
  // Only the signature is left: opening alone replays nothing, that takes WriteHeader.
  EXPECT_EQ(ReadAll(SystemPath("Sub/Dir/a.log")), strSignature);
}

TEST_F(LogFixture, TagsAreSixWideUntilTheFirstHeaderThenSeven) {
  EXPECT_STREQ(m_plog->GetTag(LL_WARNING), "WRN:  ");
  Log(LL_INFO, "before\n");
  ASSERT_TRUE(m_plog->OpenChannel(EnginePath("b.log").c_str(), LCH_PROGRAMLOG, "w"));
  m_plog->WriteHeader(LCH_PROGRAMLOG);
  Log(LL_INFO, "after\n");
  // The first header widens the tags of all channels, not just its own: standard output changes
  // from "INF:" with two spaces to three, though the header text itself does not appear there.
  EXPECT_EQ(Out(), "INF:  before\nINF:   after\n");

  const struct { ULONG ulLevel; const char *strTag; } aTags[] = {
    {LL_LOG, "LOG:   "}, {LL_TRACE, "TRC:   "}, {LL_INFO, "INF:   "}, {LL_DEBUG, "DBG:   "},
    {LL_WARNING, "WRN:   "}, {LL_ERROR, "ERR:   "}, {LL_FATAL, "FTL:   "}, {0x80, "???:   "},
    {LL_INFO | LL_ERROR, "???:   "},
  };
  for (const auto &t : aTags) EXPECT_STREQ(m_plog->GetTag(t.ulLevel), t.strTag) << t.ulLevel;
}

// A text of the same level continues the open line without a new tag; a text of another level
// first ends that line. So "cut " gets a line feed it never had when the warning arrives. The
// third group, "a\nb\n\nc", completes three lines, one of them empty, and leaves "c" open for the
// last call to end. That makes seven lines.
TEST_F(LogFixture, LinesOpenContinueAndEndByLevel) {
  Log(LL_INFO, "one ");
  Log(LL_INFO, "line\n");
  Log(LL_INFO, "cut ");
  Log(LL_WARNING, "by a warning\n");
  Log(LL_ERROR, "a\nb\n\nc");
  Log(LL_ERROR, "\n");
  EXPECT_EQ(Out(), "INF:  one line\nINF:  cut \nWRN:  by a warning\nERR:  a\nERR:  b\nERR:  \nERR:  c\n");
  EXPECT_EQ(m_plog->log_ctLines, 7);
}

TEST_F(LogFixture, LevelsReachTheirChannels) {
  // Logged before the files: replayed, by each channel's mask.
  Log(LL_TRACE, "t0\n");
  Log(LL_LOG, "l0\n");
  ASSERT_TRUE(m_plog->OpenChannel(EnginePath("program.log").c_str(), LCH_PROGRAMLOG, "w"));
  ASSERT_TRUE(m_plog->OpenChannel(EnginePath("All.log").c_str(), LCH_ALLLOG, "a"));
  m_plog->WriteHeader(LCH_PROGRAMLOG);
  m_plog->WriteHeader(LCH_ALLLOG);
  // Switched off only after the header, so the replayed "l0" in All.log still has its tag and the
  // later lines have none.
  m_plog->SetChannelTags(LCH_ALLLOG, FALSE);
  const ULONG aulLevels[] = {LL_LOG, LL_TRACE, LL_INFO, LL_DEBUG, LL_WARNING, LL_ERROR, LL_FATAL};
  for (ULONG ulLevel : aulLevels) Log(ulLevel, "m\n");
  // Standard output once per message: info through channel 0, debug and
  // above through channel 1, log and trace nowhere.
  EXPECT_EQ(Out(), "INF:   m\nDBG:   m\nWRN:   m\nERR:   m\nFTL:   m\n");
  EXPECT_EQ(ReadAll(SystemPath("program.log")),
            strSignature + strHeader + "TRC:   t0\nLOG:   l0\n" +
            "LOG:   m\nTRC:   m\nINF:   m\nDBG:   m\nWRN:   m\nERR:   m\nFTL:   m\n");
  // Trace is the one level this channel leaves out: "t0" is missing from the replay, and seven
  // messages leave six lines.
  EXPECT_EQ(ReadAll(SystemPath("All.log")), strSignature + strHeader + "LOG:   l0\nm\nm\nm\nm\nm\nm\n");
}

TEST_F(LogFixture, OverflowDropsOldestLinesAndHeaderCountsThem) {
  // Each record takes 3 + 101 bytes, so the ring keeps 157 of them.
  for (INDEX i = 0; i < 200; i++) {
    char ach[8];
    snprintf(ach, sizeof(ach), "%03d", i);
    // Three digits, 97 dots and the line feed make the 101 bytes of text. 157 records take 157 *
    // 104 = 16328 bytes, and of 200 records the oldest 43, numbers 000 to 042, have to go.
    Log(LL_LOG, ach + std::string(97, '.') + "\n");
  }
  EXPECT_EQ(m_plog->log_ctDroppedRecords, 43);
  ASSERT_TRUE(m_plog->OpenChannel(EnginePath("c.log").c_str(), LCH_EXTRA, "w"));
  m_plog->WriteHeader(LCH_EXTRA);
  std::string strFile = ReadAll(SystemPath("c.log"));
  const std::string strStart = strSignature + strHeader + "(first 43 lines missing)\n";
  // The 11 characters are the seven of the tag and "043.", the first record that survived.
  EXPECT_EQ(strFile.substr(0, strStart.size() + 11), strStart + "LOG:   043.");
  // In the file each line has a tag of seven characters in place of the three extra bytes of its
  // record, hence 7 + 101 = 108.
  EXPECT_EQ(strFile.size(), strStart.size() + 157 * (7 + 101));
  EXPECT_EQ(strFile.substr(strFile.size() - 108), "LOG:   199" + std::string(97, '.') + "\n");
}

TEST_F(LogFixture, LongLinesAreWrittenWholeAndKeptCut) {
  // No header is written to this channel, so its tags stay six wide until the header of e.log
  // further down.
  ASSERT_TRUE(m_plog->OpenChannel(EnginePath("d.log").c_str(), LCH_EXTRA, "w"));
  const std::string strLong(40000, 'x');
  Log(LL_INFO, strLong + "\n");
  // Channels get every byte, control bytes shown as "?".
  // The history keeps the longest record, still ending with its line feed.
  CString strLine;
  EXPECT_EQ(m_plog->GetRecentLine(0, strLine), LL_INFO);
  EXPECT_EQ(std::string(strLine.ConstData()), std::string(LOG_MAX_RECORD_TEXT - 1, 'x') + "\n");
  // The explicit length of 4 keeps the zero byte, which would otherwise end the string after "a".
  // It is shown as "?", while 0xFF passes unchanged.
  const std::string strBinary("a\0b\xff", 4);
  Log(LL_INFO, strBinary + "\n");
  EXPECT_EQ(ReadAll(SystemPath("d.log")), strSignature + "INF:  " + strLong + "\nINF:  a?b\xff\n");

  // A line that continues past the limit is cut at a character, and what
  // follows the cut is dropped until the line ends.
  const std::string strWide = "\xC3\xA9";  // two bytes
  std::string strText;
  for (INDEX i = 0; i < 9000; i++) strText += strWide;
  // The single "z" shifts the two-byte characters to odd offsets, so that the limit falls inside
  // one of them. Cutting back to a whole character leaves the record one byte short of the
  // longest, which is why the size below is LOG_MAX_RECORD_TEXT - 1 with the line feed included.
  Log(LL_WARNING, "z");
  Log(LL_WARNING, strText);
  Log(LL_WARNING, "tail\n");
  EXPECT_EQ(m_plog->GetRecentLine(0, strLine), LL_WARNING);
  std::string strKept(strLine.ConstData());
  ASSERT_EQ(strKept.size(), (size_t)LOG_MAX_RECORD_TEXT - 1);
  EXPECT_EQ(strKept.substr(0, 3), "z" + strWide);
  EXPECT_EQ(strKept.substr(strKept.size() - 3), strWide + "\n");

  // The ring stays sound: a full-size record leaves room for no other, and a
  // late file replays what is left whole.
  Log(LL_INFO, "next\n");
  ASSERT_TRUE(m_plog->OpenChannel(EnginePath("e.log").c_str(), LCH_PROGRAMLOG, "w"));
  m_plog->WriteHeader(LCH_PROGRAMLOG);
  std::string strFile = ReadAll(SystemPath("e.log"));
  // Four lines were logged in this test. "next" needs only a few bytes, but the big record before
  // it had to go to make room, as the two earlier ones had, so three are missing.
  EXPECT_EQ(strFile, strSignature + strHeader + "(first 3 lines missing)\nINF:   next\n");
  EXPECT_EQ(m_plog->log_ctRecords, 1);
}

TEST_F(LogFixture, RecentLinesAreFoundAfterTheRingWrapped) {
  // With three bytes of overhead each, the records add up to 51890 bytes, about three times what
  // the ring holds, so the newest lines lie well past the first wrap. Index 0 is the newest line,
  // 1 the one before it.
  for (INDEX i = 0; i < 1000; i++) Log(LL_INFO, "line " + std::to_string(i) + std::string(40, '.') + "\n");
  CString strLine;
  EXPECT_EQ(m_plog->GetRecentLine(0, strLine), LL_INFO);
  EXPECT_EQ(std::string(strLine.ConstData()), "line 999" + std::string(40, '.') + "\n");
  EXPECT_EQ(m_plog->GetRecentLine(1, strLine), LL_INFO);
  EXPECT_EQ(std::string(strLine.ConstData()), "line 998" + std::string(40, '.') + "\n");
  // The line being written counts as the newest.
  Log(LL_WARNING, "open");
  EXPECT_EQ(m_plog->GetRecentLine(0, strLine), LL_WARNING);
  // An unfinished line is returned as it stands, without a line feed.
  EXPECT_EQ(std::string(strLine.ConstData()), "open");
  EXPECT_EQ(m_plog->GetRecentLine(1, strLine), LL_INFO);
  EXPECT_EQ(std::string(strLine.ConstData()), "line 999" + std::string(40, '.') + "\n");
  Log(LL_WARNING, "\n");
}

TEST_F(LogFixture, ControlBytesCannotDriveTheTerminal) {
  ASSERT_TRUE(m_plog->OpenChannel(EnginePath("c.log").c_str(), LCH_EXTRA, "w"));
  Log(LL_INFO, "\x1b[31mred\x1b]0;title\x07\tcol\rover\x7f\n");
  // Escape, bell, carriage return and delete each become one "?", so the length stays the same;
  // the tab is kept. Standard output, file and history must all hold this same text.
  const std::string strShown = "?[31mred?]0;title?\tcol?over?\n";
  EXPECT_NE(Out().find(strShown), std::string::npos);
  EXPECT_NE(ReadAll(SystemPath("c.log")).find("INF:  " + strShown), std::string::npos);
  CString strLine;
  m_plog->GetRecentLine(0, strLine);
  EXPECT_EQ(std::string(strLine.ConstData()), strShown);
}

// Texts are looked at eight bytes at a time: a control byte is found at
// every place, and none is seen where there is none (tabs, bytes from 0x80).
TEST_F(LogFixture, ControlBytesAreFoundAtEveryPlace) {
  // 30 bytes are three groups of eight and a rest of six, so the loop tries each place within a
  // group and also the shorter end.
  const std::string strPlain = "abcdefghij\tklmnopqrstu\x80\xff vwxyz";
  for (size_t iAt = 0; iAt < strPlain.size(); iAt++) {
    // The values sit at the edges of what is replaced: 0x08 and 0x0B enclose the tab and the line
    // feed, 0x1F comes just before the space, and 0x7F follows the last printable ASCII character.
    for (const char ch : {'\x00', '\x01', '\x08', '\x0b', '\x1b', '\x1f', '\x7f'}) {
      std::string strText = strPlain;
      strText[iAt] = ch;
      std::string strShown = strPlain;
      strShown[iAt] = '?';
      Log(LL_INFO, strText + "\n");
      CString strLine;
      m_plog->GetRecentLine(0, strLine);
      ASSERT_EQ(std::string(strLine.ConstData()), strShown + "\n") << iAt << " " << (int)ch;
    }
  }
  Log(LL_INFO, strPlain + "\n");
  CString strLine;
  m_plog->GetRecentLine(0, strLine);
  EXPECT_EQ(std::string(strLine.ConstData()), strPlain + "\n");
}

TEST_F(LogFixture, LinesFromThreadsNeverInterleave) {
  const INDEX ctThreads = 4, ctLines = 300;
  std::vector<std::thread> aThreads;
  for (INDEX iThread = 0; iThread < ctThreads; iThread++) {
    aThreads.emplace_back([this, iThread]() {
      // Each thread writes a letter of its own, so a line mixed from two threads shows up as two
      // different letters.
      const std::string strBody(50, (char)('a' + iThread));
      for (INDEX i = 0; i < ctLines; i++) {
        SFormatArgArray<const char *, const char *> aArgs(strBody.c_str(), strBody.c_str());
        m_plog->WriteLog(LL_INFO, "%1|%2\n", aArgs.Get());
      }
    });
  }
  for (std::thread &t : aThreads) t.join();
  std::istringstream ss(Out());
  std::string strLine;
  INDEX ctSeen = 0;
  while (std::getline(ss, strLine)) {
    // Six for the tag, as no header was written, and 50 + 1 + 50 for the text; getline has removed
    // the line feed.
    ASSERT_EQ(strLine.size(), 6u + 101u) << strLine;
    // The first letter after the tag says which thread wrote the line, and the rest must match it.
    EXPECT_EQ(strLine.substr(6), std::string(50, strLine[6]) + "|" + std::string(50, strLine[6]));
    ctSeen++;
  }
  EXPECT_EQ(ctSeen, ctThreads * ctLines);
}

// Both lists grow together in Hear, so the same index in each describes the same line.
struct SHeard {
  std::vector<std::string> astrLines;
  std::vector<ULONG> aulLevels;
};
void Hear(void *pvUserData, ULONG ulLevel, const char *pchLine, INDEX ctLength) {
  SHeard &h = *(SHeard *)pvUserData;
  // Copied by length into a string of its own, so nothing here depends on the log's buffer after
  // the call returns.
  h.astrLines.emplace_back(pchLine, (size_t)ctLength);
  h.aulLevels.push_back(ulLevel);
}
void HearAndLog(void *pvUserData, ULONG ulLevel, const char *pchLine, INDEX ctLength) {
  Hear(pvUserData, ulLevel, pchLine, ctLength);
  // Logs from inside the callback, which would call this function again without end if the log
  // passed the line on to it.
  conInfo("heard\n");
}

TEST_F(LogFixture, ListenersGetEveryCompletedLine) {
  SHeard h1, h2;
  m_plog->AddListener(Hear, &h1);
  m_plog->AddListener(Hear, &h2);
  m_plog->AddListener(Hear, &h1);  // added again
  Log(LL_INFO, "open ");
  EXPECT_TRUE(h1.astrLines.empty());
  Log(LL_ERROR, "x\n");
  // The error ends the open info line, so two lines arrive, the first still with its own level. As
  // h1 was added twice, it hears each of them twice.
  EXPECT_EQ(h1.astrLines, (std::vector<std::string>{"open \n", "open \n", "x\n", "x\n"}));
  EXPECT_EQ(h1.aulLevels, (std::vector<ULONG>{LL_INFO, LL_INFO, LL_ERROR, LL_ERROR}));
  EXPECT_EQ(h2.astrLines, (std::vector<std::string>{"open \n", "x\n"}));

  // Removing takes every entry of the pair, and no other.
  m_plog->RemoveListener(Hear, &h1);
  EXPECT_EQ(m_plog->log_ctListeners, 1);
  m_plog->log_bNotifyListeners = FALSE;
  Log(LL_INFO, "quiet\n");
  m_plog->log_bNotifyListeners = TRUE;
  Log(LL_INFO, "y\n");
  EXPECT_EQ(h1.astrLines.size(), 4u);
  // "quiet" is not made up for later: a line completed while notification is off never reaches a
  // listener.
  EXPECT_EQ(h2.astrLines, (std::vector<std::string>{"open \n", "x\n", "y\n"}));
}

// The program's log: a listener that logs itself, script text, report once,
// printf and format failures.
class LogMain : public ::testing::Test {
protected:
  SHeard m_h;
  void SetUp() override { conAddLogListener(Hear, &m_h); }
  // The log keeps the address of m_h, which dies with the fixture, so the listener has to go
  // first.
  void TearDown() override { conRemoveLogListener(Hear, &m_h); }
};

TEST_F(LogMain, ListenerThatLogsIsNotCalledForItsOwnLines) {
  SHeard h;
  conAddLogListener(HearAndLog, &h);
  conInfo("first\n");
  conInfo("second\n");
  conRemoveLogListener(HearAndLog, &h);
  EXPECT_EQ(h.astrLines, (std::vector<std::string>{"first\n", "second\n"}));
  // "heard" is kept from the other listener too, not only from the one that logs it. It does reach
  // the history, as the next check shows.
  EXPECT_EQ(m_h.astrLines, (std::vector<std::string>{"first\n", "second\n"}));
  CString strLine;
  EXPECT_EQ(conGetRecentLogLine(0, strLine), LL_INFO);
  EXPECT_STREQ(strLine, "heard\n");
  // An index outside the history, negative or too large, gives 0, which is none of the levels.
  EXPECT_EQ(conGetRecentLogLine(-1, strLine), 0u);
  EXPECT_EQ(conGetRecentLogLine(100000, strLine), 0u);
}

TEST_F(LogMain, OutsideTextIsNeverATemplate) {
  // conErrorF and conWarningF take the text as it is, and even "%%" keeps both signs. conError is
  // the one that fills in a template; with an argument missing it keeps the text and appends the
  // error mark.
  conErrorF("100%1 sure %2\n");
  conWarningF("%%9\n");
  conLogText(LL_INFO, "%1\n");
  conError("%1 and %2\n", "a", 2);
  conError("missing %1");
  conLog("\n");  // ends the error line first
  EXPECT_EQ(m_h.astrLines, (std::vector<std::string>{"100%1 sure %2\n", "%%9\n", "%1\n", "a and 2\n",
                                                     "missing %1<STRING FORMATTING ERROR>\n", "\n"}));
  EXPECT_EQ(m_h.aulLevels, (std::vector<ULONG>{LL_ERROR, LL_WARNING, LL_INFO, LL_ERROR, LL_ERROR, LL_LOG}));
}

TEST_F(LogMain, ReportOnceIgnoresCaseAndForgetsAfterTen) {
  svcStartConsole();
  conReportOnce(LL_WARNING, "Once %1\n", 7);
  // The finished texts are compared, not the templates: this is "ONCE 7" against "Once 7" at the
  // same level, so it is dropped.
  conReportOnce(LL_WARNING, "ONCE %1\n", 7);
  conReportOnce(LL_ERROR, "once 7\n");  // another level
  EXPECT_EQ(m_h.astrLines, (std::vector<std::string>{"Once 7\n", "once 7\n"}));
  m_h.astrLines.clear();
  for (INDEX i = 0; i < 10; i++) conReportOnce(LL_INFO, "distinct %1\n", i);
  // A repeat does not renew its place in the list. "distinct 0" stays the oldest entry and is the
  // one to go when "distinct 10" comes in; that is why it is logged again afterwards, while
  // "distinct 9" is still remembered.
  conReportOnce(LL_INFO, "distinct 0\n");  // still among the last ten
  conReportOnce(LL_INFO, "distinct 10\n");  // pushes out "distinct 0"
  conReportOnce(LL_INFO, "distinct 0\n");
  conReportOnce(LL_INFO, "distinct 9\n");
  // Ten from the loop, then "distinct 10" and the second "distinct 0".
  EXPECT_EQ(m_h.astrLines.size(), 12u);
  EXPECT_EQ(m_h.astrLines.back(), "distinct 0\n");
  svcStopConsole();
}

TEST_F(LogMain, ReportOnceListsBelongToTheExecutionEnvironment) {
  CExecutionEnvironmentSet *peesA = CExecutionEnvironmentSet::Create();
  CExecutionEnvironmentSet *peesB = CExecutionEnvironmentSet::Create();
  ASSERT_NE(CExecutionEnvironment::AddToSet(peesA, OUTPUTONCE_CLASSNAME), nullptr);
  ASSERT_NE(CExecutionEnvironment::AddToSet(peesB, OUTPUTONCE_CLASSNAME), nullptr);
  // Each environment reports the text once, whichever thread runs it.
  for (CExecutionEnvironmentSet *pees : {peesA, peesB, peesA}) {
    CExecutionEnvironment::PushSet(pees);
    conReportOnce(LL_WARNING, "Per environment\n");
    CExecutionEnvironment::PopSet(pees);
  }
  std::thread th([peesB]() {
    // The copied set shares B's list and does not start an empty one. Of the two texts below only
    // the second is new, so three lines are heard in all.
    CExecutionEnvironmentSet *peesCopy = CExecutionEnvironment::CopySet(peesB);
    CExecutionEnvironment::PushSet(peesCopy);
    conReportOnce(LL_WARNING, "Per environment\n");  // B's list: already there
    conReportOnce(LL_WARNING, "From the thread\n");
    CExecutionEnvironment::PopSet(peesCopy);
    peesCopy->Destroy();
  });
  // The thread calls the listener, which writes to m_h, and it uses peesB; both are touched here
  // again only after it has ended.
  th.join();
  EXPECT_EQ(m_h.astrLines, (std::vector<std::string>{"Per environment\n", "Per environment\n", "From the thread\n"}));

  // Without an output-once environment nothing is logged; the guard trips.
  m_h.astrLines.clear();
  const INDEX ctGuardReports = dbgGetCodeGuardReportCount();
  conReportOnce(LL_WARNING, "Nowhere to keep\n");
  conReportOnce(LL_WARNING, "Nowhere to keep\n");
  // Two calls may add at most one guard report; none at all passes as well.
  EXPECT_LE(dbgGetCodeGuardReportCount(), ctGuardReports + 1);
  // Counts this text alone, so that other lines, such as one from the guard, would not fail the
  // test.
  EXPECT_EQ(std::count(m_h.astrLines.begin(), m_h.astrLines.end(), std::string("Nowhere to keep\n")), 0);
  peesA->Destroy();
  peesB->Destroy();
}

TEST_F(LogMain, PrintFCutsAtItsBuffer) {
  conPrintF("%d-%s\n", 42, "x");
  const std::string strLong(3000, 'q');
  conPrintF("%s\n", strLong.c_str());
  // The cut took the line feed along with the end of the text, so the line is still open. This
  // call ends it, and the listener hears one line of LOG_PRINTF_BUFFER - 1 characters plus the
  // line feed.
  conInfo("\n");
  EXPECT_EQ(m_h.astrLines, (std::vector<std::string>{"42-x\n", std::string(LOG_PRINTF_BUFFER - 1, 'q') + "\n"}));
}

TEST(Log, ProgramLogFilesUnderTheLogFolder) {
  CExceptionContext ec;
  const std::string strName = conGetDefaultLogFileName().ConstData();
  EXPECT_EQ(strName, std::string("log:/") + filGetExecutablePath().GetFileBaseName().ConstData() + ".log");
  // No file is open yet, so this line can reach the program log only by the replay of the history.
  conTrace("trace before the files\n");
  conOpenLogFiles(ec, nullptr);
  conTrace("trace after\n");
  conInfo("info after\n");
  conCloseLogChannel(LCH_PROGRAMLOG);
  conCloseLogChannel(LCH_ALLLOG);
  EXPECT_FALSE(ec.HasException());

  const std::string strProgram = ReadAll(std::string(filGetSystemPath(strName.c_str())));
  // rfind with position 0 tests only the start of the text.
  EXPECT_EQ(strProgram.rfind(strSignature + strHeader, 0), 0u);
  EXPECT_NE(strProgram.find("TRC:   trace before the files\n"), std::string::npos);
  EXPECT_NE(strProgram.find("TRC:   trace after\nINF:   info after\n"), std::string::npos);
  const std::string strAll = ReadAll(std::string(filGetSystemPath("log:/All.log")));
  EXPECT_EQ(strAll.rfind(strSignature, 0), 0u);
  EXPECT_EQ(strAll.find("trace"), std::string::npos);
  // Looked for anywhere, not right after the signature, so the check also holds when All.log
  // already had content.
  EXPECT_NE(strAll.find(strHeader), std::string::npos);
  EXPECT_EQ(strAll.substr(strAll.size() - 18), "INF:   info after\n");
}

TEST_F(LogFixture, ChannelsThatCannotOpenStayWithout) {
  std::ofstream(SystemPath("plain")) << "x";
  const struct { std::string strName; INDEX iChannel; const char *strMode; } aCases[] = {
    {EnginePath("plain/sub.log"), LCH_EXTRA, "w"},  // folder is a file
    {EnginePath("ok.log"), LCH_EXTRA, "r"},
    {EnginePath("ok.log"), LCH_EXTRA, "w+"},
    {EnginePath("ok.log"), LCH_EXTRA, ""},
    {EnginePath("ok.log"), LCH_STDOUT, "w"},
    {EnginePath("ok.log"), 6, "w"},
    {EnginePath("ok.log"), -1, "w"},
  };
  for (const auto &c : aCases) {
    // The modes that work elsewhere in these tests are "w" and "a"; "r", "w+" and an empty mode
    // are refused, and so are the standard output channel and the indices 6 and -1.
    EXPECT_FALSE(m_plog->OpenChannel(c.strName.c_str(), c.iChannel, c.strMode)) << c.strName << " " << c.strMode;
  }
  // A refused call must not leave an empty file behind, so the arguments have to be checked before
  // anything is created.
  EXPECT_FALSE(std::filesystem::exists(SystemPath("ok.log")));
  m_plog->WriteHeader(LCH_EXTRA);
  Log(LL_INFO, "still\n");
  // A header for a channel without a file changes nothing: the tag is still six wide, so it did
  // not count as the first header.
  EXPECT_EQ(Out(), "INF:  still\n");
}

}  // namespace
