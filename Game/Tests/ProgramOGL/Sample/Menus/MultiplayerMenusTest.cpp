// The two entrances to network play as a player reaches them in the running
// program on the sample content at 640 x 480: Enter on the start screen,
// Down to "Cooperative" and Enter opens the cooperative menu with Join Game,
// Start Server and Quick Match; Back, then Options and its Multiplayer
// Options row open the multiplayer options with the player's name, the
// model and the network speed. Each screen is shot with its rows and again
// with them hidden: the rows' boxes are where the pictures differ. The
// program runs in this process under SDL's offscreen driver on Mesa's
// software renderer.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

enum EMultiplayerRunStep {
  MPR_START, MPR_MAIN_MENU, MPR_COOPERATIVE, MPR_COOPERATIVE_BARE, MPR_BACK, MPR_OPTIONS, MPR_MULTIPLAYER,
  MPR_MULTIPLAYER_BARE, MPR_DONE
};

// What a screen showed: its class, the texts of its rows and their boxes.
struct SMprScreen {
  std::string ms_strClass;
  std::vector<std::string> ms_astrRows;
  std::vector<Box2l> ms_aboxRows;
};

struct SMultiplayerRun {
  EMultiplayerRunStep mr_eStep = MPR_START;
  Time mr_tmStep = Time{0};
  INDEX mr_ctKeys = 0;
  std::vector<SMprScreen> mr_ams;
  std::string mr_strStuck;
};
SMultiplayerRun mpr_mr;

FLOAT SecondsInStep(void) { return timToSeconds(timGetRealTime() - mpr_mr.mr_tmStep); }

void NextStep(EMultiplayerRunStep eStep) {
  mpr_mr.mr_eStep = eStep;
  mpr_mr.mr_tmStep = timGetRealTime();
  mpr_mr.mr_ctKeys = 0;
}

void Stuck(const std::string &strWhy) {
  mpr_mr.mr_strStuck = strWhy;
  NextStep(MPR_DONE);
}

// The screen's list of rows under its main panel.
CListWidget *MprRowList(CMenuScreen *pms) {
  CWidget *pwidPanel = pms != nullptr ? CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel")) : nullptr;
  for (INDEX i = 0; pwidPanel != nullptr && i < pwidPanel->wid_cwidWidgets.Count(); i++) {
    if (auto *plw = dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i])) return plw;
  }
  return nullptr;
}

// Notes the shown rows of the screen and takes its picture.
void ShootRows(CMenuScreen *pms) {
  SMprScreen ms;
  ms.ms_strClass = menGetScreenClassName(pms).ConstData();
  CListWidget *plw = MprRowList(pms);
  for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
    CWidget *pwid = plw->wid_cwidWidgets[i];
    if (!pwid->IsVisible()) continue;
    auto *pbw = dynamic_cast<CButtonWidget *>(pwid);
    auto *plbw = dynamic_cast<CLabelWidget *>(pwid);
    auto *pmw = dynamic_cast<CMultichoiceWidget *>(pwid);
    ms.ms_astrRows.emplace_back(pbw != nullptr    ? pbw->GetTitleText().ConstData()
                                : plbw != nullptr ? plbw->GetTitleText().ConstData()
                                : pmw != nullptr  ? pmw->wid_mtxtWidgetText.GetDisplayText().ConstData()
                                                  : pwid->wid_idIdentifier.GetName());
    ms.ms_aboxRows.push_back(widGetPixelRect(pwid));
  }
  mpr_mr.mr_ams.push_back(ms);
  gfuTakeScreenShot();
}

void HideRows(CMenuScreen *pms) {
  CListWidget *plw = MprRowList(pms);
  for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) plw->wid_cwidWidgets[i]->Hide();
}

// Down until the focus is on the widget that the test picks, then Enter.
bool MprFocusAndEnter(CMenuScreen *pms, bool (*pfIsIt)(const CWidget *)) {
  if (SecondsInStep() < 0.3f) return false;
  if (pfIsIt(pms->GetFocusedWidget())) {
    prg::PressKey(SDL_SCANCODE_RETURN);
    return true;
  }
  if (++mpr_mr.mr_ctKeys > 20) {
    Stuck("the row never had the focus on " + std::string(menGetScreenClassName(pms).ConstData()));
    return false;
  }
  prg::PressKey(SDL_SCANCODE_DOWN);
  mpr_mr.mr_tmStep = timGetRealTime();
  return false;
}

bool IsLinkTo(const CWidget *pwid, const char *strScreen) {
  auto *plkw = dynamic_cast<const CLinkWidget *>(pwid);
  return plkw != nullptr && plkw->wid_idScreenMenu == IDENT(strScreen);
}

