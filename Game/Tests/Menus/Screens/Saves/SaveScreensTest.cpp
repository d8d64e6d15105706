// The delete prompts of the load, save and demo screens, the demo list after
// a deletion, and the rewrite of a demo's information file.

#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Saves/GameDemoScreen.h"
#include "Game/Menus/Screens/Saves/SaveGameScreens.h"
#include "Game/Menus/Widgets/SavedGames/DemoInfoFile.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameRows.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Project/GameConstants.h"
#include "Game/Tests/Menus/Framework/TestScreens.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

struct SShownBox {
  std::string sb_strTitle, sb_strText;
  INDEX sb_iButtons = 0;
};

// Notes the boxes it is asked to open and opens none.
class CBoxRecorder : public CMenuFramework {
public:
  std::vector<SShownBox> br_asb;
  // Keeps copies of the texts for the checks. Callers get null, so no answer ever comes back and
  // the tests call the Yes handlers themselves.
  CMSMessageBox *ShowMessageBox(const char *strTitle, const char *strText, INDEX iButtons, BOOL, FMenuAnswerCallback,
                                INDEX) override {
    br_asb.push_back({strTitle, strText, iButtons});
    return nullptr;
  }
};

// Adds nothing to the interface; the fixture uses it to carry a game data manager of its own.
class CStorageEnvironment : public CGameEnvInterface {};

class SaveScreens : public wts::WidgetFixture {
protected:
  CBoxRecorder ss_br;
  CStorageEnvironment ss_env;
  CGameEnvInterface *ss_pgeiWas = nullptr;
  std::string ss_strFolder;  // engine path, ending in "/"

  // The manager is in the environment before that becomes the current one, and the folder name is
  // set before SystemPath is used.
  void SetUp() override {
    wts::WidgetFixture::SetUp();
    menSetFramework(&ss_br);
    ss_pgeiWas = genvGetCurrent();
    ss_env.gei_pgdmManager = new (mdTypeOf<CGameDataManager>()) CGameDataManager;
    genvSetCurrent(&ss_env);
    // The process number keeps test processes that run side by side out of each other's folders.
    ss_strFolder = "Temp/ScreensaSaveScreens" + std::to_string(getpid()) + "/";
    // An empty name gives the path of the folder itself.
    std::filesystem::create_directories(SystemPath(""));
  }
  // The former environment is put back before the manager is deleted, so the current one does not
  // point at a deleted manager.
  void TearDown() override {
    genvSetCurrent(ss_pgeiWas);
    gdmDeleteManager(ss_env.gei_pgdmManager);
    std::filesystem::remove_all(SystemPath(""));
    wts::WidgetFixture::TearDown();
  }
  std::string SystemPath(const std::string &strName) {
    return std::string(filGetSystemPath((ss_strFolder + strName).c_str()).ConstData());
  }
  void WriteFile(const std::string &strName, const std::string &strBytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete for the
    // next call. Binary mode keeps line ends and the byte order mark as given.
    std::ofstream(SystemPath(strName), std::ios::binary) << strBytes;
  }
  // A file that cannot be opened gives an empty string and no error.
  std::string ReadFile(const std::string &strName) {
    std::ifstream ifs(SystemPath(strName), std::ios::binary);
    std::stringstream ss;
    ss << ifs.rdbuf();
    return ss.str();
  }
  // A row of the list with data of its own, marked on the screen.
  CWidget *NewRow(CWidget *pwidList, CWidgetCustomData *pwcd) {
    CWidget *pwid = NewWidget(pwidList, wts::WTS_FULL, "SavedGame");
    // The row has to be able to take the focus, which the deletion test checks afterwards.
    pwid->SetFocusable(TRUE);
    pwid->wid_pwcd = pwcd;
    return pwid;
  }
  CGameDemoCustomData *DemoData(const std::string &strBase) {
    CGameDemoCustomData *pgdcd = new CGameDemoCustomData;
    // The path without an extension. "Demo_0001" stands for the .dem, .nfo and .tga files of one
    // demo.
    pgdcd->gdcd_strFileNameBase = (ss_strFolder + strBase).c_str();
    return pgdcd;
  }
};

