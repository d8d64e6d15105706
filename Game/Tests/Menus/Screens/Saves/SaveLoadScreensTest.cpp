// The load and save screens built by name over a store of the test's own
// and settled through their jobs: the rows each lists, what a row's data
// query shows and marks, the bar's buttons for the marked row, deleting the
// last and the only row, overwriting only once the new name is confirmed,
// the refusals of damaged and incomplete games, and the image-file
// warnings kept off while any of the screens exists.

#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Saves/SaveGameScreens.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Saving/InitiateGameSavingState.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Runs the load and save screens against an in-memory list of games instead of real storage. The
// fixture puts its own game data manager into the game environment and starts the job service; a
// screen is then pushed by class name and stepped until none of its jobs is pending. From there a
// test marks rows, fires clicks or answers boxes, and compares what the rows, the top screen and
// the store's log of requests say. Screens, jobs and store share state, so teardown closes the
// screens, waits for the jobs and stops them before it deletes the manager.
#define SLS_FOLDER "Temp/SaveLoadScreensTest/"
// A world that exists, one that does not, and a saved game that cannot be
// read (its world unknown: damaged).
#define SLS_WORLD_HERE SLS_FOLDER "Here.wld"
// SetUp writes just Here.wld. This path has to stay unwritten, or the incomplete-game row would
// count as having its content.
#define SLS_WORLD_GONE SLS_FOLDER "Gone.wld"
#define SLS_STATE_BROKEN SLS_FOLDER "Broken.sav"

// The tests fill this by position, so the order of the members matters. A list of three values
// leaves sg_strFile at the world that exists; a fourth value replaces it.
struct SSlsGame {
  std::string sg_strIdentifier;
  std::string sg_strName;
  std::string sg_strInfo;
  std::string sg_strFile = SLS_WORLD_HERE;
};

// A store of the test's games that notes what it is asked to change (on the
// job thread, and on the main thread for a rename).
class CSlsStore : public CGameDataManagerImp {
public:
  // The mutex does not cover this list, and jobs may read it, so a test changes it before a screen
  // is pushed or after the last one was closed.
  std::vector<SSlsGame> ss_asg;
  BOOL ss_bRoom = TRUE;
  // Guards ss_astrAsked, which a job may extend while the test thread reads it.
  std::mutex ss_mx;
  // Requests in the order they came, as "delete <identifier>" or "rename <identifier> <name>". It
  // is not emptied during a test, so expected lists grow with each request.
  std::vector<std::string> ss_astrAsked;

  // Matches by identifier because that is the one field EnumerateSavedGames fills in. The result
  // points into ss_asg and lasts until that list is changed; an unknown game gives null, which the
  // callers turn into an empty text.
  const SSlsGame *Find(const CSavedGame *psg) const {
    for (const SSlsGame &sg : ss_asg) {
      if (sg.sg_strIdentifier == psg->sg_strIdentifier.ConstData()) return &sg;
    }
    return nullptr;
  }
  void Note(const std::string &str) {
    std::lock_guard<std::mutex> lg(ss_mx);
    ss_astrAsked.push_back(str);
  }
  // Hands the games out in the order of ss_asg. The tests write that list with the highest number
  // first and expect the rows in the same order.
  void EnumerateSavedGames(CSavedGameList &apsg) override {
    for (const SSlsGame &sg : ss_asg) {
      CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
      psg->sg_strIdentifier = sg.sg_strIdentifier.c_str();
      apsg.Push() = psg;
    }
  }
  CString GetSavedGameName(CSavedGame *psg) override {
    const SSlsGame *psgs = Find(psg);
    // An empty name is a valid answer here as well as the one for an unknown game; the row then
    // falls back to a part of the identifier.
    return psgs != nullptr ? psgs->sg_strName.c_str() : "";
  }
  CString GetSavedGameInfo(CSavedGame *psg) override {
    const SSlsGame *psgs = Find(psg);
    return psgs != nullptr ? psgs->sg_strInfo.c_str() : "";
  }
  CString GetSavedGameFileName(CSavedGame *psg) override {
    const SSlsGame *psgs = Find(psg);
    return psgs != nullptr ? psgs->sg_strFile.c_str() : "";
  }
  CString GetSavedGameThumbnailFileName(CSavedGame *) override { return CString(); }
  // Answers with the flag whatever count is asked about. FALSE takes the "<save a new one>" row
  // away from the save screen.
  BOOL HasRoomForSavedGames(INDEX) override { return ss_bRoom; }
  // The request is noted but the game stays in ss_asg. A row that disappears after a delete was
  // therefore removed by the screen, not by listing the store again.
  void DeleteSavedGame(CSavedGame *psg) override { Note(std::string("delete ") + psg->sg_strIdentifier.ConstData()); }
  void SetSavedGameName(CSavedGame *psg, const CString &strName) override {
    Note(std::string("rename ") + psg->sg_strIdentifier.ConstData() + " " + strName.ConstData());
  }
};

