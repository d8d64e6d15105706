// The mods: the names the ".mod" files give, their descriptions read by the
// element rules, the running mod left out of the list, and the choice that
// restarts the program with "+mod" and the name; the current-mod file.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Extras/ModDescriptions.h"
#include "Game/Menus/Screens/Extras/ModsScreen.h"
#include "Game/Menus/Screens/Fuzz/Extras/ModFilesFuzzing.h"
#include "Game/Menus/Screens/Fuzz/Extras/ModFilesSeeds.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Startup/ModdingSupport.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Base/Log/Exception.h"
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The arguments go into the text as they are, with no escaping, so a caller that wants an entity
// in the file writes it out itself. Author and version are the same for each mod: "Sample Author"
// and "1.2".
std::string ModXml(const std::string &strName, const std::string &strImage, const std::string &strDescription) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MOD>\n  <NAME>" + strName + "</NAME>\n  <IMAGE>" + strImage +
         "</IMAGE>\n  <DESC>" + strDescription + "</DESC>\n  <AUTHOR>Sample Author</AUTHOR>\n  <VERSION>1.2</VERSION>\n</MOD>\n";
}

// Gives each test a content folder of its own, with "Running" as the mod in use and no restart
// requested. Tests write mods with WriteMod, push "CMSMods" and read the list back through Rows or
// FirstRow.
class ModsScreen : public frt::FrameFixture {
protected:
  std::unique_ptr<CFileTestRoot> msc_pftr;
  std::unique_ptr<CCoreFileTypesScope> msc_pcfts;
  CString msc_strForcedWas;
  void SetUp(void) override {
    FrameFixture::SetUp();
    msc_pftr = std::make_unique<CFileTestRoot>();
    msc_pcfts = std::make_unique<CCoreFileTypesScope>();
    // The forced mod is a global, so the old value is kept for TearDown. The name "Running" is the
    // one the first test expects to be left out.
    msc_strForcedWas = mod_strForcedMod;
    mod_strForcedMod = "Running";
    prjResetProjectName();
    // The restart request outlives a screen. It is cleared here and in TearDown so that a test
    // sees only a request of its own making.
    sysCancelRestartWithMod();
  }
  void TearDown(void) override {
    sysCancelRestartWithMod();
    mod_strForcedMod = msc_strForcedWas;
    prjResetProjectName();
    FrameFixture::TearDown();
    // Unused resources are freed while the file types and the test's folder still exist; those two
    // go afterwards, in the reverse order of their making.
    resFreeUnusedStock();
    msc_pcfts.reset();
    msc_pftr.reset();
  }
  // An empty strXml means that no description file is written at all, which is not the same as a
  // file without text.
  void WriteMod(const std::string &strMod, const std::string &strXml) {
    msc_pftr->Write("Content/" + strMod + ".mod", "MODULES =\n;\n");
    if (!strXml.empty()) msc_pftr->Write("Content/" + strMod + ".xml", strXml);
  }
  // The list's rows: caption and the mod name they carry.
  static std::vector<std::string> Rows(CMenuScreen *pms) {
    std::vector<std::string> astr;
    CStaticStackArray<CWidget *> apwid;
    apwid.Push() = pms->ms_pwidRoot;
    while (apwid.Count() > 0) {
      CWidget *pwid = apwid.Pop();
      // Children are pushed last to first, so they are popped first to last and the rows come out
      // in the order of the widget tree. The push comes before the identifier test, so the
      // children of a widget that is not a row are visited too.
      for (INDEX i = pwid->wid_cwidWidgets.Count() - 1; i >= 0; i--) apwid.Push() = pwid->wid_cwidWidgets[i];
      if (pwid->wid_idIdentifier != IDENT("SelectMod")) continue;
      auto *pwtcd = dynamic_cast<CWidgetTextCustomData *>(pwid->GetCustomData());
      auto *pbw = dynamic_cast<CButtonWidget *>(pwid);
      // "?" stands for a row that is no button and "-" for one without text data, so a wrong row
      // shows up in the comparison. A good one reads like "Caption|Bar".
      astr.push_back(std::string(pbw != nullptr ? pbw->GetTitleText().ConstData() : "?") + "|" +
                     (pwtcd != nullptr ? pwtcd->wtcd_str.ConstData() : "-"));
    }
    return astr;
  }
  // The same walk as in Rows, so this is the widget behind the first entry there. Null means an
  // empty list; callers assert on it.
  static CWidget *FirstRow(CMenuScreen *pms) {
    CStaticStackArray<CWidget *> apwid;
    apwid.Push() = pms->ms_pwidRoot;
    while (apwid.Count() > 0) {
      CWidget *pwid = apwid.Pop();
      if (pwid->wid_idIdentifier == IDENT("SelectMod")) return pwid;
      for (INDEX i = pwid->wid_cwidWidgets.Count() - 1; i >= 0; i--) apwid.Push() = pwid->wid_cwidWidgets[i];
    }
    return nullptr;
  }
};

