// The end of a game: the player is handed to the statistics page and the
// game waits in the end-of-game state its network role gives it.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/AppStates.h"
#include "Game/States/MenuState.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"

// How long a server shows the statistics before it leaves.
#define PRJ_END_OF_GAME_SERVER_SECONDS 2

namespace {

// A local game stops, and the menus come back, once nothing is open: the
// statistics page has closed before this runs.
void EndOfGameStopsLocalGame(void *pvContext, CJorrState *pjs) {
  (void)pjs;
  CProjectInstance *ppi = static_cast<CProjectInstance *>(pvContext);
  if (ppi != prjGetProjectInstance() || ppi == nullptr) return;
  ppi->pi_iStopMode = PSM_NOMENUS;
}

}  // namespace

void CProjectInstance::OnEndOfGame(void) {
  menCloseAllScreens();
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuParam.DesiredTheme", CVariant::FromString("Statistics"));
  mph.SetNamedValue("MenuParam.LockToStats", CVariant::FromString("TRUE"));
  mph.SetNamedValue("MenuParam.EndOfGame", CVariant::FromString("TRUE"));
  prjOpenMenu(MEN_ASSISTANT_CLASS, TRUE, 0.5f, &mph);
  CNetworkInterface *pni = pi_pniNetwork;
  if (!netIsLocalGame() && pni != nullptr && pni->IsRunning()) {
    if (netIsServer()) {
      pi_iStopMode = PSM_ATTIME;
      pi_tmStopTime = timGetRealTime() + Time{PRJ_END_OF_GAME_SERVER_SECONDS * TIM_ONESECOND};
    } else {
      // The client leaves its server; the game stops once it is gone and
      // the page has closed.
      pi_bLeaving = TRUE;
      pni->Disconnect();
      pi_iStopMode = PSM_STOPPING;
    }
    return;
  }
  prjQueueCustomState(EndOfGameStopsLocalGame, this);
}