// An information text stamped at the time, of one level or of more.
std::string SlsInfo(const Time &tm, BOOL bMoreLevels) {
  // The stamp passes through text here, which is why the expected stamps in the query test are cut
  // to whole seconds.
  const std::string strStamp = timFormatDateTime(tm).ConstData();
  const std::string strLevel = "Level.Score;=100;Level.PlayTime;=0:01:00;Level.EnemiesKilled;=3;"
                               "Level.EnemiesTotal;=5;Level.SecretsFound;=0;Level.SecretsTotal;=1;"
                               "Level.TotalScore;=100;Level.Name;=Bridge;Level.Difficulty;=Normal;"
                               "Level.ScoreMultiplier;=1;Level.Timestamp;=" + strStamp + ";";
  // The game's total is what tells one level from more: 100 equals the level's own total and gives
  // a row of 5 lines, while 900 exceeds it and gives 10. The other game values stay the same in
  // both cases.
  const std::string strGame = std::string("Game.TotalScore;=") + (bMoreLevels ? "900" : "100") +
                              ";Game.PlayTime;=0:01:00;Game.EnemiesKilled;=3;Game.EnemiesTotal;=5;"
                              "Game.SecretsFound;=0;Game.SecretsTotal;=1;";
  // The outer list uses "#=" and "#", the inner ones ";=" and ";", so a whole inner list can stand
  // as one outer value.
  return "GameStats#=" + strGame + "#LevelStats#=" + strLevel + "#";
}

class SaveLoadScreens : public frt::FrameFixture {
protected:
  // The manager found in the environment at SetUp, put back by TearDown.
  CGameDataManager *sls_pgdmWas = nullptr;
  // Handed to the manager through SetImplementation. The fixture does not delete it itself, and it
  // must not be used once the manager is gone.
  CSlsStore *sls_pss = nullptr;
  BOOL sls_bWarningsWas = TRUE;

