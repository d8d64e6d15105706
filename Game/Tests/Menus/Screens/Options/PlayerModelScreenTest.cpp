// The multiplayer model screen built over a menu world whose script takes
// the preview's model events: the current model's button marked, the
// preview following the marked button (one event per new model), and a
// click that always sets the variable but stores the profile only when it
// is signed in.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Options/PlayerModelScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Frame/TooltipWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Profile/ProfileSignIn.h"
#include "Game/Project/GameConstants.h"
#include "Network/MenuSimulation/MenuSimulation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace frt;

namespace {

// Drives the player model screen against a menu world that only steps its scripts, with a model
// list, save folder and input devices of the test's own. Marking a button makes the screen send a
// model event at a layout; a Lua loop in the menu world counts these events, and the tests read
// the count back by running assertions in the same interface. Clicks are followed through to the
// option variable, the profile and the profile file. SetUp replaces a good deal of global state,
// and TearDown undoes it in an order that keeps each object alive while others still use it.
#define PMS_DEFAULT_MODEL "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl"

// The menu world as the test sets it up: no load, its step runs the
// scripts, and its script counts the model events it hears.
class CScriptedMenuWorld : public CMenuSimulation {
public:
  // Holds the world for the whole life of this object, also while the simulation is being taken
  // down.
  Ptr<CWorld> smw_pwo;
  CScriptedMenuWorld() {
    smw_pwo = new (mdTypeOf<CWorld>()) CWorld;
    ms_psimWorldSim = memNewObject<CSimulation>();
    ms_psimWorldSim->sim_pwoWorld = smw_pwo;
  }
  ~CScriptedMenuWorld() override {
    // The world is detached before the simulation is deleted, and the simulation's pointer is
    // cleared because the base destructor runs after this one and would otherwise see a deleted
    // object.
    ms_psimWorldSim->sim_pwoWorld = nullptr;
    memDeleteObject(ms_psimWorldSim);
    ms_psimWorldSim = nullptr;
  }
  BOOL Step(void) override {
    // Scripts receive their events only in this step, so an event sent during a layout is heard
    // when the menu world is next stepped.
    smw_pwo->wo_psdScripting->Step();
    return TRUE;
  }
  CScriptInterface *Script(void) { return smw_pwo->wo_psdScripting->sd_psiScriptInterface; }
};

CScriptInterface *PmsCreateInterface(void) { return scrCreateInterface(); }

class PlayerModelScreen : public FrameFixture {
protected:
  std::unique_ptr<fid::CFakeDeviceSet> pms_pfds;
  std::unique_ptr<savtest::CSaveFolder> pms_psf;
  std::unique_ptr<CProfileOptions2> pms_ppoVariables;
  std::unique_ptr<CProfileSystemOptions2> pms_psoVariables;
  CPlayerProfile *pms_pppWas = nullptr;
  // Owned by the interface's mi_pmsMenuSim once SetUp has handed it over. This pointer is only a
  // shortcut and is dead after that holder is reset.
  CScriptedMenuWorld *pms_psmw = nullptr;
  CScriptInterface *pms_psiWas = nullptr;
  CStaticStackArray<SPlayerModelInfo> pms_apmiWas;
  CMSPlayerModel *pms_pms = nullptr;
  INDEX pms_ctGuards = 0;

