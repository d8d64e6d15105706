// The help chain's closing, the graphics options' chosen resolution and the
// player model's choice.

#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Options/HelpScreens.h"
#include "Game/Menus/Screens/Options/OptionScreens.h"
#include "Game/Menus/Screens/Options/PlayerModelScreen.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

class OptionScreens : public wts::WidgetFixture {
protected:
  std::vector<CMenuScreen *> os_apms;

  void TearDown() override {
    for (CMenuScreen *pms : os_apms) {
      if (menGetScreenStack().Contains(pms)) pms->Close(0);
    }
    menDeleteClosedScreens();
    wts::WidgetFixture::TearDown();
  }
  template<class T> T *Push(void) {
    T *pms = new T;
    os_apms.push_back(pms);
    MakeTop(pms);
    return pms;
  }
};

TEST_F(OptionScreens, TheLastHelpPageClosesFourScreensOnlyAboveTheExactChain) {
  // The pages below the last one, bottom first: 1 CMSHelp, 2 CMSHelp2, 3 CMSHelp3.
  const std::vector<std::pair<const char *, std::vector<INDEX>>> acase = {
    {"exact chain", {1, 2, 3}}, {"no first page", {2, 3}}, {"pages swapped", {1, 3, 2}}, {"a page twice", {2, 2, 3}}};
  for (const auto &c : acase) {
    std::vector<CMenuScreen *> apmsBelow;
    for (INDEX i : c.second) {
      if (i == 1) apmsBelow.push_back(Push<CMSHelp>());
      if (i == 2) apmsBelow.push_back(Push<CMSHelp2>());
      if (i == 3) apmsBelow.push_back(Push<CMSHelp3>());
    }
    CMSHelp4 *pms4 = Push<CMSHelp4>();
    const BOOL bExact = c.second == std::vector<INDEX>{1, 2, 3};
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    pms4->CloseHelpChain();
    EXPECT_EQ(menGetScreenStack().Contains(pms4), !bExact) << c.first;
    for (CMenuScreen *pms : apmsBelow) EXPECT_EQ(menGetScreenStack().Contains(pms), !bExact) << c.first;
    EXPECT_EQ(menGetScreenStack().mss_pmsTop, bExact ? wf_pms : pms4) << c.first;
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + (bExact ? 0 : 1)) << c.first;
    // The next case starts above the fixture's own screen.
    for (CMenuScreen *pms : os_apms) {
      if (menGetScreenStack().Contains(pms)) pms->Close(0);
    }
    menDeleteClosedScreens();
    os_apms.clear();
  }
}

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
  pms->ms_pwidRoot = pmw;
  pms->ms_hmwResolution = pmw;
  for (const SCase &c : acase) {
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
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pmw->wid_iSelectedItem = 1;
  PIX pixWidth = 7, pixHeight = 7;
  EXPECT_FALSE(pms->GetSelectedResolution(pixWidth, pixHeight));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

class PlayerModelChoice : public OptionScreens {
protected:
  CString pmc_strModelWas;
  CPlayerProfile *pmc_pppWas = nullptr;
  CPlayerProfile *pmc_ppp = nullptr;
  CMSPlayerModel *pmc_pms = nullptr;

  void SetUp() override {
    OptionScreens::SetUp();
    pmc_strModelWas = prj_strGameOptionMultiplayerModel;
    pmc_pppWas = prjGetPlayerProfile();
    // The temporary profile is stored, never saved.
    pmc_ppp = prjNewPlayerProfile(PRJ_TEMPORARY_PROFILE_NAME);
    pmc_ppp->pp_strName = PRJ_TEMPORARY_PROFILE_NAME;
    prjSetPlayerProfile(pmc_ppp);
    SPlayerModelInfo &pmi = gdmGetPlayerModelList().Push();
    pmi.pmi_strFileName = "Content/BrovikVimo/Models/Player/Screensa/Screensa.mdl";
    pmi.pmi_pmcModel = new (mdTypeOf<CDummyResource>()) CDummyResource;
    pmc_pms = Push<CMSPlayerModel>();
    pmc_pms->ms_plwModels = new CListWidget;
    pmc_pms->ms_plwModels->SetMenuScreen(pmc_pms);
    pmc_pms->ms_pwidRoot = pmc_pms->ms_plwModels;
  }
  void TearDown() override {
    gdmGetPlayerModelList().Clear();
    prjSetPlayerProfile(pmc_pppWas);
    prjDestroyProfile(pmc_ppp);
    prj_strGameOptionMultiplayerModel = pmc_strModelWas;
    OptionScreens::TearDown();
  }
  CWidget *Button(INDEX iModel) {
    CWidget *pwid = NewWidget(pmc_pms->ms_plwModels, wts::WTS_FULL, "PlayerModel");
    CPlayerModelData *ppmd = new CPlayerModelData;
    ppmd->pmd_iModel = iModel;
    pwid->wid_pwcd = ppmd;
    return pwid;
  }
};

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