  void SetUp(void) override {
    FrameFixture::SetUp();
    dbgRearmCodeGuardSites();
    sls_bWarningsWas = texImageFileWarnings;
    // Forced on so that a screen switching the warnings off, and the last one switching them on
    // again, can both be seen. The earlier value comes back in TearDown.
    texImageFileWarnings = TRUE;
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, SLS_WORLD_HERE, "w");
    if (!ec.HasException()) strm.FPrintF_t(ec, "world\n");
    if (!ec.HasException()) strm.Finish_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    sls_pgdmWas = genvGetCurrent()->gei_pgdmManager;
    CGameDataManager *pgdm = new (mdTypeOf<CGameDataManager>()) CGameDataManager;
    sls_pss = new (nullptr) CSlsStore;
    // The store is attached and the manager published before the job service starts, so its jobs
    // begin with this store.
    pgdm->SetImplementation(sls_pss);
    genvGetCurrent()->gei_pgdmManager = pgdm;
    svcStartGameDataJobs();
  }
  void TearDown(void) override {
    // The order matters: screens go first so they can start no further jobs, then running jobs
    // finish, then the service stops. Deleting the manager earlier could leave a job working on a
    // freed store.
    menCloseAllScreens();
    menDeleteClosedScreens();
    gdmWaitForJobs();
    svcStopGameDataJobs();
    CGameDataManager *pgdm = genvGetCurrent()->gei_pgdmManager;
    // The environment gets its former manager back before this one is deleted, so it never points
    // at a deleted manager.
    genvGetCurrent()->gei_pgdmManager = sls_pgdmWas;
    gdmDeleteManager(pgdm);
    // The entered text and the state queue outlive the screens. A save state left queued by the
    // overwriting test would otherwise still be there for the next test.
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
    if_ppi->pi_jsqStates.Clear();
    CExceptionContext ec;
    filDeleteFile_t(ec, SLS_WORLD_HERE);
    texImageFileWarnings = sls_bWarningsWas;
    FrameFixture::TearDown();
  }

  // Settle picks between these overloads by the screen's type. A job id added to a screen has to
  // be added here too, or Settle may stop before that job's result was taken.
  static BOOL JobsPending(const CMSLoadGame2 *pms) {
    return pms->ms_gdjidEnumGames.IsPending() || pms->ms_gdjidQueryData.IsPending();
  }
  // The save screen has one more job than the load screen, the check for free space.
  static BOOL JobsPending(const CMSSaveGame2 *pms) {
    return pms->ms_gdjidFreeSpace.IsPending() || pms->ms_gdjidEnumGames.IsPending() ||
           pms->ms_gdjidQueryData.IsPending();
  }
  // Frames until every job of the screen was taken, laid out at 640 x 480.
  template<class T> static void Settle(T *pms) {
    // One round is not enough, as taking one job's result in Step can start the next job. Pending
    // jobs are checked at the end, so even a screen without jobs is stepped and laid out once. The
    // limit of 500 turns a job that never ends its cycle into failed expectations instead of an
    // endless loop.
    for (INDEX i = 0; i < 500; i++) {
      gdmWaitForJobs();
      pms->Step();
      pms->ms_vClientSize = Vector2l(640, 480);
      pms->LayoutRoot();
      if (!JobsPending(pms)) break;
    }
  }
  template<class T> T *PushSettled(const char *strClass) {
    // The cast gives null if the name builds no screen or one of another class, so callers assert
    // the result before using it.
    T *pms = dynamic_cast<T *>(menPushScreen(strClass, nullptr));
    if (pms != nullptr) Settle(pms);
    return pms;
  }
  static CSaveGameItem *Row(const CListWidget *plw, INDEX i) {
    // A missing list, an index out of range and a widget that is no saved-game row all give null.
    if (plw == nullptr || i < 0 || i >= plw->wid_cwidWidgets.Count()) return nullptr;
    return dynamic_cast<CSaveGameItem *>(plw->wid_cwidWidgets[i]);
  }
  static std::vector<std::string> Names(const CListWidget *plw) {
    std::vector<std::string> astr;
    for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
      CSaveGameItem *psgi = Row(plw, i);
      // A "?" holds the place of a widget that is no saved-game row, so the names after it keep
      // their positions in a failed comparison.
      astr.emplace_back(psgi != nullptr ? psgi->wid_plwName->wid_mtxtText.GetText(TRUE).ConstData() : "?");
    }
    return astr;
  }
  static CString Shown(const CSaveGameItem *psgi) { return psgi->wid_plwName->wid_mtxtText.GetText(TRUE); }
  static std::vector<BOOL> HiddenIcons(const CListWidget *plw) {
    std::vector<BOOL> ab;
    for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
      CSaveGameItem *psgi = Row(plw, i);
      // TRUE means the icon is not visible. A widget that is no saved-game row gives FALSE, the
      // same as a visible icon.
      ab.push_back(psgi != nullptr && !psgi->wid_piwQuickSaveIcon->IsVisible());
    }
    return ab;
  }
  // Delete, Rename and the primary button (Load or Save) enabled.
  template<class T> static std::vector<BOOL> Buttons(T *pms) {
    // The layout pass comes first, so the buttons are read as they stand for the row marked last.
    pms->LayoutRoot();
    std::vector<BOOL> ab;
    for (INDEX i : {1, 2, 3}) {
      // A missing bar or button counts as not enabled, so FALSE does not prove that the button
      // exists.
      CButtonWidget *pbw = pms->ms_abhButtonBar != nullptr ? pms->ms_abhButtonBar->GetButton(i) : nullptr;
      ab.push_back(pbw != nullptr && pbw->IsEnabled());
    }
    return ab;
  }
  std::vector<std::string> Asked(void) {
    // A delete is noted on the job thread, so the jobs must finish first. Without the wait an
    // expected request could be absent, and an empty list would prove nothing.
    gdmWaitForJobs();
    std::lock_guard<std::mutex> lg(sls_pss->ss_mx);
    return sls_pss->ss_astrAsked;
  }
  static CMenuScreen *Top(void) { return menGetScreenStack().mss_pmsTop; }
  static std::string TopBox(void) {
    CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(Top());
    // Joins the box's name and message so that one comparison checks both. An empty result means
    // the top screen is no message box.
    return pmb != nullptr ? std::string(pmb->ms_strMenuName.ConstData()) + ": " + pmb->ms_strMessage.ConstData()
                          : std::string();
  }
  // Presses the box's Yes (its first button): it closes with its answer
  // to the screen it uncovers.
  static void AnswerYes(void) {
    CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(Top());
    // A failed ASSERT in this helper leaves the helper alone, not the test that called it; the
    // test goes on and its own checks decide.
    ASSERT_NE(pmb, nullptr);
    ASSERT_NE(pmb->GetButtonBar(), nullptr);
    pmb->AnswerWith(pmb->GetButtonBar()->GetButton(0), 0);
    menDeleteClosedScreens();
  }
  void StoreThreeGames(void) {
    // One time serves all three games, so their stamps cannot differ within a test.
    const Time tmNow = menGetLocalTimeNow();
    sls_pss->ss_asg = {
      {"0000000004_QuickSave", "Quick Save - Bridge", SlsInfo(tmNow, FALSE)},
      {"0000000003_Save", "Bridge at dawn", SlsInfo(tmNow, FALSE)},
      // No name stored: the identifier's part after the number shows.
      {"0000000002_Save", "", SlsInfo(tmNow, FALSE)},
    };
  }
};

