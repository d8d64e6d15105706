// The multiplayer options: the rows by what the platform supplies, the
// network speeds written to the client's variable, the model row naming the
// profile's model, and the player name reaching the variable, the profile
// (saved unless it is the temporary one) and the running game's player.
#include "Game/Tests/Menus/Screens/Options/OptionScreensFixture.h"
#include "Game/Menus/Screens/Multiplayer/MultiplayerOptions.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Input/Tests/FakeGame.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Messages/ConnectionMessages.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A platform that supplies the player's name.
class CMpoNamingPlatform : public CGameEnvInterface {
public:
  // This one flag is what makes the screen leave out the name row; everything else comes from the
  // base class.
  ULONG GetFlags(void) override { return GEF_PLATFORM_PLAYER_NAME; }
};

// The running game's player: the profile reaches it through the real
// hand-over, whose names it keeps.
class CMpoPuppet : public fgm::CFakePuppet {
public:
  // Each hand-over adds an entry, so a test sees how many there were as well as the names.
  std::vector<std::string> mp_astrNames;
  // The qualified call runs the entity's own version instead of the fake's. It reads the profile
  // and ends in SetProfileData below.
  void ApplyLocalProfile(void) override { CPlayerPuppetEntity::ApplyLocalProfile(); }
  void SetProfileData(const CString &strPlayerName, const CString &, BOOL, INDEX, AutoChangeWeapon, BOOL,
                      BOOL) override {
    mp_astrNames.emplace_back(strPlayerName.ConstData());
  }
};

// Keeps the client's speed, the player name and the model as they were before each test. The
// screen writes or shows these globals, and the tests set them before opening it.
class MultiplayerOptions : public OptionScreensFixture {
protected:
  INDEX mo_iMaxBPSWas = 0;
  CString mo_strNameWas, mo_strModelWas;
  void SetUp(void) override {
    OptionScreensFixture::SetUp();
    mo_iMaxBPSWas = cli_iMaxBPS;
    mo_strNameWas = prj_strGameOptionPlayerName;
    mo_strModelWas = prj_strGameOptionMultiplayerModel;
  }
  void TearDown(void) override {
    // A test's platform is a local object, so it must not stay current when an assertion ends the
    // test early.
    genvSetCurrent(nullptr);
    OptionScreensFixture::TearDown();
    cli_iMaxBPS = mo_iMaxBPSWas;
    prj_strGameOptionPlayerName = mo_strNameWas;
    prj_strGameOptionMultiplayerModel = mo_strModelWas;
  }
  CMSMultiplayerOptions *OpenOptions(void) { return Open<CMSMultiplayerOptions>("CMSMultiplayerOptions"); }
};

