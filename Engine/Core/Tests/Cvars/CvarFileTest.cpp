// Console-variable files: the line grammar, writing and reading back,
// safe replacing, secrets and bad input.

#include "Engine/Core/Tests/Cvars/CvarTestSupport.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Core/Cvars/CvarFile.h"
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <chrono>
#include <filesystem>

using namespace cvt;

namespace {

// Binary mode keeps carriage returns, zero bytes and signatures as they are on disk, so whole
// files can be compared byte for byte. A file that cannot be opened gives an empty string and no
// failure.
std::string ReadFile(const std::string &strPath) {
  std::ifstream f(strPath, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Replaces any earlier content. The text goes out with its own length, so a zero byte inside it is
// written too, and the stream closes on return, before the code under test opens the file.
void WriteFile(const std::string &strPath, const std::string &strText) {
  std::ofstream f(strPath, std::ios::binary);
  f << strText;
}

// The lines of a file that begin with a prefix, in file order.
std::vector<std::string> LinesWith(const std::string &strText, const std::string &strPrefix) {
  std::vector<std::string> astr;
  std::istringstream ss(strText);
  for (std::string strLine; std::getline(ss, strLine);) {
    // A search that may only match at position 0 is a "begins with" test. The prefix need not be a
    // whole name: "zzz_" collects both "zzz_path" and "zzz_say".
    if (strLine.rfind(strPrefix, 0) == 0) astr.push_back(strLine);
  }
  return astr;
}

// The base fixture resets the shared variables before and after each test, so a test here only
// sets up its files and the values it wants to differ.
class CvarFile : public CCvarFixture {
protected:
  // googletest builds a new fixture object for each test, so files are not shared through this
  // member.
  CTempFolder m_tf{"cvartest."};
};

TEST_F(CvarFile, ParseLine) {
  // The texts are C++ literals, so one level of backslashes belongs to the compiler. An accepted
  // value keeps its outer quotes but loses its escapes: the line a = "q\"uote"; gives "q"uote". A
  // ";" inside quotes does not end the value. The name, value and version columns are compared
  // only where bOK is TRUE.
  const struct {
    const char *strLine;
    BOOL bOK;
    const char *strName;
    const char *strValue;
    SLONG slVersion;
    const char *strWarning;  // null: nothing logged
  } _aCases[] = {
    {"a = 5;", TRUE, "a", "5", 0, nullptr},
    {"\ta\t=\t5;", TRUE, "a", "5", 0, nullptr},
    // Blanks and tabs before ";" are no part of the value.
    {"a = 5 ;", TRUE, "a", "5", 0, nullptr},
    {"x\t=\t25\t;", TRUE, "x", "25", 0, nullptr},
    {"a.b = 1;", TRUE, "a.b", "1", 0, nullptr},
    {"arr[2] = 3;", TRUE, "arr[2]", "3", 0, nullptr},
    {"a = \"x;y\"; _(version=\"2\")", TRUE, "a", "\"x;y\"", 2, nullptr},
    {"a = \"q\\\"uote\";", TRUE, "a", "\"q\"uote\"", 0, nullptr},
    {"a = \"ends\\\\\";", TRUE, "a", "\"ends\\\"", 0, nullptr},  // a value ending in a backslash
    {"a = \"c:\\dir\";", TRUE, "a", "\"c:\\dir\"", 0, nullptr},  // no other escape
    {"a = \"\";", TRUE, "a", "\"\"", 0, nullptr},
    {"a = 5; junk", TRUE, "a", "5", 0, nullptr},
    {"a = 5;   _(version=\"7\")  ", TRUE, "a", "5", 7, nullptr},
    {"a = ;", FALSE, "a", "", 0, nullptr},
    {"   ", FALSE, "", "", 0, "cvar syntax error, '=' not found:    \n"},
    {"= 5;", FALSE, "", "5", 0, "cvar syntax error, '=' not found: = 5;\n"},
    {"a = 5", FALSE, "", "", 0, "cvar syntax error, ';' not found: a = 5\n"},
    {"a = \"open", FALSE, "", "", 0, "cvar syntax error, closing '\"' not found: a = \"open\n"},
  };
  for (const auto &c : _aCases) {
    CLogLines ll;
    CString strName, strValue;
    // No row expects -5, so an accepted line must really set the version, to 0 when it carries
    // none.
    SLONG slVersion = -5;
    EXPECT_EQ(cvarParseLine(c.strLine, strName, strValue, slVersion), c.bOK) << c.strLine;
    if (c.bOK) {
      EXPECT_STREQ(strName, c.strName) << c.strLine;
      EXPECT_STREQ(strValue, c.strValue) << c.strLine;
      EXPECT_EQ(slVersion, c.slVersion) << c.strLine;
    }
    if (c.strWarning == nullptr) {
      // This also covers "a = ;", which is refused without any message: an empty value is not
      // treated as a syntax error.
      EXPECT_TRUE(ll.Lines().empty()) << c.strLine;
    } else {
      EXPECT_EQ(ll.Count(LL_WARNING, c.strWarning), 1) << c.strLine;
    }
  }
  // A line of spaces also lacks its ";".
  CLogLines ll;
  CString strName, strValue;
  SLONG slVersion;
  // The table row for this same line looks for the "=" message, so one line can log two warnings.
  cvarParseLine("   ", strName, strValue, slVersion);
  EXPECT_EQ(ll.Count(LL_WARNING, "cvar syntax error, ';' not found"), 1);
}

TEST_F(CvarFile, WrittenLinesAreExactAndSorted) {
  cvt_iCount = 8;
  cvt_strName = "say \"hi\"; c:\\dir\\";
  // 200 does not fit a signed byte and is written as 200 - 256 = -56, which is the text expected
  // below.
  cvt_ubSmall = 200;
  cvt_swWord = -300;
  cvt_eMode = CVTM_ON;
  // Changed, yet absent from the list below, because this variable is declared without MDGF_SAVED.
  cvt_iUnsaved = 4;
  const std::string strPath = m_tf.File("Vimo.ini");
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));

  // Values that still equal their defaults, such as cvt_fScale and cvt_iProfile, are written as
  // well. A structure becomes one line per member, sorted by name, so pt_fY comes before pt_iX
  // although it is declared after it.
  const std::vector<std::string> astrExpected = {
    "cvt_eMode = 1;",
    "cvt_fScale = 1.5;",
    "cvt_iCount = 8;",
    "cvt_iProfile = 0;",
    "cvt_iVersioned = 10; _(version=\"2\")",
    "cvt_ptPos.pt_fY = 2;",  // the hidden member is left out
    "cvt_ptPos.pt_iX = 1;",
    "cvt_strName = \"say \\\"hi\\\"; c:\\\\dir\\\\\";",
    "cvt_strPassword = \"\";",
    "cvt_swWord = -300;",
    "cvt_ubSmall = -56;",
  };
  // Comparing whole vectors checks the text, the order and that no further "cvt_" line exists.
  EXPECT_EQ(LinesWith(ReadFile(strPath), "cvt_"), astrExpected);

  // Without only-saved: every console variable but structures.
  ASSERT_TRUE(cvarSaveToFile(strPath.c_str(), FALSE));
  const std::string strAll = ReadFile(strPath);
  EXPECT_EQ(LinesWith(strAll, "cvt_iUnsaved").size(), 1u);
  // The structure that gave two member lines in the INI file gives none here.
  EXPECT_EQ(LinesWith(strAll, "cvt_ptPos").size(), 0u);
  // cvt_bPlain is declared without MDGF_CONSOLEVAR, so even the wider list passes over it.
  EXPECT_EQ(LinesWith(strAll, "cvt_bPlain").size(), 0u);
}

TEST_F(CvarFile, RoundTripRestoresValues) {
  const std::string strPath = m_tf.File("Vimo.ini");
  cvt_iCount = -17;
  // 0.1 has no exact binary form. The comparison after loading is exact, so the file must hold
  // enough digits to give back the same float.
  cvt_fScale = 0.1f;
  // The closing quote directly follows this backslash in the file. Unescaped, the pair would read
  // as an escaped quote and the string would not end.
  cvt_strName = "ends in a backslash\\";
  cvt_strPassword = "p\"w;d\\";
  // Written as -56; loading must turn that back into 200, since -56 + 256 = 200.
  cvt_ubSmall = 200;
  cvt_swWord = -300;
  // The declaration carries version 2 and the saved line does too, so the stored 3 is taken on
  // loading.
  cvt_iVersioned = 3;
  cvt_ptPos.pt_iX = 6;
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));

  // Puts the defaults back and drops the assignments, so the values checked below can only come
  // from the file.
  ResetState();
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  EXPECT_EQ(cvt_iCount, -17);
  EXPECT_EQ(cvt_fScale, 0.1f);
  EXPECT_STREQ(cvt_strName, "ends in a backslash\\");
  EXPECT_STREQ(cvt_strPassword, "p\"w;d\\");
  EXPECT_EQ(cvt_ubSmall, 200);
  EXPECT_EQ(cvt_swWord, -300);
  EXPECT_EQ(cvt_iVersioned, 3);
  EXPECT_EQ(cvt_ptPos.pt_iX, 6);

  // A second save gives the same file.
  const std::string strFirst = ReadFile(strPath);
  // This save starts from loaded values instead of assigned ones. Equal bytes show that loading
  // and saving add, drop and reorder nothing.
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  EXPECT_EQ(ReadFile(strPath), strFirst);
}