TEST_F(SaveLoadScreens, EachScreenListsItsRows) {
  // The save screen leaves out the quick save and puts the new-game row first when there is room.
  // Three stored games thus give 1 + 2 = 3 rows with room, 2 without, and 3 on the load screen.
  // The quick-save row is the one expected with its icon not visible.
  const struct {
    BOOL bSave;
    BOOL bRoom;
    std::vector<std::string> astrNames;
    std::vector<BOOL> abHidden;
  } aCases[] = {
    {TRUE, TRUE, {"<save a new one>", "Bridge at dawn", "Save"}, {FALSE, FALSE, FALSE}},
    {TRUE, FALSE, {"Bridge at dawn", "Save"}, {FALSE, FALSE}},
    {FALSE, TRUE, {"Quick Save - Bridge", "Bridge at dawn", "Save"}, {TRUE, FALSE, FALSE}},
  };
  StoreThreeGames();
  for (const auto &c : aCases) {
    sls_pss->ss_bRoom = c.bRoom;
    CMenuScreen *pms = nullptr;
    CListWidget *plw = nullptr;
    if (c.bSave) {
      CMSSaveGame2 *pmsSave = PushSettled<CMSSaveGame2>("CMSSaveGame2");
      ASSERT_NE(pmsSave, nullptr);
      pms = pmsSave, plw = pmsSave->GetSavedGamesList();
    } else {
      CMSLoadGame2 *pmsLoad = PushSettled<CMSLoadGame2>("CMSLoadGame2");
      ASSERT_NE(pmsLoad, nullptr);
      pms = pmsLoad, plw = pmsLoad->GetSavedGamesList();
    }
    ASSERT_NE(plw, nullptr);
    EXPECT_EQ(Names(plw), c.astrNames) << c.bSave << c.bRoom;
    EXPECT_EQ(HiddenIcons(plw), c.abHidden) << c.bSave << c.bRoom;
    // Zero after settling shows that each busy state begun for a job was also ended.
    EXPECT_EQ(pms->ms_ctBusyCounter, 0);
    // The first row is marked without any input, whether it is the new-game row or a stored game.
    EXPECT_EQ(pms->GetMarkedWidget(IDENT("WidgetGroup.Default")), plw->wid_cwidWidgets[0]);
    // Row 0 is the new-game row in this case alone; in the others it is a stored game.
    if (c.bSave && c.bRoom) {
      // Stamped with the time of the build.
      const CString strStamp = Row(plw, 0)->wid_plwTimestamp->wid_mtxtText.GetText(TRUE);
      EXPECT_FALSE(strStamp.IsEmpty());
      const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(Row(plw, 0));
      ASSERT_NE(psgmd, nullptr);
      EXPECT_TRUE(psgmd->sgmd_bNewGameMarker);
      EXPECT_FALSE(psgmd->sgmd_bModifiable);
    }
    // Closed before the next round, so the cases do not stack screens on one another.
    pms->Close(0);
    menDeleteClosedScreens();
  }
}

