#pragma once
// The performance half of a program test's options run, as a player makes
// it from the options screen: Down to the "Performance" row and Enter; on
// the performance screen Down to the GPU speed row and Right, which moves it
// from Medium to High and executes "GPU-QL4.cfg"; then Back, which asks
// "KeepSettings", and Yes, after which the options screen is on top again.
// Step runs once a frame from the frame the options screen is on top; it is
// done when that screen is on top again, or has failed and says why.

#include "Game/Tests/ProgramOGL/MenuScreens.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Options/Performance/PerformanceScreen.h"
#include "Game/Menus/Screens/Options/Performance/QualitySummary.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include <string>

namespace prg {

class CPerformanceStage {
public:
  enum EStep { PS_TO_ROW, PS_ON_SCREEN, PS_TO_GPU, PS_HIGH, PS_ASKED, PS_DONE, PS_FAILED };
  EStep ps_eStep = PS_TO_ROW;
  std::string ps_strFailure;
  // Seen right after the Right: the level and a value of "GPU-QL4.cfg".
  INDEX ps_iGPUSpeed = -1;
  INDEX ps_iShadowSize = -1;
  std::string ps_strGPUChoice;
  // The question Back asked.
  std::string ps_strQuestion;

  BOOL IsOver(void) const { return ps_eStep == PS_DONE || ps_eStep == PS_FAILED; }

  void Step(void) {
    CMenuScreen *pms = menGetActiveScreen();
    const std::string strScreen = pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
    if (IsOver() || timToSeconds(timGetRealTime() - ps_tmStep) < 0.3f) return;
    switch (ps_eStep) {
      case PS_TO_ROW: {
        if (strScreen != "CMSOptions") return Fail("not on the options screen but on " + strScreen);
        const CLinkWidget *plkw = dynamic_cast<const CLinkWidget *>(pms->GetFocusedWidget());
        if (plkw != nullptr && plkw->wid_idScreenMenu == IDENT(MEN_PERFORMANCE_CLASS)) {
          PressKey(SDL_SCANCODE_RETURN);
          return Next(PS_ON_SCREEN);
        }
        return Press(SDL_SCANCODE_DOWN, "the Performance row never had the focus");
      }
      case PS_ON_SCREEN:
        if (strScreen != MEN_PERFORMANCE_CLASS) {
          return ++ps_ctKeys > 20 ? Fail("Enter on the row opened " + strScreen) : (void)0;
        }
        return Next(PS_TO_GPU);
      case PS_TO_GPU: {
        CMSPerformance *pmsPerformance = dynamic_cast<CMSPerformance *>(pms);
        if (pmsPerformance == nullptr) return Fail("the performance screen left early for " + strScreen);
        if (pms->GetFocusedWidget() == pmsPerformance->ms_pmwGPUSpeed) {
          PressKey(SDL_SCANCODE_RIGHT);
          return Next(PS_HIGH);
        }
        return Press(SDL_SCANCODE_DOWN, "the GPU speed row never had the focus");
      }
      case PS_HIGH: {
        CMSPerformance *pmsPerformance = dynamic_cast<CMSPerformance *>(pms);
        if (pmsPerformance == nullptr) return Fail("Right left the performance screen for " + strScreen);
        ps_iGPUSpeed = prj_iGPUSpeed;
        ps_iShadowSize = shb_pixMaxShadowSize;
        const CMultichoiceWidget *pmw = pmsPerformance->ms_pmwGPUSpeed;
        ps_strGPUChoice = pmw->GetChoiceText(pmw->GetCurrentChoice()).ConstData();
        PressKey(SDL_SCANCODE_ESCAPE);
        return Next(PS_ASKED);
      }
      case PS_ASKED: {
        if (strScreen == "CMSOptions") return Next(PS_DONE);
        CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(pms);
        if (pmb == nullptr) return ++ps_ctKeys > 20 ? Fail("Back left " + strScreen + " on top") : (void)0;
        ps_strQuestion = pmb->ms_strMenuName.ConstData();
        // Left until Yes, the box's first button, has the focus; then Enter.
        CAuxButtonHolder *pabh = pmb->GetButtonBar();
        if (pabh != nullptr && pms->GetFocusedWidget() == pabh->GetButton(0)) {
          PressKey(SDL_SCANCODE_RETURN);
          ps_tmStep = timGetRealTime();
          return;
        }
        return Press(SDL_SCANCODE_LEFT, "Yes never had the focus");
      }
      default: return;
    }
  }

private:
  Time ps_tmStep = Time{0};
  INDEX ps_ctKeys = 0;

  void Next(EStep eStep) {
    ps_eStep = eStep;
    ps_ctKeys = 0;
    ps_tmStep = timGetRealTime();
  }
  void Fail(const std::string &strWhy) {
    ps_strFailure = strWhy;
    ps_eStep = PS_FAILED;
  }
  // A key a few frames apart, at most 20 times in a step.
  void Press(SDL_Scancode sc, const char *strWhenTooMany) {
    if (++ps_ctKeys > 20) return Fail(strWhenTooMany);
    PressKey(sc);
    ps_tmStep = timGetRealTime();
  }
};

}  // namespace prg