TEST_F(CvarFile, ReadingSkipsSectionsEmptyAndBadLines) {
  const std::string strPath = m_tf.File("in.ini");
  // Mixes the endings "\r\n", "\n" and a lone "\r", and ends without any. The lone "\r" must split
  // its line, or cvt_fScale would be taken as text after the ";" and ignored without a warning.
  WriteFile(strPath,
            "[General]\r\n"
            "\r\n"
            "cvt_iCount = 12;\r\n"
            "this line is broken\n"
            "cvt_strName = \"two\";\r"
            "cvt_fScale = 2.5");
  CLogLines ll;
  // Two lines are refused and the load still succeeds: a bad line costs only itself.
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  EXPECT_EQ(cvt_iCount, 12);
  EXPECT_STREQ(cvt_strName, "two");
  EXPECT_EQ(cvt_fScale, 1.5f);  // no ";": skipped
  // The message repeats the line without its ending and adds one line break of its own.
  EXPECT_EQ(ll.Count(LL_WARNING, "cvar syntax error, '=' not found: this line is broken\n"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "cvar syntax error, ';' not found: cvt_fScale = 2.5\n"), 1);
  EXPECT_EQ(ll.Count(LL_LOG, "Loading cvars from \""), 1);
}

// What editors leave in a file: tabs, lines of white space, comments.
TEST_F(CvarFile, CommentsAndBlankLinesAreSkippedQuietlyAndNotWrittenBack) {
  const std::string strPath = m_tf.File("Vimo.ini");
  // The first, third and fourth lines would be assignments if their marks were not recognised. The
  // last one puts tabs around "=" and before ";", which must not end up in the name or the value.
  WriteFile(strPath,
            "# cvt_iCount = 1;\n"
            " \t \r\n"
            "// cvt_swWord = 2;\n"
            "\t-- cvt_ubSmall = 3;\n"
            "cvt_iCount\t=\t25\t;\n");
  CLogLines ll;
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  EXPECT_EQ(cvt_iCount, 25);
  // The empty text matches any message, so this demands that nothing at all was logged at either
  // level.
  EXPECT_EQ(ll.Count(LL_WARNING | LL_ERROR, ""), 0);
  // A comment taken for an assignment would have a name such as "# cvt_iCount", which no variable
  // has, and would wait here as pending.
  EXPECT_EQ(cvarGetPendingAssignments().Count(), 0);
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  const std::string strText = ReadFile(strPath);
  // The blank and the tab as prefixes also catch a line of white space that was carried over.
  for (const char *strComment : {"#", "//", "--", " ", "\t"}) EXPECT_EQ(LinesWith(strText, strComment).size(), 0u) << strText;
  EXPECT_EQ(LinesWith(strText, "cvt_iCount"), (std::vector<std::string>{"cvt_iCount = 25;"}));
}