TEST_F(SaveLoadScreens, TheQueriesGiveEachRowItsStampLinesAndMarks) {
  const Time tmNow = menGetLocalTimeNow();
  // Time counts in units of TIM_ONESECOND per second, so this is exactly 24 hours back. It always
  // falls on an earlier date than the game stamped now, unless the local clock is changed in
  // between.
  const Time tmYesterday = {tmNow.value - 86400 * TIM_ONESECOND};
  sls_pss->ss_asg = {
    {"0000000004_Save", "Today", SlsInfo(tmNow, FALSE), SLS_WORLD_HERE},
    {"0000000003_Save", "Yesterday", SlsInfo(tmYesterday, TRUE), SLS_WORLD_HERE},
    {"0000000002_Save", "Incomplete", SlsInfo(tmNow, FALSE), SLS_WORLD_GONE},
    {"0000000001_Save", "Damaged", "", SLS_STATE_BROKEN},
  };
  CMSLoadGame2 *pms = PushSettled<CMSLoadGame2>("CMSLoadGame2");
  ASSERT_NE(pms, nullptr);
  CListWidget *plw = pms->GetSavedGamesList();
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), 4);
  Time tmNowWhole = tmNow, tmYesterdayWhole = tmYesterday;
  // Clears the fraction of a second. The mask works because TIM_ONESECOND is a power of two, which
  // leaves its lower bits for the fraction.
  tmNowWhole.value &= ~(TIM_ONESECOND - 1);
  tmYesterdayWhole.value &= ~(TIM_ONESECOND - 1);
  // A stamp of today is shown as a time (%X), an older one as a date (%x). The third game has
  // complete statistics, so it keeps its stamp and 5 lines although its world is gone; the last
  // has no statistics, so it shows neither.
  const struct {
    CString strStamp;
    INDEX ctLines;
    BOOL bDamaged;
    BOOL bContent;
    const char *strNote;
  } aExpected[] = {
    {timFormatCalendarTime(tmNowWhole, "%X"), 5, FALSE, TRUE, "Select a saved game to load."},
    {timFormatCalendarTime(tmYesterdayWhole, "%x"), 10, FALSE, TRUE, "Select a saved game to load."},
    {timFormatCalendarTime(tmNowWhole, "%X"), 5, FALSE, FALSE,
     "Content required to load this save game is currently not available."},
    {"", 0, TRUE, FALSE, "Saved game appears to be damaged."},
  };
  for (INDEX i = 0; i < 4; i++) {
    CSaveGameItem *psgi = Row(plw, i);
    ASSERT_NE(psgi, nullptr);
    EXPECT_STREQ(psgi->wid_plwTimestamp->wid_mtxtText.GetText(TRUE), aExpected[i].strStamp) << i;
    ASSERT_NE(psgi->wid_pwiInfo, nullptr) << i;
    EXPECT_EQ(psgi->wid_pwiInfo->wi_awitlTextLines.Count(), aExpected[i].ctLines) << i;
    EXPECT_EQ(psgi->wid_bDamagedSave, aExpected[i].bDamaged) << i;
    EXPECT_EQ(psgi->wid_bContentAvailable, aExpected[i].bContent) << i;
    EXPECT_STREQ(psgi->wid_pwiInfo->GetToolTipText(), aExpected[i].strNote) << i;
  }
  EXPECT_STREQ(plw->wid_cwidWidgets[0]->wid_pwiInfo->wi_awitlTextLines[0].strTitle, "Bridge");

  // Neither a damaged nor an incomplete game loads: a box says why.
  CWidget::FireEvent(Row(plw, 3), "OnClick");
  // This row is marked as damaged and as lacking content, yet the box speaks of damage, so damage
  // takes precedence.
  EXPECT_EQ(TopBox(), "ContentDamaged: Unable to load saved game.\nSaved game appears to be damaged.");
  Top()->Close(0);
  CWidget::FireEvent(Row(plw, 2), "OnClick");
  EXPECT_EQ(TopBox(), "ContentUnavailable: Content required to load this save game is currently not available.");
  Top()->Close(0);
  // Closing the boxes uncovers the load screen, so neither refused click closed it.
  EXPECT_EQ(Top(), pms);
}

