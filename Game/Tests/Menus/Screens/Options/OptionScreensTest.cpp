// The graphics options' chosen resolution and the player model's choice.

#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Options/OptionScreens.h"
#include "Game/Menus/Screens/Options/PlayerModelScreen.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Instance/ProjectInstance.h"
#include "Network/MenuSimulation/MenuSimulation.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Profile/ProfileSignIn.h"
#include <filesystem>
#include <memory>

namespace {

// Holds no state of its own. It gives the resolution test the pushed-screen helpers of
// wts::PushedScreensFixture and is the base on which PlayerModelChoice builds its profile and game
// set-up.
class OptionScreens : public wts::PushedScreensFixture {};

// Each case feeds one choice text through a real multichoice widget. The 7s are marker values: a
// refused text must leave both outputs as the caller had them, so "800x" has to return FALSE with
// 7 and 7, not with 800 and 7. "640x480 (4:3)" shows that text after the second number is ignored.
TEST_F(OptionScreens, TheChosenResolutionIsReadAsTwoPositiveNumbers) {
  struct SCase {
    const char *c_strChoice;
    BOOL c_bRead;
    PIX c_pixWidth, c_pixHeight;
  } acase[] = {
    {"1920x1080", TRUE, 1920, 1080}, {"640x480 (4:3)", TRUE, 640, 480}, {"wide", FALSE, 7, 7},
    {"0x600", FALSE, 7, 7},          {"800x-600", FALSE, 7, 7},         {"800x", FALSE, 7, 7},
  };
  CMSGraphicsOptions *pms = Push<CMSGraphicsOptions>();
  CMultichoiceWidget *pmw = new CMultichoiceWidget;
  pmw->SetMenuScreen(pms);
  // The one widget is both the screen's root and its resolution row, so no panel or list has to be
  // built around it.
  pms->ms_pwidRoot = pmw;
  pms->ms_hmwResolution = pmw;
  for (const SCase &c : acase) {
    // Emptied for each case, so that index 0 is the text just pushed and not the first case's.
    pmw->wid_amiItems.Clear();
    pmw->wid_amiItems.Push().mci_strText = c.c_strChoice;
    pmw->wid_iSelectedItem = 0;
    PIX pixWidth = 7, pixHeight = 7;
    EXPECT_EQ(pms->GetSelectedResolution(pixWidth, pixHeight), c.c_bRead) << c.c_strChoice;
    EXPECT_EQ(pixWidth, c.c_pixWidth) << c.c_strChoice;
    EXPECT_EQ(pixHeight, c.c_pixHeight) << c.c_strChoice;
  }
  // A choice outside the items is refused through the code guard.
  dbgRearmCodeGuardSites();
  // Counted just before the refused call, so that the + 1 below stands for that call alone.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // The last case left one item, so index 1 is the first one past the end. That item, "800x",
  // would be refused as text too; the report count is what tells the two refusals apart.
  pmw->wid_iSelectedItem = 1;
  PIX pixWidth = 7, pixHeight = 7;
  EXPECT_FALSE(pms->GetSelectedResolution(pixWidth, pixHeight));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

// The profiles as the program keeps them: the variables' defaults taken,
// the devices the default bindings name, the game-data jobs running with a
// save folder of the test's own, the temporary profile current.
class PlayerModelChoice : public OptionScreens {
protected:
  std::unique_ptr<fid::CFakeDeviceSet> pmc_pfds;
  std::unique_ptr<savtest::CSaveFolder> pmc_psf;
  // The hinted variables as they were, put back after the test.
  std::unique_ptr<CProfileOptions2> pmc_ppoVariables;
  std::unique_ptr<CProfileSystemOptions2> pmc_psoVariables;
  CPlayerProfile *pmc_pppWas = nullptr;
  CPlayerProfile *pmc_ppp = nullptr;
  CMSPlayerModel *pmc_pms = nullptr;
  // The running game with a menu world, which the screen needs.
  CProjectInstance *pmc_ppiWas = nullptr;
  CProjectInstance *pmc_ppi = nullptr;

  // Copies the hinted variables to or from the two structures, both in the same direction. The
  // type looked up by name has to match the object passed beside it.
  static void SyncVariables(CProfileOptions2 &po, CProfileSystemOptions2 &pso, INDEX iDirection) {
    cvarSyncHintedCvars(mdFindDataTypeByName("CProfileOptions2"), &po, CVAR_HINT_PROFILEOPTION, iDirection);
    cvarSyncHintedCvars(mdFindDataTypeByName("CProfileSystemOptions2"), &pso, CVAR_HINT_SYSTEMOPTION, iDirection);
  }
  // The order matters: the variables are copied away before the profiles start and can change
  // them, and the jobs and the save folder are there before prjStartPlayerProfiles runs.
  void SetUp() override {
    OptionScreens::SetUp();
    // The profile's bindings and the options they hold are the input's.
    mdDeclareModuleBlocks("Input");
    cvarTakeDefaultCopies();
    pmc_ppoVariables = std::make_unique<CProfileOptions2>();
    pmc_psoVariables = std::make_unique<CProfileSystemOptions2>();
    SyncVariables(*pmc_ppoVariables, *pmc_psoVariables, CVAR_SYNC_TOSTRUCT);
    pmc_pppWas = prjGetPlayerProfile();
    prjSetPlayerProfile(nullptr);
    pmc_pfds = std::make_unique<fid::CFakeDeviceSet>();
    svcStartGameDataJobs();
    pmc_psf = std::make_unique<savtest::CSaveFolder>();
    prjStartPlayerProfiles();
    pmc_ppp = prjGetPlayerProfile();
    // Read before the new instance is made, because TearDown has to put this one back.
    pmc_ppiWas = prjGetProjectInstance();
    pmc_ppi = memNewObject<CProjectInstance>();
    pmc_ppi->pi_miMenus.mi_pmsMenuSim = std::make_unique<CMenuSimulation>();
    // This is the entry that Button(0) selects. TearDown clears the whole list again.
    SPlayerModelInfo &pmi = gdmGetPlayerModelList().Push();
    pmi.pmi_strFileName = "Content/BrovikVimo/Models/Player/Screensa/Screensa.mdl";
    // A dummy resource gives the entry a model without any file being loaded.
    pmi.pmi_pmcModel = new (mdTypeOf<CDummyResource>()) CDummyResource;
    pmc_pms = Push<CMSPlayerModel>();
    // The list doubles as the root, and Button hangs its rows under it.
    pmc_pms->ms_plwModels = new CListWidget;
    pmc_pms->ms_plwModels->SetMenuScreen(pmc_pms);
    pmc_pms->ms_pwidRoot = pmc_pms->ms_plwModels;
  }
  void TearDown() override {
    // The screens close while their menu world is there.
    for (CMenuScreen *pms : psf_apms) {
      // A successful choice has closed its screen already, so only screens still on the stack are
      // closed here.
      if (menGetScreenStack().Contains(pms)) pms->Close(0);
    }
    menDeleteClosedScreens();
    gdmGetPlayerModelList().Clear();
    prjStopPlayerProfiles();
    // A save may still be under way in a job, so the wait comes before the save folder is removed
    // and the jobs are stopped.
    gdmWaitForJobs();
    pmc_psf.reset();
    svcStopGameDataJobs();
    pmc_pfds.reset();
    // The instance closes and deletes every screen on the stack as it goes;
    // the fixture's own screens are the fixture's to delete.
    CMenuScreenStack &mss = menGetScreenStack();
    CMenuScreen *pmsTopWas = mss.mss_pmsTop;
    mss.mss_pmsTop = nullptr;
    memDeleteObject(pmc_ppi);
    mss.mss_pmsTop = pmsTopWas;
    prjSetProjectInstance(pmc_ppiWas);
    prjSetPlayerProfile(pmc_pppWas);
    // Written back after the profiles have stopped, so that no option value from the test stays in
    // the variables.
    SyncVariables(*pmc_ppoVariables, *pmc_psoVariables, CVAR_SYNC_FROMSTRUCT);
    OptionScreens::TearDown();
  }
  // Makes a row in the list of the screen that pmc_pms points to at that moment. The model's index
  // travels in the widget's data, which is where the screen gets the choice from.
  CWidget *Button(INDEX iModel) {
    CWidget *pwid = NewWidget(pmc_pms->ms_plwModels, wts::WTS_FULL, "PlayerModel");
    CPlayerModelData *ppmd = new CPlayerModelData;
    ppmd->pmd_iModel = iModel;
    pwid->wid_pwcd = ppmd;
    return pwid;
  }
};

// The variable starts at another model, so finding Screensa afterwards proves a write. The
// variable and the profile's own copy are checked apart, since either could be set without the
// other.
TEST_F(PlayerModelChoice, AModelOfTheListBecomesTheProfilesModelAndTheScreenCloses) {
  prj_strGameOptionMultiplayerModel = "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl";
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pmc_pms->PlayerModel_OnClick(Button(0));
  EXPECT_STREQ(prj_strGameOptionMultiplayerModel.ConstData(), "Content/BrovikVimo/Models/Player/Screensa/Screensa.mdl");
  EXPECT_STREQ(pmc_ppp->pp_poOptions2.po_strGameOptionMultiplayerModel.ConstData(),
               "Content/BrovikVimo/Models/Player/Screensa/Screensa.mdl");
  EXPECT_FALSE(menGetScreenStack().Contains(pmc_pms));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

// The temporary case must come first: the signed-in case replaces the current profile, and nothing
// in the loop brings the temporary one back.
TEST_F(PlayerModelChoice, TheChoiceIsSavedWithAProfileThatIsNotTemporary) {
  struct SCase {
    const char *c_strCase;
    BOOL c_bSignedIn;
  } acase[] = {{"temporary", FALSE}, {"signed in", TRUE}};
  for (const SCase &c : acase) {
    // Removed in each round, so that a file found later was not left by the round before.
    std::filesystem::remove(pmc_psf->Path("PlayerProfile.dat"));
    if (c.c_bSignedIn) pmc_ppp = prjCreateDefaultProfile();
    ASSERT_NE(pmc_ppp, nullptr);
    ASSERT_EQ(prjIsTemporaryProfile(pmc_ppp), !c.c_bSignedIn);
    prj_strGameOptionMultiplayerModel = "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl";
    // The choice closes the screen, so each case needs a fresh one.
    CMSPlayerModel *pms = Push<CMSPlayerModel>();
    pms->ms_plwModels = new CListWidget;
    pms->ms_plwModels->SetMenuScreen(pms);
    pms->ms_pwidRoot = pms->ms_plwModels;
    // Button builds its row in pmc_pms's list, so the member has to follow the new screen.
    pmc_pms = pms;
    pms->SelectModel(Button(0));
    // The file is written by a job. Without the wait the check below could run before the save, or
    // miss one that should not have happened.
    gdmWaitForJobs();
    EXPECT_STREQ(pmc_ppp->pp_poOptions2.po_strGameOptionMultiplayerModel.ConstData(),
                 "Content/BrovikVimo/Models/Player/Screensa/Screensa.mdl") << c.c_strCase;
    EXPECT_EQ(pmc_psf->Exists("PlayerProfile.dat"), (bool)c.c_bSignedIn) << c.c_strCase;
    EXPECT_FALSE(menGetScreenStack().Contains(pms)) << c.c_strCase;
  }
}

// SetUp adds one model, so index 1 is the first outside the list. The refusal has to show in three
// ways: one guard report, the old model kept, and the screen still open.
TEST_F(PlayerModelChoice, AnIndexOutsideTheListTripsTheCodeGuardAndChangesNothing) {
  prj_strGameOptionMultiplayerModel = "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl";
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pmc_pms->SelectModel(Button(1));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_STREQ(prj_strGameOptionMultiplayerModel.ConstData(), "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl");
  EXPECT_TRUE(menGetScreenStack().Contains(pmc_pms));
}

}  // namespace
