/*
 * Checks the help for console variables: reading XML descriptions from Help/Cvars, finding a
 * record by a loosely typed name, packing its fields into one text and printing that text as a
 * block. The fixture writes small help files into a temporary folder, makes that folder the root
 * and unloads any table read earlier. Tests then load the table explicitly or let a lookup need
 * it. Printed blocks combine the file's text with current and default values of the variables from
 * CvarTestSupport.h, so those values appear in the expected texts.
 */
#include "Engine/Core/Cvars/CvarHelp.h"
#include "Engine/Core/Tests/Cvars/CvarTestSupport.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include <fstream>

namespace {

// Four entries that differ in what they leave out. The first has every text but a user name and
// uses XML entities; the second has no comments and holds "#" and "%", which the packed form must
// escape; the third is a function with parameters and an enumeration type; the last describes a
// secret.
const char *_strHelpA =
  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
  "<CVARS>\n"
  "  <CVAR>\n"
  "    <NAME>gfx_fBrightness</NAME>\n"
  "    <BRIEF_COMMENT>Screen brightness.</BRIEF_COMMENT>\n"
  "    <DETAIL_COMMENT>From &lt;-1&gt; to 1 &amp; more.</DETAIL_COMMENT>\n"
  "    <SAVED>true</SAVED>\n"
  "    <PURE>false</PURE>\n"
  "    <TYPE>FLOAT</TYPE>\n"
  "    <FUNCTION>false</FUNCTION>\n"
  "  </CVAR>\n"
  "  <CVAR>\n"
  "    <NAME>cvt_iCount</NAME>\n"
  "    <SAVED>TRUE</SAVED>\n"
  "    <PURE>true</PURE>\n"
  "    <TYPE>INDEX</TYPE>\n"
  "    <FUNCTION>false</FUNCTION>\n"
  "    <USER_NAME>Count # of %things</USER_NAME>\n"
  "  </CVAR>\n"
  "  <CVAR>\n"
  "    <NAME>cvt_eMode</NAME>\n"
  "    <SAVED>false</SAVED>\n"
  "    <PURE>false</PURE>\n"
  "    <TYPE>ECvtMode</TYPE>\n"
  "    <FUNCTION>true</FUNCTION>\n"
  "    <PARAMS>INDEX iMode</PARAMS>\n"
  "  </CVAR>\n"
  "  <CVAR><NAME>cvt_strPassword</NAME><SAVED>true</SAVED><PURE>false</PURE><TYPE>CString</TYPE>"
  "<FUNCTION>false</FUNCTION></CVAR>\n"
  "</CVARS>\n";

// The second entry lacks its NAME: the file stops there.
const char *_strHelpB =
  "<?xml version=\"1.0\"?>\n"
  "<CVARS>\n"
  "  <CVAR><NAME>b_first</NAME><SAVED>false</SAVED><PURE>false</PURE><TYPE>INDEX</TYPE>"
  "<FUNCTION>false</FUNCTION></CVAR>\n"
  "  <CVAR><SAVED>false</SAVED></CVAR>\n"
  "  <CVAR><NAME>b_never</NAME><SAVED>false</SAVED><PURE>false</PURE><TYPE>INDEX</TYPE>"
  "<FUNCTION>false</FUNCTION></CVAR>\n"
  "</CVARS>\n";

class CCvarHelpTest : public cvt::CCvarFixture {
protected:
  CTempFolder chf_tf;
  std::string chf_strOldRoot;
  // The base class goes first, so the variables are declared and reset before any help text asks
  // for their values.
  void SetUp() override {
    cvt::CCvarFixture::SetUp();
    std::filesystem::create_directories(chf_tf.File("Help/Cvars"));
    // The unnamed stream closes at the end of its statement, so the file is complete before the
    // help is read.
    std::ofstream(chf_tf.File("Help/Cvars/a.xml")) << _strHelpA;
    std::ofstream(chf_tf.File("Help/Cvars/b.xml")) << _strHelpB;
    // An empty file must add neither an entry nor an error.
    std::ofstream(chf_tf.File("Help/Cvars/empty.xml"));
    // Has the wrong extension and broken content, so reading it would show up as an additional
    // error.
    std::ofstream(chf_tf.File("Help/Cvars/notes.txt")) << "<CVARS>";
    chf_strOldRoot = filGetRootFolder().ConstData();
    filSetRootFolder((chf_tf.tf_strPath + "/").c_str());
    // The table outlives a test. Without this the entries of the previous test's folder would
    // still be served.
    cvarUnloadHelp();
  }
  void TearDown() override {
    // Unloads the entries that came from this folder before the root goes back to the old one.
    cvarUnloadHelp();
    filSetRootFolder(chf_strOldRoot.c_str());
    cvt::CCvarFixture::TearDown();
  }
};

}  // namespace

