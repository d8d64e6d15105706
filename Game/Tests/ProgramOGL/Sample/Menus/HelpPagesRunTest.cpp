// The help pages in the menu run, as a player reaches them: the program
// starts on the sample content at 1280 x 720 without a level; Enter at the
// start screen, Options in the main menu, How to Play in the options, and
// Continue bring the second page, whose captions name the player's keys for
// quick save and use. The picture of the page with the keyboard, and again
// once a game pad (a virtual one of SDL's) has been pressed: the two
// captions with key names are drawn anew with the pad's buttons, the caption
// without one stays as it was, and the page's pictures show. Return on the
// last page closes all four pages. The program runs in this process under
// SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Screens/Help/HelpScreens.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Start/KeyNames.h"
#include "Game/Menus/Screens/Start/MainMenu.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Tests/VirtualPads.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr PIX HPR_WIDTH = 1280, HPR_HEIGHT = 720;
// Frames between two keys, and seconds a page is left to show all its
// lines before its picture.
constexpr INDEX HPR_KEY_FRAMES = 6;
constexpr FLOAT HPR_SETTLE_SECONDS = 2.0f;

enum EHelpRunStep {
  HPR_START, HPR_MAIN_MENU, HPR_OPTIONS, HPR_PAGE1, HPR_KEYBOARD, HPR_PAD, HPR_PAD_SHOT, HPR_LAST_PAGE, HPR_CLOSED,
  HPR_DONE
};

struct SHelpRun {
  EHelpRunStep hr_eStep = HPR_START;
  Time hr_tmStep = Time{0};
  INDEX hr_ctStepFrames = 0, hr_ctKeys = 0;
  std::string hr_strFailed;
  // The captions as set, and the keys the profile binds, per device.
  std::vector<std::string> hr_astrKeyboard, hr_astrPad;
  std::string hr_strSaveKey, hr_strUseKey, hr_strSavePad, hr_strUsePad;
  // Where the captions, their first lines and the pictures lie.
  std::vector<prg::SPicRegion> hr_argCaptions, hr_argFirstLines, hr_argPictures;
  std::vector<ULONG> hr_aulKeyboard, hr_aulPad;
  SVirtualPad hr_vp;
  BOOL hr_bPadAttached = FALSE;
  std::string hr_strOnTopAfterReturn;
};
SHelpRun hpr_hr;

FLOAT SecondsInStep(void) { return timToSeconds(timGetRealTime() - hpr_hr.hr_tmStep); }

void NextStep(EHelpRunStep eStep) {
  hpr_hr.hr_eStep = eStep;
  hpr_hr.hr_tmStep = timGetRealTime();
  hpr_hr.hr_ctStepFrames = 0;
  hpr_hr.hr_ctKeys = 0;
}

void Fail(const std::string &strWhy) {
  hpr_hr.hr_strFailed = strWhy;
  NextStep(HPR_DONE);
  sys_iQuitAfterFrames = 1;
}

// Down a few frames apart until the screen's focus is a link to the class;
// then Enter, and true.
BOOL OpenLink(CMenuScreen *pms, const char *strScreen) {
  if (pms == nullptr || SecondsInStep() < 1.0f || hpr_hr.hr_ctStepFrames % HPR_KEY_FRAMES != 0) return FALSE;
  const CLinkWidget *plkw = dynamic_cast<const CLinkWidget *>(pms->GetFocusedWidget());
  if (plkw != nullptr && plkw->wid_idScreenMenu == IDENT(strScreen)) {
    prg::PressKey(SDL_SCANCODE_RETURN);
    return TRUE;
  }
  if (++hpr_hr.hr_ctKeys > 30) {
    Fail(std::string("never focused the link to ") + strScreen);
    return FALSE;
  }
  prg::PressKey(SDL_SCANCODE_DOWN);
  return FALSE;
}

std::vector<std::string> Captions(CMSHelp2 *pms) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < pms->ms_hcCaptions.hc_ctCaptions; i++) {
    astr.push_back(pms->ms_hcCaptions.hc_aptwCaptions[i]->GetDisplayText().ConstData());
  }
  return astr;
}

std::string KeyOf(const char *strCommand, const char *strDevice) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  if (pib == nullptr || pib->ip_pibi == nullptr) return "";
  return menGetCommandKeyName(*pib->ip_pibi, inpFindDevice(strDevice), strCommand).ConstData();
}

prg::SPicRegion RegionOf(const CWidget *pwid) {
  const Box2l box = widGetPixelRect(pwid);
  return prg::SPicRegion{box.x0, box.y0, box.x1, box.y1};
}