  // Copies the option variables to the two structures or back, depending on the direction. SetUp
  // uses it to record the player's options and TearDown to restore them, because the profiles
  // started in between can change the variables.
  static void SyncVariables(CProfileOptions2 &po, CProfileSystemOptions2 &pso, INDEX iDirection) {
    cvarSyncHintedCvars(mdFindDataTypeByName("CProfileOptions2"), &po, CVAR_HINT_PROFILEOPTION, iDirection);
    cvarSyncHintedCvars(mdFindDataTypeByName("CProfileSystemOptions2"), &pso, CVAR_HINT_SYSTEMOPTION, iDirection);
  }
  void SetUp(void) override {
    FrameFixture::SetUp();
    mdDeclareModuleBlocks("Input");
    cvarTakeDefaultCopies();
    pms_ppoVariables = std::make_unique<CProfileOptions2>();
    pms_psoVariables = std::make_unique<CProfileSystemOptions2>();
    SyncVariables(*pms_ppoVariables, *pms_psoVariables, CVAR_SYNC_TOSTRUCT);
    pms_pppWas = prjGetPlayerProfile();
    // The profile in use is set aside, so that the profile code starts without one and the tests
    // never touch it.
    prjSetPlayerProfile(nullptr);
    pms_pfds = std::make_unique<fid::CFakeDeviceSet>();
    svcStartGameDataJobs();
    pms_psf = std::make_unique<savtest::CSaveFolder>();
    prjStartPlayerProfiles();
    // The script of the menu world counts the model events it hears.
    sltDeclareScriptLua();
    // Set before the menu world is made, since its script interface is used directly afterwards.
    scrSetInterfaceFactory(&PmsCreateInterface);
    pms_psmw = new CScriptedMenuWorld;
    // Ownership passes to the menus here; the fixture must not delete the world itself.
    if_ppi->pi_miMenus.mi_pmsMenuSim.reset(pms_psmw);
    pms_psiWas = conSetCurrentConsole(pms_psmw->Script());
    // The loop waits for one event after another and never ends. It counts the events and keeps
    // the size and rotation of the latest, so the tests can check both how many were sent and what
    // they carried.
    ASSERT_TRUE(pms_psmw->Script()->RunChunk(
      "RunAsync(function() while true do local e = Wait(CustomEvent('SetOrvantaModel')) "
      "worldGlobals.models = (worldGlobals.models or 0) + 1 worldGlobals.size = e:GetModelSize() "
      "worldGlobals.rotation = e:GetModelRotation() end end)",
      0));
    // The game's list, kept for the end; the test's own, sorted by name.
    CStaticStackArray<SPlayerModelInfo> &apmi = gdmGetPlayerModelList();
    for (INDEX i = 0; i < apmi.Count(); i++) pms_apmiWas.Push() = apmi[i];
    // The list is global and is emptied so that the rows are exactly the three models below: row 0
    // Brovik Jorr, row 1 Screensa, row 2 Velda.
    apmi.Clear();
    AddModel("Brovik Jorr", PMS_DEFAULT_MODEL, "The hero.");
    AddModel("Screensa", "Content/BrovikVimo/Models/Player/Screensa/Screensa.mdl", "The other one.");
    AddModel("Velda", "Content/BrovikVimo/Models/Player/Velda/Velda.mdl", "The third one.");
    prj_strGameOptionMultiplayerModel = PMS_DEFAULT_MODEL;
    dbgRearmCodeGuardSites();
    // The baseline for the tests that expect no further code guard reports.
    pms_ctGuards = dbgGetCodeGuardReportCount();
  }
  void TearDown(void) override {
    // Screens go first, while the menu world, the model list and the profile they refer to still
    // exist.
    menCloseAllScreens();
    menDeleteClosedScreens();
    CStaticStackArray<SPlayerModelInfo> &apmi = gdmGetPlayerModelList();
    apmi.Clear();
    for (INDEX i = 0; i < pms_apmiWas.Count(); i++) apmi.Push() = pms_apmiWas[i];
    pms_apmiWas.Clear();
    // The current console is the menu world's script interface, so it has to be replaced before
    // the next line destroys that world.
    conSetCurrentConsole(pms_psiWas);
    if_ppi->pi_miMenus.mi_pmsMenuSim.reset();
    scrSetInterfaceFactory(nullptr);
    prjStopPlayerProfiles();
    // A profile may still be being written; the save folder and the job service can go only after
    // that has finished.
    gdmWaitForJobs();
    pms_psf.reset();
    svcStopGameDataJobs();
    pms_pfds.reset();
    prjSetPlayerProfile(pms_pppWas);
    // Comes after the profiles have been stopped and the old one is back, so that nothing
    // overwrites the restored variables.
    SyncVariables(*pms_ppoVariables, *pms_psoVariables, CVAR_SYNC_FROMSTRUCT);
    FrameFixture::TearDown();
  }
  static void AddModel(const char *strName, const char *strFile, const char *strDescription) {
    SPlayerModelInfo &pmi = gdmGetPlayerModelList().Push();
    pmi.pmi_strName = strName;
    pmi.pmi_strFileName = strFile;
    pmi.pmi_strDescription = strDescription;
    // An empty configuration stands for a loaded model, so the listed files need not exist. The
    // missing file test clears this pointer to make the screen look for the file.
    pmi.pmi_pmcModel = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  }
  // Returns null when the push fails or gives a screen of another class. The fixed client size
  // makes the layouts independent of the machine; Button, Captions and Marked work on the screen
  // opened last.
  CMSPlayerModel *Open(void) {
    pms_pms = dynamic_cast<CMSPlayerModel *>(menPushScreen("CMSPlayerModel", nullptr));
    if (pms_pms != nullptr) pms_pms->ms_vClientSize = Vector2l(640, 480);
    return pms_pms;
  }
  CButtonWidget *Button(INDEX iRow) const {
    // Rows follow the order of the model list. The index must lie within the list, and the list
    // must have been built.
    return dynamic_cast<CButtonWidget *>(pms_pms->ms_plwModels->wid_cwidWidgets[iRow]);
  }
  std::vector<std::string> Captions(void) const {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < pms_pms->ms_plwModels->wid_cwidWidgets.Count(); i++) {
      astr.emplace_back(Button(i)->GetTitleText().ConstData());
    }
    return astr;
  }
  CWidget *Marked(void) const { return pms_pms->GetMarkedWidget(IDENT("WidgetGroup.Default")); }
  // The model events the menu world's script has heard.
  INDEX Events(void) const {
    // The count is found by trial: a chunk asserts that it equals 0, then 1 and so on, and the
    // first that succeeds gives the answer. After two events the chunks for 0 and 1 fail silently
    // and the one for 2 passes. A count of 100 or more gives -1.
    for (INDEX ct = 0; ct < 100; ct++) {
      if (pms_psmw->Script()->RunChunk(("assert((worldGlobals.models or 0) == " + std::to_string(ct) + ")").c_str(),
                                       SCR_RUN_SILENT)) {
        return ct;
      }
    }
    return -1;
  }
};

