#pragma once
// What the option screens' tests stand on: the frame fixture, a Lua main
// console the rows write their variables through, the devices the default
// bindings name, the game-data jobs with a save folder, the player profiles
// started without a profile, and the profile options' variables kept and
// put back. Screens open at 640 x 480.

#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Profile/ProfileSignIn.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <memory>

class OptionScreensFixture : public frt::FrameFixture {
protected:
  std::unique_ptr<CTestLuaInterface> osf_ptli;
  CScriptInterface *osf_psiMainWas = nullptr;
  std::unique_ptr<savtest::CSaveFolder> osf_psf;
  std::unique_ptr<fid::CFakeDeviceSet> osf_pfds;
  std::unique_ptr<CProfileOptions2> osf_ppoVariables;
  CPlayerProfile *osf_pppWas = nullptr;

  void SetUp(void) override {
    FrameFixture::SetUp();
    mdDeclareModuleBlocks("Input");
    sltDeclareScriptLua();
    cvarTakeDefaultCopies();
    dbgRearmCodeGuardSites();
    osf_ppoVariables = std::make_unique<CProfileOptions2>();
    SyncVariables(CVAR_SYNC_TOSTRUCT);
    // The rows write their variables as the main console would.
    osf_psiMainWas = conGetMainConsole();
    osf_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    conSetMainConsole(osf_ptli->tli_plsi.get());
    osf_pppWas = prjGetPlayerProfile();
    prjSetPlayerProfile(nullptr);
    // The devices the default bindings name, before any binding resolves.
    osf_pfds = std::make_unique<fid::CFakeDeviceSet>();
    svcStartGameDataJobs();
    osf_psf = std::make_unique<savtest::CSaveFolder>();
    prjStartPlayerProfiles();
  }
  void TearDown(void) override {
    FrameFixture::TearDown();
    prjStopPlayerProfiles();
    gdmWaitForJobs();
    osf_psf.reset();
    svcStopGameDataJobs();
    osf_pfds.reset();
    prjSetPlayerProfile(osf_pppWas);
    conSetMainConsole(osf_psiMainWas);
    osf_ptli.reset();
    SyncVariables(CVAR_SYNC_FROMSTRUCT);
  }
  void SyncVariables(INDEX iDirection) {
    cvarSyncHintedCvars(mdFindDataTypeByName("CProfileOptions2"), osf_ppoVariables.get(), CVAR_HINT_PROFILEOPTION,
                        iDirection);
  }
  template<class T> T *Open(const char *strClass) {
    T *pms = dynamic_cast<T *>(menPushScreen(strClass, nullptr));
    if (pms != nullptr) {
      pms->ms_vClientSize = Vector2l(640, 480);
      pms->LayoutRoot();
    }
    return pms;
  }
  template<class T = CWidget> static T *Find(CMenuScreen *pms, const char *strIdentifier) {
    return dynamic_cast<T *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT(strIdentifier)));
  }
};
