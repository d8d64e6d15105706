// What level scripts do with time through the world information: fade the
// simulation's real-time factor, pause the simulation and end the game with
// the end sequence; and the time of the last bomb explosion, kept on every
// machine.

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/EndSequence.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include <cmath>

void CWorldInfoEntity::SetRealTimeFactor(FLOAT fFactor, FLOAT fRTFFadeInTime) {
  // The factor comes from level scripts: one that is no finite number would
  // reach the simulation's clock as one.
  en_fDesiredRTF = fFactor > 0.0f && std::isfinite(fFactor) ? fFactor : 1.0f;
  en_fFadeInStartRTF = simRealTimeFactor;
  en_tmDesireRTFSet = prjGetCurrentTime();
  en_fRTFFadeInTime = fRTFFadeInTime;
}

void CWorldInfoEntity::StepRealTimeFactor(void) {
  // A factor that something else set to the target leaves the fade pending.
  if (en_fDesiredRTF == -1.0f || simRealTimeFactor == en_fDesiredRTF) return;
  // Simulation seconds: a fade to a slow factor slows itself down.
  FLOAT fRatio = 1.0f;
  if (en_fRTFFadeInTime > 0.0f) {
    fRatio = wieSecondsSince(en_tmDesireRTFSet) / en_fRTFFadeInTime;
  }
  if (fRatio > 0.99f) {
    simRealTimeFactor = en_fDesiredRTF;
    en_fDesiredRTF = -1.0f;
    return;
  }
  simRealTimeFactor = en_fFadeInStartRTF + fRatio * (en_fDesiredRTF - en_fFadeInStartRTF);
}

void CWorldInfoEntity::PauseSimulation(void) { simPause(); }

void CWorldInfoEntity::TheEndSequence(const CString &strEndGameMovie) { prjRunEndSequence(strEndGameMovie); }

void CWorldInfoEntity::srvTheEndSequence(const CString &strEndGameMovie) { prjRunEndSequence(strEndGameMovie); }

void CWorldInfoEntity::OnBrovikBombExploded(void) {
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  if (netHasAuthority()) {
    // Explosions are the server's to tell: a client's call is refused.
    if (nfc.nfc_bExecutingReceivedCall && nfc.nfc_iSenderClient >= 0) {
      nfc.nfc_bExecutingReceivedCall = FALSE;
      nfc.nfc_iSenderClient = -1;
      return;
    }
    wieCallRunsHere(this, "OnBrovikBombExploded");
  } else if (!nfc.nfc_bExecutingReceivedCall) {
    // A client keeps only the server's explosions.
    return;
  }
  en_tmBrovikBombExploded = prjGetCurrentTime();
}