TEST_F(PlayerModelScreen, TheCurrentModelsButtonIsMarkedAtBuild) {
  // The variable holds a file path, which is matched to a row without regard to case, so VELDA.mdl
  // marks row 2. A path that matches no row falls back to the first button.
  struct SCase {
    const char *c_strCase;
    const char *c_strVariable;
    INDEX c_iMarked;
  } acase[] = {
    {"the default model", PMS_DEFAULT_MODEL, 0},
    {"another model, case ignored", "content/brovikvimo/models/player/velda/VELDA.mdl", 2},
    {"a model not in the list", "Content/BrovikVimo/Models/Player/Gone/Gone.mdl", 0},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.c_strCase);
    prj_strGameOptionMultiplayerModel = c.c_strVariable;
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(pms_pms->ms_plwModels, nullptr);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Brovik Jorr", "Screensa", "Velda"}));
    EXPECT_EQ(Marked(), Button(c.c_iMarked));
    pms_pms->Close(0);
    // Deleting the closed screen makes the next round build a fresh one from the new value of the
    // variable.
    menDeleteClosedScreens();
  }
  // Each button says what its model is, and the tooltip line follows the
  // marked button.
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(Button(1)->wid_pwiInfo, nullptr);
  EXPECT_STREQ(Button(1)->wid_pwiInfo->wi_mtxtToolTip.GetDisplayText().ConstData(), "The other one.");
  auto *ptw = dynamic_cast<CTooltipWidget *>(CWidget::FindChild(pms_pms->ms_pwidRoot, IDENT("Tooltip")));
  ASSERT_NE(ptw, nullptr);
  // The tooltip has to react to marking, not to hovering alone, for the description to follow the
  // marked button.
  EXPECT_EQ(ptw->wid_tceTrigger, TCE_MARK_EVENT);
  // The frame is no stop of the focus; nothing tripped the code guard.
  EXPECT_FALSE(pms_pms->ms_pbwPreviewFrame->IsFocusable());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), pms_ctGuards);
}