TEST_F(SaveScreens, TheLoadScreensDeleteNoteEndsWithoutAFullStopAndTheSaveScreensWithOne) {
  CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
  struct SCase {
    CMenuScreen *c_pms;
    const char *c_strText;
  } acase[] = {
    {new CMSLoadGame2, "Are you brovik?\n(deleted save games cannot be recovered)"},
    {new CMSSaveGame2, "Are you brovik?\n(deleted save games cannot be recovered.)"},
  };
  // The two expected texts differ by the full stop before the closing bracket, so they are not to
  // be merged into one.
  for (SCase &c : acase) {
    CWidget *pwidList = NewWidget<CListWidget>(nullptr, wts::WTS_FULL, "List");
    pwidList->SetMenuScreen(c.c_pms);
    CSavedGameMenuData *psgmd = new CSavedGameMenuData;
    psgmd->sgmd_hsgSavedGame = psg;
    c.c_pms->ms_pwidRoot = pwidList;
    c.c_pms->MarkWidgetInGroup(NewRow(pwidList, psgmd), IDENT("WidgetGroup.Default"));
    // Drops the box of the previous case, so that exactly one is expected below.
    ss_br.br_asb.clear();
    // The click handler is called through the concrete class, so the case's screen is told apart
    // by a cast.
    if (CMSLoadGame2 *pmsLoad = dynamic_cast<CMSLoadGame2 *>(c.c_pms)) pmsLoad->Aux1_OnClick();
    else static_cast<CMSSaveGame2 *>(c.c_pms)->Aux1_OnClick();
    ASSERT_EQ(ss_br.br_asb.size(), 1u) << c.c_strText;
    EXPECT_EQ(ss_br.br_asb[0].sb_strTitle, "DeleteSavedGame");
    EXPECT_EQ(ss_br.br_asb[0].sb_strText, c.c_strText);
    EXPECT_EQ(ss_br.br_asb[0].sb_iButtons, WMBT_YESNO);
    delete c.c_pms;
  }
  // The data of both screens' rows refer to this saved game, so it is deleted after them.
  delete psg;
}

TEST_F(SaveScreens, ADeletePromptWithoutAMarkedSavedGameOrStorageTripsTheCodeGuardAndAsksNothing) {
  dbgRearmCodeGuardSites();
  CMSLoadGame2 ms;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ms.AskDeleteSavedGame();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  CMSGameDemo msDemo;
  // For the demo screen the check is that no box is asked for; the count of reports is not
  // compared.
  msDemo.AskDeleteGameDemo();
  EXPECT_TRUE(ss_br.br_asb.empty());
}

TEST_F(SaveScreens, DeletingADemoRemovesOnlyItsOwnFilesAndFocusesTheRowAtItsPlaceOrTheNewLast) {
  // Of three rows, deleting index 2 moves the focus to 1, the new last. Deleting index 0 leaves it
  // at 0, on the row that moved up. Deleting the sole row leaves no focus.
  struct SCase {
    INDEX c_ctRows;
    INDEX c_iDeleted;
    INDEX c_iFocusedAfter;  // -1: none
  } acase[] = {{3, 2, 1}, {3, 0, 0}, {1, 0, -1}};
  for (const SCase &c : acase) {
    // Demo_00010 begins with the deleted name, so a deletion by prefix would take it too. The
    // files are written anew for each case, as the case before removed three of them.
    for (const char *str : {"Demo_0001.dem", "Demo_0001.nfo", "Demo_0001.tga", "Demo_00010.dem", "Other.dem"}) {
      WriteFile(str, "x");
    }
    CMSGameDemo *pms = new CMSGameDemo;
    CListWidget *plw = new CListWidget;
    plw->SetMenuScreen(pms);
    pms->ms_pwidRoot = plw;
    pms->ms_plwList = plw;
    std::vector<CWidget *> apwid;
    for (INDEX i = 0; i < c.c_ctRows; i++) {
      // The row to delete gets the name with files on disk. The others get names such as
      // "Demo_91", for which no files exist.
      apwid.push_back(NewRow(plw, DemoData(i == c.c_iDeleted ? "Demo_0001" : "Demo_9" + std::to_string(i))));
    }
    pms->MarkWidgetInGroup(apwid[c.c_iDeleted], IDENT("WidgetGroup.Default"));
    // Called directly, as the recorder opens no box that could be answered.
    pms->DeleteGameDemo_OnYes();

    EXPECT_EQ(plw->wid_cwidWidgets.Count(), c.c_ctRows - 1);
    CWidget *pwidExpected = nullptr;
    // Read after the deletion, so the index counts in the shortened list.
    if (c.c_iFocusedAfter >= 0) pwidExpected = plw->wid_cwidWidgets[c.c_iFocusedAfter];
    EXPECT_EQ(pms->GetFocusedWidget(), pwidExpected) << c.c_ctRows << " rows, deleted " << c.c_iDeleted;
    for (const char *str : {"Demo_0001.dem", "Demo_0001.nfo", "Demo_0001.tga"}) {
      EXPECT_FALSE(std::filesystem::exists(SystemPath(str))) << str;
    }
    EXPECT_TRUE(std::filesystem::exists(SystemPath("Demo_00010.dem")));
    EXPECT_TRUE(std::filesystem::exists(SystemPath("Other.dem")));
    delete pms;
  }
}

