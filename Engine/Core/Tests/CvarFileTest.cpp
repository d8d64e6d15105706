// Console-variable files: the line grammar, writing and reading back,
// safe replacing, secrets and bad input.

#include "Engine/Core/Tests/CvarTestSupport.h"
#include "Engine/Files/TextFileIO.h"
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace cvt;

namespace {

// Gives an empty string when the path can't be opened, with no error. Tests that compare contents
// therefore assert that the save succeeded before they read.
std::string ReadFile(const std::string &strPath) {
  std::ifstream f(strPath, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Binary mode puts the bytes on disk as given, so the tests can plant "\r\n", a lone "\r" or a
// zero byte. The stream closes at the end of the function, before the loader opens the file.
void WriteFile(const std::string &strPath, const std::string &strText) {
  std::ofstream f(strPath, std::ios::binary);
  f << strText;
}

// The lines of a file that begin with a prefix, in file order.
std::vector<std::string> LinesWith(const std::string &strText, const std::string &strPrefix) {
  std::vector<std::string> astr;
  std::istringstream ss(strText);
  for (std::string strLine; std::getline(ss, strLine);) {
    // With the position fixed at 0, rfind can match only at the start of the line, which makes
    // this a begins-with test that doesn't search the rest.
    if (strLine.rfind(strPrefix, 0) == 0) astr.push_back(strLine);
  }
  return astr;
}

class CvarFile : public CCvarFixture {
protected:
  // GoogleTest builds a new fixture object for each test, so the tests can all use names like
  // "Vimo.ini" without meeting one another's files.
  CTempFolder m_tf{"cvartest."};
};

// Where bOK is FALSE, only the return value and the log are checked; the name and value in such a
// row are not compared.
TEST_F(CvarFile, ParseLine) {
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
    {"a = 5 ;", TRUE, "a", "5 ", 0, nullptr},  // spaces before ";" belong to the value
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
    // A collector for each row keeps one row's warning out of the next row's count.
    CLogLines ll;
    CString strName, strValue;
    // No row expects -5, so a row expecting version 0 passes only if the parser really writes the
    // 0.
    SLONG slVersion = -5;
    EXPECT_EQ(cvarParseLine(c.strLine, strName, strValue, slVersion), c.bOK) << c.strLine;
    if (c.bOK) {
      EXPECT_STREQ(strName, c.strName) << c.strLine;
      EXPECT_STREQ(strValue, c.strValue) << c.strLine;
      EXPECT_EQ(slVersion, c.slVersion) << c.strLine;
    }
    // "a = ;" is the refused row that lands here: an empty value is turned down without a warning,
    // unlike a missing "=", ";" or closing quote.
    if (c.strWarning == nullptr) {
      EXPECT_TRUE(ll.Lines().empty()) << c.strLine;
    } else {
      EXPECT_EQ(ll.Count(LL_WARNING, c.strWarning), 1) << c.strLine;
    }
  }
  // A line of spaces also lacks its ";".
  CLogLines ll;
  CString strName, strValue;
  SLONG slVersion;
  cvarParseLine("   ", strName, strValue, slVersion);
  EXPECT_EQ(ll.Count(LL_WARNING, "cvar syntax error, ';' not found"), 1);
}

TEST_F(CvarFile, WrittenLinesAreExactAndSorted) {
  cvt_iCount = 8;
  // Holds the characters the line grammar cares about. In the file, quotes gain a backslash and
  // backslashes are doubled, while the ";" stays as it is because it stands inside the quotes.
  cvt_strName = "say \"hi\"; c:\\dir\\";
  // Written as -56 (200 - 256), the signed form of the byte; the round-trip test shows it coming
  // back as 200.
  cvt_ubSmall = 200;
  cvt_swWord = -300;
  cvt_eMode = CVTM_ON;
  // Set here yet absent from the expected lines: assigning a variable doesn't get it into the ini.
  // cvt_fScale, still at its default, is written.
  cvt_iUnsaved = 4;
  const std::string strPath = m_tf.File("Vimo.ini");
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));

  // The vectors are compared whole, so a line that is missing, extra or out of order fails. A new
  // saved variable whose name begins with "cvt_" needs its line here, in sorted place.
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
  EXPECT_EQ(LinesWith(ReadFile(strPath), "cvt_"), astrExpected);