TEST_F(ModsScreen, TheRunningModIsNotListedSoOneModAloneGivesAnEmptyList) {
  WriteMod("Running", ModXml("The Running One", "", "Now"));
  CMenuScreen *pms = menPushScreen("CMSMods", nullptr);
  ASSERT_NE(pms, nullptr);
  EXPECT_TRUE(Rows(pms).empty());
  pms->Close(0);
  // The first screen is gone before more mods are written, and the second push builds a new list
  // from the files present then.
  menDeleteClosedScreens();

  // Another mod, one of an unsafe name, one without a description and one
  // whose description does not read: only the other is listed, the broken
  // one logged.
  WriteMod("Bar", ModXml("Bar &amp;lt;Deluxe&amp;gt;", "", "About &quot;Bar&quot;"));
  // The description is readable, so only the name with its space can keep this mod out of the
  // list.
  WriteMod("Bad Name", ModXml("Unsafe", "", ""));
  WriteMod("Plain", "");
  WriteMod("Broken", "<MOD><NAME>Broken");
  // The capture starts before the push because the descriptions are read, and the error logged,
  // while the screen is being made.
  CLogLines ll(LL_ERROR);
  pms = menPushScreen("CMSMods", nullptr);
  ASSERT_NE(pms, nullptr);
  // The file holds "&amp;lt;", which decodes once to "&lt;" and no further, so the caption keeps
  // the entity as text.
  EXPECT_EQ(Rows(pms), (std::vector<std::string>{"Bar &lt;Deluxe&gt;|Bar"}));
  EXPECT_EQ(ll.Count(LL_ERROR, "Cannot read mod description 'Content/Broken.xml': expected '</NAME>'.\n"), 1)
    ;
  CWidget *pwidRow = FirstRow(pms);
  ASSERT_NE(pwidRow, nullptr);
  ASSERT_NE(pwidRow->wid_pwiInfo, nullptr);
  const CWidgetInfo &wi = *pwidRow->wid_pwiInfo;
  EXPECT_STREQ(wi.wi_mtxtToolTip.GetStoredText(), "About \"Bar\"");
  ASSERT_EQ(wi.wi_awitlTextLines.Count(), 2);
  EXPECT_STREQ(wi.wi_awitlTextLines[0].strText, "Sample Author");
  EXPECT_STREQ(wi.wi_awitlTextLines[1].strText, "1.2");
  // No picture for an empty name.
  EXPECT_EQ(wi.wi_ptxImage, nullptr);
}

TEST_F(ModsScreen, APictureOutsideTheContentIsNotObtained) {
  // The picture's path climbs out of the content folder. The mod keeps its row; only the picture
  // is refused, with a line in the log.
  WriteMod("Far", ModXml("Far", "../../etc/passwd", ""));
  CLogLines ll(LL_ERROR);
  CMenuScreen *pms = menPushScreen("CMSMods", nullptr);
  ASSERT_NE(pms, nullptr);
  CWidget *pwidRow = FirstRow(pms);
  ASSERT_NE(pwidRow, nullptr);
  ASSERT_NE(pwidRow->wid_pwiInfo, nullptr);
  EXPECT_EQ(pwidRow->wid_pwiInfo->wi_ptxImage, nullptr);
  EXPECT_TRUE(ll.HasSubstring("'../../etc/passwd' is not a content path"));
}

TEST_F(ModsScreen, SelectingAModRequestsTheRestartWithItsName) {
  WriteMod("Bar", ModXml("Bar", "", ""));
  CMenuScreen *pms = menPushScreen("CMSMods", nullptr);
  ASSERT_NE(pms, nullptr);
  CWidget *pwidRow = FirstRow(pms);
  ASSERT_NE(pwidRow, nullptr);
  // MC_OK goes to the focused widget, so the row has to have the focus first.
  pms->SetFocusedWidget(pwidRow, FALSE);
  EXPECT_TRUE(pms->DispatchEvent(MC_OK, 0));
  // The click only records the request and the program runs on, which lets the test read the
  // arguments here.
  EXPECT_TRUE(sysIsRestartWithModRequested());
  CStaticStackArray<CString> astrArguments;
  sysGetRestartArguments(astrArguments);
  ASSERT_EQ(astrArguments.Count(), 2);
  EXPECT_STREQ(astrArguments[0], "+mod");
  EXPECT_STREQ(astrArguments[1], "Bar");
}

