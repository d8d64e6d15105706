// Moving a puppet at once to a new placement: its mechanism, its ride, the
// spawn effect where it arrives, and the foes that must look again.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"

BOOL CPuppetEntity::TeleportMechanism(const QuatVect &qvPlacement, BOOL bResetVelocity) {
  (void)bResetVelocity;
  if (en_pmch == nullptr) return FALSE;
  // What rested on the old place must not hang in the air.
  en_pmch->WakeUpPartSurroundings();
  en_pmch->SetPlacement(qvPlacement, 0);
  // The puppet keeps facing where it was put.
  SetDesiredLookDirEul(mthQuaternionToAngles(qvPlacement.q));
  return TRUE;
}

BOOL CPuppetEntity::Teleport(const QuatVect &qvPlacement, BOOL bWithEffect) {
  if (CEntity *penRide = en_henRide.Get()) {
    if (CPuppetEntity *ppuRide = dynamic_cast<CPuppetEntity *>(penRide)) return ppuRide->Teleport(qvPlacement, bWithEffect);
  }
  if (!TeleportMechanism(qvPlacement, TRUE)) return FALSE;
  if (!netIsClient()) {
    if (bWithEffect) {
      en_pnfNetFlags |= PNF_CREATE_SPAWN_EFFECT;
      en_tmTeleportEffectStart = prjGetCurrentTime();
      SpawnAppearEffect(en_pre);
    }
    OnTeleported();
    ReEvaluateFoesOfOthers();
  }
  // The client's smoothing of the old place must not drag it back.
  en_vClientPositionError = Vector3f(0, 0, 0);
  en_fPositionErrorMeltingFactor = 0.0f;
  en_fClientHeadingError = 0.0f;
  return TRUE;
}

void CPuppetEntity::ReEvaluateFoesOfOthers(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  for (INDEX i = 0; i < pwie->en_cenPuppetsInExisting.Count(); i++) {
    CPuppetEntity *pen = pwie->en_cenPuppetsInExisting[i];
    if (pen == nullptr || pen->en_baAlignment == en_baAlignment) continue;
    if (CFoeManagerEntity *pfm = pen->GetFoeManager()) pfm->ThinkAgainNextStep();
  }
}