  // Without only-saved: every console variable but structures.
  ASSERT_TRUE(cvarSaveToFile(strPath.c_str(), FALSE));
  const std::string strAll = ReadFile(strPath);
  EXPECT_EQ(LinesWith(strAll, "cvt_iUnsaved").size(), 1u);
  EXPECT_EQ(LinesWith(strAll, "cvt_ptPos").size(), 0u);
  EXPECT_EQ(LinesWith(strAll, "cvt_bPlain").size(), 0u);
}

TEST_F(CvarFile, RoundTripRestoresValues) {
  const std::string strPath = m_tf.File("Vimo.ini");
  cvt_iCount = -17;
  // Compared below with no tolerance, so the text in the file must convert back to exactly the
  // same FLOAT.
  cvt_fScale = 0.1f;
  // If the last backslash were not doubled on writing, it would escape the closing quote and the
  // line would no longer parse.
  cvt_strName = "ends in a backslash\\";
  cvt_strPassword = "p\"w;d\\";
  cvt_ubSmall = 200;
  cvt_swWord = -300;
  cvt_iVersioned = 3;
  cvt_ptPos.pt_iX = 6;
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));

  // Without the reset the variables would still hold the values set above, and the checks would
  // pass even if loading did nothing.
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
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  EXPECT_EQ(ReadFile(strPath), strFirst);
}

TEST_F(CvarFile, ReadingSkipsSectionsEmptyAndBadLines) {
  const std::string strPath = m_tf.File("in.ini");
  // Mixes "\r\n", "\n" and a lone "\r", and leaves the last line without an ending. If the lone
  // "\r" didn't end its line, cvt_fScale would be ignored as text after a ";" and the second
  // warning would be missing.
  WriteFile(strPath,
            "[General]\r\n"
            "\r\n"
            "cvt_iCount = 12;\r\n"
            "this line is broken\n"
            "cvt_strName = \"two\";\r"
            "cvt_fScale = 2.5");
  CLogLines ll;
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  EXPECT_EQ(cvt_iCount, 12);
  EXPECT_STREQ(cvt_strName, "two");
  EXPECT_EQ(cvt_fScale, 1.5f);  // no ";": skipped
  EXPECT_EQ(ll.Count(LL_WARNING, "cvar syntax error, '=' not found: this line is broken\n"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "cvar syntax error, ';' not found: cvt_fScale = 2.5\n"), 1);
  EXPECT_EQ(ll.Count(LL_LOG, "Loading cvars from \""), 1);
}

TEST_F(CvarFile, MissingOrUnreadableFileKeepsDefaults) {
  CLogLines ll;
  const std::string strMissing = m_tf.File("none.ini");
  EXPECT_FALSE(cvarLoadFile(strMissing.c_str()));
  EXPECT_EQ(ll.Count(LL_LOG, strMissing + " does not exist, skipping cvar loading.\n"), 1);

  // Not a text file: reported, nothing queued.
  const std::string strBinary = m_tf.File("binary.ini");
  // The length is needed because a plain C string would stop at the zero byte: 16 characters up to
  // and including the newline, then the two bytes that make the file binary.
  WriteFile(strBinary, std::string("cvt_iCount = 3;\n\0\x01", 18));
  EXPECT_FALSE(cvarLoadFile(strBinary.c_str()));
  EXPECT_EQ(ll.Count(LL_ERROR, "binary.ini"), 1);
  // Still the default and not 3: the well-formed first line is not taken either, as the file is
  // refused as a whole.
  EXPECT_EQ(cvt_iCount, 5);
  EXPECT_EQ(cvarGetPendingAssignments().Count(), 0);
}

TEST_F(CvarFile, UndeclaredValuesSurviveASave) {
  const std::string strPath = m_tf.File("Vimo.ini");
  // Nothing declares the zzz_ names, so their values can't be assigned, yet the save has to write
  // them back unchanged, with the version and with the space before ";" that belongs to the value.
  WriteFile(strPath, "zzz_fromOtherModule = \"kept\"; _(version=\"3\")\nzzz_plain = 4 ;\ncvt_iCount = 6;\n");
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  const std::string strText = ReadFile(strPath);
  EXPECT_EQ(LinesWith(strText, "zzz_"),
            (std::vector<std::string>{"zzz_fromOtherModule = \"kept\"; _(version=\"3\")", "zzz_plain = 4 ;"}));
  // One line only: a declared variable must not be written a second time from what the file held.
  EXPECT_EQ(LinesWith(strText, "cvt_iCount"), (std::vector<std::string>{"cvt_iCount = 6;"}));
}