void OnFrame(void *) {
  CMenuScreen *pms = menGetActiveScreen();
  const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
  if (mpr_mr.mr_tmStep == Time{0}) mpr_mr.mr_tmStep = timGetRealTime();
  if (mpr_mr.mr_eStep != MPR_DONE && SecondsInStep() > 60.0f) Stuck("stuck on " + strScreen);
  switch (mpr_mr.mr_eStep) {
    case MPR_START:
      if (strScreen != "CStartScreenMenu" || !prg::ShowsText(pms->ms_pwidRoot, "Press any key to start")) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      return NextStep(MPR_MAIN_MENU);
    case MPR_MAIN_MENU:
      if (strScreen == "CStartScreenMenu" && SecondsInStep() > 1.0f) {
        prg::PressKey(SDL_SCANCODE_RETURN);
        mpr_mr.mr_tmStep = timGetRealTime();
        return;
      }
      if (strScreen != "CMainMenu") return;
      if (MprFocusAndEnter(pms, [](const CWidget *pwid) {
            return pwid != nullptr && pwid->wid_idIdentifier == IDENT("Cooperative");
          })) {
        NextStep(MPR_COOPERATIVE);
      }
      return;
    case MPR_COOPERATIVE:
    case MPR_MULTIPLAYER: {
      const bool bCoop = mpr_mr.mr_eStep == MPR_COOPERATIVE;
      // Once the screen has come in and its focus has settled.
      if (strScreen != (bCoop ? "CMSCooperative" : "CMSMultiplayerOptions") || SecondsInStep() < 1.5f) return;
      ShootRows(pms);
      return NextStep(bCoop ? MPR_COOPERATIVE_BARE : MPR_MULTIPLAYER_BARE);
    }
    case MPR_COOPERATIVE_BARE:
    case MPR_MULTIPLAYER_BARE:
      // The picture is taken as the frame is shown: the rows go after it.
      if (SecondsInStep() < 0.3f) return;
      if (MprRowList(pms) != nullptr && MprRowList(pms)->wid_cwidWidgets.Count() > 0 &&
          MprRowList(pms)->wid_cwidWidgets[0]->IsVisible()) {
        HideRows(pms);
        return;
      }
      if (SecondsInStep() < 0.8f) return;
      gfuTakeScreenShot();
      if (mpr_mr.mr_eStep == MPR_MULTIPLAYER_BARE) return NextStep(MPR_DONE);
      prg::PressKey(SDL_SCANCODE_ESCAPE);
      return NextStep(MPR_BACK);
    case MPR_BACK:
      if (strScreen != "CMainMenu") return;
      if (MprFocusAndEnter(pms, [](const CWidget *pwid) { return IsLinkTo(pwid, "CMSOptions"); })) {
        NextStep(MPR_OPTIONS);
      }
      return;
    case MPR_OPTIONS:
      if (strScreen != "CMSOptions") return;
      if (MprFocusAndEnter(pms, [](const CWidget *pwid) { return IsLinkTo(pwid, "CMSMultiplayerOptions"); })) {
        NextStep(MPR_MULTIPLAYER);
      }
      return;
    case MPR_DONE:
      // A few frames for the last picture to be written.
      if (SecondsInStep() > 0.5f) sys_iQuitAfterFrames = 1;
      return;
  }
}

std::vector<std::vector<ULONG>> MprShots(const std::filesystem::path &pathShots, PIX pixWidth, PIX pixHeight) {
  std::vector<std::filesystem::path> apath;
  std::error_code ec;
  for (const auto &de : std::filesystem::directory_iterator(pathShots, ec)) apath.push_back(de.path());
  std::sort(apath.begin(), apath.end());
  std::vector<std::vector<ULONG>> aaul;
  for (const auto &path : apath) {
    PIX pixW = 0, pixH = 0;
    std::vector<ULONG> aul;
    if (gfxTestReadTGA(path.string(), pixW, pixH, aul) && pixW == pixWidth && pixH == pixHeight) {
      aaul.push_back(std::move(aul));
    }
  }
  return aaul;
}

TEST(ProgramMultiplayerMenus, TheCooperativeMenuAndTheMultiplayerOptionsShowTheirRows) {
  constexpr PIX pixW = 640, pixH = 480;
  char strFolder[] = "/tmp/VimoMultiplayerMenusXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  std::ofstream(std::string(strFolder) + "/BrovikVimo.ini") << "men_bDetectVideoChange=0;\n";
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  mpr_mr = SMultiplayerRun();
  const INDEX iExit = prg::RunProgram(
    strFolder, "MultiplayerMenus",
    "+width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 3000", OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/MultiplayerMenus.log");
  EXPECT_EQ(mpr_mr.mr_strStuck, "") << strLog;
  ASSERT_EQ(mpr_mr.mr_eStep, MPR_DONE) << strLog;
  EXPECT_EQ(iExit, 0);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;

  ASSERT_EQ(mpr_mr.mr_ams.size(), 2u);
  EXPECT_EQ(mpr_mr.mr_ams[0].ms_strClass, "CMSCooperative");
  EXPECT_EQ(mpr_mr.mr_ams[0].ms_astrRows, (std::vector<std::string>{"Join Game", "Start Server", "Quick Match"}));
  EXPECT_EQ(mpr_mr.mr_ams[1].ms_strClass, "CMSMultiplayerOptions");
  EXPECT_EQ(mpr_mr.mr_ams[1].ms_astrRows,
            (std::vector<std::string>{"Player name:", "Multiplayer Model:", "Network speed:"}));
  const std::vector<std::vector<ULONG>> aaul = MprShots(pathShots, pixW, pixH);
  ASSERT_EQ(aaul.size(), 4u) << "log: " << strFolder;
  for (size_t iScreen = 0; iScreen < 2; iScreen++) {
    const SMprScreen &ms = mpr_mr.mr_ams[iScreen];
    const std::vector<ULONG> &aulRows = aaul[iScreen * 2], &aulBare = aaul[iScreen * 2 + 1];
    EXPECT_GT(prg::DrawnShare(aulRows), 0.5f) << ms.ms_strClass;
    for (size_t iRow = 0; iRow < ms.ms_aboxRows.size(); iRow++) {
      const Box2l &box = ms.ms_aboxRows[iRow];
      SCOPED_TRACE(ms.ms_strClass + " " + ms.ms_astrRows[iRow]);
      ASSERT_TRUE(box.x0 >= 0 && box.x0 < box.x1 && box.x1 <= pixW && box.y0 >= 0 && box.y0 < box.y1 &&
                  box.y1 <= pixH);
      // The row's text is drawn in its box.
      EXPECT_GT(prg::DifferentShare(aulRows, aulBare, pixW, prg::SPicRegion{box.x0, box.y0, box.x1, box.y1}, 24),
                0.02f);
    }
  }
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