TEST_F(CvarFile, MissingFileKeepsDefaults) {
  CLogLines ll;
  const std::string strMissing = m_tf.File("none.ini");
  // A missing file returns FALSE but is reported at LL_LOG, not as an error, since it is a normal
  // state on a first run.
  EXPECT_FALSE(cvarLoadFile(strMissing.c_str()));
  EXPECT_EQ(ll.Count(LL_LOG, strMissing + " does not exist, skipping cvar loading.\n"), 1);
  EXPECT_EQ(cvt_iCount, 5);
  EXPECT_EQ(cvarGetPendingAssignments().Count(), 0);
}

// A file that cannot be read whole is never replaced by defaults: what can be
// read is applied and the settings are saved beside it.
TEST_F(CvarFile, DamagedFileIsReadLineByLineAndNeverOverwritten) {
  const std::string strPath = m_tf.File("damaged.ini");
  // The blank after \0 is needed: "\02" would be a single character with the code 2, and no zero
  // byte would be left.
  static const char _achDamaged[] = "cvt_iCount = 3;\r\ncvt_fScale = \0 2;\ncvt_strName = \"kept\";\nzzz_other = 1;\n";
  // The length is given because construction from a plain pointer would stop at the zero byte. The
  // 1 taken off is the terminator that the compiler adds to the array.
  const std::string strDamaged(_achDamaged, sizeof(_achDamaged) - 1);
  WriteFile(strPath, strDamaged);
  CLogLines ll;
  EXPECT_TRUE(cvarLoadFile(strPath.c_str()));
  EXPECT_EQ(ll.Count(LL_WARNING, "Line 2 of " + strPath + " holds a zero byte; skipped.\n"), 1);
  EXPECT_EQ(cvt_iCount, 3);
  EXPECT_STREQ(cvt_strName, "kept");
  EXPECT_EQ(cvt_fScale, 1.5f);
  // The save reports success without writing to the given path. The settings go to the same path
  // with CVAR_KEPT_SUFFIX added, and the damaged bytes stay for the user to repair.
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  EXPECT_EQ(ReadFile(strPath), strDamaged);
  const std::string strBeside = ReadFile(strPath + CVAR_KEPT_SUFFIX);
  EXPECT_EQ(LinesWith(strBeside, "cvt_iCount"), (std::vector<std::string>{"cvt_iCount = 3;"}));
  // A value that no variable claimed goes into the file beside as well, so it is not lost with the
  // switch of files.
  EXPECT_EQ(LinesWith(strBeside, "zzz_other"), (std::vector<std::string>{"zzz_other = 1;"}));
  EXPECT_EQ(ll.Count(LL_WARNING, "could not be read whole, so it is left as it is"), 1);
}