void MeasurePage(CMSHelp2 *pms) {
  hpr_hr.hr_argCaptions.clear();
  hpr_hr.hr_argFirstLines.clear();
  hpr_hr.hr_argPictures.clear();
  for (INDEX i = 0; i < pms->ms_hcCaptions.hc_ctCaptions; i++) {
    const CTextWidget *ptw = pms->ms_hcCaptions.hc_aptwCaptions[i];
    hpr_hr.hr_argCaptions.push_back(RegionOf(ptw));
    // The line that names the key.
    prg::SPicRegion rgLine = RegionOf(ptw);
    rgLine.pr_y1 = rgLine.pr_y0 + (PIX)std::ceil(ptw->wid_fFontSize * widGetMenuScale(pms));
    hpr_hr.hr_argFirstLines.push_back(rgLine);
    const CWidget *pwidColumn = ptw->GetParent();
    for (INDEX j = 0; pwidColumn != nullptr && j < pwidColumn->wid_cwidWidgets.Count(); j++) {
      if (dynamic_cast<const CImageWidget *>(pwidColumn->wid_cwidWidgets[j]) != nullptr) {
        hpr_hr.hr_argPictures.push_back(RegionOf(pwidColumn->wid_cwidWidgets[j]));
      }
    }
  }
}

void OnFrame(void *) {
  SHelpRun &hr = hpr_hr;
  if (hr.hr_eStep == HPR_DONE) return;
  if (++hr.hr_ctStepFrames > 900) return Fail("a step waited too long: " + std::to_string(hr.hr_eStep));
  CMenuScreen *pms = menGetActiveScreen();
  const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
  switch (hr.hr_eStep) {
    case HPR_START:
      if (strScreen != "CStartScreenMenu" || !prg::ShowsText(pms->ms_pwidRoot, "Press any key to start")) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      NextStep(HPR_MAIN_MENU);
      return;
    case HPR_MAIN_MENU:
      if (strScreen != "CMainMenu" || !OpenLink(pms, MEN_OPTIONS_CLASS)) return;
      NextStep(HPR_OPTIONS);
      return;
    case HPR_OPTIONS:
      if (strScreen != "CMSOptions" || !OpenLink(pms, MEN_HELP_CLASS)) return;
      NextStep(HPR_PAGE1);
      return;
    case HPR_PAGE1:
      if (strScreen != "CMSHelp" || SecondsInStep() < 1.0f) return;
      prg::PressKey(SDL_SCANCODE_RETURN);
      NextStep(HPR_KEYBOARD);
      return;
    case HPR_KEYBOARD: {
      auto *pmsPage = dynamic_cast<CMSHelp2 *>(pms);
      if (pmsPage == nullptr || SecondsInStep() < HPR_SETTLE_SECONDS) return;
      hr.hr_astrKeyboard = Captions(pmsPage);
      hr.hr_strSaveKey = KeyOf("plcmdQuickSave", INP_KEYBOARD_MOUSE);
      hr.hr_strUseKey = KeyOf("plcmdUse", INP_KEYBOARD_MOUSE);
      MeasurePage(pmsPage);
      svtTakeScreenShot(hr.hr_aulKeyboard);
      NextStep(HPR_PAD);
      return;
    }
    case HPR_PAD: {
      // The pad arrives, and its direction pad's Down is pressed and let go.
      if (hr.hr_ctStepFrames == 2) {
        hr.hr_bPadAttached = hr.hr_vp.Attach();
        if (!hr.hr_bPadAttached) return Fail("SDL made no virtual game pad");
      }
      if (hr.hr_ctStepFrames == 2 + HPR_KEY_FRAMES) hr.hr_vp.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
      if (hr.hr_ctStepFrames == 2 + 2 * HPR_KEY_FRAMES) hr.hr_vp.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
      if (!menIsInputMode(MEN_INPUT_MODE_GAMEPAD)) return;
      NextStep(HPR_PAD_SHOT);
      return;
    }
    case HPR_PAD_SHOT: {
      auto *pmsPage = dynamic_cast<CMSHelp2 *>(pms);
      if (pmsPage == nullptr) return Fail("the pad's press left the second page");
      // The captions follow within a frame; the picture waits for the lines.
      if (hr.hr_ctStepFrames == 1) hr.hr_astrPad = Captions(pmsPage);
      if (SecondsInStep() < HPR_SETTLE_SECONDS) return;
      hr.hr_strSavePad = KeyOf("plcmdQuickSave", INP_GAMEPAD_ROUTER);
      hr.hr_strUsePad = KeyOf("plcmdUse", INP_GAMEPAD_ROUTER);
      svtTakeScreenShot(hr.hr_aulPad);
      prg::PressKey(SDL_SCANCODE_RETURN);
      NextStep(HPR_LAST_PAGE);
      return;
    }
    case HPR_LAST_PAGE:
      // Continue on the third page, then Return on the last.
      if (SecondsInStep() < 0.5f || hr.hr_ctStepFrames % HPR_KEY_FRAMES != 0) return;
      if (strScreen == "CMSHelp3" || strScreen == "CMSHelp4") {
        prg::PressKey(SDL_SCANCODE_RETURN);
        if (strScreen == "CMSHelp4") NextStep(HPR_CLOSED);
        else hr.hr_tmStep = timGetRealTime();
      }
      return;
    case HPR_CLOSED:
      if (hr.hr_ctStepFrames < 30) return;
      hr.hr_strOnTopAfterReturn = strScreen;
      NextStep(HPR_DONE);
      sys_iQuitAfterFrames = 1;
      return;
    case HPR_DONE: return;
  }
}

