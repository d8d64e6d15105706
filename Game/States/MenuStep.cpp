// The menu stack's step of a frame: the frame-rate cap, the screens' frame on
// the menus' clock and the screens that need the online platform.
#include "Game/States/MenuState.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/Notifications/Notificator.h"
#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Network/GameEnv/GameEnvInterface.h"

namespace {

// The topmost open screen that requires online, or null.
CMenuScreen *FindTopScreenRequiringOnline(void) {
  for (CMenuScreen *pms = menGetActiveScreen(); pms != nullptr; pms = pms->ms_pmsBelow) {
    if (pms->ms_bRequiresOnline) return pms;
  }
  return nullptr;
}

void PostDisconnectedNotification(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr || ppi->pi_pntNotificator == nullptr) return;
  CNotification nt;
  nt.nt_idName = IDENT("Notification.Disconnected");
  nt.nt_strMessage = strTranslate("RORUMenu.DisconnectedFromSteam=You have lost your connection to Steam. You will now "
                                  "be returned to the main menu.");
  ppi->pi_pntNotificator->Notify(nt);
}

}  // namespace

void menCloseScreensRequiringOnline(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  CMenuFramework *pmf = menGetFramework();
  if (pgei == nullptr || !pgei->IsOnlinePlatform()) return;
  if (pgei->IsUserSignedIn(prjGetActiveUserIndex())) {
    // A later loss is told again.
    if (pmf != nullptr) pmf->mf_bToldOfLostConnection = FALSE;
    return;
  }
  CMenuScreen *pmsOnline = FindTopScreenRequiringOnline();
  if (pmsOnline == nullptr) return;
  // A screen that requires online at the bottom goes too: left open it would
  // stay usable without the platform.
  CMenuScreen *pmsFloor = pmsOnline->ms_pmsBelow;
  for (;;) {
    CMenuScreen *pmsTop = menGetActiveScreen();
    if (pmsTop == nullptr || pmsTop == pmsFloor) break;
    pmsTop->Close(0);
    // A screen that would not leave must not hold the step for ever.
    if (menGetActiveScreen() == pmsTop) break;
  }
  if (pmf != nullptr && pmf->mf_bToldOfLostConnection) return;
  if (pmf != nullptr) pmf->mf_bToldOfLostConnection = TRUE;
  PostDisconnectedNotification();
}

void menStepScreens(void) {
  gfxUpdateFrameRateLimit(MEN_FRAME_RATE_CAP);
  // The screens' steps measure their time on the menus' clock. The menus'
  // background world is stepped by the simulation widget that shows it
  // (Widgets/Frame/SimulationWidget.cpp), as it is laid out.
  const Time tmWas = tim_tmCurrentTime;
  timSetCurrentTime(timGetRealTime());
  menUpdateFrame();
  timSetCurrentTime(tmWas);
  menCloseScreensRequiringOnline();
}
