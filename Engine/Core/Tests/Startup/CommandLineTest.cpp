#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Args;

// The arguments after entry 0, checking the vector's shape on the way.
Args Split(CCommandLine &cl, const std::string &strLine) {
  cl.Split(strLine.c_str());
  EXPECT_GE(cl.cl_ctArguments, 1);
  EXPECT_LE(cl.cl_ctArguments, CMD_MAXENTRIES);
  EXPECT_EQ(cl.cl_apchArguments[0], nullptr);
  EXPECT_EQ(cl.cl_apchArguments[cl.cl_ctArguments], nullptr);
  Args astr;
  for (INDEX i = 1; i < cl.cl_ctArguments; i++) astr.push_back(cl.cl_apchArguments[i]);
  return astr;
}

struct SSplitCase {
  const char *sc_strName;
  std::string sc_strLine;
  Args sc_astrExpected;
};

}  // namespace

TEST(CommandLine, SplitsByTheRules) {
  const SSplitCase asc[] = {
    {"empty", "", {}},
    {"blanks only", "  \n ", {}},
    {"words", "+level Intro +maxfps 60", {"+level", "Intro", "+maxfps", "60"}},
    {"quoted path keeps its blank", "+exec \"Content/My Configs/a.cfg\"", {"+exec", "Content/My Configs/a.cfg"}},
    {"tab does not separate", "a\tb", {"a\tb"}},
    {"line feed separates", "a\nb", {"a", "b"}},
    {"carriage return does not separate", "a\r\nb", {"a\r", "b"}},
    {"high bytes do not separate", "\xC3\xA9t\xC3\xA9 a\xA0" "b", {"\xC3\xA9t\xC3\xA9", "a\xA0" "b"}},
    {"two quotes give an empty argument", "\"\"", {""}},
    {"quotes after a word end it and open nothing", "a\"\"b", {"a", "b"}},
    {"word then quoted word", "ab\"cd\"", {"ab", "cd"}},
    {"quoted word then word", "\"ab\"cd", {"ab", "cd"}},
    {"quoted blanks kept", "a \" x  y \" b", {"a", " x  y ", "b"}},
    {"unterminated quote runs to the end", "a \"b c", {"a", "b c"}},
    {"backslash is no escape", "C:\\dir\\ \\\"q", {"C:\\dir\\", "\\", "q"}},
    {"leading and trailing blanks", "   a   ", {"a"}},
  };
  for (const SSplitCase &sc : asc) {
    CCommandLine cl;
    EXPECT_EQ(Split(cl, sc.sc_strLine), sc.sc_astrExpected) << sc.sc_strName;
  }
}

TEST(CommandLine, KeepsTheLimits) {
  // 150 one-letter words: 99 arguments.
  std::string strWords;
  for (INDEX i = 0; i < 150; i++) strWords += std::string(1, (char)('a' + i % 26)) + " ";
  CCommandLine cl;
  const Args astrWords = Split(cl, strWords);
  EXPECT_EQ(cl.cl_ctArguments, 100);
  ASSERT_EQ(astrWords.size(), 99u);
  EXPECT_EQ(astrWords[98], std::string(1, (char)('a' + 98 % 26)));

  // More than 99 empty quoted arguments, and a second split replaces the first.
  std::string strEmpty;
  for (INDEX i = 0; i < 120; i++) strEmpty += "\"\" ";
  EXPECT_EQ(Split(cl, strEmpty), Args(99, ""));
  EXPECT_EQ(Split(cl, "x"), Args{"x"});
  EXPECT_EQ(cl.cl_apchArguments[2], nullptr);

  // One word that fills the whole buffer, cut at 1023.
  EXPECT_EQ(Split(cl, std::string(2000, 'x')), Args{std::string(1023, 'x')});
  EXPECT_EQ(Split(cl, "\"" + std::string(2000, 'q')), Args{std::string(1022, 'q')});
  // The cut falls inside a word and drops what follows.
  EXPECT_EQ(Split(cl, std::string(1020, 'a') + " bcdef"), (Args{std::string(1020, 'a'), "bc"}));
  // Exactly 1023 characters are all split.
  EXPECT_EQ(Split(cl, std::string(1021, 'a') + " b"), (Args{std::string(1021, 'a'), "b"}));
  // A character cut in half is left out whole.
  EXPECT_EQ(Split(cl, std::string(1022, 'u') + "\xC3\xA9"), Args{std::string(1022, 'u')});
  EXPECT_EQ(Split(cl, std::string(1020, 'u') + "\xE2\x82\xAC" "z"), Args{std::string(1020, 'u') + "\xE2\x82\xAC"});
}

TEST(CommandLine, ArgumentAccess) {
  CCommandLine cl;
  EXPECT_EQ(cl.cl_ctArguments, 0);
  EXPECT_STREQ(cl.GetArgument(0), "");

  cl.Split(nullptr);
  EXPECT_EQ(cl.cl_ctArguments, 1);
  cl.Split("+level \"My Level\"");
  EXPECT_STREQ(cl.GetArgument(0), filGetExecutablePath());
  EXPECT_STREQ(cl.GetArgument(2), "My Level");
  EXPECT_STREQ(cl.GetArgument(-1), "");
  EXPECT_STREQ(cl.GetArgument(3), "");

  sysSetCommandLine("+level \"My Level\"");
  EXPECT_STREQ(sysGetRawCommandLine(), "+level \"My Level\"");
  EXPECT_EQ(sysGetArgumentCount(), 3);
  EXPECT_FALSE(sysGetProgramPath().IsEmpty());
  EXPECT_STREQ(sysFormatCommandLogLine(), CString("Command:  ") + filGetExecutablePath() + " +level My Level\n");
}