TEST_F(CvarFile, UnreadableFileIsLoggedAndKept) {
  // A file too large to be a settings file cannot be read at all, even by the
  // superuser; without read permission is the other common case.
  const std::string strLarge = m_tf.File("large.ini");
  WriteFile(strLarge, "cvt_iCount = 3;\n");
  // Growing a file this way fills it with zeros and keeps its first line, so the check further
  // down can still find "cvt_iCount = 3;" at the start. No 17 MiB have to be written by hand.
  ASSERT_EQ(truncate(strLarge.c_str(), 17 * 1024 * 1024), 0);
  const std::string strLocked = m_tf.File("locked.ini");
  WriteFile(strLocked, "cvt_iCount = 3;\n");
  // Mode 0200 lets the owner write but not read, so the file could be overwritten without its
  // content ever having been seen.
  ASSERT_EQ(chmod(strLocked.c_str(), 0200), 0);
  struct {
    std::string strPath;
    const char *strWhy;
  } _aCases[] = {{strLarge, "File is too large"}, {strLocked, "Cannot open file: Permission denied"}};
  for (const auto &c : _aCases) {
    if (c.strPath == strLocked && geteuid() == 0) continue;  // the superuser reads any file
    SCOPED_TRACE(c.strPath);
    // The two cases share one test, so the second must not start with the first one's value of 8.
    ResetState();
    struct stat stBefore;
    ASSERT_EQ(stat(c.strPath.c_str(), &stBefore), 0);
    CLogLines ll;
    EXPECT_FALSE(cvarLoadFile(c.strPath.c_str()));
    EXPECT_EQ(ll.Count(LL_ERROR, c.strWhy), 1);
    EXPECT_EQ(cvt_iCount, 5);
    // Differs from both the default 5 and the 3 in the file, so each place where a value turns up
    // shows where it came from.
    cvt_iCount = 8;
    ASSERT_TRUE(cvarSaveIni(c.strPath.c_str()));
    // The test must open the locked file itself. Changing the mode alters neither the inode nor
    // the size compared below.
    ASSERT_EQ(chmod(c.strPath.c_str(), 0600), 0);
    struct stat stAfter;
    ASSERT_EQ(stat(c.strPath.c_str(), &stAfter), 0);
    // Replacing by renaming would give the path a new inode, while rewriting in place would
    // normally change the size; the two checks together cover both ways.
    EXPECT_EQ(stAfter.st_ino, stBefore.st_ino);  // not replaced
    EXPECT_EQ(stAfter.st_size, stBefore.st_size);
    std::ifstream f(c.strPath, std::ios::binary);
    // 16 is the length of "cvt_iCount = 3;" with its line break. Reading just that much avoids
    // loading the 17 MiB of the large file.
    std::string strStart(16, '\0');
    f.read(strStart.data(), 16);
    EXPECT_EQ(strStart, "cvt_iCount = 3;\n");
    EXPECT_EQ(LinesWith(ReadFile(c.strPath + CVAR_KEPT_SUFFIX), "cvt_iCount"),
              (std::vector<std::string>{"cvt_iCount = 8;"}));
  }
}