TEST_F(CCvarHelpTest, FilesAreReadOnceAndAMissingNameStopsAFile) {
  CLogLines ll(LL_ERROR);
  cvarLoadHelp();
  const CStaticStackArray<CCvarDesc> &acd = cvarGetHelpTable();
  // Four entries from a.xml, then b_first and the nameless entry from b.xml. b_never comes after
  // the error and is not read.
  ASSERT_EQ(acd.Count(), 6);
  EXPECT_STREQ(acd[0].cvd_strName, "gfx_fBrightness");
  EXPECT_STREQ(acd[0].cvd_strDetailComment, "From <-1> to 1 & more.");
  EXPECT_STREQ(acd[1].cvd_strBriefComment, "");
  EXPECT_STREQ(acd[1].cvd_strUserName, "Count # of %things");
  EXPECT_STREQ(acd[4].cvd_strName, "b_first");
  EXPECT_STREQ(acd[5].cvd_strName, "");  // the entry being read stays
  // One error in all: the empty file and notes.txt add none.
  ASSERT_EQ(ll.Lines().size(), 1u);
  EXPECT_NE(ll.Lines()[0].find(": Expected word <NAME>"), std::string::npos) << ll.Lines()[0];
  // A missing file is skipped without a word.
  cvarParseHelpFile("Help/Cvars/missing.xml");
  EXPECT_EQ(acd.Count(), 6);
  EXPECT_EQ(ll.Lines().size(), 1u);
  // Files added later are not seen.
  std::ofstream(chf_tf.File("Help/Cvars/c.xml")) << _strHelpA;
  // The table is already loaded, so this call reads nothing, and the four entries of c.xml stay
  // out.
  cvarLoadHelp();
  EXPECT_EQ(cvarGetHelpTable().Count(), 6);
}

TEST_F(CCvarHelpTest, LookupTrimsParenthesesAndCase) {
  EXPECT_NE(cvarFindHelpRecord("gfx_fBrightness()"), nullptr);
  EXPECT_NE(cvarFindHelpRecord("  GFX_FBRIGHTNESS "), nullptr);
  EXPECT_EQ(cvarFindHelpRecord("gfx_fContrast"), nullptr);
  CLogLines ll(LL_INFO);
  // "/?" after a name and "?" before it both count as requests for help. An unknown name is
  // handled as well and still returns TRUE, with a message.
  EXPECT_TRUE(cvarHandleHelpCommand("gfx_fBrightness /?"));
  EXPECT_TRUE(ll.HasPrefix("saved FLOAT gfx_fBrightness\n"));
  EXPECT_TRUE(cvarHandleHelpCommand("?nothing"));
  EXPECT_TRUE(ll.Has("Can't find help for the console variable \"nothing\".\n"));
  // An ordinary assignment is not a help request, and FALSE tells the caller so.
  EXPECT_FALSE(cvarHandleHelpCommand("gfx_fBrightness 1"));
}

TEST_F(CCvarHelpTest, FormattedBlocks) {
  const std::string strSeparator(44, '-');
  // No variable of this name is declared by the test support, so both values print as "(none)".
  EXPECT_EQ(std::string(cvarPrintHelp(cvarGetHelpText("gfx_fBrightness"))),
            "saved FLOAT gfx_fBrightness\n" + strSeparator + "\nScreen brightness.\n" + strSeparator +
            "\nFrom <-1> to 1 & more.\n" + strSeparator + "\nCurrent value: (none)  Default value: (none)\n");
  cvt::cvt_iCount = 8;
  // "TRUE" in capitals counts as saved. A missing brief comment prints "(none)", while a missing
  // detail comment drops its whole section along with the separator.
  EXPECT_EQ(std::string(cvarPrintHelp(cvarGetHelpText("cvt_iCount"))),
            "saved pure INDEX cvt_iCount\n" + strSeparator + "\n(none)\n" + strSeparator + "\nCurrent value: 8  Default value: 5\n");
  CString strCurrent, strDefault;
  cvarGetValues("cvt_eMode", strCurrent, strDefault);
  // The expected text is built from what cvarGetValues returns, so the test does not fix how an
  // enumeration value is written. Current and default agree because SetUp has just reset the
  // variable.
  const std::string strMode = strCurrent.IsEmpty() ? "(none)" : strCurrent.ConstData();
  EXPECT_EQ(std::string(cvarPrintHelp(cvarGetHelpText("cvt_eMode"))),
            "ECvtMode cvt_eMode(INDEX iMode)\n" + strSeparator + "\n(none)\nValid values:\n  CVTM_OFF = 0\n  CVTM_ON = 1\n" + strSeparator +
            "\nCurrent value: " + strMode + "  Default value: " + strMode + "\n");
  // Separators inside fields survive the packing.
  EXPECT_NE(std::string(cvarGetHelpText("cvt_iCount")).find("Count %# of %%things#"), std::string::npos);
  EXPECT_STREQ(cvarPrintHelp(""), "");
}

TEST_F(CCvarHelpTest, SecretValuesStayMasked) {
  cvt::cvt_strPassword = "hunter2";
  const std::string strBlock = cvarPrintHelp(cvarGetHelpText("cvt_strPassword")).ConstData();
  EXPECT_EQ(strBlock.find("hunter2"), std::string::npos) << strBlock;
  EXPECT_NE(strBlock.find(std::string("Current value: ") + CVAR_SECRET_MASK), std::string::npos) << strBlock;
  cvt::cvt_strPassword = "";
}

TEST_F(CCvarHelpTest, ListOfAllNames) {
  CLogLines ll(LL_INFO);
  EXPECT_TRUE(cvarHandleHelpCommand("HELP"));
  const std::vector<std::string> astr = ll.Lines();
  // Stops the test before the fixed indexes below could run past the end of a shorter list.
  ASSERT_GE(astr.size(), 4u);
  EXPECT_EQ(astr[0], "List of all console variables:\n");
  EXPECT_EQ(astr[1], "------------------------------\n");
  // The list follows the order of reading: sorted by name, b_first would come before this one.
  EXPECT_EQ(astr[2], "gfx_fBrightness\n");
  EXPECT_EQ(astr.back(), "To get detailed help about any console variable, type \"help variable_name\" or \"variable_name /?\"\n");
}