std::string Replaced(std::string str, const std::string &strFrom, const std::string &strTo) {
  const size_t i = str.find(strFrom);
  if (i != std::string::npos) str.replace(i, strFrom.size(), strTo);
  return str;
}

TEST(ProgramHelpPages, TheSecondPageNamesThePlayersKeysAndThePadsButtonsOnceAPadIsUsed) {
  char strFolder[] = "/tmp/VimoHelpPagesXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  // The options file of an earlier run.
  std::ofstream(std::string(strFolder) + "/BrovikVimo.ini") << "men_bDetectVideoChange=0;\n";
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, HPR_WIDTH, HPR_HEIGHT);
  hpr_hr = SHelpRun();
  prg::RunProgram(
    strFolder, "HelpPages", "+width 1280 +height 720 +fullscreen 0 +winwidth 1280 +winheight 720 +sys_iQuitAfterFrames 4000",
    OnFrame);
  if (hpr_hr.hr_bPadAttached) hpr_hr.hr_vp.Detach();
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/HelpPages.log");
  ASSERT_EQ(hpr_hr.hr_strFailed, "") << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  ASSERT_EQ(hpr_hr.hr_eStep, HPR_DONE) << strLog;

  // The player's own keys, then the pad's buttons, in the captions.
  const std::string strSave = "Save ({plcmdQuickSave}) regularly so you don't lose much progress when you die.";
  const std::string strUse = "Use ({plcmdUse}) switches and levers to unlock doors and passages.";
  ASSERT_EQ(hpr_hr.hr_astrKeyboard.size(), 3u);
  ASSERT_EQ(hpr_hr.hr_astrPad.size(), 3u);
  EXPECT_EQ(hpr_hr.hr_strSaveKey, "F6");
  EXPECT_FALSE(hpr_hr.hr_strSavePad.empty());
  EXPECT_FALSE(hpr_hr.hr_strUsePad.empty());
  EXPECT_EQ(hpr_hr.hr_astrKeyboard[1], Replaced(strSave, "{plcmdQuickSave}", hpr_hr.hr_strSaveKey));
  EXPECT_EQ(hpr_hr.hr_astrKeyboard[2], Replaced(strUse, "{plcmdUse}", hpr_hr.hr_strUseKey));
  EXPECT_EQ(hpr_hr.hr_astrPad[1], Replaced(strSave, "{plcmdQuickSave}", hpr_hr.hr_strSavePad));
  EXPECT_EQ(hpr_hr.hr_astrPad[2], Replaced(strUse, "{plcmdUse}", hpr_hr.hr_strUsePad));
  EXPECT_EQ(hpr_hr.hr_astrPad[0], hpr_hr.hr_astrKeyboard[0]);

  // What the pictures show: text in every caption; the two with key names
  // drawn anew for the pad, the other as before; the page's pictures.
  ASSERT_EQ(hpr_hr.hr_aulKeyboard.size(), (size_t)(HPR_WIDTH * HPR_HEIGHT)) << "no picture with the keyboard";
  ASSERT_EQ(hpr_hr.hr_aulPad.size(), (size_t)(HPR_WIDTH * HPR_HEIGHT)) << "no picture with the pad";
  ASSERT_EQ(hpr_hr.hr_argCaptions.size(), 3u);
  ASSERT_EQ(hpr_hr.hr_argPictures.size(), 3u);
  for (size_t i = 0; i < 3; i++) {
    const prg::SPicRegion &rg = hpr_hr.hr_argCaptions[i];
    ASSERT_GT(rg.pr_x1 - rg.pr_x0, 100) << i;
    ASSERT_GT(rg.pr_y1 - rg.pr_y0, 20) << i;
    EXPECT_GT(svtEdgeShare(hpr_hr.hr_aulKeyboard, rg, 24), 0.02f) << "caption " << i << " " << strFolder;
    EXPECT_GT(svtEdgeShare(hpr_hr.hr_aulPad, rg, 24), 0.02f) << "caption " << i << " " << strFolder;
    // The first lines hold the keys' names.
    const FLOAT fChanged = svtDifferentShare(hpr_hr.hr_aulKeyboard, hpr_hr.hr_aulPad, hpr_hr.hr_argFirstLines[i]);
    if (i == 0) EXPECT_LT(fChanged, 0.001f) << strFolder;
    else EXPECT_GT(fChanged, 0.01f) << "caption " << i << ": " << hpr_hr.hr_astrPad[i] << " " << strFolder;
    EXPECT_GT(svtEdgeShare(hpr_hr.hr_aulKeyboard, hpr_hr.hr_argPictures[i], 24), 0.01f) << "picture " << i;
  }
  // Return on the last page: the options are on top again.
  EXPECT_EQ(hpr_hr.hr_strOnTopAfterReturn, "CMSOptions");
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