TEST_F(CvarFile, SignatureAtTheStartIsSkippedAndNotWrittenBack) {
  const std::string strPath = m_tf.File("bom.ini");
  // Also where another file was appended.
  WriteFile(strPath, "\xEF\xBB\xBF" "[General]\n\xEF\xBB\xBF" "cvt_iCount = 4;\n \xEF\xBB\xBF" "cvt_swWord = 9;\n");
  CLogLines ll;
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  EXPECT_EQ(cvt_iCount, 4);
  // The signature before this line follows a blank, so skipping it only at the very start of a
  // line would not be enough.
  EXPECT_EQ(cvt_swWord, 9);
  // With its signature left on, "[General]" would no longer look like a section and would be
  // reported for its missing "=".
  EXPECT_EQ(ll.Count(LL_WARNING, "syntax error"), 0);
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  EXPECT_EQ(ReadFile(strPath).rfind("\xEF\xBB\xBF", 0), std::string::npos);
}

// A line break in a value is written escaped, so the value cannot become a
// second assignment, and it comes back whole.
TEST_F(CvarFile, LineBreaksInValuesAreEscaped) {
  const std::string strPath = m_tf.File("Vimo.ini");
  // Written raw, this would read as three complete lines: cvt_strName = "x"; then cvt_iCount =
  // 666; and then cvt_strPassword = "owned"; because the writer's own closing quote and ";" would
  // finish the last.
  cvt_strName = "x\";\ncvt_iCount = 666;\r\ncvt_strPassword = \"owned";
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  const std::string strText = ReadFile(strPath);
  EXPECT_EQ(LinesWith(strText, "cvt_strName"),
            (std::vector<std::string>{"cvt_strName = \"x\\\";\\ncvt_iCount = 666;\\r\\ncvt_strPassword = \\\"owned\";"}));
  ResetState();
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  // The reset just above set 5, so 666 here would mean that part of the name had been read as an
  // assignment.
  EXPECT_EQ(cvt_iCount, 5);
  EXPECT_STREQ(cvt_strPassword, "");
  EXPECT_STREQ(cvt_strName, "x\";\ncvt_iCount = 666;\r\ncvt_strPassword = \"owned");
  // The log shows the value escaped too.
  CLogLines ll;
  cvarPrintDiffs();
  // The search begins with a real line break. The escaped form has a backslash and the letter n in
  // that place and does not match.
  for (const std::string &str : ll.Lines()) EXPECT_EQ(str.find("\ncvt_iCount"), std::string::npos) << str;
  EXPECT_EQ(ll.Count(LL_INFO, "cvt_strName = \"x\\\";\\ncvt_iCount"), 1);
}

// Values of variables not declared in this run keep their exact text through
// any number of rounds.
TEST_F(CvarFile, UndeclaredValuesSurviveRounds) {
  const std::string strPath = m_tf.File("Vimo.ini");
  // In the file the first value is "C:\\games\\", with doubled backslashes.
  const std::string strLines = "zzz_path = \"C:\\\\games\\\\\";\nzzz_say = \"say \\\"hi\\\" now\";\n";
  WriteFile(strPath, strLines);
  // One round could hide a drift. Escaping once too often would turn 2 backslashes into 4, then 8,
  // and unescaping once too often would halve them. The reset makes each round depend on the file
  // alone.
  for (INDEX iRound = 0; iRound < 3; iRound++) {
    ResetState();
    ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
    ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
    EXPECT_EQ(LinesWith(ReadFile(strPath), "zzz_"),
              (std::vector<std::string>{"zzz_path = \"C:\\\\games\\\\\";", "zzz_say = \"say \\\"hi\\\" now\";"}))
      << iRound;
  }
}