TEST_F(PlayerModelScreen, EachNewlyMarkedModelIsPreviewedOnce) {
  ASSERT_NE(Open(), nullptr);
  // Opening marks a button but previews nothing yet; the shown row is set by the first layout.
  EXPECT_EQ(pms_pms->ms_hwidShownRow.Get(), nullptr);
  pms_pms->LayoutRoot();
  EXPECT_EQ(pms_pms->ms_hwidShownRow.Get(), Button(0));
  // The preview stands right of the list, framed exactly.
  EXPECT_GT(pms_pms->ms_piwPreview->wid_boxAbsolute.x0, pms_pms->ms_plwModels->wid_boxAbsolute.x1);
  EXPECT_EQ(pms_pms->ms_pbwPreviewFrame->wid_boxAbsolute, pms_pms->ms_piwPreview->wid_boxAbsolute);
  struct SStep {
    INDEX s_iMark;  // -1: no new mark
    // Total events heard so far, not those of the step. Opening gives 1, marking row 1 gives 2,
    // marking it again adds none, rows 2 and 0 give 3 and 4, and a last step without a new mark
    // stays at 4.
    INDEX s_ctEvents;
  } astep[] = {{-1, 1}, {1, 2}, {1, 2}, {2, 3}, {0, 4}, {-1, 4}};
  for (const SStep &s : astep) {
    SCOPED_TRACE(s.s_iMark);
    if (s.s_iMark >= 0) pms_pms->MarkWidget(Button(s.s_iMark));
    pms_pms->LayoutRoot();
    // The layout's step of the world delivered what was sent.
    pms_pms->LayoutRoot();
    EXPECT_EQ(Events(), s.s_ctEvents);
    EXPECT_EQ(pms_pms->ms_hwidShownRow.Get(), Marked());
  }
  // Checks the values carried by the latest event, which the script stored beside the count.
  EXPECT_TRUE(pms_psmw->Script()->RunChunk("assert(worldGlobals.size == 2 and worldGlobals.rotation == 0)",
                                           SCR_RUN_SILENT));
}

TEST_F(PlayerModelScreen, AClickSetsTheVariableAndStoresOnlyASignedInProfile) {
  struct SCase {
    const char *c_strCase;
    // The temporary case has to come first: the other one creates a profile that stays signed in
    // for the rest of the test.
    BOOL c_bSignedIn;
  } acase[] = {{"temporary", FALSE}, {"signed in", TRUE}};
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.c_strCase);
    // Removes a file left by an earlier round, so that its presence below tells about this click
    // alone.
    std::filesystem::remove(pms_psf->Path("PlayerProfile.dat"));
    if (c.c_bSignedIn) ASSERT_NE(prjCreateDefaultProfile(), nullptr);
    CPlayerProfile *ppp = prjGetPlayerProfile();
    ASSERT_NE(ppp, nullptr);
    ASSERT_EQ(prjIsTemporaryProfile(ppp), !c.c_bSignedIn);
    prj_strGameOptionMultiplayerModel = PMS_DEFAULT_MODEL;
    ASSERT_NE(Open(), nullptr);
    CWidget::FireEvent(Button(2), "OnClick");
    // The profile is stored by a background job, so the file can be judged only after the jobs are
    // done.
    gdmWaitForJobs();
    EXPECT_STREQ(prj_strGameOptionMultiplayerModel.ConstData(), "Content/BrovikVimo/Models/Player/Velda/Velda.mdl");
    EXPECT_STREQ(ppp->pp_poOptions2.po_strGameOptionMultiplayerModel.ConstData(),
                 "Content/BrovikVimo/Models/Player/Velda/Velda.mdl");
    // The profile object takes the new model in both cases; only the signed-in one reaches the
    // disk.
    EXPECT_EQ(pms_psf->Exists("PlayerProfile.dat"), (bool)c.c_bSignedIn);
    EXPECT_FALSE(menGetScreenStack().Contains(pms_pms));
    menDeleteClosedScreens();
  }
}

