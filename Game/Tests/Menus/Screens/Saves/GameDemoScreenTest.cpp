// The demo screen over a demo folder of the test's own: which rows it
// lists, the number a new demo takes, recording (picture, description,
// recording, all screens closed), recording over an old demo, renaming,
// the aux buttons per marked row and the picture warnings while it lives.

#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Saves/GameDemoScreen.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Widgets/SavedGames/DemoInfoFile.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/NetworkConstants.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Graphics/Texture/TextureService.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VS = std::vector<std::string>;

namespace {

// The tests drive the demo screen against real files in a temporary root and compare the rows,
// buttons, files and recorder state that result. A test writes its demo files first, starts a
// world if it records, and then pushes the screen, since the rows are built from what the folder
// holds by then. Handlers such as SavedGameName_Save and DeleteGameDemo_OnYes are called directly
// after the dialog that would call them has been checked and closed. The fixture owns the
// simulation that the engine's globals point at while a world runs, so those globals are put back
// before it goes away.
#define GDT_FOLDER "Content/BrovikVimo/Demos/"
// A literal, so that it joins the text after it at compile time. It is three bytes long, which the
// offsets into written descriptions below count on.
#define GDT_SIGNATURE "\xEF\xBB\xBF"

class GameDemoScreen : public frt::FrameFixture {
protected:
  std::unique_ptr<CFileTestRoot> gd_pftr;
  CSimulation gd_sim;
  CSimulation *gd_psimWas = nullptr;
  IProjectInstance *gd_ppiWas = nullptr;