TEST_F(CvarFile, SavingManyKeptLinesIsQuick) {
  const std::string strPath = m_tf.File("Vimo.ini");
  std::string strText;
  // None of these names is declared, so all 20000 lines are held as pending assignments and must
  // be written out again.
  for (INDEX i = 0; i < 20000; i++) strText += "zzz_kept" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
  WriteFile(strPath, strText);
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  // The clock starts after loading, so only the save is measured.
  const auto tmStart = std::chrono::steady_clock::now();
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tmStart).count();
  EXPECT_EQ(LinesWith(ReadFile(strPath), "zzz_kept").size(), 20000u);
  // Quadratic work takes minutes here; linear takes a fraction of a second,
  // even instrumented on a loaded machine.
  EXPECT_LT(dSeconds, 10.0);
}

// Scripts load and save settings only in the user's data folder and Temp/:
// never a file of the installation (its executable, its content).
TEST_F(CvarFile, ScriptFunctionsTakeTheUsersFilesOnly) {
  const std::string strRoot = m_tf.File("Root");
  const std::string strUser = m_tf.File("User");
  std::filesystem::create_directories(strRoot + "/Temp");
  std::filesystem::create_directories(strRoot + "/Content");
  std::filesystem::create_directories(strUser);
  // The root folder is shared by the whole process and ResetState does not restore it. This copy
  // is put back at the end, so later tests resolve their paths as before.
  const std::string strOldRoot = filGetRootFolder().ConstData();
  filSetRootFolder((strRoot + "/").c_str());
  filSetUserDataFolder(strUser.c_str());
  const std::string strOutside = m_tf.File("outside.ini");
  WriteFile(strOutside, "cvt_iCount = 9;\n");
  WriteFile(strRoot + "/Vimo", "the program");
  WriteFile(strRoot + "/Content/x.gro", "an archive");
  // A link inside Temp/ that leads out of it.
  std::filesystem::create_symlink(strOutside, strRoot + "/Temp/link.ini");
  // The names leave the permitted folders in different ways. "Temp/../Vimo" begins with a
  // permitted folder but means Root/Vimo, and "Content/../../x.ini" climbs above the root.
  // "Bin/Vimo.module" was never created here, so the refusal does not depend on the file existing.
  for (const std::string &strPath : {"$" + strOutside, std::string("../outside.ini"), std::string("Content/../../x.ini"),
                                     std::string("../Vimo"), std::string("Vimo"), std::string("Content/x.gro"),
                                     std::string("Bin/Vimo.module"), std::string("Temp/link.ini"),
                                     std::string("Temp/../Vimo")}) {
    CLogLines ll;
    EXPECT_FALSE(cvarLoadFromScript(strPath.c_str())) << strPath;
    EXPECT_FALSE(cvarSaveFromScript(strPath.c_str())) << strPath;
    // Two refusals per name: one from the load and one from the save.
    EXPECT_EQ(ll.Count(LL_ERROR, "Refusing a file name outside the user's data folder and Temp/"), 2) << strPath;
  }
  // outside.ini holds 9, so 5 shows that it was not read, neither by its full path nor through the
  // link.
  EXPECT_EQ(cvt_iCount, 5);
  EXPECT_EQ(ReadFile(strOutside), "cvt_iCount = 9;\n");
  EXPECT_EQ(ReadFile(strRoot + "/Vimo"), "the program");
  EXPECT_EQ(ReadFile(strRoot + "/Content/x.gro"), "an archive");
  // The user's own folders take them, a new subfolder too.
  cvt_iCount = 7;
  for (const std::string &strPath : {std::string("Temp/mine.ini"), "$" + strUser + "/sub/mine.ini"}) {
    // The save must come first, because it creates the file that the load then reads. For the
    // second name it also creates the folder "sub", which the test did not make.
    EXPECT_TRUE(cvarSaveFromScript(strPath.c_str())) << strPath;
    EXPECT_TRUE(cvarLoadFromScript(strPath.c_str())) << strPath;
  }
  EXPECT_EQ(LinesWith(ReadFile(strUser + "/sub/mine.ini"), "cvt_iCount"), (std::vector<std::string>{"cvt_iCount = 7;"}));
  // Null ends the use of the test's user folder, so later tests do not point into it.
  filSetUserDataFolder(nullptr);
  filSetRootFolder(strOldRoot.c_str());
}

