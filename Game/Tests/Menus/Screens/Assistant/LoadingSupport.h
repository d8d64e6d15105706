#pragma once
// The loading screen over the assistant browser's test game: the world is
// on its way (the simulation has none until the test gives it), the game
// notes what it is told, and a progress function answers what the test
// says.

#include "Game/Tests/Menus/Screens/Assistant/BrowserSupport.h"
#include "Game/Menus/Screens/Assistant/LoadingScreen.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include <string>
#include <vector>

namespace lsct {

// What the scripted progress function answers, and how often it was asked.
struct SScriptedLoad {
  EProgressFuncResult sl_pfr = PFR_RUNNING;
  FLOAT sl_fProgress = 0.0f;
  INDEX sl_ctCalls = 0;
};
inline SScriptedLoad lsct_sl;
inline EProgressFuncResult ScriptedLoad(CString &strText, FLOAT &fProgress) {
  (void)strText;
  lsct_sl.sl_ctCalls++;
  fProgress = lsct_sl.sl_fProgress;
  return lsct_sl.sl_pfr;
}

// The running game's ear for messages: each with its arguments' count.
class CLoadingNotedMessages : public CNullProjectInstance {
public:
  std::vector<std::string> nm_astrMessages;
  void OnMessage(const char *strMessage, const CVariantList &vl) override {
    nm_astrMessages.push_back(std::string(strMessage) + " " + std::to_string(vl.vl_avnt.Count()));
  }
};

// A network game of one role.
class CLoadingNetwork : public CNetworkInterface {
public:
  BOOL ln_bServer = FALSE, ln_bClient = FALSE, ln_bDemo = FALSE;
  BOOL IsServer(void) const override { return ln_bServer; }
  BOOL IsClient(void) const override { return ln_bClient; }
  BOOL IsPlayingDemo(void) const override { return ln_bDemo; }
};

class LoadingFixture : public orvt::BrowserFixture {
protected:
  CLoadingNotedMessages lf_nm;
  IProjectInstance *lf_pasBefore = nullptr;
  CLoadingNetwork lf_net;

  void SetUp(void) override {
    BrowserFixture::SetUp();
    lf_pasBefore = appGetCurrentState();
    appSetCurrentState(&lf_nm);
    Sim().sim_pwoWorld = nullptr;
    lsct_sl = SScriptedLoad();
  }
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    netSetNetworkInterface(nullptr);
    Sim().sim_pwlLoader->Reset();
    Sim().SetHolding(TRUE);
    appSetCurrentState(lf_pasBefore);
    BrowserFixture::TearDown();
  }
  CSimulation &Sim(void) { return *ecf_game.pi_psimSimulation; }
  CMSLoading2 *Loading(void) const { return dynamic_cast<CMSLoading2 *>(bf_pms); }
  // The loading screen as the game opens it: the continue button, and
  // locked to the statistics when asked for.
  CMSLoading2 *OpenLoading(BOOL bLockToStats = FALSE, FLoadingProgressFunc pfProgress = ScriptedLoad) {
    CMenuParamHolder mph;
    mph.SetNamedValue("MenuParam.ContinueButton", CVariant::FromString("TRUE"));
    if (bLockToStats) {
      mph.SetNamedValue("MenuParam.DesiredTheme", CVariant::FromString("Statistics"));
      mph.SetNamedValue("MenuParam.LockToStats", CVariant::FromString("TRUE"));
    }
    bf_pms = dynamic_cast<CMSOrvanta2 *>(menPushScreen(MEN_LOADING_SCREEN_CLASS, &mph));
    CMSLoading2 *pms = Loading();
    if (pms == nullptr) return nullptr;
    pms->ms_vClientSize = Vector2l(640, 480);
    pms->ms_fScale = 1.0f;
    pms->ms_pfProgress = pfProgress;
    return pms;
  }
  // The game in the role: "local", "server", "client" or "demo".
  void PlayAs(const std::string &strRole) {
    lf_net.ln_bServer = strRole == "server";
    lf_net.ln_bClient = strRole == "client";
    lf_net.ln_bDemo = strRole == "demo";
    netSetNetworkInterface(strRole == "local" ? nullptr : &lf_net);
  }
  // The loader while its preload runs, and once it has ended with the
  // world or without one.
  void LoadRuns(const char *strWorld = "Content/Levels/Next.wld") {
    Sim().RequestWorld(strWorld, nullptr);
    Sim().sim_pwlLoader->wl_ulFlags |= WLF_STARTED;
  }
  void LoadEnds(CWorld *pwoLoaded) {
    CWorldLoader &wl = *Sim().sim_pwlLoader;
    wl.wl_ulFlags |= WLF_PRELOADED | (pwoLoaded != nullptr ? WLF_SUCCEEDED : WLF_FAILED);
    wl.wl_presLoaded = pwoLoaded;
  }
  // The simulation takes the loaded world, as its step does once let go.
  void WorldTaken(void) {
    Sim().sim_pwlLoader->Reset();
    Sim().sim_pwoWorld = ecf_pwo;
  }
  CString ProgressText(void) const { return Loading()->ms_plwProgressMessage->wid_mtxtText.GetDisplayText(); }
};

}  // namespace lsct