TEST_F(ModsScreen, ARowWithoutAModNameOnlyTripsTheCodeGuard) {
  auto *pms = dynamic_cast<CMSMods *>(menPushScreen("CMSMods", nullptr));
  ASSERT_NE(pms, nullptr);
  CButtonWidget bw;
  // Three rows without a usable name: a button with no custom data, one whose data has no string
  // set, and no widget at all. None may leave a restart request behind.
  pms->SelectMod_OnClick(&bw);
  CWidgetTextCustomData *pwtcd = new CWidgetTextCustomData;
  bw.SetCustomData(pwtcd);
  pms->SelectMod_OnClick(&bw);
  pms->SelectMod_OnClick(nullptr);
  EXPECT_FALSE(sysIsRestartWithModRequested());
}

TEST(ModFiles, TheCurrentModFileNamesTheModOfItsFirstValidLine) {
  struct SCase {
    const char *strText;
    const char *strMod;
  };
  // A line counts only with a one-word name and the closing semicolon. In the fourth case the
  // first line is a comment and the second has nothing before ".mod", so the third gives "Baz",
  // even without a line end.
  const SCase aCases[] = {
    {"CURRENTMOD = Foo.mod ;\n", "Foo"},
    {"#CURRENTMOD = Foo.mod ;\n", ""},
    {"# comment\n\n  CURRENTMOD = Bar ;  \r\nCURRENTMOD = Foo ;\n", "Bar"},
    {"#CURRENTMOD = Foo.mod ;\nCURRENTMOD = .mod ;\nCURRENTMOD = Baz.mod ;", "Baz"},
    {"CURRENTMOD = Foo\nCURRENTMOD = two words ;\n", ""},
    {"CURRENTMOD = ;\n", ""},
    {"", ""},
  };
  for (const SCase &c : aCases) {
    CStream strm;
    CExceptionContext ec;
    strm.CreateMemoryStream_t(ec, c.strText, (SLONG)strlen(c.strText));
    EXPECT_STREQ(prjScanCurrentMod_t(ec, strm), c.strMod) << c.strText;
    // Text without a valid line gives an empty name and is no error.
    EXPECT_FALSE(ec.HasException()) << c.strText;
  }
  // Without the file there is no current mod, and nothing to report.
  CFileTestRoot ftr;
  CLogLines ll(LL_ERROR | LL_WARNING);
  EXPECT_STREQ(ReadCurrentModName(PRJ_CURRENT_MOD_FILE), "");
  EXPECT_TRUE(ll.Lines().empty());
}

TEST(ModFiles, DescriptionElementsReadInOrderMissingOnesEmptyAndEntitiesDecodedAmpersandLast) {
  struct SCase {
    const char *strText;
    const char *strExpected;  // name|image|desc|author|version, or the error
  };
  // Elements are read in one order, so a NAME after VERSION is met where "</MOD>" is due. Because
  // the ampersand is decoded last, "&amp;lt;" ends as "&lt;"; decoded first, it would end as "<".
  const SCase aCases[] = {
    {"<MOD><NAME>A &amp;lt; B</NAME><DESC>&lt;&gt;&quot;&apos;&amp;</DESC></MOD>", "A &lt; B||<>\"'&||"},
    {"<?xml version=\"1.0\"?>\n<MOD>\n<AUTHOR> Me </AUTHOR>\n</MOD>", "|||Me|"},
    // The rest of the declaration's line is skipped, a "<MOD>" there too.
    {"<?xml version=\"1.0\"?> <MOD>\n<AUTHOR> Me </AUTHOR>\n</MOD>", "error: expected '<MOD>'"},
    {"<MOD><VERSION>2</VERSION><NAME>Late</NAME></MOD>", "error: expected '</MOD>'"},
    {"<MOD><IMAGE>x.tex</MOD>", "error: expected '</IMAGE>'"},
    {"MOD", "error: expected '<MOD>'"},
  };
  for (const SCase &c : aCases) {
    // A new description for each case, so a missing element cannot show the text of the case
    // before.
    SModDescription md;
    CExceptionContext ec;
    menParseModDescription_t(ec, c.strText, "Mod.xml", md);
    std::string strGot;
    if (ec.HasException()) {
      strGot = ec.GetText();
      // Only the part from "expected" on is compared, which drops what the message says before it.
      // Each error in the table must therefore contain that word, or substr throws.
      strGot = "error: " + strGot.substr(strGot.find("expected"));
      strGot.pop_back();  // the full stop
    } else {
      strGot = std::string(md.md_strDisplayName.ConstData()) + "|" + md.md_strImage.ConstData() + "|" +
               md.md_strDescription.ConstData() + "|" + md.md_strAuthor.ConstData() + "|" + md.md_strVersion.ConstData();
    }
    EXPECT_EQ(strGot, c.strExpected) << c.strText;
  }
}

TEST(ModFiles, TheFuzzEntrysSeedsHoldItsChecks) {
  for (const auto &seed : mfSeeds()) {
    SCOPED_TRACE(seed.first);
    // The checks are inside the fuzz entry itself; the trace above names the seed that failed
    // them.
    mfFuzzModFiles((const uint8_t *)seed.second.data(), seed.second.size());
  }
}

}  // namespace