TEST_F(CvarFile, UndeclaredValuesSurviveASave) {
  const std::string strPath = m_tf.File("Vimo.ini");
  // The version note of an undeclared line has to come back with it, while the blank before ";" in
  // "4 ;" is dropped as in any parsed line.
  WriteFile(strPath, "zzz_fromOtherModule = \"kept\"; _(version=\"3\")\nzzz_plain = 4 ;\ncvt_iCount = 6;\n");
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  const std::string strText = ReadFile(strPath);
  EXPECT_EQ(LinesWith(strText, "zzz_"),
            (std::vector<std::string>{"zzz_fromOtherModule = \"kept\"; _(version=\"3\")", "zzz_plain = 4;"}));
  EXPECT_EQ(LinesWith(strText, "cvt_iCount"), (std::vector<std::string>{"cvt_iCount = 6;"}));
}

TEST_F(CvarFile, SaveReplacesThroughATemporaryFileWithMode0600) {
  const std::string strPath = m_tf.File("sub/Vimo.ini");  // the folder is made
  cvt_iCount = 1;
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  struct stat st;
  ASSERT_EQ(stat(strPath.c_str(), &st), 0);
  // The mask drops the file-type bits that st_mode also holds, leaving only the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Counts the entries of the folder that holds the settings file. With only that file expected, a
  // count of 2 means that a temporary file was left.
  const auto CountFiles = [&]() {
    INDEX ct = 0;
    for (const auto &de : std::filesystem::directory_iterator(std::filesystem::path(strPath).parent_path())) {
      (void)de;
      ct++;
    }
    return ct;
  };
  EXPECT_EQ(CountFiles(), 1);  // no temporary file stays

  // A write that cannot finish (over the process's file-size limit, which
  // holds for every user) leaves the last good file untouched.
  const std::string strGood = ReadFile(strPath);
  cvt_iCount = 2;
  CLogLines ll;
  rlimit rlSaved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &rlSaved), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, the write
  // returns an error instead, which is the path under test.
  void (*pfSaved)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit rlSmall = rlSaved;
  // Only the soft limit is lowered, because an ordinary process may raise that again but cannot
  // raise a lowered hard limit. One byte is less than any line of the file.
  rlSmall.rlim_cur = 1;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &rlSmall), 0);
  const BOOL bSaved = cvarSaveIni(strPath.c_str());
  // The limit and the signal handler belong to the whole process, so both are put back before the
  // first expectation. That is why the result is kept in bSaved and checked afterwards.
  setrlimit(RLIMIT_FSIZE, &rlSaved);
  signal(SIGXFSZ, pfSaved);
  EXPECT_FALSE(bSaved);
  EXPECT_EQ(ReadFile(strPath), strGood);
  EXPECT_GE(ll.Count(LL_ERROR, ".tmp"), 1);
  // The temporary file of the failed save has been removed too.
  EXPECT_EQ(CountFiles(), 1);
}

TEST_F(CvarFile, SecretsNeverReachTheLog) {
  const std::string strPath = m_tf.File("Vimo.ini");
  // Only the first line is valid. The next two use the alias "cvtpass" without "=", as a mistyped
  // console command would, and the last lacks its closing quote. Each secret has its own digit, so
  // a leak shows which line it came from.
  WriteFile(strPath,
            "cvt_strPassword = \"hunter2\";\n"
            "cvtpass hunter3;\n"
            "\x8c\xa6" "cvtpass hunter5\n"  // damaged: the name is not the first word
            "cvt_strPassword = \"hunter4\n");
  CLogLines ll;
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  EXPECT_STREQ(cvt_strPassword, "hunter2");
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  cvarPrintDiffs();
  CString strCurrent, strDefault;
  cvarGetValues("cvt_strPassword", strCurrent, strDefault);
  EXPECT_STREQ(strCurrent, CVAR_SECRET_MASK);
  // "hunter" is common to the four secrets, so one search covers the load, the save and the
  // printed differences.
  for (const std::string &str : ll.Lines()) EXPECT_EQ(str.find("hunter"), std::string::npos) << str;
  // "=" is missing from both, ";" from the second too.
  EXPECT_EQ(ll.Count(LL_WARNING, "cvtpass ***"), 3);
  // The file itself keeps it, readable by the user only.
  EXPECT_EQ(LinesWith(ReadFile(strPath), "cvt_strPassword"),
            (std::vector<std::string>{"cvt_strPassword = \"hunter2\";"}));
}

