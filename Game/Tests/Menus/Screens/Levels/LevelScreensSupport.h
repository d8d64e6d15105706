#pragma once
// The episode and level screens over the frame fixture: a level list of
// four episodes (one with only locked levels, one whose info file is the
// demo's), custom levels, a profile of the test's own, the game-data jobs
// and stand-ins for the screens the level screens open or look for. The
// game type, the level, the cheat level and the profile are put back.

#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Levels/ChooseEpisode.h"
#include "Game/Menus/Screens/Levels/EpisodeLevels.h"
#include "Game/Menus/Screens/Levels/EpisodeLevelList.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Game/Project/GameConstants.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <string>
#include <vector>

namespace lst {

// Stand-ins for the difficulty and vote screens, declared only while the
// game has no class of the name.
class CLevelsTestDifficulty : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
};
class CLevelsTestInitiateVote : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
};
void DeclareLevelsTestScreens(void);

// The episodes' levels: "First" has a free and a locked level (the locked
// one's episode in other letter case), "Sealed" only a locked one, the demo
// episode one level; the custom levels are LST_CUSTOM_LEVELS, numbered.
#define LST_LEVEL_FREE "Content/BrovikVimo/Levels/First/Free.wld"
#define LST_LEVEL_LOCKED "Content/BrovikVimo/Levels/First/Locked.wld"
#define LST_LEVEL_SEALED "Content/BrovikVimo/Levels/Sealed/Only.wld"
#define LST_LEVEL_DEMO "Content/BrovikVimo/Levels/Z0_DemoZoziru/Demo.wld"
#define LST_CUSTOM_LEVELS 30
std::string CustomLevel(INDEX i);
void FillTestLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &aei);

class LevelScreensFixture : public frt::FrameFixture {
protected:
  EGameType ls_gtWas = GT_NONE;
  CString ls_strLevelWas;
  INDEX ls_iCheatsWas = 0;
  CPlayerProfile *ls_pppWas = nullptr;
  CPlayerProfile *ls_ppp = nullptr;

  void SetUp(void) override {
    FrameFixture::SetUp();
    DeclareLevelsTestScreens();
    dbgRearmCodeGuardSites();
    ls_gtWas = gam_gtGameType;
    ls_strLevelWas = gam_strLevel;
    ls_iCheatsWas = cht_bEnableCheats;
    cht_bEnableCheats = 0;
    gam_gtGameType = GT_SINGLEPLAYER;
    svcStartGameDataJobs();
    svcStartResourceLoader();
    gdmSetLevelListFiller(FillTestLevels);
    StartLevelListLoading();
    ls_pppWas = prjGetPlayerProfile();
    ls_ppp = new CPlayerProfile;
    prjSetPlayerProfile(ls_ppp);
  }
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    StopLevelListLoading();
    gdmWaitForJobs();
    svcStopResourceLoader();
    svcStopGameDataJobs();
    gdmSetLevelListFiller(nullptr);
    prjSetPlayerProfile(ls_pppWas);
    delete ls_ppp;
    gam_gtGameType = ls_gtWas;
    gam_strLevel = ls_strLevelWas;
    cht_bEnableCheats = ls_iCheatsWas;
    FrameFixture::TearDown();
  }
  // Pushes the screen and lays it out at 640 x 480.
  template<class T> T *Push(const char *strClass, const CMenuParamHolder *pmph = nullptr) {
    T *pms = dynamic_cast<T *>(menPushScreen(strClass, pmph));
    if (pms != nullptr) Layout(pms);
    return pms;
  }
  static void Layout(CMenuScreen *pms) {
    pms->ms_vClientSize = Vector2l(640, 480);
    pms->LayoutRoot();
  }
  CMSEpisodeLevels *PushEpisode(const char *strEpisode) {
    CMenuParamHolder mph;
    mph.SetNamedValue("EpisodeName", CVariant::FromString(strEpisode));
    return Push<CMSEpisodeLevels>("CMSEpisodeLevels", &mph);
  }
  // The captions of the list's rows, in order.
  static std::vector<std::string> Captions(const CListWidget *plw) {
    std::vector<std::string> astr;
    if (plw == nullptr) return astr;
    for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
      if (auto *pbw = dynamic_cast<const CButtonWidget *>(plw->wid_cwidWidgets[i])) {
        astr.emplace_back(pbw->GetTitleText().ConstData());
      }
    }
    return astr;
  }
  // The row of the level's world; null when not listed.
  static CButtonWidget *Row(const CListWidget *plw, const char *strWorld) {
    for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
      auto *pwtcd = dynamic_cast<CWidgetTextCustomData *>(plw->wid_cwidWidgets[i]->GetCustomData());
      if (pwtcd != nullptr && pwtcd->wtcd_str == strWorld) return dynamic_cast<CButtonWidget *>(plw->wid_cwidWidgets[i]);
    }
    return nullptr;
  }
  // A record of the test's profile for the world.
  CProfileLevelStats &Record(const char *strWorld) {
    CProfileLevelStats &pls = ls_ppp->pp_aplsLevelsStats.Push();
    pls.pls_strLevelPath = strWorld;
    return pls;
  }
};

}  // namespace lst
