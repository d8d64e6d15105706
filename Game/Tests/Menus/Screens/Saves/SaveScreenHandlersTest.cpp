// What the load and save screens do with their marked row in a running
// game: the row's saved game loaded, saved over under the entered name, and
// renamed in the storage and on its label.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Screens/Saves/SaveGameScreens.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameRows.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Saving/InitiateGameSavingState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <mutex>
#include <string>
#include <vector>

using namespace pit;

namespace {

// A store that lists the saved games it is given and notes what it is asked
// to do with them (the deletions on the job thread).
class CSshStore : public CGameDataManagerImp {
public:
  // The order matters to the tests: index 0 of the manager is taken as 0000000002_Manual and index
  // 1 as 0000000001_Manual, the older one.
  std::vector<std::string> ss_astrIdentifiers;
  // Guards ss_astrAsked, which the job thread appends to while the test thread reads or clears it.
  std::mutex ss_mx;
  std::vector<std::string> ss_astrAsked;

  void Note(const std::string &str) {
    std::lock_guard<std::mutex> lg(ss_mx);
    ss_astrAsked.push_back(str);
  }
  // Builds a new CSavedGame for each identifier and pushes it on the list, so the manager finds
  // saved games without a file on disk.
  void EnumerateSavedGames(CSavedGameList &apsg) override {
    for (const std::string &str : ss_astrIdentifiers) {
      CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
      psg->sg_strIdentifier = str.c_str();
      apsg.Push() = psg;
    }
  }
  // Deletes nothing and leaves a note such as "delete 0000000001_Manual", which is how the tests
  // see that a deletion was asked for.
  void DeleteSavedGame(CSavedGame *psg) override { Note(std::string("delete ") + psg->sg_strIdentifier.ConstData()); }
  void SetSavedGameName(CSavedGame *psg, const CString &strName) override {
    Note(std::string("rename ") + psg->sg_strIdentifier.ConstData() + " " + strName.ConstData());
  }
  // Being asked for the file name is the trace that a load leaves. For 0000000001_Manual the note
  // is "file 0000000001_Manual" and the path ends in "0000000001_Manual.sav".
  CString GetSavedGameFileName(CSavedGame *psg) override {
    Note(std::string("file ") + psg->sg_strIdentifier.ConstData());
    return CString("Temp/ScreensaSaveHandlers/") + psg->sg_strIdentifier + ".sav";
  }
};

class SaveScreenHandlers : public InstanceFixture {
protected:
  // The manager found in the environment at SetUp, put back at TearDown.
  CGameDataManager *ssh_pgdmWas = nullptr;
  CGameDataManager *ssh_pgdm = nullptr;
  CSshStore *ssh_pss = nullptr;
  CListWidget *ssh_plw = nullptr;