TEST_F(PlayerModelScreen, AModelWithoutItsFileIsListedToldOnceAndStoresNothing) {
  // Names of this run's own: a file is told only once a run.
  static INDEX _ctRuns = 0;
  // The counter makes the names differ when the test is repeated within one process, where a name
  // already reported would give no second warning.
  const std::string strRun = std::to_string(_ctRuns++);
  const std::string astrFiles[] = {
    "Content/Tests/PlayerModelScreen/Missing" + strRun + ".mdl",
    // A file outside the content, which exists, is no model either.
    std::filesystem::absolute(pms_psf->Path("Outside" + strRun + ".mdl")).string(),
  };
  for (const std::string &strFile : astrFiles) {
    SCOPED_TRACE(strFile);
    // Only the absolute path begins with a slash, so the second file is created, empty, while the
    // first stays missing.
    if (strFile[0] == '/') {
      FILE *pf = fopen(strFile.c_str(), "wb");
      ASSERT_NE(pf, nullptr);
      fclose(pf);
    }
    CStaticStackArray<SPlayerModelInfo> &apmi = gdmGetPlayerModelList();
    apmi[1].pmi_strFileName = strFile.c_str();
    // Without a loaded configuration the screen has to go by the file name.
    apmi[1].pmi_pmcModel = nullptr;
    CLogLines ll(LL_WARNING);
    // Opened twice under one log capture: the row is listed both times, but the warning may appear
    // only once.
    for (INDEX iOpen = 0; iOpen < 2; iOpen++) {
      ASSERT_NE(Open(), nullptr);
      EXPECT_EQ(Captions().size(), 3u);
      pms_pms->Close(0);
      menDeleteClosedScreens();
    }
    EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Invalid player model \"" + strFile + "\".\n"}));
    EXPECT_EQ(gdmGetPlayerModelList()[1].pmi_pmcModel.ptr_pso, nullptr);
    ASSERT_NE(Open(), nullptr);
    CWidget::FireEvent(Button(1), "OnClick");
    // The click on the invalid model still closes the screen, yet leaves the variable at the model
    // it had.
    EXPECT_STREQ(prj_strGameOptionMultiplayerModel.ConstData(), PMS_DEFAULT_MODEL);
    EXPECT_FALSE(menGetScreenStack().Contains(pms_pms));
    menDeleteClosedScreens();
    std::filesystem::remove(strFile);
  }
}

TEST_F(PlayerModelScreen, WithoutTheMenuWorldNothingIsBuilt) {
  // The same order as in TearDown: the console is put back before the world that owns the script
  // interface goes.
  conSetCurrentConsole(pms_psiWas);
  if_ppi->pi_miMenus.mi_pmsMenuSim.reset();
  pms_psmw = nullptr;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ASSERT_NE(Open(), nullptr);
  // The screen is opened but has no list, so Button and Captions must not be used in this test.
  EXPECT_EQ(pms_pms->ms_plwModels, nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  pms_pms->LayoutRoot();
  pms_pms->Close(0);
  // Building gave the first report; the layout and the close together add just one more.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
}

}  // namespace