TEST_F(SaveScreens, RenamingADemoRewritesItsInformationFileAndAGoneFileIsLeftUnwritten) {
  // Starts with the UTF-8 byte order mark and uses CR LF line ends. The rename has to keep both,
  // along with the time stamp, and change just the name.
  WriteFile("Demo_0002.nfo", "\xEF\xBB\xBFNAME=\"Old\"\r\nTIMESTAMP=\"2024/05/06 07:08:09\"\r\n");
  CWidget *pwidRow = NewWidget(nullptr, wts::WTS_FULL, "GameDemo");
  // The data alone lead to the file, so the row needs neither list nor screen here.
  pwidRow->wid_pwcd = DemoData("Demo_0002");
  EXPECT_TRUE(menRenameGameDemoItem(pwidRow, "New name"));
  EXPECT_EQ(ReadFile("Demo_0002.nfo"), "\xEF\xBB\xBFNAME=\"New name\"\r\nTIMESTAMP=\"2024/05/06 07:08:09\"\r\n");

  CWidget *pwidGone = NewWidget(nullptr, wts::WTS_FULL, "GameDemo");
  pwidGone->wid_pwcd = DemoData("Demo_0003");
  EXPECT_FALSE(menRenameGameDemoItem(pwidGone, "Other"));
  // A failed rename must not leave a new information file behind.
  EXPECT_FALSE(std::filesystem::exists(SystemPath("Demo_0003.nfo")));
  // Both rows were made without a parent, so the test deletes them itself.
  delete pwidRow;
  delete pwidGone;
}

TEST_F(SaveScreens, TheNameEditorOpensOnTheMarkedRowsNameLabelWithTheScreensHandler) {
  pit::DeclareTestScreens();
  // The switch is global. It is turned off for this test, so that screens can open, and put back
  // at the end.
  const INDEX bMenusOffWas = men_bDisableMenuSystem;
  men_bDisableMenuSystem = 0;
  struct SCase {
    const char *c_strCase;
    CMenuScreen *c_pms;
    // The event name the editor keeps for its answer. The save screen's differs from that of the
    // other two.
    const char *c_strHandler;
  } acase[] = {
    {"save", new CMSSaveGame2, "Rename"},
    {"load", new CMSLoadGame2, "SetText"},
    {"demo", new CMSGameDemo, "SetText"},
  };
  for (SCase &c : acase) {
    MakeTop(c.c_pms);
    CWidget *pwidList = NewWidget<CListWidget>(nullptr, wts::WTS_FULL, "List");
    pwidList->SetMenuScreen(c.c_pms);
    c.c_pms->ms_pwidRoot = pwidList;
    CWidget *pwidRow = NewRow(pwidList, new CSavedGameMenuData);
    // Only a label of the name, directly in the row, is edited.
    CLabelWidget *plwName = NewWidget<CLabelWidget>(pwidRow, wts::WTS_FULL, MEN_SAVED_GAME_NAME_LABEL);
    // A label with another identifier, which has to stay out of edit mode.
    CLabelWidget *plwOther = NewWidget<CLabelWidget>(pwidRow, wts::WTS_FULL, "SavedGameDate");
    // Has the identifier of the name but is no label, so a search by identifier alone could settle
    // on it.
    NewWidget(pwidRow, wts::WTS_FULL, MEN_SAVED_GAME_NAME_LABEL);
    c.c_pms->MarkWidgetInGroup(pwidRow, IDENT("WidgetGroup.Default"));
    if (auto *pmsSave = dynamic_cast<CMSSaveGame2 *>(c.c_pms)) pmsSave->Aux2_OnClick();
    else if (auto *pmsLoad = dynamic_cast<CMSLoadGame2 *>(c.c_pms)) pmsLoad->Aux2_OnClick();
    else static_cast<CMSGameDemo *>(c.c_pms)->EditDemoName();
    CMSStringInputMenu *pmsEditor = dynamic_cast<CMSStringInputMenu *>(menGetActiveScreen());
    ASSERT_NE(pmsEditor, nullptr) << c.c_strCase;
    EXPECT_STREQ(pmsEditor->ms_strEventName, c.c_strHandler) << c.c_strCase;
    // The target has to be the very label of the row, not just one with the same identifier.
    EXPECT_EQ(pmsEditor->GetTarget(), plwName) << c.c_strCase;
    EXPECT_TRUE(plwName->wid_bEditMode) << c.c_strCase;
    EXPECT_FALSE(plwOther->wid_bEditMode) << c.c_strCase;
    // The editor lies on top and is closed first, then the screen beneath it; both are freed
    // together afterwards.
    pmsEditor->Close();
    c.c_pms->Close();
    menDeleteClosedScreens();
  }
  // Without a marked row no editor opens.
  CMSSaveGame2 *pms = new CMSSaveGame2;
  MakeTop(pms);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // No row is marked on this screen, so the call has to report once and leave the screen on top.
  pms->RenameSavedGame();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(menGetActiveScreen(), pms);
  pms->Close();
  menDeleteClosedScreens();
  men_bDisableMenuSystem = bMenusOffWas;
}

}  // namespace