  // The test's manager, with its store set, goes into the environment before the job thread is
  // started, so that the jobs work on this store from the beginning.
  void SetUp(void) override {
    InstanceFixture::SetUp();
    ssh_pgdmWas = genvGetCurrent()->gei_pgdmManager;
    ssh_pgdm = new (mdTypeOf<CGameDataManager>()) CGameDataManager;
    ssh_pss = new (nullptr) CSshStore;
    ssh_pss->ss_astrIdentifiers = {"0000000002_Manual", "0000000001_Manual"};
    ssh_pgdm->SetImplementation(ssh_pss);
    genvGetCurrent()->gei_pgdmManager = ssh_pgdm;
    svcStartGameDataJobs();
    // The tests compare the count of code guard reports before and after a call, so the sites are
    // armed again for every test.
    dbgRearmCodeGuardSites();
  }
  // The jobs are waited for first, because a running one may still write its note into the store
  // that goes away with the manager.
  void TearDown(void) override {
    gdmWaitForJobs();
    // The jobs take the current manager, the test's, with them.
    svcStopGameDataJobs();
    // Cleared because the manager is gone once the jobs have stopped.
    ssh_pgdm = nullptr;
    // Named values and the state queue outlive a single call, so the entered text and the savings
    // that were queued but not run are removed here.
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
    if_ppi->pi_jsqStates.Clear();
    genvGetCurrent()->gei_pgdmManager = ssh_pgdmWas;
    InstanceFixture::TearDown();
  }
  // The screen on top of the stack, its list the root.
  template<class T> T *PushScreen(void) {
    // The screen is linked into the stack by hand. It takes the old top as the one below before it
    // becomes the top; in the other order it would point at itself.
    T *pms = new T;
    CMenuScreenStack &mss = menGetScreenStack();
    pms->ms_pmsBelow = mss.mss_pmsTop;
    mss.mss_pmsTop = pms;
    // The member follows the latest screen, so Row adds its rows to the list of the screen pushed
    // last.
    ssh_plw = new CListWidget;
    ssh_plw->SetMenuScreen(pms);
    pms->ms_pwidRoot = ssh_plw;
    // The handle through which the save handler reaches the list; one test clears it to see the
    // handler refuse.
    pms->ms_hSavedGamesList = ssh_plw;
    return pms;
  }
  // A row of the list for the saved game (the new-game row for none), with
  // its name label; marked on the screen when asked.
  CWidget *Row(CMenuScreen *pms, CSavedGame *psg, BOOL bMarked) {
    // The row is put together as holder, data and label before it is marked, so a marked row is
    // complete when a handler looks at it.
    CWidget *pwidRow = new CHolderWidget;
    pwidRow->SetParent(ssh_plw);
    CSavedGameMenuData *psgmd = new CSavedGameMenuData;
    psgmd->sgmd_hsgSavedGame = psg;
    // The marker is set exactly when there is no saved game, which makes a null psg the new-game
    // row.
    psgmd->sgmd_bNewGameMarker = psg == nullptr;
    pwidRow->wid_pwcd = psgmd;
    CLabelWidget *plw = new CLabelWidget;
    plw->wid_idIdentifier = IDENT(MEN_SAVED_GAME_NAME_LABEL);
    plw->SetParent(pwidRow);
    if (bMarked) pms->MarkWidgetInGroup(pwidRow, IDENT("WidgetGroup.Default"));
    return pwidRow;
  }
  // Relies on Row adding the name label as the first child; the cast is not checked.
  CLabelWidget *NameLabel(CWidget *pwidRow) { return static_cast<CLabelWidget *>(pwidRow->wid_cwidWidgets[0]); }
  // The old value is removed first, so a second call in the same test replaces the text instead of
  // adding another value of that name.
  static void Enter(const char *strText) {
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
    menAddNamedValue(MEN_ENTERED_TEXT_VALUE, CVariant::FromString(strText));
  }
  // Waits for the job thread before reading, since a deletion is noted there and not when the
  // handler returns. The result is a copy, so it can be compared without the lock.
  std::vector<std::string> Asked(void) {
    gdmWaitForJobs();
    std::lock_guard<std::mutex> lg(ssh_pss->ss_mx);
    return ssh_pss->ss_astrAsked;
  }
  // The names of the savings waiting in the queue, with "fade" when the
  // saving fades the game in afterwards.
  std::vector<std::string> QueuedSavings(void) const {
    std::vector<std::string> astr;
    const CJorrStateQueue &jsq = if_ppi->pi_jsqStates;
    for (INDEX i = 0; i < jsq.ssq_cssQueue.Count(); i++) {
      // Other kinds of states in the queue are passed over.
      const auto *pigss = dynamic_cast<const CInitiateGameSavingState *>(jsq.ssq_cssQueue[i]);
      if (pigss == nullptr) continue;
      // A saving named "A" with both options set gives "A fade quick", so a comparison with the
      // bare name also checks that neither is set.
      astr.push_back(std::string(pigss->igss_strName.ConstData()) + (pigss->igss_soOptions.so_bFadeIn ? " fade" : "") +
                     (pigss->igss_bQuickSave ? " quick" : ""));
    }
    return astr;
  }
};

TEST_F(SaveScreenHandlers, TheMarkedRowsSavedGameIsLoaded) {
  CMSLoadGame2 *pms = PushScreen<CMSLoadGame2>();
  CSavedGame *psgOlder = ssh_pgdm->GetSavedGame(1);
  ASSERT_NE(psgOlder, nullptr);
  // An unmarked row stands before the marked one, so a screen that took the first row would ask
  // for 0000000002_Manual and fail.
  Row(pms, ssh_pgdm->GetSavedGame(0), FALSE);
  Row(pms, psgOlder, TRUE);
  pms->LoadSavedGame_OnYes();
  const std::vector<std::string> astr = Asked();
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(astr.empty());
  // How often the file name is asked for is left open, but each request has to be for the marked
  // game.
  for (const std::string &str : astr) EXPECT_EQ(str, "file 0000000001_Manual");
  EXPECT_EQ(if_ppi->GetRememberedSavedGame(), psgOlder);
}

TEST_F(SaveScreenHandlers, LoadingWithoutAMarkedSavedGameTripsTheCodeGuardAndLoadsNothing) {
  CMSLoadGame2 *pms = PushScreen<CMSLoadGame2>();
  // First no row is marked at all, then a marked row has no saved game; each of the two calls has
  // to add one report.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pms->LoadMarkedSavedGame();
  // The new-game row has no saved game behind it.
  Row(pms, nullptr, TRUE);
  pms->LoadMarkedSavedGame();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(if_ppi->GetRememberedSavedGame(), nullptr);
}

TEST_F(SaveScreenHandlers, SavingOverAGameDeletesItFirstAndSavingANewOneDeletesNothing) {
  struct SCase {
    const char *c_strCase;
    BOOL c_bNewRow;
    std::vector<std::string> c_astrAsked;
  } acase[] = {
    {"over a saved game", FALSE, {"delete 0000000001_Manual"}},
    {"the new-game row", TRUE, {}},
  };
  // Both cases share the fixture's store and queue, so the end of the loop body clears what the
  // case left behind.
  for (const SCase &c : acase) {
    CMSSaveGame2 *pms = PushScreen<CMSSaveGame2>();
    Row(pms, ssh_pgdm->GetSavedGame(0), FALSE);
    CWidget *pwidMarked = Row(pms, c.c_bNewRow ? nullptr : ssh_pgdm->GetSavedGame(1), TRUE);
    Enter("Before the gate");
    pms->SavedGameName_Save(NameLabel(pwidMarked), menGetEnteredText());
    // The new-game row expects an empty list, while the marked game has to be deleted by its own
    // identifier and not that of the row above it.
    EXPECT_EQ(Asked(), c.c_astrAsked) << c.c_strCase;
    EXPECT_EQ(QueuedSavings(), std::vector<std::string>{"Before the gate"}) << c.c_strCase;
    EXPECT_FALSE(menIsAnyScreenOpen()) << c.c_strCase;
    // The save closed the screen, and closed screens are freed here before the next case pushes
    // its own.
    menDeleteClosedScreens();
    if_ppi->pi_jsqStates.Clear();
    // Asked has released the lock by now, so taking it again cannot block on this thread.
    std::lock_guard<std::mutex> lg(ssh_pss->ss_mx);
    ssh_pss->ss_astrAsked.clear();
  }
}

TEST_F(SaveScreenHandlers, SavingWithoutTheListOrFromAnotherWidgetSavesNothing) {
  CMSSaveGame2 *pms = PushScreen<CMSSaveGame2>();
  CWidget *pwidRow = Row(pms, ssh_pgdm->GetSavedGame(0), TRUE);
  Enter("Nope");
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // An edited widget that is no label.
  pms->SavedGameName_Save(pwidRow, menGetEnteredText());
  // A screen that lost its list.
  pms->ms_hSavedGamesList = nullptr;
  // The label is a proper one this time, so the missing list is what has to stop the save.
  pms->SavedGameName_Save(NameLabel(pwidRow), menGetEnteredText());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  EXPECT_TRUE(QueuedSavings().empty());
  EXPECT_TRUE(Asked().empty());
  // A refused save leaves the screen open, whereas a completed one closes it.
  EXPECT_TRUE(menGetScreenStack().Contains(pms));
}

TEST_F(SaveScreenHandlers, RenamingGivesTheSavedGameAndItsLabelTheEnteredName) {
  for (BOOL bSaveScreen : {TRUE, FALSE}) {
    // The cast gives both branches a common type, as the two screen classes do not convert to each
    // other.
    CMenuScreen *pms = bSaveScreen ? (CMenuScreen *)PushScreen<CMSSaveGame2>() : PushScreen<CMSLoadGame2>();
    CWidget *pwidRow = Row(pms, ssh_pgdm->GetSavedGame(1), TRUE);
    Enter(bSaveScreen ? "Saved at the gate" : "Loaded at the gate");
    if (bSaveScreen) static_cast<CMSSaveGame2 *>(pms)->SavedGameName_Rename(NameLabel(pwidRow), menGetEnteredText());
    else static_cast<CMSLoadGame2 *>(pms)->SavedGameName_SetText(NameLabel(pwidRow), menGetEnteredText());
    const std::string strExpected = bSaveScreen ? "Saved at the gate" : "Loaded at the gate";
    // The notes of both passes pile up in one list, so the last one is compared.
    EXPECT_EQ(Asked().back(), "rename 0000000001_Manual " + strExpected);
    EXPECT_EQ(NameLabel(pwidRow)->wid_mtxtText.GetDisplayText().ConstData(), strExpected);
    EXPECT_TRUE(menGetScreenStack().Contains(pms));
  }
  // A label of a row without a saved game is left as it was.
  CMSSaveGame2 *pms = PushScreen<CMSSaveGame2>();
  CWidget *pwidNew = Row(pms, nullptr, TRUE);
  // Renames from the loop are already noted, so the check is that the number stays the same and
  // not that it is zero.
  const INDEX ctAsked = (INDEX)Asked().size();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pms->SavedGameName_Rename(NameLabel(pwidNew), menGetEnteredText());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ((INDEX)Asked().size(), ctAsked);
  // The entered text is still "Loaded at the gate" here, so an empty label shows that it was not
  // applied.
  EXPECT_STREQ(NameLabel(pwidNew)->wid_mtxtText.GetDisplayText(), "");
}

}  // namespace
