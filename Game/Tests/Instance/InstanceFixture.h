#pragma once
// A running game made for a test, with the game's types declared, the menu
// framework and the interaction steps installed, and a state that records
// what the game hands the current state. Everything it installs it removes.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/States/AppStates.h"
#include "Game/States/MenuState.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Menus/Framework/TestScreens.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <string>
#include <vector>

namespace pit {

// The current state of a test: it stays and notes its input.
class CRecordingState : public CJorrState {
public:
  std::vector<std::string> rs_astrEvents;
  BOOL OnKeyEvent(const ULONG *pulKeyEvent) override {
    rs_astrEvents.push_back("key " + std::to_string(pulKeyEvent[0]) + " " + std::to_string(pulKeyEvent[3]));
    return TRUE;
  }
  BOOL OnMouseEvent(INDEX iKind, PIX pixX, PIX pixY, PIX pixRawX, PIX pixRawY) override {
    rs_astrEvents.push_back("mouse " + std::to_string(iKind) + " " + std::to_string(pixX) + "," +
                            std::to_string(pixY) + " raw " + std::to_string(pixRawX) + "," + std::to_string(pixRawY));
    return TRUE;
  }
};

class InstanceFixture : public GameTypesFixture {
protected:
  CProjectInstance *if_ppi = nullptr;
  CMenuFramework if_mf;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    DeclareTestScreens();
    ScreenEvents().clear();
    ScreenLifecycle().clear();
    menSetFramework(&if_mf);
    prjStartInteractionSteps();
    if_ppi = memNewObject<CProjectInstance>();
  }
  void TearDown(void) override {
    if (if_ppi != nullptr) memDeleteObject(if_ppi);
    if_ppi = nullptr;
    simSetCurrentSimulation(nullptr);
    netSetNetworkInterface(nullptr);
    prjStopInteractionSteps();
    menCloseAllScreens();
    menDeleteClosedScreens();
    menSetFramework(nullptr);
    menGetScreenStack().mss_idInputMode = IDENT(MEN_INPUT_MODE_MOUSE);
    ScreenEvents().clear();
    ScreenLifecycle().clear();
  }
  // A menu state made current without a screen of its own, as between two
  // screens: boxes open over it and notifications may show.
  class CBareMenuState : public CMenuState {
  public:
    CBareMenuState() : CMenuState("", 0.0f, nullptr) { ms_bOpened = TRUE; }
    BOOL Step(void) override { return TRUE; }
    BOOL AllowsNotifications(void) override { return TRUE; }
  };
  void MakeMenuStateCurrent(void) {
    if_ppi->pi_jsqStates.Append(new CBareMenuState);
    if_ppi->pi_jsqStates.ProcessFrame();
  }
  // Appends the state and makes it the current one.
  CRecordingState *MakeRecordingStateCurrent(void) {
    CRecordingState *prs = new CRecordingState;
    if_ppi->pi_jsqStates.Append(prs);
    if_ppi->pi_jsqStates.ProcessFrame();
    return prs;
  }
  // The waiting states, in order: "demo timeout", "block" and "unblock",
  // "menu <screen> <value>".
  std::vector<std::string> QueuedStates(void) const {
    std::vector<std::string> astr;
    const CJorrStateQueue &jsq = if_ppi->pi_jsqStates;
    for (INDEX i = 0; i < jsq.ssq_cssQueue.Count(); i++) {
      const CJorrState *pjs = jsq.ssq_cssQueue[i];
      if (auto *pms = dynamic_cast<const CMenuState *>(pjs)) {
        astr.push_back(std::string("menu ") + pms->ms_strScreen.ConstData() + " " + std::to_string(pms->ms_fFadeTime));
      } else if (dynamic_cast<const CDemoTimeoutState *>(pjs) != nullptr) {
        astr.push_back("demo timeout");
      } else if (auto *pbs = dynamic_cast<const CBlockSimState *>(pjs)) {
        astr.push_back(pbs->bss_bBlock ? "block" : "unblock");
      } else {
        astr.push_back("other");
      }
    }
    return astr;
  }
};

}  // namespace pit