TEST_F(CvarFile, SecretsStayOutOfTheRecentFileAndSurviveAReset) {
  cvt_strPassword = "hunter2";
  cvt_iCount = 8;
  const std::string strPath = m_tf.File("Recent.txt");
  // With FALSE for only-saved, the file lists variables without regard to MDGF_SAVED, and a secret
  // is left out entirely, not masked.
  ASSERT_TRUE(cvarSaveToFile(strPath.c_str(), FALSE));
  const std::string strText = ReadFile(strPath);
  EXPECT_EQ(LinesWith(strText, "cvt_strPassword").size(), 0u);
  EXPECT_EQ(strText.find("hunter2"), std::string::npos);
  EXPECT_EQ(LinesWith(strText, "cvt_iCount").size(), 1u);

  cvarSetStealthMode(TRUE);  // the reset goes on without the file
  cvarSaveRecentAndReset();
  // The reset passes over a secret: it is not in the recent file, so the user could not get it
  // back from there.
  EXPECT_STREQ(cvt_strPassword, "hunter2");
  EXPECT_EQ(cvt_iCount, 5);
}

TEST_F(CvarFile, AVariableWithoutADefaultIsListedAndKeptByAReset) {
  CDeclaredGlobal *pdg = mdFindGlobal("cvt_iVersioned");
  ASSERT_NE(pdg, nullptr);
  void *pvDefault = pdg->dg_pvDefault;
  // Changes the live record, not a copy, so the reset below sees a variable that it has no value
  // to restore to.
  pdg->dg_pvDefault = nullptr;  // as for a variable declared without one
  cvt_iVersioned = 77;
  cvt_iCount = 8;
  cvarSaveRecentAndReset();
  // Put back before anything is checked. TearDown resets through the same record, and without its
  // default cvt_iVersioned would keep 77 for the tests that follow.
  pdg->dg_pvDefault = pvDefault;
  EXPECT_EQ(cvt_iVersioned, 77);
  EXPECT_EQ(cvt_iCount, 5);
  // This function picks its own file under the system path, not in the test's folder.
  const std::string strText = ReadFile(filGetSystemPath(CVAR_RECENT_FILE).ConstData());
  // With no default to compare against, the variable is listed with its current value.
  EXPECT_EQ(LinesWith(strText, "cvt_iVersioned = 77;").size(), 1u) << strText;
  EXPECT_EQ(LinesWith(strText, "cvt_iCount = 8;").size(), 1u);
}

TEST_F(CvarFile, StealthModeRefusesToSave) {
  const std::string strPath = m_tf.File("Vimo.ini");
  // TearDown switches this off again through ResetState.
  cvarSetStealthMode(TRUE);
  CLogLines ll;
  EXPECT_FALSE(cvarSaveIni(strPath.c_str()));
  EXPECT_EQ(ll.Count(LL_LOG, "Ignoring save cvars request because application is running in strealth mode.\n"), 1);
  struct stat st;
  // A result other than 0 means that the path does not exist: the refusal comes before any file is
  // created.
  EXPECT_NE(stat(strPath.c_str(), &st), 0);
}

TEST_F(CvarFile, IniPathInTheUserDataFolder) {
  filSetUserDataFolder(m_tf.tf_strPath.c_str());
  EXPECT_EQ(std::string(cvarGetIniPath("Vimo")), m_tf.tf_strPath + "/Vimo.ini");
  filSetUserDataFolder(nullptr);
  const std::string strDefault(filGetUserDataFolder());
  // "/Vimo" is five characters long, so this compares the end of the path and leaves the part that
  // depends on the user open.
  EXPECT_EQ(strDefault.substr(strDefault.size() - 5), "/Vimo");
}

}  // namespace