  void SetUp(void) override {
    FrameFixture::SetUp();
    gd_pftr = std::make_unique<CFileTestRoot>();
    svcStartResourceLoader();
    // A code guard site reports once until it is rearmed. Without this a site tripped by an
    // earlier test would stay silent and the report counts would not rise.
    dbgRearmCodeGuardSites();
  }
  void TearDown(void) override {
    // The recording ends first, while its world and the file root still exist. The screens go
    // before the loader, and the file root goes after both. Tests that already stopped the
    // recording or the world pass through here again.
    demStopRecording();
    menCloseAllScreens();
    menDeleteClosedScreens();
    StopWorld();
    svcStopResourceLoader();
    gd_pftr.reset();
    FrameFixture::TearDown();
  }
  // A running world, so that a recording starts at once, as in a game.
  void RunWorld(void) {
    // The previous simulation and instance are kept, because StopWorld has to hand them back to
    // the frame fixture.
    gd_psimWas = if_ppi->pi_psimSimulation;
    gd_sim.sim_pwoWorld = new (mdTypeOf<CWorld>()) CWorld;
    // The base name of this world, "Cellar", is what the screen proposes as the name of a new
    // demo.
    gd_sim.sim_strWorldName = "Content/Levels/Cellar.wld";
    gd_sim.sim_bWorldRunning = TRUE;
    if_ppi->pi_psimSimulation = &gd_sim;
    simSetCurrentSimulation(&gd_sim);
    gd_ppiWas = sysGetCurrentInstance();
    sysSetCurrentInstance(if_ppi);
  }
  void StopWorld(void) {
    // The flag makes a second call do nothing, so a test may stop the world itself and TearDown
    // may still call this. It also covers tests that never ran a world, where gd_psimWas is still
    // null and would overwrite the instance's own simulation.
    if (!gd_sim.sim_bWorldRunning) return;
    sysSetCurrentInstance(gd_ppiWas);
    simSetCurrentSimulation(nullptr);
    if_ppi->pi_psimSimulation = gd_psimWas;
    gd_sim.sim_bWorldRunning = FALSE;
    gd_sim.sim_pwoWorld = nullptr;
  }
  void Write(const std::string &strName, const std::string &strBytes) { gd_pftr->Write(GDT_FOLDER + strName, strBytes); }
  std::string Read(const std::string &strName) { return gd_pftr->Read(GDT_FOLDER + strName); }
  bool Exists(const std::string &strName) { return gd_pftr->Exists(GDT_FOLDER + strName); }
  // A demo of the number: its recording and its description.
  void WriteDemo(INDEX iNumber, const std::string &strName) {
    // Sixteen chars hold "Demo_", up to ten digits and the final zero. The number is padded to
    // four digits, so 3 gives "Demo_0003".
    char ach[16];
    snprintf(ach, sizeof(ach), "Demo_%04d", (int)iNumber);
    // Four bytes are enough for the demo to be listed. The playing test makes a real recording
    // instead.
    Write(std::string(ach) + ".dem", "DMST");
    Write(std::string(ach) + ".nfo",
          GDT_SIGNATURE "NAME=\"" + strName + "\"\r\nTIMESTAMP=\"2024/05/06 07:08:09\"\r\n");
  }
  // Opens the screen with the given function and lays it out at a fixed size. With null the
  // parameter is left out altogether, which is a different case from an unknown function. Returns
  // null if the screen could not be opened as a CMSGameDemo, so callers assert on it.
  CMSGameDemo *Push(const char *strFunction) {
    CMenuParamHolder mph;
    if (strFunction != nullptr) mph.SetNamedValue("Function", CVariant::FromString(strFunction));
    CMSGameDemo *pms = dynamic_cast<CMSGameDemo *>(menPushScreen("CMSGameDemo", &mph));
    if (pms != nullptr) Layout(pms);
    return pms;
  }
  static void Layout(CMenuScreen *pms) {
    pms->ms_vClientSize = Vector2l(640, 480);
    pms->LayoutRoot();
  }
  // Gives null for a widget that is not a saved-game item. In the recording menu row 0 is the
  // entry for a new demo, so old demos start at row 1.
  static CSaveGameItem *Row(const CMSGameDemo *pms, INDEX i) {
    return dynamic_cast<CSaveGameItem *>(pms->ms_plwList->wid_cwidWidgets[i]);
  }
  // "name|base" of each row, the base without the folder.
  static VS Rows(const CMSGameDemo *pms) {
    VS astr;
    for (INDEX i = 0; pms->ms_plwList != nullptr && i < pms->ms_plwList->wid_cwidWidgets.Count(); i++) {
      CSaveGameItem *psgi = Row(pms, i);
      const CGameDemoCustomData *pgdcd = menGetGameDemoData(psgi);
      // Widgets that are not demo rows are left out, so the list may be shorter than the widget
      // count. The entry for a new demo stays in with an empty base, as "<save a new one>|".
      if (psgi == nullptr || pgdcd == nullptr) continue;
      astr.push_back(std::string(psgi->wid_plwName->wid_mtxtText.GetText(TRUE).ConstData()) + "|" +
                     pgdcd->gdcd_strFileNameBase.GetFileName().ConstData());
    }
    return astr;
  }
  // Whether Delete, Rename and Play or Record are enabled, as "DRP" letters.
  static std::string Enabled(const CMSGameDemo *pms) {
    std::string str;
    // The leading blank lines the letters up with button numbers 1 to 3. If button 3 alone is
    // enabled the result is "--P".
    const char *strLetters = " DRP";
    for (INDEX i = 1; i <= 3; i++) {
      CButtonWidget *pbw = pms->ms_abhButtonBar->GetButton(i);
      str += pbw != nullptr && pbw->IsEnabled() ? strLetters[i] : '-';
    }
    return str;
  }
};

TEST_F(GameDemoScreen, OnlyDemosWithARecordingAreListedHighestNameFirstAndOnlyTheRecordingMenuOffersANewOne) {
  WriteDemo(3, "Third");
  WriteDemo(10, "Tenth");
  // A description without its recording, and one too large to be read.
  Write("Demo_0005.nfo", GDT_SIGNATURE "NAME=\"Orphan\"\r\n");
  Write("Demo_0008.dem", "DMST");
  // One byte over the limit, so the reader must refuse it by size. Demo_0008 has its recording,
  // yet it is missing from the expected rows because its description was not read.
  Write("Demo_0008.nfo", std::string(MEN_DEMO_INFO_MAX_BYTES + 1, 'x'));
  const struct {
    const char *strFunction;
    VS astrRows;
    const char *strChoose;
  } aCases[] = {
    {"Recording", {"<save a new one>|", "Tenth|Demo_0010", "Third|Demo_0003"}, "RORUMenu.Record=Record"},
    {"rECORDING", {"<save a new one>|", "Tenth|Demo_0010", "Third|Demo_0003"}, "RORUMenu.Record=Record"},
    {"Playback", {"Tenth|Demo_0010", "Third|Demo_0003"}, "RORUMenu.Play=Play"},
    {"Other", {"Tenth|Demo_0010", "Third|Demo_0003"}, "RORUMenu.Play=Play"},
    {nullptr, {"Tenth|Demo_0010", "Third|Demo_0003"}, "RORUMenu.Play=Play"},
  };
  for (const auto &c : aCases) {
    const std::string strCase = c.strFunction != nullptr ? c.strFunction : "none";
    // Collects errors from before the push, since the folder is read while the screen opens.
    CLogLines ll(LL_ERROR);
    CMSGameDemo *pms = Push(c.strFunction);
    ASSERT_NE(pms, nullptr) << strCase;
    EXPECT_EQ(Rows(pms), c.astrRows) << strCase;
    EXPECT_TRUE(ll.HasSubstring("Demo information file is too large")) << strCase;
    // The first row is marked; rows never show the quick-save mark.
    EXPECT_EQ(pms->GetMarkedWidget(IDENT("WidgetGroup.Default")), Row(pms, 0)) << strCase;
    for (INDEX i = 0; i < (INDEX)c.astrRows.size(); i++) {
      EXPECT_FALSE(Row(pms, i)->wid_piwQuickSaveIcon->IsVisible()) << strCase;
      EXPECT_EQ(Row(pms, i)->wid_idIdentifier, IDENT("GameDemo")) << strCase;
    }
    // Button 3 carries the main action, and its label is the visible sign of which of the two
    // menus was opened.
    EXPECT_EQ(pms->ms_abhButtonBar->wid_aabAuxButton[3].ab_aabmdModes[0].abmd_strLabel, CString(c.strChoose)) << strCase;
    // Delete is F1 on a pad and Del on the keyboard and with the mouse.
    std::string strTriggers;
    const CStaticStackArray<CAuxButtonModeData> &aabmd = pms->ms_abhButtonBar->wid_aabAuxButton[1].ab_aabmdModes;
    for (INDEX i = 0; i < aabmd.Count(); i++) {
      const CAuxButtonModeData &abmd = aabmd[i];
      strTriggers += std::string(abmd.abmd_idMode.GetName()) + "=" + std::to_string(abmd.abmd_mcTrigger) + " ";
    }
    EXPECT_EQ(strTriggers, "InputMode.Gamepad=21 InputMode.Keyboard=25 InputMode.Mouse=25 ") << strCase;
    // Each case closes and deletes its screen, so the next one reads the folder afresh.
    pms->Close(MC_BACK);
    menDeleteClosedScreens();
  }
}

TEST_F(GameDemoScreen, ARecordedDemoShowsItsNameAndDateAndADescriptionWithoutANameGivesAnEmptyOne) {
  Write("Demo_0001.dem", "DMST");
  // Lines that do not scan are skipped; the last good ones win.
  Write("Demo_0001.nfo", GDT_SIGNATURE "NAME=\"First\"\r\nNAME=broken\r\nTIMESTAMP=\"2024/13/01 00:00:00\"\r\n"
                         "garbage\r\nNAME=\"Second\"\r\nTIMESTAMP=\"2023/02/03 04:05:06\"\r\n");
  Write("Demo_0002.dem", "DMST");
  // This description has no signature, a bare line feed and no name. It is still listed, with an
  // empty name, and comes first because its base is the higher one.
  Write("Demo_0002.nfo", "TIMESTAMP=\"2022/01/01 10:00:00\"\n");
  CMSGameDemo *pms = Push("Playback");
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(Rows(pms), (VS{"|Demo_0002", "Second|Demo_0001"}));
  Time tm;
  // The expected texts are formatted from the parsed time with the same function the row uses, so
  // they hold in any locale and time zone.
  ASSERT_TRUE(strParseTimestamp("2023/02/03 04:05:06", tm));
  const CWidgetInfo *pwi = Row(pms, 1)->wid_pwiInfo;
  ASSERT_NE(pwi, nullptr);
  ASSERT_EQ(pwi->wi_awitlTextLines.Count(), 2);
  EXPECT_STREQ(pwi->wi_awitlTextLines[0].strTitle.ConstData(), "RORUMenu.Name=Name");
  EXPECT_STREQ(pwi->wi_awitlTextLines[0].strText.ConstData(), "Second");
  EXPECT_STREQ(pwi->wi_awitlTextLines[1].strTitle.ConstData(), "RORUMenu.Date=Date");
  EXPECT_EQ(pwi->wi_awitlTextLines[1].strText, timFormatCalendarTime(tm, "%c"));
  // Long ago: the date, not the time of day.
  EXPECT_EQ(Row(pms, 1)->wid_plwTimestamp->wid_mtxtText.GetText(TRUE), timFormatCalendarTime(tm, "%x"));
}

TEST_F(GameDemoScreen, ADemoOfTodayShowsItsTimeOfDayAndOneOfYesterdayItsDate) {
  // The present is passed in as a fixed time, so the outcome does not depend on when the test
  // runs. 1700000000 is 22:13:20 UTC, far enough from midnight that 60 seconds earlier is the same
  // day, while 86400 seconds earlier is the day before.
  const Time tmNow = Time{(SQUAD)1700000000 << 32};
  const Time tmEarlier = Time{((SQUAD)1700000000 - 60) << 32};
  const Time tmYesterday = Time{((SQUAD)1700000000 - 86400) << 32};
  EXPECT_EQ(menFormatStampDayOrTime(tmEarlier, tmNow), timFormatCalendarTime(tmEarlier, "%X"));
  EXPECT_EQ(menFormatStampDayOrTime(tmYesterday, tmNow), timFormatCalendarTime(tmYesterday, "%x"));
}

// The number follows the highest one found, not the first gap: 3 and 10 give 11. Names with
// letters among the digits, with no digits or with too many, and demos in a subfolder do not
// count, so that case starts at 0. Four digits are a minimum width, as 9999 is followed by 10000.
TEST_F(GameDemoScreen, ANewDemoTakesTheHighestNumberOfTheFolderPlusOne) {
  const struct {
    VS astrFiles;
    const char *strBase;
  } aCases[] = {
    {{}, "Demo_0000"},
    {{"Demo_0003.nfo", "Demo_0003.dem", "Demo_0010.nfo", "Demo_0010.dem"}, "Demo_0011"},
    // The name listed first need not be a demo's.
    {{"Zed.nfo", "Zed.dem", "Demo_0002.nfo", "Demo_0002.dem"}, "Demo_0003"},
    // A recording made without the menu has no description.
    {{"Demo_0004.dem", "demo_0001.nfo"}, "Demo_0005"},
    {{"Demo_12a.nfo", "Demo_.dem", "Demo_1234567890.dem", "Other/Demo_0050.dem"}, "Demo_0000"},
    {{"Demo_9999.dem"}, "Demo_10000"},
  };
  for (const auto &c : aCases) {
    // Files of the previous case would raise the number, so the folder is emptied and made again.
    std::filesystem::remove_all(gd_pftr->Path(GDT_FOLDER));
    std::filesystem::create_directories(gd_pftr->Path(GDT_FOLDER));
    for (const std::string &str : c.astrFiles) Write(str, "x");
    EXPECT_EQ(menMakeNewDemoBase(net_strDemoFolder), CString(GDT_FOLDER) + c.strBase) << c.strBase;
  }
}

// Demos 3 and 10 exist, so the new one must become 11. The test follows it from the name editor
// through the three files written to its row in the playback menu.
TEST_F(GameDemoScreen, RecordingANewDemoWritesItsPictureAndDescriptionStartsTheRecordingAndClosesAllScreens) {
  WriteDemo(3, "Third");
  WriteDemo(10, "Tenth");
  RunWorld();
  CMSGameDemo *pms = Push("Recording");
  ASSERT_NE(pms, nullptr);
  // The new row proposes the quick-save name: the world's base name here.
  pms->ChooseRow(Row(pms, 0));
  CMSStringInputMenu *pmsEditor = dynamic_cast<CMSStringInputMenu *>(menGetActiveScreen());
  ASSERT_NE(pmsEditor, nullptr);
  // The editor's event name selects the handler, so "Save" leads to SavedGameName_Save, which the
  // test calls itself further down.
  EXPECT_STREQ(pmsEditor->ms_strEventName, "Save");
  EXPECT_EQ(pmsEditor->GetTarget(), Row(pms, 0)->wid_plwName);
  EXPECT_EQ(Row(pms, 0)->wid_plwName->wid_mtxtText.GetText(TRUE), "<save a new one>");
  // The editor is closed without an answer, and the row must still be there for the direct call.
  pmsEditor->Close();
  menDeleteClosedScreens();

  CLogLines ll;
  // An empty name is the quick-save name.
  pms->SavedGameName_Save(Row(pms, 0)->wid_plwName, "");
  EXPECT_FALSE(menIsAnyScreenOpen());
  EXPECT_TRUE(demIsRecording());
  EXPECT_TRUE(ll.Has("Started recording demo to file: " GDT_FOLDER "Demo_0011.dem.\n"));
  const std::string strPicture = Read("Demo_0011.tga");
  // An 18-byte header and 512 x 256 pixels of three bytes make 393234 bytes. The size is asserted
  // before single header bytes are read.
  ASSERT_EQ(strPicture.size(), 18u + 512u * 256u * 3u);
  // Uncompressed true colour, 512 x 256, 24 bits.
  EXPECT_EQ(strPicture[2], 2);
  // Width and height are stored low byte first. The casts keep a byte above 127 from turning
  // negative before the two are joined.
  EXPECT_EQ((UBYTE)strPicture[12] | (UBYTE)strPicture[13] << 8, 512);
  EXPECT_EQ((UBYTE)strPicture[14] | (UBYTE)strPicture[15] << 8, 256);
  EXPECT_EQ(strPicture[16], 24);
  const std::string strInfo = Read("Demo_0011.nfo");
  ASSERT_GT(strInfo.size(), 40u);
  EXPECT_EQ(strInfo.substr(0, 3 + 15), GDT_SIGNATURE "NAME=\"Cellar\"\r\n");
  EXPECT_EQ(strInfo.substr(18, 11), "TIMESTAMP=\"");
  Time tm;
  EXPECT_TRUE(strParseTimestamp(strInfo.substr(29, 19).c_str(), tm)) << strInfo;
  EXPECT_EQ(strInfo.substr(48), "\"\r\n");
  // The recording is ended before the world it records is taken away.
  demStopRecording();
  StopWorld();

  // What the recorder wrote is listed, as today's, with its picture.
  menDeleteClosedScreens();
  svcStartTexture();
  // A destructor does the clean-up because a failed ASSERT returns from the middle of the test.
  // Unused textures are freed before the service that made them stops.
  struct SStopTextures {
    ~SStopTextures() {
      resFreeUnusedStockTrivial();
      svcStopTexture();
    }
  } stStop;
  CMSGameDemo *pmsPlay = Push("Playback");
  ASSERT_NE(pmsPlay, nullptr);
  EXPECT_EQ(Rows(pmsPlay), (VS{"Cellar|Demo_0011", "Tenth|Demo_0010", "Third|Demo_0003"}));
  // The time comes from the description read above, so the row is compared with what was really
  // written and not with a second look at the clock.
  EXPECT_EQ(Row(pmsPlay, 0)->wid_plwTimestamp->wid_mtxtText.GetText(TRUE), timFormatCalendarTime(tm, "%X"));
  EXPECT_EQ(Row(pmsPlay, 0)->wid_pwiInfo->wi_ptxImage.ptr_pso != nullptr, true);
}

// With no folder at all the list holds just the entry for a new demo, and the numbering starts at
// 0. The folder must then appear as a result of saving.
TEST_F(GameDemoScreen, TheFirstRecordingMakesTheFolderAndIsDemo_0000) {
  ASSERT_FALSE(gd_pftr->Exists(GDT_FOLDER));
  RunWorld();
  CMSGameDemo *pms = Push("Recording");
  ASSERT_NE(pms, nullptr);
  ASSERT_EQ(Rows(pms), (VS{"<save a new one>|"}));
  pms->SavedGameName_Save(Row(pms, 0)->wid_plwName, "First");
  demStopRecording();
  for (const char *strFile : {"Demo_0000.dem", "Demo_0000.nfo", "Demo_0000.tga"}) EXPECT_TRUE(Exists(strFile)) << strFile;
  EXPECT_FALSE(menIsAnyScreenOpen());
}

TEST_F(GameDemoScreen, RecordingOverAnOldDemoAsksFirstThenReplacesItsFilesUnderItsOwnNumber) {
  WriteDemo(4, "Old run");
  Write("Demo_0004.tga", "old picture");
  // Its name begins with "Demo_0004" too, so replacing files by prefix would take it along. It has
  // no description and is therefore not listed.
  Write("Demo_00040.dem", "DMST");
  RunWorld();
  CMSGameDemo *pms = Push("Recording");
  ASSERT_NE(pms, nullptr);
  ASSERT_EQ(Rows(pms), (VS{"<save a new one>|", "Old run|Demo_0004"}));
  CSaveGameItem *psgiOld = Row(pms, 1);
  // A click on an old demo in the recording menu must ask before anything is replaced.
  pms->GameDemo_OnClick(psgiOld);
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_EQ(pmb->ms_strMenuName, "OverwriteGameDemo");
  // The cast above would also accept a derived box, so the class name is checked as well.
  EXPECT_EQ(menGetScreenClassName(pmb), "CMSMessageBox");
  // OverwriteGameDemo_OnYes is given no row, so the mark set by the click has to be on the old
  // demo before it is called.
  EXPECT_EQ(pms->GetMarkedWidget(IDENT("WidgetGroup.Default")), psgiOld);
  pmb->Close();
  menDeleteClosedScreens();
  pms->OverwriteGameDemo_OnYes();
  CMSStringInputMenu *pmsEditor = dynamic_cast<CMSStringInputMenu *>(menGetActiveScreen());
  ASSERT_NE(pmsEditor, nullptr);
  EXPECT_STREQ(pmsEditor->ms_strEventName, "Save");
  EXPECT_EQ(pmsEditor->GetTarget(), psgiOld->wid_plwName);
  pmsEditor->Close();
  menDeleteClosedScreens();

  // Quotes and line breaks would break the one-line quoted form of the description. Quotes become
  // apostrophes and the line feed a space, giving New 'run' again.
  pms->SavedGameName_Save(psgiOld->wid_plwName, "New \"run\"\nagain");
  EXPECT_FALSE(menIsAnyScreenOpen());
  EXPECT_EQ(Read("Demo_0004.tga").size(), 18u + 512u * 256u * 3u);
  // 3 bytes of signature, 22 of the name and its key, and 2 of line end make the 27 compared.
  EXPECT_EQ(Read("Demo_0004.nfo").substr(0, 27), GDT_SIGNATURE "NAME=\"New 'run' again\"\r\n");
  EXPECT_TRUE(demIsRecording());
  demStopRecording();
  EXPECT_EQ(Read("Demo_0004.dem").substr(0, 4), "DMST");
  // The old file was exactly the four bytes checked above, so the greater size is what proves it
  // was replaced.
  EXPECT_GT(Read("Demo_0004.dem").size(), 4u);
  // Only the demo's own files went.
  EXPECT_EQ(Read("Demo_00040.dem"), "DMST");
}

TEST_F(GameDemoScreen, RenamingRewritesTheSignatureTheNewNameAndTheOldTimestamp) {
  Write("Demo_0002.dem", "DMST");
  // The old file lacks the signature, uses bare line feeds, and ends with a bad timestamp and an
  // unknown key. The rewrite keeps the last timestamp that could be read and drops the other
  // lines.
  Write("Demo_0002.nfo", "NAME=\"Old\"\nTIMESTAMP=\"2020/01/02 03:04:05\"\nTIMESTAMP=\"bad\"\nOTHER=1\n");
  CMSGameDemo *pms = Push("Playback");
  ASSERT_NE(pms, nullptr);
  CSaveGameItem *psgi = Row(pms, 0);
  pms->SavedGameName_SetText(psgi->wid_plwName, "Fresh \"name\"");
  EXPECT_EQ(Read("Demo_0002.nfo"), GDT_SIGNATURE "NAME=\"Fresh 'name'\"\r\nTIMESTAMP=\"2020/01/02 03:04:05\"\r\n");
  // The row shows the name as it was stored, with the quotes already replaced, so it matches what
  // the next opening reads.
  EXPECT_EQ(psgi->wid_plwName->wid_mtxtText.GetText(TRUE), "Fresh 'name'");
  // A description gone meanwhile is reported and left unwritten.
  std::filesystem::remove(gd_pftr->Path(GDT_FOLDER "Demo_0002.nfo"));
  CLogLines ll(LL_ERROR);
  pms->SavedGameName_SetText(psgi->wid_plwName, "Other");
  EXPECT_FALSE(Exists("Demo_0002.nfo"));
  EXPECT_EQ(psgi->wid_plwName->wid_mtxtText.GetText(TRUE), "Fresh 'name'");
  EXPECT_FALSE(ll.Lines().empty());
}

// The entry for a new demo can be recorded but neither deleted nor renamed, hence "--P". An old
// demo allows all three, and an empty playback list none.
TEST_F(GameDemoScreen, TheButtonsFollowTheMarkedRowAndDeletingTheOnlyDemoLeavesThemDisabled) {
  WriteDemo(1, "Only");
  CMSGameDemo *pmsRecord = Push("Recording");
  ASSERT_NE(pmsRecord, nullptr);
  EXPECT_EQ(Enabled(pmsRecord), "--P");
  pmsRecord->MarkWidgetInGroup(Row(pmsRecord, 1), IDENT("WidgetGroup.Default"));
  // The buttons are read after a new layout, here and after the deletion.
  Layout(pmsRecord);
  EXPECT_EQ(Enabled(pmsRecord), "DRP");
  pmsRecord->Close(MC_BACK);
  menDeleteClosedScreens();

  CMSGameDemo *pms = Push("Playback");
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(Enabled(pms), "DRP");
  pms->Aux1_OnClick();
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_EQ(pmb->ms_strMenuName, "DeleteGameDemo");
  pmb->Close();
  menDeleteClosedScreens();
  // Called in place of the box's Yes. Both files of the demo and its row must be gone afterwards.
  pms->DeleteGameDemo_OnYes();
  EXPECT_FALSE(Exists("Demo_0001.dem"));
  EXPECT_FALSE(Exists("Demo_0001.nfo"));
  EXPECT_EQ(pms->ms_plwList->wid_cwidWidgets.Count(), 0);
  Layout(pms);
  EXPECT_EQ(Enabled(pms), "---");
  // Nothing marked: the choice does nothing.
  pms->Aux3_OnClick();
  EXPECT_EQ(menGetActiveScreen(), pms);
}

TEST_F(GameDemoScreen, PlayingADemoClosesTheMenusAndHandsTheDemoToThePlayback) {
  RunWorld();
  // A real recording is needed here, since this demo is actually opened for playback. The recorder
  // writes no description by itself, and without one the demo would not be listed, so it is added
  // by hand.
  demStartRecording(GDT_FOLDER "Demo_0002.dem");
  demStopRecording();
  // The recording world is gone before the screen opens, so playback starts from the instance's
  // usual state.
  StopWorld();
  Write("Demo_0002.nfo", "NAME=\"Played\"\n");
  CMSGameDemo *pms = Push("Playback");
  ASSERT_NE(pms, nullptr);
  ASSERT_EQ(Rows(pms), (VS{"Played|Demo_0002"}));
  CLogLines ll;
  pms->GameDemo_OnClick(Row(pms, 0));
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  CNetworkInterface *pni = netGetNetworkInterface();
  ASSERT_NE(pni, nullptr);
  EXPECT_TRUE(pni->IsPlayingDemo());
}

// The row was built while the recording still existed, so the choice has to check the file again.
// It must report once and leave the screen on top instead of closing the menus for a demo that
// cannot play.
TEST_F(GameDemoScreen, PlayingADemoWhoseRecordingWentTripsTheCodeGuardAndKeepsTheScreen) {
  WriteDemo(6, "Sixth");
  CMSGameDemo *pms = Push("Playback");
  ASSERT_NE(pms, nullptr);
  std::filesystem::remove(gd_pftr->Path(GDT_FOLDER "Demo_0006.dem"));
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pms->Aux3_OnClick();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(menGetActiveScreen(), pms);
}

TEST_F(GameDemoScreen, PictureWarningsAreOffWhileTheScreenLivesAndAsBeforeAfterwards) {
  // Both starting values are tried, because a screen that simply switched the warnings back on
  // would pass with TRUE alone.
  for (BOOL bWas : {TRUE, FALSE}) {
    texImageFileWarnings = bWas;
    CMSGameDemo *pms = Push("Playback");
    ASSERT_NE(pms, nullptr);
    EXPECT_FALSE(texImageFileWarnings);
    pms->Close(MC_BACK);
    // The old value is checked once the closed screen has been deleted, as it may live on until
    // then.
    menDeleteClosedScreens();
    EXPECT_EQ(texImageFileWarnings, bWas);
  }
  // The flag is global and the last pass left it FALSE, which later tests would inherit.
  texImageFileWarnings = TRUE;
}

TEST_F(GameDemoScreen, ALeftPressThatLeavesNothingFocusedFocusesTheMarkedRow) {
  WriteDemo(1, "One");
  CMSGameDemo *pms = Push("Playback");
  ASSERT_NE(pms, nullptr);
  // Focus is taken away first, so the focus seen after the press can come from nothing but the
  // press.
  pms->SetFocusedWidget(nullptr, FALSE);
  pms->OnMouseEvent(WME_LMOUSE_DOWN);
  EXPECT_EQ(pms->GetFocusedWidget(), Row(pms, 0));
}

}  // namespace