TEST_F(SaveLoadScreens, TheBarFollowsTheMarkedRowAndDeletingMovesTheFocusBack) {
  StoreThreeGames();
  CMSSaveGame2 *pmsSave = PushSettled<CMSSaveGame2>("CMSSaveGame2");
  ASSERT_NE(pmsSave, nullptr);
  CListWidget *plwSave = pmsSave->GetSavedGamesList();
  // The new-game row can only be saved; a stored game also deleted and renamed.
  EXPECT_EQ(Buttons(pmsSave), std::vector<BOOL>({FALSE, FALSE, TRUE}));
  // Row 0 is the new-game row, which makes row 1 the first stored game.
  pmsSave->MarkWidget(Row(plwSave, 1));
  EXPECT_EQ(Buttons(pmsSave), std::vector<BOOL>({TRUE, TRUE, TRUE}));
  pmsSave->Close(0);
  menDeleteClosedScreens();

  // Drops the unnamed game, which leaves the quick save and "Bridge at dawn" as the load screen's
  // two rows.
  sls_pss->ss_asg.resize(2);
  // The front lists the store anew.
  sls_pss->gdmi_bEnumerated = FALSE;
  CMSLoadGame2 *pms = PushSettled<CMSLoadGame2>("CMSLoadGame2");
  ASSERT_NE(pms, nullptr);
  CListWidget *plw = pms->GetSavedGamesList();
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), 2);
  // Kept as a pointer so the focus can be compared with this very row after the list has shrunk.
  CWidget *pwidFirst = Row(plw, 0);
  pms->MarkWidget(Row(plw, 1));
  pms->Aux1_OnClick();
  EXPECT_EQ(TopBox(), "DeleteSavedGame: Are you brovik?\n(deleted save games cannot be recovered)");
  // Yes answers the screen below by the box's title.
  AnswerYes();
  EXPECT_EQ(Asked(), std::vector<std::string>({"delete 0000000003_Save"}));
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), 1);
  // Focus passes to the row before the deleted one, here the only one left.
  EXPECT_EQ(pms->GetFocusedWidget(), pwidFirst);

  pms->MarkWidget(pwidFirst);
  // Calls the handler for Yes directly, without raising the box again.
  pms->DeleteSavedGame_OnYes();
  EXPECT_EQ(plw->wid_cwidWidgets.Count(), 0);
  // With the last row gone there is nothing to focus, and the focus must not stay on the deleted
  // row.
  EXPECT_EQ(pms->GetFocusedWidget(), nullptr);
  EXPECT_EQ(Buttons(pms), std::vector<BOOL>({FALSE, FALSE, FALSE}));
  EXPECT_EQ(Asked(), std::vector<std::string>({"delete 0000000003_Save", "delete 0000000004_QuickSave"}));
}