TEST_F(MultiplayerOptions, TheNameRowIsThereUnlessThePlatformNamesThePlayer) {
  CMpoNamingPlatform np;
  for (const BOOL bPlatformNames : {FALSE, TRUE}) {
    SCOPED_TRACE(bPlatformNames ? "platform names" : "own name");
    genvSetCurrent(bPlatformNames ? &np : nullptr);
    // Set again in each round, since the first one ends with the name "Cleo".
    prj_strGameOptionPlayerName = "Ana";
    CMSMultiplayerOptions *pms = OpenOptions();
    ASSERT_NE(pms, nullptr);
    EXPECT_STREQ(pms->ms_strMenuName, "RORUMenu.MultiplayerOptions=Multiplayer Options");
    CLabelWidget *plwName = Find<CLabelWidget>(pms, "PlayerName");
    // The screen's own pointer must agree with its tree in both rounds, and be null when there is
    // no row.
    EXPECT_EQ(plwName, pms->ms_plwPlayerName);
    if (bPlatformNames) {
      EXPECT_EQ(plwName, nullptr);
      // The handler only trips the code guard.
      dbgRearmCodeGuardSites();
      const INDEX ctGuards = dbgGetCodeGuardReportCount();
      pms->PlayerName_SetText(nullptr, "Bo");
      // Called by name without a row, the handler reports once and leaves the player's name alone.
      EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
      EXPECT_STREQ(prj_strGameOptionPlayerName, "Ana");
    } else {
      ASSERT_NE(plwName, nullptr);
      EXPECT_STREQ(plwName->GetTitleText(), "Player name:");
      EXPECT_STREQ(plwName->wid_mtxtText.GetDisplayText(), "Ana");
      EXPECT_TRUE(plwName->wid_bEditable);
      EXPECT_TRUE(plwName->IsFocusable());
      EXPECT_EQ(plwName->wid_ulEditTextLimit, (ULONG)MEN_PLAYER_NAME_LIMIT);
      EXPECT_EQ(plwName->wid_idEditFontTemplate, IDENT("InfoFont"));
      EXPECT_TRUE(plwName->wid_bDecorateEditBox);
      EXPECT_FALSE(plwName->wid_bTargetSizeEditBox);
      // The editor opens with the limit.
      CMenuParamHolder mph;
      plwName->GetEditParams(mph, "SetText");
      // The limit also has to travel in the parameters, since the editor is a separate screen and
      // takes it from there.
      EXPECT_EQ(mph.GetNamedIndex(MEN_PARAM_EDIT_TEXT_LIMIT, 0), MEN_PLAYER_NAME_LIMIT);
      // OK on the row opens the editor; what it accepts comes to the screen.
      ASSERT_TRUE(plwName->OnCommandPressed(MC_OK, 0));
      auto *pmsEditor = dynamic_cast<CMSStringInputMenu *>(menGetActiveScreen());
      ASSERT_NE(pmsEditor, nullptr);
      ASSERT_NE(pmsEditor->GetInput(), nullptr);
      EXPECT_EQ(pmsEditor->GetInput()->wid_ulEditTextLimit, (ULONG)MEN_PLAYER_NAME_LIMIT);
      pmsEditor->GetInput()->SetText("Cleo");
      // Accepting closes the editor and calls the screen's SetText handler, which updates the
      // variable and the row together.
      pmsEditor->Accept();
      EXPECT_EQ(menGetActiveScreen(), pms);
      EXPECT_STREQ(prj_strGameOptionPlayerName, "Cleo");
      EXPECT_STREQ(plwName->wid_mtxtText.GetDisplayText(), "Cleo");
    }
    CLabelWidget *plwModel = Find<CLabelWidget>(pms, "PlayerModel");
    ASSERT_NE(plwModel, nullptr);
    // Unlike the name, the model is not typed in, so its row opens no editor.
    EXPECT_FALSE(plwModel->wid_bEditable);
    EXPECT_STREQ(plwModel->GetTitleText(), "Multiplayer Model:");
    CCheckboxWidget *pcw = Find<CCheckboxWidget>(pms, "AllowDownloadingCheckbox");
    ASSERT_NE(pcw, nullptr);
    // The box exists on either platform but can be neither seen nor used.
    EXPECT_FALSE(pcw->IsVisible());
    EXPECT_FALSE(pcw->IsEnabled());
    // Whether there is a name row is decided when the screen is built, so the next round needs a
    // new one.
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
  genvSetCurrent(nullptr);
}

TEST_F(MultiplayerOptions, TheNetworkSpeedsWriteTheClientsBitsPerSecond) {
  CMSMultiplayerOptions *pms = OpenOptions();
  ASSERT_NE(pms, nullptr);
  CMultichoiceWidget *pmw = Find<CMultichoiceWidget>(pms, "NetworkSpeedMultichoice");
  ASSERT_NE(pmw, nullptr);
  const struct {
    const char *strChoice;
    INDEX iBPS;
  } acase[] = {{"RORUMenu.ISDN=ISDN", 6000}, {"RORUMenu.Cable=DSL/Cable", 11000}, {"RORUMenu.LAN=LAN", 50000}};
  ASSERT_EQ(pmw->GetChoiceCount(), 3);
  // Goes from the last choice to the first and so ends at 6000. The 11000 set afterwards is then
  // not something a selection left behind.
  for (INDEX i = 2; i >= 0; i--) {
    SCOPED_TRACE(acase[i].strChoice);
    EXPECT_STREQ(pmw->GetChoiceText(i), acase[i].strChoice);
    pmw->SetSelectedItem(i, FALSE);
    EXPECT_EQ(cli_iMaxBPS, acase[i].iBPS);
  }
  // The variable's value is the choice shown.
  cli_iMaxBPS = 11000;
  menCloseAllScreens();
  menDeleteClosedScreens();
  pms = OpenOptions();
  ASSERT_NE(pms, nullptr);
  // 11000 belongs to the second choice, which has index 1.
  EXPECT_EQ(Find<CMultichoiceWidget>(pms, "NetworkSpeedMultichoice")->GetCurrentChoice(), 1);
}

TEST_F(MultiplayerOptions, TheModelRowNamesTheProfilesModelOrTheDefault) {
  // A reference to the shared list of models, not a copy. The entries are kept aside and put back
  // at the end, so that other tests find the list unchanged.
  CStaticStackArray<SPlayerModelInfo> &apmi = gdmGetPlayerModelList();
  CStaticStackArray<SPlayerModelInfo> apmiWas;
  for (INDEX i = 0; i < apmi.Count(); i++) apmiWas.Push() = apmi[i];
  apmi.Clear();
  SPlayerModelInfo &pmi = apmi.Push();
  pmi.pmi_strName = "Velda";
  pmi.pmi_strFileName = "Content/BrovikVimo/Models/Player/Velda/Velda.mdl";
  // The file name is compared without regard to case, so both spellings of the path give "Velda".
  // A path that is not in the list gives the default name instead of an empty row.
  const struct {
    const char *strModel;
    const char *strShown;
  } acase[] = {{"Content/BrovikVimo/Models/Player/Velda/Velda.mdl", "Velda"},
               {"content/brovikvimo/models/player/velda/VELDA.mdl", "Velda"},
               {"Content/Elsewhere.mdl", "Brovik Jorr"}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strModel);
    prj_strGameOptionMultiplayerModel = c.strModel;
    CMSMultiplayerOptions *pms = OpenOptions();
    ASSERT_NE(pms, nullptr);
    EXPECT_STREQ(pms->ms_plwPlayerModel->wid_mtxtText.GetDisplayText(), c.strShown);
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
  // Emptied before the kept entries return, as otherwise "Velda" would stay in front of them.
  apmi.Clear();
  for (INDEX i = 0; i < apmiWas.Count(); i++) apmi.Push() = apmiWas[i];
}

TEST_F(MultiplayerOptions, TheNameReachesTheVariableAndThePlayerAndIsSavedOnlyForASignedInProfile) {
  // The fakes are linked from the world info to the game info, the brain and the puppet, which is
  // the way from the running game to the player whose names are noted.
  CMpoPuppet pup;
  fgm::CFakeBrain brain;
  fgm::CFakeGameInfo gi;
  fgm::CFakeWorldInfo wi;
  brain.fb_ppup = &pup;
  gi.fgi_pBrain = &brain;
  wi.fwi_pgi = &gi;
  wldSetWorldInfo(&wi);
  // Clears the world info however the test ends, even by a failed assertion. Declared after the
  // fakes, it is destroyed before them, so the global never points at a dead object.
  struct SMpoForgetWorldInfo {
    ~SMpoForgetWorldInfo() { wldSetWorldInfo(nullptr); }
  } fwi;
  CPlayerController *ppc = new CPlayerController;
  ppc->plc_iLocalPlayer = PLAYER_INDEX_LOCAL;
  if_ppi->pi_picController = ppc;

  const struct {
    const char *strCase;
    BOOL bSignedIn;
    const char *strTyped;
    const char *strKept;
  } acase[] = {
    {"temporary", FALSE, "Ana", "Ana"},
    {"signed in", TRUE, "Bo", "Bo"},
    // The limit holds for a caller by name too.
    {"too long", TRUE, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
    {"empty", TRUE, "", ""},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    // Removed in every round, so a file found at the end was saved by that round's change.
    std::filesystem::remove(osf_psf->Path("PlayerProfile.dat"));
    // The temporary case has to come first, since nothing in the loop goes back to it. The first
    // signed-in case creates the profile and the later ones go on using it.
    if (c.bSignedIn && prjIsTemporaryProfile(prjGetPlayerProfile())) ASSERT_NE(prjCreateDefaultProfile(), nullptr);
    CPlayerProfile *ppp = prjGetPlayerProfile();
    ASSERT_NE(ppp, nullptr);
    ASSERT_EQ(prjIsTemporaryProfile(ppp), !c.bSignedIn);
    // Differs from every name typed below, so an unchanged variable would show, in the empty case
    // as well.
    prj_strGameOptionPlayerName = "Before";
    CMSMultiplayerOptions *pms = OpenOptions();
    ASSERT_NE(pms, nullptr);
    // Cleared after opening, so that only the names handed over by the edit are counted.
    pup.mp_astrNames.clear();
    // Goes straight to the handler, past the editor and its limit. The long name has 27
    // characters, the alphabet and a 0, and is cut to its first 25, ending in Y.
    pms->PlayerName_SetText(pms->ms_plwPlayerName, c.strTyped);
    // Saving is done by a job, so the file can be looked for only after the jobs have finished.
    gdmWaitForJobs();
    EXPECT_STREQ(pms->ms_plwPlayerName->wid_mtxtText.GetStoredText(), c.strKept);
    EXPECT_STREQ(prj_strGameOptionPlayerName, c.strKept);
    EXPECT_STREQ(ppp->GetPlayerName(), c.strKept);
    // Exactly one hand-over for each edit, with the shortened name and not the typed one. An empty
    // name is handed over too.
    EXPECT_EQ(pup.mp_astrNames, std::vector<std::string>{c.strKept});
    EXPECT_EQ(osf_psf->Exists("PlayerProfile.dat"), (bool)c.bSignedIn);
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
  // The game ends while the fakes it refers to are still alive.
  if_ppi->StopGame();
}

}  // namespace