TEST_F(CvarFile, SaveReplacesThroughATemporaryFileWithMode0600) {
  const std::string strPath = m_tf.File("sub/Vimo.ini");  // the folder is made
  cvt_iCount = 1;
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  struct stat st;
  ASSERT_EQ(stat(strPath.c_str(), &st), 0);
  // The mask drops the file-type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(stat((strPath + ".tmp").c_str(), &st), 0);

  // A write that cannot finish leaves the last good file untouched.
  const std::string strGood = ReadFile(strPath);
  // A folder in the temporary file's place can't be opened for writing, so the save fails before
  // it reaches the real file.
  ASSERT_EQ(mkdir((strPath + ".tmp").c_str(), 0700), 0);
  cvt_iCount = 2;
  CLogLines ll;
  EXPECT_FALSE(cvarSaveIni(strPath.c_str()));
  EXPECT_EQ(ReadFile(strPath), strGood);
  EXPECT_GE(ll.Count(LL_ERROR, "Vimo.ini.tmp"), 1);
}

TEST_F(CvarFile, SecretsNeverReachTheLog) {
  const std::string strPath = m_tf.File("Vimo.ini");
  // One valid line and two broken ones. The warnings for broken lines name the text they refuse,
  // so here they have to recognise a secret even without "=" or a closing quote, and by its alias
  // too.
  WriteFile(strPath,
            "cvt_strPassword = \"hunter2\";\n"
            "cvtpass hunter3;\n"
            "cvt_strPassword = \"hunter4\n");
  CLogLines ll;
  ASSERT_TRUE(cvarLoadFile(strPath.c_str()));
  EXPECT_STREQ(cvt_strPassword, "hunter2");
  ASSERT_TRUE(cvarSaveIni(strPath.c_str()));
  cvarPrintDiffs();
  CString strCurrent, strDefault;
  cvarGetValues("cvt_strPassword", strCurrent, strDefault);
  EXPECT_STREQ(strCurrent, CVAR_SECRET_MASK);
  // The three passwords share the stem "hunter", so one search covers them all, over the load, the
  // save and the printed differences.
  for (const std::string &str : ll.Lines()) EXPECT_EQ(str.find("hunter"), std::string::npos) << str;
  EXPECT_EQ(ll.Count(LL_WARNING, "cvtpass = ***"), 1);
  // The file itself keeps it, readable by the user only.
  EXPECT_EQ(LinesWith(ReadFile(strPath), "cvt_strPassword"),
            (std::vector<std::string>{"cvt_strPassword = \"hunter2\";"}));
}

TEST_F(CvarFile, SecretsStayOutOfTheRecentFileAndSurviveAReset) {
  cvt_strPassword = "hunter2";
  cvt_iCount = 8;
  const std::string strPath = m_tf.File("Recent.txt");
  ASSERT_TRUE(cvarSaveToFile(strPath.c_str(), FALSE));
  const std::string strText = ReadFile(strPath);
  // cvarSaveIni does write this variable; the save of all variables leaves it out.
  EXPECT_EQ(LinesWith(strText, "cvt_strPassword").size(), 0u);
  EXPECT_EQ(strText.find("hunter2"), std::string::npos);
  EXPECT_EQ(LinesWith(strText, "cvt_iCount").size(), 1u);

  cvarSetStealthMode(TRUE);  // the reset goes on without the file
  cvarSaveRecentAndReset();
  // Kept while cvt_iCount falls back to 5: the reset passes over secrets.
  EXPECT_STREQ(cvt_strPassword, "hunter2");
  EXPECT_EQ(cvt_iCount, 5);
}

TEST_F(CvarFile, StealthModeRefusesToSave) {
  const std::string strPath = m_tf.File("Vimo.ini");
  cvarSetStealthMode(TRUE);
  CLogLines ll;
  EXPECT_FALSE(cvarSaveIni(strPath.c_str()));
  EXPECT_EQ(ll.Count(LL_LOG, "Ignoring save cvars request because application is running in strealth mode.\n"), 1);
  struct stat st;
  EXPECT_NE(stat(strPath.c_str(), &st), 0);
}

TEST_F(CvarFile, IniPathInTheUserDataFolder) {
  filSetUserDataFolder(m_tf.tf_strPath.c_str());
  EXPECT_EQ(std::string(cvarGetIniPath("Vimo")), m_tf.tf_strPath + "/Vimo.ini");
  // Null brings back the default folder, which the last check relies on; otherwise this test's
  // folder would stay set.
  filSetUserDataFolder(nullptr);
  const std::string strDefault(filGetUserDataFolder());
  EXPECT_EQ(strDefault.substr(strDefault.size() - 5), "/Vimo");
}

}  // namespace