TEST_F(SaveLoadScreens, OverwritingAsksThenOffersTheOldNameAndDeletesOnlyOnTheConfirmedName) {
  StoreThreeGames();
  CMSSaveGame2 *pms = PushSettled<CMSSaveGame2>("CMSSaveGame2");
  ASSERT_NE(pms, nullptr);
  CListWidget *plw = pms->GetSavedGamesList();
  // Confirms that the new-game row sits at 0, so the click below lands on a stored game.
  ASSERT_EQ(Names(plw)[1], "Bridge at dawn");
  CWidget::FireEvent(Row(plw, 1), "OnClick");
  EXPECT_EQ(TopBox(), "OverwriteSavedGame: Are you sure you want to overwrite saved game \"Bridge at dawn\"?");
  AnswerYes();

  CMSStringInputMenu *psim = dynamic_cast<CMSStringInputMenu *>(Top());
  ASSERT_NE(psim, nullptr);
  ASSERT_NE(psim->GetInput(), nullptr);
  EXPECT_STREQ(psim->GetInput()->GetText(), "Bridge at dawn");
  EXPECT_EQ(psim->GetTarget(), Row(plw, 1)->wid_plwName);
  // Asked waits for the jobs, so a delete already queued by the Yes would show up here.
  EXPECT_TRUE(Asked().empty());

  // The confirmed name is the new game's name text, whatever it holds.
  psim->GetInput()->SetText("../Evening; quit");
  psim->Accept();
  menDeleteClosedScreens();
  // The old game is deleted by its identifier. The new one does not pass through the store here;
  // it is queued as a game state, checked below.
  EXPECT_EQ(Asked(), std::vector<std::string>({"delete 0000000003_Save"}));
  std::vector<std::string> astrQueued;
  const CJorrStateQueue &jsq = if_ppi->pi_jsqStates;
  for (INDEX i = 0; i < jsq.ssq_cssQueue.Count(); i++) {
    // The queue can hold other kinds of state, so those that do not start a save are passed over.
    if (const auto *pigss = dynamic_cast<const CInitiateGameSavingState *>(jsq.ssq_cssQueue[i])) {
      astrQueued.push_back(pigss->igss_strName.ConstData());
      EXPECT_FALSE(pigss->igss_bQuickSave);
    }
  }
  // Comparing the whole list also proves that the save was queued once, not twice.
  EXPECT_EQ(astrQueued, std::vector<std::string>({"../Evening; quit"}));
}

TEST_F(SaveLoadScreens, RenamingEditsTheMarkedRowsNameAndHandsTheStoreTheText) {
  StoreThreeGames();
  const struct {
    const char *strClass;
    const char *strTyped;
  } aCases[] = {{"CMSLoadGame2", "Dawn; again"}, {"CMSSaveGame2", "../dusk"}};
  // Grows over both rounds because the store's log is not emptied between them.
  std::vector<std::string> astrExpected;
  for (const auto &c : aCases) {
    CMenuScreen *pms = menPushScreen(c.strClass, nullptr);
    ASSERT_NE(pms, nullptr);
    CListWidget *plw = nullptr;
    // One of the two casts succeeds, and it gives Settle the concrete type it needs to choose the
    // right JobsPending.
    if (auto *pmsLoad = dynamic_cast<CMSLoadGame2 *>(pms)) Settle(pmsLoad), plw = pmsLoad->GetSavedGamesList();
    if (auto *pmsSave = dynamic_cast<CMSSaveGame2 *>(pms)) Settle(pmsSave), plw = pmsSave->GetSavedGamesList();
    ASSERT_NE(plw, nullptr);
    // The last row is 0000000002_Save on both screens, although different rows stand above it, so
    // one expected identifier serves both cases.
    const INDEX iRow = plw->wid_cwidWidgets.Count() - 1;
    CSaveGameItem *psgi = Row(plw, iRow);
    pms->MarkWidget(psgi);
    pms->LayoutRoot();
    // The bar's Rename (F2) opens the editor on the row's name.
    pms->DispatchEvent(MC_F2, 0);
    CMSStringInputMenu *psim = dynamic_cast<CMSStringInputMenu *>(Top());
    ASSERT_NE(psim, nullptr) << c.strClass;
    EXPECT_STREQ(psim->GetInput()->GetText(), Shown(psgi)) << c.strClass;
    psim->GetInput()->SetText(c.strTyped);
    psim->Accept();
    menDeleteClosedScreens();
    // The store notes the rename without changing its own list, so the new text on the row was put
    // there by the screen.
    EXPECT_STREQ(Shown(psgi), c.strTyped);
    astrExpected.push_back(std::string("rename 0000000002_Save ") + c.strTyped);
    EXPECT_EQ(Asked(), astrExpected);
    pms->Close(0);
    menDeleteClosedScreens();
  }
}