TEST(CommandLine, RebuildFromArgvSplitsBack) {
  const std::vector<Args> aastrCases = {
    {"prog"},
    {"prog", "+level", "Content/My Levels/01.wld", "+maxfps", "60"},
    {"prog", "", "a\nb", "tab\there", "C:\\dir\\", " ", "trailing ", "\xC3\xA9"},
    {"prog", "-"},
  };
  for (const Args &astrArgv : aastrCases) {
    std::vector<const char *> apch;
    for (const std::string &str : astrArgv) apch.push_back(str.c_str());
    apch.push_back(nullptr);
    const CString strLine = sysBuildCommandLine((INDEX)astrArgv.size(), apch.data());
    CCommandLine cl;
    EXPECT_EQ(Split(cl, strLine.ConstData()), Args(astrArgv.begin() + 1, astrArgv.end())) << strLine.ConstData();
  }

  // The exact form, and quotes: removed, the argument stays one.
  const char *apchQuoted[] = {"prog", "a", "b c", "", "say \"hi\" now", "\"\"", "x\"y", nullptr};
  const CString strLine = sysBuildCommandLine(7, apchQuoted);
  EXPECT_STREQ(strLine, "a \"b c\" \"\" \"say hi now\" \"\" xy");
  CCommandLine cl;
  EXPECT_EQ(Split(cl, strLine.ConstData()), (Args{"a", "b c", "", "say hi now", "", "xy"}));

  // The vector ends at its first null entry; no vector, no line.
  const char *apchShort[] = {"prog", "a", nullptr, "b"};
  EXPECT_STREQ(sysBuildCommandLine(4, apchShort), "a");
  EXPECT_STREQ(sysBuildCommandLine(3, nullptr), "");
}

TEST(CommandLine, CountsWhatTheLimitsLeaveOut) {
  std::string strWords;
  for (INDEX i = 0; i < 150; i++) strWords += "w ";
  const struct {
    std::string strLine;
    INDEX ctIgnored;
  } _aCases[] = {
    {"a b c", 0},
    {strWords, 51},
    {std::string(2000, 'x'), 1},                      // the one argument, cut
    {std::string(1020, 'a') + " bcdef", 1},           // "bc" kept, cut short
    {std::string(1020, 'a') + " bc d e", 2},          // "bc" whole, two left out
    {std::string(1021, 'a') + " b", 0},               // exactly the limit
  };
  CCommandLine cl;
  for (const auto &c : _aCases) {
    cl.Split(c.strLine.c_str());
    EXPECT_EQ(cl.cl_ctIgnored, c.ctIgnored) << c.strLine.substr(0, 40);
  }
  sysSetCommandLine(strWords.c_str());
  EXPECT_STREQ(sysFormatIgnoredArgumentsLine(),
               "51 command-line arguments ignored: at most 99 arguments in 1023 characters are read.\n");
  sysSetCommandLine("a b");
  EXPECT_STREQ(sysFormatIgnoredArgumentsLine(), "");
}

// The log line masks exactly the values that the assignment pass gives to
// secrets, however names and values are arranged.
TEST(CommandLine, SecretValuesAreMaskedAsAssignmentsPairThem) {
  const struct {
    const char *strLine;
    const char *strShown;
  } _aCases[] = {
    {"+sys_strNote +rconpass +rconpass s3cretvalue", " +sys_strNote +rconpass +rconpass ***"},
    {"+rconpass s3cretvalue +level x", " +rconpass *** +level x"},
    {"+RCONPASS s3cretvalue", " +RCONPASS ***"},
    {"word +rconpass s3cretvalue", " word +rconpass ***"},
    {"+level +rconpass s3cretvalue", " +level +rconpass s3cretvalue"},  // "+rconpass" is the level here
    {"+rconpass", " +rconpass"},
    {"+level a\rb", " +level a\\rb"},  // no argument fakes a log line
    {"+level \"a\nFTL: fake\"", " +level a\\nFTL: fake"},
  };
  for (const auto &c : _aCases) {
    sysSetCommandLine(c.strLine);
    EXPECT_STREQ(sysFormatCommandLogLine(), CString("Command:  ") + filGetExecutablePath() + c.strShown + "\n")
      << c.strLine;
  }
  // The pairs the assignment pass takes.
  CCommandLine cl;
  cl.Split("+sys_strNote +rconpass +rconpass s3cretvalue");
  CString strName, strValue;
  EXPECT_EQ(cl.FindAssignment(1, strName, strValue), 1);
  EXPECT_STREQ(strName, "sys_strNote");
  EXPECT_STREQ(strValue, "+rconpass");
  EXPECT_EQ(cl.FindAssignment(3, strName, strValue), 3);
  EXPECT_STREQ(strName, "rconpass");
  EXPECT_STREQ(strValue, "s3cretvalue");
  EXPECT_EQ(cl.FindAssignment(5, strName, strValue), cl.cl_ctArguments);
}