TEST_F(SaveLoadScreens, APressThatLeavesNothingFocusedFocusesTheMarkedRowAgain) {
  StoreThreeGames();
  CMSLoadGame2 *pms = PushSettled<CMSLoadGame2>("CMSLoadGame2");
  ASSERT_NE(pms, nullptr);
  // The third row is used because the first is marked by default; focus on the first row would not
  // show that the mark is followed.
  CSaveGameItem *psgi = Row(pms->GetSavedGamesList(), 2);
  pms->MarkWidget(psgi);
  pms->SetFocusedWidget(nullptr, FALSE);
  pms->OnMouseEvent(WME_LMOUSE_DOWN);
  EXPECT_EQ(pms->GetFocusedWidget(), psgi);
}

TEST_F(SaveLoadScreens, WithoutStorageTheListStaysEmptyAndNothingIsBusy) {
  CGameDataManager *pgdm = genvGetCurrent()->gei_pgdmManager;
  // Must happen before the screens are pushed, so that they are built without a manager.
  genvGetCurrent()->gei_pgdmManager = nullptr;
  CMSLoadGame2 *pmsLoad = PushSettled<CMSLoadGame2>("CMSLoadGame2");
  CMSSaveGame2 *pmsSave = PushSettled<CMSSaveGame2>("CMSSaveGame2");
  ASSERT_NE(pmsLoad, nullptr);
  ASSERT_NE(pmsSave, nullptr);
  for (CMenuScreen *pms : {(CMenuScreen *)pmsLoad, (CMenuScreen *)pmsSave}) EXPECT_EQ(pms->ms_ctBusyCounter, 0);
  EXPECT_EQ(pmsLoad->GetSavedGamesList()->wid_cwidWidgets.Count(), 0);
  EXPECT_EQ(pmsSave->GetSavedGamesList()->wid_cwidWidgets.Count(), 0);
  // Nothing marked: the questions are not asked.
  pmsSave->Aux1_OnClick();
  // The save screen was pushed last, so finding it still on top means that no box was opened.
  EXPECT_EQ(Top(), pmsSave);
  // TearDown deletes whatever manager the environment holds, so the test's own must be back by
  // then.
  genvGetCurrent()->gei_pgdmManager = pgdm;
}

TEST_F(SaveLoadScreens, ImageFileWarningsStayOffWhileAnyScreenExists) {
  CMSSaveGame2 *pmsSave = PushSettled<CMSSaveGame2>("CMSSaveGame2");
  CMSLoadGame2 *pmsLoad = PushSettled<CMSLoadGame2>("CMSLoadGame2");
  ASSERT_NE(pmsSave, nullptr);
  ASSERT_NE(pmsLoad, nullptr);
  // Two screens overlap on purpose. If each saved the flag and put it back, the save screen would
  // keep TRUE and the load screen FALSE; closing the save screen first would then turn warnings on
  // too early, and closing the load screen would leave them off. The checks below fail in both of
  // those places.
  EXPECT_FALSE(texImageFileWarnings);
  // The lower one goes first.
  pmsSave->Close(0);
  menDeleteClosedScreens();
  EXPECT_FALSE(texImageFileWarnings);
  pmsLoad->Close(0);
  menDeleteClosedScreens();
  EXPECT_TRUE(texImageFileWarnings);
}

}  // namespace
